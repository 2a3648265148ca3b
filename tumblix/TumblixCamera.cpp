// The scrolling camera of the tall arenas, and the Never Ending shatter of
// the top rows that runs with it.
#include <algorithm>

#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {
bool Live(const Player* p) { return p && p->hasShape && p->seat && p->seat->active; }

// The view and the level's scenery layers scroll together (2 up, 1 down).
void ScrollWithScenery(Arena* arena, int direction, int pixels) {
  arena->ScrollView(direction, pixels);
  ScrollSceneryLayers(direction, pixels);
}
}  // namespace

int GameWorld::ShatterTopRows() {
  if (!arena) return 0;
  const int mode = arena->settings ? arena->settings->ReadWord(105) : 0;
  const int k = mode == 2 ? 14 : (mode == 3 ? 8 : 20);
  // The first four blocks found, row by row, are taken away.
  int taken = 0;
  for (int r = 0; r < k && r < arena->PlayRows(); ++r) {
    for (int c = 0; c < arena->PlayColumns(); ++c) {
      if (arena->grid[r][c] == 0) continue;
      arena->grid[r][c] = 0;
      if (++taken == 4) return 1;
    }
  }
  return taken > 0 ? 1 : 0;
}

int GameWorld::UpdateScrollCamera() {
  if (!arena) return 1;
  GameTypeSettings* gts = arena->settings;
  arena->playLeftCopy = playLeft;
  const int spawnLock = gts ? gts->ReadWord(144) : 0;
  if (scrollState == 2 && spawnLock == 1) scrollState = 1;
  arena->PickTargetRow();
  const float factor = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
  if (arena->neverEndShatter == 1) {
    gNeverEndTimer += 3.0f / factor;
    if (gNeverEndTimer > 3.0f) {
      if (ShatterTopRows() == 0) arena->neverEndShatter = 0;
      gNeverEndTimer = 0.0f;
    }
  }
  Player* first = players[0];
  Player* own = seats[0] ? players[seats[0]->shapeIndex & 3] : first;
  if (!first || !own) return 1;
  const int rows = arena->rows;
  const int landings = seats[0] ? seats[0]->stats.landings : 0;
  const bool follow = landings >= 5 && own->lowRow > 1 && arena->cameraLock() == 1;
  const int limit = follow ? std::min(own->lowRow + arena->cameraLead(), rows) : rows;
  if (scrollState == 0) return 1;

  // The tracked shape and the highest shape: the lowest and the highest of
  // all live shapes, or the lowest of seat 0's and the human seats' shapes.
  const bool followsLowest = arena->cameraFollowsLowest() == 1;
  const int n = gts ? std::clamp(gts->shapeCount, 0, 4) : 0;
  Player* tracked = followsLowest ? first : own;
  Player* highest = own;
  for (int i = 0; i < n; ++i) {
    Player* p = players[i];
    if (!Live(p)) continue;
    if (followsLowest) {
      if (p->row > tracked->row) tracked = p;
      if (p->row < highest->row) highest = p;
    } else if (!p->seat->computer && p->row > tracked->row) {
      tracked = p;
    }
  }
  if (scrollState != 2) scrollState = first->lowRow < 32 ? 3 : 1;
  for (int i = 0; i < n; ++i) {
    Player* p = players[i];
    if (!p) continue;
    const int t = first->topRow;
    if (t >= rows - 8) p->spawnRow = scrollState == 2 ? 0 : (rows == 48 ? 16 : 7);
    else if (scrollState == 2 || spawnLock == 0 || rows == 38) p->spawnRow = 0;
    else p->spawnRow = std::max(t - rows + 18, 0);
  }
  if (!tracked->spinning) gCamLatch = 0;

  int v = arena->view[1];
  Player* target = (v > first->lowRow - 27 && follow) ? highest : tracked;
  Player* s = target;
  if (target->row < v && v > 0 && v > target->spawnRow + 4) {
    int stepSpeed = arena->cameraSpeed();
    if (target->row > target->topRow - arena->cameraCutoffMargin() || (follow && v > limit - 27)) {
      gCamDelay += 1000.0f;
      stepSpeed = arena->cameraCutoffSpeed();
    }
    gCamDelay += 1.0f / factor;
    if (gCamDelay > arena->cameraDelay()) {
      if (target->row > v - 3) ScrollWithScenery(arena, 2, std::max(target->fallStep, 0));
      else ScrollWithScenery(arena, 2, TakeFrameSteps(stepSpeed, &camStepAccumulator));
    }
    s = tracked;
  } else {
    gCamDelay = 0.0f;
    if (scrollState == 1 || (scrollState == 2 && first->lowRow > 30)) gCamLatch = 1;
    else if (target->MeasureFreeDistance(1) + target->row > 30) gCamLatch = 1;
  }

  v = arena->view[1];
  if (gCamLatch) {
    if (v < limit - 28 && s->row > v + 1) {
      if (s->row > v + 2) gCamDown = 1;
      if (gCamDown) {
        ScrollWithScenery(arena, 1, std::max(s->fallStep, 0));
        if (scrollState == 2 || scrollState == 3) {
          if (s->row > arena->view[1] + 4 && gCamFast != 2) {
            ScrollWithScenery(arena, 1, TakeFrameSteps(arena->cellSize, &camStepAccumulator));
            gCamFast = 1;
          }
          if ((s->row == arena->view[1] + 4 && gCamFast == 1) || gCamFast == 2) {
            gCamFast = 2;
            ScrollWithScenery(arena, 1, std::max(s->fallStep, 0));
            if (s->row < arena->view[1] + 4) gCamFast = 0;
          }
        }
      }
    } else if (v >= rows - 28 || s->row <= v + 1) {
      gCamDown = 0;
    }
  }
  // The view stays inside the arena, from its first column. One frame may
  // scroll down by more than a row (a fall step, a cell and a fall step),
  // so a view that went past the last 28 rows comes back as well.
  // The scenery goes back with it by the same pixels.
  const int cs = arena->cellSize;
  if (arena->view[1] >= rows - 28 && (arena->view[1] > rows - 28 || arena->view[3] > 0)) {
    const int last = std::max(rows - 28, 0);
    ScrollSceneryLayers(2, (arena->view[1] - last) * cs + arena->view[3]);
    arena->SetView(last, 0, 0, 0);
  }
  if (arena->view[1] <= 0 && (arena->view[1] < 0 || arena->view[3] < 0)) {
    ScrollSceneryLayers(1, -(arena->view[1] * cs + arena->view[3]));
    arena->SetView(0, 0, 0, 0);
  }
  if (!playLeft && arena->screenState != ScreenPictureSettings) DrawSceneryBackdrop();
  return 1;
}
