/*
 * Checks the loading of BMP files into memory. Most tests encode a small picture, write it to the
 * temporary folder, load it with LoadBitmapFile and compare pixels, header fields or palette with
 * the input. Refusals are tested by damaging single header fields of a good file. The 24-bit
 * conversion depends on the global gPixelFormat, which outlives a test, so tests that switch it to
 * 15 set it back to 16 at their end.
 */
#include <cstring>

#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "tests/TempFolder.h"
#include "tools/BmpWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

using BitmapTest = TempFolderTest;

// Headers are little-endian, as is this machine.
void SetU32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  // A fatal assertion leaves only this helper, which must therefore return void. It comes before
  // the copy so that a wrong offset does not write outside the vector.
  ASSERT_LE(at + 4, v.size());
  std::memcpy(v.data() + at, &x, 4);
}
void SetU16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
  ASSERT_LE(at + 2, v.size());
  std::memcpy(v.data() + at, &x, 2);
}

// A 3 x 2 picture with a distinct colour per pixel.
std::vector<bmp::Rgb8> Pixels3x2() {
  return {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {8, 16, 24}, {0, 0, 0}};
}

// Green keeps five bits, like red and blue, and its lowest bit in the 565 pixel stays 0. White
// thus becomes 0xFFDF, not 0xFFFF, and {8, 16, 24} becomes 0x0883.
uint16_t Game565(const bmp::Rgb8& c) {
  return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 3) << 6) | (c.b >> 3));
}

TEST_F(BitmapTest, TwentyFourBitRowsWithPaddingLoadTopDownUnsheared) {
  gPixelFormat = 16;
  const auto px = Pixels3x2();
  WriteBytes("pic.bmp", bmp::Encode24(3, 2, px));  // 9 bytes a row + 3 padding
  BitmapFile b;
  ASSERT_EQ(LoadBitmapFile(&b, "pic.bmp"), 1);
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  // The header in memory describes the converted pixels, not the 24 bits of the file.
  EXPECT_EQ(b.infoHeader.bitCount, 16);
  // Rows are packed in memory: 6 bytes each, without the file's padding.
  ASSERT_EQ(b.pixels.size(), 3u * 2u * 2u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b.Pixels16()[i], Game565(px[i])) << i;
}

TEST_F(BitmapTest, TwentyFourBitIn555WhenTheDisplayIs15Bit) {
  gPixelFormat = 15;
  WriteBytes("pic.bmp", bmp::Encode24(1, 1, {{255, 255, 255}}));
  BitmapFile b;
  ASSERT_EQ(LoadBitmapFile(&b, "pic.bmp"), 1);
  EXPECT_EQ(b.Pixels16()[0], 0x7FFF);
  gPixelFormat = 16;
}

TEST_F(BitmapTest, EightBitKeepsIndicesAndPalette) {
  std::vector<uint8_t> rows = {0, 1, 2, 3, 4, 250};  // 3 x 2, rows top-down
  std::vector<bmp::Rgb8> pal(256);
  pal[1] = {10, 20, 30};
  pal[250] = {200, 100, 50};
  WriteBytes("idx.bmp", bmp::Encode(3, 2, 8, rows, pal));
  BitmapFile b;
  ASSERT_EQ(LoadBitmapFile(&b, "IDX.BMP"), 1);  // names match without regard to case
  EXPECT_EQ(b.infoHeader.bitCount, 8);
  EXPECT_EQ(b.pixels, rows);
  // BMP palette entries are stored blue first, so distinct red and blue values reveal swapped
  // channels.
  EXPECT_EQ(b.palette[1].red, 10);
  EXPECT_EQ(b.palette[1].blue, 30);
  EXPECT_EQ(b.palette[250].green, 100);
  EXPECT_EQ(b.palette[250].flags, 4);
}

TEST_F(BitmapTest, SixteenBitPixelsAreTakenAsTheyAre) {
  // One 2-byte pixel a row, which BMP pads to 4 bytes. Finding the first and last colours in place
  // shows that the padding is skipped and the rows come out top first.
  std::vector<uint8_t> rows;
  for (uint16_t p : {0xF800, 0x07E0, 0x001F}) bmp::Put16(rows, p);
  WriteBytes("565.bmp", bmp::Encode(1, 3, 16, rows));
  BitmapFile b;
  ASSERT_EQ(LoadBitmapFile(&b, "565.bmp"), 1);
  EXPECT_EQ(b.Pixels16()[0], 0xF800);
  EXPECT_EQ(b.Pixels16()[2], 0x001F);
}

TEST_F(BitmapTest, TopDownFilesWithNegativeHeightAreNotFlipped) {
  auto bytes = bmp::Encode24(1, 2, {{255, 0, 0}, {0, 0, 255}});
  // Make it a top-down file: negative height, rows in file order top first.
  SetU32(bytes, 22, static_cast<uint32_t>(-2));
  // The pixels start at byte 54, after headers of 14 and 40 bytes, and each row takes 3 bytes plus
  // 1 of padding. The encoder wrote the bottom row first, so swapping the two 4-byte rows puts red
  // first.
  std::swap_ranges(bytes.begin() + 54, bytes.begin() + 58, bytes.begin() + 58);
  WriteBytes("td.bmp", bytes);
  BitmapFile b;
  ASSERT_EQ(LoadBitmapFile(&b, "td.bmp"), 1);
  // The height is reported without its sign.
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.Pixels16()[0], Game565({255, 0, 0}));
  EXPECT_EQ(b.Pixels16()[1], Game565({0, 0, 255}));
}

