// The sample picture level as the asset maker lays it out, read back
// through the game's own level loader: a whole file, every bitmap it names
// present and drawn, every animation's cells filled, the same bytes on every
// build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/scenery/SceneryFixture.h"
#include "tools/assetmaker/LevelArt.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

std::vector<char> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Pixels of a frame that are not the colour key (black).
int Drawn(const Surface* s) {
  int n = 0;
  for (int y = 0; s && y < s->Height(); ++y) {
    for (int x = 0; x < s->Width(); ++x) n += s->Row(y)[x] != 0;
  }
  return n;
}

class LevelArtTest : public SceneryTest {};

TEST_F(LevelArtTest, TheSampleLevelLoadsWholeWithEveryPictureDrawn) {
  ASSERT_TRUE(MakeSampleLevel("."));
  EXPECT_EQ(fs::file_size("ZelArt/level edit/levelinfo.txl"), sizeof(PictureLevel));
  EXPECT_EQ(sizeof(PictureLevel), 1986600u);
  for (const LevelArtFile& file : SampleLevelBitmaps()) {
    EXPECT_TRUE(fs::exists("ZelArt/level edit/" + file.name)) << file.name;
  }
  // Every frame and bitmap a load may pick, over many loads.
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(Load(), 1) << i;
    ASSERT_EQ(scenery->PictureCount(), 6);
    EXPECT_STREQ(scenery->levelImage.frames[0].title, "Ember Night");
    for (int p = 0; p < 6; ++p) {
      const BOB& bob = scenery->pictureBobs[p];
      ASSERT_GT(bob.numFrames, 0) << p;
      for (int k = 0; k < bob.numFrames; ++k) {
        EXPECT_GT(Drawn(bob.frames[k]), 0) << "picture " << p << " frame " << k;
      }
      EXPECT_GE(bob.x + bob.width, 0) << p;
      EXPECT_LE(bob.y, 600) << p;
    }
  }
  // Something moves, something animates, something erupts.
  bool strip = false, animated = false, erupts = false;
  for (int p = 0; p < 6; ++p) {
    strip = strip || scenery->activeFrame.flipMode[p] == 1 || scenery->activeFrame.flipMode[p] == 3;
    animated = animated || scenery->activeFrame.animationMode[p] != 0;
    erupts = erupts || scenery->burstGroups[p].kind == kBurstEruption;
  }
  EXPECT_TRUE(strip);
  EXPECT_TRUE(animated);
  EXPECT_TRUE(erupts);
  Render();
  EXPECT_NE(At(400, 300), kBack);
}

TEST_F(LevelArtTest, TheSampleLevelIsTheSameOnEveryBuild) {
  ASSERT_TRUE(MakeSampleLevel("a"));
  ASSERT_TRUE(MakeSampleLevel("b"));
  for (const auto& entry : fs::directory_iterator("a/ZelArt/level edit")) {
    const fs::path other = fs::path("b/ZelArt/level edit") / entry.path().filename();
    EXPECT_EQ(FileBytes(entry.path()), FileBytes(other)) << entry.path();
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
