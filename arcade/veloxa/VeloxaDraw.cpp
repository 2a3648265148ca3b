// Drawing the Veloxa track: the cells in view, walls in the track colour,
// and the live race pieces of the eight pools, each pool in its own colour.
#include <algorithm>

#include "arcade/veloxa/Veloxa.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "tumblix/Arena.h"

namespace {

bool IsWall(int r, int c, int rows) {
  return r == 0 || r == rows - 1 || (rows == 21 && r == rows - 2) || c == 0 || c == kTrackColumns - 1;
}

// RGB565 colours of the eight pools.
constexpr uint16_t kPoolColours[kRacePools] = {0xFFE0, 0x07FF, 0xF81F, 0x07E0,
                                               0xFD20, 0xBDF7, 0xF800, 0x841F};

}  // namespace

int DrawVeloxaTrack(Surface* surface, int firstColumn, int left, int top) {
  Surface* s = surface ? surface : gBackBuffer;
  if (!s) return 1;
  const Arena& a = gArena;
  const int cs = std::max(a.cellSize, 1);
  const int rows = a.PlayRows();
  const int shown = s->Width() / cs + 1;
  const int first = std::clamp(firstColumn, 0, kTrackColumns - 1);
  BOB* wall = a.blockBobs[std::clamp(gVeloxa.trackColor, 0, 111)];
  for (int r = 0; r < rows; ++r) {
    for (int c = first; c < std::min(first + shown, kTrackColumns); ++c) {
      const int32_t v = a.grid[r][c];
      if (v <= 0) continue;
      BOB* bob = IsWall(r, c, rows) && v <= 4 ? wall : (v <= 112 ? a.blockBobs[v - 1] : nullptr);
      const int x = left + (c - first) * cs, y = top + r * cs;
      if (bob) {
        bob->x = x;
        bob->y = y;
        DrawBobScaled(bob, cs, cs, s, 0);
      } else {
        FillRectangle(x, y, x + cs - 1, y + cs - 1, 0x8410, s);
      }
    }
  }
  for (int pool = 0; pool < kRacePools; ++pool) {
    const int count = std::clamp(gVeloxa.pieceCount[pool], 0, kRacePoolSize);
    for (int i = 0; i < count; ++i) {
      const RacePiece& p = gVeloxa.pieces[pool][i];
      const int x = left + (p.column - first) * cs + p.subX + cs / 4;
      const int y = top + p.row * cs + p.subY + cs / 4;
      if (x < left || x + cs / 2 > s->Width()) continue;
      FillRectangle(x, y, x + cs / 2 - 1, y + cs / 2 - 1, kPoolColours[pool], s);
    }
  }
  return 1;
}
