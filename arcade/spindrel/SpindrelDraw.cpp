// Drawing of Spindrel: one cradle (four coloured bars under its overlay
// picture), the quarter-turn creep of the falling cradle, the board with its
// settling offsets, and the two HUD numbers.
#include <algorithm>

#include "arcade/spindrel/SpindrelBoard.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/GameWorld.h"

namespace {

// Paints cradles as plain rectangles through Fill, which skips a rectangle that is empty after its
// edges are cut to whole pixels. DrawSpindrelBoard reads each landed cradle from its cell record
// and hands it to DrawCradle, which looks its colours up in spindrelColorWords and can add the
// turn creep of DrawCradleTurn. With animate set, drawing the board also moves state on: row
// offsets shrink and bursts advance, so it should run once per frame.
void Fill(Surface* surface, uint32_t word, float left, float top, float right, float bottom) {
  const Rect r{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
               static_cast<int32_t>(bottom)};
  if (r.right > r.left && r.bottom > r.top) FillSurface(surface, static_cast<uint16_t>(word), &r);
}

// An index outside the table falls back to colour 0, so 17 stays 17 while 18 or -1 gives 0.
int ColorIndex(int32_t side) { return side >= 0 && side < kSpindrelColors ? side : 0; }

}  // namespace

// overlayMode 0 draws the bars alone, 1 the bars with the overlay on top, and 2 the overlay alone.
// A null surface means the back buffer.
int GameWorld::DrawCradle(int x, int y, const Cradle* cradle, Surface* surface, int animate, int overlayMode) {
  if (!surface) surface = gBackBuffer;
  if (!cradle || !surface) return 1;
  BOB& overlay = sideSprites.cradle;
  auto drawOverlay = [&] {
    if (!overlay.frames[0]) return;
    overlay.x = x;
    overlay.y = y;
    overlay.currFrame = cradle->kind >= 0 && cradle->kind < overlay.numFrames ? cradle->kind : 0;
    DrawBobAlpha(&overlay, surface, 0, 0, 0);
  };
  if (overlayMode == 2) {
    drawOverlay();
    return 1;
  }
  const float s = gUiScale;
  const auto word = [&](int side) { return spindrelColorWords[ColorIndex(cradle->sides[side])]; };
  // The bars leave the 10-unit corners and the 20-unit centre of the 40-unit square untouched, so
  // whatever was on the surface shows there.
  Fill(surface, word(CradleTop), x + 10 * s, y, x + 30 * s, y + 10 * s);
  Fill(surface, word(CradleBottom), x + 10 * s, y + 30 * s, x + 30 * s, y + 40 * s);
  Fill(surface, word(CradleLeft), x, y + 10 * s, x + 10 * s, y + 30 * s);
  Fill(surface, word(CradleRight), x + 30 * s, y + 10 * s, x + 40 * s, y + 30 * s);
  if (animate) DrawCradleTurn(cradle, x, y, surface);
  if (overlayMode == 1) drawOverlay();
  return 1;
}

int GameWorld::DrawCradleTurn(const Cradle* cradle, int x, int y, Surface* surface) {
  if (spindrelTurnTimer == 0 || !cradle) return 1;
  if (!surface) surface = gBackBuffer;
  const float s = gUiScale;
  const float length = 20 * s;
  const float t = spindrelTurnTimer / 100.0f;
  // The timer counts in hundredths of a quarter turn. At 50 and scale 1 the creep is 10 of 20
  // pixels, so half of each bar shows the colour that TurnQuarter will put there.
  const int w = static_cast<int>(length * t);
  const auto word = [&](int side) { return spindrelColorWords[ColorIndex(cradle->sides[side])]; };
  // Each bar is crept over by the colour that turns into it, clockwise.
  Fill(surface, word(CradleLeft), x + 10 * s, y, x + 10 * s + w, y + 10 * s);
  Fill(surface, word(CradleRight), x + 30 * s - w, y + 30 * s, x + 30 * s, y + 40 * s);
  Fill(surface, word(CradleBottom), x, y + 30 * s - w, x + 10 * s, y + 30 * s);
  Fill(surface, word(CradleTop), x + 30 * s, y + 10 * s, x + 40 * s, y + 10 * s + w);
  return 1;
}

int GameWorld::DrawSpindrelBoard(Surface* surface, int animate) {
  if (gDrawArenaCells == 0 || !arena) return 1;
  if (!surface) surface = gBackBuffer;
  Arena& a = *arena;
  a.burstTopY = 9999;
  a.burstCount = 0;
  // One row fewer than kEffectColumns, because the row loop starts at r == rows and reads
  // collapse[rows].
  const int rows = std::min(a.PlayRows(), kEffectColumns - 1);
  const int columns = std::min(a.PlayColumns(), kEffectColumns);
  const int cell = a.cellSize;
  float* collapse = a.rowFallOffsets;
  // Adds a run of positive collapse offsets directly above row r into row r.
  const auto merge = [&](int r) {
    // Offsets of 15 in row r and 40 in the row above become 55 and 0. The run ends at the first
    // row without an offset.
    for (int above = r - 1; above >= 0 && collapse[above] > 0; --above) {
      collapse[r] += collapse[above];
      collapse[above] = 0;
    }
  };
  // The second pass draws only overlays, so no bar of a neighbouring cradle covers them. Offsets
  // shrink in the first pass alone, which gives one step per frame.
  for (int pass = 0; pass < 2; ++pass) {
    float y = static_cast<float>(a.originY + rows * cell);
    float lift = 0;
    for (int r = rows; r >= 0; --r) {
      if (collapse[r] > 0) {
        merge(r);
        // The lift is never reset on the way up, so an offset raises its own row and all rows
        // above it.
        lift += collapse[r];
        if (pass == 0 && animate) {
          collapse[r] -= 15.0f / gSpeedFactor;
          if (collapse[r] <= 0) collapse[r] = 0;
        }
      }
      const float rowY = y - lift;
      y -= static_cast<float>(cell);
      // The row below the last holds no cells; it is visited only for its offset, which lifts the
      // whole board.
      if (r >= rows) continue;
      for (int c = 0; c < columns; ++c) {
        if (a.grid[r][c] != 1) continue;
        const Cradle cradle = ReadCellCradle(r, c);
        DrawCradle(a.originX + c * cell, static_cast<int>(rowY - a.cellFallOffsets[r][c]), &cradle, surface, 0,
                   pass == 0 ? 0 : 2);
      }
    }
  }
  // The bursts of removed cradles, at their cells.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      PixelBurst& b = a.cellBursts[r * kEffectColumns + c];
      if (!b.active) continue;
      b.originX = a.originX + c * cell;
      b.originY = a.originY + r * cell;
      if (animate) b.Update(40);
      if (b.active) {
        b.Draw(surface, 40);
        a.burstTopY = std::min(a.burstTopY, b.originY);
      }
      // A burst that ended in this very update still counts, but only those still drawn move
      // burstTopY, which stays 9999 when there are none.
      ++a.burstCount;
    }
  }
  return 1;
}

void GameWorld::DrawSpindrelHud() {
  if (!seats[0]) return;
  BitmapFont& font = gFrontEnd.font;
  const auto scaled = [](int v) { return static_cast<int>(v * gUiScale); };
  // Unscaled digits, as the other score screens draw them.
  font.DrawNumber(seats[0]->stats.totalScore, scaled(35), scaled(25), scaled(30), 1);
  font.DrawNumber(seats[0]->stats.totalLines, scaled(35), scaled(60), scaled(30), 1);
}
