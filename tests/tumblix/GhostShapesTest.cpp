// Ghost shapes and mentor hints: where a ghost may be planned, the columns
// that hints of one shape share, the ghosts that are not shown, the ghost
// mode All Ghost, the landing of ghost blocks with their own row count, and
// the frame's start of the ghost modes.
#include <gtest/gtest.h>

#include <set>

#include "engine/Input.h"
#include "tests/tumblix/WorldFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class GhostShapesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    std::fill(std::begin(gKeyState), std::end(gKeyState), 0);
    world->WireGhostShapes();
    settings().shapeCount = 1;
    settings().realTimeMode = 1;
    settings().wrapAround = 0;
    settings().activeSpeed = 1.0f;
    seats[0].computer = 0;
    OpenMarks();
  }
  void TearDown() override {
    ReleaseArenaLook(&arena->look);
    WorldTest::TearDown();
  }
  void OpenMarks() { std::fill(std::begin(shapes[0].columnMarks), std::end(shapes[0].columnMarks), 1u); }
  void ClearGrid() {
    for (auto& row : arena->grid) std::fill(std::begin(row), std::end(row), 0);
  }
  // Fills every column from row `top` down, with one covered hole a row so
  // that no row is full.
  void Stack(int top) {
    ClearGrid();
    for (int r = top; r < arena->rows; ++r) {
      FillRow(r, {(r * 5) % arena->columns});
      if (r == top) arena->grid[r][(r * 5) % arena->columns] = 1;  // the surface is flat
    }
    if (top < arena->rows) arena->grid[top][arena->columns - 1] = 0;  // ... but for one cell
  }
  Player& Ghost(int k) { return *shapes[0].ghosts[k]; }
  int Blocks() const {
    int n = 0;
    for (int r = 0; r < arena->rows; ++r)
      for (int c = 0; c < arena->columns; ++c) n += arena->grid[r][c] > 0;
    return n;
  }
  // Runs the owner's ghosts until they have landed as blocks.
  void LandGhosts() {
    for (int i = 0; i < 400 && shapes[0].ghostsShown; ++i) shapes[0].StepMentorShapes(0, 0);
    ASSERT_EQ(shapes[0].ghostsShown, 0u) << "the ghosts never came to rest";
  }
};

