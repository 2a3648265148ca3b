/*
 * Checks the blend modes, which mix a source pixel with a colour at a given strength. BlendPixel
 * does this for one pixel and BlendBlit for a block, writing the result over the destination,
 * whose old value plays no part. A table of golden values pins the formulas; the last test then
 * holds the blit to BlendPixel over all 65,536 colours. The tests between cover ignored arguments,
 * extreme strengths, the colour key, clipping and refused modes.
 */
#include <gtest/gtest.h>

#include "engine/BlendModes.h"

namespace {
namespace PEXMORA_UNITY_ID {

// One golden value, with pixels in 565 format. For mode 23 at strength 128, the pixel 0x8410 has
// channels 16, 32, 16 and the colour 0xF800 has 31, 0, 0; halfway between them lies 23, 16, 8,
// packed as 0xBA08. Where a result comes out black, most modes in the table expect 0x0001, which
// differs from a key of 0, while mode 25 expects plain 0x0000.
struct Case {
  int mode;
  uint16_t pixel, color;
  // 255 is the usual top, but modes 1 and 23 reach the colour exactly at 256.
  int strength;
  uint16_t expected;
  const char* what;
};

// Worked out by hand from each mode's formula.
const Case kCases[] = {
    {1, 0xFFFF, 0xFFFF, 255, 0xFFFF, "overlay: white on white stays white, never beyond"},
    {1, 0x8410, 0xF800, 256, 0xF800, "overlay fade reaches the target at 256"},
    {2, 0xFFFF, 0xFFFF, 255, 0xFFFF, "overlay v2 as overlay"},
    {3, 0x8410, 0xF800, 255, 0x8000, "multiply"},
    {3, 0x8410, 0xF800, 0, 0x8410, "multiply at 0 leaves the pixel"},
    {4, 0x0841, 0xFFFF, 255, 0x0001, "subtractive to black is stored as 0x0001"},
    {5, 0x8410, 0x0000, 0, 0x7BEF, "hard light at 0: each channel one step darker"},
    {5, 0x0020, 0x0000, 0, 0x0001, "hard light: zero channels stay zero"},
    {6, 0x8410, 0x0000, 255, 0x0001, "colour burn with a black colour"},
    {6, 0x8410, 0xFFFF, 0, 0x8410, "colour burn at 0"},
    {7, 0x0841, 0xFFFF, 255, 0x0001, "soft subtractive as subtractive"},
    {7, 0x8410, 0x0000, 255, 0x8410, "soft subtractive with black takes nothing"},
    {8, 0x2104, 0x0000, 0, 0x4208, "soft additive at 0 doubles"},
    {8, 0x8410, 0x0000, 0, 0xFFFF, "soft additive doubling stops at the maximum"},
    {8, 0x2104, 0x0841, 255, 0x2945, "soft additive at 255 adds the colour"},
    {9, 0xFFFF, 0xFFFF, 0, 0xFE3F, "darken: grey 49, red and blue limited"},
    {9, 0xFFFF, 0xFFFF, 255, 0xFE3F, "darken ignores the strength"},
    {10, 0x8410, 0xF800, 255, 0x8000, "luminance takes the smaller channel"},
    {11, 0x8410, 0x0000, 255, 0x8410, "divide: zero colour channels pass"},
    {11, 0xFFFF, 0x0821, 0, 0xFFFF, "divide saturates at the maximum"},
    {12, 0x1234, 0xFFFF, 255, 0xFFFF, "soft light toward a bright colour"},
    {12, 0x1234, 0x7BEF, 255, 0x1234, "soft light keeps the pixel for a dark colour"},
    {13, 0xFFFF, 0xFFFF, 255, 0x0001, "exclusion of white with white"},
    {13, 0x0000, 0xFFFF, 255, 0xFFFF, "exclusion of black with white"},
    {14, 0xFFFF, 0xF800, 0, 0xFBFF, "desaturation at 0: the average, limited to 31"},
    {14, 0xFFFF, 0xF800, 255, 0xF800, "desaturation at 255: the colour"},
    {15, 0x8410, 0x0000, 255, 0x4208, "soft light v2 with black squares the channel"},
    {16, 0x1234, 0xFFFF, 255, 0xFFFF, "screen with white"},
    {16, 0x1234, 0x0000, 255, 0x1234, "screen with black"},
    {17, 0x8410, 0xF800, 255, 0x7C10, "difference"},
    {17, 0xFFFF, 0xFFFF, 255, 0x0001, "difference of equals"},
    {18, 0x8410, 0xF800, 255, 0x7800, "contrast difference"},
    {19, 0xFFFF, 0x1234, 7, 0xFF7F, "sepia of white"},
    {19, 0x0000, 0xFFFF, 255, 0x0001, "sepia of black"},
    {20, 0xFFFF, 0x1234, 99, 0xFFDF, "grayscale of white: green 62"},
    {20, 0x8410, 0xFFFF, 0, 0x8410, "grayscale of a neutral grey"},
    {21, 0xFFFF, 0x0000, 0, 0xFFDF, "grayscale v2 at 0 clears green's low bit"},
    {21, 0x8430, 0x0000, 0, 0x8410, "grayscale v2 at 0, odd green"},
    {21, 0x8410, 0xF800, 255, 0x7BCF, "grayscale v2 at 255: the luma, one below the grey"},
    {22, 0x8410, 0xF800, 255, 0xFC10, "lighten"},
    {23, 0x8410, 0xF800, 0, 0x8410, "additive at 0 leaves the pixel"},
    {23, 0x8410, 0xF800, 256, 0xF800, "additive at 256 is the colour"},
    {23, 0x8410, 0xF800, 128, 0xBA08, "additive halfway"},
    {24, 0xF800, 0x0000, 255, 0x0001, "saturation of pure red toward grey stops at 0"},
    {25, 0x0000, 0x0000, 255, 0x0000, "colour dodge stores black as black"},
    {25, 0x8410, 0xFFFF, 255, 0xFFFF, "colour dodge with a full colour"},
};

TEST(BlendModes, GoldenPixels) {
  for (const Case& c : kCases) {
    EXPECT_EQ(BlendPixel(c.mode, c.pixel, c.color, c.strength), c.expected)
        << "mode " << c.mode << ": " << c.what;
    // The blit gives the same pixel as the single-pixel form.
    Surface src(1, 1), dst(1, 1);
    src.Row(0)[0] = c.pixel;
    // A value that no case expects, so a blit that writes nothing fails the comparison below.
    dst.Row(0)[0] = 0xABCD;
    // The key 0x10000 is above any 16-bit pixel, so even a source pixel of 0 is drawn.
    ASSERT_EQ(BlendBlit(c.mode, &src, &dst, Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, 0x10000, c.color, c.strength), 1);
    EXPECT_EQ(dst.Row(0)[0], c.expected) << "blit, mode " << c.mode;
  }
}

TEST(BlendModes, UnusedColourAndStrengthChangeNothing) {
  const uint16_t pixels[] = {0x8410, 0x1234, 0xF81F, 0x07E0};
  for (uint16_t p : pixels) {
    // Sepia and grayscale depend on the pixel alone, so colour and strength are changed together.
    for (int mode : {19, 20}) {
      EXPECT_EQ(BlendPixel(mode, p, 0x0000, 0), BlendPixel(mode, p, 0xFFFF, 200)) << mode;
    }
    // For mode 9 only the strength varies, and for mode 21 only the colour; the other argument is
    // held fixed.
    EXPECT_EQ(BlendPixel(9, p, 0x5555, 0), BlendPixel(9, p, 0x5555, 255));
    EXPECT_EQ(BlendPixel(21, p, 0x0000, 100), BlendPixel(21, p, 0xFFFF, 100));
  }
}

// Channels must be limited before they are packed. In the first case blue comes to about 31 x
// 65535 / 256 = 7935, whose upper bits would otherwise spill into green and red.
TEST(BlendModes, StrengthsOutsideTheUsualRangeStayInTheirChannels) {
  // Blue alone overshoots far beyond 31; red and green must stay untouched.
  EXPECT_EQ(BlendPixel(23, 0x0000, 0x001F, 65535), 0x001F);
  EXPECT_EQ(BlendPixel(7, 0x0000, 0x001F, -1000000), 0x001F);  // negative strength adds
  // White is already at its maximum, so a strength below zero must not carry its channels further.
  EXPECT_EQ(BlendPixel(3, 0xFFFF, 0x0000, -1000), 0xFFFF);
}

TEST(BlendModes, FrameKeyRectanglesAndBadModes) {
  Surface src(4, 4), dst(4, 4);
  src.Fill(0x8410, nullptr);
  src.Row(1)[1] = 0;  // the key
  dst.Fill(0x1111, nullptr);
  // Valid modes start at 1. A refused mode returns 0, leaves the source unlocked and does not
  // touch the destination.
  for (int mode : {0, 26, -1}) {
    EXPECT_EQ(BlendBlit(mode, &src, &dst, Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}, 0, 0xF800, 255), 0);
    EXPECT_FALSE(src.IsLocked());
  }
  EXPECT_EQ(dst.Row(0)[0], 0x1111);
  // An empty destination is no error: the blit returns 1 and draws nothing.
  EXPECT_EQ(BlendBlit(3, &src, &dst, Rect{0, 0, 4, 4}, Rect{2, 2, 2, 4}, 0, 0xF800, 255), 1);
  EXPECT_EQ(dst.Row(2)[2], 0x1111);  // zero width draws nothing

