#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>

#include "arcade/boards/BrickLevel.h"
#include "common/AssetScans.h"
#include "tests/arcade/BoardFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using BrickLevelTest = BoardTest;

std::unique_ptr<BrickLevel> EmptyLevel() {
  auto l = std::make_unique<BrickLevel>();
  std::memset(l.get(), 0, sizeof *l);
  return l;
}

// Places a w x h block board of id `id` as object i at (row, column).
void Place(BrickLevel* l, int i, int row, int column, int w, int h, int texture, uint32_t id,
           int power) {
  ObjectBoard& b = l->objects[i];
  std::memset(&b, 0, sizeof b);
  b.rows = h;
  b.columns = w;
  b.textureAttribute = texture;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) b.cells[r][c] = id;
  l->objectPower[i] = power;
  l->placements[i].row = row;
  l->placements[i].column = column;
  l->objectCount = std::max(l->objectCount, i + 1);
}

void Save(const BrickLevel& l, const char* path) {
  ASSERT_EQ(gArena.SaveBrickLevel(l, path), 1);
}

TEST_F(BrickLevelTest, SavedLevelIsTheImageByteForByteAndLoadsBack) {
  auto l = EmptyLevel();
  std::snprintf(l->fileLabel, sizeof l->fileLabel, "bo_level%d.bol", 12);
  Place(l.get(), 0, 3, 4, 2, 2, 0, 17, 30);
  l->perfectTable[0].used = 1;
  std::snprintf(l->perfectTable[0].name, 256, "ann");
  l->perfectTable[0].time = 1.25f;
  l->perfectTimes[0].filled = 1;
  l->perfectTimes[0].fallTime[3][4] = 0.5f;
  l->levelNumber = 12;
  Save(*l, "lvl.bol");
  const std::string text = ReadText("lvl.bol");
  ASSERT_EQ(text.size(), 1006508u);
  EXPECT_EQ(std::vector<uint8_t>(text.begin(), text.end()), Bytes(l.get(), sizeof *l));
  // Known offsets of the file.
  EXPECT_EQ(static_cast<uint8_t>(text[256]), 1);            // objectCount
  EXPECT_EQ(static_cast<uint8_t>(text[800660]), 30);        // objectPower[0]
  EXPECT_EQ(static_cast<uint8_t>(text[800740 + 8]), 3);     // placement 0 row
  EXPECT_EQ(static_cast<uint8_t>(text[800740 + 4]), 4);     // placement 0 column
  EXPECT_EQ(text[801144 + 4], 'a');                         // perfectTable[0].name
  EXPECT_EQ(static_cast<uint8_t>(text[1006504]), 12);       // levelNumber
  ASSERT_EQ(gArena.LoadBrickLevel("LVL.bol", 0), 1);
  EXPECT_EQ(Bytes(gArena.brickLevel, sizeof *l), Bytes(l.get(), sizeof *l));
  EXPECT_EQ(gArena.grid[3][4], 17);
  EXPECT_EQ(gArena.grid[4][5], 17);
  EXPECT_EQ(Record(4, 5).attributes, 30);
}

