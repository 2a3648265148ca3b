#pragma once
// The post-game score screen's list state, kept between visits.
#include <cstdint>

struct PostGameList {
  int32_t top = 0;            // the chooser position on the list's first row
  int32_t shownSelection = 0; // the selection the title names
  uint32_t firstVisit = 1;    // the next visit starts from the chooser selection
  float offset = 0.0f;        // pixels the list has moved toward the next row
  uint32_t scrollUp = 0, scrollDown = 0;
  uint32_t paging = 0;
  int32_t pageTarget = 0;
  float carried = 0.0f;       // the fraction of a scroll step left from the last frame
};
extern PostGameList gPostGameList;

// The bounds of the list's top: the game types 0..27 (0..7 in the
// multi-player chooser), the challenges 36..49.
int PostGameFirstTop(bool challenges);
int PostGameLastTop(bool challenges, bool multiPlayer);
