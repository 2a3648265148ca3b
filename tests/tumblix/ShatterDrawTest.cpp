// Cells crumbling in a Tumblix frame: a cleared cell's splinters show on
// the arena in its block's colour and die out; a still frame keeps them.
#include <gtest/gtest.h>

#include "tests/tumblix/FrameFixture.h"
#include "tumblix/Rules.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ShatterDrawTest : public TumblixFrameTest {
 protected:
  // Pixels of `colour` in the cell's neighbourhood (splinters fall below it).
  int Splinters(int row, int column, uint16_t colour) const {
    int x = 0, y = 0;
    arena->CellToScreen(&x, &y, row, column);
    int n = 0;
    for (int yy = std::max(y - 30, 1); yy < std::min(y + 250, 599); ++yy)
      for (int xx = std::max(x - 60, 1); xx < std::min(x + 80, 799); ++xx) n += Screen(xx, yy) == colour;
    return n;
  }
};

TEST_F(ShatterDrawTest, AClearedCellBurstsIntoSplintersOfItsColourThatDieOut) {
  const int row = 22, column = 6;
  arena->grid[row][column] = 0;  // the cell is gone: only its splinters show
  StartCellShatter(*arena, row, column, 1, 0.0f, kShatterFall);
  const uint16_t colour = kSkin[0];
  const ShatterEffect& e = arena->shatterPool[row * kEffectColumns + column];
  ASSERT_EQ(e.live, 400u);
  gBackBuffer->Fill(kBack, nullptr);
  arena->Draw(nullptr, 1, 0, 0, 0);
  EXPECT_GT(Splinters(row, column, colour), 300);
  // A still frame neither moves nor ends them.
  const uint32_t live = e.live;
  gBackBuffer->Fill(kBack, nullptr);
  arena->Draw(nullptr, 1, 0, 0, 1);
  EXPECT_EQ(e.live, live);
  // At most 40 frame units on, none is left, and nothing is drawn.
  for (int i = 0; i < 41; ++i) arena->Draw(nullptr, 1, 0, 0, 0);
  EXPECT_EQ(e.live, 0u);
  gBackBuffer->Fill(kBack, nullptr);
  arena->Draw(nullptr, 1, 0, 0, 0);
  EXPECT_EQ(Splinters(row, column, colour), 0);
}

// The screen as the last frame left it.
std::vector<uint16_t> Copy(const Surface& s) {
  return std::vector<uint16_t>(s.Pixels(), s.Pixels() + static_cast<size_t>(s.Width()) * s.Height());
}

// A row cleared by a landing in a Tumblix frame, with the blend layers on:
// each of its cells breaks up from the arena's pixels at that cell as the
// frame before drew them (the top blend over a block at the stack's top,
// the bottom blend over a deep one), not from the plain block picture; the
// blocks above come down with their drawing records, those that break away
// too.
TEST_F(ShatterDrawTest, ARowClearBreaksUpAsTheArenaDrewItAndTheRecordsComeDown) {
  GameTypeSettings& s = *arena->settings;
  s.rowClearShatter = 1;
  s.breakAwayEveryClear = 1;
  arena->look.topBlendOn = arena->look.bottomBlendOn = 1;
  arena->look.topBlendAlpha = arena->look.bottomBlendAlpha = 160;
  const int last = arena->rows - 1;
  for (int c = 0; c < arena->columns; ++c) arena->grid[last][c] = c == 5 || c == 6 ? 0 : 1;
  // A stack in column 10 (its bottom block lies deep: the bottom blend),
  // and a loose block in column 12 that breaks away after the clear.
  for (int r = last - 3; r < last; ++r) arena->grid[r][10] = 1;
  arena->grid[last - 4][12] = 1;
  // An O falls into the gap at columns 5 and 6.
  world.seats[0]->active = 1;
  Player& o = *world.players[0];
  ASSERT_EQ(o.SpawnShape(1, 1), 1);
  o.SetShapeCell(last - 6, 4, 0, 0);
  Frame();
  // Records with their own sequences, drawn with them.
  gCellSprites[(last - 1) * kCellSpriteSide + 10].sprite.currAnim = 2;
  gCellSprites[(last - 4) * kCellSpriteSide + 12].sprite.currAnim = 3;

  std::vector<uint16_t> before;
  for (int i = 0; i < 200 && arena->grid[last][0] != 0; ++i) {
    before = Copy(*gBackBuffer);
    Frame();
  }
  ASSERT_EQ(arena->grid[last][0], 0) << "the row was never cleared";
  int blended = 0;
  for (int c : {0, 1, 2, 9, 10, 11, 13}) {
    SCOPED_TRACE(testing::Message() << "column " << c);
    const ShatterEffect& e = arena->shatterPool[last * kEffectColumns + c];
    ASSERT_EQ(e.size, 20);
    int x = 0, y = 0;
    arena->CellToScreen(&x, &y, last, c);
    EXPECT_EQ(e.x, x);
    EXPECT_EQ(e.y, y);
    int same = 0;
    for (int r = 0; r < 20; ++r)
      for (int k = 0; k < 20; ++k) same += e.pixels[r * 20 + k].colour == before[(y + r) * 800 + x + k];
    EXPECT_EQ(same, 400);
    blended += e.pixels[10 * 20 + 10].colour != kSkin[0];
  }
  EXPECT_EQ(blended, 7);  // not one cell broke up as the plain block
  // The column-10 block above the row came down with its record; the loose
  // block fell to the floor with its own.
  EXPECT_EQ(arena->grid[last][10], 1);
  EXPECT_EQ(gCellSprites[last * kCellSpriteSide + 10].sprite.currAnim, 2);
  EXPECT_EQ(arena->grid[last][12], 1);
  EXPECT_EQ(gCellSprites[last * kCellSpriteSide + 12].sprite.currAnim, 3);
}

// Effects started between frames, before and after slots already flying,
// and effects put out from outside, are all seen by the next frame: every
// frame counts exactly the effects of the pool still live after it (an
// effect the frame passed over would stay live uncounted) and finds the
// highest.
TEST_F(ShatterDrawTest, EveryFrameSeesTheEffectsStartedAndEndedSinceTheLast) {
  struct Step {
    int frame, row, column;  // start a fall at (row, column) before that frame
  };
  const Step starts[] = {{0, 20, 9}, {2, 5, 3}, {2, 24, 12}, {4, 21, 1}, {7, 3, 30}, {9, 22, 9}};
  auto poolCount = [&] {
    int n = 0, top = 9999;
    for (const ShatterEffect& e : arena->shatterPool)
      if (e.live) {
        ++n;
        top = std::min(top, e.y);
      }
    return std::pair{n, top};
  };
  for (int frame = 0; frame < 12; ++frame) {
    for (const Step& s : starts)
      if (s.frame == frame) StartCellShatter(*arena, s.row, s.column, 1, 0.0f, kShatterFall);
    if (frame == 5) arena->shatterPool[5 * kEffectColumns + 3].live = 0;  // put out from outside
    gBackBuffer->Fill(kBack, nullptr);
    arena->Draw(nullptr, 1, 0, 0, 0);
    const auto [count, top] = poolCount();
    EXPECT_EQ(arena->burstCount, count) << "frame " << frame;
    EXPECT_EQ(arena->burstTopY, top) << "frame " << frame;
  }
  EXPECT_EQ(arena->shatterPool[5 * kEffectColumns + 3].live, 0u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
