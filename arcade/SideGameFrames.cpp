// The frames of the side games that run in the arena. Until each game is
// built its frame draws nothing and leaves the arena as it is (Spindrel's is
// in spindrel/).
#include "arcade/veloxa/Veloxa.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

// Veloxa's frame until the racers drive: the pieces drift over the track,
// shown from the start line.
int GameWorld::PlayVeloxa() {
  for (int pool = 0; pool < kRacePools; ++pool) Veloxa_MovePieces(gVeloxa.pieces[pool], gVeloxa.pieceCount[pool], 1);
  DrawVeloxaTrack(nullptr, 20, 0, gArena.originY);
  return 1;
}
