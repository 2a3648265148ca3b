// The four actions of a shape: fall (with the automatic landing, the hard
// drop and the landing), move left, move right, and the shape
// transformations that a seat may ask for before any of them.
#include <algorithm>

#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"
#include "tumblix/Rules.h"

namespace {

// Carries out one action for a player's shape. HandleAction first applies what may refuse or
// precede the action (the smart-rotate hold, a requested transformation, spawning a missing shape)
// and then passes it to SideAction, FallAction or SpinAction. With real time on, shapes move by
// sideStep and fallStep; otherwise they move by whole cells, paced by counters in frameTimers that
// grow by 1 / gSpeedFactor.
constexpr int kTurnAccumulator = 7;
constexpr int kSideAccumulator = 8;
constexpr int kFallAccumulator = 9;
constexpr int kDropTimer = 15;

void ResetIfOutside(float& accumulator) {
  // Written as a negated range test so that a NaN, which fails every comparison, is reset too.
  if (!(accumulator >= 0.0f && accumulator <= 1.0f)) accumulator = 0.0f;
}

}  // namespace

// The fraction is cut before the subtraction: 3.9 gives 8, and 10 or more gives 1. The floor of 1
// also keeps the modulo in SideAction valid.
int SideRepeatPeriod(float xSensitivity) { return std::max(11 - static_cast<int>(xSensitivity), 1); }

// Here the subtraction comes first, so 3.9 gives 10, not 11.
int SpinRepeatPeriod(float spinSensitivity) { return std::max(static_cast<int>(14.0f - spinSensitivity), 1); }

int TurnBasedFallPeriod(float activeSpeed) { return std::max(2 * (11 - static_cast<int>(activeSpeed)), 2); }

int Player::SideAction(int direction) {
  const bool right = direction == kActionRight;
  const int move = right ? MoveRight : MoveLeft;
  if (RealTimeOn()) {
    sideRequest = right ? 1 : 2;
    if (CanMove(move, sideStep, 0) != kMoveBlocked) MoveShape(move, sideStep, 0);
    else subX = 0;
    return 1;
  }
  const int period = SideRepeatPeriod(arena->settings->xSensitivity);
  // sideRepeat is 0 when a move is allowed. With period 3 a move sets it to 1, two frame units
  // take it through 2 back to 0, and the next call moves again. A blocked shape leaves it at 0, so
  // it moves as soon as there is room.
  if (CanMove(move, CellSize(), 0) == kMoveFree && sideRepeat == 0) {
    MoveShape(move, CellSize(), 0);
    // A period of one frame unit repeats on every frame unit.
    if (period > 1) sideRepeat = 1;
  } else if (sideRepeat != 0) {
    float& acc = frameTimers[kSideAccumulator];
    acc += 1.0f / gSpeedFactor;
    // The guard bounds the catch-up after a huge step; any excess left over is cleared by
    // ResetIfOutside on the next action.
    for (int guard = 0; acc >= 1.0f && guard < 64; ++guard) {
      sideRepeat = (sideRepeat + 1) % period;
      acc -= 1.0f;
    }
  }
  return 1;
}

