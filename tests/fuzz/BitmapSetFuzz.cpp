// The block skins' bitmap sets (".shp"): records of a bitmap's two headers
// and its RGB565 pixels, back to back.
#include "common/DataFiles.h"
#include "engine/Bitmap.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tools/BmpWriter.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  fuzz::WriteFile("ZelArt/shape3.shp", data, size);
  BitmapFile records[7];
  DataFiles::LoadBitmapSet("zelart/shape3.shp", records, 7);
}

// The header takes 54 bytes, 14 for the file part and 40 for the info part, so a 4 by 3 record is
// 54 + 24 = 78 bytes long.
fuzz::Bytes Record(int w, int h) {
  fuzz::Bytes r{'B', 'M'};
  bmp::Put32(r, static_cast<uint32_t>(54 + w * h * 2));
  bmp::Put32(r, 0);
  bmp::Put32(r, 54);
  bmp::Put32(r, 40);
  bmp::Put32(r, static_cast<uint32_t>(w));
  bmp::Put32(r, static_cast<uint32_t>(h));
  bmp::Put16(r, 1);
  bmp::Put16(r, 16);
  for (int i = 0; i < 6; ++i) bmp::Put32(r, 0);
  // Rows follow each other without padding: a row 3 pixels wide takes 6 bytes, where a .BMP file
  // would round it up to 8.
  for (int i = 0; i < w * h; ++i) bmp::Put16(r, static_cast<uint16_t>(i * 37));
  return r;
}

std::vector<fuzz::Bytes> Seeds() {
  fuzz::Bytes two = Record(4, 3);
  const fuzz::Bytes second = Record(2, 5);
  // The second record starts at byte 78, where the first one's pixels end.
  two.insert(two.end(), second.begin(), second.end());
  return {Record(3, 3), two};
}

}  // namespace

PEXMORA_FUZZ_TARGET(bitmap_set, Run, Seeds);
