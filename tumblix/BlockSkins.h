#pragma once
// Block-skin styles and the rules the skin loader cuts blocks by.
#include <cstdint>

// The style tables (gStyleFolders, gStyleFrameLayout, gStyleWhiteKey,
// gBlockStyleCount) are filled by the start-up scan of "ZelArt/shapes/".
#include "common/AssetScans.h"

// 16-pixel cells and 96 x 80 shape frames.
extern uint32_t gSmallMode;
// -1 after a skin reload: the title shapes are built again.
extern int32_t gTitleShapesStyle;

constexpr uint16_t kWhiteSkinKey = 0xFFDF;
constexpr uint16_t kBlockKey = 0x00FF;

// Where block sprite frames are cut from a whole-shape frame: the top-left
// of the c x c square for template cell (row y, column x) of rotation r of
// shape s; half a cell right and down for rotations 1 and 3 but never for
// the square.
inline void BlockCutOrigin(int shape, int rotation, int y, int x, int c, int* sx, int* sy) {
  const int half = ((rotation == 1 || rotation == 3) && shape != 1) ? c / 2 : 0;
  *sx = (x + 1) * c + half;
  *sy = y * c + half;
}

// The shape frame layout of a skin: loads the 36 frames of whole-shape
// sprite `bob` from `bitmap` (cells of 120 x 100 with one-pixel lines; in
// small mode each cell is scaled to the sprite's size). The turned-copy
// layout (2) takes its cells from sheet row `shape`; `offset` is how far
// the half-turned frames of layouts 1 and 2 are moved (the cell size for a
// style's layout 1 sheets, 20 pixels for layout 2 and for bitmap sets).
struct BitmapFile;
struct BOB;
int LoadShapeFrames(BOB* bob, const BitmapFile* bitmap, int shape, int layout, int offset);
