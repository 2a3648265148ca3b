#include "Bitmap.h"

#include <cstring>
#include <type_traits>
#include <memory>

#include "Display.h"
#include "platform/Files.h"

BitmapFile gScratchBitmap;

namespace {

constexpr size_t kHeadersSize = sizeof(BitmapFileHeader) + sizeof(BitmapInfoHeader);  // 54

// The whole file, read with a bound: a bitmap never needs more than its
// largest picture plus headers and palette.
constexpr size_t kMaxFileBytes = static_cast<size_t>(kMaxBitmapPixels) * 4 + 4096;

}  // namespace

int LoadBitmapFile(BitmapFile* bitmap, const char* path) {
  if (!bitmap || !path) return 0;
  const auto data = plat::ReadFileBytes(plat::ResolvePath(path), kMaxFileBytes);
  if (!data || data->size() < kHeadersSize) return 0;

  BitmapFileHeader fh;
  BitmapInfoHeader ih;
  std::memcpy(&fh, data->data(), sizeof fh);
  std::memcpy(&ih, data->data() + sizeof fh, sizeof ih);
  if (fh.type != 0x4D42) return 0;
  const int bits = ih.bitCount;
  if (bits != 8 && bits != 16 && bits != 24) return 0;
  // Only plain rows; 16-bit files may carry bit-field masks, which are then
  // taken as RGB565 like every 16-bit file.
  if (ih.compression != 0 && !(bits == 16 && ih.compression == 3)) return 0;
  const int64_t width = ih.width;
  const int64_t height = ih.height < 0 ? -static_cast<int64_t>(ih.height) : ih.height;
  const bool topDown = ih.height < 0;
  if (width <= 0 || height <= 0 || width * height > kMaxBitmapPixels) return 0;

  // The pixel data starts where the header says, or right after the headers
  // and the palette when the header's offset is not sensible.
  const size_t paletteBytes = bits == 8 ? 1024 : 0;
  size_t offset = kHeadersSize + paletteBytes;
  if (fh.offBits >= kHeadersSize && fh.offBits < data->size()) offset = fh.offBits;
  const size_t storedRow = static_cast<size_t>(((width * bits + 31) / 32) * 4);
  const size_t needed = storedRow * static_cast<size_t>(height);
  if (offset > data->size() || data->size() - offset < needed) return 0;

  BitmapFile loaded;
  loaded.fileHeader = fh;
  loaded.infoHeader = ih;
  loaded.infoHeader.height = static_cast<int32_t>(height);
  if (bits == 8) {
    const size_t available = offset > kHeadersSize ? (offset - kHeadersSize) / 4 : 0;
    const size_t entries = available < 256 ? available : 256;
    const uint8_t* pal = data->data() + kHeadersSize;
    for (size_t i = 0; i < entries; ++i) {
      loaded.palette[i] = PaletteEntry{pal[i * 4 + 2], pal[i * 4 + 1], pal[i * 4 + 0], 4};
    }
  }

  const int outBytesPerPixel = bits == 8 ? 1 : 2;
  const size_t outRow = static_cast<size_t>(width) * outBytesPerPixel;
  loaded.pixels.resize(outRow * static_cast<size_t>(height));
  const uint8_t* src = data->data() + offset;
  const bool fifteen = gPixelFormat == 15;
  for (int64_t y = 0; y < height; ++y) {
    // Bottom-up files store the last row first.
    const int64_t outY = topDown ? y : height - 1 - y;
    const uint8_t* in = src + static_cast<size_t>(y) * storedRow;
    uint8_t* out = loaded.pixels.data() + static_cast<size_t>(outY) * outRow;
    if (bits != 24) {
      std::memcpy(out, in, outRow);
      continue;
    }
    auto* out16 = reinterpret_cast<uint16_t*>(out);
    // One loop for each pixel format, with the shifts fixed, so that the
    // compiler runs it several pixels at a time.
    const auto convert = [&](auto redShift, auto greenShift) {
      for (int64_t x = 0; x < width; ++x) {
        const uint8_t b = in[x * 3], g = in[x * 3 + 1], r = in[x * 3 + 2];
        out16[x] = static_cast<uint16_t>(((r >> 3) << redShift.value) | ((g >> 3) << greenShift.value) | (b >> 3));
      }
    };
    if (fifteen) {
      convert(std::integral_constant<int, 10>{}, std::integral_constant<int, 5>{});
    } else {
      convert(std::integral_constant<int, 11>{}, std::integral_constant<int, 6>{});
    }
  }
  if (bits == 24) {
    loaded.infoHeader.bitCount = 16;
    loaded.infoHeader.sizeImage = static_cast<uint32_t>(loaded.pixels.size());
  }
  *bitmap = std::move(loaded);
  return 1;
}

int UnloadBitmapFile(BitmapFile* bitmap) {
  if (bitmap) {
    bitmap->pixels.clear();
    bitmap->pixels.shrink_to_fit();
  }
  return 1;
}

int FlipBitmapRows(uint8_t* pixels, int bytesPerRow, int rowCount) {
  if (!pixels || bytesPerRow <= 0 || rowCount <= 0) return 0;
  std::unique_ptr<uint8_t[]> temp(new (std::nothrow) uint8_t[bytesPerRow]);
  if (!temp) return 0;
  for (int top = 0, bottom = rowCount - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = pixels + static_cast<size_t>(top) * bytesPerRow;
    uint8_t* b = pixels + static_cast<size_t>(bottom) * bytesPerRow;
    std::memcpy(temp.get(), a, bytesPerRow);
    std::memcpy(a, b, bytesPerRow);
    std::memcpy(b, temp.get(), bytesPerRow);
  }
  return 1;
}
