// The space backdrop and its star layers: the tiny stars' banks and grids,
// the layers' scroll by direction and set, their drawing, and the backdrop
// taken whole or composed from the space-scene folders.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/Bitmap.h"
#include "scenery/Backdrop.h"
#include "tests/scenery/SceneryFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class BackdropTest : public SceneryTest {
 protected:
  void SetUp() override {
    SceneryTest::SetUp();
    keptBack_ = gBackBuffer;
    gBackBuffer = target.get();
    gScreenRect = Rect{0, 0, 800, 600};
    gScreenWidth = 800;
    gScreenHeight = 600;
  }
  void TearDown() override {
    gBackBuffer = keptBack_;
    SceneryTest::TearDown();
  }
  // Every tiny star in one colour, or a folder picture of one colour.
  void TinyStars(uint16_t colour) {
    for (int i = 0; i < 14; ++i) WriteBytes("ZelArt/tinystar" + std::to_string(i) + ".bmp", Solid(20, 20, colour));
  }
  void Art(const std::string& folder, const std::string& name, int w, int h, uint16_t colour) {
    WriteBytes("zelart/space scene/" + folder + "/" + name, Solid(w, h, colour));
  }
  uint16_t BackdropPixel(int x, int y) const {
    const Surface* s = scenery->pictureBobs[2].frames[0];
    return s ? s->Row(y)[x] : 0;
  }

 private:
  Surface* keptBack_ = nullptr;
};

constexpr std::array<int, 25> kPattern = {0, 1, 0, 1, 0, 3, 2, 3, 2, 3, 0, 1, 0, 1, 0,
                                          3, 2, 3, 2, 3, 0, 1, 0, 1, 0};

std::array<int, 25> GridCells(const TileGrid& g) {
  std::array<int, 25> out{};
  for (int i = 0; i < 25; ++i) out[i] = g.cells[i];
  return out;
}

TEST_F(BackdropTest, TinyStarsLayTheMirroredPatternIntoEveryStarGrid) {
  TinyStars(0x07E0);
  scenery->tileGrids[3].cells[7] = 2;
  scenery->layerOffsets[10].x = 55;
  scenery->layerOffsets[12].yFraction = 0.5f;
  scenery->LoadTinyStars();
  EXPECT_EQ(scenery->levelKind, kLevelBackdropOnly);
  for (int g : {1, 2, 3, 4, 9, 10, 11, 12, 14}) {
    EXPECT_EQ(GridCells(scenery->tileGrids[g]), kPattern) << "grid " << g;
    const LayerOffset& o = scenery->layerOffsets[g];
    EXPECT_EQ((std::array<float, 4>{static_cast<float>(o.x), static_cast<float>(o.y), o.xFraction, o.yFraction}),
              (std::array<float, 4>{0, 0, 0, 0}))
        << "grid " << g;
  }
  // The sprite's frames come from "ZelArt/tinystar%d.bmp" through the resolver.
  const BOB& tiny = scenery->pictureBobs[1];
  ASSERT_EQ(tiny.numFrames, 14);
  ASSERT_NE(tiny.frames[13], nullptr);
  EXPECT_EQ(tiny.frames[13]->Row(10)[10], 0x07E0);
  std::set<int> frames;
  for (int b = 0; b < 3; ++b) {
    for (int v = 0; v < 4; ++v) {
      for (int k = 0; k < 13; ++k) {
        const BOB& star = scenery->starBanks[b][v][k];
        frames.insert(star.currFrame);
        EXPECT_EQ(star.frames[0], tiny.frames[0]);  // a clone of the tiny star
        EXPECT_GE(star.xv, 24 * k);
        EXPECT_LT(star.xv, 24 * k + (b == 2 ? 24 : 32));
        EXPECT_GE(star.yv, 0);
        EXPECT_LT(star.yv, 240);
        EXPECT_EQ(star.workInts[1], 1);
      }
    }
  }
  EXPECT_EQ(*frames.begin(), 0);
  EXPECT_EQ(*frames.rbegin(), 13);
}

TEST_F(BackdropTest, MissingOrSmallTinyStarsLeaveTheirFramesAndTheLoadGoesOn) {
  WriteBytes("zelart/tinystar0.bmp", Solid(4, 3, 0x001F));  // smaller than its 20 x 20
  WriteBytes("zelart/tinystar1.bmp", {'B', 'M', 1, 2, 3});  // garbage
  scenery->LoadTinyStars();
  const BOB& tiny = scenery->pictureBobs[1];
  ASSERT_NE(tiny.frames[0], nullptr);
  EXPECT_EQ(tiny.frames[0]->Row(1)[1], 0x001F);
  EXPECT_EQ(tiny.frames[0]->Row(10)[10], 0);  // beyond the picture: empty
  EXPECT_EQ(scenery->levelKind, kLevelBackdropOnly);
  EXPECT_EQ(GridCells(scenery->tileGrids[14]), kPattern);
}

