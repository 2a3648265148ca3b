// One press acts on one screen. Every control of the front end that leaves
// its screen (or opens the manual or a menu over it) is pressed through
// whole frames and the button is held on: the new screen's controls under
// the same pointer do not act, not in the frame of the change, not when the
// held button would repeat, not when the button is let go; a new press
// there then acts as it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenDispatch.h"
#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "options/RaceChooser.h"
#include "tests/app/FrontEndFrames.h"
#include "tumblix/GameTypeSettings.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

enum Slot {
  kVeloxa = 0, kTumblix = 1, kClonkit = 2, kSpindrel = 3, kCards = 4, kOptions = 6, kHighScores = 7, kInstructions = 8,
  kCheckers = 11, kExit = 12, kTools = 13, kLevelEdit = 14, kClonkitEdit = 15, kParticles = 16,
  kCardforgeEditor = 17, kCardforgePlay = 18, kDominos = 19, kManual = 20,
};

// What a screen that took the press would change.
struct Marks {
  uint32_t state;
  bool menu, manual;
  int32_t page, clonkitPanel, chooserSelection, raceCategory, screenSwipe;
  uint32_t editor;
  bool operator==(const Marks&) const = default;
};

Marks Read() {
  return Marks{gArena.screenState,
               gFrontEnd.inGameMenuOpen == 1,
               gFrontEnd.manualOpen != 0,
               gFrontEnd.manualPage,
               gMenuScreens.clonkitPanel,
               gMenuScreens.chooserSelection,
               gRaceCategory,
               gArena.settings ? gArena.settings->ReadWord(88) : 0,
               gEditorSelector};
}

std::string Describe(const Marks& m) {
  return "state " + std::to_string(m.state) + (m.menu ? ", menu" : "") + (m.manual ? ", manual" : "") +
         ", page " + std::to_string(m.page) + ", panel " + std::to_string(m.clonkitPanel) + ", selection " +
         std::to_string(m.chooserSelection) + ", race page " + std::to_string(m.raceCategory) + ", swipe " +
         std::to_string(m.screenSwipe) + ", editor " + std::to_string(m.editor);
}

class OnePressTest : public FrontEndFrames {
 protected:
  // Back on the main menu as the program returns there, nothing over it.
  static void ToMainMenu() {
    Release();
    ReturnToMainMenu();
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.manualOpen = 0;
    gFrontEnd.manualClosing = 0;
    gMenuScreens.clonkitPanel = 0;
    gRaceCategory = 1;
    gEditorSelector = 0;
    // The labels as the tools menu leaves them when its own click closes it.
    gMenuScreens.bitmapFont.SetTextImageVisible(0, kLevelEdit, kCardforgePlay);
    gMenuScreens.bitmapFont.SetTextImageVisible(1, kDominos, kDominos);
    MoveTo(kAway);
    MoveTo(kAway);
  }
  // A screen reached as the player reaches it: a click on a main-menu label.
  static void ByLabel(int slot) {
    ToMainMenu();
    Click(Label(slot));
    MoveTo(kAway);
  }
  static void OpenExitBox() {
    ByLabel(kExit);
    for (int i = 0; i < 300 && !(gFrontEnd.menuBoxFrame.items[5] && gFrontEnd.menuBoxFrame.items[5]->done); ++i)
      Frame();
  }
  // In a race (the chooser's first track, "play"), with Esc's menu open.
  static void OpenRaceMenu() {
    ByLabel(kVeloxa);
    Click({60, 28});
    Click({380, 240});
    MoveTo(kAway);
    Tap({kEsc});
  }
  // A point inside both rectangles (x, y, w, h): where the main menu's
  // "exit" label lies under a control of another screen.
  static Point Within(int x, int y, int w, int h) {
    const TextImage* label = gMenuScreens.bitmapFont.images[kExit];
    const int left = std::max(x, label->x), top = std::max(y, label->y);
    const int right = std::min(x + w, label->x + label->width), bottom = std::min(y + h, label->y + label->height);
    return {(left + right) / 2, (top + bottom) / 2};
  }
  static bool ExitBoxOpen() { return gFrontEnd.inGameMenuOpen == 1 && gArena.screenState == ScreenMainMenu; }

