#pragma once
// Blackjack's state for the life of the program, and the card counter's
// figures as its panel shows them.
#include <cstdint>

#include "tablegames/piles/Pile.h"

class CardTable;

struct BlackjackState {
  int32_t phase = -1;  // -1 reset pending, 0 start a new deal, 1 deal in progress
  int32_t step = 1;    // 1 wager entry, 2 dealing and playing, 0 the player is finished
  int32_t result = 0;  // 0 player to act, 4 house plays, 5 compare, 1 win, 3 loss, 6 tie
  int32_t decks = 4;
  int32_t scratch = 500;
  int32_t wager = 0;
  int32_t playerTotal = 0, houseTotal = 0, splitTotal = 0;
  int32_t playerSoftAces = 0, houseSoftAces = 0;
  int32_t splitSoftAces = 0;
  int32_t splitState = 0;   // 0 none, 1 requested, 2 first hand, 3 second hand
  int32_t naturalFlag = 0;  // 1 the player's first two cards make 21, 2 the house's do
  int32_t dealStep = 0;     // 1 deal the opening cards, 2 dealt
  int32_t hitRequest = 0, standRequest = 0, doubleRequest = 0;
  int32_t clickLatch = 0;
  int32_t keyLatch = 0;
  int32_t counterShown = 0;
  float timer = 0;
  int32_t instructionsHidden = 1;
  int32_t knobY = 25;  // the slider's knob
  Pile housePile, playerPile, splitPile;
};

extern BlackjackState gBlackjack;

// Adds a card to a hand: 2..10 count their value, court cards 10, an ace 11
// while the total before it is below 11 (one more soft ace), else 1.
void AddCardToHand(int32_t cardId, int32_t* total, int32_t* softAces);
// What a card counts when it shows alone (the house's up card): an ace 11,
// a court card 10.
int32_t CardCount(int32_t cardId);

// The texts of the card counter's panel.
struct CardCounterTexts {
  char deckContains[48];
  char labels[13][8];
  char percents[13][16];
  char left[13][16];
  char tens[48];
  char selected[48];
  char hiLo[32];
  char ko[32];
  char bet[32];
};

// The panel's texts for the shoe as it stands; `selection` is the highest
// value of the low run summed in the panel's last box (4 unless the pointer
// picks 5..9). Stores the Hi-Lo count in the table's hiLoCount.
CardCounterTexts CardCounterFigures(CardTable& table, int selection);

// The message of a finished deal: "blackjack", "you win", "split", "busted",
// "you lost" or "tie"; empty while the deal runs.
const char* BlackjackMessage(const BlackjackState& state);
