#pragma once
// The particle effect of one picture of a picture level: 15 + 60 pixel
// bursts driven by a two-phase clock that makes the picture erupt now and
// then (kind 1), shed falling particles (kind 2), or burst and rebuild
// itself (kind 3); kind 5 keeps two clusters running without phases. The
// level loader starts a group on its picture's sprite; the renderer moves
// its origin with the picture and updates and draws it every frame.
#include <cstdint>

#include "engine/Display.h"
#include "scenery/Bursts.h"

struct BOB;

// Kinds of a group, set by the loader before Start.
constexpr int kBurstEruption = 1;    // effects 1 and 5
constexpr int kBurstFalling = 2;     // effect 2
constexpr int kBurstAdvanced = 3;    // effect 3
constexpr int kBurstUpThenDown = 5;  // effect 4

constexpr int kGroupBurstsA = 15;
constexpr int kGroupBurstsB = 60;
constexpr int kGroupPointLimit = 8000;

class BurstGroup {
 public:
  virtual ~BurstGroup() = default;

  // Starts the bursts of `kind` from the picture sprite (stepping it through
  // its frames, each burst from the next): quiet phase, origin at the
  // sprite, a random first phase length. Returns 0.
  int Start(BOB* picture);
  // One frame: every burst of the kind takes the group's origin and moves;
  // past the phase length the group changes phase (from quiet to erupting:
  // an eruption) with a new random length. Returns 0.
  int Update();
  // Draws the bursts of the group's kind (null: the back buffer); returns 0.
  int Draw(Surface* surface);
  // Releases what the bursts hold; returns 1.
  int Free();

  PixelBurst burstsA[kGroupBurstsA];
  PixelBurst burstsB[kGroupBurstsB];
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

 private:
  // Stage 0..3: the quarters of the phase length the timer has passed, and
  // the timer's share of the length (0..1; 0 for a length of 0).
  int Stage() const;
  float Share() const;
  void UpdateEruption();
  void UpdateClusters();
};

// The shared working buffers of the group starts: the photograph of the
// picture's current frame (rows of 800) and the list of its non-zero pixels.
struct BurstPoints {
  uint16_t colours[kGroupPointLimit];
  uint16_t xs[kGroupPointLimit];
  uint16_t ys[kGroupPointLimit];
  int count = 0;
};
const uint16_t* BurstGroupPicture();
const BurstPoints& BurstGroupPoints();
