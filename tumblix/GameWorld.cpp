/*
 * Frees the seats and players, each player's linked object before it, nulling pointers so repeat
 * calls delete nothing.
 */
#include "tumblix/GameWorld.h"

void GameWorld::FreePlayers() {
  for (PlayerSeat*& seat : seats) {
    delete seat;
    seat = nullptr;
  }
  for (Player*& player : players) {
    if (player) delete player->linked;
    delete player;
    player = nullptr;
  }
}