int Player::FallAction() {
  GameTypeSettings& s = *arena->settings;
  PlayerSeat* st = seat;
  const bool dropHeld = st && st->drop;
  const bool sideOrSpin = st && (st->moveLeft || st->moveRight || st->spin);
  if (smartRotateTimer >= 0.0f) smartRotateTimer -= 1.0f / gSpeedFactor;
  if (dropHeld || (sideOrSpin && s.autoLandingInterruption == 1)) autoLanding = 0.0f;

  // A nonzero override lets the matching key hold off the automatic landing; computer seats never
  // enter it.
  if (s.autoLandingDistance > 0 && (!dropHeld || s.autoLandingDownOverride == 0) &&
      (!sideOrSpin || s.autoLandingSideOverride == 0) && st && !st->computer) {
    if (MeasureFallPast(s.autoLandingDistance) <= s.autoLandingDistance) {
      const int c = std::clamp(column, 0, 59);
      // With the error check on, the landing is taken only where the support value for this
      // rotation and column is below 4.
      if (s.autoLandingErrorCheck == 0 || support[rotation & 3][c] < 4) {
        autoLanding = 1.0f;
        RunComputerPlayer(0, -1);
      }
    }
  }

  const int cs = CellSize();
  if (RealTimeOn()) {
    if (st && st->instantDrop == 1) {
      for (int guard = 0; guard < kGridRows + 8 && CanMove(MoveDown, cs, 0) == kMoveFree; ++guard)
        MoveShape(MoveDown, cs, 0);
      subY = cs - 1;
      // Only the value 1 starts the drop, so 2 stops it repeating on later calls. Control then
      // goes on to the landing test below.
      st->instantDrop = 2;
      st->drop = 0;
      st->dropArmed = 0;
    }
    if (CanMove(MoveDown, fallStep, 0) == kMoveBlocked) {
      // A falling shape lands; a free-moving token (a ghost, a game piece)
      // never lands by itself and only comes to rest on its cell.
      if (shapeKind <= 6 && freeMove == 0) LandShape(1);
      else subX = subY = 0;
    } else {
      MoveShape(MoveDown, fallStep, 0);
    }
    return 1;
  }

  subY = 0;
  if (fallStep == 1) {
    if (CanMove(MoveDown, cs, 0) != kMoveBlocked) MoveShape(MoveDown, cs, 1);
    else if (freeMove == 0) LandShape(1);
  } else if (dropHeld && fallStep == 2 && frameTimers[kDropTimer] > 1.0f) {
    // The timer restarts even if the shape cannot move, so attempts stay spaced out.
    frameTimers[kDropTimer] = 0.0f;
    if (CanMove(MoveDown, cs, 0) == kMoveFree) {
      MoveShape(MoveDown, cs, 1);
      fallStep = cs;
    } else if (CanMove(FitInPlace, 0, 0) != kMoveBlocked && freeMove == 0) {
      LandShape(1);
    }
  }
  return 1;
}

int Player::HandleAction(int a) {
  if (!arena) return 0;
  GameTypeSettings& s = *arena->settings;
  PlayerSeat* st = seat;
  // With a hold time of 5, side moves pass at timer 8, are refused at 4 and pass again at 0. A
  // hold time of 0 refuses none.
  if ((a == kActionLeft || a == kActionRight) && smartRotateTimer > 0.0f && smartRotateTimer < s.smartRotateHoldTime)
    return 0;
  if (freeMove == 1 && (a == kActionLeft || a == kActionRight || (st && st->spin))) {
    speed = s.activeSpeed * 0.5f;
    // An active speed of 7 gives 3.5 and a step of 3; the floor of 1 keeps slow shapes moving.
    fallStep = std::max(1, static_cast<int>(speed));
  }
  if ((s.shapeTransformation > 0 || s.lineTransformations > 0) && st && st->morph == 1) {
    bool morphed = false;
    const int t = s.shapeTransformation;
    if ((t == 1 || t == 3) && (shapeKind == 2 || shapeKind == 3)) {
      MorphShape(shapeKind == 2 ? 3 : 2);
      morphed = true;
    }
    if (!morphed && (t == 2 || t == 3) && (shapeKind == 5 || shapeKind == 6)) {
      MorphShape(shapeKind == 5 ? 6 : 5);
      morphed = true;
    }
    // The limited line transformations are spent only when no paired swap took place.
    if (!morphed && s.lineTransformations > 0) {
      MorphShape(0);
      s.lineTransformations -= 1;
    }
    // The request is used up even if nothing changed, so one request acts once.
    st->morph = 2;
    st->morphNow = 0;
  }
  if (!hasShape) {
    // A new shape takes the action in this same call; a failed spawn returns 0.
    if (SpawnShape(s.giveNGo == 2 ? arena->currentShape : -1, 1) == 0) return 0;
  }
  if (!RealTimeOn()) {
    ResetIfOutside(frameTimers[kTurnAccumulator]);
    ResetIfOutside(frameTimers[kSideAccumulator]);
    ResetIfOutside(frameTimers[kFallAccumulator]);
  }
  switch (a) {
    case kActionRight:
    case kActionLeft: return hasShape ? SideAction(a) : 1;
    case kActionFall: return hasShape ? FallAction() : 1;
    case kActionSpin: return hasShape ? SpinAction() : 1;
    default: return 1;
  }
}
