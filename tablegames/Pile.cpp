// The piles' layouts: fanned, the top card alone, or the last three fanned.
#include "tablegames/Pile.h"

#include <algorithm>

#include "engine/Display.h"
#include "tablegames/CardTable.h"
#include "tumblix/Arena.h"

// Works out which of a pile's cards are visible, spreads them from the pile's corner by the fan
// step, and stores each position in the card's record before drawing it.
int Pile::Layout(Card* cards, int, int) {
  if (!cards) return 1;
  const int n = std::clamp(count, 0, 52);
  int first = 0;
  if (layoutType == kPileSingle) first = std::max(0, n - 1);
  if (layoutType == kPileDrawThree) first = std::max(0, n - 3);
  // At least 1, because the positions are divided by it.
  const int cell = std::max(1, static_cast<int>(20 * gUiScale));
  for (int k = first; k < n; ++k) {
    const int32_t id = cardIds[k];
    if (id < 0 || id >= kCardRecords) continue;
    const int step = k - first;
    const int px = static_cast<int>(x) + step * fanStepX;
    const int py = static_cast<int>(y) + step * fanStepY;
    Player& piece = cards[id].piece;
    // The pixel position splits into a cell and a remainder: with 20 pixel cells, 45 is column 2
    // and subX 5.
    piece.column = px / cell;
    piece.row = py / cell;
    piece.subX = px % cell;
    piece.subY = py % cell;
    piece.pixelX = px;
    piece.pixelY = py;
    gCardTable.DrawCardSprite(id, px, py);
  }
  return 1;
}
