// The arena and the filters in a Tumblix frame: the arena filter passes the
// screen under the arena box through its own filter before the blocks and
// shapes are drawn, and a play step that the frame will pass through the
// screen filter leaves the playfield or the falling shapes for the frame
// to draw unfiltered.
#include <gtest/gtest.h>

#include "common/ScreenStates.h"
#include "engine/filters/ScreenFilters.h"
#include "tests/tumblix/FrameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ArenaFilterTest : public TumblixFrameTest {
 protected:
  void SetUp() override {
    TumblixFrameTest::SetUp();
    InitFilterCatalogue();
    arena->screenState = ScreenTumblixPlay;
  }
  void TearDown() override {
    gArenaFilterPass = 0;
    TumblixFrameTest::TearDown();
  }
  int Count(uint16_t colour) const {
    int n = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) n += Screen(x, y) == colour;
    return n;
  }
};

TEST_F(ArenaFilterTest, ArenaFilterPassesTheScreenUnderTheBox) {
  const uint16_t inverted = static_cast<uint16_t>(0xFFFF - kBack);  // "Invert Color" at its maxima
  struct Case {
    const char* what;
    uint32_t state;
    int32_t on, number;
    bool filtered;
  };
  const Case cases[] = {
      {"on, Invert Color, on the play screen", ScreenTumblixPlay, 1, 4, true},
      {"off", ScreenTumblixPlay, 0, 4, false},
      {"Nothing", ScreenTumblixPlay, 1, 0, false},
      {"a number past the catalogue", ScreenTumblixPlay, 1, 47, false},
      {"another screen", ScreenLevelEditor, 1, 4, false},
  };
  GameTypeSettings& s = *arena->settings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arena->screenState = c.state;
    s.arenaFilterOn = c.on;
    s.arenaFilter = c.number;
    Frame();
    const int x0 = arena->look.frameX, y0 = arena->look.frameY + 4, y1 = arena->look.frameY + 28 * 20 + 4;
    const int empty = y1 - 30;  // an empty row near the bottom of the arena
    EXPECT_EQ(Screen(x0, empty), c.filtered ? inverted : kBack);
    EXPECT_EQ(Screen(x0 + 275, empty), c.filtered ? inverted : kBack) << "276 wide";
    EXPECT_EQ(Screen(x0 + 100, y0), c.filtered ? inverted : kBack) << "from four pixels below the frame's top";
    EXPECT_EQ(Screen(x0 + 100, y1 - 1), c.filtered ? inverted : kBack);
    EXPECT_EQ(Screen(x0 - 1, empty), kBack);
    EXPECT_EQ(Screen(x0 + 276, empty), kBack);
    EXPECT_EQ(Screen(x0 + 100, y0 - 1), kBack);
    EXPECT_EQ(Screen(x0 + 100, y1), kBack);
    // Blocks and shapes come after it: the falling shape keeps its skin.
    int shapes = 0;
    for (int k = 0; k < 4; ++k) {
      const Player* p = world.players[k];
      if (p && p->hasShape && p->shapeKind >= 0 && p->shapeKind < 7) shapes += Count(kSkin[p->shapeKind]) > 0;
    }
    EXPECT_GE(shapes, 1);
  }
}

TEST_F(ArenaFilterTest, PlayStepLeavesToTheScreenFilterWhatItShowsUnfiltered) {
  GameTypeSettings& s = *arena->settings;
  s.arenaFilterOn = 0;
  Frame();  // a shape falls
  const Player* falling = nullptr;
  for (const Player* p : world.players)
    if (p && p->hasShape) falling = p;
  ASSERT_NE(falling, nullptr);
  const uint16_t shapeSkin = kSkin[falling->shapeKind];
  // A bottom row of blocks of another colour.
  const int kind = (falling->shapeKind + 1) % 7;
  for (int c = 0; c < arena->columns - 1; ++c) arena->grid[arena->rows - 1][c] = 1 + kind * 16;
  struct Case {
    int32_t filter, number, overlay;
    uint32_t pass;
    bool blocks, shape;
  };
  const Case cases[] = {
      {1, 1, 0, 1, true, true},   {1, 1, 1, 1, false, true}, {1, 1, 2, 1, true, false},
      {1, 1, 3, 1, false, false}, {0, 1, 3, 1, true, true},  {1, 0, 3, 1, true, true},
      {1, 1, 3, 0, true, true},   {1, 1, 4, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("filter " + std::to_string(c.filter) + ", number " + std::to_string(c.number) + ", word 125 " +
                 std::to_string(c.overlay) + ", pass " + std::to_string(c.pass));
    s.filter = c.filter;
    s.screenFilter = c.number;
    s.filterOverlay = c.overlay;
    gArenaFilterPass = c.pass;
    Frame();
    EXPECT_EQ(Count(kSkin[kind]) > 0, c.blocks);
    EXPECT_EQ(Count(shapeSkin) > 0, c.shape);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
