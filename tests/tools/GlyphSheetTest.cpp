// The glyph sheet "alph3.bmp" as the asset maker writes it, loaded through the
// game's own start-up steps (LoadGlyphBobs, BuildLetterBobs) and drawn as
// direct text: each letter's ink must fill the fixed advance the font gives
// it, so that no letter stands alone inside its word.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/BitmapFont.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "tests/TempFolder.h"
#include "tools/assetmaker/Glyphs.h"

namespace {
namespace PEXMORA_UNITY_ID {

class GlyphSheetTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    ASSERT_TRUE(MakeGlyphs(folder_));
    ASSERT_EQ(LoadGlyphBobs(), 1);
    ASSERT_EQ(BuildLetterBobs(), 1);
    font.InitFixedGlyphs();
    font.UseLetterBobs();
  }
  void TearDown() override {
    font.FreeTextImages();
    FreeGlyphBobs();
    ShutdownDirectDraw();
    TempFolderTest::TearDown();
  }
  BitmapFont font;
};

// A run of blank columns between two inked columns of one word.
struct Gap {
  int width;
  std::string pair;  // the letters on either side
};

// Draws the text as direct text (spacing 1, mode 1, as the screens draw it)
// and returns the blank column runs inside each of its words.
std::vector<Gap> GapsInsideWords(BitmapFont& font, const std::string& text, int size) {
  const int x = 10, y = 100;
  FillSurface(gBackBuffer, 0, nullptr);
  font.DrawText(text.c_str(), x, y, size, 1, 1, 0);
  std::vector<GlyphPlacement> placed(text.size());
  placed.resize(static_cast<size_t>(font.LayoutText(text.c_str(), x, y, size, 1, 1, 0, placed.data(),
                                                    static_cast<int>(placed.size()))));
  auto inked = [&](int column) {
    for (int r = y; r < y + size; ++r) {
      if (gBackBuffer->Row(r)[column] != 0) return true;
    }
    return false;
  };
  std::vector<Gap> gaps;
  size_t next = 0;  // the placement of the word's first letter
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = std::min(text.find(' ', from), text.size());
    const std::string word = text.substr(from, end - from);
    from = end + 1;
    if (word.empty()) continue;
    const size_t first = next;
    next += word.size();
    if (next > placed.size()) break;
    // The letter whose advance a column lies in.
    auto letterAt = [&](int column) {
      size_t i = 0;
      while (i + 1 < word.size() && placed[first + i + 1].x <= column) ++i;
      return word[i];
    };
    // The word's ink lies between its first pen position and the next
    // word's (or the last glyph's whole square at the end of the text).
    const int stop = next < placed.size() ? placed[next].x : placed[next - 1].x + size;
    int left = -1, right = -1;
    for (int c = placed[first].x; c < stop; ++c) {
      if (!inked(c)) continue;
      if (left < 0) left = c;
      right = c;
    }
    int run = 0;
    for (int c = left + 1; left >= 0 && c <= right; ++c) {
      if (!inked(c)) {
        ++run;
        continue;
      }
      if (run > 0) gaps.push_back({run, std::string(1, letterAt(c - run - 1)) + letterAt(c)});
      run = 0;
    }
  }
  return gaps;
}

// "clonkit level all tumblix" at small, middle and large sizes: neighbours
// never touch, and no gap inside a word is wider than the widest gap between
// other letters (pairs that share no letter with it) plus one pixel. An l that
// is only a stem in its wide advance reads "cl onkit"; a narrow t leaves
// "t umblix".
TEST_F(GlyphSheetTest, DirectTextLettersFillTheirAdvances) {
  const std::string text = "clonkit level all tumblix";
  const size_t pairs = 6 + 4 + 2 + 6;
  for (int size : {16, 24, 40}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const std::vector<Gap> gaps = GapsInsideWords(font, text, size);
    std::string all;
    for (const Gap& g : gaps) all += g.pair + ":" + std::to_string(g.width) + " ";
    EXPECT_EQ(gaps.size(), pairs) << "gaps: " << all;
    for (const Gap& g : gaps) {
      int widestOther = -1;
      for (const Gap& o : gaps) {
        if (o.pair.find_first_of(g.pair) == std::string::npos) widestOther = std::max(widestOther, o.width);
      }
      ASSERT_GE(widestOther, 0) << g.pair;
      EXPECT_LE(g.width, widestOther + 1) << "gap " << g.pair << "; all gaps: " << all;
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
