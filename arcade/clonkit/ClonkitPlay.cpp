// One frame of Clonkit: the speed level sets the ball's pace and budgets,
// the ball moves and hits bricks, the paddles patrol row 26 and send the
// ball up, the player steers it, and a cleared level is recorded and the
// next one loaded. The time and split panels are drawn on top.
#include <algorithm>
#include <cmath>

#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "arcade/clonkit/Clonkit.h"
#include "engine/BitmapFont.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "platform/Random.h"
#include "scenery/Backdrop.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

constexpr int kDikSpace = 0x39, kDikO = 0x18;

float Sign(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

// The screen rectangle of a token's filled cells.
bool TokensOverlap(const Player& a, const Player& b) {
  // Compares filled cells pair by pair as squares of the cell size. The comparison is strict, so
  // squares that just touch do not overlap: with cells of 20, offsets of 19 count and 20 does not.
  // The size is taken from the first token for both.
  int ax, ay, bx, by;
  a.GetShapePixelPos(&ax, &ay);
  b.GetShapePixelPos(&bx, &by);
  const int cs = a.arena ? std::max(a.arena->cellSize, 1) : 20;
  for (int i = 0; i < 16; ++i) {
    if (!a.cells[i]) continue;
    for (int j = 0; j < 16; ++j) {
      if (!b.cells[j]) continue;
      const int x1 = ax + (i % 4) * cs, y1 = ay + (i / 4) * cs;
      const int x2 = bx + (j % 4) * cs, y2 = by + (j / 4) * cs;
      if (std::abs(x1 - x2) < cs && std::abs(y1 - y2) < cs) return true;
    }
  }
  return false;
}

// Cells are spaced by the arena's cell size, while `size` sets how large each is drawn.
void DrawToken(const Player& p, BOB* bob, int size) {
  if (!bob || !gBackBuffer) return;
  int x, y;
  p.GetShapePixelPos(&x, &y);
  const int cs = p.arena ? p.arena->cellSize : 20;
  for (int i = 0; i < 16; ++i) {
    if (!p.cells[i]) continue;
    bob->x = x + (i % 4) * cs;
    bob->y = y + (i / 4) * cs;
    DrawBobScaled(bob, size, size, gBackBuffer, 0);
  }
}

void ClearPanel(int l, int t, int r, int b) { FillRectangle(l, t, r, b, 0, gBackBuffer); }

}  // namespace

// Draws the panels for live play, or for the split picture when `picture` is nonzero. Live play
// also stores the clock in lastLevelTime, which the menu shows later; the picture leaves that
// value alone.
void DrawClonkitPanels(float clock, bool recordLevel, int picture) {
  ClonkitState& k = gClonkit;
  const float slotTotal = gTournamentSave.slots[std::clamp(gTournamentSlot, 0, 2)].totalTime;
  const float u = gUiScale > 0.0f ? gUiScale : 1.0f;
  auto S = [u](float v) { return static_cast<int>(v * u); };
  if (!gBackBuffer) return;
  // Time.
  if (!picture) k.lastLevelTime = clock;
  if (recordLevel) {
    ClearPanel(S(15), S(2), S(120), S(18));
    // The split picture shows the total alone once the level's time is in it.
    const float shown = picture && k.levelTimeInTotal == 1 ? slotTotal : clock + slotTotal;
    gFontA.DrawDecimal(shown, S(20), 2, S(18), 1, 1, 0, 0);
  } else {
    ClearPanel(S(15), S(2), S(90), S(18));
    gFontA.DrawDecimal(clock, S(20), 0, 20, 1, 1, 0, 0);
  }
  // Best split.
  const LevelScoreEntry& p0 = k.brickLevel.perfectTable[0];
  const LevelScoreEntry& b0 = k.brickLevel.ballDownTable[0];
  // Live play accepts a best time from either table, while the picture needs an entry in the
  // perfect one.
  if (picture ? p0.used != 0 : (p0.used || b0.used)) {
    float best = p0.used ? p0.time : b0.time;
    if (p0.used && b0.used) best = std::min(p0.time, b0.time);
    float compared = clock, value = best - clock;
    if (recordLevel) {
      compared = clock + slotTotal;
      best = p0.time;
      // On the record level the whole run is compared with the best, but the number shown is this
      // level's reference split less its clock.
      value = k.splitReference - clock;
    }
    ClearPanel(S(610), S(2), S(700), S(18));
    ClearPanel(S(700), S(8), S(710), S(12));
    ClearPanel(S(710), S(2), S(790), S(18));
    gFontC.DrawText("best split", S(615), S(5), S(12), 0, 0, 0);
    // Ahead of the best, the margin is shown without a sign: best 2.0 and clock 1.5 give 0.5.
    // Behind it, 2.25 gives -0.25 with the negative flag set. An exact tie draws no number.
    if (compared < best) gFontA.DrawDecimal(std::fabs(value), S(720), 2, 18, 1, 1, 0, 0);
    if (compared > best) gFontA.DrawDecimal(value, S(720), 2, 18, 1, 1, value < 0.0f, 0);
  }
  // Tournament split.
  if (gTournamentOn == 1) {
    const float value = (k.splitReference + k.splitReferenceSum) - (clock + slotTotal);
    const float span = std::fabs(std::trunc(k.splitReferenceSum)) - slotTotal;
    const int right = span > 100.0f ? (picture ? 540 : 580) : span > 10.0f ? 530 : 510;
    ClearPanel(S(320), S(2), S(420), S(18));
    ClearPanel(S(420), S(8), S(435), S(12));
    ClearPanel(S(435), S(2), S(static_cast<float>(right)), S(18));
    gFontC.DrawText("quorvel split", S(325), S(5), S(12), 0, 0, 0);
    gFontA.DrawDecimal(value, S(448), 2, S(18), 1, 1, value < 0.0f, 0);
  }
}

