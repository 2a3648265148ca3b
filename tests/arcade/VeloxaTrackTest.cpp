#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/FrameTiming.h"
#include "scenery/LevelScenery.h"
#include "tests/arcade/VeloxaFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using VeloxaTrackTest = VeloxaTest;

struct Filled {
  std::vector<uint8_t> cells;
  std::vector<int32_t> pieces;  // column, row and speeds of every race piece
};

Filled Snapshot() {
  Filled f;
  for (int r = 0; r < gArena.rows; ++r)
    for (int c = 0; c < kTrackColumns; ++c) f.cells.push_back(gArena.grid[r][c] != 0);
  for (const auto& pool : gVeloxa.pieces) {
    for (const RacePiece& p : pool) {
      f.pieces.insert(f.pieces.end(), {p.column, p.row, p.pieceVelocityX, p.pieceVelocityY});
    }
  }
  return f;
}

bool WallValueFits(int r, int c) {
  const int q = r % 2 == 0 ? (c % 2 ? 1 : 0) : (c % 2 ? 2 : 3);
  return gArena.grid[r][c] == 1 + q;
}

// The filled cells of every track from seed 4242, as this build lays them.
constexpr uint32_t kTrackHashes[kTrackCount] = {
#include "tests/arcade/VeloxaTrackHashes.inc"
};

TEST_F(VeloxaTrackTest, EveryTrackLaysItsOwnCellsFromOneSeed) {
  for (int track = 0; track < kTrackCount; ++track) {
    SCOPED_TRACE(track);
    Build(track, 4242);
    EXPECT_EQ(FilledHash(), kTrackHashes[track]);
  }
}

TEST_F(VeloxaTrackTest, OneSeedRebuildsTheSameTrackWhateverTheCraftAndSpeed) {
  for (int track : {0, 1, 7, 12, 15, 16, 21, 23, 26, 28, 32}) {
    SCOPED_TRACE(track);
    gVeloxaFixedClock = 1000;
    Build(track, 777, 0, 0, 0);
    const Filled first = Snapshot();
    std::vector<int32_t> grid(&gArena.grid[0][0], &gArena.grid[0][0] + 21 * kTrackColumns);
    // Another clock draws another track colour; the cells filled stay.
    gVeloxaFixedClock = 99991;
    Build(track, 777, 0, 1, 3);
    const Filled second = Snapshot();
    EXPECT_EQ(first.cells, second.cells);
    EXPECT_EQ(first.pieces, second.pieces);
    // With the clock held still the grid is the same value for value.
    gVeloxaFixedClock = 1000;
    Build(track, 777, 0, 1, 2);
    std::vector<int32_t> again(&gArena.grid[0][0], &gArena.grid[0][0] + 21 * kTrackColumns);
    EXPECT_EQ(grid, again);
  }
}

TEST_F(VeloxaTrackTest, ARaceAndASprintFromOneSeedDiffer) {
  Build(0, 31337, 0);
  const Filled race = Snapshot();
  Build(0, 31337, 1);
  const Filled sprint = Snapshot();
  EXPECT_NE(race.cells, sprint.cells);
}

TEST_F(VeloxaTrackTest, FinishStripWallsAndSolidEnd) {
  struct Case {
    int track, raceClass, stripFirst, stripLast;
  };
  const Case cases[] = {{0, 0, 20, 169}, {0, 1, 1320, 1499}, {15, 0, 20, 169}, {28, 1, 1320, 1499}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.track * 10 + k.raceClass);
    Build(k.track, 55, k.raceClass);
    const int rows = gArena.rows;
    for (int c = 0; c < kTrackColumns; ++c) {
      const bool strip = c >= k.stripFirst && c <= k.stripLast;
      if (strip) {
        // The strip's pairs share one colour; wall pairs never do.
        if ((c - k.stripFirst) % 2 == 0 && c + 1 <= k.stripLast) {
          EXPECT_EQ(gArena.grid[0][c], gArena.grid[0][c + 1]) << c;
        }
        EXPECT_GE(gArena.grid[0][c], 1);
        EXPECT_LE(gArena.grid[0][c], 111);
      } else {
        EXPECT_TRUE(WallValueFits(0, c)) << c;
      }
      if (c >= 1 && c <= 1498) {
        EXPECT_TRUE(WallValueFits(rows - 1, c)) << c;
      }
    }
    for (int r = 1; r < rows; ++r) {
      EXPECT_TRUE(WallValueFits(r, 0)) << r;
      EXPECT_TRUE(WallValueFits(r, kTrackColumns - 1)) << r;
      for (int c = 1480; c < kTrackColumns; ++c) EXPECT_NE(gArena.grid[r][c], 0) << r << "," << c;
    }
  }
}

