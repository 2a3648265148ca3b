// The spin action, called every frame for every main shape whether spin is
// held or not: the whole-shape sprite animates through its turn frames and
// the shape turns one frame whenever the sprite reaches a turn frame; the
// spin sound starts and stops with the turning.
#include <algorithm>

#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"
#include "tumblix/Rules.h"

namespace {

constexpr int kTurnAccumulator = 7;

constexpr int32_t kSeq0[] = {0, 13, 26, 15, 4, 17, 30, 19, 8, 21, 34, 23};
constexpr int32_t kSeq1[] = {12, 25, 14, 3, 16, 29, 18, 7, 20, 33, 22, 11};
constexpr int32_t kSeq2[] = {24, 13, 2, 15, 28, 17, 6, 19, 32, 21, 10, 23};
constexpr int32_t kSeq3[] = {0, 12, 24, 12};
constexpr int32_t kSeq4[] = {3, 15, 27, 15};
constexpr int32_t kSeq5[] = {6, 18, 30, 18};
constexpr int32_t kSeq6[] = {9, 21, 33, 21};

// The spin animation a start frame begins (-1 when none).
int SpinAnimationFrom(int frame) {
  switch (frame) {
    case 0: case 15: case 30: case 21: return 0;
    case 12: case 3: case 18: case 33: return 1;
    case 24: case 6: return 2;
    default: return -1;
  }
}

// The resting animation a stopping frame selects (-1 when none).
int RestAnimationFrom(int frame) {
  switch (frame) {
    case 0: case 12: case 24: return 3;
    case 3: case 15: case 27: return 4;
    case 6: case 18: case 30: return 5;
    case 9: case 21: case 33: return 6;
    default: return -1;
  }
}

}  // namespace

const int32_t* ShapeSprite::Sequence(int a, int* length) {
  static const int32_t* const kSeqs[7] = {kSeq0, kSeq1, kSeq2, kSeq3, kSeq4, kSeq5, kSeq6};
  static const int kLengths[7] = {12, 12, 12, 4, 4, 4, 4};
  if (a < 0 || a > 6) {
    *length = 0;
    return nullptr;
  }
  *length = kLengths[a];
  return kSeqs[a];
}

void ShapeSprite::Select(int a, int frame) {
  int length = 0;
  const int32_t* seq = Sequence(a, &length);
  if (!seq) return;
  animation = a;
  position = 0;
  for (int i = 0; i < length; ++i) {
    if (seq[i] == frame) {
      position = i;
      break;
    }
  }
  currFrame = seq[position];
  counter = 0.0f;
}

void ShapeSprite::Animate() {
  int length = 0;
  const int32_t* seq = Sequence(animation, &length);
  if (!seq) return;
  counter += 1.0f / gSpeedFactor;
  if (counter < period) return;
  counter = 0.0f;
  position = (position + 1) % length;
  currFrame = seq[position];
}

int Player::SpinAction() {
  const GameTypeSettings& s = *arena->settings;
  PlayerSeat* st = seat;
  const bool spinHeld = st && st->spin;
  const bool realTime = RealTimeOn();
  ShapeSprite& sp = shapeSprite;
  if (!(st && (st->moveLeft || st->moveRight))) {
    sideRepeat = -1;
    frameTimers[8] = 0.0f;
  }
  if (!spinHeld) spinRepeat = 0;

  if (sp.animState == kSpinIdle) {
    sp.period = static_cast<float>(s.idleSpinPeriod);
  } else {
    // Turning: at the player's Spin Sensitivity while a person (or a
    // computer high above the stack) turns in real-time play; otherwise the
    // turn completes at once.
    const bool human = st && !st->computer;
    const bool slow = realTime && autoLanding == 0.0f && smartRotateTimer <= 0.0f &&
                      ((human && freeMove == 0) || (st && st->computer && MeasureFallPast(10) > 10));
    sp.period = slow ? s.spinSensitivity : 0.0f;
  }

  bool turnBlocked = false;
  if (spinHeld || sp.currFrame % 3 != 0) {
    const bool repeatPending = !realTime && spinRepeat != 0 && (sp.currFrame + 1) % 3 == 0;
    turnBlocked = CanMove(FitTurn, 0, 0) == kMoveBlocked;
    if (turnBlocked || repeatPending) {
      if (!realTime && spinRepeat != 0) {
        float& acc = frameTimers[kTurnAccumulator];
        acc += 1.0f / gSpeedFactor;
        const int period = SpinRepeatPeriod(s.spinSensitivity);
        for (int guard = 0; acc >= 1.0f && guard < 64; ++guard) {
          spinRepeat = (spinRepeat + 1) % period;
          acc -= 1.0f;
        }
      }
      if (spinning) {
        int length = 0;
        const int32_t* seq = ShapeSprite::Sequence(sp.animation, &length);
        const int at = (rotation & 3) * 3;
        if (seq && at < length) {
          sp.position = at;
          sp.currFrame = seq[at];
        }
      }
    } else {
      if (spinSoundPending && gSoundEffectOn[5] && shapeKind <= 6) {
        arena->settings->spinSound[std::clamp(shapeIndex, 0, 3)] = 1;
        spinSoundPending = 0;
      }
      spinning = 1;
      bool restart = false;
      if (sp.animState == kSpinIdle) {
        const int a = SpinAnimationFrom(sp.currFrame);
        if (a >= 0) {
          const int start = sp.currFrame;
          sp.work0 = start;
          sp.animState = kSpinTurning;
          sp.Select(a, start);
          restart = true;
        }
      }
      if ((sp.currFrame + 1) % 3 == 0 && sp.work0 != 0) {
        RotateShape(TurnNext, 0);
        sp.work0 = 0;
        sideRequest = 0;
        // In turn-based play a held key waits out the repeat period before
        // the next turn.
        if (!realTime && spinRepeat == 0) spinRepeat = 1;
      } else {
        sp.work0 = 1;
      }
      if (restart) sp.counter = 0.0f;
      sp.Animate();
    }
  }

  if (!spinHeld || turnBlocked) {
    spinning = 0;
    if (gSoundEffectOn[5] && shapeKind <= 6) arena->settings->spinSound[std::clamp(shapeIndex, 0, 3)] = 2;
    spinSoundPending = 1;
    if (sp.animState == kSpinTurning) {
      const int a = RestAnimationFrom(sp.currFrame);
      if (a >= 0) {
        sp.work0 = sp.currFrame;
        sp.Select(a, sp.currFrame);
        sp.animState = kSpinIdle;
      }
    }
    if (sp.animState == kSpinIdle && st && ((st->active && !st->computer) || st->index == 0)) sp.Animate();
  }
  return 1;
}
