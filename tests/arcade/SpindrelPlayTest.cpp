// Spindrel play on a game started from its start screen: landing and
// scoring, erasing, white sides, chains, removal and settling, motion,
// turning, game over, restarts and the colour counts.
#include "tests/arcade/SpindrelFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

TEST_F(SpindrelTest, TheMenuStartsABoardOfSevenByFourteen) {
  Play(3);
  EXPECT_EQ(gArena.rows, 14);
  EXPECT_EQ(gArena.columns, 7);
  EXPECT_EQ(gArena.cellSize, static_cast<int>(40 * gUiScale));
  EXPECT_NE(gArena.settings->wrapAround, 0);
  EXPECT_EQ(W().demoMode, 0u);
  EXPECT_EQ(gGameWorld.seats[0]->computer, 0u);
  EXPECT_EQ(gGameWorld.seats[0]->active, 1u);
}

// A landing scores its base by matching sides times (1 + cradles erased) and
// counts into the statistics words; "the masters" needs all four sides.
TEST_F(SpindrelTest, LandingScoresAndCounts) {
  struct Case {
    const char* name;
    int mode;
    bool below, left, right;  // neighbours whose facing side is colour 1
    int matches, erased, score;
  } cases[] = {
      {"no match", 3, false, false, false, 0, 0, 100},
      {"single", 3, true, false, false, 1, 0, 250},
      {"double", 3, true, true, false, 2, 0, 700},
      {"triple erases four", 3, true, true, true, 3, 4, 1700 * 5},
      {"the masters keeps a triple", 4, true, true, true, 3, 0, 1700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(c.mode);
    ClearBoard();
    ZeroStats();
    if (c.below) Put(13, 3, C(5, 1, 6, 7));
    else Put(13, 3, C(5, 2, 6, 7));
    if (c.left) Put(12, 2, C(8, 9, 3, 1));
    if (c.right) Put(12, 4, C(8, 9, 1, 3));
    Falling(12, 3, C(1, 4, 1, 1));
    const float colors = W().spindrelColorCount;
    ASSERT_EQ(W().LandCradle(), 1);
    const PlayerStatsRecord& s = Stats();
    EXPECT_EQ(P().hasShape, 0u);
    EXPECT_EQ(s.totalScore, c.score);
    EXPECT_EQ(s.singles, c.matches == 1 ? 1 : 0);
    EXPECT_EQ(s.doubles, c.matches == 2 ? 1 : 0);
    EXPECT_EQ(s.triples, c.matches == 3 ? 1 : 0);
    EXPECT_EQ(s.plexorns, c.matches);
    EXPECT_EQ(s.totalLines, c.erased);
    EXPECT_EQ(s.landings, 1);
    EXPECT_EQ(s.errors, c.matches == 0 ? 1 : 0);
    EXPECT_EQ(s.kind0Landings, c.erased > 0 ? 1 : 0);
    EXPECT_FLOAT_EQ(W().spindrelColorCount, colors + (c.erased > 0 ? 1.0f / 3.0f : 0.0f));
    EXPECT_FLOAT_EQ(W().spindrelFallSpeed, 0.5f + c.erased * 4.0f / 60.0f);
    EXPECT_EQ(gArena.grid[12][3], c.erased ? 0 : 1);
    EXPECT_EQ(Count(), 1 + c.below * 0 + c.left + c.right + 1 - c.erased);
  }
}

// A white side facing an occupied neighbour takes the neighbour's colour for
// good; two facing white sides match; a white side with nothing beside it
// stays white.
TEST_F(SpindrelTest, WhiteSidesAdoptTheColourTheyFace) {
  Play(3);
  ClearBoard();
  Put(13, 0, C(2, 3, 4, 9));                // its right faces the white left of (13, 1)
  Put(13, 1, C(2, 17, 17, 17));             // top white with nothing above, right white facing white
  Put(13, 2, C(2, 3, 17, 5));
  EXPECT_EQ(W().ClearMatchedCradles(), 0);
  const Cradle middle = ReadCellCradle(13, 1);
  EXPECT_EQ(middle.sides[CradleLeft], 9);
  EXPECT_EQ(middle.sides[CradleRight], 17);  // matched the white it faces
  EXPECT_EQ(middle.sides[CradleTop], 17);
  EXPECT_EQ(ReadCellCradle(13, 2).sides[CradleLeft], 17);

  // White sides on three faces erase a cradle whatever its neighbours are.
  ClearBoard();
  Put(13, 0, C(2, 3, 4, 9));
  Put(13, 2, C(2, 3, 6, 5));
  Put(12, 1, C(7, 3, 4, 5));
  Put(13, 1, C(2, 17, 17, 17));
  EXPECT_EQ(W().ClearMatchedCradles(), 4);
  EXPECT_EQ(Count(), 0);
}

// An erased chain cradle spreads the erasure to every cradle joined through
// equal facing colours, across the board; a plain one does not.
TEST_F(SpindrelTest, AChainSpreadsAcrossTheBoard) {
  for (int kind : {kCradlePlain, kCradleChain}) {
    SCOPED_TRACE(kind);
    Play(3);
    ClearBoard();
    // The bottom row joined left to right through colour 4 (each right side
    // faces a left side of 4), and up column 6 through colour 6; no cradle
    // there has three matching sides.
    for (int c = 0; c < 7; ++c) Put(13, c, C(1, c == 0 ? 3 : (c == 6 ? 6 : 2), 4, 4));
    for (int r = 9; r < 13; ++r) Put(r, 6, C(6, 6, 8, 9));
    // A triple at (12, 1): above (11, 1), left (12, 0), right (12, 2); its
    // left neighbour joins the bottom row through colour 3.
    Put(11, 1, C(6, 9, 9, 9));
    Put(12, 0, C(3, 3, 3, 5));
    Put(12, 2, C(3, 3, 5, 3));
    Put(12, 1, C(7, 6, 5, 5, kind));
    const int erased = W().ClearMatchedCradles();
    if (kind == kCradleChain) {
      EXPECT_EQ(erased, 4 + 7 + 4);
      EXPECT_EQ(Count(), 0);
    } else {
      EXPECT_EQ(erased, 4);
      EXPECT_EQ(gArena.grid[13][0], 1);
      EXPECT_EQ(gArena.grid[12][6], 1);
    }
  }
}

// A removal drops the cradles above by one cell, drawn one cell higher until
// they settle; a settled row that matches is erased without score.
TEST_F(SpindrelTest, RemovalDropsAndSettledRowsEraseUnscored) {
  Play(3);
  ClearBoard();
  ZeroStats();
  const int cell = gArena.cellSize;
  Put(13, 3, C(1, 2, 3, 4));
  Put(12, 3, C(1, 2, 3, 4));
  Put(11, 3, C(5, 6, 7, 8));
  // Beside row 12 once the column drops: a triple for (12, 3)'s new cradle.
  Put(13, 2, C(9, 9, 9, 7));
  Put(13, 4, C(9, 9, 8, 9));
  ASSERT_EQ(W().RemoveCradle(3, 13), 1);
  EXPECT_EQ(gArena.grid[11][3], 0);
  EXPECT_EQ(gArena.grid[12][3], 1);
  EXPECT_EQ(gArena.grid[13][3], 1);
  EXPECT_EQ(ReadCellCradle(13, 3).sides[CradleTop], 2);
  EXPECT_EQ(ReadCellCradle(12, 3).sides[CradleBottom], 5);
  EXPECT_FLOAT_EQ(gArena.cellFallOffsets[13][3], static_cast<float>(cell));
  EXPECT_FLOAT_EQ(gArena.cellFallOffsets[12][3], static_cast<float>(cell));
  // (13, 3) now has top 2 facing bottom 5, left 3 facing 7, right 4 facing 8:
  // nothing; make the settled bottom row a triple with its neighbours.
  WriteCellCradle(13, 3, C(9, 5, 7, 8));
  Put(12, 3, C(5, 6, 7, 8));
  P().hasShape = 1;
  P().row = -2;
  P().column = 0;
  W().spindrelFallSpeed = 0;
  int frames = 0;
  while (gArena.cellFallOffsets[13][3] > 0 && frames < 100) {
    W().PlaySpindrel(nullptr);
    ++frames;
  }
  EXPECT_EQ(frames, (cell + 5) / 6);
  // The settled bottom cradle matched above, left and right: all four went,
  // and nothing was scored.
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(Stats().totalScore, 0);
  EXPECT_EQ(Stats().totalLines, 0);
}

// A cradle held on a stack only by its sideways offset keeps falling; one
// sitting in its cell lands.
TEST_F(SpindrelTest, ACradleHeldBySideOffsetKeepsFalling) {
  Play(3);
  ClearBoard();
  Put(13, 4, C(1, 2, 3, 4));
  Falling(12, 3, C(5, 6, 7, 8));
  P().subX = 10;  // overlapping column 4, which is filled below
  EXPECT_EQ(W().LandCradle(), 1);
  EXPECT_EQ(P().hasShape, 1u);
  EXPECT_EQ(P().subX, 10);
  EXPECT_EQ(gArena.grid[12][3], 0);
  Falling(12, 4, C(5, 6, 7, 8));
  EXPECT_EQ(W().LandCradle(), 1);
  EXPECT_EQ(P().hasShape, 0u);
  EXPECT_EQ(gArena.grid[12][4], 1);
}

// A column filled to row 0 ends the game when the next cradle lands on it
// above the board; the state becomes 1 only from 0.
TEST_F(SpindrelTest, GameOverOnce) {
  for (int before : {0, 2, -1}) {
    SCOPED_TRACE(before);
    Play(3);
    ClearBoard();
    for (int r = 0; r < 14; ++r) Put(r, 3, C(r % 5, (r + 1) % 5, 10, 11));
    Falling(-1, 3, C(15, 16, 12, 13));
    W().spindrelState = before;
    W().spindrelFallSpeed = 5;
    W().PlaySpindrel(nullptr);
    // 0 becomes 1; 2 (a name being entered) stays; -1 starts a new game.
    EXPECT_EQ(W().spindrelState, before == 0 ? 1 : (before == 2 ? 2 : 0));
    if (before == 0) {
      W().PlaySpindrel(nullptr);
      EXPECT_EQ(W().spindrelState, 1);
      EXPECT_EQ(P().hasShape, 1u);
    }
  }
}

// The game over hands the result to the Spindrel tables through the screen.
TEST_F(SpindrelTest, GameOverGoesToTheTables) {
  Play(3);
  ClearBoard();
  for (int r = 0; r < 14; ++r) Put(r, 3, C(r % 5, (r + 1) % 5, 10, 11));
  Falling(-1, 3, C(15, 16, 12, 13));
  W().spindrelFallSpeed = 5;
  RunSpindrelBlock();
  EXPECT_NE(W().spindrelState, 0);
  EXPECT_NE(W().spindrelState, 1);
  EXPECT_EQ(gFrontEnd.tableReturnScreen, ScreenSpindrel);
}

// The colour count of a new game or level by mode and level, and its caps.
TEST_F(SpindrelTest, ColourCountsByModeAndLevel) {
  struct Case {
    int mode;
    float level;
    int levelUp;
    float colors;
  } cases[] = {
      {0, 1, 0, 5},  {1, 1, 0, 6},  {1, 2, 1, 6},  {1, 3, 1, 8}, {1, 5, 1, 10}, {1, 8, 1, 13},
      {1, 9, 1, 13}, {2, 1, 0, 10}, {3, 1, 0, 10}, {4, 1, 0, 7}, {5, 1, 0, 10},
  };
  Play(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " level " << c.level);
    W().spindrelMode = c.mode;
    W().spindrelLevel = c.level - 1;
    W().NewSpindrelGame(1, c.levelUp);
    EXPECT_FLOAT_EQ(W().spindrelLevel, c.levelUp ? c.level : 1.0f);
    EXPECT_FLOAT_EQ(W().spindrelColorCount, c.colors);
  }
  // Level 9 is the last: a level-up there stays at 9.
  W().spindrelMode = 1;
  W().spindrelLevel = 9;
  W().NewSpindrelGame(1, 1);
  EXPECT_FLOAT_EQ(W().spindrelLevel, 9.0f);

  // Erasing landings raise the count by a third, up to 5 in "beginner" and
  // 17 elsewhere.
  for (int mode : {0, 3}) {
    W().spindrelMode = mode;
    W().NewSpindrelGame(1, 0);
    for (int k = 0; k < 60; ++k) {
      ClearBoard();
      Put(13, 3, C(5, 1, 6, 7));
      Put(12, 2, C(8, 9, 3, 1));
      Put(12, 4, C(8, 9, 1, 3));
      Falling(12, 3, C(1, 4, 1, 1));
      W().LandCradle();
    }
    EXPECT_FLOAT_EQ(W().spindrelColorCount, mode == 0 ? 5.0f : 17.0f);
    // New cradles draw from the colours below the count (and white).
    for (int k = 0; k < 200; ++k) {
      W().NewCradle();
      for (int32_t side : P().cradle.sides) {
        EXPECT_TRUE(side == kSpindrelWhite || side < static_cast<int>(W().spindrelColorCount)) << side;
      }
    }
  }
}

