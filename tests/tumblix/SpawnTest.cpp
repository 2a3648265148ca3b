// Spawning: the game-over test row, the row clearances, the never-ending
// rescue, tokens, the start row and the values a fresh shape starts with.
#include <gtest/gtest.h>

#include <set>

#include "common/ScreenStates.h"
#include "tests/tumblix/RulesFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Sets up blocked, paused or crowded arenas, calls SpawnShape on shape 0 and checks what the call
// leaves in the shape, arena, settings and seat records. A return of 0 means that this spawn did
// not happen, but 1 does not prove that a shape exists: a game over or a pause also returns 1, so
// hasShape is checked apart. Tests that spawn repeatedly mostly clear hasShape between calls, so
// that a shape seen afterwards comes from the latest one.
class SpawnTest : public RulesTest {
 protected:
  Player& p() { return shapes[0]; }
};

TEST_F(SpawnTest, ABlockInTheTestRowEndsTheGame) {
  gSpeedLines = 7;
  arena->grid[0][3] = 1;
  EXPECT_EQ(p().SpawnShape(-1, 1), 1);
  EXPECT_EQ(p().hasShape, 0u);
  EXPECT_EQ(arena->screenState, ScreenGameOver);
  EXPECT_EQ(settings().gameOverSound, 1);
  EXPECT_EQ(gGameOverPending, 1u);
  EXPECT_EQ(gSpeedLines, 0);
  EXPECT_EQ(seats[0].stats.spawnStamp, now);
}

// With 38 rows and offset 0, a block in row 9 leaves play going, while one in row 10 ends the
// game.
TEST_F(SpawnTest, TheTestRowOfATallArenaIsTenRowsDown) {
  arena->rows = 38;
  settings().gameOverRowOffset = 0;
  arena->grid[9][3] = 1;
  EXPECT_EQ(p().SpawnShape(4, 1), 1);
  EXPECT_EQ(p().hasShape, 1u);
  EXPECT_EQ(arena->screenState, 1u);
  p().hasShape = 0;
  arena->grid[10][3] = 1;
  p().SpawnShape(4, 1);
  EXPECT_EQ(p().hasShape, 0u);
  EXPECT_EQ(arena->screenState, ScreenGameOver);
}

// The rescue empties rows 0 and 1 but not row 2. The slowdown would give 2.5 - 2 = 0.5, so the
// floor of 1.0 applies.
TEST_F(SpawnTest, NeverEndingRescueClearsTheTopRowsAndSlowsDownOnce) {
  settings().neverEndingMode = 1;
  settings().activeSpeed = 2.5f;
  settings().neverEndSpeedDecrease = 2;
  arena->grid[0][3] = 1;
  arena->grid[1][4] = 2;
  arena->grid[2][5] = 3;
  EXPECT_EQ(p().SpawnShape(4, 1), 1);
  EXPECT_EQ(arena->screenState, 1u);
  EXPECT_EQ(p().hasShape, 1u);
  EXPECT_FLOAT_EQ(settings().activeSpeed, 1.0f);  // not below 1.0
  EXPECT_EQ(settings().neverEndReductions, 1);
  EXPECT_EQ(seats[0].scoring.neverEndings, 1);
  EXPECT_EQ(arena->neverEndShatter, 1u);
  EXPECT_EQ(arena->grid[0][3], 0);
  EXPECT_EQ(arena->grid[1][4], 0);
  EXPECT_EQ(arena->grid[2][5], 3);

  // While the rescue is still shattering, another blocked spawn costs nothing.
  settings().activeSpeed = 5.0f;
  // neverEndShatter is still set from the first rescue; a second charge would have lowered the
  // speed from 5.0 to 3.0.
  arena->grid[0][3] = 1;
  p().hasShape = 0;
  p().SpawnShape(4, 1);
  EXPECT_FLOAT_EQ(settings().activeSpeed, 5.0f);
  EXPECT_EQ(settings().neverEndReductions, 1);
}

TEST_F(SpawnTest, NeverEndingLimitsEndTheGame) {
  settings().neverEndingMode = 1;
  settings().neverEndingDuration = 10;
  gSessionScoring.lines = 10;
  arena->grid[0][3] = 1;
  p().SpawnShape(4, 1);
  EXPECT_EQ(arena->screenState, ScreenGameOver);

  // The first ending left the game-over state, so it is reset here. The block at row 0, column 3
  // is not placed again: the second spawn relies on it still standing.
  arena->screenState = 1;
  settings().neverEndingDuration = 0;
  settings().neverEndReductionLimit = 2;
  settings().neverEndReductions = 2;
  p().SpawnShape(4, 1);
  EXPECT_EQ(arena->screenState, ScreenGameOver);
}

TEST_F(SpawnTest, RowClearanceLimitTwoEndsTheGameAtTheThirdBlockedSpawn) {
  settings().rowClearGameOverLine = 1;
  settings().rowClearanceLimit = 2;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // Each attempt needs a full row again, because an allowed clearance uses up one of the two and
    // play goes on.
    FillRow(0);
    p().hasShape = 0;
    p().SpawnShape(4, 1);
    if (attempt < 3) {
      EXPECT_EQ(arena->screenState, 1u) << attempt;
      EXPECT_EQ(arena->rowClearances, attempt);
    }
  }
  EXPECT_EQ(arena->screenState, ScreenGameOver);
}