TEST_F(BitmapTest, BadFilesAreRefusedAndLeaveTheRecordAsItWas) {
  const auto good = bmp::Encode24(3, 2, Pixels3x2());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  // Each case damages a fresh copy of the good file, so only one thing is wrong at a time. The
  // header offsets used are 10 for the start of the pixels, 18 width, 22 height, 28 bits per pixel
  // and 30 compression.
  auto with = [&](const char* what, auto change) {
    auto b = good;
    change(b);
    cases.push_back({what, b});
  };
  with("signature BA", [](auto& b) { b[1] = 'A'; });
  with("32-bit", [](auto& b) { SetU16(b, 28, 32); });
  with("1-bit", [](auto& b) { SetU16(b, 28, 1); });
  with("compressed", [](auto& b) { SetU32(b, 30, 1); });
  with("zero width", [](auto& b) { SetU32(b, 18, 0); });
  with("negative width", [](auto& b) { SetU32(b, 18, static_cast<uint32_t>(-3)); });
  with("zero height", [](auto& b) { SetU32(b, 22, 0); });
  // The rows would need 300,000 x 100,000 = 30 billion bytes, more than 32-bit arithmetic can
  // hold.
  with("huge size", [](auto& b) {
    SetU32(b, 18, 100000);
    SetU32(b, 22, 100000);
  });
  with("rows cut short", [](auto& b) { b.resize(b.size() - 1); });
  // Six pixels make rows of 18 bytes, padded to 20, so two rows need 40 bytes where the file has
  // 24.
  with("wider than the data", [](auto& b) { SetU32(b, 18, 6); });
  with("taller than the data", [](auto& b) { SetU32(b, 22, 3); });
  // The file is 54 + 24 = 78 bytes long. Byte 60 still lies inside it, but 24 bytes of rows from
  // there would end at 84.
  with("offset past the end", [](auto& b) { SetU32(b, 10, 60); });
  cases.push_back({"headers only", std::vector<uint8_t>(good.begin(), good.begin() + 54)});
  cases.push_back({"shorter than the headers", std::vector<uint8_t>(good.begin(), good.begin() + 30)});
  cases.push_back({"empty", {}});

  WriteBytes("keep.bmp", bmp::Encode24(1, 1, {{1, 2, 3}}));
  for (const Case& c : cases) {
    BitmapFile b;
    // The record starts out with a valid picture, so a load that changes it before finding the
    // fault is noticed.
    ASSERT_EQ(LoadBitmapFile(&b, "keep.bmp"), 1);
    const auto before = b.pixels;
    WriteBytes("bad.bmp", c.bytes);
    EXPECT_EQ(LoadBitmapFile(&b, "bad.bmp"), 0) << c.what;
    EXPECT_EQ(b.pixels, before) << c.what;
    EXPECT_EQ(b.Width(), 1) << c.what;
  }
  BitmapFile none;
  EXPECT_EQ(LoadBitmapFile(&none, "missing.bmp"), 0);
  EXPECT_FALSE(none.Loaded());
}

TEST_F(BitmapTest, UnloadAndFlipRows) {
  WriteBytes("pic.bmp", bmp::Encode24(3, 2, Pixels3x2()));
  BitmapFile b;
  ASSERT_EQ(LoadBitmapFile(&b, "pic.bmp"), 1);
  EXPECT_EQ(UnloadBitmapFile(&b), 1);
  EXPECT_FALSE(b.Loaded());

  uint8_t rows[] = {1, 2, 3, 4, 5, 6};
  // The arguments are bytes per row, then rows: {1, 2} and {5, 6} change places and the middle row
  // stays.
  EXPECT_EQ(FlipBitmapRows(rows, 2, 3), 1);
  EXPECT_EQ(std::vector<uint8_t>(rows, rows + 6), (std::vector<uint8_t>{5, 6, 3, 4, 1, 2}));
  EXPECT_EQ(FlipBitmapRows(nullptr, 2, 3), 0);
}

// Every value of every channel, in both pixel formats, converts as the plain
// per-pixel conversion did (kept here as the reference), on rows whose width
// is no multiple of any vector width.
TEST_F(BitmapTest, TwentyFourBitConversionMatchesThePlainFormulaForEveryValue) {
  const auto reference = [](int format, const bmp::Rgb8& c) {
    const uint8_t b = c.b, g = c.g, r = c.r;
    return format == 15 ? static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))
                        : static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 3) << 6) | (b >> 3));
  };
  // 259 is 256 + 3, so x runs through all byte values and leaves a few odd pixels at the end of
  // the row. A row has 777 bytes of pixels and 3 of padding.
  const int width = 259, height = 3;
  std::vector<bmp::Rgb8> px;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // As 7 is odd, x * 7 modulo 256 also takes every byte value, in another order than v. Row 0
      // alone thus gives each channel all 256 values; the other rows change the combinations.
      const uint8_t v = static_cast<uint8_t>(x), w = static_cast<uint8_t>(x * 7 + y * 31);
      px.push_back(y == 0 ? bmp::Rgb8{v, w, static_cast<uint8_t>(255 - v)}
                          : (y == 1 ? bmp::Rgb8{w, v, w} : bmp::Rgb8{static_cast<uint8_t>(v ^ w), w, v}));
    }
  WriteBytes("sweep.bmp", bmp::Encode24(width, height, px));
  for (int format : {16, 15}) {
    gPixelFormat = format;
    BitmapFile b;
    ASSERT_EQ(LoadBitmapFile(&b, "sweep.bmp"), 1);
    for (int i = 0; i < width * height; ++i)
      ASSERT_EQ(b.Pixels16()[i], reference(format, px[i])) << "format " << format << ", pixel " << i;
  }
  gPixelFormat = 16;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