// Holding spin turns the cradle again and again; a tap gives exactly one
// quarter turn, finished after the key is let go.
TEST_F(SpindrelTest, ATappedSpinTurnsExactlyOnce) {
  Play(3);
  ClearBoard();
  const int spinKey = KeyOf(SeatSpin);
  Falling(0, 3, C(1, 2, 3, 4));
  W().spindrelFallSpeed = 0;
  gKeyState[spinKey] = 0x80;
  RunSpindrelBlock();
  gKeyState[spinKey] = 0;
  EXPECT_GT(W().spindrelTurnTimer, 0.0f);
  for (int k = 0; k < 40; ++k) RunSpindrelBlock();
  EXPECT_EQ(W().spindrelTurnTimer, 0.0f);
  // One quarter clockwise: right = old top, top = old left, left = old
  // bottom, bottom = old right.
  const Cradle& c = P().cradle;
  EXPECT_EQ(c.sides[CradleRight], 2);
  EXPECT_EQ(c.sides[CradleTop], 3);
  EXPECT_EQ(c.sides[CradleLeft], 1);
  EXPECT_EQ(c.sides[CradleBottom], 4);

  // Held for 60 frames: several quarter turns.
  int turns = 0;
  Cradle before = P().cradle;
  gKeyState[spinKey] = 0x80;
  for (int k = 0; k < 60; ++k) {
    RunSpindrelBlock();
    if (std::memcmp(&before, &P().cradle, sizeof before) != 0) ++turns;
    before = P().cradle;
  }
  gKeyState[spinKey] = 0;
  EXPECT_GE(turns, 3);
}

