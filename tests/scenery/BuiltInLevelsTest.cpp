// The built-in levels: the lava set that changes at every load, the lava
// clock, the star level's grids, the sky's wrap, the arena frame placed once
// per load, the softened overlay and the sprites' places for every kind and
// scrolling mode.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "options/MenuScreens.h"
#include "tests/scenery/SceneryFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class BuiltInLevelsTest : public SceneryTest {
 protected:
  void SetUp() override {
    SceneryTest::SetUp();
    gScreenRect = Rect{0, 0, 800, 600};
    gScreenWidth = 800;
    gScreenHeight = 600;
    arena->rows = 28;
    arena->columns = 14;
    arena->cellSize = 20;
    arena->originX = 260;
    arena->originY = 20;
  }
  void LoadKind(uint32_t kind, int mode = 0) {
    arena->settings->scrollingMode = mode;
    scenery->FreeLevel(0, -1);
    scenery->levelKind = kind;
    scenery->LoadLevel(-1, 0, -1, nullptr);
  }
  // Every lava texture of every set one solid colour: slot i's colour.
  void LavaArt() {
    for (const char* set : {"BlueRed_lava", "Yellow_lava", "red_lava", "dark_purple_lava"}) {
      for (int i = 1; i <= 6; ++i) {
        const std::string name = i == 1 ? "lava_tex.bmp" : "lava_tex" + std::to_string(i) + ".bmp";
        WriteBytes(std::string("ZelArt/") + set + "/" + name, Solid(320, 240, Colour(i)));
      }
    }
  }
  static uint16_t Colour(int slot) { return static_cast<uint16_t>(0x0841 * slot + 0x0020); }
};

TEST_F(BuiltInLevelsTest, TwoLoadsOfTheLavaNeverUseTheSameSet) {
  int previous = scenery->lavaSet;
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    LoadKind(4);
    EXPECT_NE(scenery->lavaSet, previous) << i;
    EXPECT_GE(scenery->lavaSet, 0);
    EXPECT_LE(scenery->lavaSet, 3);
    previous = scenery->lavaSet;
    seen.insert(previous);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(scenery->lastPicture, 7);
}

TEST_F(BuiltInLevelsTest, TheLavaClockRunsUpAndDownAndTheGridShowsEachSlotInTurn) {
  LavaArt();
  LoadKind(4);
  const BOB& clock = scenery->pictureBobs[7];
  ASSERT_NE(clock.animations[0], nullptr);
  std::vector<int> sequence;
  for (int i = 0; clock.animations[0][i] != -1; ++i) sequence.push_back(clock.animations[0][i]);
  EXPECT_EQ(sequence, (std::vector<int>{0, 1, 2, 3, 4, 5, 4, 3, 2, 1}));
  // Drawn: the grid's tiles come from slot 1 + the clock's frame.
  std::vector<int> shown;
  for (int f = 0; f < 60; ++f) {
    Render(1);
    const uint16_t p = At(400, 300);
    int slot = 0;
    for (int i = 1; i <= 6; ++i)
      if (p == Colour(i)) slot = i;
    ASSERT_EQ(slot, 1 + clock.currFrame) << f;
    if (shown.empty() || shown.back() != slot) shown.push_back(slot);
  }
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 11),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}));
}

TEST_F(BuiltInLevelsTest, TheLavaGridStartsMirroredAndCatchesUpWithTheCamera) {
  constexpr std::array<int, 25> kPattern = {0, 1, 0, 1, 0, 3, 2, 3, 2, 3, 0, 1, 0, 1, 0,
                                            3, 2, 3, 2, 3, 0, 1, 0, 1, 0};
  struct Case {
    int rows, viewRow, y;
  };
  // Each camera row moves the grid up by a cell (20); tile height 600.
  const Case cases[] = {{28, 5, 100}, {38, 3, 40}, {38, 15, -100}, {48, 15, -200}, {48, 30, -300}};
  for (const Case& c : cases) {
    arena->rows = c.rows;
    arena->view[1] = c.viewRow;
    LoadKind(4);
    std::array<int, 25> cells{};
    for (int i = 0; i < 25; ++i) cells[i] = scenery->tileGrids[0].cells[i];
    EXPECT_EQ(cells, kPattern) << c.rows;
    EXPECT_EQ(scenery->verticalStrip().y, c.y) << c.rows << " " << c.viewRow;
  }
  arena->view[1] = 0;
}

