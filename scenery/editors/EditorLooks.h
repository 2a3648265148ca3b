#pragma once
// The editor's theme: five RGB565 colours drawn from the arena's colour
// cycles each frame, so the theme glows.
#include <cstdint>

// A theme colour as the box it fills carries its text: under white text
// the cycle's hue never so light that the text fades into it, under black
// text never so dark. The editor's boxes are translucent over a dark page,
// so the tint under black text is lifted further than the options pages'.
struct EditorTint {
  uint16_t underWhite;
  uint16_t underBlack;
};

struct EditorLooks {
  uint16_t outline;     // outlines
  EditorTint boxHover;  // the page background and hovered boxes
  EditorTint group;     // group boxes
  EditorTint topBar;    // the top bar
  EditorTint box;       // boxes
};

// The theme of this frame; advance 1 also steps the cycles once.
EditorLooks CurrentEditorLooks(int advance = 0);