// Moving wraps at the side edges ("Wrap Around"); matching never wraps.
TEST_F(SpindrelTest, MovesWrapButMatchingDoesNot) {
  Play(3);
  ClearBoard();
  Falling(5, 0, C(1, 2, 3, 4));
  W().spindrelFallSpeed = 0;
  const int leftKey = KeyOf(SeatMoveLeft);
  gKeyState[leftKey] = 0x80;
  int frames = 0;
  while (P().column == 0 && frames < 100) {
    RunSpindrelBlock();
    ++frames;
  }
  gKeyState[leftKey] = 0;
  EXPECT_EQ(P().column, 6);
  for (int k = 0; k < 40; ++k) RunSpindrelBlock();
  EXPECT_EQ(P().subX, 0) << "the released cradle slides into a cell";

  // A cradle in column 0 faces nothing across the left edge.
  ClearBoard();
  Put(13, 6, C(1, 1, 1, 1));
  Put(13, 1, C(1, 1, 9, 1));
  Falling(13, 0, C(1, 1, 1, 1));
  int row = 0;
  EXPECT_EQ(W().CountLandingMatches(0, &P().cradle, &row, 0), 0);
  EXPECT_EQ(row, 13);
  Put(13, 0, C(1, 1, 1, 1));
  Put(12, 0, C(1, 1, 1, 1));
  EXPECT_EQ(W().ClearMatchedCradles(), 0);
}

