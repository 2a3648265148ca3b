/*
 * Checks how text and numbers become glyph placements, each with a position, size, frame and draw
 * mode, without drawing anything. The fixture gives a font the fixed glyph widths, and its helpers
 * run a layout into an oversized buffer and trim it to the returned count, so a test's g.size() is
 * the number of glyphs laid out. Expected positions are whole pixels worked out from the advance
 * rules. Two further tests cover decimal formatting and glyph edge blending, which need no font.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/BitmapFont.h"

namespace {
namespace PEXMORA_UNITY_ID {

// A font with the fixed glyph widths and no glyph sprites: layouts only.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::copy(kFixedGlyphWidths, kFixedGlyphWidths + kGlyphCount, font.glyphWidths);
  }
  std::vector<GlyphPlacement> Layout(const std::string& text, int x, int size, int spacing,
                                     int mode, int truncateAt = 0) {
    // Must hold at least kTextBufferChars placements, or the long-text test would meet the end of
    // this buffer instead of that limit.
    std::vector<GlyphPlacement> out(2000);
    const int n = font.LayoutText(text.c_str(), x, 50, size, spacing, mode, truncateAt, out.data(),
                                  static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(n));
    return out;
  }
  std::vector<GlyphPlacement> Number(int value, int size) {
    // INT32_MIN needs 11 places, a hyphen and ten digits.
    std::vector<GlyphPlacement> out(16);
    const int n = font.LayoutNumber(value, 0, 0, size, 1, out.data(), 16);
    out.resize(static_cast<size_t>(n));
    return out;
  }
  BitmapFont font;
};

TEST_F(LayoutTest, SmallTrailingDecimals) {
  // The first two decimals keep size 40 and later ones drop to 36. The pen moves 24 pixels past
  // the smaller '5', from 220 to 244, where a full-size one would take 28.
  const auto g = Layout("12.3456", 100, 40, 1, 10);
  ASSERT_EQ(g.size(), 7u);
  // '1' advances 0.6 x size, other digits 0.7 x size, the full stop 0.3 x size.
  const int xs[] = {100, 124, 152, 164, 192, 220, 244};
  const int sizes[] = {40, 40, 40, 40, 40, 36, 36};
  for (size_t i = 0; i < g.size(); ++i) {
    EXPECT_EQ(g[i].x, xs[i]) << i;
    EXPECT_EQ(g[i].size, sizes[i]) << i;
  }
  EXPECT_EQ(g[2].frame, DigitFrameFullStop);
  EXPECT_EQ(g[5].drawMode, 0);
}

// Text longer than truncateAt keeps its first 24 characters, then gets one full stop per lost
// character up to three: length 25 gives 24 + 1 glyphs, length 30 gives 24 + 3.
TEST_F(LayoutTest, TruncationShowsFullStops) {
  struct Case {
    int length, glyphs, stops;
  } cases[] = {{30, 27, 3}, {25, 25, 1}, {26, 26, 2}, {27, 27, 3}, {24, 24, 0}, {10, 10, 0}};
  for (const Case& c : cases) {
    const auto g = Layout(std::string(static_cast<size_t>(c.length), 'm'), 0, 20, 1, 1, 24);
    ASSERT_EQ(static_cast<int>(g.size()), c.glyphs) << c.length;
    int stops = 0;
    // A negative letter marks a glyph that is not a letter; the comparison adds 0 or 1.
    for (const GlyphPlacement& p : g) stops += p.letter < 0 && p.frame == DigitFrameFullStop;
    EXPECT_EQ(stops, c.stops) << c.length;
  }
}

TEST_F(LayoutTest, ModeZeroDrawsAtEightyPercent) {
  const auto g = Layout("ab", 100, 40, 7, 0);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].x, 80);
  EXPECT_EQ(g[0].y, 40);
  EXPECT_EQ(g[0].size, 32);
  // Spacing becomes 1: a is 17 units of 23 at size 32.
  EXPECT_EQ(g[1].x, 80 + static_cast<int>(17 * (32.0f / 23.0f) + 1));
}

TEST_F(LayoutTest, BlankAdvancesSixPixelsAtAnySize) {
  for (int size : {10, 40, 90}) {
    // The blank moves the pen but yields no placement, so three characters give two glyphs. The
    // second stop lands at 9, 18 and 33.
    const auto g = Layout(". .", 0, size, 1, 1);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].x, static_cast<int>(0.3f * size) + 6) << size;
  }
}

TEST_F(LayoutTest, HighlightModeDrawsLettersAndDigitsPulsing) {
  const auto g = Layout("a1.", 0, 40, 1, 3);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].drawMode, 1);
  EXPECT_EQ(g[1].drawMode, 1);
  EXPECT_EQ(g[2].drawMode, 0);  // marks never pulse
}

TEST_F(LayoutTest, MeasureMatchesThePenOfModeOne) {
  const char* texts[] = {"main menu", "score 1200", "(a-b), c/d.", "wwwiii 11 00", "", "x"};
  for (const char* t : texts) {
    // Widths are in units of 1/23 of the size, so 23 scales by exactly 1 while the other sizes
    // bring in rounding.
    for (int size : {17, 23, 40, 64}) {
      // The pen after the text is where a following glyph goes.
      const auto g = Layout(std::string(t) + "a", 0, size, 1, 1);
      ASSERT_FALSE(g.empty());
      EXPECT_EQ(g.back().x, font.MeasureText(t, size)) << t << " " << size;
    }
  }
}

TEST_F(LayoutTest, CharactersWithoutGlyphsAreSkippedAndLongTextsCut) {
  const auto plain = Layout("ab", 0, 40, 1, 1);
  // The '?' also ends the hex escape: a 'b' straight after \xE9 would be read as another hex
  // digit.
  const auto odd = Layout("a#\x01\xE9?b", 0, 40, 1, 1);
  ASSERT_EQ(odd.size(), plain.size());
  EXPECT_EQ(odd[1].x, plain[1].x);
  EXPECT_EQ(font.MeasureText("a#b", 40), font.MeasureText("ab", 40));
  // Upper case reads as lower case.
  const auto upper = Layout("AB", 0, 40, 1, 1);
  EXPECT_EQ(upper[1].letter, 1);
  // Beyond the working buffer the text is cut.
  EXPECT_EQ(Layout(std::string(5000, 'a'), 0, 10, 1, 1).size(),
            static_cast<size_t>(kTextBufferChars));
}

TEST_F(LayoutTest, NumbersDrawEveryDigit) {
  auto g = Number(0, 40);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].frame, 0);

  g = Number(1010, 40);
  ASSERT_EQ(g.size(), 4u);
  const int xs[] = {0, 20, 44, 64};  // ones advance size / 2, others 0.6 x size
  const int frames[] = {1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g[i].x, xs[i]);
    EXPECT_EQ(g[i].frame, frames[i]);
  }
  // Beyond eight digits every digit is still drawn; a negative number has a hyphen.
  g = Number(123456789, 10);
  ASSERT_EQ(g.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(g[i].frame, i + 1);
  g = Number(-45, 10);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].frame, DigitFrameHyphen);
  // The magnitude of INT32_MIN does not fit an int, so its digits cannot come from simply negating
  // the value.
  EXPECT_EQ(Number(INT32_MIN, 10).size(), 11u);
}

// Modes 0, 1 and 3 write the fraction in sixtieths, mode 2 in hundredths: 12.75 gives 0.75 x 60 =
// 45, so "12.45". The sign is dropped, huge values stop at 2000000000 and NaN reads as zero.
TEST(FormatDecimal, SixtiethsAndHundredths) {
  struct Case {
    float value;
    int mode;
    const char* text;
  } cases[] = {{-2.5f, 0, "2.30"}, {-2.5f, 2, "2.50"}, {2.5f, 1, "2.3000"}, {0.0f, 0, "0.00"},
               {12.75f, 3, "12.45"}, {1e30f, 2, "2000000000.00"},
               {std::nanf(""), 2, "0.00"}};
  for (const Case& c : cases) {
    char text[64];
    FormatDecimal(c.value, c.mode, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.value << " mode " << c.mode;
  }
}

TEST(GlyphEdge, BlendWeighsTheGlyphTwoThirds) {
  EXPECT_EQ(BlendGlyphEdge(0x1234, 0x1234), 0x1234);
  // The first argument is the glyph: 31 x 2/3 = 20.67 is stored as 21, and the remaining third,
  // 10.33, as 10.
  EXPECT_EQ(BlendGlyphEdge(0xFFFF, 0x0000), static_cast<uint16_t>((21 << 11) | (42 << 5) | 21));
  EXPECT_EQ(BlendGlyphEdge(0x0000, 0xFFFF), static_cast<uint16_t>((10 << 11) | (21 << 5) | 10));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