TEST_F(GhostShapesTest, AGhostIsNeverPlannedWithItsTopCellOnTheTopLimitRowOrAbove) {
  struct Case {
    int rows;
    int limit;  // the top cell must lie below this row
  } cases[] = {{28, 4}, {38, 12}, {48, 12}, {20, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    arena->rows = c.rows;
    Spawn(0, 3, 0, 5);
    // A flat stack on which a square rests with its top on the limit row:
    // no place.
    Stack(c.limit + 2);
    OpenMarks();
    EXPECT_FALSE(Ghost(0).PlanGhostShape(&shapes[0], 1, 0, 0, 0));
    EXPECT_EQ(Ghost(0).hasShape, 0u);
    // One row lower the square lies just below the limit.
    Stack(c.limit + 3);
    OpenMarks();
    ASSERT_TRUE(Ghost(0).PlanGhostShape(&shapes[0], 1, 1, 0, 0));
    const int chosen = Ghost(0).PlanTableIndex();
    EXPECT_EQ(Ghost(0).bestTopRow[chosen], c.limit + 1);
    EXPECT_EQ(shapes[0].columnMarks[chosen], 0u);
    // A ghost that keeps its own position starts five rows above its place.
    EXPECT_EQ(Ghost(0).row, c.limit + 1 - 5);
  }
}

TEST_F(GhostShapesTest, TwoHintsOfOneShapeNeverShareAColumnAndGiveItBackWhenCleared) {
  settings().mentorMode = 1;
  // The kinds that can rest on all four cells of a flat stack (S and Z
  // never can, so they get no hint there).
  for (const int kind : {0, 1, 4, 5, 6}) {
    SCOPED_TRACE(kind);
    Stack(22);
    Spawn(0, kind, 0, 5);
    shapes[0].mentorState = 0;
    shapes[0].StartMentorHints();
    ASSERT_EQ(shapes[0].ghostCount, 2);
    EXPECT_EQ(shapes[0].mentorState, 1);
    EXPECT_EQ(shapes[0].ghostsShown, 1u);
    const int a = Ghost(0).PlanTableIndex(), b = Ghost(1).PlanTableIndex();
    EXPECT_NE(a, b);
    EXPECT_EQ(Ghost(0).shapeKind, kind);
    EXPECT_EQ(Ghost(1).shapeKind, kind);
    EXPECT_EQ(shapes[0].columnMarks[a], 0u);
    EXPECT_EQ(shapes[0].columnMarks[b], 0u);
    // Hints start where the shape is (a turn may shift them half a cell).
    EXPECT_NEAR(Ghost(0).row, shapes[0].row, 1);
    shapes[0].ClearGhostShapes();
    EXPECT_NE(shapes[0].columnMarks[a], 0u);
    EXPECT_NE(shapes[0].columnMarks[b], 0u);
    EXPECT_EQ(shapes[0].ghostCount, 0);
    EXPECT_EQ(shapes[0].ghostsShown, 0u);
  }
}

TEST_F(GhostShapesTest, AGhostRestingOnFewerThanFourCellsThatClearsNoRowIsNotShown) {
  // Even columns stand one row higher than odd ones (the last column two),
  // so a square always rests on three of its cells and completes no row.
  ClearGrid();
  for (int c = 0; c < arena->columns; ++c) {
    const int top = c == arena->columns - 1 ? 22 : (c % 2 == 0 ? 20 : 21);
    for (int r = top; r < arena->rows; ++r) arena->grid[r][c] = 1;
  }
  for (int r = 22; r < arena->rows; ++r) arena->grid[r][0] = 0;  // covered holes: no full row
  Spawn(0, 1, 0, 5);
  EXPECT_FALSE(Ghost(0).PlanGhostShape(&shapes[0], 1, 0, 0, 0));
  EXPECT_EQ(Ghost(0).hasShape, 0u);
  for (int c = 0; c < arena->columns; ++c) EXPECT_NE(shapes[0].columnMarks[c], 0u) << c;
  // On a flat floor the same square rests on all four cells.
  ClearGrid();
  EXPECT_TRUE(Ghost(0).PlanGhostShape(&shapes[0], 1, 0, 0, 0));
  EXPECT_EQ(Ghost(0).hasShape, 1u);
}

TEST_F(GhostShapesTest, TheGhostModesPlanTheirKindsAndStartingPlaces) {
  struct Case {
    int mode;
    bool ownerKinds;   // every ghost of the owner's kind
    bool abovePlace;   // ghosts start five rows above their landing place
  } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ClearGrid();
    Spawn(0, 5, 1, 5);
    settings().ghostModeInUse = c.mode;
    std::fill(std::begin(shapes[0].columnMarks), std::end(shapes[0].columnMarks), 0u);  // opened by the start
    shapes[0].StartGhostShapes();
    const int count = shapes[0].ghostCount;
    ASSERT_GT(count, 0);
    if (c.ownerKinds) {
      EXPECT_EQ(count, 4);  // an L finds four places on an empty floor
    }
    EXPECT_EQ(shapes[0].ghostState, 1);
    EXPECT_EQ(shapes[0].ghostsShown, 1u);
    std::set<int> columns;
    for (int k = 0; k < count; ++k) {
      const Player& g = Ghost(k);
      EXPECT_EQ(g.hasShape, 1u) << k;
      columns.insert(g.PlanTableIndex());
      if (c.ownerKinds) {
        EXPECT_EQ(g.shapeKind, 5) << k;
      }
      if (c.abovePlace) {
        EXPECT_EQ(g.row, g.bestTopRow[g.PlanTableIndex()] - 5) << k;
      } else {
        EXPECT_NEAR(g.row, shapes[0].row, 1) << k;
      }
    }
    EXPECT_EQ(static_cast<int>(columns.size()), count);
  }
}

TEST_F(GhostShapesTest, AllGhostDrawsOneOfTheFourModesAtEveryStart) {
  std::set<int> drawn;
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    ClearGrid();
    Spawn(0, 5, 1, 5);
    plat::SeedRandom(seed);
    const int mode = plat::Random() % 4 + 1;  // the draw the start makes first
    drawn.insert(mode);
    plat::SeedRandom(seed);
    settings().ghostModeInUse = 5;
    shapes[0].StartGhostShapes();
    ASSERT_GT(shapes[0].ghostCount, 0);
    const Player& g = Ghost(0);
    const bool above = g.row == g.bestTopRow[g.PlanTableIndex()] - 5;
    EXPECT_EQ(above, mode == 3 || mode == 4) << "mode " << mode;
    if (mode == 2 || mode == 3) {
      for (int k = 0; k < shapes[0].ghostCount; ++k) EXPECT_EQ(Ghost(k).shapeKind, 5) << "mode " << mode;
    }
    EXPECT_EQ(settings().ghostModeInUse, 5);  // the word is left as it was
  }
  EXPECT_GE(drawn.size(), 3u);
}

