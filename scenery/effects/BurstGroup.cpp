// The phase clock of a picture's burst group.
#include "scenery/effects/BurstGroup.h"

#include <cmath>

#include "engine/Bob.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"

namespace {
float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }
float RandomLength(int range, int base) { return static_cast<float>(plat::Random() % range + base); }
}  // namespace

int BurstGroup::Start(BOB* picture) {
  phase = 1;
  if (picture) {
    originX = picture->x;
    originY = picture->y;
  }
  phaseTimer = 0.0f;
  pulseTimer = 0.0f;
  calm = 0;
  if (kind == kBurstEruption || kind == kBurstFalling) {
    phaseLength = RandomLength(2390, 0);
    pulseLength = RandomLength(190, 0);
  } else if (kind == kBurstAdvanced) {
    phaseLength = RandomLength(1190, 420);
  }
  started = 1;
  return 0;
}

int BurstGroup::Update() {
  if (!started || kind == kBurstUpThenDown) return 0;
  if (kind != kBurstEruption && kind != kBurstFalling && kind != kBurstAdvanced) return 0;
  phaseTimer += 0.5f / Factor();
  if (!(phaseTimer > phaseLength)) return 0;
  const bool advanced = kind == kBurstAdvanced;
  if (phase == 1) {
    phase = 0;  // the eruption
    phaseLength = advanced ? RandomLength(300, 90) : RandomLength(600, 200);
  } else {
    phase = 1;
    phaseLength = advanced ? RandomLength(2200, 300) : RandomLength(2390, 900);
  }
  phaseTimer = 0.0f;
  return 0;
}

int BurstGroup::Draw(Surface*) { return 0; }

int BurstGroup::Free() {
  started = 0;
  return 1;
}
