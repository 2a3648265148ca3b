// Picture thumbnails: the size rule, the file round trip and the files that
// must be refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Bob.h"
#include "engine/Display.h"
#include "scenery/editors/Thumbnails.h"
#include "tests/TempFolder.h"
#include "tools/BmpWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Anything below 1 gives 1, so a side worked out with this can never become 0. The last two cases
// sit at the top of the int range, where 1 << 30 is the largest power that fits and one more
// doubling would overflow.
TEST(FloorPowerOfTwo, Table) {
  const struct {
    int n, p;
  } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {255, 128}, {256, 256}, {279, 256},
               {1 << 30, 1 << 30}, {0x7FFFFFFF, 1 << 30}};
  for (const auto& c : cases) EXPECT_EQ(FloorPowerOfTwo(c.n), c.p) << c.n;
}

// Small pictures are enlarged, as 1 x 1 becomes 128 x 128. Because each side is rounded by itself
// the shape may change: 1000 x 100 becomes 256 x 16, which is 16 to 1 instead of 10 to 1.
TEST(ThumbnailSize, FittedThenRoundedDownSideBySide) {
  gUiScale = 1.0f;
  const struct {
    int w, h, tw, th;
  } cases[] = {{800, 600, 128, 128}, {1000, 100, 256, 16}, {512, 300, 128, 128},
               {1, 1, 128, 128},     {64, 64, 128, 128},   {1000, 1, 256, 1},
               {1, 1000, 1, 128},    {8192, 8192, 128, 128}};
  for (const auto& c : cases) {
    const ThumbnailSize s = ThumbnailSizeFor(c.w, c.h);
    EXPECT_EQ(s.width, c.tw) << c.w << "x" << c.h;
    EXPECT_EQ(s.height, c.th) << c.w << "x" << c.h;
  }
  gUiScale = 2.0f;  // scaled up, never above 256
  EXPECT_EQ(ThumbnailSizeFor(800, 600).width, 256);
  EXPECT_EQ(ThumbnailSizeFor(1000, 100).width, 256);
  gUiScale = 1.0f;
}

class ThumbnailFileTest : public TempFolderTest {
 protected:
  // Builds a file in memory: three 32-bit words for width, height and bits per pixel, then as many
  // pixel bytes as asked for, whether or not they fit the header.
  static std::vector<uint8_t> File(uint32_t w, uint32_t h, uint32_t bits, size_t pixelBytes) {
    std::vector<uint8_t> v;
    bmp::Put32(v, w);
    bmp::Put32(v, h);
    bmp::Put32(v, bits);
    for (size_t i = 0; i < pixelBytes; ++i) v.push_back(static_cast<uint8_t>(i * 7));
    return v;
  }
};

TEST_F(ThumbnailFileTest, NarrowThumbnailRoundTrips) {
  BOB source;
  ASSERT_TRUE(CreateBob(&source, 0, 0, 4, 3, 1, BobAttrSingleFrame, kSystemMemory, 0, 16));
  Surface* f = source.frames[0];
  ASSERT_NE(f, nullptr);
  int32_t pitch = 0;
  uint16_t* px = f->Lock(&pitch);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) px[y * pitch / 2 + x] = static_cast<uint16_t>(0x1000 * y + x + 1);
  // The pitch is in bytes, hence the / 2 for 16-bit pixels, and it may be wider than the four
  // pixels of a row.
  f->Unlock();
  ASSERT_TRUE(SavePictureFile(&source, "pic3.tmp"));
  // The 12-byte header and 24 bytes of pixels: rows are stored without the surface's padding.
  EXPECT_EQ(std::filesystem::file_size("pic3.tmp"), 12u + 4 * 3 * 2);

  BOB loaded;
  ASSERT_EQ(LoadThumbnail(&loaded, "pic3.tmp"), 1);
  EXPECT_EQ(loaded.width, 4);
  EXPECT_EQ(loaded.height, 3);
  // The file holds no position, so this x comes from the loader.
  EXPECT_EQ(loaded.x, 638);
  EXPECT_EQ(loaded.colorKey, 0);
  uint16_t* got = loaded.frames[0]->Lock(&pitch);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(got[y * pitch / 2 + x], 0x1000 * y + x + 1) << x << "," << y;
  loaded.frames[0]->Unlock();
  DestroyBob(&loaded);
  DestroyBob(&source);
}

