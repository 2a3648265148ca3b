// Setting a Clonkit level up: the 40 x 30 field, the ball and the three
// paddles, the level order (shuffled, or in a tournament the levels of the
// slot not done yet), the tournament's split references and the level image.
#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <string>

#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "arcade/clonkit/Clonkit.h"
#include "arcade/clonkit/ClonkitState.h"
#include "common/AssetScans.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "platform/Dialog.h"
#include "platform/Random.h"
#include "scenery/Backdrop.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/ShapeTemplates.h"

ClonkitState gClonkit;
uint32_t gClonkitScreen = 1;
uint32_t gTournamentRoundDone = 0;

// Indexed by level number: the loader sets the first, and the second remembers which failures the
// player has been shown. The extra 100 bits leave room for numbers beyond the order's size.
std::bitset<kClonkitOrderSize + 100> gClonkitLevelsFailed, gClonkitLevelsReported;

namespace {

// Draws the numbers of `pool` (n of them) without repetition into order[0..n-1].
void DrawOrder(int32_t* pool, int n, int32_t* order) {
  // Closes the gap after each draw, so the pool is used up: from {0, 1, 2} with k = 1, order[0] is
  // 1 and the pool starts {0, 2}. `left` is at least 1 inside the loop, so n = 0 draws nothing and
  // never divides by zero.
  for (int pos = 0, left = n; pos < n; ++pos, --left) {
    const int k = plat::Random() % left;
    order[pos] = pool[k];
    std::copy(pool + k + 1, pool + left, pool + k);
  }
}

int Builtin() { return std::clamp(gBuiltinClonkitLevels, 0, kMaxBuiltinClonkitLevels); }

void BuildShuffledOrder() {
  ClonkitState& k = gClonkit;
  const int n = std::clamp(Builtin() + gUserLevelCount, 0, kClonkitOrderSize);
  int32_t pool[kClonkitOrderSize];
  for (int i = 0; i < n; ++i) pool[i] = i;
  DrawOrder(pool, n, k.clonkitOrder);
  // Places past the existing levels hold their own index, so no entry is left unset.
  for (int i = n; i < kClonkitOrderSize; ++i) k.clonkitOrder[i] = i;
}

// Starts a new round at position 0 with the built-in levels the slot has not finished. When all
// are finished, the round is the record level alone.
void BuildTournamentOrder() {
  ClonkitState& k = gClonkit;
  const TournamentSlot& slot = gTournamentSave.slots[std::clamp(gTournamentSlot, 0, 2)];
  gTournamentRoundDone = 0;
  k.clonkitOrderPos = 0;
  int32_t pool[kClonkitOrderSize];
  int n = 0;
  for (int level = 0; level < Builtin(); ++level)
    if (slot.levelDone[level] != 1) pool[n++] = level;
  if (n == 0) {
    k.clonkitOrder[0] = kRecordLevel;
    k.tournamentLevelCount = 1;
  } else {
    k.tournamentLevelCount = n;
    DrawOrder(pool, n, k.clonkitOrder);
  }
  for (int i = Builtin(); i < 100; ++i) k.clonkitOrder[i] = i;
}

// The order step: the level to play next (or again).
void StepOrder(int reload) {
  ClonkitState& k = gClonkit;
  // clonkitOrderPos already points past the level in play, so a replay steps back first: playing
  // place 4 leaves it at 5, and it returns to 4. From 0 it wraps to the last built-in place.
  if (reload == 1) k.clonkitOrderPos = k.clonkitOrderPos == 0 ? Builtin() - 1 : k.clonkitOrderPos - 1;
  if (gTournamentOn != 1) {
    // Reshuffled only when moving forward at the start of a round, so a replay keeps the order.
    if (k.clonkitOrderPos == 0 && reload == 0) BuildShuffledOrder();
  } else if (reload == 0 || gTournamentRoundDone == 1) {
    // Built anew on each forward step, so a level just marked done drops out. After a finished
    // round even a replay needs a new list.
    BuildTournamentOrder();
  }
  k.clonkitOrderPos = std::clamp(k.clonkitOrderPos, 0, kClonkitOrderSize - 1);
  // Keeps the place of the level being played, since clonkitOrderPos moves on to the next one
  // below.
  k.clonkitCurrentPos = k.clonkitOrderPos;
  k.clonkitLevel = k.clonkitOrder[k.clonkitOrderPos];
  k.clonkitOrderPos += 1;
  if (gTournamentOn != 1) {
    if (k.clonkitOrderPos >= Builtin()) k.clonkitOrderPos = 0;
  } else if (k.clonkitOrderPos >= k.tournamentLevelCount) {
    gTournamentRoundDone = 1;
    k.clonkitOrderPos = 0;
  }
}

// Must follow the choice of clonkitLevel, because the reference is for that level. The sum covers
// the chosen run's times for the levels this slot has finished.
void ComputeSplitReferences() {
  ClonkitState& k = gClonkit;
  const TournamentSlot& slot = gTournamentSave.slots[std::clamp(gTournamentSlot, 0, 2)];
  ReadBonusLevel();
  const int run = std::clamp(gSplitTarget, 0, kSplitRuns - 1);
  k.splitReferenceSum = 0.0f;
  for (int level = 0; level < kClonkitLevels; ++level)
    if (slot.levelDone[level] == 1) k.splitReferenceSum += SplitTime(run, level);
  if (k.clonkitLevel >= 0 && k.clonkitLevel < kClonkitLevels) {
    k.splitReference = SplitTime(run, k.clonkitLevel);
  } else {
    // A level outside the normal range has no split of its own here, so it gets what remains of
    // the run: a total of 90 with a sum of 84.5 leaves 5.5.
    k.splitReference = ReadSplitRun(run).time - k.splitReferenceSum;
  }
  k.slotTotalAtStart = slot.totalTime;
  k.lastLevelTime = 0.0f;
}

// Paddle frames: the flattest rotation of a Tumblix shape, moved to the top row.
void SetPaddleCells(Player& p, int kind) {
  // The 64 cells are four rows of 16 with the four rotation frames side by side, so row 1, column
  // 3 of frame 2 is cell 16 + 8 + 3 = 27.
  std::copy(gShapeTemplates[kind], gShapeTemplates[kind] + 64, p.rotationCells);
  int best = 0, bestHeight = 5;
  for (int f = 0; f < 4; ++f) {
    int top = 4, bottom = -1;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (p.rotationCells[r * 16 + f * 4 + c]) top = std::min(top, r), bottom = std::max(bottom, r);
    // The strict comparison keeps the earliest frame among equally flat ones.
    if (bottom - top + 1 < bestHeight) best = f, bestHeight = bottom - top + 1;
  }
  p.SetRotationFrame(best, p.cells, false);
  int top = 0;
  while (top < 4 && std::all_of(p.cells + top * 4, p.cells + top * 4 + 4, [](uint32_t v) { return v == 0; })) ++top;
  // With one empty row on top, cells 4..15 move to 0..11 and the last four are cleared. A shape
  // already at the top or with no cells is left alone.
  if (top > 0 && top < 4) {
    std::copy(p.cells + top * 4, p.cells + 16, p.cells);
    std::fill(p.cells + 16 - top * 4, p.cells + 16, 0u);
  }
  p.rotation = best;
}

// The step carries are cleared too, so no part of a step from earlier play moves the token in its
// new place.
void SetToken(Player& p, Arena* a, int row, int column, float vx, float vy) {
  p.arena = a;
  p.hasShape = 1;
  p.baseCellSize = 20;
  p.freeMove = 0;
  p.SetShapeCell(row, column, 0, 0);
  p.velocityX = vx;
  p.velocityY = vy;
  p.stepCarryX = p.stepCarryY = 0.0f;
  p.pixelX = p.pixelY = 0;
}

}  // namespace

