// The title shapes: the seven Tumblix shapes as whole-shape sprites of the
// current block skin, each resting and turning by turns on a random timer,
// drawn by the score and statistics screens and the HUD's shape icons.
#include <algorithm>

#include "common/FrontEnd.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"
#include "scores/Hud.h"
#include "scores/TitleShapeTimer.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"

float gTitleShapeStepTimer = 0.0f;

namespace {

constexpr int kHomeX[7] = {110, 182, 260, 350, 425, 505, 590};
constexpr int kHomeY = 175;
// The further arguments of the shape-set loader for shapes 0, 1..5 and 6.
constexpr int kLoadPhase[7] = {3, 0, 0, 0, 0, 0, 2};

constexpr int32_t kResting = 7;
constexpr int32_t kTurning = 6;

}  // namespace

// Phase 0 rests, any other turns. When a phase runs out, just phase and newPhase change; the next
// call draws the new duration and takes the start stamp, so each phase is timed from its own first
// call.
void RunTitleShapeTimer(TitleShapeTimer& t, BOB* sprite) {
  int64_t now = 0;
  QueryCounter(&now);
  t.latestStamp = static_cast<uint64_t>(now);
  if (t.phase == 0) {
    sprite->workInts[0] = kResting;
    if (t.newPhase) {
      t.newPhase = 0;
      // For a non-negative draw the rest lasts 1,000,000 to 7,999,000 ticks: 12345 leaves 5345,
      // plus 1000 makes 6345, times 1000 gives 6,345,000.
      t.restDuration = static_cast<uint64_t>(plat::Random() % 7000 + 1000) * 1000;
      t.phaseStart = t.latestStamp;
    }
    if (t.latestStamp - t.phaseStart > t.restDuration) {
      t.phase = 1;
      t.newPhase = 1;
    }
  } else {
    sprite->workInts[0] = kTurning;
    if (t.newPhase) {
      t.newPhase = 0;
      t.turnDuration = static_cast<uint64_t>(plat::Random() % 5000 + 1000) * 1000;
      t.phaseStart = t.latestStamp;
    }
    if (t.latestStamp - t.phaseStart > t.turnDuration) {
      t.phase = 0;
      t.newPhase = 1;
    }
  }
}

int FrontEnd::SetUpTitleShapes(int build) {
  for (int s = 0; s < 7; ++s) {
    BOB& sprite = titleShapes[s];
    // The old sprite is destroyed before its slot is overwritten; afterwards what it held could no
    // longer be reached. Without an arena, or a sprite to clone, the slot stays empty but still
    // gets its position.
    DestroyBob(&sprite);
    sprite = BOB{};
    if (!arena) continue;
    if (build) {
      arena->LoadShapeSet(&sprite, s, arena->blockStyle, 1, kLoadPhase[s]);
    } else if (arena->shapeBobs[s]) {
      CloneBob(arena->shapeBobs[s], &sprite);
    }
    sprite.workInts[0] = kResting;
  }
  // Recording the skin stops RefreshTitleShapeSkin from rebuilding the shapes at its next call.
  if (arena) gTitleShapesStyle = arena->blockStyle;
  for (int s = 0; s < 7; ++s) {
    SetBobPosition(&titleShapes[s], static_cast<int>(kHomeX[s] * uiScale), static_cast<int>(kHomeY * uiScale));
  }
  return 1;
}

void FrontEnd::ReleaseTitleShapes() {
  for (BOB& sprite : titleShapes) DestroyBob(&sprite);
}

// Takes x and y as they are, where DrawTitleShape scales them by gUiScale. The picture is 6 by 5
// units of size, so a size of 20 draws 120 by 100.
int FrontEnd::AnimateTitleShape(int shape, int x, int y, int size, int, int animate) {
  if (shape < 0 || shape > 6) return 1;
  BOB& sprite = titleShapes[shape];
  SetBobPosition(&sprite, x, y);
  if (animate == 0) {
    sprite.currFrame = 0;
  } else {
    // The timer runs on the high-resolution counter, as the durations are
    // counted in its ticks.
    RunTitleShapeTimer(titleShapeTimers[shape], &sprite);
    if (arena) arena->UpdateBlockAnimation(&sprite);
    AnimateBobTimed(&sprite, 0);
  }
  DrawBobScaledAlpha(&sprite, 6 * size, 5 * size, gBackBuffer, 0);
  return 1;
}

void PutTitleShapesHome() {
  for (int s = 0; s < 7; ++s) SetBobPosition(&gFrontEnd.titleShapes[s], kHomeX[s], kHomeY);
}

void RefreshTitleShapeSkin(const Arena* arena) {
  if (arena && gTitleShapesStyle != arena->blockStyle) {
    gFrontEnd.ReleaseTitleShapes();
    gFrontEnd.SetUpTitleShapes(0);
  }
}

int DrawTitleShape(int x, int y, int size, int shape, int animate, int alpha) {
  // Runs before the sprite is used, because a change of skin replaces all seven.
  RefreshTitleShapeSkin(gFrontEnd.arena);
  if (shape < 0 || shape > 6) return 1;
  BOB& sprite = gFrontEnd.titleShapes[shape];
  SetBobPosition(&sprite, static_cast<int>(x * gUiScale), static_cast<int>(y * gUiScale));
  if (animate == 0) {
    sprite.currFrame = 0;
  } else {
    RunTitleShapeTimer(gFrontEnd.titleShapeTimers[shape], &sprite);
    if (gFrontEnd.arena) gFrontEnd.arena->UpdateBlockAnimation(&sprite);
    // At a gSpeedFactor of 1 each animated call adds 1, so every second one steps the sprite it
    // draws; at 2 it adds 0.5 and every fourth does.
    gTitleShapeStepTimer += 1.0f / gSpeedFactor;
    if (gTitleShapeStepTimer >= 2.0f) {
      AnimateBob(&sprite);
      gTitleShapeStepTimer = 0.0f;
    }
  }
  DrawBobScaledAlpha(&sprite, 6 * size, 5 * size, gBackBuffer, alpha);
  // Undoes the position set above, so no shape is left where it was last drawn.
  PutTitleShapesHome();
  return 1;
}
