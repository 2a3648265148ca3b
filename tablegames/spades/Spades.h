#pragma once
// Two-handed spades against the computer: both sides build a 13-card hand
// from the single deck, then play 13 tricks, following suit, spades trumping.
#include <cstdint>

#include "tablegames/patience/ClassicScreen.h"

class CardTable;

struct SpadesState {
  ClassicState screen;       // phase 1 building the hands, 2 playing tricks
  int32_t dealStep = 0;      // while building: 0 set up, 1 choosing, 2 sorting
  int32_t turn = 1;          // 1 the player acts, 2 the computer acts
  int32_t trickStep = 1;     // 1 waiting for the lead, 2 for the reply, 3 trick complete
  int32_t leadCard = -1, replyCard = -1;
  int32_t trickResolved = 0;
  int32_t playerHand[13] = {}, cpuHand[13] = {};
  int32_t playerCount = 0, cpuCount = 0;
  int32_t discards[26] = {};
  int32_t discardCount = 0;
  int32_t playerSuitCount[4] = {}, cpuSuitCount[4] = {};
  int32_t playerTricks = 0, cpuTricks = 0;
  int32_t gamesWon = 0, gamesLost = 0;
  int32_t playerTrickTotal = 0, cpuTrickTotal = 0;
  int32_t gameOver = 0;
  int32_t gameResult = 0;    // 1 the player won, 2 the player lost
  int32_t acceptRequest = 0, nextRequest = 0;
  int32_t playerSlot = 2, cpuSlot = 2;  // the column the next card received goes to
  int32_t hoveredCard = -1;  // index into the player's hand, -1 none
};

extern SpadesState gSpades;

// Which side wins a trick: 1 the lead, 2 the reply. The same suit: the higher
// value; another suit: a spade reply wins, any other loses.
int SpadesTrickWinner(int32_t leadId, int32_t replyId);
