// Drawing the Veloxa track: the cells in view, walls in the track colour,
// and the live race pieces of the eight pools, each pool its own gem, the
// pieces of pools 2, 4 and 6 with a trail behind them.
#include <algorithm>
#include <cstdlib>

#include "arcade/veloxa/Veloxa.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "tumblix/Arena.h"
#include "tumblix/ShapeTemplates.h"

namespace {

// Goes by position alone. With 21 rows the bottom wall is two rows thick, so row 19 counts as well
// as row 20.
bool IsWall(int r, int c, int rows) {
  return r == 0 || r == rows - 1 || (rows == 21 && r == rows - 2) || c == 0 || c == kTrackColumns - 1;
}

// RGB565 colours of the eight pools.
constexpr uint16_t kPoolColours[kRacePools] = {0xFFE0, 0x07FF, 0xF81F, 0x07E0,
                                               0xFD20, 0xBDF7, 0xF800, 0x841F};

// The pool gems ("Veloxa/pieces.BMP": eight 15 x 15 frames) and trails
// ("Veloxa/trail.BMP": two 30 x 15 frames per pool, right then left), read
// by every build; a missing or broken sheet leaves coloured squares.
struct PoolSprites {
  BOB gems;
  BOB trails;
  // Each flag is true only while its bob holds a fully loaded sheet; it decides both drawing and
  // the DestroyBob before a reload.
  bool gemsOk = false, trailsOk = false;
};

// Cuts frames standing side by side in one row. A failure part way destroys the bob here, so the
// caller destroys it only after a true result.
bool SheetFrames(BOB* bob, const char* path, int w, int h, int frames) {
  BitmapFile sheet;
  if (!LoadBitmapFile(&sheet, path)) return false;
  // The whole strip must fit: 8 gems of 15 pixels need a sheet 120 wide, 16 trail frames of 30
  // need 480.
  bool ok = sheet.Width() >= w * frames && sheet.Height() >= h &&
            CreateBob(bob, 0, 0, w, h, frames, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, 0, 16) != 0;
  for (int i = 0; ok && i < frames; ++i) ok = LoadBobFrame(bob, &sheet, i, i * w, 0, kBobAbsoluteMode) != 0;
  UnloadBitmapFile(&sheet);
  if (!ok) DestroyBob(bob);
  return ok;
}

PoolSprites& Sprites() {
  static PoolSprites sp;
  return sp;
}

bool HasTrail(int pool) { return pool == 2 || pool == 4 || pool == 6; }

}  // namespace

void LoadVeloxaPoolSprites() {
  PoolSprites& sp = Sprites();
  if (sp.gemsOk) DestroyBob(&sp.gems);
  if (sp.trailsOk) DestroyBob(&sp.trails);
  sp.gemsOk = SheetFrames(&sp.gems, "Veloxa//pieces.BMP", 15, 15, kRacePools);
  sp.trailsOk = SheetFrames(&sp.trails, "Veloxa//trail.BMP", 30, 15, 2 * kRacePools);
}