void ReportClonkitLoadFailures() {
  const std::bitset<kClonkitOrderSize + 100> fresh = gClonkitLevelsFailed & ~gClonkitLevelsReported;
  if (fresh.none()) return;
  // Marked before any message appears, so each failure is announced once, including when the
  // single "no level" message stands for all of them.
  gClonkitLevelsReported |= fresh;
  if (gClonkit.noLevel == 1) {
    plat::ShowError("No Clonkit level could be loaded.");
    return;
  }
  for (size_t n = 0; n < fresh.size(); ++n)
    if (fresh[n])
      plat::ShowError("The Clonkit level \"" + BrickLevelFile(static_cast<int>(n), gTournamentOn == 1) +
                      "\" could not be loaded; the next level is played.");
}

// Also runs during level set-up, which then overrides the sideways speed and the position. Does
// nothing without a ball.
void ResetClonkitBall(GameWorld& w) {
  Player* ball = w.players[0];
  if (!ball) return;
  ClonkitState& k = gClonkit;
  k.ballBob = plat::Random() % 7;
  std::fill(std::begin(ball->cells), std::end(ball->cells), 0u);
  ball->cells[0] = 1;
  ball->shapeKind = 9;
  // The sideways speed of 0.1 has a whole part of 0, so FrameSteps counts no sideways speed and
  // the ball starts straight up.
  SetToken(*ball, w.arena, 29, 14, 0.1f, -4.0f);
  // Uses the picture drawn above, so the trail matches the ball.
  k.ballTrail.Start(&w.sideSprites.balls[k.ballBob], 5, 0, 20, 0, 0, 0, 0);
}