TEST_F(BackdropTest, EachDirectionMovesItsLayersAtTheirOwnSpeeds) {
  // Speed 2: far 1.0, near 3.0, middle 1.6, nearest 3.7 pixels a frame unit.
  struct Move {
    int x, y;
  };
  struct Case {
    uint32_t dir;
    int set;
    Move far, nearer, middle, nearest;
  };
  const Case cases[] = {
      {3, 1, {1, 0}, {3, 0}, {1, 0}, {3, 0}},
      {4, 1, {-1, 0}, {-3, 0}, {-1, 0}, {-3, 0}},
      {2, 1, {0, 0}, {0, 3}, {0, 1}, {0, 3}},   // the far layer stays
      {1, 1, {0, 0}, {0, -3}, {0, -1}, {0, -3}},
      {3, 2, {1, 0}, {3, 0}, {1, 0}, {3, 0}},
      {1, 2, {0, 0}, {0, -3}, {0, -1}, {0, -3}},
      // The drift: far right and half up; nearest left and half down; set 1
      // near down and half right, middle up and half left; set 2 the other way.
      {6, 1, {1, 0}, {1, 3}, {0, -1}, {-3, 1}},
      {6, 2, {1, 0}, {-1, -3}, {0, 1}, {-3, 1}},
      {5, 1, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
      {3, 3, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    scenery->LoadTinyStars();
    for (auto& o : scenery->layerOffsets) o = LayerOffset{};
    EXPECT_EQ(scenery->ScrollBackground(c.dir, 2.0f, c.set), 1u);
    const int base = c.set == 2 ? 9 : 0;
    const Move want[4] = {c.far, c.nearer, c.middle, c.nearest};
    for (int layer = 0; layer < 4; ++layer) {
      const LayerOffset& o = scenery->layerOffsets[base + layer];
      EXPECT_EQ((std::array<int, 2>{o.x, o.y}), (std::array<int, 2>{want[layer].x, want[layer].y}))
          << "dir " << c.dir << " set " << c.set << " layer " << layer;
    }
    // The other set never moves.
    const int other = c.set == 2 ? 0 : 9;
    for (int layer = 0; layer < 4; ++layer) {
      EXPECT_EQ(scenery->layerOffsets[other + layer].x, 0);
      EXPECT_EQ(scenery->layerOffsets[other + layer].y, 0);
    }
  }
}

TEST_F(BackdropTest, FractionsCarryAndAWholeTilePassedShiftsTheGrid) {
  scenery->LoadTinyStars();
  // Middle layer at 0.8 a unit: 5 frames make 4 pixels.
  for (int i = 0; i < 5; ++i) scenery->ScrollBackground(3, 1.0f, 1);
  EXPECT_EQ(scenery->layerOffsets[2].x, 4);
  // Past a whole tile to the left the grid shifts one column.
  scenery->layerOffsets[1].x = -319;
  scenery->ScrollBackground(4, 2.0f, 1);  // near: 3 pixels
  EXPECT_EQ(scenery->layerOffsets[1].x, -2);
  EXPECT_EQ((std::array<int, 5>{scenery->tileGrids[1].cells[0], scenery->tileGrids[1].cells[1],
                                scenery->tileGrids[1].cells[2], scenery->tileGrids[1].cells[3],
                                scenery->tileGrids[1].cells[4]}),
            (std::array<int, 5>{1, 0, 1, 0, 1}));
}

TEST_F(BackdropTest, DrawingWithDrawZeroDrawsNothingButSetsTheStarCount) {
  TinyStars(0xFFFF);
  scenery->LoadTinyStars();
  scenery->starsPerTile = 3;
  scenery->starDrawCount = 9;
  target->Fill(kBack, nullptr);
  scenery->DrawBackground(0, 1);
  EXPECT_EQ(scenery->starDrawCount, 3);
  int lit = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) lit += At(x, y) != kBack;
  EXPECT_EQ(lit, 0);
  scenery->DrawBackground(1, 1);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) lit += At(x, y) != kBack;
  EXPECT_GT(lit, 0);
  // With 3 stars a tile every star lies in the tile's left 24 x 3 + 32 columns.
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (At(x, y) == kBack) continue;
      const int inTile = ((x + 320) % 320);
      EXPECT_LT(inTile, 72 + 32 + 20) << x << "," << y;
    }
  }
}

TEST_F(BackdropTest, ARebuildGivesTheStarsTheFirstSevenLooksOnly) {
  TinyStars(0xFFFF);
  Art("starfield", "sky.bmp", 800, 600, 0x0010);
  scenery->LoadTinyStars();
  ASSERT_EQ(scenery->BuildBackdrop(0), 1);
  std::set<int> before;
  for (auto& bank : scenery->starBanks)
    for (auto& row : bank)
      for (int k = 0; k < 13; ++k) before.insert(row[k].currFrame);
  EXPECT_GT(*before.rbegin(), 6);
  ASSERT_EQ(scenery->BuildBackdrop(1), 1);
  for (int b = 0; b < 3; ++b) {
    for (auto& row : scenery->starBanks[b]) {
      for (int k = 0; k < 13; ++k) {
        EXPECT_LT(row[k].currFrame, 7);
        EXPECT_LT(row[k].xv, 24 * k + 32);  // bank 3 too
      }
    }
  }
  EXPECT_EQ(scenery->backdropBuilt, 1u);
}