// A missing or wrongly sized file loads nothing: no file is made, and the
// image, the grid and the random sequence stay as they were.
TEST_F(BrickLevelTest, BadFilesAreRefusedAndChangeNothing) {
  auto good = EmptyLevel();
  Place(good.get(), 0, 2, 2, 3, 1, 0, 9, 5);
  Save(*good, "good.bol");
  ASSERT_EQ(gArena.LoadBrickLevel("good.bol", 0), 1);
  struct Case {
    const char* name;
    long length;  // -1: no file
  };
  const Case cases[] = {{"missing", -1}, {"empty", 0}, {"short", 1006507}, {"long", 1006509}};
  for (const Case& c : cases) {
    std::filesystem::remove("bad.bol");
    if (c.length >= 0) {
      auto other = EmptyLevel();
      Place(other.get(), 0, 10, 10, 2, 2, 0, 4, 5);
      std::vector<uint8_t> bytes = Bytes(other.get(), sizeof *other);
      bytes.resize(static_cast<size_t>(c.length), 0);
      WriteBytes("bad.bol", bytes);
    }
    ClearAll();
    plat::SeedRandom(5);
    EXPECT_EQ(gArena.LoadBrickLevel("bad.bol", 0), 0) << c.name;
    EXPECT_EQ(Bytes(gArena.brickLevel, sizeof *good), Bytes(good.get(), sizeof *good)) << c.name;
    int filled = 0;
    for (int r = 0; r < 30; ++r)
      for (int k = 0; k < 40; ++k) filled += gArena.grid[r][k] != 0;
    EXPECT_EQ(filled, 0) << c.name;
    plat::RandomState r{5};
    EXPECT_EQ(plat::Random(), r.Next()) << c.name;
    EXPECT_EQ(std::filesystem::exists("bad.bol"), c.length >= 0) << c.name;
  }
}

TEST_F(BrickLevelTest, UntrustedFieldsAreBounded) {
  auto l = EmptyLevel();
  for (int i = 0; i < 10; ++i) Place(l.get(), i, 1 + 2 * i, 1, 1, 1, 0, 3, 5);
  l->objectCount = 12;                       // ten objects are stamped
  Place(l.get(), 9, 20, 1, 1, 1, 0, 3, 5);
  l->objects[9].textureAttribute = 25;       // a board out of range is left out
  l->objects[8].rows = 0;
  std::memset(l->fileLabel, 'x', sizeof l->fileLabel);
  std::memset(l->perfectTable[2].name, 'y', 256);
  l->perfectTable[2].used = 1;
  l->perfectTable[2].time = 2.0f;
  l->ballDownTable[1].used = 1;
  l->ballDownTable[1].time = std::numeric_limits<float>::quiet_NaN();
  l->perfectTable[3].used = 1;
  l->perfectTable[3].time = std::numeric_limits<float>::infinity();
  l->perfectTimes[0].fallTime[1][1] = std::numeric_limits<float>::quiet_NaN();
  Save(*l, "odd.bol");
  ASSERT_EQ(gArena.LoadBrickLevel("odd.bol", 0), 1);
  const BrickLevel& got = *gArena.brickLevel;
  EXPECT_EQ(got.objectCount, 10);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(gArena.grid[1 + 2 * i][1], 3) << i;
  EXPECT_EQ(gArena.grid[17][1], 0);  // object 8: no rows
  EXPECT_EQ(gArena.grid[20][1], 0);  // object 9: texture 25
  EXPECT_EQ(std::strlen(got.fileLabel), 255u);
  EXPECT_EQ(std::strlen(got.perfectTable[2].name), 255u);
  EXPECT_EQ(got.perfectTable[2].used, 1u);
  EXPECT_EQ(got.ballDownTable[1].used, 0u);
  EXPECT_EQ(got.perfectTable[3].used, 0u);
  EXPECT_EQ(got.perfectTimes[0].fallTime[1][1], kNeverFell);
}

// Placements far outside the grid (a fuzzed level put one at INT32_MAX,
// where the grid position overflowed) stamp nothing there, in every turn
// of the board, and the objects in the grid still go in.
TEST_F(BrickLevelTest, PlacementsAtTheEndsOfTheIntsStampNothingThere) {
  const int32_t far[][2] = {{std::numeric_limits<int32_t>::max(), 1},
                            {1, std::numeric_limits<int32_t>::max()},
                            {std::numeric_limits<int32_t>::min(), 1},
                            {std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max() - 1}};
  for (const auto& at : far) {
    auto l = EmptyLevel();
    Place(l.get(), 0, at[0], at[1], 3, 3, 0, 9, 5);
    Place(l.get(), 1, 4, 5, 1, 1, 0, 7, 5);
    Save(*l, "far.bol");
    ASSERT_EQ(gArena.LoadBrickLevel("far.bol", 0), 1);
    EXPECT_EQ(gArena.grid[4][5], 7) << at[0] << ", " << at[1];
    for (int orientation = 0; orientation < 4; ++orientation) {
      gArena.StampBoard(l->objects[0], at[0], at[1], 5, 0, 0, orientation);
      gArena.EraseOutsideBoard(l->objects[0], at[0], at[1], orientation);
    }
    EXPECT_EQ(gArena.grid[4][5], 7);
  }
}