TEST_F(BuiltInLevelsTest, EachLoadTilesTheLavaWithTheDrawnPattern) {
  // Every texture: blue on its left half, red on its right.
  std::vector<uint8_t> rows;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) bmp::Put16(rows, x < 160 ? 0x001F : 0xF800);
  const std::vector<uint8_t> halves = bmp::Encode(320, 240, 16, rows);
  for (const char* set : {"BlueRed_lava", "Yellow_lava", "red_lava", "dark_purple_lava"}) {
    WriteBytes(std::string("ZelArt/") + set + "/lava_tex.bmp", halves);
  }
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    // The load draws 200 numbers for the picture blends, then the set, the
    // pattern and (patterns 2 to 5) the alignment: the same seed twice tells
    // them beforehand.
    plat::SeedRandom(1000 + i);
    int next[203];
    plat::RandomFill(next, 203);
    plat::SeedRandom(1000 + i);
    const int pattern = next[201] & 7, align = next[202] % 3;
    // Two columns of whole textures, mirrored: blue, red, red, blue; a part
    // at the bottom-right: red alone; one column (over one or two rows): blue, red.
    std::string want = "BRRB";
    if (pattern == 1 || pattern >= 4) want = "BBRR";
    if ((pattern == 2 || pattern == 3) && align == 2) want = "RRRR";
    LoadKind(4);
    const Surface* f = scenery->pictureBobs[1].frames[0];
    ASSERT_NE(f, nullptr);
    std::string got;
    for (int x : {40, 120, 200, 280}) got += f->Row(100)[x] == 0x001F ? 'B' : f->Row(100)[x] == 0xF800 ? 'R' : '?';
    EXPECT_EQ(got, want) << "pattern " << pattern << " align " << align;
    // Frames 1 to 3 mirror frame 0 left-right, both ways and top-bottom.
    const Surface* lr = scenery->pictureBobs[1].frames[1];
    EXPECT_EQ(lr->Row(100)[40], f->Row(100)[279]);
    seen.insert(want);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(BuiltInLevelsTest, TheSkyWrapsSoItsTwoHalvesAlwaysCoverTheWidth) {
  LoadKind(0);
  BOB& a = scenery->pictureBobs[0];
  BOB& b = scenery->pictureBobs[1];
  EXPECT_EQ((std::array<int, 2>{a.x, b.x}), (std::array<int, 2>{0, -800}));
  bool wrapped = false;
  for (int f = 0; f < 1700; ++f) {
    Render(1);
    EXPECT_EQ(std::abs(a.x - b.x), 800) << f;
    EXPECT_LE(std::min(a.x, b.x), 0) << f;
    EXPECT_GT(std::max(a.x, b.x), -1) << f;
    wrapped = wrapped || a.x < 0;
  }
  EXPECT_TRUE(wrapped);
}

