#include <gtest/gtest.h>

#include <filesystem>

#include "../TempFolder.h"
#include "common/DataFiles.h"
#include "engine/Bitmap.h"
#include "tools/BmpWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

// One set record: 54 header bytes, then w x h pixels; pixel x of stored row
// y reads x + 100 y + seed. The height is written negative when asked.
std::vector<uint8_t> Record(int w, int h, int seed, bool negativeHeight = false) {
  std::vector<uint8_t> r{'B', 'M'};
  bmp::Put32(r, 54 + w * h * 2);
  bmp::Put32(r, 0);
  bmp::Put32(r, 54);
  bmp::Put32(r, 40);
  bmp::Put32(r, static_cast<uint32_t>(w));
  bmp::Put32(r, static_cast<uint32_t>(negativeHeight ? -h : h));
  bmp::Put16(r, 1);
  bmp::Put16(r, 16);
  for (int i = 0; i < 6; ++i) bmp::Put32(r, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bmp::Put16(r, static_cast<uint16_t>(x + 100 * y + seed));
  return r;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

uint16_t At(const BitmapFile& b, int x, int y) { return b.Pixels16()[y * b.Width() + x]; }

class BitmapSetTest : public TempFolderTest {};

// The rows are used as stored, the first as the picture's top row, whatever
// the sign of the height: a set is not flipped like a .bmp file.
TEST_F(BitmapSetTest, ReadsRecordsBackToBackRowsAsStored) {
  WriteBytes("set.shp", Join({Record(5, 3, 0), Record(4, 2, 7, true), Record(2, 2, 9)}));
  BitmapFile recs[3];
  EXPECT_EQ(DataFiles::LoadBitmapSet("set.shp", recs, 3), 3);
  EXPECT_EQ(recs[0].Width(), 5);
  EXPECT_EQ(recs[0].Height(), 3);
  EXPECT_EQ(At(recs[0], 4, 0), 4);  // the first stored row is the top
  EXPECT_EQ(At(recs[0], 4, 2), 204);
  EXPECT_EQ(At(recs[1], 3, 1), 7 + 103);
  EXPECT_EQ(At(recs[1], 0, 0), 7);
  EXPECT_EQ(recs[1].Height(), 2);  // a negative height counts by its size
  EXPECT_EQ(At(recs[2], 1, 0), 10);
}

// Every bad form leaves that record and the ones after it empty; earlier
// records stay read, and nothing is created or allocated from the header.
TEST_F(BitmapSetTest, BadRecordsAreLeftEmpty) {
  std::vector<uint8_t> huge = Record(2, 2, 0);
  huge[18] = 0xFF, huge[19] = 0xFF, huge[20] = 0xFF, huge[21] = 0x7F;  // width 2^31 - 1
  std::vector<uint8_t> negativeWidth = Record(2, 2, 0);
  negativeWidth[21] = 0x80;
  std::vector<uint8_t> notBitmap = Record(2, 2, 0);
  notBitmap[0] = 'X';
  std::vector<uint8_t> shortHeader = Record(2, 2, 0);
  shortHeader.resize(30);
  std::vector<uint8_t> cut = Record(8, 8, 0);
  cut.resize(cut.size() - 1);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int read;
  } cases[] = {
      {"empty", {}, 0},
      {"short header", shortHeader, 0},
      {"huge size", Join({Record(3, 3, 1), huge}), 1},
      {"negative width", Join({negativeWidth, Record(3, 3, 1)}), 0},
      {"not a bitmap", Join({Record(3, 3, 1), notBitmap}), 1},
      {"pixels cut short", Join({Record(3, 3, 1), Record(3, 3, 1), cut}), 2},
      {"garbage after the last", Join({Record(3, 3, 1), std::vector<uint8_t>(20, 0xAB)}), 1},
  };
  for (const auto& c : cases) {
    WriteBytes("bad.shp", c.bytes);
    BitmapFile recs[3];
    recs[2].infoHeader.width = 77;  // stale values never survive a load
    EXPECT_EQ(DataFiles::LoadBitmapSet("bad.shp", recs, 3), c.read) << c.name;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(recs[i].Loaded(), i < c.read) << c.name << " record " << i;
      if (i >= c.read) {
        EXPECT_EQ(recs[i].Width(), 0) << c.name;
      }
    }
  }
}

TEST_F(BitmapSetTest, MissingSetStaysMissing) {
  BitmapFile recs[7];
  EXPECT_EQ(DataFiles::LoadBitmapSet("ZelArt/shape9.shp", recs, 7), 0);
  EXPECT_FALSE(std::filesystem::exists("ZelArt/shape9.shp"));
  EXPECT_FALSE(recs[0].Loaded());
  EXPECT_EQ(DataFiles::LoadBitmapSet("x.shp", nullptr, 7), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