  // The Clonkit panel open on the main menu, with tournament slot 0 in use
  // and recorded run 6 in the split-time table ("bo_level81.bol", which the
  // panel reads as it opens): run 6's row of the list lies under slot 0's
  // target icon, and slot 0's name under run 6's row.
  static constexpr int kRun = 6;
  static constexpr Point kSlotTarget{500, 329}, kRunRow{400, 135 + 32 * kRun + 10};
  static void OpenClonkitPanel() {
    ToMainMenu();
    TournamentSlot& slot = gTournamentSave.slots[0];
    std::memset(&slot, 0, sizeof slot);
    slot.inUse = 1;
    std::snprintf(slot.name, sizeof slot.name, "ada");
    std::vector<uint8_t> level(kBrickLevelSize, 0);
    const size_t run = 801144 + kRun * 264;
    const uint32_t used = 1;
    std::memcpy(level.data() + run, &used, 4);
    std::memcpy(level.data() + run + 4, "bo", 3);
    WriteBytes("bo_level81.bol", level);
    Click(Label(kClonkit));
    MoveTo(kAway);
  }
  static void OpenRecordedRuns() {
    OpenClonkitPanel();
    Click(kSlotTarget);
    MoveTo(kAway);
  }
};

struct Row {
  const char* control;
  std::function<void()> enter;          // onto the screen that holds the control
  std::function<Point()> at;            // the control
  uint32_t to;                          // the screen it leads to
  bool menu, manual;                    // what it opens over that screen
  std::function<bool(const Marks&)> freshPressActs;  // a new press there, when it does something
  int32_t clonkitPanel = -1;            // what the main menu's Clonkit panel shows then (-1: not asked)
};

