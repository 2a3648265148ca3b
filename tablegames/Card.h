#pragma once
// One card record of the card table: its face-up flag, value, suit and the
// token that positions and draws it on the card arena.
#include <cstdint>

#include "tumblix/Player.h"

// Card values 2..10, 11 jack, 12 queen, 13 king, 14 ace; suits 0 diamond,
// 1 heart, 2 club, 3 spade.
constexpr int32_t kCardJack = 11, kCardQueen = 12, kCardKing = 13, kCardAce = 14;
constexpr int32_t kSuitDiamond = 0, kSuitHeart = 1, kSuitClub = 2, kSuitSpade = 3;

// The records beyond the 52 cards: the back, a blank card, the translucent
// red overlay and the outline of an empty stack.
constexpr int kCardBack = 52, kCardBlank = 53, kCardRedOverlay = 54, kCardStackOutline = 55;
constexpr int kCardRecords = 56;

// Piece kinds: a card drawn at its natural size or at the small size.
constexpr int32_t kCardKindFull = 10, kCardKindSmall = 11;

// The cell of the card sheet and the sizes cards are shown at (before the UI scale).
constexpr int kCardCellWidth = 60, kCardCellHeight = 100;
constexpr int kSmallCardWidth = 54, kSmallCardHeight = 90;

struct Card {
  int32_t faceUp = 1;
  int32_t value = 0;
  int32_t suit = 0;
  Player piece;
};

// A card id's value and suit: blocks of 13 cards of clubs, diamonds, hearts
// and spades, each from the ace up to the king. Ids outside 0..51 give 0.
int32_t CardValueOf(int32_t id);
int32_t CardSuitOf(int32_t id);
