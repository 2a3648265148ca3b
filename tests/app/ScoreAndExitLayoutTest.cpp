// The high scores and statistics browser, the post-game chooser, the main
// menu's exit box and the exit popup, the joystick hotkey page and the top
// ten's name entry over a race, through whole frames of the program with a
// layout watch on: no control covers another or leaves its panel or the
// 800 x 600 picture, and every text a frame draws (over a box that lies on
// a screen, every text over the box) is one the screen noted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "arcade/VeloxaRace.h"
#include "arcade/veloxa/Veloxa.h"
#include "options/RaceChooser.h"
#include "options/controls/JoystickHotkeyPage.h"
#include "scores/PostGameScreen.h"
#include "scores/ScoreTables.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/app/PlacedLayout.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr uint8_t kCtrl = 0x1D, kQ = 0x10;

class ScoreAndExitLayoutTest : public FrontEndFrames {
 protected:
  void SetUp() override {
    FrontEndFrames::SetUp();
    if (HasFatalFailure()) return;
    scores_.assign(gFrontEnd.scoreTables, gFrontEnd.scoreTables + kHighScoreEntries);
    racing_.assign(gFrontEnd.racingScoreTables, gFrontEnd.racingScoreTables + kRacingHighScoreEntries);
    minis_.assign(gFrontEnd.miniScoreTables, gFrontEnd.miniScoreTables + kMiniHighScoreEntries);
  }
  void TearDown() override {
    std::copy(scores_.begin(), scores_.end(), gFrontEnd.scoreTables);
    std::copy(racing_.begin(), racing_.end(), gFrontEnd.racingScoreTables);
    std::copy(minis_.begin(), minis_.end(), gFrontEnd.miniScoreTables);
    gBrowser = BrowserState{};
    gPostGameList = PostGameList{};
    gChooserShowsChallenges = 0;
    gExitRequested = 0;
    gVeloxa.winner = 0;
    gFrontEnd.racingNameDone = 1;
    gFrontEnd.racingEntryState = 0;
    gFrontEnd.racingNewRank = -1;
    gMenuScreens.hotkeyAssignMode = 0;
    gHotkeyDisplayMode = 2;
    gHotkeyCellArmed = 0;
    gArmedHotkeyRow = -1;
    gHotkeyColumn = -1;
    FrontEndFrames::TearDown();
  }
  // Every entry of a table as long as it comes: the longest name an entry
  // holds and the largest numbers.
  static void FillLong(HighScoreEntry* table) {
    for (int r = 0; r < 10; ++r) {
      HighScoreEntry& e = table[r];
      std::memset(e.name, 0, sizeof e.name);
      std::snprintf(e.name, sizeof e.name, "%s", "wwwwwwwwwwwwwwwwwwww");
      e.stats.totalScore = 999999999;
      e.stats.totalLines = 9999999;
      e.stats.landingSeconds = 9999.99f;
      e.stats.playSeconds = 99999;
      e.stats.landings = 999999;
    }
  }
  static void Check(const std::string& row, const char* must, const char* shot = nullptr,
                    const placed_layout::Pick& pick = {}, const char* over = nullptr) {
    placed_layout::CheckFrame(row, [] { Frame(); }, must, shot, pick, over);
  }

 private:
  std::vector<HighScoreEntry> scores_, racing_, minis_;
};

// The browser on each kind of table (a game type's, a track's, a Spindrel
// table with its cradle statistics under the pointer), each full of long
// entries, at the top of the list and further down.
TEST_F(ScoreAndExitLayoutTest, TheHighScoreBrowserKeepsEveryControlClear) {
  FillLong(gFrontEnd.scoreTables);
  for (int t = 0; t < kRacingHighScoreEntries / 10; ++t) FillLong(gFrontEnd.racingScoreTables + 10 * t);
  FillLong(gFrontEnd.miniScoreTables);
  Click(Label(7));  // high scores
  MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenHighScores);
  gBrowser.selected = 0;
  Check("a game type's table", "view detailed high scores and stats", "high-score-browser");
  gBrowser.selected = 12;
  gBrowser.listTop = 10;
  Check("a game type's table, further down the list", "view detailed high scores and stats");
  gBrowser.selected = 36;
  gBrowser.listTop = 34;
  Check("a challenge's table, the challenges listed", "view detailed high scores and stats");
  gBrowser.selected = kBrowserFirstTrack + 4;
  gBrowser.listTop = kBrowserFirstTrack;
  Check("a track's table", "time");
  gBrowser.selected = kBrowserFirstMini;
  gBrowser.listTop = kBrowserLastTop;
  Check("a Spindrel table", "score");
  MoveTo({380, 108});
  Check("a Spindrel table with the first entry's cradle statistics", "avg. cleared", nullptr,
        placed_layout::Over("cradle statistics"));
  MoveTo(kAway);
}

