#pragma once
// A Spindrel cradle: a square piece with four coloured sides and a kind.
#include <cstdint>

// Side indices of `Cradle::sides`.
enum CradleSide : int { CradleBottom = 0, CradleTop = 1, CradleLeft = 2, CradleRight = 3 };

// Kinds: 0 plain, 1 garbage, 2 chain; also the overlay sprite's frame.
constexpr int32_t kCradlePlain = 0, kCradleGarbage = 1, kCradleChain = 2;

// The colour index of white, the neutral colour, and the colour count.
constexpr int32_t kSpindrelWhite = 17;
constexpr int kSpindrelColors = 18;

struct Cradle {
  int32_t sides[4] = {};  // bottom, top, left, right
  int32_t kind = 0;
};
static_assert(sizeof(Cradle) == 20, "five i32 values");

// One shimmering colour: channels 0..31 and their steps per frame.
struct SpindrelColor {
  float red = 0, green = 0, blue = 0;
  float redStep = 0, greenStep = 0, blueStep = 0;
};
static_assert(sizeof(SpindrelColor) == 24, "six f32 values");
