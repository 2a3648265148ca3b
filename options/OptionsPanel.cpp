// The in-game options panel over the post-game score screen.
//
// First form: the panel names the game type it would change and the key
// that leads back to the scores; its game-type, Quorvel, game-mode and rule
// columns come with the options screens.
#include "common/FrontEnd.h"
#include "engine/Display.h"
#include "options/MenuScreens.h"
#include "scenery/LevelScenery.h"
#include "tumblix/GameWorld.h"

int GameWorld::RunOptionsPanel() {
  // The level picture stays while the panel is open.
  gHoldLevelPicture = 1;
  FrontEnd& fe = gFrontEnd;
  auto s = [](int v) { return static_cast<int>(v * gUiScale); };
  fe.DrawPanel(s(150), s(120), s(500), s(300), PackColor(3, 5, 9), PackColor(18, 22, 28), 170, 0);
  fe.font.DrawText("game options", s(180), s(140), s(36), 1, 1, 0);
  const uint32_t t = fe.selectedGameType;
  if (t < 71) fe.font.DrawText(gGameTypeNames[t], s(180), s(200), s(28), 1, 1, 0);
  fe.font.DrawText("ctrl n - scores", s(180), s(360), s(22), 1, 1, 0);
  return 1;
}
