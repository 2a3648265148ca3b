// The starts of the side games that the start-game switch hands over to.
// Until each game is built its start has little of its own to set up: the
// switch has already cleared the arena and the seats' records.
#include "arcade/veloxa/Veloxa.h"
#include "common/FrontEnd.h"
#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

int32_t gRaceGhostMode = 0;

int GameWorld::BuildVeloxaTrack() {
  gVeloxa.track = raceTrack;
  gVeloxa.fullHeight = gFullScreenRace;
  gVeloxa.speedClass = static_cast<uint32_t>(gRaceSpeedClass);
  gVeloxa.raceClass = gFrontEnd.raceCategory >= 1 ? 1 : 0;
  gVeloxa.trackBest = raceTrackBest;
  gVeloxa.newSeed = gRaceFreshTrack;
  gVeloxa.goalMode = gRaceGhostMode;
  BuildVeloxaTrackInArena();
  // The first two seats race: a person, and the computer unless two people play.
  inlineSeats[0].active = inlineSeats[1].active = 1;
  inlineSeats[0].computer = 0;
  inlineSeats[1].computer = arena && arena->secondHuman ? 0 : 1;
  return 1;
}

