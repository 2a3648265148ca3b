#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/RunFrame.h"
#include "engine/Bob.h"
#include "engine/DrawRecord.h"
#include "engine/Input.h"
#include "engine/TextButton.h"

namespace {
namespace PEXMORA_UNITY_ID {

class TextButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    FillSurface(gBackBuffer, 0x0841, nullptr);
    PointAt(-100, -100);
    gClickReady = 0;
    std::memset(gMouseButtons, 0, 4);
  }
  void TearDown() override {
    ShutdownDirectDraw();
    std::memset(gMouseButtons, 0, 4);
  }
  static void PointAt(int x, int y) {
    gPointerBob.x = x;
    gPointerBob.y = y;
    gPointerBob.width = 1;
    gPointerBob.height = 1;
  }
  static int CountWhite(int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += gBackBuffer->Row(y)[x] == 0xFFFF;
    return n;
  }
};

TEST_F(TextButtonTest, DrawsOverTheBackgroundAndReportsHoverAndOneClick) {
  EXPECT_EQ(DrawTextButton(gBackBuffer, "Play", 100, 100, 80, 30, 20, "Arial", 0, 20, 0, 0, 1), kButtonIdle);
  EXPECT_GT(CountWhite(100, 100, 180, 130), 30);
  EXPECT_EQ(gBackBuffer->Row(128)[178], 0x0841);  // the background shows through

  PointAt(179, 129);  // the box's last pixel still counts
  EXPECT_EQ(DrawTextButton(gBackBuffer, "Play", 100, 100, 80, 30, 20, "Arial", 0, 20, 0, 0, 1), kButtonHover);
  gClickReady = 1;
  gMouseButtons[0] = 0x80;
  EXPECT_EQ(DrawTextButton(gBackBuffer, "Play", 100, 100, 80, 30, 20, "Arial", 0, 20, 0, 0, 1), kButtonClicked);
  EXPECT_EQ(gClickReady, 0);
  // A second button under the same press only hovers: the latch is spent.
  EXPECT_EQ(DrawTextButtonCentred(gBackBuffer, "Again", 100, 100, 80, 30, 20, "Arial", 0, 20, 0, 0, 1), kButtonHover);
}

TEST_F(TextButtonTest, OffScreenAndPartlyVisibleBoxes) {
  EXPECT_EQ(DrawTextButton(gBackBuffer, "x", 800, 10, 50, 20, 16, "Arial", 0, 16, 0, 0, 1), kButtonOffScreen);
  EXPECT_EQ(DrawTextButton(gBackBuffer, "x", 10, -40, 50, 20, 16, "Arial", 0, 16, 0, 0, 1), kButtonOffScreen);
  // Left of the screen: drawn clipped, hover over the whole box.
  PointAt(-20, 10);
  EXPECT_EQ(DrawTextButton(gBackBuffer, "WWWWWWWW", -30, 0, 100, 30, 20, "Arial", 0, 20, 0, 0, 1), kButtonHover);
  EXPECT_GT(CountWhite(0, 0, 70, 30), 10);
}

TEST_F(TextButtonTest, LinesStepByTheLineHeightAndCentredTextIsCentred) {
  DrawTextButton(gBackBuffer, "A\nB", 200, 200, 60, 60, 16, "Arial", 0, 20, 0, 0, 1);
  EXPECT_GT(CountWhite(200, 200, 260, 218), 5);
  EXPECT_GT(CountWhite(200, 220, 260, 238), 5);
  EXPECT_EQ(CountWhite(200, 240, 260, 260), 0);

  DrawTextButtonCentred(gBackBuffer, "I", 400, 300, 100, 30, 20, "Arial", 0, 20, 0, 0, 1);
  int left = 800, right = -1;
  for (int y = 300; y < 330; ++y)
    for (int x = 400; x < 500; ++x)
      if (gBackBuffer->Row(y)[x] == 0xFFFF) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_NEAR((left + right) / 2.0, 450, 3);
}