// Returns 0 only when no level could be loaded; a world with no arena gives 1 with nothing set up.
// `reload` is 0 to move on and 1 to replay the current level.
int GameWorld::LoadClonkitLevel(int reload) {
  if (!arena) return 1;
  ClonkitState& k = gClonkit;
  Arena& a = *arena;
  const float u = gUiScale > 0.0f ? gUiScale : 1.0f;
  k.clonkitLevelState = 1;
  a.cellSize = static_cast<int>(20 * u);
  if (a.settings) a.settings->wrapAround = 0;
  a.rows = kClonkitRows;
  a.columns = kClonkitColumns;
  // Comes after rows and columns are set, because it empties just the area in use.
  ClearArenaGrid();
  a.SetView(0, 0, 0, 0);
  k.levelCompleteState = 0;
  gClipMinX = 0;
  gClipMinY = 0;
  gClipMaxX = 799;
  gClipMaxY = 599;

  // The order, then the level; a level that cannot be loaded is reported
  // once and the next one is tried, and with none loadable the game ends.
  const int n = std::clamp(Builtin() + gUserLevelCount, 1, kClonkitOrderSize);
  bool loaded = false;
  // Only the first try honours `reload`; later ones pass 0, so a replay whose file fails moves on
  // to another level. The n + 1 tries bound the search when nothing loads.
  for (int tries = 0; tries <= n && !loaded; ++tries) {
    StepOrder(tries == 0 ? reload : 0);
    if (gTournamentOn == 1) ComputeSplitReferences();
    const std::string file = BrickLevelFile(k.clonkitLevel, gTournamentOn == 1);
    loaded = a.LoadBrickLevel(file.c_str(), 0) == 1;
    // Clamped to the last bit of the set, since an index outside a bitset is undefined.
    if (!loaded) gClonkitLevelsFailed[static_cast<size_t>(std::clamp(k.clonkitLevel, 0, kClonkitOrderSize + 99))] = true;
  }
  k.noLevel = loaded ? 0u : 1u;
  if (!loaded) {
    k.clonkitLevelState = 0;
    return 0;
  }
  // A copy for the game, so its tables stay as loaded when the arena's image is later read over,
  // as the previews do.
  k.brickLevel = *a.brickLevel;

  k.ballLastSpeedX = -5.0f;
  k.steerWindow = 5.0f;
  k.crushLimit = 5.0f;
  k.ballSpeedLevel = 0.0f;
  k.crushPower = 0.0f;
  k.ballSpeedY = 4.0f;
  k.steerAccel = 0.0f;
  k.crushGain = 0.0f;
  k.splashPower = 0.0f;

  if (players[0]) {
    ResetClonkitBall(*this);
    players[0]->velocityX = 0.0f;
    // Set after ResetClonkitBall, which places the ball at row 29 with a sideways speed.
    players[0]->SetShapeCell(27, 14, 0, 0);
  }
  const struct {
    int kind;
    float speed;
    int column;
  } paddles[3] = {{0, 4.0f, 14}, {0, -4.0f, 14}, {1, 8.0f, 6}};
  // Players 1 to 3 are the paddles. The first two share a shape and a starting cell but move in
  // opposite directions.
  for (int i = 0; i < 3; ++i) {
    Player* p = players[i + 1];
    if (!p) continue;
    SetPaddleCells(*p, paddles[i].kind);
    p->shapeKind = paddles[i].kind;
    SetToken(*p, arena, 26, paddles[i].column, paddles[i].speed, 0.0f);
  }
  std::copy(k.brickLevel.perfectTable, k.brickLevel.perfectTable + kTopTen, k.menuTopTen[0]);
  std::copy(k.brickLevel.ballDownTable, k.brickLevel.ballDownTable + kTopTen, k.menuTopTen[1]);
  for (auto& row : k.brickFallTimes) std::fill(std::begin(row), std::end(row), kNeverFell);
  k.ballsLost = 0;
  // Changes the row alone, after the placement at row 27, and before the copies below so that they
  // hold row 29 too.
  if (players[0]) players[0]->row = 29;
  // The players take the set-up over: a start copies the level-start copies back.
  for (int i = 0; i < 4; ++i)
    if (players[i]) levelCopies[i] = *players[i];
  k.clonkitTilesOn = BuildBackdrop(0) == 1 ? 1 : 0;
  // Started last, so the time spent loading and building the backdrop does not count towards the
  // level.
  StartStopwatch(0);
  return 1;
}