TEST_F(BuiltInLevelsTest, TheStarLevelDrawsGridsSevenAndEightWithoutAdvance) {
  WriteBytes("ZelArt/level2/star_temp.bmp", Cells(15, 15, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
  LoadKind(2);
  const auto lit = [this] {
    int n = 0;
    for (int y = 0; y < 600; y += 2)
      for (int x = 0; x < 800; x += 2) n += At(x, y) != kBack;
    return n;
  };
  // Only grids 7 and 8 hold tiles: drawn without advance, not with it.
  for (int g = 1; g <= 6; ++g) std::fill(std::begin(scenery->tileGrids[g].cells), std::end(scenery->tileGrids[g].cells), -1);
  Render(0);
  EXPECT_GT(lit(), 0);
  Render(1);
  EXPECT_EQ(lit(), 0);
  // Grids 1 to 6 only: the other way round.
  for (int g = 1; g <= 6; ++g) scenery->tileGrids[g] = scenery->tileGrids[7];
  for (int g = 7; g <= 8; ++g) std::fill(std::begin(scenery->tileGrids[g].cells), std::end(scenery->tileGrids[g].cells), -1);
  Render(0);
  EXPECT_EQ(lit(), 0);
  Render(1);
  EXPECT_GT(lit(), 0);
}

TEST_F(BuiltInLevelsTest, TheStarGridsDriftTheirOwnWays) {
  LoadKind(2);
  scenery->starSpeed = 4;
  Render(1);
  // Factor 4 x: grid 1 left 4, grid 2 right 4.4, grid 3 up 4.8, grid 4 down 5.2, grid 7 left 8 and down 3.8.
  const std::array<std::array<int, 2>, 8> want = {{{-4, 0}, {4, 0}, {0, -4}, {0, 5}, {3, 1}, {3, -1}, {-8, 3}, {-7, -5}}};
  for (int g = 1; g <= 8; ++g) {
    EXPECT_EQ((std::array<int, 2>{scenery->layerOffsets[g].x, scenery->layerOffsets[g].y}), want[g - 1]) << g;
  }
}

TEST_F(BuiltInLevelsTest, TheArenaFrameIsPlacedOncePerLoad) {
  LoadKind(3);
  BOB& floor = scenery->pictureBobs[0];
  BOB& left = scenery->pictureBobs[1];
  BOB& right = scenery->pictureBobs[2];
  Render(1);
  EXPECT_EQ((std::array<int, 2>{left.x, left.y}), (std::array<int, 2>{260 - 13, 20}));
  EXPECT_EQ((std::array<int, 2>{floor.x, floor.y}), (std::array<int, 2>{247, 565 + 20 - 15}));
  EXPECT_EQ((std::array<int, 2>{right.x, right.y}), (std::array<int, 2>{310 + 247 - 17, 20}));
  EXPECT_EQ(scenery->freshLoad, 0u);
  left.x = 5;
  Render(1);
  EXPECT_EQ(left.x, 5);  // not placed again
  LoadKind(3);
  Render(1);
  EXPECT_EQ(left.x, 247);
  // Scrolling: the walls start 15 above the arena and the floor under the wall's height.
  LoadKind(3, 1);
  scenery->PlaceArenaFrame(&left, &right, &floor, target.get());
  EXPECT_EQ((std::array<int, 4>{left.y, floor.y, right.x, right.y}), (std::array<int, 4>{5, 565 - 15, 540, 5}));
}

TEST_F(BuiltInLevelsTest, TheAmbientSoundIsAskedForOnceAfterALoad) {
  struct Case {
    uint32_t kind;
    int flag, word;
  };
  const Case cases[] = {{0, 0, 38}, {1, 1, 43}, {2, 0, 38}, {3, 2, 49}};
  const uint32_t kept = gSoundEffectOn[0];
  gSoundEffectOn[0] = 1;
  for (const Case& c : cases) {
    LoadKind(c.kind);
    arena->settings->WriteWord(c.word, 0);
    EXPECT_EQ(scenery->ambientSoundPending[c.flag], 1u);
    Render(1);
    EXPECT_EQ(arena->settings->ReadWord(c.word), 1) << c.kind;
    EXPECT_EQ(scenery->ambientSoundPending[c.flag], 0u);
    arena->settings->WriteWord(c.word, 0);
    Render(1);
    EXPECT_EQ(arena->settings->ReadWord(c.word), 0) << c.kind;
  }
  gSoundEffectOn[0] = kept;
}

TEST_F(BuiltInLevelsTest, SmoothingCopiesTheInteriorAndAveragesAtHoles) {
  BOB bob;
  ASSERT_TRUE(CreateBob(&bob, 0, 0, 5, 5, 1, BobAttrVisible | BobAttrSingleFrame, kSystemMemory, 0, 16));
  Surface* f = bob.frames[0];
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) f->Row(y)[x] = static_cast<uint16_t>(0x0841 * (1 + x + y));
  Surface small(5, 5);
  small.Fill(0x1234, nullptr);
  ASSERT_EQ(SmoothBobEdges(&bob, &small), 1);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool border = x == 0 || y == 0 || x == 4 || y == 4;
      EXPECT_EQ(small.Row(y)[x], border ? 0x1234 : f->Row(y)[x]) << x << "," << y;
    }
  }
  // A hole: its neighbours become the mean of the non-empty pixels around them.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) f->Row(y)[x] = 0xFFFF;
  f->Row(1)[1] = 0;
  f->Row(3)[3] = 0x0841;  // r 1, g 2, b 1
  small.Fill(0x1234, nullptr);
  ASSERT_EQ(SmoothBobEdges(&bob, &small), 1);
  EXPECT_EQ(small.Row(1)[1], 0x1234);  // empty: not written
  EXPECT_EQ(small.Row(2)[2], static_cast<uint16_t>((31 * 7 + 1) / 8 << 11 | (63 * 7 + 2) / 8 << 5 | (31 * 7 + 1) / 8));
  EXPECT_EQ(small.Row(1)[3], 0xFFFF);  // no hole around: unchanged
  DestroyBob(&bob);
  BOB none;
  EXPECT_EQ(SmoothBobEdges(&none, &small), 0);
}

