#include "tumblix/GameWorld.h"

void GameWorld::FreePlayers() {
  for (PlayerSeat*& seat : seats) {
    delete seat;
    seat = nullptr;
  }
  for (Player*& player : players) {
    delete player;
    player = nullptr;
  }
}