TEST_F(BrickLevelTest, LevelColours) {
  struct Case {
    const char* name;
    int textureA, textureB, numbered;
    bool same;          // both objects come out in one colour
    int32_t fixedA;     // the colour object A must have (0: any)
  };
  const Case cases[] = {
      {"shared attribute", 5, 5, 0, true, 0},
      {"numbered colours", 5, 5, 1, false, 1},
      {"exact ids", 0, 0, 0, true, 44},
      {"exact ids numbered", 0, 1, 1, false, 44},
  };
  for (const Case& c : cases) {
    // Attribute 1 draws its own colour per object: over many seeds two of
    // them must differ at least once, attribute 5 never.
    auto l = EmptyLevel();
    Place(l.get(), 0, 2, 2, 2, 1, c.textureA, 44, 5);
    Place(l.get(), 1, 5, 2, 2, 1, c.textureB, 44, 5);
    Save(*l, "c.bol");
    ClearAll();
    ASSERT_EQ(gArena.LoadBrickLevel("c.bol", c.numbered), 1);
    const int32_t a = gArena.grid[2][2], b = gArena.grid[5][2];
    EXPECT_EQ(a == b, c.same) << c.name;
    if (c.fixedA) {
      EXPECT_EQ(a, c.fixedA) << c.name;
    }
    if (c.numbered && c.textureB != 0) {
      EXPECT_EQ(b, 2) << c.name;
    }
    if (c.textureA != 0) {
      EXPECT_EQ(gArena.objectColors[0], a) << c.name;
    }
  }
  bool differed = false;
  for (uint32_t seed = 1; seed < 20 && !differed; ++seed) {
    auto l = EmptyLevel();
    Place(l.get(), 0, 2, 2, 1, 1, 1, 44, 5);
    Place(l.get(), 1, 5, 2, 1, 1, 1, 44, 5);
    Save(*l, "c.bol");
    ClearAll();
    plat::SeedRandom(seed);
    gArena.LoadBrickLevel("c.bol", 0);
    differed = gArena.grid[2][2] != gArena.grid[5][2];
  }
  EXPECT_TRUE(differed);
}

TEST_F(BrickLevelTest, EarlierObjectsWinAndAnEmptyLevelStampsNothing) {
  auto l = EmptyLevel();
  Place(l.get(), 0, 4, 4, 3, 3, 0, 7, 10);
  Place(l.get(), 1, 5, 5, 3, 3, 0, 8, 20);
  Save(*l, "o.bol");
  ASSERT_EQ(gArena.LoadBrickLevel("o.bol", 0), 1);
  EXPECT_EQ(gArena.grid[5][5], 7);
  EXPECT_EQ(Record(5, 5).attributes, 10);
  EXPECT_EQ(gArena.grid[7][7], 8);
  EXPECT_EQ(Record(7, 7).attributes, 20);
  // Recolouring in play changes only cells that still hold a brick.
  gArena.grid[7][7] = 0;
  l->objects[1].textureAttribute = 1;
  gArena.StampObjectList(*l);
  EXPECT_EQ(gArena.grid[7][7], 0);
  EXPECT_EQ(gArena.grid[6][7], gArena.objectColors[1]);

  auto none = EmptyLevel();
  Save(*none, "n.bol");
  ClearAll();
  gArena.grid[1][1] = 3;
  ASSERT_EQ(gArena.LoadBrickLevel("n.bol", 0), 1);
  int filled = 0;
  for (int r = 0; r < 30; ++r)
    for (int k = 0; k < 40; ++k) filled += gArena.grid[r][k] != 0;
  EXPECT_EQ(filled, 1);
}

