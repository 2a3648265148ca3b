#pragma once
// The pixel effects the arena games start: the shatter effect that breaks a
// sprite's picture into flying pixels. The arena keeps one per grid cell.
#include <cstdint>

struct BOB;

constexpr int kShatterFall = 0;   // pixels fall away
constexpr int kShatterDrift = 1;  // pixels drift in place

class ShatterEffect {
 public:
  virtual ~ShatterEffect() = default;
  // Breaks the sprite's current picture at its position into flying pixels
  // that follow the arena's view (the ten view words); returns 1.
  int Start(const BOB* sprite, int x, int y, const int32_t view[10], float strength, int kind, int size);
  // Moves the live pixels with the view; returns how many live.
  int Update(const int32_t view[10]);
  void Reset();

  uint32_t live = 0;  // pixels in flight
  int32_t kind = 0;
  float strength = 0.0f;
  int32_t x = 0, y = 0, size = 0;
  uint32_t starts = 0;  // effects started in this slot since the last reset
};