TEST_F(VeloxaTrackTest, SweepStartsFourColumnsBehindTheStartPiece) {
  for (uint32_t seed : {1u, 2u, 3u, 9u}) {
    SCOPED_TRACE(seed);
    Build(0, seed);
    const int first = 20 + gVeloxa.startColumns;
    for (int c = first; c < first + 4; ++c)
      for (int r = 1; r < gArena.rows - 1; ++r) EXPECT_EQ(gArena.grid[r][c], 0) << r << "," << c;
    // The first tunnel piece stands at row 1 of the first swept column.
    int filled = 0;
    for (int r = 1; r < gArena.rows - 1; ++r) filled += gArena.grid[r][first + 4] != 0;
    EXPECT_GT(filled, 0);
  }
}

// A frame-rate panel showing at a race start starts counting over the race;
// a hidden or counting panel is left as it is.
TEST_F(VeloxaTrackTest, BuildTurnsTheFrameRatePanelToCounting) {
  const uint32_t savedMode = gFpsPanelMode, savedReset = gFpsWindowReset;
  struct Case {
    uint32_t mode, mode_after, reset_after;
  };
  const Case cases[] = {{0, 0, 0}, {1, 2, 1}, {2, 2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    gFpsPanelMode = k.mode;
    gFpsWindowReset = 0;
    Build(3, 8);
    EXPECT_EQ(gFpsPanelMode, k.mode_after);
    EXPECT_EQ(gFpsWindowReset, k.reset_after);
  }
  gFpsPanelMode = savedMode;
  gFpsWindowReset = savedReset;
}

// The race's star field: star mode on, half the screen high behind the
// 11-row tracks and the whole screen behind the 21-row ones.
TEST_F(VeloxaTrackTest, StarFieldHeightByTrack) {
  const uint32_t savedMode = gLevelScenery.starMode;
  const int32_t savedHeight = gLevelScenery.starFieldHeight;
  struct Case {
    int track, height;
  };
  const Case cases[] = {{0, 300}, {10, 300}, {11, 600}, {32, 600}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.track);
    gLevelScenery.starMode = 0;
    gLevelScenery.starFieldHeight = -1;
    Build(k.track, 8);
    EXPECT_EQ(gLevelScenery.starMode, 1u);
    EXPECT_EQ(gLevelScenery.starFieldHeight, k.height);
  }
  gLevelScenery.starMode = savedMode;
  gLevelScenery.starFieldHeight = savedHeight;
}

// Cells are 30 pixels at scale 1 on every track, the 21-row ones too (their
// bottom row then lies partly below the 600-pixel screen); the racers' base
// cell size is the same.
TEST_F(VeloxaTrackTest, CellsAreThirtyPixelsOnElevenAndTwentyOneRowTracks) {
  struct Case {
    int track, rows;
  };
  const Case cases[] = {{0, 11}, {10, 11}, {11, 21}, {32, 21}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.track);
    gArena.cellSize = 20;
    Build(k.track, 8);
    EXPECT_EQ(gArena.rows, k.rows);
    EXPECT_EQ(gArena.cellSize, 30);
    EXPECT_EQ(gVeloxa.cellBase, 30);
  }
}

TEST_F(VeloxaTrackTest, SpeedClassesGiveBaseAndTopSpeeds) {
  struct Case {
    uint32_t speedClass;
    int base, top;
  };
  const Case cases[] = {{0, 17, 31}, {1, 20, 34}, {2, 22, 36}, {3, 25, 38}, {7, 20, 30}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.speedClass);
    Build(3, 8, 0, 0, k.speedClass);
    EXPECT_EQ(gVeloxa.baseSpeed, k.base);
    EXPECT_EQ(gVeloxa.topSpeed, k.top);
  }
}

TEST_F(VeloxaTrackTest, TuningWordsPieceCountsAndFloorsPerTrack) {
  struct Case {
    int track, a, b, columns, boost;
    std::vector<int> counts;
  };
  // Speed class 1: base 20, top 34.
  const Case cases[] = {
      {0, 1, 3, 14, 23, {}},           {1, 2, 3, 40, 24, {20, 15, 4, 3, 15, 1, 5, 2}},
      {2, 2, 4, 8, 23, {15, 15, 2, 1, 10, 0, 0, 1}}, {3, 2, 3, 8, 23, {}},
      {4, 2, 3, 30, 25, {}},           {5, 2, 3, 40, 25, {}},
      {6, 2, 3, 8, 23, {}},            {7, 3, 2, 30, 23, {5, 10, 3, 2, 15, 2, 3, 2}},
      {8, 10, 20, 5, 39, {0, 15, 0, 0, 15, 0, 2, 0}}, {9, 5, 6, 5, 39, {20, 10, 0, 0, 0, 0, 1, 0}},
      {10, 2, 3, 40, 25, {}},          {11, 1, 2, 20, 24, {}},
      {12, 1, 2, 20, 23, {}},          {14, 1, 2, 20, 23, {}},
      {17, 2, 2, 20, 23, {}},          {21, 1, 2, 20, 24, {}},
      {28, 1, 2, 20, 23, {}},          {29, 1, 2, 20, 23, {5, 10, 3, 2, 15, 2, 3, 2}},
      {31, 1, 2, 20, 23, {15, 15, 2, 1, 10, 0, 0, 1}}, {32, 1, 2, 20, 23, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.track);
    Build(k.track, 12);
    EXPECT_EQ(gVeloxa.oddsA, k.a);
    EXPECT_EQ(gVeloxa.oddsB, k.b);
    EXPECT_EQ(gVeloxa.boostColumns, k.columns);
    EXPECT_EQ(gVeloxa.boostSpeed, k.boost);
    std::vector<int> counts = k.counts.empty() ? std::vector<int>(8, 0) : k.counts;
    for (int i = 0; i < kRacePools; ++i) {
      EXPECT_EQ(gVeloxa.pieceCount[i], counts[i]) << i;
      EXPECT_EQ(gVeloxa.pieceFloor[i], counts[i]) << i;
    }
    EXPECT_EQ(gVeloxa.ballCount, 0);
    EXPECT_EQ(gVeloxa.spawnLimit, 0);
  }
}

