#pragma once
// The skin's logic: the 18 colour schemes and the textures beside the
// program. The drawing itself lives in the window (sonavox/ui).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sonavox/LibraryFiles.h"

namespace sonavox {


struct ColorScheme {
  std::string name;
  NamedColor background;
  NamedColor lcd;
  NamedColor text;
};

constexpr int kSchemeCount = 18;
extern ColorScheme gColorSchemes[kSchemeCount];
void InitColorSchemes();
// Copies the scheme's three colours into the skin colours; an index out of
// range changes nothing.
void ApplyColorScheme(int32_t index);
// The scheme of the shared generator's next draw modulo 18.
void ApplyRandomColorScheme();

struct Texture {
  int32_t width = 0;
  int32_t height = 0;
  std::string name;  // file name without folder and extension
};
extern std::vector<Texture> gTextures;
// The largest texture side that is loaded.
constexpr int32_t kMaxTextureSide = 4096;

// Reads the width and height of a Windows bitmap; false when the file is
// missing, short or no bitmap.
bool ReadBmpSize(const std::string& path, int32_t& width, int32_t& height);
// Appends every ".bmp" file of the folder (exact, lower-case extension) that
// reads as a bitmap; the list is not cleared first.
void ListTextures(const std::string& folder);
// The window's loader of a texture bitmap into a slot; false on failure.
// Absent (tests, no window), a listed texture loads as its size alone.
extern std::function<bool(const std::string& path, bool isLcd)> gLoadTextureBitmap;
extern std::function<void(bool isLcd)> gFreeTextureBitmap;
// Whether a slot holds a texture now.
extern bool gTextureLoaded[2];
void LoadTexture(const std::string& name, bool isLcd);
void FreeTextures();

void ResetSkin();

}  // namespace sonavox