// With the draw record on, each line of a button is kept with its text, the
// box its letters fill (every pixel the line drew lies in it, inside the
// button), its colour and alpha, and the pixels that lay behind it. Texts on
// other surfaces and blank lines are not kept, nor anything once the record
// is off.
TEST_F(TextButtonTest, TheDrawRecordKeepsEachLineWhereItsLettersFall) {
  KeepDrawRecord(true);
  DrawTextButtonCentred(gBackBuffer, "Ab\n \nCd", 100, 100, 120, 60, 20, "Arial", 0, 20, 0, 0, 1);
  DrawTextButton(gBackBuffer, "Dim", 300, 100, 80, 30, 20, "Arial", 0x841, 20, 1, 150, 1);
  Surface* other = CreateOffscreenSurface(200, 200, kSystemMemory, 0);
  DrawTextButton(other, "Elsewhere", 0, 0, 100, 30, 20, "Arial", 0, 20, 0, 0, 1);
  ReleaseSurface(other);
  const std::vector<DrawnText> kept = DrawnTexts();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].text, "Ab");
  EXPECT_EQ(kept[1].text, "Cd");
  EXPECT_EQ(kept[2].text, "Dim");
  EXPECT_EQ(kept[0].colour, 0xFFFFFFu);
  EXPECT_EQ(kept[0].alpha, 0);
  EXPECT_EQ(kept[2].colour, 0x841u);
  EXPECT_EQ(kept[2].alpha, 150);
  // Every white pixel of the button lies in the box of its line.
  for (int y = 100; y < 160; ++y) {
    for (int x = 100; x < 220; ++x) {
      if (gBackBuffer->Row(y)[x] != 0xFFFF) continue;
      const bool inLine = [&] {
        for (int k = 0; k < 2; ++k) {
          const Rect& b = kept[k].ink;
          if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
        }
        return false;
      }();
      EXPECT_TRUE(inLine) << x << "," << y;
    }
  }
  for (int k = 0; k < 2; ++k) {
    const Rect& b = kept[k].ink;
    EXPECT_GE(b.left, 100);
    EXPECT_LE(b.right, 220);
    EXPECT_GT(CountWhite(b.left, b.top, b.right, b.bottom), 10) << k;
    EXPECT_NEAR((b.left + b.right) / 2.0, 160, 4) << "centred";
    for (uint16_t p : kept[k].behind) EXPECT_EQ(p, 0x0841);
  }
  EXPECT_GE(kept[1].ink.top, kept[0].ink.bottom + 20) << "two line steps down";
  // What the letters left on the screen: an opaque line its own colour, the
  // translucent one its colour mixed with the background, pixel by pixel as
  // the back buffer holds them.
  for (const DrawnText& t : kept) {
    ASSERT_EQ(t.shown.size(), t.letters.size()) << t.text;
    EXPECT_GT(t.shown.size(), 10u) << t.text;
    for (size_t i = 0; i < t.shown.size(); ++i) {
      const int row = t.ink.top + static_cast<int>(t.letters[i]) / t.ink.Width();
      const int col = t.ink.left + static_cast<int>(t.letters[i]) % t.ink.Width();
      EXPECT_EQ(t.shown[i], gBackBuffer->Row(row)[col]) << t.text << " at " << col << "," << row;
      if (t.alpha == 0) {
        EXPECT_EQ(t.shown[i], 0xFFFF) << t.text;
      }
    }
  }
  for (uint16_t p : kept[2].shown) {
    EXPECT_NE(p, 0x0841) << "the letters show";
    EXPECT_NE(p, 0x4040) << "mixed with what lies behind, not solid dark red";
  }

  KeepDrawRecord(false);
  DrawTextButton(gBackBuffer, "Play", 100, 300, 80, 30, 20, "Arial", 0, 20, 0, 0, 1);
  EXPECT_TRUE(DrawnTexts().empty());
}

