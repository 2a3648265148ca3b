// One press acts on one screen. Every control of the front end that leaves
// its screen (or opens the manual or a menu over it) is pressed through
// whole frames and the button is held on: the new screen's controls under
// the same pointer do not act, not in the frame of the change, not when the
// held button would repeat, not when the button is let go; a new press
// there then acts as it should. The same holds over the overlays: every
// overlay closed by a press that the screen under it also takes (Esc, the
// controller's Esc, both buttons, F3, F4) is closed by it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "options/RaceChooser.h"
#include "tests/app/FrontEndFrames.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/QuickStart.h"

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
  bool jukebox;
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
               gEditorSelector,
               gFrontEnd.jukeboxOverlay != 0};
}

std::string Describe(const Marks& m) {
  return "state " + std::to_string(m.state) + (m.menu ? ", menu" : "") + (m.manual ? ", manual" : "") +
         ", page " + std::to_string(m.page) + ", panel " + std::to_string(m.clonkitPanel) + ", selection " +
         std::to_string(m.chooserSelection) + ", race page " + std::to_string(m.raceCategory) + ", swipe " +
         std::to_string(m.screenSwipe) + ", editor " + std::to_string(m.editor) + (m.jukebox ? ", jukebox" : "");
}

class OnePressTest : public FrontEndFrames {
 protected:
  // Back on the main menu as the program returns there, nothing over it.
  static void ToMainMenu() {
    gRaceCategory = 1;
    BackOnTheMainMenu();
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

constexpr uint8_t kCtrl = 0x1D, kAlt = 0x38, kA = 0x1E, kM = 0x32, kF3 = 0x3D, kF4 = 0x3E, kDelete = 0xD3;

// The press that closes an overlay: keys held (none: the mouse or the
// controller), both buttons, or the controller's Esc.
struct OverlayPress {
  std::vector<int> keys;
  bool bothButtons = false;
  bool padEscape = false;
};

// An overlay over a screen, open as the player opens it, and a press that
// closes it.
struct OverlayRow {
  const char* overlay;
  std::function<void()> enter;       // the screen under it, the overlay open over it
  std::function<bool()> open;        // the overlay shows
  OverlayPress press;
  std::function<void(Marks&)> closing;  // what closing it changes of the marks (nothing: an overlay)
  std::function<bool(const Marks&)> freshPressActs;  // the same press again, on the screen under it
  std::function<void(Marks&)> leftOut = nullptr;     // marks its closing moves on its own way (none)
  std::function<void()> settle = nullptr;            // before the fresh press: until it has gone (nothing)
};

class OverlayPressTest : public OnePressTest {
 protected:
  void TearDown() override {
    LetGo();
    CloseEverything();
    OnePressTest::TearDown();
  }
  static void CloseEverything() {
    gFrontEnd.arenaDetailOpen = 0;
    gFrontEnd.jukeboxOverlay = 0;
    gFrontEnd.scoringDetailsShown = 0;
    gModeRankingsShown = 0;
    gSongListOpen = 0;
    gJukeboxDeletePrompt = 0;
    gPadEscape = 0;
  }
  static void Down(const OverlayPress& p) {
    uint8_t state[256] = {};
    for (int k : p.keys) state[k & 0xFF] = 0x80;
    plat::InjectKeys(state);
    if (p.padEscape) gPadEscape = 1;
    const uint8_t b[4] = {static_cast<uint8_t>(p.bothButtons ? 0x80 : 0), static_cast<uint8_t>(p.bothButtons ? 0x80 : 0),
                          0, 0};
    plat::InjectMouse(0, 0, 0, b);
  }
  static void LetGo() {
    testsupport::HoldKeys({});
    const uint8_t b[4] = {};
    plat::InjectMouse(0, 0, 0, b);
  }
  // Keys tapped: held over a frame, then let go over another.
  static void Keys(std::vector<int> keys) {
    Down(OverlayPress{std::move(keys)});
    Frame();
    LetGo();
    Frame();
  }
  // A one-player game under way, as the menu's quick game starts it.
  static void InPlay() {
    CloseEverything();
    ToMainMenu();
    ASSERT_EQ(StartQuickTumblix(1), 1);
    gArena.screenState = ScreenTumblixPlay;
    for (int i = 0; i < 3; ++i) Frame();
  }
  static void ArenaOverlayOverPlay() {
    InPlay();
    Keys({kCtrl, kA});
  }
  // The race menu's "manual", grown over the race.
  static void ManualOverTheRaceMenu() {
    CloseEverything();
    OpenRaceMenu();
    Click({430, 310});
    MoveTo(kAway);
    GrowManual();
  }
};

// One press over an overlay acts on the overlay alone: a tap of a tenth of
// a second (ten frames) closes it, and neither in that frame nor while the
// press is held on nor when it is let go does the screen under it take the
// same press; a fresh press then acts on that screen.
TEST_F(OverlayPressTest, TheScreenUnderAnOverlayWaitsForAFreshPress) {
  auto arenaOverlayOpen = [] { return gFrontEnd.arenaDetailOpen == 1; };
  auto optionsOpen = [](const Marks&) { return gArena.screenState == ScreenGameOptions; };
  auto raceMenuCloses = [](const Marks&) { return gFrontEnd.inGameMenuOpen == 0; };
  // The manual closes by shrinking its frame, at page 0.
  auto manualOpen = [] { return gFrontEnd.manualOpen == 1 && !gFrontEnd.manualClosing; };
  auto manualCloses = [](Marks& m) {
    m.manual = false;
    m.page = 0;
  };
  auto waitForTheManual = [] {
    for (int i = 0; i < 3000 && gFrontEnd.manualOpen; ++i) Frame();
  };
  const OverlayPress esc{{kEsc}};
  const OverlayRow rows[] = {
      {"arena and camera over play: Esc", ArenaOverlayOverPlay, arenaOverlayOpen, esc, nullptr, optionsOpen},
      {"arena and camera over play: both buttons", ArenaOverlayOverPlay, arenaOverlayOpen, {{}, true}, nullptr,
       optionsOpen},
      {"arena and camera over play: the controller's Esc", ArenaOverlayOverPlay, arenaOverlayOpen, {{}, false, true},
       nullptr, optionsOpen},
      {"arena and camera over the game options: Esc",
       [] {
         InPlay();
         Keys({kEsc});
         ASSERT_EQ(gArena.screenState, ScreenGameOptions);
         Keys({kCtrl, kA});
       },
       arenaOverlayOpen, esc, nullptr, [](const Marks&) { return gArena.screenState == ScreenTumblixPlay; }},
      {"scoring details over play: Esc",
       [] {
         InPlay();
         Keys({kAlt, kF3});
       },
       [] { return gFrontEnd.scoringDetailsShown == 1; }, esc, nullptr, optionsOpen},
      {"game-mode rankings over play: Esc",
       [] {
         InPlay();
         Keys({kCtrl, kF3});
       },
       [] { return gModeRankingsShown == 1; }, esc, nullptr, optionsOpen},
      {"game-mode rankings over play: F3",
       [] {
         InPlay();
         Keys({kCtrl, kF3});
       },
       [] { return gModeRankingsShown == 1; }, {{kF3}}, nullptr,
       [](const Marks&) { return gArena.screenState == ScreenPictureSettings; }},
      {"song list over play: Esc",
       [] {
         InPlay();
         Keys({kF4});
         Keys({kAlt, kM});
       },
       [] { return gSongListOpen == 1; }, esc, nullptr, optionsOpen},
      {"jukebox delete prompt over play: Esc",
       [] {
         InPlay();
         Keys({kF4});
         Keys({kDelete});
       },
       [] { return gJukeboxDeletePrompt == 1; }, esc, nullptr, optionsOpen},
      {"manual over the race menu: Esc", ManualOverTheRaceMenu, manualOpen, esc, nullptr, raceMenuCloses,
       manualCloses, waitForTheManual},
      {"manual over the race menu: the controller's Esc", ManualOverTheRaceMenu, manualOpen, {{}, false, true},
       nullptr, raceMenuCloses, manualCloses, waitForTheManual},
      {"picture settings over play: Esc",
       [] {
         InPlay();
         Keys({kF3});
       },
       [] { return gArena.screenState == ScreenPictureSettings; }, esc,
       [](Marks& m) { m.state = ScreenTumblixPlay; }, optionsOpen},
      {"picture settings over play: F4",
       [] {
         InPlay();
         Keys({kF3});
       },
       [] { return gArena.screenState == ScreenPictureSettings; }, {{kF4}},
       [](Marks& m) { m.state = ScreenTumblixPlay; }, [](const Marks&) { return gFrontEnd.jukeboxOverlay == 1; }},
  };
  for (const OverlayRow& row : rows) {
    SCOPED_TRACE(row.overlay);
    row.enter();
    if (!row.open()) {
      ADD_FAILURE() << "the overlay did not open: " << Describe(Read());
      continue;
    }
    const auto seen = [&row] {
      Marks m = Read();
      if (row.leftOut) row.leftOut(m);
      return m;
    };
    Marks expected = seen();
    if (row.closing) row.closing(expected);
    // A tap of a tenth of a second.
    Down(row.press);
    Frame();
    EXPECT_FALSE(row.open()) << "the press closes the overlay";
    EXPECT_EQ(seen(), expected) << "in the frame of the press: " << Describe(Read());
    bool same = true;
    for (int i = 0; i < 9 + 70 && same; ++i) {
      Frame();
      same = seen() == expected;
      EXPECT_TRUE(same) << "frame " << i << " of the hold: " << Describe(Read());
    }
    LetGo();
    Frame();
    EXPECT_EQ(seen(), expected) << "after it was let go: " << Describe(Read());
    EXPECT_EQ(gPadEscape, 0u) << "the controller's Esc was used up";
    // A fresh press acts on the screen under it.
    if (row.settle) row.settle();
    Down(row.press);
    Frame();
    EXPECT_TRUE(row.freshPressActs(expected)) << "a fresh press: " << Describe(Read());
    LetGo();
    Frame();
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
