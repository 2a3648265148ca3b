#pragma once
// A runtime stack of the Cardforge games: its place and the cards it holds,
// each with the shoe position it was dealt from.
#include <cstdint>

constexpr int kStackCards = 416;

struct CardforgeStack {
  float x = 0, y = 0;
  int32_t count = 0;
  int32_t dealIndexes[kStackCards] = {};
  int32_t cardIds[kStackCards] = {};
  int32_t fanStepX = 0, fanStepY = 10;
  int32_t* shoeFaceUp = nullptr;  // the card table's face-up flags of the shoe positions
};

// Shuffles the stack's cards, each keeping its deal index; the count stays.
// Returns 1.
int ShuffleStack(CardforgeStack* stack);
