// Card lists: the hand sort, the removals and the row layout and card
// choice of the computer players.
#include "tablegames/piles/CardLists.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Display.h"
#include "tablegames/CardTable.h"

namespace {

// Sorts and edits plain arrays in place, and lays out or chooses a player's cards by their ids. An
// id outside the card table sorts with key 0 and is skipped by the layout and the choice.
int32_t Key(const Card* cards, int32_t id, int mode) {
  if (id < 0 || id >= kCardRecords) return 0;
  return mode == 0 ? cards[id].value : cards[id].suit;
}

}  // namespace

void SortCardRange(const Card* cards, int start, int count, int32_t* ids, int mode) {
  if (!cards || !ids || (mode != 0 && mode != 1) || start < 0 || count <= 0) return;
  // Both loops cover the whole range, which is what makes the order descending: 3, 9, 5 becomes 9,
  // 3, 5 and then 9, 5, 3. Starting j after i would sort ascending.
  for (int i = start; i < start + count; ++i) {
    for (int j = start; j < start + count; ++j) {
      if (Key(cards, ids[j], mode) < Key(cards, ids[i], mode)) std::swap(ids[i], ids[j]);
    }
  }
}

void RemoveIntAt(int32_t* array, int n, int i) {
  if (!array || i < 0 || i >= n - 1) return;
  for (int k = i; k < n - 1; ++k) std::swap(array[k], array[k + 1]);
}

void RemoveFloatAt(float* array, int n, int i) {
  if (!array || i < 0 || i >= n - 1) return;
  for (int k = i; k < n - 1; ++k) {
    // Only the moved element loses its fraction: 2.7, 1.5, 3.2 with i = 0 becomes 1.5, 3.2, 2.
    const float travelling = std::trunc(array[k]);
    array[k] = array[k + 1];
    array[k + 1] = travelling;
  }
}

void CardTable::LayOutPile(const int32_t* ids, int count, int row) {
  if (!ids) return;
  const int cell = std::max(1, static_cast<int>(20 * gUiScale));
  for (int j = 0; j < count; ++j) {
    const int32_t id = ids[j];
    if (id < 0 || id >= kCardRecords) continue;
    Player& p = cards[id].piece;
    p.row = row;
    p.column = 2 + j;
    p.subX = 0;
    p.subY = 0;
    // The piece's pixel move to the right, 10 pixels a card.
    const int px = p.column * cell + 10 * j;
    // Splits the shifted position into cell and offset again. At scale 1 card 3 starts in column
    // 5, px is 130, and it ends in column 6 with subX 10.
    p.column = px / cell;
    p.subX = px % cell;
    p.pixelX = px;
    p.pixelY = row * cell;
  }
}

int CardTable::ChooseCard(const int32_t* ids, int count, int32_t suit, int mode, int32_t floor,
                          int32_t avoidSuit) {
  if (!ids) return -1;
  int choice = -1;
  int32_t best = mode == 0 ? 20 : 0;
  for (int k = 0; k < count; ++k) {
    const int32_t id = ids[k];
    if (id < 0 || id >= kCardRecords) continue;
    const Card& c = cards[id];
    if (suit >= 0 && c.suit != suit) continue;
    if (avoidSuit >= 0 && c.suit == avoidSuit) continue;
    // Mode 0 seeks the lowest value above floor; other modes seek the highest and ignore floor.
    // Strict comparisons keep the first of equal cards, and the result is a position in ids, not
    // an id.
    if (mode == 0 ? (c.value > floor && c.value < best) : (c.value > best)) {
      choice = k;
      best = c.value;
    }
  }
  return choice;
}
