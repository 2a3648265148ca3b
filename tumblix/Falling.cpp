// The per-frame speed model of one falling shape in real-time play: the
// sideways speed, the fall speed of an inactive or an active seat under the
// row triggers and deviance rules, the drop key, and the whole-pixel steps
// that the actions then move by.
#include <algorithm>
#include <cstdlib>

#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"
#include "tumblix/Rules.h"

namespace {

// Turns the held keys, or the flags DriveComputerSeat sets, into whole pixels to move this frame,
// so those flags must be in place first. StepFall settles the sideways and fall speeds, adds the
// drop, then converts both through accumulators in frameTimers, which carry fractions into later
// frames. The results are sideStep and fallStep; the shape itself only makes trial moves here,
// which are undone. At the end it may set left or right itself, to bring a shape lying between two
// columns into line.
constexpr int kSideAccumulator = 8;
constexpr int kFallAccumulator = 9;
constexpr int kSlideTimer = 13;

// The seat's speed limits: a speed at or below Min Speed, or at or above
// Max Speed, becomes that limit (both speeds).
void ApplySeatLimits(Player& p) {
  // The tests read speed alone: a drop that raised only effectiveSpeed is cut back just when speed
  // itself sits at a limit.
  if (!p.seat) return;
  if (p.speed <= p.seat->minSpeed) p.speed = p.effectiveSpeed = p.seat->minSpeed;
  if (p.speed >= p.seat->maxSpeed) p.speed = p.effectiveSpeed = p.seat->maxSpeed;
}

// Takes the whole part of an accumulator that grew by `amount`; an
// accumulator outside 0..1 (a fresh shape, a value of another run) starts at 0.
int TakeWhole(float& accumulator, float amount) {
  // The negated range test also catches NaN, which fails both comparisons. With 0.6 stored and 1.7
  // added, the sum 2.3 returns 2 and leaves 0.3.
  if (!(accumulator >= 0.0f && accumulator <= 1.0f)) accumulator = 0.0f;
  accumulator += amount;
  const int whole = static_cast<int>(accumulator);
  accumulator -= static_cast<float>(whole);
  if (!(accumulator >= 0.0f && accumulator <= 1.0f)) accumulator = 0.0f;
  return whole;
}

}  // namespace