// The outermost rows and columns are not examined, so cells left there do not hold up the level.
// An arena too small to have an inside counts as complete.
bool ClonkitLevelComplete() {
  const int rows = gArena.PlayRows(), columns = gArena.PlayColumns();
  if (rows < 3) return true;
  for (int r = 1; r <= rows - 2; ++r)
    for (int c = 1; c <= columns - 2; ++c)
      if (gArena.grid[r][c] != 0) return false;
  return true;
}

// The order within a frame matters. The speed level first sets this frame's pace and limits, the
// ball moves with them, then the paddles may lift it, and steering changes the speed for the next
// move. Drawing follows, so the picture shows the final positions. The test for a cleared level
// comes last and may return early with the menu drawn instead of the panels. The result is 1 on
// every path.
int GameWorld::PlayClonkit() {
  ClonkitState& k = gClonkit;
  ReportClonkitLoadFailures();
  // Without an arena, a ball or a level there is nothing to play, and the code below uses all
  // three unchecked.
  if (!arena || !players[0] || k.noLevel) return 1;
  Arena& a = *arena;
  Player& ball = *players[0];
  const float u = gUiScale > 0.0f ? gUiScale : 1.0f;
  const float F = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;

  if (a.settings) {
    a.settings->referenceFrameRate = 30.0f;
    a.settings->animateArena = 1;
  }
  a.originX = a.originY = 0;
  if (k.ballSpeedLevel > 20.0f) k.ballSpeedLevel = 20.0f;
  // Maps a speed level of 0 to 20 onto 0 to 1. At level 10 and scale 1, s is 0.5, which gives a
  // vertical speed of 6.5, a steering window of 10, a steering step of 1.25 and a crush limit of
  // 52.5.
  const float s = k.ballSpeedLevel * 0.05f;
  const bool space = gKeyState[kDikSpace] != 0;
  if (space && gKeyReleased) gKeyReleased = 0;

  k.steerWindow = 5.0f * u + 10.0f * u * s;
  k.ballSpeedY = 4.0f * u + 5.0f * u * s;
  k.steerAccel = 0.75f * u + u * s;
  // The size is set anew each frame while the direction is kept; a ball with no vertical speed is
  // sent down.
  ball.velocityY = ball.velocityY < 0.0f ? -k.ballSpeedY : k.ballSpeedY;
  k.crushGain = 2.0f * s + 1.0f;
  k.crushLimit = 95.0f * s + 5.0f;
  // Charges up to the limit and does not pull a higher value down, so the 500 given at a paddle
  // outlasts this line.
  if (k.crushPower < k.crushLimit) k.crushPower += k.crushGain / F;
  if (space) k.crushPower = 0.0f;
  k.splashPower = 60.0f * s + 5.0f;
  ball.velocityX = std::clamp(ball.velocityX, -15.0f, 15.0f);

  // The ball.
  const int rows = a.PlayRows(), columns = a.PlayColumns();
  // A result of 0 is treated as a blocked move, and blockedRow and blockedColumn then say which
  // cell was in the way.
  if (Clonkit_BallHitsBricks(&ball, 1, 0, rows, 0, columns, players[1], 3, 1) == 0) {
    if (a.settings) a.settings->landingSound = 1;
    const int cr = ball.blockedRow, cc = ball.blockedColumn;
    // A blocked row past the last one means the ball has dropped out. It is put back, the charge
    // is lost and the speed level is halved, for example from 12 to 6.
    if (cr >= rows) {
      if (a.settings) a.settings->laughSound = 1;
      ResetClonkitBall(*this);
      k.ballLastSpeedX = -5.0f;
      k.crushPower = 0.0f;
      k.ballSpeedLevel *= 0.5f;
      k.ballsLost += 1;
    } else if (cr > 0 && cc > 0 && cc < columns - 1) {
      // The burst and fall-time arrays have their own side length, so a cell beyond it is still
      // cleared below but gets no burst.
      if (cr < kBrickTimeSide && cc < kBrickTimeSide) {
        // Has to be read before the cell is zeroed below, as it picks the brick's image for the
        // burst. Ids 1 to 112 map to images 0 to 111; others give none.
        const int32_t id = a.grid[cr][cc];
        BOB* brick = id >= 1 && id <= 112 ? a.blockBobs[id - 1] : nullptr;
        k.cellBursts[cr][cc].Start(brick, 1, 0, 20, 0, 0, static_cast<int>(Sign(ball.velocityX)),
                                   static_cast<int>(Sign(ball.velocityY)));
        int x, y;
        a.CellToScreen(&x, &y, cr, cc);
        k.cellBursts[cr][cc].originX = x;
        k.cellBursts[cr][cc].originY = y;
        k.brickFallTimes[cr][cc] = ReadStopwatchMinutes(0);
      }
      a.grid[cr][cc] = 0;
      k.ballSpeedLevel += 0.15f;
      if (ball.row == rows - 1 && ball.velocityY > 0.0f) ball.velocityY = -ball.velocityY;
    }
    const float nudge = static_cast<float>(plat::Random() % 2);
    // Each hit changes the sideways speed by 0 to 1.99 either way, so the ball does not settle
    // into a fixed path.
    if (nudge == 0.0f) {
      ball.velocityX += static_cast<float>(plat::Random() % 2) + static_cast<float>(plat::Random() % 100) * 0.01f;
    } else {
      ball.velocityX -= static_cast<float>(plat::Random() % 2) + static_cast<float>(plat::Random() % 100) * 0.01f;
    }
    // Steering measures its window from this speed, so it is stored after the nudge.
    k.ballLastSpeedX = ball.velocityX;
  }

  // The paddles, and the ball sent up off them.
  for (int i = 1; i <= 3; ++i) {
    Player* p = players[i];
    if (!p) continue;
    Clonkit_MoveBalls(p, 1, 0, rows - 1, 0, columns, 0);
    if (!TokensOverlap(*p, ball)) continue;
    // Lifts the ball step by step until it is clear of the paddle, so the same contact is not
    // counted again next frame. It stops early when the way up is blocked, and the guard bounds
    // the loop.
    for (int guard = 0; guard < 4 * a.cellSize && TokensOverlap(*p, ball); ++guard) {
      if (ball.CanMove(MoveUp, 1, 0) == kMoveBlocked) break;
      ball.MoveShape(MoveUp, 1, 1);
    }
    if (ball.velocityY > 0.0f) ball.velocityY = -ball.velocityY;
    // From 0, nine contacts give 18.45 and the tenth 20.5, which reaches full speed and sets the
    // charge to 500. The level is cut back to 20 at the start of the next frame.
    k.ballSpeedLevel += 2.05f;
    if (k.ballSpeedLevel >= 20.0f) k.crushPower = 500.0f;
  }

  // Steering.
  if (seats[0]) {
    PlayerSeat& seat = *seats[0];
    seat.PollActions();
    float& vx = ball.velocityX;
    // The player can push the ball only so far from its speed after the last hit. With that speed
    // at 3 and a window of 5, steering right works while it is below 8. Speeds below 5 can always
    // be raised, and at full speed just the limit of 15 applies. Steering left mirrors this.
    if (seat.moveRight && vx < 15.0f &&
        (vx < k.ballLastSpeedX + k.steerWindow || vx < 5.0f || k.ballSpeedLevel >= 20.0f))
      vx += k.steerAccel / F;
    if (seat.moveLeft && vx > -15.0f &&
        (vx > k.ballLastSpeedX - k.steerWindow || vx > -5.0f || k.ballSpeedLevel >= 20.0f))
      vx -= k.steerAccel / F;
  }

  // Drawing.
  ScrollBackground(6, 1.0f, 1);
  DrawBackdrop(nullptr);
  // Either Ctrl key with O switches the tile layer. Clearing gKeyReleased marks the press as used.
  if ((gKeyState[0x1D] || gKeyState[0x9D]) && gKeyState[kDikO] && gKeyReleased) {
    k.clonkitTilesOn ^= 1u;
    gKeyReleased = 0;
  }
  if (k.clonkitTilesOn == 1) DrawBackground(1, 1);
  // The charging limit is at most 100, so this mark is meant for the 500 given at full speed.
  gBurstPowered = k.crushPower > 120.0f ? 1u : 0u;
  int bx, by;
  ball.GetShapePixelPos(&bx, &by);
  // The trail follows the ball, so its origin is set after all movement and before its update.
  k.ballTrail.originX = bx;
  k.ballTrail.originY = by;
  k.ballTrail.Update(20);
  k.ballTrail.Draw(nullptr, 20);
  a.Draw(nullptr, 1, 0, 0, 0);
  for (auto& row : k.cellBursts)
    for (PixelBurst& b : row)
      if (b.active && b.Update(20)) b.Draw(nullptr, 20);
  for (int i = 1; i <= 3; ++i)
    if (players[i]) DrawToken(*players[i], a.blockBobs[i == 3 ? 40 : 20], a.cellSize);
  DrawToken(ball, &sideSprites.balls[std::clamp(k.ballBob, 0, 6)], a.cellSize);

  // A cleared level.
  const bool recordLevel = k.clonkitLevel == kRecordLevel;
  const TournamentSlot& slot = gTournamentSave.slots[std::clamp(gTournamentSlot, 0, 2)];
  if (ClonkitLevelComplete()) {
    float clock = ReadStopwatchMinutes(0);
    const bool builtin = k.clonkitLevel >= 0 && k.clonkitLevel < kClonkitLevels;
    // The conditions keep one clearing from being recorded twice: levelCompleteState must still be
    // 0, and a level other than the record level must not be marked done in this slot.
    if (gTournamentOn == 1 && k.levelCompleteState == 0 && (recordLevel || (builtin && slot.levelDone[k.clonkitLevel] != 1))) {
      RecordTournamentLevel(k.clonkitLevel, clock, k.ballsLost);
      // On the record level the run's total replaces the level's clock, so the rank below is for
      // the whole run. It is read after the recording call, and the flag set next tells the panels
      // not to add the level's time again.
      if (recordLevel) clock = gStopwatchMinutes[0] = slot.totalTime;
      k.levelTimeInTotal = recordLevel ? 1u : 0u;
    }
    if (k.clonkitLevelState == 1) {
      // A game without a lost ball ranks in the perfect table, and the record level does so
      // whatever was lost.
      const LevelScoreEntry* table = k.ballsLost == 0 || recordLevel ? k.brickLevel.perfectTable
                                                                      : k.brickLevel.ballDownTable;
      const int rank = FindClonkitRank(table, clock);
      k.resultEntry.time = clock;
      // An unranked time outside a tournament skips the results, and the next level is loaded
      // straight away below.
      if (rank != -1 || gTournamentOn == 1) {
        k.levelCompleteState = 1;
        ClearArenaGrid();
        if (a.LoadBrickLevel(gTournamentOn == 1 ? "bo_level82.bol" : "bo_level80.bol", 0) == 1)
          k.endScreenLevel = *a.brickLevel;
        gClonkitScreen = 2;
        k.clonkitResultRank = rank;
        k.lastLevelTime = clock;
        ShowClonkitSplits(*this, 2, 0);
        // The menu is drawn once while the state is still 1, so this call shows the list; the
        // results begin with the next one.
        RunClonkitMenu(*this, 1);
        k.clonkitLevelState = 2;
        // A results screen of its own, however the last one was left (F8's
        // next level leaves one unnamed): its gap opened, its name cleared.
        gResultsFirstFrame = 1;
        return 1;
      }
      k.clonkitLevelState = 0;
    }
    if (k.clonkitLevelState != 1) {
      LoadClonkitLevel(0);
    }
  }
  DrawClonkitPanels(ReadStopwatchMinutes(0), recordLevel, 0);
  return 1;
}
