// The race pick (MenuScreens::StartRace). The race chooser that mostly
// calls it comes with the race screens.
#include "app/RacePick.h"

#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "engine/Input.h"
#include "options/MenuScreens.h"

uint32_t gRaceFirstFrame = 0;

int MenuScreens::StartRace(int item, int index, int force, int category) {
  if (!force && !((gMouseButtons[0] || gMouseButtons[1]) && gClickReady)) return 1;
  gClickReady = 0;
  chooserSelection = index + (category >= 1 && category <= 3 ? 11 * category : 0);
  gFrontEnd.raceCategory = category;
  gFullScreenRace = 0;
  if (item >= 2 && item <= 12) {
    gRaceSpeedClass = 1;
    gGameWorld.SelectGameType(66, item - 2);
  } else if (item >= 13 && item <= 34) {
    gFullScreenRace = 1;
    gRaceSpeedClass = 1;
    gGameWorld.SelectGameType(66, item - 2);
  }
  return 1;
}
