#include <gtest/gtest.h>

#include "platform/Text.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::Surface;

int CountColour(const Surface& s, uint16_t c) {
  int n = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) n += s.Row(y)[x] == c;
  return n;
}

TEST(Text, ArialResolvesAndDrawsInsideItsCell) {
  Surface s(200, 60);
  s.Fill(0x0001, nullptr);
  plat::TextStyle style;
  style.height = 20;
  ASSERT_TRUE(plat::DrawText(s, "Hello", 10, 10, plat::Rgb{255, 255, 255}, style));
  const int lit = CountColour(s, 0xFFFF);
  EXPECT_GT(lit, 40);
  // Non-antialiased text writes only the text colour: no blended pixels.
  EXPECT_EQ(lit + CountColour(s, 0x0001), 200 * 60);
  // Everything lies within the cell: y 10..30 and right of x 10.
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.Row(y)[x] == 0xFFFF) {
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 30);
        EXPECT_GE(x, 10);
      }
}

TEST(Text, HeightRulesFollowTheCellAndTheEm) {
  plat::TextStyle cell;
  cell.height = 30;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::MeasureText("Wide text", cell, &w, &h));
  EXPECT_NEAR(h, 30, 1);
  plat::TextStyle em = cell;
  em.height = -30;  // character height: the cell is taller than the em
  int w2 = 0, h2 = 0;
  ASSERT_TRUE(plat::MeasureText("Wide text", em, &w2, &h2));
  EXPECT_GT(h2, h);
  EXPECT_GT(w2, w);
  plat::TextStyle none = cell;
  none.height = 0;
  ASSERT_TRUE(plat::MeasureText("x", none, nullptr, &h));
  EXPECT_NEAR(h, 16, 1);
}

TEST(Text, AntialiasedTextBlendsAndClipsAtTheEdges) {
  Surface s(40, 20);
  plat::TextStyle style;
  style.height = 24;
  style.antialias = true;
  // Starts left of and above the surface: drawn clipped, nothing out of bounds.
  ASSERT_TRUE(plat::DrawText(s, "Ogre\x80\xE9", -8, -6, plat::Rgb{255, 0, 0}, style));
  int partial = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const uint16_t p = s.Row(y)[x];
      if (p != 0 && p != 0xF800) ++partial;
    }
  EXPECT_GT(partial, 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
