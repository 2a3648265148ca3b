// Boxes that text is written on, drawn translucent over whatever a frame
// holds: the tint of a box worked out against what lies under it, the pixel
// that decides it, and black or white over a box.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ColorMath.h"
#include "engine/AlphaBlit.h"
#include "engine/TextBacking.h"

namespace {
namespace PEXMORA_UNITY_ID {

double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A box's tint reaches 5 : 1 against the text on its blend over the pixel
// behind, for every hue of the cycles, at the panels' alphas, over white,
// black and a middle grey, under white, black and a deep navy; and it is
// the least mix that does (a colour that reads already stays as it is).
// Opaque under white text it is the tint under white text. A text that no
// box can carry to 5 : 1 gets the box black or white; black as 0x0001, since
// a box of the colour key 0 draws nothing.
TEST(TextBackingTest, TintsOverAPixelReachFiveToOneAgainstTheText) {
  const float hues[][3] = {{1, 0, 0},   {1, 1, 0}, {0, 1, 0}, {0, 1, 1},       {0, 0, 1},
                           {0.5f, 0, 1}, {0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}};
  const uint16_t behinds[] = {0xFFFF, 0x0000, 0x8410};
  const uint32_t texts[] = {0xFFFFFF, 0x000000, 0x601000};
  for (const auto& rgb : hues) {
    for (uint16_t behind : behinds) {
      for (uint32_t text : texts) {
        for (int alpha : {145, 200, 245, 255}) {
          SCOPED_TRACE(::testing::Message() << rgb[0] << "," << rgb[1] << "," << rgb[2] << " over 0x" << std::hex
                                            << behind << " under 0x" << text << std::dec << " at " << alpha);
          const uint16_t tint = PackTintOver(rgb, text, alpha, behind);
          EXPECT_NE(tint, 0x0000) << "the colour key draws no box";
          const double seen = PixelLuminance565(alpha == 255 ? tint : AlphaBlendPixel(tint, behind, alpha));
          const double l = ColourRefLuminance(text);
          EXPECT_GE(Ratio(seen, l), 5.0);
          const uint16_t as = PackEmitterColor(rgb);
          if (Ratio(PixelLuminance565(alpha == 255 ? as : AlphaBlendPixel(as, behind, alpha)), l) >= 5.0) {
            EXPECT_EQ(tint, as == 0x0000 ? 0x0001 : as);
          } else if (text == 0xFFFFFF) {
            EXPECT_GT(seen, (l + 0.05) / 5.0 - 0.05 - 0.04) << "the least mix";
          } else {
            EXPECT_LT(seen, 5.0 * (l + 0.05) - 0.05 + 0.04) << "the least mix";
          }
        }
      }
    }
    const uint16_t under = PackTintUnderLightText(rgb);
    EXPECT_EQ(PackTintOver(rgb, 0xFFFFFF, 255, 0x1234), under == 0x0000 ? 0x0001 : under);
  }
  // A pure red text reads at most 5.25 : 1, on black: an opaque box under it
  // goes all but black, and one that lets white through goes black.
  const float cyan[3] = {0, 1, 1};
  EXPECT_LE(PixelLuminance565(PackTintOver(cyan, 0x0000FF, 255, 0)), 0.0025);
  EXPECT_EQ(PackTintOver(cyan, 0x0000FF, 145, 0xFFFF), 0x0001);
}

class TextBackingSurfaceTest : public ::testing::Test {
 protected:
  Surface surface{40, 20};
  void Fill(uint16_t colour) { surface.Fill(colour, nullptr); }
  // The first `count` pixels of the top-left 20 x 10 area in every other
  // row and column (those the reading samples) set to the colour.
  void Spots(int count, uint16_t colour) {
    for (int y = 0; y < 10 && count > 0; y += 2) {
      for (int x = 0; x < 20 && count > 0; x += 2, --count) surface.Row(y)[x] = colour;
    }
  }
};

// A tenth of the area (stars, a thin line) does not decide a box; more does.
// White text is judged against the light pixels, dark text against the dark.
TEST_F(TextBackingSurfaceTest, ThePixelBehindLeavesOutTheMostExtremeTenth) {
  const Rect area{0, 0, 20, 10};  // 50 pixels sampled
  Fill(0x0000);
  Spots(4, 0xFFFF);
  EXPECT_EQ(PixelBehindText(surface, area, 0xFFFFFF), 0x0000);
  Spots(10, 0xFFFF);
  EXPECT_EQ(PixelBehindText(surface, area, 0xFFFFFF), 0xFFFF);
  EXPECT_EQ(PixelBehindText(surface, area, 0x000000), 0x0000);
  Fill(0xFFFF);
  Spots(4, 0x0000);
  EXPECT_EQ(PixelBehindText(surface, area, 0x000000), 0xFFFF);
  Spots(10, 0x0000);
  EXPECT_EQ(PixelBehindText(surface, area, 0x000000), 0x0000);
  // Off the surface: the worst there could be.
  EXPECT_EQ(PixelBehindText(surface, Rect{50, 0, 60, 10}, 0xFFFFFF), 0xFFFF);
  EXPECT_EQ(PixelBehindText(surface, Rect{50, 0, 60, 10}, 0x000000), 0x0000);
  // The tint follows: over the white area a box under white text is darker
  // than over black.
  const float yellow[3] = {1, 1, 0};
  Fill(0x0000);
  const uint16_t overBlack = TintUnderTextOver(surface, area, yellow, 0xFFFFFF, 200);
  Fill(0xFFFF);
  const uint16_t overWhite = TintUnderTextOver(surface, area, yellow, 0xFFFFFF, 200);
  EXPECT_LT(PixelLuminance565(overWhite), PixelLuminance565(overBlack));
}

// Black or white over a box: the one that stands out more from the median
// of the box's blend with what lies under it, blended as the panels blend; a
// box of the colour key draws nothing.
TEST_F(TextBackingSurfaceTest, BlackOrWhiteByTheMedianOfTheBlend) {
  const Rect area{0, 0, 20, 10};
  const struct {
    uint16_t under, fill;
    int alpha;
    uint32_t ink;
  } cases[] = {
      {0x0000, 0x07E0, 120, 0},  // green over black at 120: dark, white reads
      {0x0000, 0x07E0, 220, 1},  // at 220 the green is bright: black
      {0xFFFF, 0x001F, 120, 1},  // blue over white at 120: light, black
      {0xFFFF, 0x001F, 220, 0},  // at 220: dark blue, white
      {0x0000, 0xFFFF, 220, 1},  // white over black
      {0xFFFF, 0x0001, 220, 0},  // all but black over white at 220: dark, white
      {0xFFFF, 0x0000, 220, 1},  // black is the colour key: no box, white behind
      {0x0000, 0x0000, 220, 0},
  };
  for (const auto& c : cases) {
    Fill(c.under);
    EXPECT_EQ(BlackOrWhiteOver(surface, area, c.fill, c.alpha), c.ink)
        << std::hex << c.fill << " over " << c.under << std::dec << " at " << c.alpha;
  }
  // The median decides: a box mostly over black takes white though a corner
  // of it lies over white.
  Fill(0x0000);
  Spots(20, 0xFFFF);
  EXPECT_EQ(BlackOrWhiteOver(surface, area, 0x8410, 120), 0u);
  Spots(30, 0xFFFF);
  EXPECT_EQ(BlackOrWhiteOver(surface, area, 0x8410, 120), 1u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
