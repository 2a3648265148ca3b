#pragma once
// .BMP files in memory: the loaders of every subsystem read a bitmap into a
// BitmapFile and cut sprite frames out of its top-down pixel rows.
#include <cstdint>
#include <vector>

#pragma pack(push, 1)
struct BitmapFileHeader {
  uint16_t type;  // "BM"
  uint32_t size;
  uint16_t reserved1;
  uint16_t reserved2;
  uint32_t offBits;
};
struct BitmapInfoHeader {
  uint32_t size;
  int32_t width;
  int32_t height;
  uint16_t planes;
  uint16_t bitCount;
  uint32_t compression;
  uint32_t sizeImage;
  int32_t xPelsPerMeter;
  int32_t yPelsPerMeter;
  uint32_t clrUsed;
  uint32_t clrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BitmapFileHeader) == 14);
static_assert(sizeof(BitmapInfoHeader) == 40);

struct PaletteEntry {
  uint8_t red, green, blue, flags;
};

struct BitmapFile {
  BitmapFileHeader fileHeader{};
  BitmapInfoHeader infoHeader{};
  PaletteEntry palette[256]{};
  // Top-down rows of exactly width pixels (1 byte each for 8-bit files, 2 for
  // 16-bit and converted 24-bit files); empty when nothing is loaded.
  std::vector<uint8_t> pixels;

  bool Loaded() const { return !pixels.empty(); }
  int Width() const { return infoHeader.width; }
  int Height() const { return infoHeader.height; }
  const uint16_t* Pixels16() const { return reinterpret_cast<const uint16_t*>(pixels.data()); }
};

extern BitmapFile gScratchBitmap;

// The largest picture a loader accepts: 8192 x 8192 pixels.
constexpr int64_t kMaxBitmapPixels = 8192LL * 8192LL;

int LoadBitmapFile(BitmapFile* bitmap, const char* path);
int UnloadBitmapFile(BitmapFile* bitmap);
int FlipBitmapRows(uint8_t* pixels, int bytesPerRow, int rowCount);
