// The front end's pictures, drawn by the asset maker in memory and read back
// through the game's own bitmap and sprite loaders, cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "tests/TempFolder.h"
#include "tools/BmpWriter.h"
#include "tools/assetmaker/FrontEndArt.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint16_t kBlack = 0, kWhite = 0xFFDF, kBlue = 0x00FF;

// A sprite rectangle as the loaders cut it: a cell of the lined grid, or a
// rectangle at a pixel position.
struct Cut {
  int w, h, c, r;
  int mode = kBobCellMode;
};

struct Case {
  const char* path;
  int width, height;  // the least size the cuts need
  uint16_t key;
  bool opaque;        // backdrops and panel textures: no key pixel anywhere
  std::vector<Cut> cuts;
};

std::vector<Cut> Column(int w, int h, int rows) {
  std::vector<Cut> cuts;
  for (int r = 0; r < rows; ++r) cuts.push_back({w, h, 0, r});
  return cuts;
}

// The drawn columns of the guide sheet, four frames each.
std::vector<Cut> GuideCuts() {
  std::vector<Cut> cuts;
  for (int c : {0, 2, 3, 13, 14, 15, 16, 17, 20}) {
    for (int r = 0; r < 4; ++r) cuts.push_back({24, 24, c, r});
  }
  return cuts;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"ZelArt/Options/sg_screen1.BMP", 800, 600, kBlue, true, {{800, 600, 0, 0, kBobAbsoluteMode}}},
      {"ZelArt/Options/opt2.BMP", 800, 600, kBlue, true, {{800, 600, 0, 0, kBobAbsoluteMode}}},
      {"ZelArt/Options/sg_text.BMP", 256, 256, kBlack, true, {{256, 256, 0, 0, kBobAbsoluteMode}}},
      {"ZelArt/Options/sgtextBk512.BMP", 512, 512, kBlack, true, {{512, 512, 0, 0, kBobAbsoluteMode}}},
      {"ZelArt/cross.bmp", 40, 40, kBlack, false, {{40, 40, 0, 0, kBobAbsoluteMode}}},
      {"ZelArt/bulb.bmp", 40, 40, kBlack, false, {{40, 40, 0, 0, kBobAbsoluteMode}}},
      {"ZelArt/Options/laser.BMP", 25, 7, kBlack, false, {{5, 5, 0, 0}, {5, 5, 1, 0}, {5, 5, 2, 0}, {5, 5, 3, 0}}},
      // The lens mask reads the same whether cut from the corner or the first cell.
      {"ZelArt/Options/scope.BMP", 21, 21, kWhite, false, {{20, 20, 0, 0, kBobAbsoluteMode}, {20, 20, 0, 0}}},
      {"ZelArt/Options/pointer6.BMP", 347, 174, kBlack, false, {{172, 172, 0, 0}, {172, 172, 1, 0}}},
      {"ZelArt/Options/target1.BMP", 22, 229, kBlack, false, Column(20, 18, 12)},
      {"ZelArt/Options/target4.BMP", 37, 249, kBlack, false, Column(35, 30, 8)},
      {"ZelArt/Options/target5.BMP", 16, 53, kBlack, false, Column(14, 12, 4)},
      {"texture2.BMP", 1043, 103, kBlack, false, {{520, 60, 0, 0}, {520, 50, 0, 1}, {520, 50, 1, 0}}},
      {"ZelArt/Options/gt_aro.BMP", 57, 15, kBlack, false, {{27, 13, 0, 0}, {27, 13, 1, 0}}},
      {"ZelArt/Options/slot_icons.BMP", 42, 41, kBlack, false, Column(40, 19, 2)},
      {"ZelArt/guide.BMP", 526, 101, kBlack, false, GuideCuts()},
  };
  return cases;
}

class FrontEndArtTest : public TempFolderTest {};

// Every file is made, loads, is big enough for its cuts, and each cut is a
// drawing: mostly not the key, with the key left around it where the sprite
// is keyed, and no key at all where the picture must be opaque.
TEST_F(FrontEndArtTest, EveryPictureFillsItsCellsAndKeepsItsKey) {
  gPixelFormat = 16;
  const auto& files = FrontEndArtFiles();
  ASSERT_EQ(files.size(), Cases().size());
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.path);
    const FrontEndArtFile* file = nullptr;
    for (const FrontEndArtFile& f : files) {
      if (std::string(f.path) == c.path) file = &f;
    }
    ASSERT_NE(file, nullptr);
    const ArtPicture pic = file->draw();
    ASSERT_EQ(pic.pixels.size(), static_cast<size_t>(pic.width) * pic.height);
    WriteBytes(c.path, bmp::Encode24(pic.width, pic.height, pic.pixels));
    BitmapFile bitmap;
    ASSERT_EQ(LoadBitmapFile(&bitmap, c.path), 1);
    EXPECT_GE(bitmap.Width(), c.width);
    EXPECT_GE(bitmap.Height(), c.height);

    for (const Cut& cut : c.cuts) {
      SCOPED_TRACE("cut " + std::to_string(cut.c) + "," + std::to_string(cut.r));
      BOB bob;
      ASSERT_EQ(CreateBob(&bob, 0, 0, cut.w, cut.h, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory,
                          c.key, 16),
                1);
      ASSERT_EQ(LoadBobFrame(&bob, &bitmap, 0, cut.c, cut.r, cut.mode), 1);
      const Surface* f = bob.frames[0];
      int keyed = 0;
      for (int y = 0; y < cut.h; ++y) {
        for (int x = 0; x < cut.w; ++x) keyed += f->Row(y)[x] == c.key;
      }
      const int area = cut.w * cut.h;
      if (c.opaque) {
        EXPECT_EQ(keyed, 0);
      } else {
        EXPECT_LT(keyed, area * 9 / 10) << "the cell is (nearly) empty";
        EXPECT_GT(keyed, 0) << "no key around the drawing";
        const int corners[4][2] = {{0, 0}, {cut.w - 1, 0}, {0, cut.h - 1}, {cut.w - 1, cut.h - 1}};
        for (const auto& p : corners) EXPECT_EQ(f->Row(p[1])[p[0]], c.key) << p[0] << "," << p[1];
      }
      if (c.key == kWhite) {
        // The lens: the game fills its black inside with the magnified picture.
        EXPECT_EQ(f->Row(cut.h / 2)[cut.w / 2], 0);
        EXPECT_EQ(f->Row(3)[cut.w / 2], 0);
      }
      DestroyBob(&bob);
    }
  }
}

// The maker is deterministic: the same pixels every time.
TEST_F(FrontEndArtTest, DrawingTwiceGivesTheSamePixels) {
  for (const FrontEndArtFile& f : FrontEndArtFiles()) {
    const ArtPicture a = f.draw(), b = f.draw();
    ASSERT_EQ(a.pixels.size(), b.pixels.size()) << f.path;
    bool same = true;
    for (size_t i = 0; i < a.pixels.size() && same; ++i) {
      same = a.pixels[i].r == b.pixels[i].r && a.pixels[i].g == b.pixels[i].g && a.pixels[i].b == b.pixels[i].b;
    }
    EXPECT_TRUE(same) << f.path;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