TEST(BrickLevelPaging, PreviewPages) {
  struct Case {
    int direction, first, total, returned;
    int shown[3];
  };
  const Case cases[] = {
      {4, 78, 82, 79, {79, 80, 81}},
      {3, 1, 82, 0, {0, 1, 2}},
      {4, 0, 82, 3, {3, 4, 5}},
      {4, 79, 82, 79, {79, 80, 81}},
      {4, 78, 81, 78, {78, 79, 80}},
      {3, 40, 82, 37, {37, 38, 39}},
      {5, 40, 82, 0, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    int shown[3];
    EXPECT_EQ(PreviewPage(c.direction, c.first, c.total, shown), c.returned) << c.first;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(shown[k], c.shown[k]) << c.first << " " << k;
  }
  // A page past the end leaves the last previews as they were.
  int shown[3];
  EXPECT_EQ(PreviewPage(4, 80, 84, shown), 81);
  EXPECT_EQ(shown[2], 83);
  EXPECT_EQ(PreviewPage(4, 4, 8, shown), 5);
  EXPECT_EQ(shown[2], 7);
}

TEST_F(BrickLevelTest, PreviewsLoadTheShownLevels) {
  const int32_t savedUsers = gUserLevelCount;
  gUserLevelCount = 0;
  for (int n = 3; n <= 5; ++n) {
    auto l = EmptyLevel();
    Place(l.get(), 0, 2, n, 1, 1, 0, static_cast<uint32_t>(n), 5);
    char name[32];
    std::snprintf(name, sizeof name, "bo_level%d.bol", n);
    Save(*l, name);
  }
  EXPECT_EQ(gArena.RenderLevelPreviews(nullptr, 4, 0), 3);
  EXPECT_EQ(gArena.grid[2][5], 5);  // the last level shown is in the grid
  EXPECT_EQ(gArena.grid[2][3], 0);  // each preview starts from an empty grid
  EXPECT_EQ(gArena.originX, 0);
  gUserLevelCount = savedUsers;
}

TEST(BrickLevelFiles, NamesOfLevelNumbers) {
  const int32_t savedUsers = gUserLevelCount;
  gUserLevelCount = 2;
  std::snprintf(gUserLevelNames[1], 64, "userbo/%s", "mine.bol");
  std::snprintf(gUserLevelNames[2], 64, "userbo/%s", "yours.bol");
  struct Case {
    int number;
    bool tournament;
    const char* file;
  };
  const Case cases[] = {
      {0, false, "bo_level0.bol"}, {79, false, "bo_level79.bol"}, {80, false, "userbo/mine.bol"},
      {81, false, "userbo/yours.bol"}, {81, true, "bo_level81.bol"}, {82, false, "bo_level82.bol"},
  };
  for (const Case& c : cases) EXPECT_EQ(BrickLevelFile(c.number, c.tournament), c.file) << c.number;
  gUserLevelCount = savedUsers;
}

// The built-in levels the asset maker lays into the run folder: all 83 load
// with bricks inside the frame, and in the levels that are played no brick
// lies where it could never be removed (the outer frame and the last rows).
TEST_F(BrickLevelTest, BuiltInLevelsArePlayable) {
  for (int n = 0; n <= 82; ++n) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/bo_level%d.bol", PEXMORA_RUN_DIR, n);
    ClearAll();
    ASSERT_EQ(gArena.LoadBrickLevel(path, 0), 1) << n;
    EXPECT_EQ(gArena.brickLevel->levelNumber, n);
    int inside = 0, frame = 0;
    for (int r = 0; r < 30; ++r)
      for (int k = 0; k < 40; ++k) {
        if (gArena.grid[r][k] == 0) continue;
        (r >= 1 && r <= 25 && k >= 1 && k <= 38 ? inside : frame) += 1;
      }
    EXPECT_GT(inside, 0) << n;
    if (n != 80 && n != 82) {  // 80 and 82 are the pictures behind the results
      EXPECT_EQ(frame, 0) << n;
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
