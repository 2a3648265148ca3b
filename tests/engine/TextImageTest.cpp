#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/BitmapFont.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint16_t kInk = 0xFFFF;

// Glyph sprites made in the test: glyph k is a solid block 10 + k pixels
// wide in its 40 x 40 cell; the digit sprite's frame f a block 12 wide.
class TextImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    for (int k = 0; k < kGlyphCount; ++k) MakeBlock(&gGlyphBobs[k], 1, 10 + (k % 20));
    for (int k = 0; k < kLetterCount; ++k) MakeBlock(&gLetterBobs[k], 1, 10 + k % 20);
    MakeBlock(&gDigitBob, kDigitFrames, 12);
    font = std::make_unique<BitmapFont>();
    font->InitFixedGlyphs();
    font->UseLetterBobs();
  }
  void TearDown() override {
    font->FreeTextImages();
    FreeGlyphBobs();
    ShutdownDirectDraw();
  }
  static void MakeBlock(BOB* bob, int frames, int width) {
    ASSERT_EQ(CreateBob(bob, 0, 0, 40, 40, frames, BobAttrVisible | BobAttrMultiFrame,
                        kSystemMemory, 0, 16),
              1);
    for (int f = 0; f < frames; ++f) {
      FillSurface(bob->frames[f], 0, nullptr);
      FillRectangle(0, 4, width, 36, kInk, bob->frames[f]);
    }
  }
  std::unique_ptr<BitmapFont> font;
};

TEST_F(TextImageTest, SlotsAreTakenFromTheTopAndFailureIsNotASlot) {
  EXPECT_EQ(font->BuildTextImagePlain("abc", 0, 0, 1, -1), 39);
  EXPECT_EQ(font->BuildTextImagePlain("abc", 0, 0, 1, -1), 38);
  EXPECT_EQ(font->BuildTextImagePlain("abc", 0, 0, 1, 0), 0);  // slot 0 is a slot
  EXPECT_EQ(font->BuildTextImagePlain("abc", 0, 0, 1, 0), -1); // in use: refused
  EXPECT_EQ(font->BuildTextImagePlain("abc", 0, 0, 1, 40), -1);
  for (int i = 0; i < 37; ++i) EXPECT_GE(font->BuildTextImagePlain("a", 0, 0, 1, -1), 1);
  EXPECT_EQ(font->BuildTextImagePlain("a", 0, 0, 1, -1), -1);  // all 40 used
  font->FreeTextImages();
  EXPECT_EQ(font->BuildTextImagePlain("a", 0, 0, 1, -1), 39);
}

TEST_F(TextImageTest, AnImageThatCannotBeMadeTakesNoSlot) {
  font->glyphSize = 0;
  EXPECT_EQ(font->BuildTextImage("ab", 0, 0, nullptr, 0, 0, 40, 40, 1, 5, -1), -1);
  font->glyphSize = 40;
  EXPECT_EQ(font->BuildTextImage("ab", 0, 0, nullptr, 0, 0, 40, 40, 7, 5, -1), -1);  // no set 7
  EXPECT_EQ(font->imageUsed[5], 0u);
  EXPECT_EQ(font->BuildTextImage("ab", 0, 0, nullptr, 0, 0, 40, 40, 1, 5, -1), 5);
}

TEST_F(TextImageTest, WidthsFromFixedAndMeasuredAdvances) {
  BOB black;
  ASSERT_EQ(CreateBob(&black, 0, 0, 40, 40, 1, BobAttrVisible, kSystemMemory, 0, 16), 1);
  FillSurface(black.frames[0], 0, nullptr);
  // One glyph with a fixed advance of 10 is exactly 10 wide: no gap after it.
  int s = font->BuildTextImage("a", 0, 0, &black, 0, 0, 40, 40, 1, 3, 10);
  ASSERT_EQ(s, 3);
  EXPECT_EQ(font->images[3]->width, 10);
  EXPECT_EQ(font->images[3]->height, 40);
  // Measured: glyph a ink ends at column 9, b at 10; one gap between; a blank is 8.
  s = font->BuildTextImage("a b", 0, 0, &black, 0, 0, 40, 40, 1, 4, -1);
  ASSERT_EQ(s, 4);
  EXPECT_EQ(font->images[4]->glyphCount, 2);
  EXPECT_EQ(font->images[4]->width, 9 + 2 + 8 + 10);
  EXPECT_EQ(font->images[4]->glyphs[1].x, 9 + 2 + 8);
  DestroyBob(&black);
}

