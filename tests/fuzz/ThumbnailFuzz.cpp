// The level editor's picture thumbnails ("pic<N>.tmp"): the input is a
// thumbnail file as the editor finds it in a level folder. A file that is
// not exactly a 16-bit thumbnail of sides 1..256 is refused and leaves the
// sprite alone; one that loads gives a sprite of the sides it names.
#include <cstring>

#include "engine/Bob.h"
#include "scenery/editors/Thumbnails.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  fuzz::WriteFile("ZelArt/level edit/pic3.tmp", data, size);
  BOB bob{};
  bob.width = -77;  // left as it was by a refusal
  const int loaded = LoadThumbnail(&bob, "ZelArt\\level edit\\pic3.tmp");
  if (loaded == 1) {
    uint32_t w = 0, h = 0;
    std::memcpy(&w, data, 4);
    std::memcpy(&h, data + 4, 4);
    const bool fits = bob.width >= 1 && bob.width <= 256 && bob.height >= 1 && bob.height <= 256 &&
                      static_cast<uint32_t>(bob.width) == w && static_cast<uint32_t>(bob.height) == h &&
                      size == 12 + static_cast<size_t>(w) * h * 2;
    DestroyBob(&bob);
    if (!fits) __builtin_trap();
  } else if (loaded != 0 || bob.width != -77) {
    __builtin_trap();
  }
}

fuzz::Bytes Thumbnail(uint32_t w, uint32_t h, uint32_t bits, uint16_t colour) {
  fuzz::Bytes b;
  for (uint32_t v : {w, h, bits})
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  for (uint32_t i = 0; i < w * h; ++i) {
    b.push_back(static_cast<uint8_t>(colour));
    b.push_back(static_cast<uint8_t>(colour >> 8));
  }
  return b;
}

std::vector<fuzz::Bytes> Seeds() {
  fuzz::Bytes huge = Thumbnail(2, 2, 16, 0);
  huge[0] = huge[1] = huge[2] = huge[3] = 0xFF;  // a side no thumbnail has
  return {Thumbnail(4, 3, 16, 0xF800), Thumbnail(1, 1, 16, 0x07E0), Thumbnail(8, 2, 8, 0x001F), huge};
}

}  // namespace

PEXMORA_FUZZ_TARGET(thumbnail, Run, Seeds);
