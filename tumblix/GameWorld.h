#pragma once
// The game object that owns the Players, their seats and the game to start.
#include <cstdint>

#include "engine/PlayerSeat.h"
#include "tumblix/Player.h"

class Arena;

class GameWorld {
 public:
  virtual ~GameWorld() = default;
  Player* players[4] = {};
  PlayerSeat* seats[4] = {};
  Arena* arena = nullptr;
  int32_t gameTypeToStart = 0;

  // Deletes the four seats, then the four main Players, each when present.
  void FreePlayers();
  // The in-game quick keys; 1 when called from the HUD lock button.
  int HandleQuickKeys(int fromHud);
};
