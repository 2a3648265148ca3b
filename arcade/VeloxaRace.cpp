// The race state and the in-race menu: a column of the menu's answers over
// the paused race; the item under the pointer answers when clicked.
#include "arcade/VeloxaRace.h"

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "tumblix/GameWorld.h"

RaceRun gRaceRun;
int32_t gRaceOption = 0;
uint32_t gRaceTablesView = 0;

void ClearRaceTarget() {
  gRaceRun.targetOn = 0;
  gRaceRun.targetPick = -1;
  gRaceRun.targetOpponent = 0;
  gRaceRun.targetTime = 0.0f;
}

void SetRaceTarget(int pick, int32_t opponent, float frames) {
  gRaceRun.targetOn = 1;
  gRaceRun.targetPick = pick;
  gRaceRun.targetOpponent = opponent;
  gRaceRun.targetTime = frames / 30.0f;
}

namespace {

struct MenuItem {
  int answer;
  const char* text;
};
constexpr MenuItem kItems[] = {
    {0, "resume"},      {3, "new race"},      {6, "restart"},       {4, "racing tables"},
    {5, "manual"},      {8, "opponent mode"}, {7, "race option"},   {2, "main menu"},
};

}  // namespace

int GameWorld::RunRaceMenu() {
  BitmapFont& font = gFrontEnd.font;
  int answer = -1;
  const int x = static_cast<int>(300 * gUiScale);
  for (int k = 0; k < static_cast<int>(sizeof(kItems) / sizeof(kItems[0])); ++k) {
    const int y = static_cast<int>((150 + 40 * k) * gUiScale);
    const int size = static_cast<int>(30 * gUiScale);
    const bool over = BobOverlapsRect(&gPointerBob, x, y, static_cast<int>(200 * gUiScale), size) != 0;
    font.DrawText(kItems[k].text, x, y, size, 1, over ? 3 : 1, 0);
    if (over && gMouseButtons[0] && gClickReady == 1) {
      gClickReady = 0;
      answer = kItems[k].answer;
    }
  }
  return answer;
}