TEST_F(VeloxaTrackTest, RacePiecesStartOnFreeCellsAtTheirSpeeds) {
  Build(0, 5);
  for (const auto& pool : gVeloxa.pieces) {
    for (const RacePiece& p : pool) {
      EXPECT_EQ(gArena.grid[p.row][p.column], 0);
      EXPECT_GE(p.pieceVelocityX, 2);
      EXPECT_LE(p.pieceVelocityX, 6);
      EXPECT_GE(p.pieceVelocityY, 2);
      EXPECT_LE(p.pieceVelocityY, 4);
    }
  }
  EXPECT_EQ(gVeloxa.racers[0].column, 24);
  EXPECT_EQ(gVeloxa.racers[0].row, 4);
  EXPECT_EQ(gVeloxa.racers[1].row, 6);
}

TEST_F(VeloxaTrackTest, CarvedTrackKeepsItsTopWallAndSolidFill) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    Build(28, seed, 1);
    for (int c = 0; c < kTrackColumns; ++c) ASSERT_NE(gArena.grid[0][c], 0) << c;
    // The carving opens the track: something is empty after the start piece.
    int empty = 0;
    for (int r = 1; r < gArena.rows - 1; ++r)
      for (int c = 60; c < 1480; ++c) empty += gArena.grid[r][c] == 0;
    EXPECT_GT(empty, 1000);
  }
}

TEST_F(VeloxaTrackTest, BrokenPiecesAreNamedAndTheBuildEnds) {
  auto board = std::make_unique<ObjectBoard>();
  std::memset(board.get(), 0, sizeof *board);
  board->rows = 3;
  board->columns = 0;  // no columns
  const auto noColumns = Bytes(board.get(), sizeof *board);
  board->rows = 11;    // too tall for a random row of an 11-row track
  board->columns = 4;
  const auto tooTall = Bytes(board.get(), sizeof *board);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {{"short", {1, 2, 3}}, {"garbage", std::vector<uint8_t>(kObjectBoardSize, 0xFF)},
                        {"no columns", noColumns}, {"too tall", tooTall}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Every tunnel and space piece broken: the chains of track 0 and the
    // scatter of track 5 run on whatever board was read before.
    for (int n = 0; n < 21; ++n) Replace("tr_tobj" + std::to_string(n) + ".tro", k.bytes);
    for (int n = 0; n < 70; ++n) Replace("tr_robj" + std::to_string(n) + ".tro", k.bytes);
    for (int track : {0, 5, 10}) {
      testing::internal::CaptureStderr();
      Build(track, 3);
      const std::string err = testing::internal::GetCapturedStderr();
      // A tall piece is fine in a chain at row 1; only a random row needs the room.
      const bool chainOnly = std::string(k.name) == "too tall" && track == 0;
      EXPECT_EQ(gVeloxa.unreadablePieces > 0, !chainOnly);
      // Each broken file is named at most once however often it is drawn.
      for (int n = 0; n < 21; ++n) {
        const std::string name = "tr_tobj" + std::to_string(n) + ".tro\n";
        const size_t at = err.find(name);
        if (at != std::string::npos) {
          EXPECT_EQ(err.find(name, at + 1), std::string::npos) << name;
        }
      }
      if (track == 0 && !chainOnly) {
        EXPECT_NE(err.find("tr_tobj"), std::string::npos);
      }
      for (int c = 1480; c < kTrackColumns; ++c) EXPECT_NE(gArena.grid[5][c], 0);
    }
  }
  // A missing start piece: the build goes on and names it.
  for (int n = 0; n < 7; ++n) std::filesystem::remove("Veloxa/tr_start" + std::to_string(n) + ".tro");
  testing::internal::CaptureStderr();
  Build(0, 3);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("tr_start"), std::string::npos);
  EXPECT_GE(gVeloxa.startColumns, 1);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