// The boxes ForEachButtonTextLine gives are those of the letters as the button
// draws them, line by line: every pixel a line's letters change lies in its
// box, and the box is no larger than they are. The same text elsewhere, at
// another height, centred or not, and asked a second time (its box kept
// from the first) is boxed where it is drawn then.
TEST_F(TextButtonTest, ButtonTextLineBoxesEachLineAsItIsDrawn) {
  struct Case {
    const char* text;
    int x, y, font, lineHeight;
    bool centred;
  };
  const Case cases[] = {
      {"Ab\nCd", 100, 100, 20, 20, true},  {"Ab\nCd", 333, 217, 20, 20, true},
      {"Ab\nCd", 100, 100, 14, 16, false}, {"Toggle Advanced\nStats", 40, 400, -11, 13, true},
      {"Mode: Hover", 500, 40, -11, 15, false},
  };
  constexpr uint16_t kGround = 0x0841;
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\" at (" << c.x << ", " << c.y << "), height "
                                        << c.font << ", pass " << pass);
      const int w = 160, h = 60;
      FillSurface(gBackBuffer, kGround, nullptr);
      if (c.centred) DrawTextButtonCentred(gBackBuffer, c.text, c.x, c.y, w, h, c.font, "Arial", 0, c.lineHeight, 1, 0, 1);
      else DrawTextButton(gBackBuffer, c.text, c.x, c.y, w, h, c.font, "Arial", 0, c.lineHeight, 1, 0, 1);
      std::vector<Rect> lines;
      ForEachButtonTextLine(c.text, c.x, c.y, w, h, c.font, c.centred, c.lineHeight,
                            [&](const Rect& line) { lines.push_back(line); });
      ASSERT_EQ(lines.size(), std::strchr(c.text, '\n') ? 2u : 1u);
      std::vector<Rect> drawn(lines.size());
      for (int y = c.y; y < c.y + h; ++y) {
        for (int x = c.x; x < c.x + w; ++x) {
          if (gBackBuffer->Row(y)[x] == kGround) continue;
          bool within = false;
          for (size_t k = 0; k < lines.size(); ++k) {
            const Rect& b = lines[k];
            if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) continue;
            within = true;
            Rect& d = drawn[k];
            d = d.Empty() ? Rect{x, y, x + 1, y + 1}
                          : Rect{std::min(d.left, x), std::min(d.top, y), std::max(d.right, x + 1), std::max(d.bottom, y + 1)};
          }
          EXPECT_TRUE(within) << "a letter's pixel at (" << x << ", " << y << ") outside every line's box";
        }
      }
      for (size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(drawn[k].left, lines[k].left) << "line " << k;
        EXPECT_EQ(drawn[k].top, lines[k].top) << "line " << k;
        EXPECT_EQ(drawn[k].right, lines[k].right) << "line " << k;
        EXPECT_EQ(drawn[k].bottom, lines[k].bottom) << "line " << k;
      }
    }
  }
}

TEST(WrapWords, BreaksAtBlanksAndHardWhereThereAreNone) {
  struct Case {
    const char* in;
    int width;
    const char* out;
  } cases[] = {
      {"aaa bbb ccc", 5, "aaa\nbbb\nccc"},
      {"abcdefgh", 3, "abc\ndef\ngh"},
      {"aaa bbb ccc", 3, "aaa \nbbb \nccc"},
      {"one\ntwo", 10, "one two"},
      {"", 5, ""},
      {"aaaa bbbbbbbbbb", 4, "aaaa \nbbbb\nbbbb\nbb"},
  };
  for (const Case& c : cases) {
    char out[64];
    WrapWords(c.in, out, sizeof out, c.width);
    EXPECT_STREQ(out, c.out) << c.in << " / " << c.width;
  }
  char small[6];
  WrapWords("aaa bbb ccc", small, sizeof small, 5);
  EXPECT_STREQ(small, "aaa\nb");  // bounded by the destination
  char zero[32];
  WrapWords("ab", zero, sizeof zero, 0);  // a zero width still ends
  EXPECT_EQ(std::strlen(zero), 4u);
}

TEST(TextMeasure, WidthAndHeightFollowTheFont) {
  EXPECT_GT(MeasureTextWidth("wide text", 20, "Arial", 1), MeasureTextWidth("wide", 20, "Arial", 1));
  EXPECT_NEAR(MeasureTextHeight("x", 24, "Arial", 400, 1), 24, 1);
  EXPECT_EQ(MeasureTextWidth("", 20, "Arial", 0), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
