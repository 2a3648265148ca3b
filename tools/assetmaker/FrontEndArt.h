#pragma once
// The front end's pictures: the main-menu and option-page backdrops, the
// panel textures, the pointer and lens, the small markers and buttons of the
// score screens, the heading and row bars, the value arrows and the slot
// icons. One night palette throughout: deep blue and indigo grounds, cool cyan
// and teal light, warm amber accents; gradients are dithered to the 5-bit
// steps of the screen so that they never band.
#include <vector>

#include "tools/BmpWriter.h"

// A finished picture, top-down, ready for bmp::Encode24.
struct ArtPicture {
  int width = 0, height = 0;
  std::vector<bmp::Rgb8> pixels;
};

// One file of the front end: its path under the run folder, spelled as the
// game loads it, and the function that draws it.
struct FrontEndArtFile {
  const char* path;
  ArtPicture (*draw)();
};

// Every front-end picture, in a fixed order.
const std::vector<FrontEndArtFile>& FrontEndArtFiles();
