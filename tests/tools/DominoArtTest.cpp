// The dominoes' pictures as the asset maker writes them, read back through
// the game's own loader: the sheets' sizes, every bone's halves where the
// layout needs them (standing frame 0 and lying frame 0 show the first pip
// on top or on the left, frame 1 the second), the back and the button.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/Bitmap.h"
#include "tablegames/dominoes/DominoesGame.h"
#include "tests/TempFolder.h"
#include "tools/assetmaker/DominoArt.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

// The dark pip pixels in one half of a frame: the first (top or left) or
// the second.
int PipPixels(const Surface* s, bool standing, bool second) {
  int n = 0;
  for (int y = 0; s && y < s->Height(); ++y) {
    for (int x = 0; x < s->Width(); ++x) {
      const bool inSecond = standing ? y >= s->Height() / 2 : x >= s->Width() / 2;
      if (inSecond != second) continue;
      const uint16_t p = s->Row(y)[x];
      const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
      if (p != 0 && r < 12 && g < 24 && b < 14) ++n;  // dark but not the key
    }
  }
  return n;
}

class DominoArtTest : public TempFolderTest {};

TEST_F(DominoArtTest, SheetsHaveTheirGridsAndKeyedCorners) {
  struct Case {
    ArtPicture (*draw)();
    int width, height;
  };
  const Case cases[] = {{DrawStandingBones, 1149, 123}, {DrawLyingBones, 123, 1190}, {DrawDominoButtons, 130, 73}};
  for (const Case& c : cases) {
    const ArtPicture pic = c.draw();
    EXPECT_EQ(pic.width, c.width);
    EXPECT_EQ(pic.height, c.height);
    // The first cell's corner is the key; its middle is not.
    const bmp::Rgb8 corner = pic.pixels[static_cast<size_t>(1) * pic.width + 1];
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
    const bmp::Rgb8 mid = pic.pixels[static_cast<size_t>(15) * pic.width + 20];
    EXPECT_GT(mid.r + mid.g + mid.b, 0);
  }
}

// The players bar names the five players over the places of their scores
// (x 25 + 130 p), and keeps the scores' row below the names clear.
TEST_F(DominoArtTest, PlayersBarNamesEachScore) {
  const ArtPicture bar = DrawPlayersBar();
  ASSERT_EQ(bar.width, 660);
  ASSERT_EQ(bar.height, 68);
  auto bright = [&](int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const bmp::Rgb8 p = bar.pixels[static_cast<size_t>(y) * bar.width + x];
        n += p.r > 150 && p.g > 120 && p.b < 160;
      }
    }
    return n;
  };
  for (int p = 0; p < 5; ++p) {
    EXPECT_GT(bright(25 + 130 * p, 6, 90, 16), 40) << p;  // the name
    EXPECT_EQ(bright(25 + 130 * p, 32, 100, 30), 0) << p;  // the score's place
  }
}

TEST_F(DominoArtTest, EveryFrameShowsItsPipsWhereTheLayoutNeedsThem) {
  ASSERT_TRUE(MakeDominoArt("."));
  DominoesGame g;
  g.LoadArt();
  EXPECT_EQ(g.artMissing, 0);
  // The pixels one pip value shows in a half, the same on every bone.
  std::map<int, int> standing, lying;
  auto check = [](std::map<int, int>& seen, int value, int pixels, const char* what, int bone) {
    auto [it, fresh] = seen.emplace(value, pixels);
    if (!fresh) {
      EXPECT_NEAR(it->second, pixels, 4) << what << " bone " << bone << " value " << value;
    }
  };
  for (int i = 0; i < kBoneCount; ++i) {
    const Bone& b = g.bones[i];
    const Surface* v0 = b.vertical.frames[0];
    const Surface* v1 = b.vertical.frames[1];
    const Surface* h0 = b.horizontal.frames[0];
    const Surface* h1 = b.horizontal.frames[1];
    ASSERT_TRUE(v0 && v1 && h0 && h1);
    check(standing, b.pipA, PipPixels(v0, true, false), "standing frame 0 top", i);
    check(standing, b.pipB, PipPixels(v0, true, true), "standing frame 0 bottom", i);
    check(standing, b.pipB, PipPixels(v1, true, false), "standing frame 1 top", i);
    check(standing, b.pipA, PipPixels(v1, true, true), "standing frame 1 bottom", i);
    check(lying, b.pipA, PipPixels(h0, false, false), "lying frame 0 left", i);
    check(lying, b.pipB, PipPixels(h0, false, true), "lying frame 0 right", i);
    check(lying, b.pipB, PipPixels(h1, false, false), "lying frame 1 left", i);
    check(lying, b.pipA, PipPixels(h1, false, true), "lying frame 1 right", i);
  }
  // More pips, more ink: the counts tell every value apart.
  for (auto* seen : {&standing, &lying}) {
    ASSERT_EQ(seen->size(), 7u);
    EXPECT_LE(seen->at(0), 8);  // a blank half: at most its dark corner edges
    for (int v = 1; v <= 6; ++v) EXPECT_GT(seen->at(v), seen->at(v - 1) + 10) << v;
  }
  // The back and both button frames are drawn.
  for (const Surface* s : {g.backSprite.frames[0], g.buttonSprite.frames[0], g.buttonSprite.frames[1]}) {
    ASSERT_NE(s, nullptr);
    int drawn = 0;
    for (int y = 0; y < s->Height(); ++y) {
      for (int x = 0; x < s->Width(); ++x) drawn += s->Row(y)[x] != 0;
    }
    EXPECT_GT(drawn, s->Width() * s->Height() / 2);
  }
  g.ReleaseArt();
}

// A sheet cut short or filled with garbage leaves blank or partial sprites,
// never a crash.
TEST_F(DominoArtTest, ShortOrGarbagePicturesLoadWithoutHarm) {
  fs::create_directories("zelart/dominos");
  WriteBytes("zelart/dominos/dominosV.bmp", {'B', 'M', 1, 2, 3});
  std::vector<uint8_t> garbage(5000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
  garbage[0] = 'B';
  garbage[1] = 'M';
  WriteBytes("zelart/dominos/dominosH.bmp", garbage);
  const ArtPicture small = DrawDominoButtons();
  ArtPicture cut = small;
  cut.height = 20;  // only the top of the first frame
  cut.pixels.resize(static_cast<size_t>(cut.width) * cut.height);
  WriteBytes("zelart/dominos/d_buttons.bmp", bmp::Encode24(cut.width, cut.height, cut.pixels));
  DominoesGame g;
  g.LoadArt();
  EXPECT_EQ(g.artMissing, 1);
  EXPECT_EQ(g.bones[27].vertical.width, 40);
  EXPECT_EQ(g.bones[27].horizontal.height, 40);
  EXPECT_EQ(g.buttonSprite.height, 35);
  g.bones[3].orientation = 2;
  g.DrawBone(3, 0);
  g.DrawBone(3, 1);
  g.ReleaseArt();
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