TEST_F(TextImageTest, DigitsAndMarksUseTheirOwnGlyphs) {
  const int s = font->BuildTextImagePlain("race 12-3.", 100, 50, 1, -1);
  ASSERT_EQ(s, 39);
  const TextImage& image = *font->images[s];
  ASSERT_EQ(image.glyphCount, 9);
  EXPECT_EQ(image.glyphs[4].bob, &gDigitBob);
  EXPECT_EQ(image.glyphs[4].currFrame, 1);
  EXPECT_EQ(image.glyphs[6].currFrame, DigitFrameHyphen);
  EXPECT_EQ(image.glyphs[8].bob, &gGlyphBobs[26]);  // the full stop of the glyph set
  EXPECT_EQ(image.glyphs[0].x, 100);
  EXPECT_EQ(image.glyphs[0].y, 50);
  // Characters without glyphs are left out.
  EXPECT_EQ(font->images[font->BuildTextImagePlain("a#~b", 0, 0, 1, -1)]->glyphCount, 2);
}

TEST_F(TextImageTest, VisibilityOverARange) {
  for (int slot : {2, 3, 4}) ASSERT_EQ(font->BuildTextImagePlain("a", 0, 0, 1, slot), slot);
  font->SetTextImageVisible(0, 4, 2);  // first after last: nothing changes
  for (int slot : {2, 3, 4}) EXPECT_EQ(font->images[slot]->visible, 1u);
  font->SetTextImageVisible(0, -5, 3);
  EXPECT_EQ(font->images[2]->visible, 0u);
  EXPECT_EQ(font->images[3]->visible, 0u);
  EXPECT_EQ(font->images[4]->visible, 1u);
  font->SetTextImageVisible(1, 0, 99);
  EXPECT_EQ(font->images[2]->visible, 1u);
}

TEST_F(TextImageTest, PlainImageIsCapturedOnFirstDrawThenBlitted) {
  const int s = font->BuildTextImagePlain("a", 100, 100, 1, -1);
  ASSERT_GE(s, 0);
  FillSurface(gBackBuffer, 0, nullptr);
  font->DrawTextImage(s);
  EXPECT_EQ(font->images[s]->composePending, 0u);
  // The glyph went onto the screen and into the image.
  EXPECT_NE(gBackBuffer->Row(120)[104], 0);
  EXPECT_NE(font->images[s]->surface->Row(20)[4], 0);
  // Later draws blit the captured picture, not the glyph.
  FillSurface(gBackBuffer, 0, nullptr);
  FillSurface(font->images[s]->surface, 0x0042, nullptr);
  font->DrawTextImage(-1);
  EXPECT_EQ(gBackBuffer->Row(120)[104], 0x0042);
  // An invisible image is not drawn.
  FillSurface(gBackBuffer, 0, nullptr);
  font->SetTextImageVisible(0, s, s);
  font->DrawTextImage(s);
  EXPECT_EQ(gBackBuffer->Row(120)[104], 0);
}

TEST_F(TextImageTest, MeasuredGlyphWidthsComeFromTheInk) {
  font->InitMeasuredGlyphs();
  // Glyph k is 10 + k wide at 40 pixels: at 24 its last column is (10 + k) * 24 / 40 - 1 or so.
  for (int k : {0, 5, 19}) {
    const int expected = (10 + k) * 24 / 40;
    EXPECT_NEAR(font->glyphWidths[k], expected, 1) << k;
  }
  EXPECT_EQ(font->glyphSize, 40);
}

TEST_F(TextImageTest, DirectTextDrawsTheGlyphsAtTheirPlaces) {
  FillSurface(gBackBuffer, 0, nullptr);
  font->DrawText("a 1", 200, 300, 40, 1, 1, 0);
  EXPECT_NE(gBackBuffer->Row(320)[202], 0);   // the a
  EXPECT_EQ(gBackBuffer->Row(320)[200 + 12], 0);  // beyond its 10-pixel block
  const int one = 200 + static_cast<int>(17 * (40.0f / 23.0f) + 1) + 6;
  EXPECT_NE(gBackBuffer->Row(320)[one + 2], 0);
  // Long texts and words wrap without overrunning anything.
  const std::string word(4000, 'w');
  EXPECT_EQ(font->DrawWrapped((word + " " + word).c_str(), 0, 0, 20, 300, 1), 1);
  EXPECT_EQ(font->DrawText(word.c_str(), 0, 0, 20, 1, 1, 3), 1);
}

TEST_F(TextImageTest, WrappedWordEndingExactlyAtTheLimitMovesDown) {
  const int first = font->MeasureText("aa ", 40), second = font->MeasureText("aa", 40);
  struct Case {
    int maxWidth;
    bool firstOnTop, secondOnTop;
  } cases[] = {{first, false, false}, {first + 1, true, false},
               {first + second + 1, true, true}};
  for (const Case& c : cases) {
    FillSurface(gBackBuffer, 0, nullptr);
    font->DrawWrapped("aa aa", 0, 0, 40, c.maxWidth, 1);
    EXPECT_EQ(gBackBuffer->Row(20)[2] != 0, c.firstOnTop) << c.maxWidth;
    EXPECT_EQ(gBackBuffer->Row(20)[first + 2] != 0, c.secondOnTop) << c.maxWidth;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
