#pragma once
// The tile strip behind the left list of the score screens (the high-score
// browser and the post-game screen): seven tiles of the front end's panel
// texture one above the other, every other one mirrored top to bottom so
// that no seam shows, scrolling with the list as it moves. The two screens
// share one strip and its offset; the post-game list puts it back at its
// first visit.
#include <cstdint>

#include "platform/Rect.h"
#include "scenery/TileStrips.h"

class FrontEnd;

constexpr int kListTileCount = 7;
constexpr int kListTileWidth = 270, kListTileHeight = 120;  // before the UI scale

struct ListTileStrip {
  TileRow row{{0, 1, 0}};
  int32_t offset = 0;  // pixels the strip has moved down (negative: up)
};
extern ListTileStrip gListTiles;

// The strip over the left panel (0, 0, 270 x 600 scaled), made from the
// panel texture at its first use.
void DrawListTileStrip(FrontEnd& fe);
// The strip moves with the list: dir 2 down (the list's offset grows), 1 up.
void ScrollListTileStrip(int dir, int step);
// Back to its first place (the post-game list's first visit).
void ResetListTileStrip();
// Frees the strip's tile sprite (made again at the next draw).
void ReleaseListTileStrip();

// The four arrows beside the left list of the score screens, where they are
// drawn and pressed: the upper pair scrolls while held, the lower pair
// pages. While the screen takes the pointer (`acting`) they are noted for a
// press under `panel`.
struct ScoreListArrows {
  plat::Rect scrollUp, scrollDown, pageUp, pageDown;
};
ScoreListArrows PlaceScoreListArrows(const char* panel, bool acting);
