// The arena drawing as a Tumblix frame shows it: the arena box, the joined
// blocks of a filled rectangle, and the landing contacts of the Smart Shadow
// with the sliced blocks beside the landing place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Panels.h"
#include "options/ColorSampling.h"
#include "tests/tumblix/FrameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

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
    Emitter& e = arena->look.cycles[cycle];
    e.colour[0] = r, e.colour[1] = g, e.colour[2] = b;
    e.speed = 0.0f;  // no animation: the colour stays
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

// With "Arena Clash" on, the sampling leaves out the block colours that
// would not stand out against the picture under the arena: a colour whose
// mean lies within the channel thresholds of the sampled colour, or whose
// pixels stray from their mean about as much as the picture's do. The rest
// may be drawn; the counts say how many of each.
TEST_F(ArenaDrawTest, ArenaClashLeavesOutBlockColoursThatBlendIn) {
  auto rgb = [](int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); };
  // Every block a two-colour texture far from the backdrop (mean 31, 31, 15).
  for (BOB* b : arena->blockBobs) {
    ASSERT_TRUE(b && b->state);
    for (int f = 0; f < b->numFrames; ++f) {
      const Rect top{0, 0, b->width, b->height / 2}, bottom{0, b->height / 2, b->width, b->height};
      b->frames[f]->Fill(rgb(31, 63, 0), &top);
      b->frames[f]->Fill(rgb(31, 0, 31), &bottom);
    }
  }
  // Block colour 5 near the backdrop's colour; 9 far from it but as flat.
  for (int f = 0; f < arena->blockBobs[5]->numFrames; ++f) arena->blockBobs[5]->frames[f]->Fill(rgb(2, 4, 2), nullptr);
  for (int f = 0; f < arena->blockBobs[9]->numFrames; ++f) arena->blockBobs[9]->frames[f]->Fill(rgb(31, 63, 31), nullptr);
  gColorSamplingOn = 1;
  gColorThreshold[0] = 4, gColorThreshold[1] = 8, gColorThreshold[2] = 4;
  gColorDeviation = 0.5f;
  gArenaSampleColor = kBack;  // the colour under the arena, from the last sampling
  gClashBad = gClashGood = -1;
  arena->colorSampleRequest = 1;
  Frame();
  EXPECT_EQ(gClashBad, 2);
  EXPECT_EQ(gClashGood, 110);
  for (int k = 0; k < 112; ++k) EXPECT_EQ(gBlockColorEnabled[k], k == 5 || k == 9 ? 0u : 1u) << k;
  EXPECT_EQ(gColorDeviationReference, 0.0f) << "the flat backdrop";
  EXPECT_EQ(gArenaSampleColor, kBack);

  // A looser threshold in green lets colour 5 through; a deviation test of
  // 0 lets colour 9 through.
  gColorThreshold[1] = 2;
  gColorThreshold[0] = gColorThreshold[2] = 1;
  gColorDeviation = 0.0f;
  arena->colorSampleRequest = 1;
  Frame();
  EXPECT_EQ(gClashBad, 0);
  EXPECT_EQ(gClashGood, 112);

  // Off: every colour may be drawn, the counts stay.
  gColorSamplingOn = 0;
  std::fill(std::begin(gBlockColorEnabled), std::end(gBlockColorEnabled), 0u);
  arena->colorSampleRequest = 1;
  Frame();
  for (uint32_t enabled : gBlockColorEnabled) EXPECT_EQ(enabled, 1u);
  EXPECT_EQ(gClashGood, 112);
  gColorThreshold[0] = gColorThreshold[1] = gColorThreshold[2] = 0;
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

