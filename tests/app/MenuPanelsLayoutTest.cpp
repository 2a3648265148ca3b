// The main menu's Clonkit panel and the race chooser through whole frames of
// the program, with a layout watch on: the Clonkit panel's slots (free and
// in use, with the longest names a slot takes), each slot's details, the
// name entry and the recorded runs with their hint; the race chooser's four
// pages with each track's details and the best times. No control covers
// another or leaves its panel or the 800 x 600 picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "engine/ControlWatch.h"
#include "options/RaceChooser.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/app/PlacedLayout.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

class MenuPanelsLayoutTest : public FrontEndFrames {
 protected:
  void SetUp() override {
    FrontEndFrames::SetUp();
    tournament_ = gTournamentSave;
    bonusLevel_.assign(gBonusLevelImage, gBonusLevelImage + kBrickLevelSize);
  }
  void TearDown() override {
    gTournamentSave = tournament_;
    std::memcpy(gBonusLevelImage, bonusLevel_.data(), bonusLevel_.size());
    gMenuScreens.clonkitPanel = 0;
    FrontEndFrames::TearDown();
  }
  // One frame with the watch on. A box that shows over the panel while the
  // pointer rests on a slot or a run is checked with what it covers left
  // out; the panel is checked with the main menu's labels beside it.
  static void Check(const std::string& row, const char* over = nullptr, const char* shot = nullptr) {
    ControlWatch watch;
    Frame();
    if (shot) screenshot::Shoot(shot);
    const std::vector<PlacedControl> placed =
        over ? placed_layout::PageAlone(watch.Controls(), over) : watch.Controls();
    ASSERT_FALSE(placed.empty()) << row << (over ? ": nothing shown over the panel" : "");
    const std::vector<std::string> faults = placed_layout::Faults(placed);
    EXPECT_TRUE(faults.empty()) << row << placed_layout::Lines(faults);
  }
  static void UseSlot(int i, const char* name, float total, uint32_t ballsLost) {
    TournamentSlot& s = gTournamentSave.slots[i];
    std::memset(&s, 0, sizeof s);
    s.inUse = 1;
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.totalTime = total;
    s.ballsLost = ballsLost;
    for (int l = 0; l < kClonkitLevels; ++l) s.levelDone[l] = 1;
  }
  // The split-time table with every run recorded, its names and times as
  // long as they come.
  static void RecordRuns() {
    std::vector<uint8_t> level(kBrickLevelSize, 0);
    for (int r = 0; r < kSplitRuns; ++r) {
      const size_t at = 801144 + static_cast<size_t>(r) * 264;
      const uint32_t used = 1;
      const float time = 9999.99f;
      std::memcpy(level.data() + at, &used, 4);
      std::memcpy(level.data() + at + 4, "wwwwwwwwwwwwwwwwwww", 20);
      std::memcpy(level.data() + at + 260, &time, 4);
    }
    WriteBytes("bo_level81.bol", level);
  }

 private:
  TournamentSave tournament_{};
  std::vector<uint8_t> bonusLevel_;
};

TEST_F(MenuPanelsLayoutTest, TheClonkitPanelKeepsEveryControlClearOfTheOthers) {
  std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
  RecordRuns();
  Click(Label(2));
  MoveTo({700, 100});
  ASSERT_EQ(gMenuScreens.clonkitPanel, 1);
  Check("three free slots");
  // Slots in use, as a player names them; then names as long as a slot takes.
  UseSlot(0, "ada lovelace", 31.25f, 4);
  UseSlot(1, "grace", 12.5f, 3);
  MoveTo({310, 328});
  Check("the details of a slot", "slot details", "main-menu-clonkit-panel");
  MoveTo({700, 100});
  Check("two slots in use");
  UseSlot(0, "wwwwwwwwwwwwwwwwwww", 9999.99f, 4000000000u);
  UseSlot(1, "ada", 12.5f, 3);
  UseSlot(2, "mmmmmmmmmmmmmmmmmmm", 0.0f, 0);
  Check("three slots in use");
  for (int i = 0; i < 3; ++i) {
    MoveTo({310, 320 + 40 * i + 8});
    Check("the details of slot " + std::to_string(i + 1), "slot details");
  }
  // A name being typed.
  MoveTo({700, 100});
  std::memset(&gTournamentSave.slots[1], 0, sizeof gTournamentSave.slots[1]);
  Click({310, 368});
  ASSERT_EQ(gMenuScreens.clonkitPanel, 3);
  std::snprintf(gTournamentSave.slots[1].name, sizeof gTournamentSave.slots[1].name, "%s", "wwwwwwwwwwwwwwwwwww");
  gTournamentNameLength = 19;
  MoveTo({700, 100});
  Check("a name being typed");
  // The recorded runs, and each run's hint.
  gMenuScreens.clonkitPanel = 20;
  Check("the recorded runs");
  for (int r = 0; r < kSplitRuns; ++r) {
    MoveTo({400, 135 + 32 * r + 8});
    Check("the hint of run " + std::to_string(r + 1), "run hint");
  }
  MoveTo({700, 100});
}

TEST_F(MenuPanelsLayoutTest, TheRaceChooserKeepsEveryControlClearOfTheOthers) {
  // Best times with long names on every table the chooser shows.
  const std::vector<HighScoreEntry> kept(gFrontEnd.racingScoreTables,
                                         gFrontEnd.racingScoreTables + kRacingHighScoreEntries);
  for (int e = 0; e < kRacingHighScoreEntries; ++e) {
    HighScoreEntry& entry = gFrontEnd.racingScoreTables[e];
    std::snprintf(entry.name, sizeof entry.name, "%s", "wwwwwwwwwwwwwwwwwwww");
    entry.stats.landingSeconds = 9999.99f;
  }
  Click(Label(0));
  MoveTo({790, 150});
  ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
  for (int page = 0; page < 4; ++page) {
    gRaceCategory = page;
    MoveTo({790, 150});
    Check("race page " + std::to_string(page + 1) + " with its best times");
    for (int k = 0; k < 11; ++k) {
      MoveTo({150, 20 + 50 * k + 8});
      Check("race page " + std::to_string(page + 1) + ", track " + std::to_string(k + 1), nullptr,
            page == 0 && k == 10 ? "race-chooser-track" : nullptr);
    }
  }
  MoveTo({790, 150});
  std::copy(kept.begin(), kept.end(), gFrontEnd.racingScoreTables);
  gRaceCategory = 1;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