// The switch swaps the left and right sides once per press.
TEST_F(SpindrelTest, TheSwitchSwapsTheSidesOncePerPress) {
  Play(3);
  ClearBoard();
  Falling(3, 3, C(1, 2, 3, 4));
  W().spindrelFallSpeed = 0;
  const int key = KeyOf(SeatSwap);
  gKeyState[key] = 0x80;
  for (int k = 0; k < 5; ++k) RunSpindrelBlock();
  gKeyState[key] = 0;
  RunSpindrelBlock();
  EXPECT_EQ(P().cradle.sides[CradleLeft], 4);
  EXPECT_EQ(P().cradle.sides[CradleRight], 3);
}

// Ctrl+R (or the controller's restart) starts a new game in the same mode.
TEST_F(SpindrelTest, CtrlRRestartsInTheSameMode) {
  struct Case {
    const char* name;
    int ctrl;
    int32_t action;
  } cases[] = {{"left ctrl", 0x1D, -1}, {"right ctrl", 0x9D, -1}, {"action", 0, 320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(1);
    W().spindrelLevel = 4;
    Stats().totalScore = 5000;
    if (c.ctrl) {
      gKeyState[c.ctrl] = 0x80;
      gKeyState[0x13] = 0x80;
      gKeyReleased = 1;
    }
    gInputAction = c.action;
    W().PlaySpindrel(nullptr);
    gKeyState[c.ctrl] = gKeyState[0x13] = 0;
    EXPECT_EQ(W().spindrelMode, 1);
    EXPECT_FLOAT_EQ(W().spindrelLevel, 1.0f);
    EXPECT_EQ(Stats().totalScore, 0);
    EXPECT_EQ(gKeyReleased, 0u);
    gInputAction = -1;
  }
}

// In "clean up" the level rises when the last garbage cradle is gone, with
// score carried on.
TEST_F(SpindrelTest, ClearingTheGarbageStartsTheNextLevel) {
  Play(1);
  EXPECT_FLOAT_EQ(W().spindrelLevel, 1.0f);
  Stats().totalScore = 900;
  for (int r = 0; r < 14; ++r)
    for (int c = 0; c < 7; ++c)
      if (gArena.grid[r][c] && ReadCellCradle(r, c).kind == kCradleGarbage) WriteCellCradle(r, c, C(1, 1, 1, 1));
  W().PlaySpindrel(nullptr);
  EXPECT_FLOAT_EQ(W().spindrelLevel, 2.0f);
  EXPECT_EQ(Stats().totalScore, 900);
  EXPECT_EQ(Count(), 16);
}

// A removed cradle bursts apart from its own picture at its cell; the board
// drawing moves, draws and counts the burst.
TEST_F(SpindrelTest, ARemovedCradleBurstsAtItsCell) {
  Play(3);
  ClearBoard();
  gArena.FlushPixelBursts(40);
  Put(13, 3, C(1, 2, 3, 4));
  ASSERT_EQ(W().RemoveCradle(3, 13), 1);
  const PixelBurst& b = gArena.cellBursts[13 * kEffectColumns + 3];
  ASSERT_EQ(b.active, 1);
  EXPECT_EQ(b.RowCount(), 40);
  const int s10 = static_cast<int>(10 * gUiScale);
  // The top bar is lit and bursts; the empty corner stays out.
  EXPECT_NE(b.PictureAt(s10 / 2, s10 + 2), 0);
  EXPECT_EQ(b.Particle(s10 / 2, s10 + 2)->active, 1);
  EXPECT_EQ(b.PictureAt(1, 1), 0);
  EXPECT_EQ(b.Particle(1, 1)->active, 0);
  W().DrawSpindrelBoard(nullptr, 1);
  EXPECT_EQ(gArena.burstCount, 1);
  EXPECT_EQ(b.originX, gArena.originX + 3 * gArena.cellSize);
  EXPECT_EQ(b.originY, gArena.originY + 13 * gArena.cellSize);
  EXPECT_GT(b.Particle(s10 / 2, s10 + 2)->age, 0.0f);
  gArena.FlushPixelBursts(40);
  EXPECT_EQ(b.active, 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
