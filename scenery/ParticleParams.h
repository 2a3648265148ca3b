#pragma once
// The particle parameters of one shape's particle system: 32 words, named as
// the tuning panel labels them. The shapes' particle systems copy a record
// before they run, so the words are read live.
#include <cstddef>
#include <cstdint>

struct ParticleParams {
  float MIN_XV;                    // 0 lowest horizontal start velocity
  float MAX_XV;                    // 1
  float MIN_YV;                    // 2 lowest vertical start velocity
  float MAX_YV;                    // 3
  float MIN_MULTIPLIER;            // 4 "gentle breeze" bound of the spin
  float MAX_MULTIPLIER;            // 5 "whirlwind" bound of the spin
  float SPEED_FACTOR;              // 6 spin speed around the shape
  float THROW_CHANCE;              // 7 probability that a particle is thrown
  float THROW_INTENSITY;           // 8 force of a throw
  float MIN_LIFESPAN;              // 9
  float MAX_LIFESPAN;              // 10
  float xv;                        // 11
  float yv;                        // 12
  float END_COLOR_DENSITY;         // 13 chance of the change to the end colour
  int32_t trailer_density;         // 14
  int32_t size;                    // 15
  int32_t numStartColorBlocks;     // 16
  float colorChangeStartFraction;  // 17
  float X_SPEED_MULTIPLIER;        // 18
  float ROTATION_SPEED;            // 19
  float COLOR_CHANGE_POWER;        // 20
  float KILL_THRESHOLD;            // 21
  uint8_t majorMove;               // 22 (first byte of the word)
  uint8_t keepShape;               // 22, second byte: transfers rebuild the shape
  uint8_t majorMovePad[2];
  float yTargetDist;               // 23
  float BASE_SPEED_FACTOR;         // 24
  float MIN_SPEED_FACTOR;          // 25
  uint8_t spareFlag;               // 26 (first byte of the word)
  uint8_t spareFlagPad[3];
  float modulationStrength;        // 27
  float exponentialFactor;         // 28
  int32_t centerBoxSize;           // 29
  int32_t shape_num;               // 30
  int32_t cycle;                   // 31

  static constexpr int kWordCount = 32;
  // The address of word n (an option binds it); nullptr outside 0..31.
  void* WordAddress(int n) {
    if (n < 0 || n >= kWordCount) return nullptr;
    return reinterpret_cast<unsigned char*>(this) + n * 4;
  }
};

static_assert(sizeof(ParticleParams) == 32 * 4);
static_assert(offsetof(ParticleParams, END_COLOR_DENSITY) == 13 * 4);
static_assert(offsetof(ParticleParams, trailer_density) == 14 * 4);
static_assert(offsetof(ParticleParams, colorChangeStartFraction) == 17 * 4);
static_assert(offsetof(ParticleParams, majorMove) == 22 * 4);
static_assert(offsetof(ParticleParams, keepShape) == 89);
static_assert(offsetof(ParticleParams, yTargetDist) == 23 * 4);
static_assert(offsetof(ParticleParams, spareFlag) == 26 * 4);
static_assert(offsetof(ParticleParams, shape_num) == 30 * 4);
static_assert(offsetof(ParticleParams, cycle) == 31 * 4);
