// The GameWorld's start-up: the four main Players with their seats, wired to
// the arena and to each other.
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

int GameWorld::LoadAssets() {
  for (int i = 0; i < 4; ++i) {
    if (!seats[i]) seats[i] = new PlayerSeat;
    if (!players[i]) players[i] = new Player;
    PlayerSeat& seat = *seats[i];
    seat.index = static_cast<uint32_t>(i);
    seat.mainShape = static_cast<uint32_t>(i);
    seat.maxSpeed = 100.0f;
    seat.minSpeed = 0.0f;
    seat.ghostAmount = 4;
    seat.speedBehaviour = 0;
  }
  for (int i = 0; i < 4; ++i) {
    Player& p = *players[i];
    p.arena = arena;
    p.seat = seats[i];
    p.shapeIndex = i;
    for (int j = 0; j < 4; ++j) p.partners[j] = players[j];
  }
  return 1;
}
