#pragma once
// Thumbnails of a level's pictures, cached beside them as "pic%d.tmp": a
// 12-byte header (width, height, bits per pixel = 16, little-endian u32)
// and width x height RGB565 pixels, rows top to bottom without padding.
#include <cstdint>

struct BOB;

constexpr int kThumbnailMaxSide = 256;

// 1 below 2, otherwise the largest power of two not above n.
int32_t FloorPowerOfTwo(int32_t n);

// The thumbnail of a width x height picture: fitted into 280 x 150, scaled
// by gUiScale, each side rounded down to a power of two, 1..256.
struct ThumbnailSize {
  int width, height;
};
ThumbnailSize ThumbnailSizeFor(int width, int height);

// Writes the BOB's current frame as a thumbnail file, whole or not at all.
bool SavePictureFile(BOB* bob, const char* path);
// A thumbnail of the given size of the picture held in gScratchBitmap (which
// the caller loaded from sourcePath), written to thumbnailPath.
bool WriteThumbnail(const char* sourcePath, const char* thumbnailPath, int width, int height);
// Writes picN.tmp for every picN.bmp (N = 0..99) of the folder.
void BuildThumbnails(const char* folder);
// Reads a thumbnail into a new one-frame BOB centred on x = 640; 1 loaded,
// 0 not (a file that is not exactly a 16-bit thumbnail of sides 1..256 is
// refused, and the BOB is left as it was).
int LoadThumbnail(BOB* bob, const char* path);
