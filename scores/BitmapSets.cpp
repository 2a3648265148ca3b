// The bitmap sets of the block skins: seven bitmaps back to back in one file,
// each a .bmp header and its 16-bit pixel rows as stored, top row first.
#include <cstring>

#include "common/DataFiles.h"
#include "engine/Bitmap.h"
#include "platform/Files.h"

namespace {
constexpr size_t kRecordHeader = 54;
// Seven sheets of the largest size and no more.
constexpr size_t kMaxSetFile = 7 * (kRecordHeader + size_t{kMaxSetSide} * kMaxSetSide * 2);
}  // namespace

int DataFiles::LoadBitmapSet(std::string_view path, BitmapFile* records, int count) {
  if (!records || count <= 0) return 0;
  for (int i = 0; i < count; ++i) records[i] = BitmapFile{};
  const auto data = plat::ReadFileBytes(path, kMaxSetFile);
  if (!data) return 0;
  const std::vector<uint8_t>& bytes = *data;
  size_t at = 0;
  int read = 0;
  for (int i = 0; i < count; ++i) {
    if (bytes.size() - at < kRecordHeader) break;
    BitmapFile rec;
    std::memcpy(&rec.fileHeader, bytes.data() + at, sizeof rec.fileHeader);
    std::memcpy(&rec.infoHeader, bytes.data() + at + 14, sizeof rec.infoHeader);
    const int64_t w = rec.infoHeader.width;
    const int64_t hs = rec.infoHeader.height;
    const int64_t h = hs < 0 ? -hs : hs;
    if (rec.fileHeader.type != 0x4D42 || w <= 0 || h <= 0 || w > kMaxSetSide || h > kMaxSetSide) break;
    const size_t pixelBytes = static_cast<size_t>(w * h * 2);
    if (bytes.size() - at - kRecordHeader < pixelBytes) break;
    rec.pixels.assign(bytes.begin() + static_cast<ptrdiff_t>(at + kRecordHeader),
                      bytes.begin() + static_cast<ptrdiff_t>(at + kRecordHeader + pixelBytes));
    // The rows are used as stored: the first row of the record is the top
    // of the picture, whatever the sign of the height.
    rec.infoHeader.height = static_cast<int32_t>(h);
    rec.infoHeader.bitCount = 16;
    records[i] = std::move(rec);
    at += kRecordHeader + pixelBytes;
    ++read;
  }
  return read;
}
