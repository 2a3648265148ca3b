#pragma once
// A card pile of the classic games: where it lies, the cards it holds with
// the shoe positions they were dealt from, and how it fans them out.
#include <cstdint>

struct Card;

// Layout types.
constexpr int32_t kPileFanned = 4, kPileSingle = 5, kPileDrawThree = 6;

struct Pile {
  float x = 0, y = 0;
  int32_t cardIds[52] = {};
  int32_t dealIndexes[52] = {};
  int32_t count = 0;
  int32_t layoutType = kPileFanned;
  int32_t fanStepX = 0, fanStepY = 0;

  // Places the pile's cards on the card arena by the layout type and draws
  // them on the back buffer; a face-down card shows the back of record 52.
  // Returns 1.
  int Layout(Card* cards, int unused1, int unused2);
};
