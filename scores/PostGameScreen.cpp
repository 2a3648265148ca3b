// The post-game score screen (state 28): after a Tumblix game, and as the
// main menu's game-type chooser, it shows the top of the table of the game
// type played, the chooser list of game types (or challenges), and "play",
// "demo", the list switch and "exit".
//
// First form: the list shows nine lines in a box at the top left and scrolls
// with the mouse wheel; the scroll arrows and their paging, the panel art and
// the reload of the art under the system cursor come with the rest of the
// score screens.
#include <algorithm>

#include "common/FrontEnd.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "options/GameTypeNames.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/GameWorld.h"

namespace {

constexpr int kListLines = 9;
constexpr int kListTop = 80, kListStep = 28;
constexpr int kLastGameTypeTop = 27, kLastMultiPlayerTop = 7;
constexpr int kFirstChallengeTop = kFirstChallengePosition, kLastChallengeTop = 49;

int32_t gListTop = 0;
int32_t gShownSelection = 0;  // the selection the title names
uint32_t gFirstVisit = 1;

const uint16_t kPanelFill = PackColor(3, 5, 9);
const uint16_t kPanelRim = PackColor(18, 22, 28);

int S(int v) { return static_cast<int>(v * gUiScale); }

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

// A link: lit under the pointer; true on a fresh left press over it.
bool Link(BitmapFont& font, const char* text, int x, int y, int size) {
  const int w = font.MeasureText(text, S(size));
  const bool over = Over(S(x), S(y), w, S(size));
  font.DrawText(text, S(x), S(y), S(size), 1, over ? 3 : 1, 0);
  return over && gMouseButtons[0] && gClickReady;
}

// The name of a chooser position in the list of the menu's mode.
const char* PositionName(const MenuScreens& m, int position, bool multiPlayer) {
  if (position < 0 || position >= kChooserPositions) return nullptr;
  if (multiPlayer && position < kFirstChallengePosition) {
    return position < kMultiPlayerPositions ? m.nameTable[kMultiPlayerNameBase + position] : nullptr;
  }
  return m.nameTable[position];
}

// Ranks 1, 2, 3 and 10 of the table of the selected game type in the
// official bank.
void DrawTableExcerpt(FrontEnd& fe) {
  BitmapFont& f = fe.font;
  const struct {
    const char* text;
    int x, y, size;
  } labels[] = {{"1.", 340, 410, 26}, {"2.", 340, 440, 26}, {"3.", 340, 470, 26},
                {".", 340, 485, 26},  {".", 340, 495, 26},  {"10.", 335, 520, 24},
                {"name", 360, 385, 20}, {"lines", 580, 385, 20}, {"score", 670, 385, 20}};
  for (const auto& l : labels) f.DrawText(l.text, S(l.x), S(l.y), S(l.size), 1, 1, 0);
  const int t = static_cast<int>(fe.selectedGameType);
  if (t < 0 || (t + 1) * 10 > kHighScoreEntries) return;
  const int ranks[4] = {0, 1, 2, 9}, rows[4] = {410, 440, 470, 520};
  for (int i = 0; i < 4; ++i) {
    const HighScoreEntry& e = fe.scoreTables[t * 10 + ranks[i]];
    const bool none = e.stats.totalScore < 10;
    const char* name = none ? "none" : e.name;
    int size = S(25);
    while (size > 6 && f.MeasureText(name, size) > 150) --size;
    f.DrawText(name, S(375), S(rows[i]), size, 1, 1, 0);
    f.DrawNumber(none ? 0 : e.stats.totalLines, S(580), S(rows[i]), S(22), 1);
    f.DrawNumber(none ? 0 : e.stats.totalScore, S(670), S(rows[i]), S(22), 1);
  }
}

}  // namespace

void MenuScreens::ShowHighScoreScreen() {
  if (!frontEnd || !arena) return;
  FrontEnd& fe = *frontEnd;
  BitmapFont& f = fe.font;
  const bool multi = arena->multiPlayer == 1;
  const bool challenges = gChooserShowsChallenges != 0;

  if (gFirstVisit) {
    if (challenges) gListTop = kFirstChallengeTop;
    else gListTop = fe.selectedGameType < 34 ? chooserSelection : 0;
    gShownSelection = chooserSelection;
    gFirstVisit = 0;
  }

  // The title: the selection's name over the right side.
  fe.DrawPanel(S(290), 0, S(510), S(600), kPanelFill, kPanelRim, 120, 0);
  if (const char* title = PositionName(*this, gShownSelection, multi && !challenges && gShownSelection < 36)) {
    const int w = f.MeasureText(title, S(40));
    const int x = multi && !challenges && gShownSelection < 36 ? S(410) : S(290) + (S(510) - w) / 2;
    f.DrawText(title, x, S(3), S(40), 1, 1, 0);
  }

  // The list's bounds: the multi-player game types 0..7, the game types
  // 0..27, the challenges 36..49 (a top of nine lines).
  if (gMouseState.wheel != 0) gListTop += gMouseState.wheel > 0 ? -1 : 1;
  if (challenges) gListTop = std::clamp(gListTop, kFirstChallengeTop, kLastChallengeTop);
  else gListTop = std::clamp(gListTop, 0, multi ? kLastMultiPlayerTop : kLastGameTypeTop);

  DrawTableExcerpt(fe);

  // "play": the selected game starts (a challenge from its first stage).
  if (Link(f, "play", 75, 350, 30)) {
    gClickReady = 0;
    gInputAction = -1;
    if (arena->challengeActive) StartGameModeFromTable(static_cast<int>(arena->challengeIndex), 1);
    gFirstVisit = 1;
    arena->screenState = ScreenTumblixPlay;
    if (arena->settings) {
      gBestFps = arena->settings->referenceFrameRate;
      if (arena->settings->shapeCount == 0) arena->screenState = ScreenGameOver;
    }
    gFrameClockValid = 0;
    gFrameClock[0] = gFrameClock[1];
  }
  // "demo": the computers play; a key comes back here.
  if (Link(f, "demo", 460, 350, 30)) {
    arena->screenState = ScreenGameSummary;
    gClickReady = 0;
    gAfterGameToScores = 1;
  }
  if (Link(f, challenges ? "game types" : "chalenges", 580, 350, 30)) {
    gChooserShowsChallenges = challenges ? 0 : 1;
    gFirstVisit = 1;
    gClickReady = 0;
  }
  if (Link(f, "exit", 705, 560, 30)) {
    gClickReady = 0;
    StopEffectChannels();
    arena->screenState = ScreenMainMenu;
    gFirstVisit = 1;
  }

  // The chooser list: the line under the pointer is offered to the chooser,
  // which starts it on a click; the title follows the chooser's selection.
  fe.DrawPanel(S(10), S(40), S(270), S(300), kPanelFill, kPanelRim, 150, 0);
  f.DrawText(challenges ? "challenges" : "game types", S(22), S(45), S(30), 1, 1, 0);
  for (int line = 0; line < kListLines; ++line) {
    const int position = gListTop + line;
    const char* name = PositionName(*this, position, multi);
    if (!name) continue;
    const int y = kListTop + kListStep * line;
    const bool over = Over(S(20), S(y), S(250), S(kListStep - 4));
    f.DrawText(name, S(24), S(y), S(22), 1, over ? 3 : 1, 18);
    if (over && arena->screenState == ScreenPostGameScores) {
      OnChooserPick(position);
      gShownSelection = chooserSelection;
    }
  }
}