TEST_F(ThumbnailFileTest, BadFilesAreRefusedAndLeaveTheBobAlone) {
  // Several cases have a length that agrees with their header, so only the value itself can refuse
  // them: 8 x 8 at 8 bits is 64 bytes, a width of 0 needs none, and 512 x 1 at 16 bits is 1,024.
  // For 8 x 8 at 16 bits the only right length is 128, so 127 and 129 both fail.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"header only", File(8, 8, 16, 0)},
      {"short header", std::vector<uint8_t>{8, 0, 0, 0, 8}},
      {"one byte short", File(8, 8, 16, 127)},
      {"one byte long", File(8, 8, 16, 129)},
      {"8 bits", File(8, 8, 8, 64)},
      {"0 bits", File(8, 8, 0, 0)},
      {"zero width", File(0, 8, 16, 0)},
      {"too wide", File(512, 1, 16, 1024)},
      {"huge", File(0xFFFFFFFF, 0xFFFFFFFF, 16, 16)},
  };
  for (const auto& c : cases) {
    WriteBytes("bad.tmp", c.bytes);
    BOB bob;
    // A successful load sets x to 638, so a 17 that survives shows the refusal came before the bob
    // was touched.
    bob.x = 17;
    EXPECT_EQ(LoadThumbnail(&bob, "bad.tmp"), 0) << c.what;
    EXPECT_EQ(bob.state, 0u) << c.what;
    EXPECT_EQ(bob.x, 17) << c.what;
  }
  BOB bob;
  EXPECT_EQ(LoadThumbnail(&bob, "missing.tmp"), 0);
  EXPECT_EQ(LoadThumbnail(nullptr, "bad.tmp"), 0);
  EXPECT_EQ(LoadThumbnail(&bob, nullptr), 0);
}

TEST_F(ThumbnailFileTest, BuildWritesAThumbnailForEveryPictureThatExists) {
  gUiScale = 1.0f;
  std::vector<uint8_t> rows(800 * 600 * 2);
  // Only the low byte of each 16-bit pixel is set, giving 0x001F. With one colour throughout,
  // shrinking cannot change it and the centre pixel can be checked exactly.
  for (size_t i = 0; i < rows.size(); i += 2) rows[i] = 0x1F;  // blue
  WriteBytes("lvl/pic0.bmp", bmp::Encode(800, 600, 16, rows));
  WriteBytes("lvl/pic12.bmp", bmp::Encode(800, 600, 16, rows));
  WriteBytes("lvl/pic7.tmp", {1, 2, 3});  // pic7.bmp is missing: left alone
  WriteBytes("lvl/pic9.bmp", {'B', 'M', 0});  // not a picture: skipped
  BuildThumbnails("lvl");
  EXPECT_EQ(std::filesystem::file_size("lvl/pic0.tmp"), 12u + 128 * 128 * 2);
  EXPECT_TRUE(std::filesystem::exists("lvl/pic12.tmp"));
  EXPECT_EQ(std::filesystem::file_size("lvl/pic7.tmp"), 3u);
  EXPECT_FALSE(std::filesystem::exists("lvl/pic9.tmp"));
  BOB bob;
  // Loaded with a backslash although the file was written under a forward slash, so the loader has
  // to accept both.
  ASSERT_EQ(LoadThumbnail(&bob, "lvl\\pic12.tmp"), 1);
  int32_t pitch = 0;
  const uint16_t* px = bob.frames[0]->Lock(&pitch);
  EXPECT_EQ(px[64 * pitch / 2 + 64], 0x001F);
  bob.frames[0]->Unlock();
  DestroyBob(&bob);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