TEST_F(BackdropTest, FullScreenPicturesTakeAboutHalfTheBuilds) {
  Art("starfield", "sky.bmp", 800, 600, 0x0010);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(scenery->BuildBackdrop(1), 1) << "without full-screen pictures always composed";
    EXPECT_EQ(BackdropPixel(400, 300), 0x0010);
  }
  Art("fullsf", "whole.bmp", 800, 600, 0x8000);
  int whole = 0;
  for (int i = 0; i < 40; ++i) {
    const int r = scenery->BuildBackdrop(1);
    EXPECT_EQ(BackdropPixel(799, 599), r == 0 ? 0x8000 : 0x0010);
    whole += r == 0;
  }
  EXPECT_GT(whole, 8);
  EXPECT_LT(whole, 32);
}

TEST_F(BackdropTest, AComposedBackdropLaysStarsAndNebulasOverTheStarfield) {
  Art("starfield", "sky.bmp", 800, 600, 0x0000);
  Art("stars", "s.bmp", 10, 10, 0xFFFF);
  Art("nebulas", "n.bmp", 400, 400, 0xF800);
  ASSERT_EQ(scenery->BuildBackdrop(0), 1);
  int bright = 0, red = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const uint16_t p = BackdropPixel(x, y);
      bright += (p & 0x1F) > 8;     // a star's blue
      red += (p >> 11) > 2 && (p & 0x1F) < 8;
    }
  }
  EXPECT_GT(bright, 48 * 20);  // 48 stars, softened by alpha
  EXPECT_GT(red, 0);
  // Drawn on the back buffer at (0, 0).
  target->Fill(kBack, nullptr);
  EXPECT_EQ(scenery->DrawBackdrop(nullptr), 1u);
  EXPECT_EQ(At(0, 0), BackdropPixel(0, 0));
}

TEST_F(BackdropTest, EmptyListsLeaveTheirKindOut) {
  // No pictures of any kind: the backdrop is black and the build composed.
  EXPECT_EQ(scenery->BuildBackdrop(0), 1);
  EXPECT_EQ(BackdropPixel(100, 100), 0);
  // Only stars: no starfield, no nebulas, the stars still drawn.
  Art("stars", "s.bmp", 10, 10, 0xFFFF);
  EXPECT_EQ(scenery->BuildBackdrop(1), 1);
  int lit = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) lit += BackdropPixel(x, y) != 0;
  EXPECT_GT(lit, 0);
  // A picture that cannot be read is skipped.
  WriteBytes("zelart/space scene/nebulas/bad.bmp", {0, 1, 2});
  WriteBytes("zelart/space scene/starfield/bad.bmp", {'B', 'M'});
  EXPECT_EQ(scenery->BuildBackdrop(1), 1);
}

TEST_F(BackdropTest, SmallArenaModeNeitherDrawsNorFreesTheBackdrop) {
  Art("starfield", "sky.bmp", 800, 600, 0x0010);
  scenery->BuildBackdrop(0);
  gSmallMode = 1;
  target->Fill(kBack, nullptr);
  EXPECT_EQ(scenery->DrawBackdrop(nullptr), 0u);
  EXPECT_EQ(At(10, 10), kBack);
  EXPECT_EQ(scenery->FreeBackdrop(), 0u);
  EXPECT_EQ(scenery->backdropBuilt, 1u);
  gSmallMode = 0;
  EXPECT_EQ(scenery->FreeBackdrop(), 1u);
  EXPECT_EQ(scenery->backdropBuilt, 0u);
  EXPECT_EQ(scenery->pictureBobs[2].frames[0], nullptr);
}

TEST_F(BackdropTest, AWholeLoadAfterTheSpaceScreensBringsTheLevelInForceBack) {
  scenery->LoadTinyStars();
  scenery->BuildBackdrop(0);
  const uint32_t kept = gLevelKinds[kLevel];
  gLevelKinds[kLevel] = kLevelPicture;
  Still(0, 0, 0, 0, 8, 8);
  Bitmap("pic0.bmp", Solid(8, 8, 0x07E0));
  WriteLevel();
  scenery->FreeLevel(0, -1);
  scenery->LoadLevel(-1, 0, -1, nullptr);
  gLevelKinds[kLevel] = kept;
  EXPECT_EQ(scenery->levelKind, kLevelPicture);
  EXPECT_EQ(scenery->backdropBuilt, 0u);
  EXPECT_EQ(SpritePixel(0), 0x07E0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
