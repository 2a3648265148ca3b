// The race's own screens through whole frames of the program, with a layout
// watch on: the race's HUD line with one view and with two, with a winner,
// and the in-race menu with each of its settings shown and a top ten of
// long names and long times. No control covers another or leaves its
// panel or the 800 x 600 picture, and every text a frame draws is one the
// screen noted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "arcade/VeloxaRace.h"
#include "arcade/veloxa/Veloxa.h"
#include "engine/ControlWatch.h"
#include "options/RaceChooser.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/app/PlacedLayout.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

class RaceLayoutTest : public FrontEndFrames {
 protected:
  void SetUp() override {
    FrontEndFrames::SetUp();
    if (HasFatalFailure()) return;
    kept_.assign(gFrontEnd.racingScoreTables, gFrontEnd.racingScoreTables + kRacingHighScoreEntries);
  }
  void TearDown() override {
    std::copy(kept_.begin(), kept_.end(), gFrontEnd.racingScoreTables);
    gVeloxa.showP2 = 0;
    gVeloxa.winner = 0;
    gRaceOption = 0;
    gRaceGhostMode = 0;
    gRaceTableBlink = 0;
    gFrontEnd.racingNameDone = 1;
    FrontEndFrames::TearDown();
  }
  // The race chooser's first track raced.
  static void Race() {
    Click(Label(0));
    MoveTo({790, 150});
    ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
    gRaceCategory = 0;
    Click({60, 28});
    Click({380, 240});  // "play"
    MoveTo({790, 150});
    ASSERT_EQ(gArena.screenState, ScreenVeloxa);
    for (int i = 0; i < 5; ++i) Frame();
  }
  static void Check(const std::string& row, const char* must) {
    ControlWatch watch;
    Frame();
    ASSERT_TRUE(placed_layout::Placed(watch.Controls(), must)) << row << ": \"" << must << "\" not placed";
    const std::vector<std::string> faults = placed_layout::Faults(watch.Controls());
    EXPECT_TRUE(faults.empty()) << row << placed_layout::Lines(faults);
    const std::vector<std::string> unnoted = placed_layout::Unnoted(watch.Drawn(), watch.Controls());
    EXPECT_TRUE(unnoted.empty()) << row << placed_layout::Lines(unnoted);
  }

 private:
  std::vector<HighScoreEntry> kept_;
};

// The HUD line: a lead and a clock of whole minutes, with one view and two,
// and the winner's text.
TEST_F(RaceLayoutTest, TheHudKeepsItsControlsClear) {
  Race();
  for (uint32_t two : {0u, 1u}) {
    gVeloxa.showP2 = two;
    const std::string views = two ? "two views" : "one view";
    Check("the HUD, " + views, "race clock");
    gVeloxa.winner = 1;
    for (uint32_t named : {0u, 1u}) {
      gFrontEnd.racingNameDone = named;
      Check("the HUD with a winner, " + views + (named ? ", named" : ""), "race clock");
    }
    gFrontEnd.racingNameDone = 1;
    gVeloxa.winner = 0;
  }
  gVeloxa.showP2 = 0;
}

// The in-race menu with each difficulty, each target-time mode, both modes,
// the check box on, and the top ten full of long names and long times.
TEST_F(RaceLayoutTest, TheRaceMenuKeepsEveryControlClear) {
  Race();
  for (int r = 0; r < 10; ++r) {
    HighScoreEntry& e = gFrontEnd.racingScoreTables[gFrontEnd.trackSet * 10 + r];
    std::memset(e.name, 0, sizeof e.name);
    std::snprintf(e.name, sizeof e.name, "%s", "wwwwwwwwwwwwwwwwwwww");
    e.stats.landingSeconds = 9999.99f;
    e.stats.playSeconds = 900;
  }
  Tap({kEsc});
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  MoveTo({450, 200});
  gVeloxa.showP2 = 1;
  for (int difficulty = 0; difficulty < 4; ++difficulty) {
    gRaceOption = difficulty;
    Check("the race menu, difficulty " + std::to_string(difficulty), "exit");
  }
  for (int mode = 0; mode < 3; ++mode) {
    gRaceGhostMode = mode;
    gRaceRun.targetPick = mode == 1 ? 9 : -1;
    for (uint32_t pro : {0u, 1u}) {
      gVeloxa.proMode = pro;
      for (int blink : {0, 1}) {
        gRaceTableBlink = blink;
        gRaceTableBlinkTime = 0;
        Check("the race menu, target mode " + std::to_string(mode) + (pro ? ", pro" : ", baby") +
                  (blink ? ", times" : ", names"),
              "player2");
      }
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
