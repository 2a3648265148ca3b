/*
 * Makes small 16-bit copies of a folder's numbered pictures and reads them back. BuildThumbnails
 * loads each .bmp it finds into gScratchBitmap, picks a size with ThumbnailSizeFor, and lets
 * WriteThumbnail scale the scratch bitmap into a BOB that SavePictureFile writes out.
 * LoadThumbnail reads the same layout, so writer and reader have to change together: width, height
 * and 16 as little-endian 32-bit values, then the pixel rows without padding. gScratchBitmap is
 * shared, and a build leaves it unloaded.
 */
#include "scenery/editors/Thumbnails.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "platform/Files.h"
#include "scenery/LevelScenery.h"
#include "scenery/PictureLevel.h"

namespace {

constexpr size_t kHeaderBytes = 12;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
  // The top byte is widened to unsigned first, as shifting it by 24 as an int could run into the
  // sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string NumberedPath(const char* folder, int n, const char* ext) {
  return std::string(folder) + "\\pic" + std::to_string(n) + ext;
}

}  // namespace

// Gives 64 for 100, and 1 for anything below 2. The loop compares with n / 2 instead of doubling
// first, so it can't overflow near the top of the range.
int32_t FloorPowerOfTwo(int32_t n) {
  if (n < 2) return 1;
  int32_t p = 1;
  while (p <= n / 2) p *= 2;
  return p;
}

// The side that is larger against 280 x 150 sets the divisor for both. At scale 1, 560 x 150 is
// divided by 2 to about 280 x 75 and rounded down to 256 x 64, before the cap. Each side is
// rounded alone, so the proportions may shift.
ThumbnailSize ThumbnailSizeFor(int width, int height) {
  // The single-precision values of 1/280 and 1/150, multiplied out wider.
  const double c280 = static_cast<double>(0.0035714286f);
  const double c150 = static_cast<double>(0.0066666668f);
  const double sx = width * c280, sy = height * c150;
  const double s = sx > sy ? sx : sy;
  auto side = [&](int n) {
    if (s <= 0) return 1;
    const double v = n / s * static_cast<double>(gUiScale);
    // Limited before the cast, because converting a double outside the int range is undefined.
    const int32_t t = v >= 1 << 30 ? 1 << 30 : v < 0 ? 0 : static_cast<int32_t>(v);
    const int32_t p = FloorPowerOfTwo(t);
    return p > kThumbnailMaxSide ? kThumbnailMaxSide : p < 1 ? 1 : p;
  };
  return {side(width), side(height)};
}

bool SavePictureFile(BOB* bob, const char* path) {
  if (!bob || !path || !*path) return false;
  Surface* frame = BobCurrentFrame(bob);
  if (!frame) return false;
  const int w = bob->width, h = bob->height;
  // The BOB may be smaller than its surface but not larger, or the row copy would read past the
  // pixels.
  if (w < 1 || h < 1 || w > frame->Width() || h > frame->Height()) return false;
  int32_t pitch = 0;
  const uint16_t* pixels = frame->Lock(&pitch);
  if (!pixels) {
    frame->Unlock();
    return false;
  }
  std::vector<uint8_t> out;
  out.reserve(kHeaderBytes + static_cast<size_t>(w) * h * 2);
  PutU32(out, static_cast<uint32_t>(w));
  PutU32(out, static_cast<uint32_t>(h));
  PutU32(out, 16);
  const uint8_t* base = reinterpret_cast<const uint8_t*>(pixels);
  for (int y = 0; y < h; ++y) {
    // Rows are found by the surface's pitch, which may be wider than w * 2 bytes; only the pixels
    // themselves are written.
    const uint8_t* row = base + static_cast<size_t>(y) * pitch;
    out.insert(out.end(), row, row + static_cast<size_t>(w) * 2);
  }
  frame->Unlock();
  return plat::WriteFileAtomic(plat::ResolvePath(path), out.data(), out.size(), false);
}

// The pixels come from gScratchBitmap, so the caller has to load the source picture into it first.
bool WriteThumbnail(const char* sourcePath, const char* thumbnailPath, int width, int height) {
  if (!sourcePath || !thumbnailPath || !gScratchBitmap.Loaded()) return false;
  BOB bob;
  if (!LoadScaledBob(&bob, 0, 0, gScratchBitmap.Width(), gScratchBitmap.Height(), width, height, 0,
                     0, 2, kBobAbsoluteMode, BobAttrSingleFrame, 1, 0)) {
    DestroyBob(&bob);
    return false;
  }
  const bool ok = SavePictureFile(&bob, thumbnailPath);
  DestroyBob(&bob);
  return ok;
}

void BuildThumbnails(const char* folder) {
  if (!folder) return;
  for (int n = 0; n < kLevelPictures; ++n) {
    const std::string source = plat::ResolvePath(NumberedPath(folder, n, ".bmp"));
    // Gaps in the numbering are passed over, and a picture that fails to load or save doesn't stop
    // the ones after it.
    if (!plat::FileExists(source)) continue;
    UnloadBitmapFile(&gScratchBitmap);
    if (LoadBitmapFile(&gScratchBitmap, source.c_str()) != 1) continue;
    const ThumbnailSize size = ThumbnailSizeFor(gScratchBitmap.Width(), gScratchBitmap.Height());
    WriteThumbnail(source.c_str(), NumberedPath(folder, n, ".tmp").c_str(), size.width, size.height);
  }
  UnloadBitmapFile(&gScratchBitmap);
}

int LoadThumbnail(BOB* bob, const char* path) {
  if (!bob || !path || !*path) return 0;
  constexpr size_t kMaxBytes = kHeaderBytes + kThumbnailMaxSide * kThumbnailMaxSide * 2;
  auto bytes = plat::ReadFileBytes(plat::ResolvePath(path), kMaxBytes + 1);
  if (!bytes || bytes->size() < kHeaderBytes) return 0;
  const uint32_t w = GetU32(bytes->data()), h = GetU32(bytes->data() + 4);
  const uint32_t bits = GetU32(bytes->data() + 8);
  if (bits != 16 || w < 1 || h < 1 || w > kThumbnailMaxSide || h > kThumbnailMaxSide) return 0;
  // The exact length is required, so the copy below stays inside the file's bytes: 64 x 32 needs
  // 12 + 4096 = 4108.
  if (bytes->size() != kHeaderBytes + static_cast<size_t>(w) * h * 2) return 0;
  // Built in a local BOB, so the caller's is untouched whenever 0 is returned.
  BOB made;
  if (!CreateBob(&made, 640 - static_cast<int>(w) / 2, 640 - static_cast<int>(w) / 2,
                 static_cast<int>(w), static_cast<int>(h), 1, BobAttrSingleFrame | BobAttrVisible,
                 kSystemMemory, 0, 16))
    return 0;
  Surface* frame = made.frames[0];
  int32_t pitch = 0;
  uint16_t* pixels = frame ? frame->Lock(&pitch) : nullptr;
  if (!pixels) {
    if (frame) frame->Unlock();
    DestroyBob(&made);
    return 0;
  }
  pitch &= ~1;
  uint8_t* base = reinterpret_cast<uint8_t*>(pixels);
  for (uint32_t y = 0; y < h; ++y)
    std::memcpy(base + static_cast<size_t>(y) * pitch, bytes->data() + kHeaderBytes + y * w * 2,
                static_cast<size_t>(w) * 2);
  frame->Unlock();
  *bob = made;
  return 1;
}
