// The card table's ten moving piles: cards launched toward a target pile
// glide there on their own and drop onto it when they arrive.
#include "tablegames/CardTable.h"

int CardTable::LaunchMovingPile(Pile* source, Pile* target, int32_t start) {
  if (!source || !target) return 1;
  int slot = -1;
  for (int k = 0; k < kMovingPiles; ++k) {
    if (!pileTargets[k]) {
      slot = k;
      break;
    }
  }
  if (slot < 0) {
    source->MoveCardsTo(target, start);
    return 1;
  }
  pileTargets[slot] = target;
  Pile& moving = piles[slot];
  moving = *source;
  moving.x = static_cast<float>(source->drawX);
  moving.y = static_cast<float>(source->drawY);
  moving.Clear();
  source->MoveCardsTo(&moving, start);
  return 1;
}

int CardTable::UpdateMovingPiles() {
  for (int k = 0; k < kMovingPiles; ++k) {
    Pile* target = pileTargets[k];
    if (!target) continue;
    Pile& moving = piles[k];
    if (moving.SlideToward(*target) == 0) {
      moving.MoveCardsTo(target, 0);
      moving.Clear();
      pileTargets[k] = nullptr;
    } else {
      moving.Layout(cards, -1, 0);
    }
  }
  return 1;
}

void CardTable::DropMovingPiles() {
  for (int k = 0; k < kMovingPiles; ++k) {
    pileTargets[k] = nullptr;
    piles[k].Clear();
  }
}
