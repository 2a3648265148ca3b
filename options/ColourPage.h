#pragma once
// The colour page's shared state beyond MenuScreens: button 0 as the strip
// saw it last frame, and the strip's layout.
#include <cstdint>

extern uint32_t gColorButtonWasDown;

// The first strip index of a colour list of n entries (n clamped to
// 0..20); entry i sits at x = 233 + 11 * (first + i), y 406, 10 x 10.
int ColourStripFirst(int n);
inline int ColourStripX(int n, int i) { return 233 + 11 * (ColourStripFirst(n) + i); }
// A colour list's count as the strip uses it: 0..20 whatever the record holds.
int ColourStripCount(int32_t count);
