#include "scenery/TimedReload.h"
#include "tumblix/GameWorld.h"

// The HUD's panels are not drawn yet: the previews have nowhere to go and
// the play screen shows the arena alone.
int GameWorld::CopyNextShapeToPanels(ScoringDetails) { return 1; }
int GameWorld::RunHud() {
  // While the HUD runs, the level's timed reload counts down.
  gSceneryLoadHold = 0;
  return 1;
}
