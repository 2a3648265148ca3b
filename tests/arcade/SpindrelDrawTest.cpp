// Spindrel's colours and drawing on a started game: the shimmer of the 18
// colours, one cradle's bars and overlay, the quarter-turn strips and the
// board drawn with its fall offsets.
#include <algorithm>
#include <memory>
#include <vector>

#include "tests/arcade/SpindrelFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint16_t kMarker = 0x1234;

// The colour word at (x, y) of the surface.
uint16_t At(const Surface& s, int x, int y) { return s.Row(y)[x]; }

// Every pixel of the rectangle holds `word`.
::testing::AssertionResult Filled(const Surface& s, int left, int top, int right, int bottom, uint16_t word) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (At(s, x, y) != word)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << std::hex << At(s, x, y)
                                             << ", not " << word;
  return ::testing::AssertionSuccess();
}

// One frame at speed factor 1 moves each cycling channel one step: colour 0's
// red 31 becomes 30.9 (word 0xF000), white jumps to its low bound 28.
TEST_F(SpindrelTest, OneFrameShimmersTheColours) {
  Play(3);
  W().demoMode = 0;
  EXPECT_EQ(W().spindrelColorWords[0], 0xF800u);
  EXPECT_EQ(W().spindrelColorWords[17], 0xFFDFu);
  W().PlaySpindrel(nullptr);
  struct Case {
    int color;
    float red, green, blue;
    uint32_t word;
  } cases[] = {
      {0, 30.9f, 0, 0, 0xF000},
      {1, 0, 30.8f, 0, 30u << 6},
      {10, 4.99f, 4.99f, 4.99f, 4u << 11 | 4u << 6 | 4u},
      {17, 28, 28, 28, 28u << 11 | 28u << 6 | 28u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    const SpindrelColor& s = W().spindrelColors[c.color];
    EXPECT_NEAR(s.red, c.red, 1e-4);
    EXPECT_NEAR(s.green, c.green, 1e-4);
    EXPECT_NEAR(s.blue, c.blue, 1e-4);
    EXPECT_EQ(W().spindrelColorWords[c.color], c.word);
  }
}

// A channel passing a bound is set to it and its step turns back.
TEST_F(SpindrelTest, ABoundReversesTheStep) {
  Play(3);
  struct Case {
    int color;
    float SpindrelColor::*value;
    float SpindrelColor::*step;
    float start, startStep, bound;
  } cases[] = {
      {0, &SpindrelColor::red, &SpindrelColor::redStep, 30.95f, 0.1f, 31},
      {1, &SpindrelColor::green, &SpindrelColor::greenStep, 24.1f, -0.2f, 24},
      {7, &SpindrelColor::green, &SpindrelColor::greenStep, 13.99f, 0.05f, 14},
      {7, &SpindrelColor::green, &SpindrelColor::greenStep, 10.01f, -0.05f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    W().ResetSpindrelColors();
    SpindrelColor& s = W().spindrelColors[c.color];
    s.*c.value = c.start;
    s.*c.step = c.startStep;
    W().CycleSpindrelColors();
    EXPECT_FLOAT_EQ(s.*c.value, c.bound);
    EXPECT_FLOAT_EQ(s.*c.step, -c.startStep);
    W().CycleSpindrelColors();
    EXPECT_NEAR(s.*c.value, c.bound - c.startStep, 1e-4);
  }
}

// A cradle at (0, 0) fills its four bars and leaves the corners and the
// centre; the overlay, whose picture is missing here, adds nothing. The turn
// strips creep over the bars by the turn timer.
TEST_F(SpindrelTest, ACradleDrawsItsBarsAndTurnStrips) {
  Play(3);
  gUiScale = 1.0f;
  W().ResetSpindrelColors();
  const Cradle c = C(0, 1, 2, 3);  // bottom red, top green, left blue, right yellow
  const uint16_t red = 0xF800, green = 0x07C0, blue = 0x001F, yellow = 0xFFC0;
  struct Case {
    const char* name;
    float timer;
    int animate, overlay;
  } cases[] = {
      {"bars only", 0, 0, 0}, {"with overlay", 0, 0, 1}, {"timer 0 animated", 0, 1, 1}, {"timer 50", 50, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Surface s(40, 40);
    s.Fill(kMarker, nullptr);
    W().spindrelTurnTimer = k.timer;
    W().DrawCradle(0, 0, &c, &s, k.animate, k.overlay);
    const int w = k.animate ? static_cast<int>(20 * k.timer / 100) : 0;
    EXPECT_TRUE(Filled(s, 10 + w, 0, 30, 10, green));
    EXPECT_TRUE(Filled(s, 10, 30, 30 - w, 40, red));
    EXPECT_TRUE(Filled(s, 0, 10, 10, 30 - w, blue));
    EXPECT_TRUE(Filled(s, 30, 10 + w, 40, 30, yellow));
    // The strips: each bar crept over by the colour turning into it.
    EXPECT_TRUE(Filled(s, 10, 0, 10 + w, 10, blue));
    EXPECT_TRUE(Filled(s, 30 - w, 30, 30, 40, yellow));
    EXPECT_TRUE(Filled(s, 0, 30 - w, 10, 30, red));
    EXPECT_TRUE(Filled(s, 30, 10, 40, 10 + w, green));
    for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {0, 30}, {30, 30}, {10, 10}}) {
      EXPECT_TRUE(Filled(s, x, y, x + 10, y + 10, kMarker)) << x << ", " << y;
    }
  }
  W().spindrelTurnTimer = 0;
}

// A landed cradle is drawn at its cell, lifted by its fall offset: 40 pixels
// draw it one cell higher.
TEST_F(SpindrelTest, AFallOffsetDrawsTheCradleHigher) {
  Play(3);
  ClearBoard();
  W().ResetSpindrelColors();
  gDrawArenaCells = 1;
  const int cell = gArena.cellSize;
  auto s = std::make_unique<Surface>(800, 600);
  for (float offset : {0.0f, 40.0f}) {
    SCOPED_TRACE(offset);
    s->Fill(kMarker, nullptr);
    Put(13, 3, C(0, 1, 2, 3));
    gArena.cellFallOffsets[13][3] = offset;
    W().DrawSpindrelBoard(s.get(), 0);
    const int x = gArena.originX + 3 * cell + cell / 2;
    const int y = gArena.originY + 13 * cell - static_cast<int>(offset);
    EXPECT_EQ(At(*s, x, y + 1), 0x07C0) << "the top bar";
    EXPECT_EQ(At(*s, x, y + cell - 1), 0xF800) << "the bottom bar";
    if (offset > 0) {
      EXPECT_EQ(At(*s, x, gArena.originY + 13 * cell + 1), kMarker);
    }
  }
}

// The HUD shows the score at (35, 25) and the cradles erased at (35, 60),
// size 30; a play frame draws it over the scenery.
TEST_F(SpindrelArtTest, TheHudShowsScoreAndErasedCount) {
  Play(3);
  gUiScale = 1.0f;
  Stats().totalScore = 12345;
  Stats().totalLines = 67;
  FillSurface(gBackBuffer, 0, nullptr);
  W().DrawSpindrelHud();
  std::vector<uint16_t> shown;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 250; ++x) shown.push_back(gBackBuffer->Row(y)[x]);
  FillSurface(gBackBuffer, 0, nullptr);
  gFrontEnd.font.DrawNumber(12345, 35, 25, 30, 1);
  gFrontEnd.font.DrawNumber(67, 35, 60, 30, 1);
  std::vector<uint16_t> expected;
  bool drawn = false;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 250; ++x) {
      expected.push_back(gBackBuffer->Row(y)[x]);
      drawn |= gBackBuffer->Row(y)[x] != 0;
    }
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(drawn);
}

// The overlay picture supplies a cradle's corners and centre; a missing
// picture (here the garbage cradle's) leaves its overlay blank while the
// four sides still draw.
TEST_F(SpindrelArtTest, AMissingOverlayLeavesTheBarsAlone) {
  Play(3);
  gUiScale = 1.0f;
  W().ResetSpindrelColors();
  struct Case {
    int kind;
    bool overlaid;
  } cases[] = {{kCradlePlain, true}, {kCradleGarbage, false}, {kCradleChain, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const Cradle cradle = C(0, 1, 2, 3, c.kind);
    Surface bars(40, 40), full(40, 40);
    bars.Fill(kMarker, nullptr);
    full.Fill(kMarker, nullptr);
    W().DrawCradle(0, 0, &cradle, &bars, 0, 0);
    W().DrawCradle(0, 0, &cradle, &full, 0, 1);
    const bool same = std::equal(bars.Pixels(), bars.Pixels() + 40 * 40, full.Pixels());
    EXPECT_EQ(!same, c.overlaid);
    EXPECT_TRUE(Filled(full, 30, 10, 31, 11, 0xFFC0) || c.overlaid) << "the right bar";
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
