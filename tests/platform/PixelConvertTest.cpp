// The picture's way to the screen: every RGB565 colour becomes the 32-bit
// pixel that SDL's own converter makes of it (what the screen showed when
// SDL converted each frame), rows of any length and alignment convert like
// single pixels, the picture's place on a screen of any shape, and the
// bilinear scaler.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/PixelConvert.h"
#include "platform/Random.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::PixelOrder;

std::vector<uint32_t> SdlConverted(PixelOrder order) {
  std::vector<uint16_t> all(65536);
  for (int i = 0; i < 65536; ++i) all[i] = static_cast<uint16_t>(i);
  std::vector<uint32_t> out(65536);
  EXPECT_TRUE(plat::ReferenceConvertRow565(all.data(), out.data(), 65536, order));
  return out;
}

TEST(PixelConvert, EveryColourConvertsAsSdlConvertsIt) {
  struct Case {
    PixelOrder order;
    const char* name;
  } cases[] = {{PixelOrder::Xrgb, "XRGB"}, {PixelOrder::Xbgr, "XBGR"}};
  for (const Case& c : cases) {
    const std::vector<uint32_t> sdl = SdlConverted(c.order);
    std::vector<uint16_t> all(65536);
    for (int i = 0; i < 65536; ++i) all[i] = static_cast<uint16_t>(i);
    std::vector<uint32_t> row(65536);
    plat::ConvertRow565(all.data(), row.data(), 65536, c.order);
    int wrong = 0;
    for (int i = 0; i < 65536; ++i) {
      if (plat::Convert565(static_cast<uint16_t>(i), c.order) != sdl[i]) ++wrong;
      if (row[i] != sdl[i]) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST(PixelConvert, ChannelsSpanTheirWholeRange) {
  struct Case {
    uint16_t pixel;
    uint32_t xrgb;
  } cases[] = {
      {0x0000, 0xFF000000}, {0xFFFF, 0xFFFFFEFF}, {0xF800, 0xFFFF0000}, {0x07E0, 0xFF00FE00},
      {0x001F, 0xFF0000FF}, {0x0841, 0xFF080808}, {0x8410, 0xFF838183},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::Convert565(c.pixel, PixelOrder::Xrgb), c.xrgb) << std::hex << c.pixel;
    const uint32_t x = c.xrgb;
    const uint32_t swapped = (x & 0xFF00FF00u) | ((x >> 16) & 0xFF) | ((x & 0xFF) << 16);
    EXPECT_EQ(plat::Convert565(c.pixel, PixelOrder::Xbgr), swapped) << std::hex << c.pixel;
  }
}

TEST(PixelConvert, RowsOfEveryLengthAndAlignmentConvertLikeSinglePixels) {
  plat::RandomState r{3};
  std::vector<uint16_t> src(64);
  for (uint16_t& p : src) p = static_cast<uint16_t>(r.Next() * 2 + (r.Next() & 1));
  for (PixelOrder order : {PixelOrder::Xrgb, PixelOrder::Xbgr}) {
    for (int offset = 0; offset < 3; ++offset) {
      for (int n = 0; n <= 40; ++n) {
        std::vector<uint32_t> out(n + 2, 0xDEADBEEF);
        plat::ConvertRow565(src.data() + offset, out.data() + 1, n, order);
        for (int i = 0; i < n; ++i) ASSERT_EQ(out[i + 1], plat::Convert565(src[offset + i], order)) << n << " " << i;
        EXPECT_EQ(out[0], 0xDEADBEEFu);  // nothing written outside the row
        EXPECT_EQ(out[n + 1], 0xDEADBEEFu);
      }
    }
  }
}

TEST(PixelConvert, PictureFitsTheScreenWithItsAspectKept) {
  struct Case {
    int outW, outH;
    bool keep;
    plat::Rect want;
  } cases[] = {
      {800, 600, true, {0, 0, 800, 600}},      {1024, 768, true, {0, 0, 1024, 768}},
      {1600, 900, true, {200, 0, 1400, 900}},  {1920, 1080, true, {240, 0, 1680, 1080}},
      {1280, 1024, true, {0, 32, 1280, 992}},  {1600, 900, false, {0, 0, 1600, 900}},
      {400, 300, false, {0, 0, 400, 300}},     {801, 600, true, {0, 0, 800, 600}},
      {0, 0, true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::FitPicture(c.outW, c.outH, 800, 600, c.keep), c.want) << c.outW << "x" << c.outH << " " << c.keep;
  }
}

// A picture of w x h pixels scaled into a dw x dh block of 32-bit pixels.
std::vector<uint32_t> Scaled(plat::PictureScaler& s, const std::vector<uint16_t>& src, int w, int h, int dw, int dh,
                             PixelOrder order = PixelOrder::Xrgb) {
  std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 0);
  s.Scale(src.data(), w * 2, w, h, reinterpret_cast<uint8_t*>(out.data()), dw * 4, dw, dh, order);
  return out;
}

TEST(PictureScaler, OneToOneIsTheConversionItself) {
  plat::RandomState r{7};
  const int w = 37, h = 11;
  std::vector<uint16_t> src(w * h);
  for (uint16_t& p : src) p = static_cast<uint16_t>(r.Next() * 2 + (r.Next() & 1));
  plat::PictureScaler s;
  for (PixelOrder order : {PixelOrder::Xrgb, PixelOrder::Xbgr}) {
    const std::vector<uint32_t> out = Scaled(s, src, w, h, w, h, order);
    for (int i = 0; i < w * h; ++i) ASSERT_EQ(out[i], plat::Convert565(src[i], order)) << i;
  }
}

TEST(PictureScaler, AFlatPictureStaysFlatAtEverySize) {
  const std::vector<uint16_t> src(800 * 600, 0x6B4D);
  const uint32_t want = plat::Convert565(0x6B4D, PixelOrder::Xrgb);
  plat::PictureScaler s;
  for (auto [dw, dh] : {std::pair{1024, 768}, {1200, 900}, {1440, 1080}, {400, 300}, {813, 611}}) {
    const std::vector<uint32_t> out = Scaled(s, src, 800, 600, dw, dh);
    int wrong = 0;
    for (uint32_t p : out) wrong += p != want;
    EXPECT_EQ(wrong, 0) << dw << "x" << dh;
  }
}

TEST(PictureScaler, SamplesBetweenPixelCentresWithEdgesClamped) {
  // Black beside white, doubled: the centres of the four new pixels lie at
  // -1/4, 1/4, 3/4 and 5/4 of a source pixel.
  const std::vector<uint16_t> src = {0x0000, 0xFFFF};
  plat::PictureScaler s;
  const std::vector<uint32_t> across = Scaled(s, src, 2, 1, 4, 1);
  const uint32_t blue[] = {0, 63, 191, 255};  // 255 x 64 / 256 and 255 x 192 / 256, rounded down
  for (int x = 0; x < 4; ++x) EXPECT_EQ(across[x] & 0xFF, blue[x]) << x;
  for (uint32_t p : across) EXPECT_EQ(p >> 24, 0xFFu);
  // The same down a column.
  const std::vector<uint32_t> down = Scaled(s, src, 1, 2, 1, 4);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(down[y] & 0xFF, blue[y]) << y;
  // Both ways at once: the weights multiply.
  const std::vector<uint16_t> square = {0x0000, 0x001F, 0x001F, 0x001F};
  const std::vector<uint32_t> both = Scaled(s, square, 2, 2, 4, 4);
  EXPECT_EQ(both[0] & 0xFF, 0u);
  EXPECT_EQ(both[1 * 4 + 1] & 0xFF, 111u);  // rows 63 and 255, mixed 3/4 and 1/4, rounded down
  EXPECT_EQ(both[3 * 4 + 3] & 0xFF, 255u);
}

TEST(PictureScaler, AScalerUsedAgainGivesTheSamePicture) {
  plat::RandomState r{11};
  std::vector<uint16_t> a(64 * 48), b(64 * 48);
  for (uint16_t& p : a) p = static_cast<uint16_t>(r.Next() * 2);
  for (uint16_t& p : b) p = static_cast<uint16_t>(r.Next() * 2);
  plat::PictureScaler fresh, reused;
  Scaled(reused, a, 64, 48, 150, 101);
  Scaled(reused, a, 64, 48, 90, 70);
  EXPECT_EQ(Scaled(reused, b, 64, 48, 150, 101), Scaled(fresh, b, 64, 48, 150, 101));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
