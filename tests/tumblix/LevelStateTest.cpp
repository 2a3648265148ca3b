// The level-state snapshot: one save and one restore bring back the play
// state (grid, cell records, shapes, seats, the first ghosts, give-and-go
// turns, the side games' words) but for its stated resets; keepGrid leaves
// the grid out; the minimum speed takes the speed of a save.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Bob.h"
#include "tests/tumblix/WorldFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

// What a test compares of one main shape or ghost.
struct ShapeWords {
  int32_t row, column, subY, kind;
  uint32_t hasShape;
  // The seat is compared by address, so a restored shape must point at the very same seat object,
  // not at one with equal contents.
  const PlayerSeat* seat;
  bool operator==(const ShapeWords&) const = default;
};

ShapeWords WordsOf(const Player& p) { return {p.row, p.column, p.subY, p.shapeKind, p.hasShape, p.seat}; }

// Each test draws a state with Scramble, copies it with Capture, and after a restore compares
// field groups against the saved copy or the scrambled one. SaveOrLoadLevelState takes 2 to save
// and 1 to restore as its first argument, and keepGrid as its second.
class LevelStateTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world->WireGhostShapes();
    ASSERT_TRUE(CreateBob(&block_, 0, 0, 20, 20, 4, BobAttrMultiAnim | BobAttrVisible, kSystemMemory, 0, 16));
    static const int kFrames[4] = {0, 1, 2, 3};
    // Six animations of four steps each cover the values Scramble draws: currAnim 0 to 5,
    // animIndex and currFrame 0 to 3.
    for (int a = 0; a < 6; ++a) LoadBobAnimation(&block_, a, 4, kFrames);
    // All block pointers share one bob, so a test can expect &block_ in a restored record whatever
    // number the cell holds.
    for (BOB*& b : arena->blockBobs) b = &block_;
    // Type 3 is one of those for which a save takes the speed as the minimum; the first test below
    // relies on it.
    world->gameTypeToStart = 3;
    // The cell records are global and outlive the fixture, so they are emptied here and again in
    // TearDown to keep one test's sprites out of the next.
    std::fill(std::begin(gCellSprites), std::end(gCellSprites), CellSprite{});
  }
  void TearDown() override {
    // The arena lets go of the bob before it is destroyed and before the base class tears the
    // arena down.
    for (BOB*& b : arena->blockBobs) b = nullptr;
    DestroyBob(&block_);
    std::fill(std::begin(gCellSprites), std::end(gCellSprites), CellSprite{});
    WorldTest::TearDown();
  }

  // The records have a fixed stride of kCellSpriteSide whatever the arena's width, so the index
  // differs from the r * columns + c used for the vectors in State.
  CellSprite& Record(int r, int c) { return gCellSprites[r * kCellSpriteSide + c]; }

  // Everything the snapshot may touch, drawn anew from the seed.
  void Scramble(unsigned seed) {
    // A fixed seed makes the state repeatable, and two different seeds give the two states that a
    // restore must tell apart.
    plat::SeedRandom(seed);
    auto rnd = [](int n) { return plat::Random() % n; };
    for (int r = 0; r < arena->rows; ++r)
      for (int c = 0; c < arena->columns; ++c) {
        // About a third of the cells stay empty and the rest hold 1 to 112, so the checks meet
        // both filled cells and cells whose records are left alone.
        arena->grid[r][c] = rnd(3) == 0 ? 0 : 1 + rnd(112);
        CellSprite& cell = Record(r, c);
        cell.sprite.currAnim = rnd(6);
        cell.sprite.animIndex = rnd(4);
        cell.sprite.currFrame = rnd(4);
        cell.attributes = rnd(1000);
        // States run from 1 to 6. Most cells therefore start at something other than the 6 that a
        // restore must leave in every filled cell.
        cell.state = 1 + rnd(6);
      }
    for (int k = 0; k < 4; ++k) {
      shapes[k].SetShapeCell(rnd(20), rnd(14), 0, rnd(10));
      shapes[k].shapeKind = rnd(7);
      shapes[k].hasShape = rnd(2);
      seats[k].stats.totalScore = rnd(100000);
      seats[k].scoring.ghostShapesLanded = rnd(50);
      // The active flag is scrambled too, but Capture does not copy it, so no comparison here
      // covers it.
      seats[k].active = rnd(2);
      for (int g = 0; g < 8; ++g) {
        Player& ghost = world->ghostShapes[k][g];
        ghost.SetShapeCell(rnd(28), rnd(14), 0, 0);
        ghost.shapeKind = rnd(7);
        ghost.hasShape = rnd(2);
      }
      world->turnState[k] = rnd(4);
    }
    world->nextShapePending = rnd(2);
    for (int32_t& w : world->sideGameState) w = rnd(1 << 20);
    for (uint32_t& w : world->sideGameWords) w = static_cast<uint32_t>(rnd(1 << 16));
    world->camStepAccumulator = static_cast<float>(rnd(100)) / 100.0f;
    settings().activeSpeed = 1.0f + static_cast<float>(rnd(10));
  }

  // The state as a test compares it.
  struct State {
    std::vector<int32_t> grid;
    std::vector<int32_t> anims, attributes;
    std::vector<ShapeWords> shapes, ghosts;
    std::vector<int32_t> seatIndex, score, ghostLanded;
    std::vector<int32_t> turns, sideState;
    std::vector<uint32_t> sideWords;
    uint32_t pending;
    float camStep;
  };
  // Cells are flattened row by row over the arena's current size, and ghosts as k * 8 + g. Two
  // captures can be compared index by index only if rows and columns stay the same between them.
  State Capture() {
    State s;
    for (int r = 0; r < arena->rows; ++r)
      for (int c = 0; c < arena->columns; ++c) {
        s.grid.push_back(arena->grid[r][c]);
        s.anims.push_back(Record(r, c).sprite.currAnim);
        s.attributes.push_back(Record(r, c).attributes);
      }
    for (int k = 0; k < 4; ++k) {
      s.shapes.push_back(WordsOf(shapes[k]));
      for (int g = 0; g < 8; ++g) s.ghosts.push_back(WordsOf(world->ghostShapes[k][g]));
      // Scramble leaves shapeIndex alone, so this value tells something only when a test changes
      // it by other means, as the exchange test does.
      s.seatIndex.push_back(seats[k].shapeIndex);
      s.score.push_back(seats[k].stats.totalScore);
      s.ghostLanded.push_back(seats[k].scoring.ghostShapesLanded);
      s.turns.push_back(world->turnState[k]);
    }
    s.sideState.assign(std::begin(world->sideGameState), std::end(world->sideGameState));
    s.sideWords.assign(std::begin(world->sideGameWords), std::end(world->sideGameWords));
    s.pending = world->nextShapePending;
    s.camStep = world->camStepAccumulator;
    return s;
  }
  // The comparison of the shapes and seats.
  void ExpectPlayersAsIn(const State& now, const State& saved) {
    EXPECT_EQ(now.shapes, saved.shapes);
    EXPECT_EQ(now.seatIndex, saved.seatIndex);
    EXPECT_EQ(now.score, saved.score);
    EXPECT_EQ(now.ghostLanded, saved.ghostLanded);
    EXPECT_EQ(now.turns, saved.turns);
    EXPECT_EQ(now.pending, saved.pending);
    EXPECT_EQ(now.sideState, saved.sideState);
    // Exact float equality is right here: the value should be copied, not computed again.
    EXPECT_EQ(now.camStep, saved.camStep);
  }
  // Ghosts 0..3 of main shapes 0 and 1 come back; every other ghost and
  // the side-game words past the tenth are left as they are.
  void ExpectGhostsAndWords(const State& now, const State& saved, const State& scrambled) {
    for (int k = 0; k < 4; ++k)
      for (int g = 0; g < 8; ++g) {
        const size_t i = static_cast<size_t>(k * 8 + g);
        // Eight of the 32 ghosts come from the save. For shape 1, ghost 3 (index 11) must match
        // the saved state, while ghost 4 (index 12) must still hold the scrambled one.
        EXPECT_EQ(now.ghosts[i], k < 2 && g < 4 ? saved.ghosts[i] : scrambled.ghosts[i]) << k << "/" << g;
      }
    for (size_t w = 0; w < now.sideWords.size(); ++w)
      EXPECT_EQ(now.sideWords[w], w < 10 ? saved.sideWords[w] : scrambled.sideWords[w]) << w;
  }

  BOB block_;
};