// Smart Shadow 1 marks the landing contacts of the falling shape, and the
// arena drawing of the same frame shows them: blocks under the landing place
// in shadow (the deep marks further down those columns too), and, with side
// contacts on (word 92), the blocks beside it sliced: a shadow on the side
// toward the shape, the block's resting picture on the rest.
TEST_F(ArenaDrawTest, SmartShadowContactsBlinkInTheFrame) {
  constexpr uint16_t kShadow = 0x0001;  // a black shadow tile, drawn opaque
  constexpr uint16_t kMoving = 0xF800, kResting = 0x001F;
  const int w = 5;  // word 93: the width of a sliced block's shadow
  Frame();  // the look is made at the first drawing
  HoldCycle(kCycleShadow, 0.0f, 0.0f, 0.0f);
  HoldCycle(kCycleTopBlend, 0.0f, 0.0f, 0.0f);
  arena->look.topBlendOn = 1;
  arena->look.topBlendAlpha = 6;
  arena->look.shadowBlendOn = 1;
  arena->look.shadowBlendAlpha = 255;
  // The side blocks stand on a picture of their own: frames 0 and 1 in one
  // colour, the resting frame 2 in another.
  const int side = 16;
  PaintBlock(side, 0, kMoving, kResting);

  struct Case {
    const char* name;
    int sideContacts, deepMarks, depth;
  };
  const Case cases[] = {
      {"side contacts with deep marks", 1, 1, 3},
      {"side contacts, no deep marks", 1, 0, 3},
      {"no side contacts", 0, 1, 3},
      {"deep marks of depth 1 reach no further", 1, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameTypeSettings& s = *arena->settings;
    s.smartShadow = 1;
    s.blinkSideContacts = k.sideContacts;
    s.deepMarks = k.deepMarks;
    s.deepMarkDepth = k.depth;
    s.sideShadowWidth = w;
    // A floor of three rows (the last column open) and a block on either
    // side of the four cells where a flat I lands on it.
    for (int r = 0; r < arena->rows; ++r)
      for (int c = 0; c < arena->columns; ++c) arena->grid[r][c] = r >= 25 && c < 13 ? 1 : 0;
    for (int r = 24; r <= 26; ++r) arena->grid[r][2] = arena->grid[r][7] = side + 1;
    for (int r = 24; r <= 26; ++r)
      for (int c : {2, 7}) gCellSprites[r * kCellSpriteSide + c].sprite.animIndex = 0;  // on a moving frame
    Player& p = *world.players[0];
    p.SpawnShape(0, 1);
    p.row = 5;
    p.column = 3;
    p.subX = p.subY = 0;
    for (int c = 0; c < 4; ++c) ASSERT_NE(p.cells[2 * 4 + c], 0u) << "a flat I lies in its matrix's row 2";
    Frame();

    const int deeper = k.deepMarks && k.depth > 1 ? k.depth - 1 : 0;
    // Shadowed columns [from, to) of cell (row, column), in cell pixels.
    auto expectShadow = [&](int row, int column, int from, int to) {
      int x = 0, y = 0;
      CellAt(row, column, &x, &y);
      for (int px = 0; px < 20; ++px) {
        const uint16_t p = Screen(x + px, y + 10);
        const bool shadowed = px >= from && px < to;
        EXPECT_EQ(p == kShadow, shadowed) << "cell " << row << "," << column << " pixel " << px;
      }
    };
    for (int c = 3; c <= 6; ++c) {
      expectShadow(25, c, 0, 20);  // right under the I
      for (int r = 26; r <= 27; ++r) {
        if (r - 25 <= deeper) expectShadow(r, c, 0, 20);
        else expectShadow(r, c, 0, 0);
      }
    }
    for (int r = 24; r <= 26; ++r) {
      const bool marked = k.sideContacts && r - 24 <= deeper;
      expectShadow(r, 7, 0, marked ? w : 0);  // right of the I: its left edge
      if (marked) expectShadow(r, 2, 20 - w, 20);  // left of the I: its right edge
      else expectShadow(r, 2, 0, 0);
      // A sliced block shows its resting picture beside the shadow.
      int x = 0, y = 0;
      CellAt(r, 7, &x, &y);
      const uint16_t right = Screen(x + 12, y + 10);
      CellAt(r, 2, &x, &y);
      const uint16_t left = Screen(x + 7, y + 10);
      if (marked) {
        EXPECT_EQ(Red(right), 0) << "row " << r;
        EXPECT_GE(Blue(right), 28) << "row " << r;
        EXPECT_EQ(Red(left), 0) << "row " << r;
        EXPECT_GE(Blue(left), 28) << "row " << r;
      }
    }
    for (int c : {1, 8}) expectShadow(25, c, 0, 0);  // no contact
    for (int c : {2, 7}) expectShadow(27, c, 0, 0);  // below the deepest side mark
    // The drawing leaves every block settled again.
    for (int r = 24; r <= 27; ++r)
      for (int c = 0; c < 13; ++c) {
        if (arena->grid[r][c] > 0) {
          EXPECT_EQ(gCellSprites[r * kCellSpriteSide + c].state, 6) << r << "," << c;
        }
      }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