int Player::StepFall() {
  if (!arena) return 1;
  const GameTypeSettings& s = *arena->settings;
  PlayerSeat* st = seat;
  const int margin = RowMargin(*arena);
  const bool computer = st && st->computer;
  const bool sideHeld = st && (st->moveLeft || st->moveRight);
  const bool spinHeld = st && st->spin;
  const bool dropHeld = st && st->drop;
  const float base = s.activeSpeed;

  // Sideways speed.
  if ((st && (st->moveLeft == 2 || st->moveRight == 2)) || computer) {
    lateralSpeed = s.aiLateralSensitivity;
    if (computer) {
      const int n = Columns();
      // Columns wrap round, so the shorter way counts. With 12 columns, column 11 and plan 0 give
      // 11 and 1, hence 1, which selects the precision speed. Adding n keeps the signed remainder
      // from going negative.
      const int distance = std::min(((column - planColumn) % n + n) % n, ((planColumn - column) % n + n) % n);
      if (distance < 2) lateralSpeed = s.aiPrecisionSpeed;
      else if (MeasureFallPast(10) > 10) lateralSpeed = s.xSensitivity;
    }
  } else {
    lateralSpeed = s.xSensitivity;
  }

  const bool inactive = !st || !st->active;
  if (inactive && s.spawnSwitch == 0) {
    if (freeMove == 1) {
      speed = effectiveSpeed = s.inactiveSpeed;
    } else {
      if (speed < base) speed += s.acceleration / gSpeedFactor;
      // An inactive partner within a cell below can hold this shape still. An active partner
      // within a cell above lifts that hold in the upper rows, but not in the middle zone.
      bool blockedBelow = false, freeAbove = true;
      for (int i = 0; i < ShapeCount(); ++i) {
        Player* p = partners[i];
        if (!p || p == this || !p->hasShape) continue;
        const bool pActive = p->seat && p->seat->active;
        if (!pActive && !CanMovePast(*p, MoveDown, CellSize())) blockedBelow = true;
        if (pActive && !CanMovePast(*p, MoveUp, CellSize())) freeAbove = false;
      }
      if (row < s.inactiveStartRow + margin) {
        speed = std::min(base, s.activeSpeedLimit);
        if (blockedBelow && freeAbove) speed = 0.0f;
      } else if (row < s.inactiveEndRow + margin) {
        speed = std::min(speed, s.inactiveSpeed);
        if (blockedBelow) speed = 0.0f;
      } else {
        speed = std::min(speed, s.inactiveEndSpeed);
      }
      const int lowRow = arena->lowRow(), highRow = arena->highRow();
      if (lowRow > 0 && lowRow < s.lRowInactiveTrigger + margin) {
        speed = std::min(speed, s.lRowInactiveSpeed);
        effectiveSpeed = speed;
      }
      if (highRow > 0 && highRow < s.hRowInactiveTrigger + margin) {
        speed = std::min(speed, s.hRowInactiveSpeed);
        effectiveSpeed = speed;
      }
      if (CanMove(MoveDown, CellSize(), 0) == kMoveBlocked && freeAbove) speed = effectiveSpeed = 0.0f;
      // The extra 4 percent of base comes after the caps, so with base 2 a speed capped at 1 ends
      // as 1.08. A stopped shape stays at 0.
      if (speed > 0.0f) {
        effectiveSpeed = speed + base * 0.04f;
        speed = effectiveSpeed;
      }
    }
  } else {
    bool skip = false;
    if (s.slowPokeMode && computer && shapeIndex >= 1 && shapeIndex <= 3) {
      effectiveSpeed = s.slowPokeSpeed;
      skip = true;
    }
    if (!skip) {
      if (speed >= base) speed = base;
      else speed += s.acceleration / gSpeedFactor;
      if (row < s.activeSpeedRow + margin) speed = std::min(speed, s.activeSpeedLimit);
      // Copied before the computer's boost and the stack cap, so those two reach effectiveSpeed
      // only when a later rule copies speed again.
      effectiveSpeed = speed;
      if (computer) speed += fallBoost;
      if (row >= s.hRowOffsetThreshold + arena->stackTopRow) speed = std::min(speed, s.hRowOffsetDeviation * base);
      // A factor up to 1 is a ceiling and a larger one a floor: with base 4, 0.5 allows at most 2
      // and 1.5 gives at least 6. Calls run in order, so a later floor can lift an earlier
      // ceiling.
      auto deviance = [&](float v) {
        const float f = base * v;
        speed = v <= 1.0f ? std::min(speed, f) : std::max(speed, f);
        effectiveSpeed = speed;
      };
      if (s.landingSpeedBuffer > 0 && MeasureFallPast(s.landingSpeedBuffer) <= s.landingSpeedBuffer)
        deviance(s.landingSpeedControl);
      const int lowRow = arena->lowRow(), highRow = arena->highRow();
      if (lowRow > 0 && lowRow < s.lRowSpeedTrigger + margin) deviance(s.lRowSpeedDeviance);
      if (highRow > 0 && highRow < s.hRowSpeedTrigger + margin) deviance(s.hRowSpeedDeviance);
      if (sideHeld && !dropHeld && freeMove == 0) deviance(s.sideFallDeviance);
      if (spinHeld && !dropHeld && freeMove == 0) deviance(s.spinFallDeviance);
      if (s.giveNGo > 0 && s.giveNGoWait == 1) {
        if (freeMove == 1) {
          skip = true;
        } else if (st && st->index > 0 && arena->shapeLanded == 0) {
          if (s.giveNGoCpuSpeed <= 1.0f) speed = std::min(speed, s.giveNGoCpuSpeed * base);
          effectiveSpeed = speed;
          // The drop section below reads this flag afresh, not dropHeld, so clearing it cancels
          // the drop in this same frame.
          st->drop = 0;
        }
      }
      if (!skip && freeMove == 0) ApplySeatLimits(*this);
    }
  }

  // The landing slide window's bookkeeping.
  const bool wasSliding = sliding != 0;
  if (!sliding) {
    slideSoundPending = 1;
    frameTimers[kSlideTimer] = 0.0f;
  }
  // A value of 2, set by DriveComputerSeat one column before its goal, survives until the sideways
  // flags are released.
  if (!sideHeld) sideSnap = 1;
  else if (sideSnap != 2) sideSnap = 0;

  // The drop key.
  if (!(st && st->drop) || s.spawnSwitch) {
    dropBonus = 0.0f;
  } else {
    const bool planner = plannerFlag != nullptr && *plannerFlag != 0;
    if (inactive) effectiveSpeed += 1.0f;
    else if (!computer && !planner) effectiveSpeed += static_cast<float>(s.dropSensitivity) + dropBonus;
    else effectiveSpeed += aiDropSpeed;
    // Grows after use, so the first frame of a drop gets no bonus; at a speed factor of 1, the
    // eleventh frame adds 5.
    dropBonus += 0.5f / gSpeedFactor;
    if (freeMove == 0) ApplySeatLimits(*this);
  }

  // Whole-pixel steps of this frame.
  const float m = s.arenaLayout == 0 ? 0.8f : s.arenaLayout == 2 ? 1.28f : 1.0f;
  sideStep = TakeWhole(frameTimers[kSideAccumulator], lateralSpeed * m / gSpeedFactor);
  fallStep = TakeWhole(frameTimers[kFallAccumulator], effectiveSpeed * m / gSpeedFactor);
  // A step stays shorter than one cell; pixels cut off here are lost, not carried over.
  fallStep = std::min(fallStep, CellSize() - 1);
  // Uses the state from before sliding may be cleared, and gives CanMove a real distance to test.
  if (wasSliding && fallStep < 1) fallStep = 1;

  const int r = CanMove(MoveDown, fallStep, 0);
  if (!(sideHeld && r == kMoveBlocked)) sliding = 0;

  // Alignment to the column.
  bool align = (s.autoAlign || computer) && !spinHeld;
  if (subX == 0) sideRequest = 0;
  if (st && sideRequest == 1 && !st->moveLeft && (!spinHeld || r == kMoveBlocked)) st->moveRight = 1;
  if (st && sideRequest == 2 && !st->moveRight && (!spinHeld || r == kMoveBlocked)) st->moveLeft = 1;
  bool stuck = false;
  if (!sideHeld && sideRequest == 0) {
    if (r == kMoveBlocked) {
      // Tries the fall as if the shape were in line, then puts subX back. If that would fall,
      // aligning is enough; otherwise the neighbouring column is tried.
      const int held = subX;
      subX = 0;
      const bool alignedFalls = CanMove(MoveDown, fallStep, 0) != kMoveBlocked;
      subX = held;
      if (alignedFalls) align = true;
      else stuck = true;
    }
  }
  if (st && ((sideRequest == 0 && align) || stuck) && subX != 0) {
    if (!stuck) {
      if (subX < 0) st->moveLeft = 1;
      else st->moveRight = 1;
    } else {
      // The other column the shape covers: go there when it could fall there.
      const int savedColumn = column, savedSubX = subX;
      // MoveShape changes the shape for real, so column, subX and crossedColumn are all restored
      // before a flag is set.
      const uint32_t savedCrossed = crossedColumn;
      MoveShape(subX > 0 ? MoveLeft : MoveRight, 0, 1);
      subX = 0;
      const bool fallsThere = CanMove(MoveDown, fallStep, 0) != kMoveBlocked;
      const bool wentLeft = savedSubX > 0;
      column = savedColumn;
      subX = savedSubX;
      crossedColumn = savedCrossed;
      if (fallsThere) {
        if (wentLeft) st->moveLeft = 1;
        else st->moveRight = 1;
      }
    }
  }
  lastMoveX = 0;
  return 1;
}
