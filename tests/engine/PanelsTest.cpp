/*
 * Draws bars, boxes, buttons, triangles and colour ramps and checks single pixels of the result.
 * Apart from the blend arithmetic, the tests run on an 800 by 600, 16-bit back buffer that is
 * filled with 0 first, so a pixel that still reads 0 was not drawn on. Pointer and mouse button
 * state is global and is set to a neutral value before each of those tests.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/RunFrame.h"
#include "app/Statics.h"
#include "engine/Input.h"
#include "engine/Panels.h"

namespace {
namespace PEXMORA_UNITY_ID {

class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    FillSurface(gBackBuffer, 0, nullptr);
    // The pointer is parked off the screen as a single pixel, so nothing is hovered unless a test
    // moves it.
    gPointerBob.x = gPointerBob.y = -100;
    gPointerBob.width = gPointerBob.height = 1;
    std::memset(gMouseButtons, 0, 4);
  }
  void TearDown() override {
    // Sprites are released while DirectDraw is still up, before the shutdown takes it away.
    gFrontEnd.ReleaseSprites();
    ShutdownDirectDraw();
    std::memset(gMouseButtons, 0, 4);
  }
  static uint16_t At(int x, int y) { return gBackBuffer->Row(y)[x]; }
  // Columns of one row that hold the colour, as [first, last].
  static std::pair<int, int> Span(int y, uint16_t c) {
    // Only the outermost matches are kept, so a gap between them goes unnoticed. A colour missing
    // from the row gives -1 for both.
    int first = -1, last = -1;
    for (int x = 0; x < 800; ++x)
      if (At(x, y) == c) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
};

TEST(BlendPixel565, WeightsAddUpTo255) {
  EXPECT_EQ(BlendPixel565(0x0000, 0xFFFF, 255), 0xF7DE);  // 31*255>>8 = 30, 63*255>>8 = 62
  EXPECT_EQ(BlendPixel565(0xFFFF, 0x0000, 0), 0xF7DE);
  // The black side adds nothing and red becomes 31 * 128 >> 8 = 15.
  EXPECT_EQ(BlendPixel565(0x0000, 0xF800, 128), 15 << 11);
}

TEST_F(PanelsTest, BarsCoverTheirEndPixelAndAreClippedToTheDisplay) {
  DrawBar(100, 10, 20, 1, 0xFFFF, 0, 255);
  EXPECT_EQ(Span(10, 0xF7DE), std::make_pair(100, 120));  // 21 pixels
  DrawBar(790, 20, 20, 1, 0xFFFF, 0, 255);
  EXPECT_EQ(Span(20, 0xF7DE), std::make_pair(790, 799));
  // Drawn downward from y -10 with length 30, the bar ends at row 20 inclusive, and its thickness
  // of 2 fills columns 5 and 6.
  DrawBar(5, -10, 30, 2, 0xFFFF, 1, 255);
  for (int y = 0; y <= 20; ++y) {
    EXPECT_EQ(At(5, y), 0xF7DE) << y;
    EXPECT_EQ(At(6, y), 0xF7DE) << y;
  }
  EXPECT_EQ(At(5, 21), 0);
  EXPECT_EQ(At(7, 5), 0);
  DrawBar(-50, 590, 1000, 40, 0xFFFF, 0, 255);  // far past every edge: no stray writes
  EXPECT_EQ(At(799, 599), 0xF7DE);
  EXPECT_EQ(gBackBufferMemory, nullptr);  // unlocked again
}

TEST_F(PanelsTest, RoundedBoxRaisesLowAlphaAndDrawsItsBorder) {
  FillSurface(gBackBuffer, 0, nullptr);
  DrawRoundedBox(gBackBuffer, 100, 100, 50, 40, 0xFFFF, 0x07E0, 5, 0, 0, 1, 0);
  const uint16_t inside = At(120, 120);
  EXPECT_NE(inside, 0);       // alpha 5 is drawn as 20: something shows
  EXPECT_NE(inside, 0xFFFF);  // and it is translucent
  // The border colour is pure green, so only the green bits are compared.
  EXPECT_EQ(At(120, 100) & 0x07E0, BlendPixel565(inside, 0x07E0, 255) & 0x07E0);  // the top border
  EXPECT_EQ(At(99, 120), 0);
}

TEST_F(PanelsTest, HoverButtonAnswersLeftAndRightClicks) {
  // The button spans x 200 to 280 and y 50 to 75, so the pointer at 210, 55 is inside. Entry 1 of
  // gMouseButtons is the right button, reported as 2.
  gPointerBob.x = 210;
  gPointerBob.y = 55;  // row 1 of step 40 puts the button at y 50
  gMouseReleased = 1;
  gClickReady = 1;
  gMouseButtons[1] = 0x80;
  EXPECT_EQ(DrawHoverButton("go", 200, 10, 80, 25, 1, 40, 60, 40, 0, 0, 4, 4, 14, 0x2104, 0, 1, 30,
                            -1, 0, 0xFFFF, 1, 0, 0), 2);
  EXPECT_EQ(gButtonHover, 1u);
  // Answering uses up the click: both flags are cleared, so the same call repeated with the button
  // still down returns 0.
  EXPECT_EQ(gMouseReleased, 0u);
  EXPECT_EQ(gClickReady, 0);
  // Without a fresh release nothing more is reported.
  EXPECT_EQ(DrawHoverButton("go", 200, 10, 80, 25, 1, 40, 60, 40, 0, 0, 4, 4, 14, 0x2104, 0, 1, 30,
                            -1, 0, 0xFFFF, 1, 0, 0), 0);
}

TEST_F(PanelsTest, TrianglesFillBothPassesAndSkipFlatEdges) {
  // The polygon is written straight into buffer memory, whose address and pitch are there to pass
  // only while the buffer is locked.
  LockBackBuffer();
  FillGradientPolygon(gBackBufferMemory, gBackBufferPitch, 0x001F, 10, 10, 30, 10, 10, 30);
  UnlockBackBuffer();
  // y0 = y1: only the second pass, from row 10 to row 30.
  EXPECT_EQ(Span(10, 0x001F), std::make_pair(10, 30));
  // The slanted edge moves left one column per row: at row 20 it is at 30 - 10 = 20, and at row 30
  // a single pixel is left.
  EXPECT_EQ(Span(20, 0x001F), std::make_pair(10, 20));
  EXPECT_EQ(Span(30, 0x001F), std::make_pair(10, 10));
  EXPECT_EQ(Span(31, 0x001F).first, -1);
}

TEST_F(PanelsTest, BorderAndColorBar) {
  Surface s(20, 20);
  DrawBlendedBorder(&s, Rect{0, 0, 20, 20}, 0xF800, 2, 0);
  EXPECT_EQ(s.Row(0)[10], 0xF800);
  EXPECT_EQ(s.Row(19)[10], 0xF800);
  // With a width of 2 on a 20-pixel surface, columns 1 and 18 are the innermost border columns.
  EXPECT_EQ(s.Row(10)[1], 0xF800);
  EXPECT_EQ(s.Row(10)[18], 0xF800);
  EXPECT_EQ(s.Row(10)[10], 0);

  ColorRamp ramp;
  ramp.count = 2;
  ramp.colors[0][0] = 1.0f;  // red
  ramp.colors[1][2] = 1.0f;  // blue
  DrawColorBar(0, 0, 300, 100, 10, ramp);
  // Two colours share 100 columns. Column 10 is full red and column 60 full blue, which a gradual
  // mix would not give.
  EXPECT_EQ(At(10, 305), 31 << 11);
  EXPECT_EQ(At(60, 305), 31);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
