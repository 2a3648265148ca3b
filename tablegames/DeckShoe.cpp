// The two card sources of the table: the single deck of 52 cards and the
// shoe of one to eight decks with its per-value dealt counts, and the
// shuffle they share with the Cardforge stacks.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Display.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"

namespace {

// Draws the items of `work` into `out` in random order: each pick takes a
// random entry of the live part of the list and moves the last live entry
// into its place.
template <typename T>
void ShuffleInto(std::vector<T>& work, T* out) {
  const int n = static_cast<int>(work.size());
  for (int k = 0; k < n; ++k) {
    // The live part shrinks from n entries to 1, so the modulus below is never taken by zero.
    const int r = n - k;
    const int j = plat::Random() % r;
    out[k] = work[j];
    // With four items and j = 1, entry 1 goes out and trades places with entry 3; the next pick
    // then draws from entries 0 to 2, so no item comes out twice.
    std::swap(work[j], work[r - 1]);
  }
}

}  // namespace

// Sets the card's grid cell from a pixel position, one row further down for each card already in
// the pile. At scale 1, y = 110 with count 3 gives row 5 + 3 = 8. Ids outside the card records are
// ignored.
void CardTable::PlacePiece(int32_t id, float x, float y, int32_t count) {
  if (id < 0 || id >= kCardRecords) return;
  const float cell = 20.0f * gUiScale;
  Player& p = cards[id].piece;
  p.row = static_cast<int32_t>(y / cell) + count;
  p.column = static_cast<int32_t>(x / cell);
  p.subX = p.subY = 0;
}

// Each value starts with four cards per deck. With one deck, two cards dealt and one of them of
// value v, that value's share is 3 / 50, or 6 percent. It reads dealIndex and dealtPerValue, so
// both must be up to date before the call.
void CardTable::UpdateRemainingPercent() {
  const int left = shoeSize - dealIndex;
  for (int v = 0; v < 15; ++v) {
    // An empty shoe has no share left of any value.
    remainingPercent[v] =
        left > 0 ? static_cast<float>(4 * shoeDecks - dealtPerValue[v]) / static_cast<float>(left) * 100.0f
                 : 0.0f;
  }
}

// Starts the single deck afresh. It resets dealIndex, which the shoe uses too, so the deck and the
// shoe can't be dealt from side by side.
void CardTable::ShuffleDeck(int32_t fullSize) {
  std::vector<int32_t> work(52);
  for (int i = 0; i < 52; ++i) work[i] = i;
  ShuffleInto(work, deckOrder);
  dealIndex = 0;
  const int32_t kind = fullSize ? kCardKindFull : kCardKindSmall;
  for (int i = 0; i < 52; ++i) {
    cards[i].faceUp = 1;
    cards[i].piece.shapeKind = kind;
  }
  // The back and the blank lie outside the 52 cards of the loop and must take the same size as the
  // faces.
  cards[kCardBack].piece.shapeKind = kind;
  cards[kCardBlank].piece.shapeKind = kind;
  gFullSizeCards = fullSize ? 1 : 0;
}

// Returns 0 when the deck is used up and then leaves outCardId as it was, so a caller can preset
// it to -1.
int CardTable::DrawCard(int32_t* outCardId) {
  if (dealIndex < 0 || dealIndex >= 52) return 0;
  if (outCardId) *outCardId = deckOrder[dealIndex];
  ++dealIndex;
  return 1;
}

// Either deals completely or returns 0 with the deck and the pile unchanged.
int CardTable::DealCardToPile(Pile* pile) {
  if (!pile || dealIndex < 0 || dealIndex >= 52 || pile->count < 0 || pile->count >= 52) return 0;
  const int32_t id = deckOrder[dealIndex];
  pile->cardIds[pile->count] = id;
  // Runs before the count goes up, because the old count is the new card's place in the pile.
  PlacePiece(id, pile->x, pile->y, pile->count);
  ++pile->count;
  ++dealIndex;
  return 1;
}

int CardTable::DrawMatchingCard(int32_t* outCardId, int32_t value, int32_t suit) {
  for (int p = std::max(dealIndex, 0); p < 52; ++p) {
    const int32_t id = deckOrder[p];
    if (CardValueOf(id) == value && CardSuitOf(id) == suit) {
      if (outCardId) *outCardId = id;
      // The match trades places with the next card to deal, so the positions before dealIndex
      // remain exactly the dealt ones. With dealIndex 5 and a match at 20, those two entries swap
      // and dealIndex becomes 6.
      std::swap(deckOrder[p], deckOrder[dealIndex]);
      ++dealIndex;
      break;
    }
  }
  // Returned with or without a match; without one, outCardId and the deck are unchanged.
  return 1;
}