TEST_F(LevelStateTest, ASaveThenARestoreGivesTheGameBackButForItsResets) {
  Scramble(1);
  const State saved = Capture();
  const float speed = settings().activeSpeed;
  // Set beforehand so that the clearing done by the save can be seen.
  world->levelSaved = 1;
  world->SaveOrLoadLevelState(2, 0);
  EXPECT_EQ(world->levelSaved, 0u);
  EXPECT_EQ(settings().minimumSpeed, speed);

  // Overwriting everything with a second seed lets the checks tell a restored value from one that
  // was left untouched.
  Scramble(2);
  const State scrambled = Capture();
  world->levelSaved = 1;
  world->SaveOrLoadLevelState(1, 0);
  EXPECT_EQ(world->levelSaved, 1u);  // a restore leaves it alone
  const State now = Capture();
  EXPECT_EQ(now.grid, saved.grid);
  ExpectPlayersAsIn(now, saved);
  ExpectGhostsAndWords(now, saved, scrambled);
  // The resets: every block is settled and starts its animation again; the
  // record of an empty cell is left as it is.
  for (int r = 0; r < arena->rows; ++r)
    for (int c = 0; c < arena->columns; ++c) {
      const size_t i = static_cast<size_t>(r * arena->columns + c);
      const CellSprite& cell = Record(r, c);
      // An empty cell must keep the record of the second scramble, not the one that was live at
      // the time of the save.
      if (saved.grid[i] <= 0) {
        EXPECT_EQ(cell.sprite.currAnim, scrambled.anims[i]);
        EXPECT_EQ(cell.attributes, scrambled.attributes[i]);
        continue;
      }
      EXPECT_EQ(cell.sprite.currAnim, saved.anims[i]) << r << "," << c;
      EXPECT_EQ(cell.attributes, saved.attributes[i]) << r << "," << c;
      EXPECT_EQ(cell.state, 6) << r << "," << c;
      EXPECT_EQ(cell.sprite.bob, &block_);
      // The sequence starts over: at its first step, or one step on.
      EXPECT_LE(cell.sprite.animIndex, 1) << r << "," << c;
    }
}

