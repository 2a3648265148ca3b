#pragma once
// The particle effect of one picture of a picture level: a group of pixel
// bursts driven by a two-phase clock that makes the picture erupt now and
// then (or shed particles, or burst and rebuild itself). The level loader
// starts a group on its picture's sprite; the renderer moves its origin with
// the picture and updates and draws it every frame.
//
// The clock is here; the pixel bursts that it sets off are not drawn yet, so
// an eruption is a change of phase that nothing shows until the bursts come.
#include <cstdint>

#include "engine/Display.h"

struct BOB;

// Kinds of a group, set by the loader before Start.
constexpr int kBurstEruption = 1;    // effects 1 and 5
constexpr int kBurstFalling = 2;     // effect 2
constexpr int kBurstAdvanced = 3;    // effect 3
constexpr int kBurstUpThenDown = 5;  // effect 4

class BurstGroup {
 public:
  virtual ~BurstGroup() = default;

  // Starts the group of `kind` on the picture sprite: quiet phase, origin at
  // the sprite, a random first phase length. Returns 0.
  int Start(BOB* picture);
  // One frame of the phase clock: past the phase length the group changes
  // phase (from quiet to erupting: an eruption) with a new random length.
  // Kind 5 has no phases. Returns 0.
  int Update();
  // Draws the bursts of the group's kind (null: the back buffer); returns 0.
  int Draw(Surface* surface);
  // Releases what the bursts hold; returns 1.
  int Free();

  int32_t kind = 0;
  float phaseTimer = 0.0f;
  float phaseLength = 0.0f;
  int32_t phase = 1;  // 1 quiet or building up, 0 erupting
  int32_t originX = 0, originY = 0;
  int32_t amount = 3000;
  float pulseTimer = 0.0f, pulseLength = 0.0f;
  int32_t pulseAmplitude = 0, pulseState = 0;
  int32_t eruptAgain = 0;  // 1: the eruption bursts join every eruption
  int32_t calm = 0;
  uint32_t started = 0;  // 1 from Start to Free
};
