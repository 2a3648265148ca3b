// The .BMP loader, on a file in the run folder as the game finds its art.
#include "engine/Bitmap.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tools/BmpWriter.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  fuzz::WriteFile("ZelArt/art.BMP", data, size);
  BitmapFile bitmap;
  if (LoadBitmapFile(&bitmap, "zelart/ART.bmp")) UnloadBitmapFile(&bitmap);
}

std::vector<fuzz::Bytes> Seeds() {
  return {
      bmp::Encode(3, 2, 8, fuzz::Bytes(3 * 2, 7), std::vector<bmp::Rgb8>(256, {10, 20, 30})),
      bmp::Encode(3, 2, 16, fuzz::Bytes(3 * 2 * 2, 0x1F)),
      bmp::Encode(5, 3, 24, fuzz::Bytes(5 * 3 * 3, 0x80)),
  };
}

}  // namespace

PEXMORA_FUZZ_TARGET(bitmap, Run, Seeds);