int CardTable::InitShoe(int32_t decks, int32_t fullSize) {
  // The shoe holds 416 positions: eight decks at most.
  decks = std::clamp(decks, 0, kMaxShoeDecks);
  shoeDecks = decks;
  shoeSize = decks * 52;
  std::vector<int32_t> work(shoeSize);
  // Each deck repeats the ids 0 to 51, so positions 3 and 55 both start as card 3.
  for (int i = 0; i < shoeSize; ++i) work[i] = i % 52;
  ShuffleInto(work, shoeCards);
  // Copies of a card share one record in cards, so the face of a shoe card is kept by its shoe
  // position instead.
  for (int i = 0; i < shoeSize; ++i) shoeFaceUp[i] = 1;
  dealIndex = 0;
  const int32_t kind = fullSize ? kCardKindFull : kCardKindSmall;
  for (int i = 0; i < 52; ++i) {
    cards[i].faceUp = 1;
    cards[i].piece.shapeKind = kind;
  }
  cards[kCardBack].piece.shapeKind = kind;
  cards[kCardBlank].piece.shapeKind = kind;
  gFullSizeCards = fullSize ? 1 : 0;
  // The counts must be zero before the percentages are worked out from them.
  std::memset(dealtPerValue, 0, sizeof dealtPerValue);
  UpdateRemainingPercent();
  return 1;
}

int CardTable::DealFromShoe(Pile* pile, int32_t faceDown) {
  if (!pile || dealIndex < 0 || dealIndex >= shoeSize || pile->count < 0 || pile->count >= 52) return 0;
  const int32_t id = shoeCards[dealIndex];
  pile->cardIds[pile->count] = id;
  // The id alone can't tell apart copies from different decks; the shoe position can.
  pile->dealIndexes[pile->count] = dealIndex;
  PlacePiece(id, pile->x, pile->y, pile->count);
  ++pile->count;
  ++dealtPerValue[CardValueOf(id)];
  if (faceDown == 1) shoeFaceUp[dealIndex] = 0;
  ++dealIndex;
  // Comes after dealIndex has moved on, since the number of cards left is derived from it.
  UpdateRemainingPercent();
  return 1;
}

// Deals a card of the wanted value, and of the wanted suit unless suit is -1, onto the stack. A
// value of -1 skips the search, and the suit is then ignored too. Returns 0 with nothing changed
// if the shoe is used up or the stack is full.
int CardTable::DealMatchingFromShoe(CardforgeStack* stack, int32_t faceDown, int32_t value, int32_t suit) {
  if (!stack || dealIndex < 0 || dealIndex >= shoeSize || stack->count < 0 ||
      stack->count >= kStackCards) {
    return 0;
  }
  int found = -1;
  if (value != -1) {
    // Searches only the undealt part, so a card already on the table is never dealt again.
    for (int p = dealIndex; p < shoeSize; ++p) {
      const int32_t id = shoeCards[p];
      if (CardValueOf(id) == value && (suit == -1 || CardSuitOf(id) == suit)) {
        found = p;
        break;
      }
    }
  }
  // With no value asked for, or none found, the next card is dealt.
  if (found >= 0) std::swap(shoeCards[found], shoeCards[dealIndex]);
  const int32_t id = shoeCards[dealIndex];
  stack->cardIds[stack->count] = id;
  stack->dealIndex[stack->count] = dealIndex;
  PlacePiece(id, stack->x, stack->y, stack->count);
  ++stack->count;
  ++dealtPerValue[CardValueOf(id)];
  if (faceDown == 1) shoeFaceUp[dealIndex] = 0;
  ++dealIndex;
  UpdateRemainingPercent();
  return 1;
}

int ShuffleStack(CardforgeStack* stack) {
  if (!stack) return 1;
  const int n = std::clamp(stack->count, 0, kStackCards);
  if (n == 0) return 1;
  // A card's id and its shoe position travel as a pair; shuffled apart, a card would show the face
  // state of another.
  std::vector<std::pair<int32_t, int32_t>> work(n);
  for (int i = 0; i < n; ++i) work[i] = {stack->cardIds[i], stack->dealIndex[i]};
  std::vector<std::pair<int32_t, int32_t>> out(n);
  ShuffleInto(work, out.data());
  for (int i = 0; i < n; ++i) {
    stack->cardIds[i] = out[i].first;
    stack->dealIndex[i] = out[i].second;
  }
  return 1;
}