TEST_F(SpawnTest, TokensTakeTheirCellsAndCellSize) {
  arena->cellSize = 24;
  p().baseCellSize = 13;
  p().spawnRow = 3;
  p().spawnColumn = 6;
  EXPECT_EQ(p().SpawnShape(7, 0), 1);
  EXPECT_EQ(p().baseCellSize, 13);  // kind 7 keeps its cell size
  EXPECT_EQ(p().cells[0] + p().cells[1] + p().cells[2], 3u);
  EXPECT_EQ(p().halfCellX, 1u);
  EXPECT_EQ(p().SpawnShape(9, 0), 1);
  EXPECT_EQ(p().baseCellSize, 24);
  EXPECT_EQ(p().row, 3);
  EXPECT_EQ(p().column, 6);
  int filled = 0;
  for (uint32_t c : p().cells) filled += c != 0;
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(p().halfCellX, 0u);
  EXPECT_EQ(p().shapeKind, 9);
}

// A variation of 3 takes 0, 1 or 2 rows off spawnRow 5. If these are equally likely, 60 spawns
// miss one of them with a chance of about 1 in 10 billion.
TEST_F(SpawnTest, SpawnRowVariationStartsUpToTwoRowsHigher) {
  settings().spawnRowVariation = 3;
  p().spawnRow = 5;
  std::set<int> rows;
  for (int i = 0; i < 60; ++i) {
    p().hasShape = 0;
    ASSERT_EQ(p().SpawnShape(4, 1), 1);
    rows.insert(p().row);
  }
  EXPECT_EQ(rows, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(p().previousPos[1], p().row);
}

TEST_F(SpawnTest, AFreshShapeStartsFromItsSettings) {
  settings().dropSensitivity = 150;
  settings().activeSpeed = 3.7f;
  arena->shapeLanded = 1;
  p().frameTimers[9] = 0.6f;
  EXPECT_EQ(p().SpawnShape(-1, 1), 1);
  EXPECT_EQ(settings().dropSensitivity, 100);
  // The fall step is the whole part of 3.7, while speed keeps the fraction.
  EXPECT_EQ(p().fallStep, 3);
  EXPECT_FLOAT_EQ(p().speed, 3.7f);
  EXPECT_FLOAT_EQ(p().frameTimers[9], 0.0f);
  EXPECT_EQ(arena->shapeLanded, 0u);
  EXPECT_EQ(p().slideSoundPending, 1u);
  EXPECT_EQ(p().markedCells[3][9], -1);
  EXPECT_EQ(seats[0].scoring.spawnStamp, now);
}

TEST_F(SpawnTest, SpawnsFromTheLineupInItsOrder) {
  arena->RefillLineup(1);
  arena->NextShape();
  std::vector<int> expected, got;
  for (int i = 0; i < 10; ++i) {
    // Read before the spawn, which takes this shape and moves the lineup on by itself.
    expected.push_back(arena->currentShape);
    p().hasShape = 0;
    ASSERT_EQ(p().SpawnShape(-1, 1), 1);
    got.push_back(p().shapeKind);
  }
  EXPECT_EQ(got, expected);
}

TEST_F(SpawnTest, NothingSpawnsWhilePlayIsPaused) {
  gPlayPaused = 1;
  EXPECT_EQ(p().SpawnShape(-1, 1), 1);
  EXPECT_EQ(p().hasShape, 0u);
}

TEST_F(SpawnTest, OneShapeAtATimeWaitsForAShapeNearTheTop) {
  settings().spawnSwitch = 1;
  settings().shapeCount = 2;
  Spawn(1, 1, 1, 10);
  EXPECT_EQ(p().SpawnShape(4, 1), 0);
  EXPECT_EQ(p().hasShape, 0u);
  // Moving the other shape down to row 6 is enough to let the same call succeed.
  shapes[1].row = 6;
  EXPECT_EQ(p().SpawnShape(4, 1), 1);
}

TEST_F(SpawnTest, ALineupShapeWithNoSafePlaceIsSkippedAtMostFourTimes) {
  for (int r = 2; r < arena->rows; ++r) FillRow(r, {r % arena->columns});
  arena->RefillLineup(1);
  arena->NextShape();
  for (int skip = 1; skip <= 4; ++skip) {
    const int before = arena->settings->lineupIndex;
    EXPECT_EQ(p().SpawnShape(-1, 1), 0) << skip;
    EXPECT_EQ(p().hasShape, 0u);
    EXPECT_EQ(gSkipCount, static_cast<uint32_t>(skip));
    EXPECT_NE(arena->settings->lineupIndex, before);  // the lineup moved on
  }
  // The fifth try spawns despite the unchanged stack and resets the skip count, so a bad stack
  // cannot hold up play forever.
  EXPECT_EQ(p().SpawnShape(-1, 1), 1);
  EXPECT_EQ(p().hasShape, 1u);
  EXPECT_EQ(gSkipCount, 0u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
