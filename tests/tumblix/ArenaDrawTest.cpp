// The arena drawing as a Tumblix frame shows it: the arena box, the glow
// tile, the colour sampling and the joined blocks of a filled rectangle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Panels.h"
#include "tests/tumblix/FrameFixture.h"

namespace {

int Red(uint16_t p) { return (p >> 11) & 31; }
int Green(uint16_t p) { return (p >> 5) & 63; }
int Blue(uint16_t p) { return p & 31; }
// How far apart two colours are, summed over their components.
int Distance(uint16_t a, uint16_t b) {
  return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}

class ArenaDrawTest : public TumblixFrameTest {
 protected:
  // The screen position of grid cell (row, column).
  void CellAt(int row, int column, int* x, int* y) const { arena->CellToScreen(x, y, row, column); }
  // Holds a cycle of the arena's look on one colour.
  void HoldCycle(int cycle, float r, float g, float b) {
    const float c[3] = {r, g, b};
    SetColorCycle(&arena->look.cycles[cycle], c, c, 0.01f);
  }
  // Paints the three own frames of block sprite `index` (the mirrored frames
  // follow from them): a quarter in `corner` at the top left and the rest
  // in `rest`, or, with corner 0, frames 0 and 1 in `rest` and frame 2 in
  // `resting`.
  void PaintBlock(int index, uint16_t corner, uint16_t rest, uint16_t resting = 0) {
    BOB* b = arena->blockBobs[index];
    ASSERT_TRUE(b && b->state);
    for (int f = 0; f < 3; ++f) {
      Surface* s = b->frames[f];
      s->Fill(f == 2 && resting ? resting : rest, nullptr);
      if (corner) {
        const Rect q{0, 0, b->width / 2, b->height / 2};
        s->Fill(corner, &q);
      }
    }
    arena->BuildBlockOutlines();
  }
};

// The arena box: drawn 276 wide from four pixels below the frame's top to
// four below its bottom, tinted toward its style's colour with the box's
// alpha, with a border only in a border colour, and nothing in style 0.
TEST_F(ArenaDrawTest, ArenaBoxIsAPanelOverTheFrame) {
  ASSERT_NE(gPanelBob, nullptr) << "the front end's panel sprite fills panels";
  struct Case {
    const char* name;
    int style;
    uint16_t randomColor;
    int border;
    uint16_t fill;  // the colour the box tints toward (unused in style 0)
  };
  const Case cases[] = {
      {"white", 2, 0, 0, 0xFFFF},
      {"random colour", 3, 0x07E0, 0, 0x07E0},
      {"white with a red border", 2, 0, 0xF800, 0xFFFF},
      {"none", 0, 0, 0xF800, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    arena->boxStyle = k.style;
    arena->boxAlpha = 128;
    arena->boxBorder = k.border;
    gArenaRandomColor = k.randomColor;
    Frame();
    const int x0 = arena->originX + 1, y0 = arena->originY + 4, y1 = arena->originY + 28 * 20 + 4;
    const int inside = 300;  // an empty row of the arena, left of the falling shape's column
    const uint16_t in = Screen(x0 + 140, inside);
    if (k.style == 0) {
      EXPECT_EQ(in, kBack);
      EXPECT_EQ(Screen(x0, inside), kBack);
      continue;
    }
    EXPECT_NE(in, kBack);
    EXPECT_LT(Distance(in, k.fill), Distance(kBack, k.fill));
    EXPECT_EQ(Screen(x0 + 275, inside), in) << "the box's last column";
    EXPECT_EQ(Screen(x0 + 140, y1 - 2), in) << "the box reaches four pixels below the frame";
    EXPECT_EQ(Screen(x0 + 277, inside), kBack) << "276 wide";
    EXPECT_EQ(Screen(x0 + 140, y0 - 2), kBack) << "from four pixels below the frame's top";
    EXPECT_EQ(Screen(x0 + 140, y1 + 2), kBack);
    const uint16_t edge = Screen(x0, inside);
    if (k.border) {
      EXPECT_EQ(edge, BlendPixel565(in, static_cast<uint16_t>(k.border), 255)) << "left border";
      EXPECT_EQ(Screen(x0 + 140, y0), edge) << "top border";
    } else {
      EXPECT_EQ(edge, in);
    }
  }
  gArenaRandomColor = 0;
}

// The glow tile and the back frame sit on the arena's top-left corner, which
// in a scrolling arena lies ten rows down the grid.
TEST_F(ArenaDrawTest, GlowTileSitsOnTheArenaCorner) {
  Frame();
  EXPECT_EQ(arena->look.glowX, arena->originX + 1);
  EXPECT_EQ(arena->look.glowY, arena->originY);
  arena->rows = 38;
  arena->SetView(12, 0, 3, 5);
  Frame();
  EXPECT_EQ(arena->look.glowX, arena->originX - 3 + 1);
  EXPECT_EQ(arena->look.glowY, (10 - 12) * 20 - 5 + arena->originY);
  EXPECT_EQ(arena->look.frameX, arena->look.glowX);
  EXPECT_EQ(arena->look.frameY, arena->look.glowY);
}

// The recolouring's request for colour sampling is served once, by the next
// frame's drawing: the colour under the arena's middle is sampled (here the
// backdrop) with its complement, and every block colour may be drawn.
TEST_F(ArenaDrawTest, ColourSampleRequestIsServedByTheNextFrame) {
  gArenaSampleColor = 0x1234;
  Frame();
  EXPECT_EQ(gArenaSampleColor, 0x1234) << "nothing asked";
  std::fill(std::begin(gBlockColorEnabled), std::end(gBlockColorEnabled), 0u);
  arena->colorSampleRequest = 1;
  Frame();
  EXPECT_EQ(arena->colorSampleRequest, 0u);
  EXPECT_EQ(gArenaSampleColor, kBack);
  EXPECT_EQ(gArenaSampleComplement, ComplementColor565(kBack));
  for (uint32_t enabled : gBlockColorEnabled) EXPECT_EQ(enabled, 1u);
  gArenaSampleColor = 0x1234;
  Frame();
  EXPECT_EQ(gArenaSampleColor, 0x1234) << "served once";
  gArenaSampleColor = 0;
}

// A filled rectangle's blocks join up: its first cell shows the block as it
// is, the cell to its right the block mirrored left to right, the first
// cell of the next row the block mirrored top to bottom, and the cell
// beside that one the block mirrored both ways.
TEST_F(ArenaDrawTest, FilledRectangleBlocksJoinUp) {
  constexpr uint16_t kCorner = 0xF800, kRest = 0x001F;
  const int colour = 5;
  PaintBlock(colour, kCorner, kRest);
  arena->FillGridRect(20, 8, 2, 2, colour, 0, 0);
  Frame();
  struct Cell {
    int row, column;
    int cornerX, cornerY;  // the quarter that shows the painted corner (0 left or top, 1 right or bottom)
  };
  const Cell cells[] = {{20, 8, 0, 0}, {20, 9, 1, 0}, {21, 8, 0, 1}, {21, 9, 1, 1}};
  for (const Cell& c : cells) {
    EXPECT_EQ(arena->grid[c.row][c.column], colour + 1);
    int x = 0, y = 0;
    CellAt(c.row, c.column, &x, &y);
    for (int qy = 0; qy < 2; ++qy)
      for (int qx = 0; qx < 2; ++qx) {
        const bool corner = qx == c.cornerX && qy == c.cornerY;
        EXPECT_EQ(Screen(x + 5 + 10 * qx, y + 5 + 10 * qy), corner ? kCorner : kRest)
            << "cell " << c.row << "," << c.column << " quarter " << qx << "," << qy;
      }
  }
}

}  // namespace
