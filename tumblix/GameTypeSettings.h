#pragma once
// The live rule record of the current game type: 606 32-bit words. Only the
// words the frame reads are named so far; the rest grow with the rules.
#include <cstddef>
#include <cstdint>

struct GameTypeSettings {
  int32_t words0[10] = {};          // 0-9
  int32_t music = 0;                // 10 "Music"
  int32_t words11[50] = {};         // 11-60
  float referenceFrameRate = 30.0f; // 61: reference rate of the speed factor
  int32_t words62[26] = {};         // 62-87
  int32_t screenSwipe = 0;          // 88 "Screen Swipe"
  int32_t words89[35] = {};         // 89-123
  int32_t filter = 0;               // 124 "Filter"
  int32_t filterOverlay = 0;        // 125: unfiltered redraw
  int32_t screenFilter = 0;         // 126: screen-filter number
  int32_t words127[479] = {};       // 127-605
};
static_assert(sizeof(GameTypeSettings) == 606 * 4);
static_assert(offsetof(GameTypeSettings, music) == 10 * 4);
static_assert(offsetof(GameTypeSettings, referenceFrameRate) == 61 * 4);
static_assert(offsetof(GameTypeSettings, screenSwipe) == 88 * 4);
static_assert(offsetof(GameTypeSettings, filter) == 124 * 4);
static_assert(offsetof(GameTypeSettings, filterOverlay) == 125 * 4);
static_assert(offsetof(GameTypeSettings, screenFilter) == 126 * 4);
