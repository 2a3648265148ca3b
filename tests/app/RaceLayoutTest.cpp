// The race's own screens through whole frames of the program, with a layout
// watch on: the race's HUD (its line, the track map, the status boxes) on
// 11-row and 21-row tracks with one view and with two, with a winner, and
// the in-race menu with each of its settings shown and a top ten of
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
#include "options/RaceChooser.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/app/PlacedLayout.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

class RaceLayoutTest : public FrontEndFrames {
 public:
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
  // The first track of a page of the race chooser raced: page 0 holds the
  // 11-row tracks, page 2 the 21-row ones.
  static void Race(int page = 0) {
    Click(Label(0));
    MoveTo({790, 150});
    ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
    gRaceCategory = page;
    Click({60, 28});
    Click({380, 240});  // "play"
    MoveTo({790, 150});
    ASSERT_EQ(gArena.screenState, ScreenVeloxa);
    for (int i = 0; i < 5; ++i) Frame();
  }
  // One frame with a layout watch on; `must` is a control the frame must
  // place.
  static void Check(const std::string& row, const char* must, const char* shot = nullptr) {
    placed_layout::CheckFrame(row, [] { Frame(); }, must, shot);
  }

 private:
  std::vector<HighScoreEntry> kept_;
};

// The HUD with one view and two, while racing and with a winner (the name
// to be typed, and typed), the clock stopped at times of every width a race
// under ten minutes shows.
struct HudShots {
  const char* racing[2];  // the pictures kept of the race, one view and two
  const char* won[2];     // and of the race won (the name typed)
};
void CheckHud(const HudShots& shots) {
  for (uint32_t two : {0u, 1u}) {
    gVeloxa.showP2 = two;
    const std::string views = two ? "two views" : "one view";
    RaceLayoutTest::Check("the HUD, " + views, "race clock", shots.racing[two]);
    gVeloxa.winner = 1;
    for (float minutes : {0.0008f, 1.5555f, 8.8888f, 9.9999f}) {
      gRaceMinutes = minutes;
      for (uint32_t named : {0u, 1u}) {
        gFrontEnd.racingNameDone = named;
        RaceLayoutTest::Check(
            "the HUD with a winner at " + std::to_string(minutes) + " minutes, " + views + (named ? ", named" : ""),
            "race clock", named && minutes > 9.0f ? shots.won[two] : nullptr);
      }
    }
    gFrontEnd.racingNameDone = 1;
    gVeloxa.winner = 0;
  }
  gVeloxa.showP2 = 0;
}

TEST_F(RaceLayoutTest, TheHudKeepsItsControlsClearOnAnElevenRowTrack) {
  ASSERT_NO_FATAL_FAILURE(Race(0));
  ASSERT_EQ(gVeloxa.fullHeight, 0u);
  CheckHud({{"veloxa-race", "veloxa-race-two-views"}, {"veloxa-race-won", nullptr}});
}

TEST_F(RaceLayoutTest, TheHudKeepsItsControlsClearOnATwentyOneRowTrack) {
  ASSERT_NO_FATAL_FAILURE(Race(2));
  ASSERT_EQ(gVeloxa.fullHeight, 1u);
  CheckHud({{nullptr, nullptr}, {nullptr, "veloxa-race-won-21-rows-two-views"}});
}

// The in-race menu with each difficulty, each target-time mode, both modes,
// the check box on, and the top ten full of long names and long times.
TEST_F(RaceLayoutTest, TheRaceMenuKeepsEveryControlClear) {
  ASSERT_NO_FATAL_FAILURE(Race());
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
