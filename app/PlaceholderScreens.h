#pragma once
// Stand-ins for the screens that are not built yet.
#include <cstdint>

// The name a screen shows ("unknown screen" for a value not in use).
const char* ScreenName(uint32_t state);
// Draws a screen's name on the backdrop with the hint of the key that leaves it.
void DrawPlaceholderScreen(uint32_t state, const char* hint);
// One frame of a screen that shows its name; Esc goes back to the main menu.
// 1 while the screen stays, 0 when it left.
int RunPlaceholderScreen(uint32_t state);
// The stand-ins' backdrop alone.
void DrawPlaceholderBackdrop();
