#pragma once
// The arena fixture with a clock the test moves by hand and the
// process-wide rule state reset: scoring, spawning and landing tests start
// from the same place every time.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/FrameTiming.h"
#include "options/MenuScreens.h"
#include "scores/SessionTotals.h"
#include "tests/tumblix/ArenaFixture.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Rules.h"
#include "tumblix/ScoreRules.h"

class RulesTest : public ArenaTest {
 protected:
  static inline int64_t now = 0;
  static int64_t FakeCounter() { return now; }

  void SetUp() override {
    ArenaTest::SetUp();
    now = 1'000'000'000;
    savedSource_ = gCounterSource;
    gCounterSource = &FakeCounter;
    gCounterFrequency = 10'000'000;
    gSpeedFactor = 1.0f;
    gSpeedLines = 0;
    gGameOverPending = 0;
    gSkipCount = 0;
    gPlayPaused = 0;
    gSessionStats = PlayerStatsRecord{};
    gSessionScoring = ScoringDetails{};
    std::fill(gSoundEffectOn, gSoundEffectOn + 8, 1u);
    SetScoreRuleDefaults(gScoreTable);
    settings().shapeCount = 1;
    for (int i = 0; i < 4; ++i) {
      shapes[i].spawnColumn = 5;
      shapes[i].spawnRow = 0;
    }
  }
  void TearDown() override { gCounterSource = savedSource_; }

  void Advance(double seconds) { now += static_cast<int64_t>(seconds * 10'000'000.0); }

  // Fills grid row r with blocks except the listed columns.
  void FillRow(int r, std::initializer_list<int> gaps = {}) {
    for (int c = 0; c < arena->columns; ++c) arena->grid[r][c] = 1;
    for (int c : gaps) arena->grid[r][c] = 0;
  }

 private:
  int64_t (*savedSource_)() = nullptr;
};