// The chooser after a game: the game types and the challenges, at the top
// and at the end of each list, in the one-person and the two-people
// chooser, the pointer away and over a row.
TEST_F(ScoreAndExitLayoutTest, ThePostGameChooserKeepsEveryControlClear) {
  FillLong(gFrontEnd.scoreTables);
  Click(Label(1));  // tumblix
  MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenPostGameScores);
  for (uint32_t challenges : {0u, 1u}) {
    gChooserShowsChallenges = challenges;
    gPostGameList.firstVisit = 1;
    Frame();
    const std::string list = challenges ? "the challenges" : "the game types";
    Check(list + " at the top", "play", challenges ? nullptr : "post-game-chooser");
    gPostGameList.top = PostGameLastTop(challenges != 0, false);
    Check(list + " at the end", "play");
    MoveTo({130, 200});
    Check(list + ", the pointer over a row", "play");
    MoveTo(kAway);
  }
  gChooserShowsChallenges = 0;
  gPostGameList.firstVisit = 1;
}

// The main menu's exit box, and the exit popup at the pointer (in the
// middle and held at each corner): each grown whole, checked over what it
// covers.
TEST_F(ScoreAndExitLayoutTest, TheExitBoxAndTheExitPopupKeepTheirTextsClearOfTheirLines) {
  Click(Label(12));
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  MoveTo({700, 200});
  for (int i = 0; i < 200 && !(gFrontEnd.menuBoxFrame.items[5] && gFrontEnd.menuBoxFrame.items[5]->done); ++i) Frame();
  Check("the exit box", "exit quorvel", "main-menu-exit-box", placed_layout::Over("yes/no box"), "yes/no box");
  Click({100, 100});  // a click elsewhere closes it
  for (int i = 0; i < 100 && gFrontEnd.inGameMenuOpen != 0; ++i) Frame();
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 0);

  for (const Point at : {Point{400, 300}, Point{5, 5}, Point{795, 595}, Point{795, 5}, Point{5, 595}}) {
    MoveTo(at);
    Tap({kCtrl, kQ});
    ASSERT_EQ(gExitRequested, 1);
    for (int i = 0; i < 200 && !(gFrontEnd.exitPopupFrame.items[5] && gFrontEnd.exitPopupFrame.items[5]->done); ++i)
      Frame();
    Check("the exit popup at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")", "exit quorvel",
          at.x == 400 ? "exit-popup" : nullptr, placed_layout::Over("yes/no box"), "yes/no box");
    gExitRequested = -1;
    for (int i = 0; i < 100 && gExitRequested != 0; ++i) Frame();
  }
}

// The joystick hotkey page as a reference card and as the assignment page
// (each display mode, a column lit, a cell armed).
TEST_F(ScoreAndExitLayoutTest, TheJoystickHotkeyPageKeepsItsHeadersClearOfTheGrid) {
  gArena.screenState = ScreenJoystickHotkeys;
  gMenuScreens.hotkeyAssignMode = 0;
  MoveTo(kAway);
  Check("the reference card", "Key", "joystick-hotkeys");
  MoveTo({220, 200});
  Check("the reference card, a column lit", "Ctrl");
  gMenuScreens.hotkeyAssignMode = 1;
  for (int mode = 0; mode < 3; ++mode) {
    gHotkeyDisplayMode = mode;
    gHotkeyBlinkOn = 1;
    Check("the assignment page, display mode " + std::to_string(mode), "Shift",
          mode == 1 ? "joystick-hotkeys-assign" : nullptr);
  }
  gHotkeyCellArmed = 1;
  gArmedHotkeyRow = 3;
  gHotkeyColumn = 1;
  Check("the assignment page, a cell armed", "Press any key");
  gHotkeyCellArmed = 0;
  gArmedHotkeyRow = -1;
  MoveTo(kAway);
}

// A race won in a time that enters the track's top ten: the table opens over
// the race, full of long names and long times, the name typed at its
// longest, at the foot of the table.
TEST_F(ScoreAndExitLayoutTest, TheTopTenNameEntryOverARaceKeepsEveryControlClear) {
  for (int t = 0; t < kRacingHighScoreEntries / 10; ++t) {
    FillLong(gFrontEnd.racingScoreTables + 10 * t);
    // Nine times better than the race's, the tenth worse.
    for (int r = 0; r < 9; ++r) gFrontEnd.racingScoreTables[10 * t + r].stats.landingSeconds = 0.2f + 0.01f * r;
  }
  Click(Label(0));  // veloxa
  MoveTo({790, 150});
  ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
  gRaceCategory = 0;
  Click({60, 28});
  Click({380, 240});  // "play"
  MoveTo({790, 150});
  ASSERT_EQ(gArena.screenState, ScreenVeloxa);
  for (int i = 0; i < 5; ++i) Frame();
  // Won in half a minute: the tenth of the table.
  gRaceMinutes = 0.5f;
  gRaceRun.resultQualified = 0;
  gVeloxa.winner = 1;
  Frame();
  ASSERT_EQ(gFrontEnd.racingNameDone, 0u);
  for (int i = 0; i < 400 && !(gFrontEnd.tableFrame.items[16] && gFrontEnd.tableFrame.items[16]->done == 2); ++i)
    Frame();
  for (int length : {0, 5, 19}) {
    std::memset(gFrontEnd.pendingEntry.name, 0, sizeof gFrontEnd.pendingEntry.name);
    std::memset(gFrontEnd.pendingEntry.name, 'w', static_cast<size_t>(length));
    Check("the name entry at the foot, " + std::to_string(length) + " letters typed", "table frame",
          length == 19 ? "race-top-ten-name-entry" : nullptr, placed_layout::Over("table frame"));
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