  // Only the source's left and top count; the block has the destination's size.
  EXPECT_EQ(BlendBlit(3, &src, &dst, Rect{1, 1, 1, 1}, Rect{0, 0, 2, 2}, 0, 0xF800, 255), 1);
  EXPECT_EQ(dst.Row(0)[0], 0x1111);  // source (1, 1) is the key: a hole
  // Taken from source (2, 1). Multiplying channels 16, 32, 16 by pure red keeps red at 16 and
  // clears the others, which gives 0x8000.
  EXPECT_EQ(dst.Row(0)[1], 0x8000);
  EXPECT_EQ(dst.Row(1)[1], 0x8000);
  // Row 2 lies below the 2 x 2 block.
  EXPECT_EQ(dst.Row(2)[0], 0x1111);
  EXPECT_FALSE(src.IsLocked());
  EXPECT_FALSE(dst.IsLocked());

  // Rectangles reaching past the surfaces are cut, never written out of bounds.
  EXPECT_EQ(BlendBlit(23, &src, &dst, Rect{0, 0, 0, 0}, Rect{3, -2, 10, 10}, 0, 0xFFFF, 256), 1);
  // The block starts at row -2, so source rows 0 and 1 fall above the surface and rows 2 and 3
  // land on rows 0 and 1. Source column 0 goes to column 3, and at strength 256 mode 23 gives the
  // colour itself, white.
  EXPECT_EQ(dst.Row(0)[3], 0xFFFF);
  EXPECT_EQ(dst.Row(1)[3], 0xFFFF);
  // This would need source row 4, which a surface four pixels high does not have.
  EXPECT_EQ(dst.Row(2)[3], 0x1111);
  EXPECT_EQ(dst.Row(0)[2], 0x1111);
  EXPECT_EQ(BlendBlit(23, &src, &dst, Rect{-3, -3, 0, 0}, Rect{0, 0, 1, 1}, 0, 0xFFFF, 256), 1);
  EXPECT_EQ(dst.Row(0)[0], 0x1111);  // the whole block lies off the source
  // A missing source also counts as nothing to draw and returns 1, unlike a bad mode.
  EXPECT_EQ(BlendBlit(23, nullptr, &dst, Rect{}, Rect{0, 0, 4, 4}, 0, 0, 0), 1);
}

// The blit works most modes out through tables made once a call, and sepia
// through one made once a run: over every colour, each mode's blit gives
// exactly the single-pixel formula's result.
TEST(BlendModes, BlitsMatchTheFormulaForEveryColour) {
  // Holds each 16-bit value exactly once: the pixel at (x, y) is y * 256 + x, so the expected
  // result follows from the position.
  Surface src(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) src.Row(y)[x] = static_cast<uint16_t>(y * 256 + x);
  // A full-strength pure red, a mixed colour at a low strength, and a strength above 256 for the
  // tables' limits.
  const struct {
    uint16_t color;
    int strength;
  } tints[] = {{0xF800, 255}, {0x5ACB, 77}, {0xFFFF, 300}};
  // kBlendModeCount counts the unused mode 0 as well, so the last mode is one below it.
  for (int mode = 1; mode < kBlendModeCount; ++mode) {
    for (const auto& t : tints) {
      Surface dst(256, 256);
      dst.Fill(0xABCD, nullptr);
      BlendBlit(mode, &src, &dst, Rect{0, 0, 256, 256}, Rect{0, 0, 256, 256}, 0x10000, t.color, t.strength);
      // Differences are counted and reported once per mode and tint, since a wrong table could
      // otherwise print thousands of failures.
      int wrong = 0;
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
          wrong += dst.Row(y)[x] != BlendPixel(mode, static_cast<uint16_t>(y * 256 + x), t.color, t.strength);
      EXPECT_EQ(wrong, 0) << "mode " << mode << " colour " << std::hex << t.color << std::dec << " strength "
                          << t.strength;
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
