#pragma once
// The grid editor: a bare paint screen for the Tumblix arena grid. The arena
// is stretched to 40 x 30 cells over the whole screen; the left button drags
// rectangles of blocks, the right button erases a cell, "+" and "--" choose
// the block sprite, "CLEAR" empties the grid and F1 steps the block style.
#include <cstdint>

// 1 = set the arena up on the next frame, 2 = running.
extern int32_t gGridEditorStage;
extern int32_t gGridEditorBlock;  // the block sprite, 0..111
extern int32_t gGridEditorPressLatch;
extern int32_t gGridEditorF1Latch;
extern int32_t gGridEditorDragPending;

// One frame of the screen; returns 1.
int RunGridEditor();
