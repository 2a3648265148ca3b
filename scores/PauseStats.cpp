// The statistics card over the paused play screen: one player's record, or
// all players' together, on the card of the score screens. Its frame grows
// edge by edge before the figures appear; three buttons close it, switch
// the table-row backdrop behind it and step to the next player.
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "scores/PauseStats.h"
#include "scores/ScoreTables.h"
#include "scores/TitleShapeTimer.h"
#include "tumblix/Arena.h"

uint32_t gStatsRowsBackdrop = 1;
float gTitleShapeFrameTimers[7] = {};
float gPauseTimeTotal = 0.0f;
int32_t gPointerRect[4] = {};

namespace {

constexpr int kLastCardItem = 20;

BoxFrameItem* Item(BoxFrames& set, int n) { return n >= 0 && n < BoxFrames::kItems ? set.items[n] : nullptr; }
bool Done(BoxFrames& set, int n) {
  const BoxFrameItem* item = Item(set, n);
  return item && item->done == 1;
}
void Grow(BoxFrames& set, int first, int last) {
  for (int n = first; n <= last; ++n) {
    if (BoxFrameItem* item = Item(set, n)) set.DrawGrowingEdge(item);
  }
}

bool PointerOn(const SpriteInstance& button) {
  return RectsOverlap(gPointerRect[0], gPointerRect[1], gPointerRect[2], gPointerRect[3], button.x, button.y,
                      button.drawWidth, button.drawHeight) != 0;
}

const char* const kTitles[4] = {"player one", "player two", "player three", "player four"};

}  // namespace

int FrontEnd::DrawPauseStats(PlayerStatsRecord stats, int player) {
  // 1. The pointer's hit square; the title shapes of the current skin; the
  // next-player button's place.
  gPointerRect[0] = gPadPointerX;
  gPointerRect[1] = gPadPointerY;
  gPointerRect[2] = 10;
  gPointerRect[3] = 10;
  RefreshTitleShapeSkin(arena);
  tableButtons[12].x = static_cast<int>(frontEndScale * 182);
  tableButtons[12].y = static_cast<int>(frontEndScale * 38);

  // 2. The table rows behind the finished card.
  BoxFrames& f = statsCardFrame;
  if (Done(f, kLastCardItem) && gStatsRowsBackdrop != 0) DrawHighScoreRows(1);

  // 3. The frame grows edge by edge.
  if (Done(f, 7)) Grow(f, 8, 10);
  if (Done(f, 17)) Grow(f, 19, 20);
  if (Done(f, 10)) Grow(f, 11, 18);
  if (Done(f, 0)) Grow(f, 1, 2);
  if (Done(f, 2)) Grow(f, 3, 3);
  if (Done(f, 3)) Grow(f, 4, 7);
  Grow(f, 0, 0);

  // 4. The figures once the frame stands.
  const bool shown = Done(f, kLastCardItem);
  if (shown) {
    const int raw = static_cast<int>(rawNumbers);
    const char* title = player >= 0 && player < 4 ? kTitles[player] : (player == -1 ? "total" : nullptr);
    if (title) font.DrawText(title, 235, 38, 42, 3, raw, 0);
    float seconds = 0.0f;
    for (int k = 6; k >= 0; --k) seconds += stats.shapeSeconds[k];
    gPauseTimeTotal = seconds;
    DrawStatsCardBody(font, stats, raw, &gPauseTimeTotal);
    for (int k = 0; k < 7; ++k) {
      BOB& shape = titleShapes[k];
      RunTitleShapeTimer(titleShapeTimers[k], &shape);
      if (arena) arena->UpdateBlockAnimation(&shape);
      gTitleShapeFrameTimers[k] += 1.0f / gSpeedFactor;
      if (gTitleShapeFrameTimers[k] >= 2.0f) {
        AnimateBob(&shape);
        gTitleShapeFrameTimers[k] = 0.0f;
      }
      const int u = static_cast<int>(frontEndScale * 15);
      DrawBobScaledAlpha(&shape, 6 * u, 5 * u, gBackBuffer, 0);
    }
  }
  // 5. The buttons once the frame stands.
  if (shown) {
    for (int b : {10, 11, 12}) {
      AnimateSpriteInstance(&tableButtons[b], 0);
      DrawSpriteInstance(&tableButtons[b]);
    }
  }
  // 6. Close and backdrop buttons at the left.
  tableButtons[10].x = tableButtons[11].x = static_cast<int>(frontEndScale * 28);
  tableButtons[10].y = static_cast<int>(frontEndScale * 28);
  tableButtons[11].y = static_cast<int>(frontEndScale * 57);

  // 7. Clicks act whether or not the frame has finished growing.
  if (gClickReady == 0 || !(gMouseButtons[0] || gMouseButtons[1])) return 1;
  if (PointerOn(tableButtons[11])) {
    gClickReady = 0;
    gStatsRowsBackdrop = gStatsRowsBackdrop == 0 ? 1 : 0;
    return 1;
  }
  if (PointerOn(tableButtons[10])) {
    gClickReady = 0;
    scoreEntryState = 4;
    LayoutTableFrame();
    return 0;
  }
  if (PointerOn(tableButtons[12])) {
    gClickReady = 0;
    return 2;
  }
  return 1;
}
