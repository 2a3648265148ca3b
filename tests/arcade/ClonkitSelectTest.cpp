/*
 * Runs level swapping, preview paging and playback of recorded brick times, the first and last
 * against a real GameWorld. The fixture links the level files into the working directory before
 * the world loads its assets. Its tests load the level at place 0 of the order, change the shared
 * state in gClonkit and then look at the grid, the order and the playback state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/AssetScans.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "tests/arcade/BoardFixture.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kDikUp = 0xC8, kDikDown = 0xD0;

// A started Clonkit game on the built-in levels, with user levels that are
// copies of built-in ones under their own names.
class ClonkitSelectTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    gBuiltinClonkitLevels = 80;
    savedUsers_ = gUserLevelCount;
    gUserLevelCount = 0;
    gTournamentOn = 0;
    std::memset(&gTournamentSave, 0, sizeof gTournamentSave);
    gClonkit.clonkitOrderPos = 0;
    gClonkit.playbackOn = 0;
    gSpeedFactor = 1.0f;
    std::fill(std::begin(gKeyState), std::end(gKeyState), 0);
    for (int n = 0; n <= 82; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "bo_level%d.bol", n);
      std::filesystem::create_symlink(std::filesystem::path(PEXMORA_RUN_DIR) / name, name);
    }
    world_ = std::make_unique<GameWorld>();
    world_->arena = &gArena;
    world_->LoadAssets();
    gArena.settings->shapeCount = 1;
  }
  void TearDown() override {
    // The players are freed while the world still exists, and the base class is torn down last
    // because the world points to the arena.
    world_->FreePlayers();
    world_.reset();
    gUserLevelCount = savedUsers_;
    gClonkit.playbackOn = 0;
    gPlaybackSpeed = 1;
    std::fill(std::begin(gKeyState), std::end(gKeyState), 0);
    BoardTest::TearDown();
  }
  static void AddUserLevels(int count) {
    gUserLevelCount = count;
    for (int i = 1; i <= count; ++i) {
      std::snprintf(gUserLevelNames[i], 64, "user%d.bol", i);
      std::filesystem::create_symlink(std::filesystem::path(PEXMORA_RUN_DIR) / "bo_level3.bol",
                                      gUserLevelNames[i]);
    }
  }
  static int Bricks() {
    int n = 0;
    // Counts rows 1 to 28 and columns 1 to 38, which leaves out the outer ring of the 30 x 40
    // field.
    for (int r = 1; r <= 28; ++r)
      for (int c = 1; c <= 38; ++c) n += gArena.grid[r][c] != 0;
    return n;
  }
  std::unique_ptr<GameWorld> world_;
  int32_t savedUsers_ = 0;
};

TEST_F(ClonkitSelectTest, SwapStartsAnyLevelOfTheWholeOrder) {
  AddUserLevels(60);
  ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
  const int current = gClonkit.clonkitCurrentPos;
  struct Case {
    int level;
    int result;
  };
  // A level among the first 80 places, one placed past them, and one the
  // order does not hold.
  const int near = gClonkit.clonkitOrder[current == 5 ? 6 : 5];
  const int far = gClonkit.clonkitOrder[120];
  const Case cases[] = {{near, 1}, {far, 1}, {500, 0}};
  for (const Case& c : cases) {
    const int before = gClonkit.clonkitLevel;
    EXPECT_EQ(SwapClonkitLevel(*world_, c.level), c.result) << c.level;
    // A swap changes which level stands at the current place, not the place itself; the refused
    // level 500 changes neither.
    EXPECT_EQ(gClonkit.clonkitCurrentPos, current);
    EXPECT_EQ(gClonkit.clonkitLevel, c.result ? c.level : before) << c.level;
    EXPECT_EQ(gClonkit.clonkitOrder[current], c.result ? c.level : before);
  }
  std::set<int> seen(gClonkit.clonkitOrder, gClonkit.clonkitOrder + 140);
  EXPECT_EQ(seen.size(), 140u);  // still every level once
}

TEST(ClonkitPreviews, FirstPageSkipsLevelsThatDoNotExist) {
  struct Case {
    int current, total, first;
    int shown[3];
  };
  // From 79 of 80 a page would run past the end, so it starts at 80 - 3 = 77. With two levels it
  // starts at 0 and the third place is -1 for no level.
  const Case cases[] = {
      {10, 80, 10, {10, 11, 12}}, {79, 80, 77, {77, 78, 79}}, {1, 2, 0, {0, 1, -1}},
      {0, 1, 0, {0, -1, -1}},     {0, 0, 0, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    int shown[3];
    EXPECT_EQ(FirstPreviewPage(c.current, c.total, shown), c.first) << c.total;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(shown[k], c.shown[k]) << c.total << " " << k;
  }
}

TEST_F(ClonkitSelectTest, PlaybackSpeedStaysWithinItsLimits) {
  ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
  // With no brick due, playback cannot end by itself, so the check that it is still on sees only
  // the effect of the key.
  for (auto& record : gClonkit.brickLevel.perfectTimes)
    for (auto& row : record.fallTime) std::fill(std::begin(row), std::end(row), kNeverFell);
  struct Case {
    int start, key, end;
  };
  const Case cases[] = {{12, kDikUp, 12}, {11, kDikUp, 12}, {1, kDikDown, 1}, {5, kDikDown, 4}};
  for (const Case& c : cases) {
    gPlaybackSpeed = c.start;
    gClonkit.playbackOn = 1;
    gKeyState[c.key] = 1;
    gKeyReleased = 1;
    RunClonkitPlayback(*world_);
    gKeyState[c.key] = 0;
    EXPECT_EQ(gPlaybackSpeed, c.end) << c.start;
    EXPECT_EQ(gClonkit.playbackOn, 1u);
  }
}

TEST_F(ClonkitSelectTest, PlaybackEndsByItselfAndReloadsWithTheClockPaused) {
  ASSERT_EQ(world_->LoadClonkitLevel(0), 1);
  const int level = gClonkit.clonkitLevel;
  const int bricks = Bricks();
  ASSERT_GT(bricks, 0);
  gClonkit.topTenTable = 0;
  gClonkit.playbackEntry = 4;
  BrickTimes& record = gClonkit.brickLevel.perfectTimes[4];
  // At double speed a brick recorded at 0.5 minutes is due when the clock reads 0.25.
  for (auto& row : record.fallTime) std::fill(std::begin(row), std::end(row), 0.5f);
  gPlaybackSpeed = 2;
  // Playback starts as the pause menu starts it: the level's clock paused
  // and at once resumed, so that no pause of an earlier run is counted.
  gClonkit.playbackOn = 1;
  PauseStopwatch(0);
  ResumeStopwatch(0);
  // Before a quarter of a minute at double speed nothing bursts.
  RunClonkitPlayback(*world_);
  // The stopwatch runs on real time, so the check is skipped if a slow machine has already passed
  // 15 seconds.
  if (ReadStopwatchMinutes(0) < 0.25f) {
    EXPECT_EQ(Bricks(), bricks);
  }
  EXPECT_EQ(gClonkit.playbackOn, 1u);
  // Every brick's time has passed: they all burst and the level comes back.
  for (auto& row : record.fallTime) std::fill(std::begin(row), std::end(row), -1.0f);
  // A single call bursts every brick, ends playback and reloads the same level with all its
  // bricks.
  RunClonkitPlayback(*world_);
  EXPECT_EQ(gClonkit.playbackOn, 0u);
  EXPECT_EQ(gClonkit.clonkitLevel, level);
  EXPECT_EQ(Bricks(), bricks);
  EXPECT_EQ(gStopwatches[0].paused, 1u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