int DrawVeloxaTrack(Surface* surface, int firstColumn, int left, int top) {
  Surface* s = surface ? surface : gBackBuffer;
  if (!s) return 1;
  const Arena& a = gArena;
  const int cs = std::max(a.cellSize, 1);
  const int rows = a.PlayRows();
  // One column beyond the whole cells covers the cut-off one at the right edge: 800 pixels at 30 a
  // cell give 26 + 1 = 27.
  const int shown = s->Width() / cs + 1;
  const int first = std::clamp(firstColumn, 0, kTrackColumns - 1);
  BOB* wall = a.blockBobs[std::clamp(gVeloxa.trackColor, 0, 111)];
  for (int r = 0; r < rows; ++r) {
    for (int c = first; c < std::min(first + shown, kTrackColumns); ++c) {
      const int32_t v = a.grid[r][c];
      if (v <= 0) continue;
      // SetWall stores 1..4 by cell parity, not colour, so a 3 in row 0 takes the track colour's
      // bob, while a 3 in an inner row takes blockBobs[2]. Values above 112 have no bob and become
      // grey squares.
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
  PoolSprites& sp = Sprites();
  Rect clip{0, 0, s->Width(), s->Height()};
  if (s == gBackBuffer) {
    clip.left = std::max(clip.left, gScreenRect.left);
    clip.top = std::max(clip.top, gScreenRect.top);
    clip.right = std::min(clip.right, gScreenRect.right);
    clip.bottom = std::min(clip.bottom, gScreenRect.bottom);
  }
  for (int pool = 0; pool < kRacePools; ++pool) {
    const int count = std::clamp(gVeloxa.pieceCount[pool], 0, kRacePoolSize);
    for (int i = 0; i < count; ++i) {
      const RacePiece& p = gVeloxa.pieces[pool][i];
      // The clamped first column is the origin for cells and pieces alike, which keeps them
      // aligned. With first 100, left 0 and 30-pixel cells, column 103 with subX 12 lands at 102.
      const int x = left + (p.column - first) * cs + p.subX;
      const int y = top + p.row * cs + p.subY;
      // The margins leave room for the trail, which reaches about a cell beyond the gem on either
      // side.
      if (x + 2 * cs < clip.left || x - cs > clip.right) continue;
      // The trail goes down before the gem, so the gem covers the overlap.
      if (HasTrail(pool) && sp.trailsOk) {
        const bool right = p.pieceVelocityX >= 0;
        // Two frames per pool, right then left: pool 4 moving left uses frame 9. A speed of zero
        // counts as right.
        sp.trails.currFrame = 2 * pool + (right ? 0 : 1);
        sp.trails.x = right ? x - cs + 7 : x + 7;
        sp.trails.y = y;
        DrawBobScaledClipped(&sp.trails, s, cs, cs / 2, clip, 0);
      }
      if (sp.gemsOk) {
        sp.gems.currFrame = pool;
        sp.gems.x = x;
        sp.gems.y = y;
        DrawBobScaledClipped(&sp.gems, s, cs, cs, clip, 0);
      } else {
        const int l = std::max(x + cs / 4, clip.left), t = std::max(y + cs / 4, clip.top);
        const int r = std::min(x + cs / 4 + cs / 2, clip.right), b = std::min(y + cs / 4 + cs / 2, clip.bottom);
        if (r > l && b > t) FillRectangle(l, t, r - 1, b - 1, kPoolColours[pool], s);
      }
    }
  }
  // The ball list (empty in every race): each ball's shape cells, no trail.
  const int balls = std::clamp(gVeloxa.ballCount, 0, kRaceBallSlots);
  for (int i = 0; i < balls; ++i) {
    const RacePiece& b = gVeloxa.balls[i];
    // Keeps the index into the seven shape templates in range.
    if (b.kind < 0 || b.kind > 6) continue;
    const uint32_t* t = gShapeTemplates[b.kind];
    for (int cell = 0; cell < 16; ++cell) {
      // Template rows are 16 entries apart and only the first four columns are read, which is
      // rotation frame 0. Cell 6 is row 1, column 2, entry 18.
      if (t[(cell / 4) * 16 + cell % 4] == 0) continue;
      const int x = left + (b.column + cell % 4 - first) * cs + b.subX;
      const int y = top + (b.row + cell / 4) * cs + b.subY;
      if (x + cs < clip.left || x > clip.right) continue;
      if (sp.gemsOk) {
        sp.gems.currFrame = b.kind;
        sp.gems.x = x;
        sp.gems.y = y;
        DrawBobScaledClipped(&sp.gems, s, cs, cs, clip, 0);
      } else {
        const int l = std::max(x, clip.left), tp = std::max(y, clip.top);
        const int r = std::min(x + cs, clip.right), bt = std::min(y + cs, clip.bottom);
        if (r > l && bt > tp) FillRectangle(l, tp, r - 1, bt - 1, kPoolColours[b.kind], s);
      }
    }
  }
  return 1;
}
