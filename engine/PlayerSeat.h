#pragma once
// One human or computer player: control bindings, action flags and the
// player's records. The seat grows with the input layer.
#include <cstdint>

#include "scores/PlayerStats.h"

class PlayerSeat {
 public:
  virtual ~PlayerSeat() = default;
  int32_t index = 0;
  uint32_t active = 0;     // 1 while the seat plays in the game
  uint32_t moveLeft = 0;   // action flags of the current frame
  uint32_t moveRight = 0;
  uint32_t computer = 0;   // 1 when the computer plays this seat
  PlayerStatsRecord stats{};   // statistics of the running game
  ScoringDetails scoring{};    // detailed scoring of the running game
};
