#pragma once
// The pixel effects the arena games start: the shatter effect that breaks a
// sprite's picture into flying three-pixel splinters. The arena keeps one
// per grid cell.
#include <cstdint>
#include <vector>

#include "engine/Display.h"

struct BOB;

constexpr int kShatterFall = 0;   // splinters burst and fall away
constexpr int kShatterDrift = 1;  // some splinters crumble and drift down
constexpr int kShatterSide = 50;  // the largest square broken up

struct ShatterPixel {
  uint8_t active = 0;
  uint8_t figureSize = 0;
  uint8_t form = 0;
  uint8_t shapeIndex = 0;
  uint8_t alpha = 0;
  float angle = 0;
  float vx = 0, vy = 0;
  float x = 0, y = 0;
  float life = 0;
  uint16_t colour = 0;
};

// The most splinter buffers kept for effects to come (one for each effect of
// an arena).
constexpr int kShatterSpareLimit = 50 * 50;

// How many times any ShatterEffect has been started: a caller that keeps a
// list of its live effects looks through all of them again only when this
// has moved since it last did.
extern uint64_t gShatterStarts;

// Buffers for `count` effects of n x n splinters kept ready (those kept
// already count), so that the first bursts of a game take no memory.
void ReserveShatterBuffers(int count, int n);

class ShatterEffect {
 public:
  virtual ~ShatterEffect() = default;
  // Breaks the n x n top-left square of the sprite's current picture, placed
  // at (x, y), into splinters that keep their place on the background while
  // the arena's view (the ten view words) scrolls. Kind 1 starts only some
  // slots, the more the higher `rate` (capped at 20); slots still flying
  // are left as they are. Returns 1.
  int Start(const BOB* sprite, int x, int y, const int32_t view[10], float rate, int kind, int n);
  // Moves the live splinters with the view; returns how many live (0: the
  // effect stops).
  int Update(const int32_t view[10]);
  // Draws every live splinter (null: the back buffer).
  void Draw(Surface* surface);
  // Clears every slot.
  void Reset();

  uint8_t active = 0;
  uint32_t live = 0;  // splinters in flight after the last start or update
  int32_t kind = 0;
  float strength = 0.0f;
  int32_t x = 0, y = 0;  // where the sprite stood
  int32_t size = 0;
  int32_t view[10] = {};
  int32_t previousView[10] = {};
  uint32_t starts = 0;  // effects started in this slot since the last reset
  // Slot (r, c) of the n x n square is pixels[r * size + c], made at the
  // first start (the arena holds 2,500 effects, most never started), or
  // taken from the buffers of effects that stopped; an effect's buffer goes
  // back to them when its last splinter stops or it is reset.
  std::vector<ShatterPixel> pixels;
  ShatterPixel* Slot(int r, int c) { return &pixels[static_cast<size_t>(r) * size + c]; }
};