// Three states are in play: the first is saved with its grid, the second without it, and the third
// is live when the restore comes.
TEST_F(LevelStateTest, KeepGridLeavesTheGridAndItsRecordsButBringsBackTheRest) {
  Scramble(3);
  const State first = Capture();
  world->SaveOrLoadLevelState(2, 0);
  Scramble(4);
  const State second = Capture();
  world->SaveOrLoadLevelState(2, 1);  // the grid saved with the first save stays
  Scramble(5);
  const State scrambled = Capture();

  world->SaveOrLoadLevelState(1, 1);
  State now = Capture();
  // With keepGrid the live grid and its records from seed 5 survive, although the shapes and seats
  // go back to the second save.
  EXPECT_EQ(now.grid, scrambled.grid);
  EXPECT_EQ(now.anims, scrambled.anims);
  EXPECT_EQ(now.attributes, scrambled.attributes);
  ExpectPlayersAsIn(now, second);
  ExpectGhostsAndWords(now, second, scrambled);

  // A full restore now brings the first save's grid, which shows that the keepGrid save did not
  // overwrite the stored one.
  world->SaveOrLoadLevelState(1, 0);
  EXPECT_EQ(Capture().grid, first.grid);
}

TEST_F(LevelStateTest, ARestoreUndoesAGiveAndGoExchange) {
  settings().shapeCount = 2;
  seats[1].active = 0;
  shapes[0].hasShape = shapes[1].hasShape = 1;
  world->SaveOrLoadLevelState(2, 0);
  world->HandOverControl(1, 0);
  // Without this check the test could pass for nothing: had the exchange not happened, the seats
  // would already be in their original places.
  ASSERT_EQ(seats[0].shapeIndex, 1);
  world->SaveOrLoadLevelState(1, 0);
  EXPECT_EQ(shapes[0].seat, &seats[0]);
  EXPECT_EQ(shapes[1].seat, &seats[1]);
  EXPECT_EQ(seats[0].shapeIndex, 0);
  EXPECT_EQ(seats[1].shapeIndex, 1);
}

TEST_F(LevelStateTest, ASaveMakesTheSpeedTheMinimumForEveryGameTypeButTheFirst) {
  struct Case {
    int type;
    bool taken;
  } cases[] = {{0, false}, {1, true}, {3, true}, {35, true}, {10001, true}};
  for (const Case& c : cases) {
    world->gameTypeToStart = c.type;
    // Reset for each case, so that 4.5 taken by an earlier type cannot pass for this one's result.
    settings().minimumSpeed = 1.0f;
    settings().activeSpeed = 4.5f;
    world->SaveOrLoadLevelState(2, 0);
    EXPECT_EQ(settings().minimumSpeed, c.taken ? 4.5f : 1.0f) << c.type;
    // The live speed now differs from both 1.0 and 4.5, so a restore that took it as the minimum
    // would show.
    settings().activeSpeed = 2.0f;
    world->SaveOrLoadLevelState(1, 0);  // a restore takes nothing
    EXPECT_EQ(settings().minimumSpeed, c.taken ? 4.5f : 1.0f) << c.type;
  }
}

TEST_F(LevelStateTest, BlocksPastTheHundredthColumnComeBackWithoutARecord) {
  // 120 columns puts cells beyond the hundred that have a record. Column 99 is the last with one,
  // and column 110 has only its grid value.
  arena->columns = 120;
  // Clears the full storage of each row rather than the arena's columns, so that no block remains
  // from the narrower arena.
  for (auto& row : arena->grid) std::fill(std::begin(row), std::end(row), 0);
  arena->grid[5][99] = 17;
  arena->grid[5][110] = 33;
  Record(5, 99).sprite.currAnim = 3;
  world->SaveOrLoadLevelState(2, 0);
  for (auto& row : arena->grid) std::fill(std::begin(row), std::end(row), 0);
  // The live animation is wiped as well, so the 3 expected at the end can come only from the save.
  Record(5, 99).sprite.currAnim = 0;
  world->SaveOrLoadLevelState(1, 0);
  EXPECT_EQ(arena->grid[5][99], 17);
  EXPECT_EQ(arena->grid[5][110], 33);
  EXPECT_EQ(Record(5, 99).sprite.currAnim, 3);
}

TEST_F(LevelStateTest, OtherModesDoNothing) {
  Scramble(6);
  const State before = Capture();
  // A stray save would clear this flag, so its staying 1 shows that the mode was not treated as a
  // save.
  world->levelSaved = 1;
  for (const int mode : {0, 3, -1}) {
    world->SaveOrLoadLevelState(mode, 0);
    EXPECT_EQ(Capture().grid, before.grid);
    EXPECT_EQ(world->levelSaved, 1u);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