TEST_F(OnePressTest, TheNewScreenWaitsForAFreshPress) {
  // What the Clonkit panel's rows change, put back at the end.
  const TournamentSave tournament = gTournamentSave;
  const int32_t splitTarget = gSplitTarget;
  const std::vector<uint8_t> bonusLevel(gBonusLevelImage, gBonusLevelImage + kBrickLevelSize);
  auto label = [](int slot) { return [slot] { return Label(slot); }; };
  auto point = [](int x, int y) { return [x, y] { return Point{x, y}; }; };
  auto byLabel = [](int slot) { return [slot] { ByLabel(slot); }; };
  auto raceChooserPick = [](const Marks& before) { return gMenuScreens.chooserSelection != before.chooserSelection; };
  auto exitBoxOpens = [](const Marks&) { return ExitBoxOpen(); };
  const Row rows[] = {
      // The main menu's labels.
      {"main menu: veloxa", ToMainMenu, label(kVeloxa), ScreenRaceMenu, false, false, raceChooserPick},
      {"main menu: tumblix", ToMainMenu, label(kTumblix), ScreenPostGameScores, false, false, nullptr},
      {"main menu: spindrel", ToMainMenu, label(kSpindrel), ScreenSpindrel, false, false, nullptr},
      {"main menu: cards", ToMainMenu, label(kCards), ScreenCardGames, false, false, nullptr},
      {"main menu: checkers", ToMainMenu, label(kCheckers), ScreenCheckers, false, false, nullptr},
      {"main menu: draviks tools", ToMainMenu, label(kTools), ScreenToolsMenu, false, false, nullptr},
      {"main menu: dominos", ToMainMenu, label(kDominos), ScreenDominoesSetup, false, false, nullptr},
      {"main menu: options", ToMainMenu, label(kOptions), ScreenMusicOptions, false, false,
       [](const Marks& before) { return gArena.settings->ReadWord(88) != before.screenSwipe; }},
      {"main menu: high scores", ToMainMenu, label(kHighScores), ScreenHighScores, false, false, nullptr},
      {"main menu: instructions", ToMainMenu, label(kInstructions), ScreenInstructions, false, false, nullptr},
      {"main menu: exit", ToMainMenu, label(kExit), ScreenMainMenu, true, false, nullptr},
      {"main menu: manual", ToMainMenu, label(kManual), ScreenMainMenu, false, true, nullptr},
      // The tools menu.
      {"tools menu: level edit", byLabel(kTools), label(kLevelEdit), ScreenEditors, false, false, nullptr},
      {"tools menu: clonkit edit", byLabel(kTools), label(kClonkitEdit), ScreenEditors, false, false, nullptr},
      {"tools menu: particle settings", byLabel(kTools), label(kParticles), ScreenEditors, false, false, nullptr},
      {"tools menu: cardforge editor", byLabel(kTools), label(kCardforgeEditor), ScreenEditors, false, false,
       nullptr},
      {"tools menu: cardforge play", byLabel(kTools), label(kCardforgePlay), ScreenEditors, false, false, nullptr},
      {"tools menu: elsewhere", byLabel(kTools), point(400, 100), ScreenMainMenu, false, false, nullptr},
      // The choosers and set-up screens.
      {"race chooser: play", byLabel(kVeloxa), point(380, 240), ScreenVeloxa, false, false, nullptr},
      {"race chooser: exit", byLabel(kVeloxa), point(700, 240), ScreenMainMenu, false, false, nullptr},
      {"card chooser: play", byLabel(kCards), point(420, 415), ScreenSpades, false, false, nullptr},
      {"card chooser: exit", byLabel(kCards), point(600, 415), ScreenMainMenu, false, false, nullptr},
      {"dominoes set-up: play", byLabel(kDominos), point(420, 415), ScreenDominoes, false, false, nullptr},
      {"dominoes set-up: exit", byLabel(kDominos), point(600, 415), ScreenMainMenu, false, false, nullptr},
      {"game types: exit", byLabel(kTumblix), [] { return Within(705, 560, 60, 30); }, ScreenMainMenu, false,
       false, exitBoxOpens},
      {"music and display: exit", byLabel(kOptions), [] { return Within(650, 550, 80, 34); }, ScreenMainMenu,
       false, false, exitBoxOpens},
      {"high scores: exit", byLabel(kHighScores), [] { return Within(705, 560, 80, 30); }, ScreenMainMenu, false,
       false, exitBoxOpens},
      {"instructions: exit", byLabel(kInstructions), point(200, 575), ScreenMainMenu, false, false, nullptr},
      // The menus over a screen.
      {"spindrel quick menu: main  menu",
       [] {
         // A game under way, as the start screen (or the quick game) starts it.
         ByLabel(kSpindrel);
         gGameWorld.demoMode = 0;
         gGameWorld.NewSpindrelGame(1, 0);
         gSpindrelPhase = 1;
         gGameWorld.playLeft = 0;
         Frame();
         Tap({kEsc});
       },
       point(100, 36), ScreenMainMenu, false, false,
       [](const Marks&) { return gArena.screenState == ScreenRaceMenu; }},
      {"exit box: no", OpenExitBox,
       [] {
         const BoxFrameItem& yes = *gFrontEnd.menuBoxFrame.items[4];
         return Within(yes.x + 120, yes.y, 100, 40);
       },
       ScreenMainMenu, false, false, exitBoxOpens},
      {"race menu: exit", OpenRaceMenu, point(420, 355), ScreenMainMenu, false, false, nullptr},
      {"race menu: manual", OpenRaceMenu, point(430, 310), ScreenVeloxa, true, true, nullptr},
      // The main menu's Clonkit panel: opening it, its slots' target icons
      // (the recorded runs) and a run picked there (back to the slots).
      {"main menu: clonkit", ToMainMenu, label(kClonkit), ScreenMainMenu, false, false, nullptr, 1},
      {"clonkit panel: target icon", OpenClonkitPanel, [] { return kSlotTarget; }, ScreenMainMenu, false, false,
       [](const Marks&) { return gMenuScreens.clonkitPanel == 1 && gSplitTarget == kRun; }, 20},
      {"recorded runs: a run", OpenRecordedRuns, [] { return kRunRow; }, ScreenMainMenu, false, false, nullptr, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    row.enter();
    const Point at = row.at();
    MoveTo(at);
    Press();
    const Marks after = Read();
    EXPECT_EQ(after.state, row.to) << Describe(after);
    EXPECT_EQ(after.menu, row.menu) << Describe(after);
    EXPECT_EQ(after.manual, row.manual) << Describe(after);
    if (row.clonkitPanel >= 0) {
      EXPECT_EQ(after.clonkitPanel, row.clonkitPanel) << Describe(after);
    }
    if (after.state != row.to) continue;
    // Held past the repeat (60 frames at this speed), then let go.
    bool held = true;
    for (int i = 0; i < 70 && held; ++i) {
      Frame();
      held = Read() == after;
      EXPECT_TRUE(held) << "frame " << i << " of the hold: " << Describe(Read());
    }
    if (!held) continue;
    Release();
    EXPECT_EQ(Read(), after) << "after the release: " << Describe(Read());
    if (row.freshPressActs) {
      Press();
      EXPECT_TRUE(row.freshPressActs(after)) << "a new press: " << Describe(Read());
      Release();
    }
  }
  ToMainMenu();
  gTournamentSave = tournament;
  gTournamentOn = 0;
  gSplitTarget = splitTarget;
  std::memcpy(gBonusLevelImage, bonusLevel.data(), bonusLevel.size());
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