TEST_F(GhostShapesTest, GhostBlocksClearTheirRowsAsGhostLinesNotAsThePlayersLines) {
  ClearGrid();
  FillRow(arena->rows - 1, {4, 5, 6, 7});
  Spawn(0, 0, 0, 9);
  settings().ghostModeInUse = 3;  // DogPile: bars like the owner's
  shapes[0].StartGhostShapes();
  ASSERT_GT(shapes[0].ghostCount, 0);
  const int landed = shapes[0].ghostCount;
  const int before = Blocks();
  LandGhosts();
  EXPECT_EQ(shapes[0].ghostState, 2);
  // Each ghost stamped its four cells; the completed bottom row went at once.
  EXPECT_EQ(Blocks(), before + 4 * landed - arena->columns);
  EXPECT_FALSE(shapes[0].IsRowFull(arena->rows - 1));
  EXPECT_EQ(seats[0].scoring.ghostShapesLanded, landed);
  EXPECT_EQ(seats[0].scoring.ghostShapeLines, 1);
  EXPECT_EQ(seats[0].scoring.lines, 0);
  EXPECT_EQ(seats[0].stats.totalLines, 0);
  EXPECT_EQ(seats[0].stats.landings, 0);
  EXPECT_EQ(gSpeedLines, 0);
  // The ghosts' shapes are gone; their blocks belong to the arena.
  for (int k = 0; k < landed; ++k) EXPECT_EQ(Ghost(k).hasShape, 0u) << k;
}

TEST_F(GhostShapesTest, MentorHintsOfModeOneStopAsShapesAndGoWhenTheirShapeLands) {
  settings().mentorMode = 1;
  ClearGrid();
  FillRow(arena->rows - 1, {0});
  Spawn(0, 4, 0, 5);
  shapes[0].StartMentorHints();
  ASSERT_GT(shapes[0].ghostCount, 0);
  const int blocks = Blocks();
  for (int i = 0; i < 300; ++i) shapes[0].StepGhostShapes();
  EXPECT_EQ(Blocks(), blocks);  // shown only: nothing is stamped
  for (int k = 0; k < shapes[0].ghostCount; ++k) {
    EXPECT_EQ(Ghost(k).hasShape, 1u);
    EXPECT_EQ(Ghost(k).CanMove(MoveDown, 1, 0), kMoveBlocked) << "hint " << k << " still falling";
  }
  const int hint = Ghost(0).PlanTableIndex();
  EXPECT_EQ(shapes[0].columnMarks[hint], 0u);
  // The owner lands: its hints are cleared and their columns free again.
  shapes[0].SetShapeCell(arena->rows - 3, 5, 0, 0);
  shapes[0].fallStep = 1;
  shapes[0].LandShape(1);
  EXPECT_EQ(shapes[0].ghostCount, 0);
  EXPECT_EQ(shapes[0].ghostsShown, 0u);
  EXPECT_EQ(shapes[0].mentorState, 0);
  EXPECT_NE(shapes[0].columnMarks[hint], 0u);
}

TEST_F(GhostShapesTest, TheFrameStartsEachGhostModeAtItsMomentAndTreatsUnknownModesAsNone) {
  struct Case {
    int mode;
    bool withShape;  // ghosts of modes 1 and 2 start with a live shape
    bool landed;     // ghosts of modes 3 and 4 start after a landing
  } cases[] = {{0, true, true}, {1, true, false}, {2, true, false}, {3, false, true},
               {4, false, true}, {9, true, true},  {-3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ClearGrid();
    for (int k = 0; k < 4; ++k) Ghost(k).hasShape = 0;
    shapes[0].ghostCount = 0;
    shapes[0].ghostsShown = 0;
    shapes[0].ghostState = 0;
    arena->ghostMode[0] = c.mode;
    arena->ghostModesChanged = 1;
    seats[0].active = 1;
    // First a frame with a falling shape, then one right after a landing.
    Spawn(0, 5, 0, 5);
    shapes[0].justLanded = 0;
    world->StepTumblix();
    const bool startedWithShape = shapes[0].ghostCount > 0;
    shapes[0].hasShape = 0;
    shapes[0].justLanded = 1;
    shapes[0].ghostCount = 0;
    shapes[0].ghostState = 0;
    world->StepTumblix();
    const bool startedAfterLanding = shapes[0].ghostCount > 0;
    const bool ghostMode = c.mode >= 1 && c.mode <= 4;
    EXPECT_EQ(startedWithShape, ghostMode && c.withShape && !c.landed);
    EXPECT_EQ(startedAfterLanding, ghostMode && c.landed && !c.withShape);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
