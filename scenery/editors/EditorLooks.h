#pragma once
// The editor's theme: five RGB565 colours drawn from the arena's colour
// cycles each frame, so the theme glows.
#include <cstdint>

struct EditorLooks {
  uint16_t outline;    // outlines
  uint16_t boxHover;   // the page background and hovered boxes
  uint16_t group;      // group boxes
  uint16_t topBar;     // the top bar
  uint16_t box;        // boxes
};

// The theme of this frame; advance 1 also steps the cycles once.
EditorLooks CurrentEditorLooks(int advance = 0);
