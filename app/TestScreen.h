#pragma once
// A screen that shows the display at work: backdrop, text, lines, blocks and
// a keyed picture in motion. The frame draws it until the menus exist.
void DrawDisplayTestScreen(unsigned frame);