TEST_F(BuiltInLevelsTest, MissingAndShortArtLeavesBlankSpritesAndTheLoadGoesOn) {
  WriteBytes("ZelArt/level1/pic2.BMP", Solid(10, 10, 0x07E0));  // smaller than its 3 x 2 cells
  WriteBytes("ZelArt/level1/awall.BMP", {'B', 'M', 0, 0});
  for (uint32_t kind = 0; kind <= 4; ++kind) {
    for (int mode = 0; mode <= 2; ++mode) {
      LoadKind(kind, mode);
      Render(1);
      Render(0);
    }
  }
  LoadKind(1);
  EXPECT_EQ(scenery->pictureBobs[2].numFrames, 6);
  EXPECT_EQ(SpritePixel(2, 40, 40), 0);
}

TEST_F(BuiltInLevelsTest, EveryKindAndModePlacesItsSpritesForTheScroll) {
  struct Case {
    uint32_t kind;
    int mode, rows;
    int top;  // -1: left alone
    std::vector<std::array<int, 2>> slots;  // slot, y
  };
  // Origin 20, cell 20, camera row 3 and pixel 5: c = 20 - 65 = -45.
  const Case cases[] = {
      {0, 2, 38, 175, {{0, -65}, {1, -65}, {3, 153}, {4, 370}, {5, 471}, {6, 173}}},
      {0, 1, 38, 155, {{0, -65}, {1, -65}, {3, 133}, {4, 298}, {5, 376}, {6, 147}}},
      {1, 2, 38, -1, {{1, -65}, {2, 833}, {3, 833}, {4, 908}, {5, 148}, {6, 148}}},
      {1, 1, 38, -1, {{1, -65}, {2, 628}, {3, 628}, {4, 708}, {5, 148}, {6, 148}}},
      {2, 2, 38, 175, {{2, 153}, {3, 370}, {4, 471}, {5, 173}}},
      {2, 1, 38, 155, {{2, 133}, {3, 298}, {4, 376}, {5, 147}}},
      {3, 2, 38, -1, {{0, 908}, {1, 148}, {2, 148}, {3, 853}, {4, 853}}},
      {3, 1, 38, -1, {{0, 708}, {1, 148}, {2, 148}, {3, 645}, {4, 645}}},
      {4, 1, 38, -1, {{0, -47}}},
      {4, 2, 48, -1, {{0, 153}}},
      // A short arena looks from camera row 10: c = 20 - 205.
      {4, 1, 28, -1, {{0, -187}}},
  };
  for (const Case& c : cases) {
    arena->rows = c.rows;
    arena->view[1] = 0;
    LoadKind(c.kind, c.mode);
    arena->view[1] = c.rows < 29 ? 0 : 3;
    arena->view[3] = 5;
    scenery->arenaRect.top = -1;
    EXPECT_EQ(scenery->ApplyScrollOffsets(), 1);
    if (c.top != -1) {
      EXPECT_EQ(scenery->arenaRect.top, c.top) << c.kind << "/" << c.mode;
      EXPECT_EQ(scenery->arenaRect.bottom - scenery->arenaRect.top,
                scenery->arenaRectAtLoad.bottom - scenery->arenaRectAtLoad.top);
    } else {
      EXPECT_EQ(scenery->arenaRect.top, -1) << c.kind << "/" << c.mode;
    }
    for (const auto& [slot, y] : c.slots) {
      EXPECT_EQ(scenery->pictureBobs[slot].y, y) << "kind " << c.kind << " mode " << c.mode << " slot " << slot;
    }
    EXPECT_EQ(arena->view[1], c.rows < 29 ? 0 : 3);
  }
  arena->view[1] = arena->view[3] = 0;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
