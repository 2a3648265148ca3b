/*
 * Keeps the look of the window: a fixed table of colour schemes, whose values are copied into the
 * live settings, and two bitmap slots, one for the background and one for the LCD. ListTextures
 * must run before LoadTexture, which loads only names found in that list. The bitmaps themselves
 * are loaded and released through two hooks; here only a flag per slot tells whether one is held.
 */
#include "sonavox/Skin.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/FileNames.h"
#include "platform/Random.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"

namespace sonavox {

// Empty until InitColorSchemes runs; an empty first name marks the table as not filled.
ColorScheme gColorSchemes[kSchemeCount];
std::vector<Texture> gTextures;
std::function<bool(const std::string&, bool)> gLoadTextureBitmap;
std::function<void(bool)> gFreeTextureBitmap;
// Slot 0 is the background, slot 1 the LCD.
bool gTextureLoaded[2] = {false, false};

void InitColorSchemes() {
  const ColorScheme table[kSchemeCount] = {
      {"Classic", {"CarbonFiber", 35, 35, 35}, {"Black", 0, 0, 0}, {"White", 255, 255, 255}},
      {"Classic Blue", {"Black", 0, 0, 0}, {"ClassicBlueLCD", 0, 0, 128}, {"White", 255, 255, 255}},
      {"Midnight", {"Black", 0, 0, 0}, {"CarbonFiber", 35, 35, 35}, {"Black", 0, 0, 0}},
      {"Full Moon", {"Black", 0, 0, 0}, {"White", 255, 255, 255}, {"Midnight Blue", 0, 51, 102}},
      {"Modern", {"Leather", 139, 69, 19}, {"GreenLCD", 0, 255, 0}, {"Black", 0, 0, 0}},
      {"Retro", {"Brown", 165, 42, 42}, {"RedLCD", 255, 0, 0}, {"Yellow", 255, 255, 0}},
      {"Futuristic", {"Metal", 128, 128, 128}, {"CyanLCD", 0, 255, 255}, {"Black", 0, 0, 0}},
      {"Elegant", {"Wood", 139, 90, 43}, {"MagentaLCD", 255, 0, 255}, {"White", 255, 255, 255}},
      {"Neon", {"Black", 0, 0, 0}, {"MagentaLCD", 255, 0, 255}, {"Cyan", 0, 255, 255}},
      {"Sunset", {"Orange", 255, 165, 0}, {"RedLCD", 255, 0, 0}, {"Yellow", 255, 255, 0}},
      {"Nature", {"Green", 0, 128, 0}, {"GreenLCD", 0, 255, 0}, {"Brown", 165, 42, 42}},
      {"Ocean", {"Blue", 0, 0, 255}, {"CyanLCD", 0, 255, 255}, {"White", 255, 255, 255}},
      {"Candy", {"Pink", 255, 192, 203}, {"MagentaLCD", 255, 0, 255}, {"Yellow", 255, 255, 0}},
      {"Steampunk", {"Leather", 139, 69, 19}, {"AmberLCD", 255, 191, 0}, {"Midnight Blue", 0, 51, 102}},
      {"Electric Night", {"Midnight Blue", 0, 51, 102}, {"Electric Lime", 204, 255, 0}, {"White", 255, 255, 255}},
      {"Rustic Charm", {"Walnut", 92, 51, 23}, {"AmberLCD", 255, 191, 0}, {"Mahogany", 103, 1, 1}},
      {"Ice Planet", {"Tungsten", 50, 50, 50}, {"Ice Blue", 153, 255, 255}, {"White", 255, 255, 255}},
      {"Royal Velvet", {"Mahogany", 103, 1, 1}, {"PurpleLCD", 128, 0, 128}, {"Gold", 255, 215, 0}},
  };
  std::copy(std::begin(table), std::end(table), gColorSchemes);
}

// An index out of range changes nothing. Only the nine colour values are set; the texture names in
// the settings stay as they are.
void ApplyColorScheme(int32_t index) {
  if (index < 0 || index >= kSchemeCount) return;
  if (gColorSchemes[0].name.empty()) InitColorSchemes();
  const ColorScheme& s = gColorSchemes[index];
  bkGrR = s.background.r, bkGrG = s.background.g, bkGrB = s.background.b;
  songR = s.lcd.r, songG = s.lcd.g, songB = s.lcd.b;
  textR = s.text.r, textG = s.text.g, textB = s.text.b;
}

void ApplyRandomColorScheme() { ApplyColorScheme(plat::Random() % kSchemeCount); }

bool ReadBmpSize(const std::string& path, int32_t& width, int32_t& height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  unsigned char h[26] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (in.gcount() < 26 || h[0] != 'B' || h[1] != 'M') return false;
  // Builds a little-endian value byte by byte, whatever the machine's byte order: 64, 1, 0, 0
  // gives 64 + 256 = 320.
  auto u32 = [&](int o) { return uint32_t(h[o]) | uint32_t(h[o + 1]) << 8 | uint32_t(h[o + 2]) << 16 | uint32_t(h[o + 3]) << 24; };
  const uint32_t header = u32(14);
  if (header == 12) {  // the old core header: 16-bit sides
    width = h[18] | h[19] << 8;
    height = h[20] | h[21] << 8;
  } else if (header >= 40 && header <= 124) {
    width = static_cast<int32_t>(u32(18));
    height = static_cast<int32_t>(u32(22));
    // A height of -480 becomes 480. INT32_MIN has no positive counterpart, so it stays negative
    // and fails the last check.
    if (height < 0 && height != INT32_MIN) height = -height;  // top-down rows
  } else {
    return false;
  }
  return width > 0 && height > 0;
}

void ListTextures(const std::string& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, so that one entry whose type can't be read is skipped without ending the
    // loop.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && it->path().extension() == ".bmp") files.push_back(it->path());
  }
  // Directory order is unspecified; sorting without regard to case gives a steady list.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return strcasecmp(a.filename().c_str(), b.filename().c_str()) < 0;
  });
  for (const auto& file : files) {
    Texture t;
    if (!ReadBmpSize(file.string(), t.width, t.height)) continue;
    t.name = file.stem().string();
    gTextures.push_back(t);
  }
}

void LoadTexture(const std::string& name, bool isLcd) {
  const int slot = isLcd ? 1 : 0;
  // The old bitmap goes first, so a load that fails below leaves the slot empty.
  if (gTextureLoaded[slot] && gFreeTextureBitmap) gFreeTextureBitmap(isLcd);
  gTextureLoaded[slot] = false;
  // A name becomes a path only as the one rule of typed names keeps it: a
  // name from the settings file that holds a folder separator, starts with a
  // dot or leaves nothing for a file name names no texture.
  if (plat::CleanFileName(name) != name) {
    ShowError("Failed to load " + name + ".bmp");
    return;
  }
  auto it = std::find_if(gTextures.begin(), gTextures.end(), [&](const Texture& t) { return t.name == name; });
  // A name not in the list leaves the slot empty without a message.
  if (it == gTextures.end()) return;
  const std::string path = "textures//" + name + ".bmp";
  // The size from the header is checked first, so an oversized bitmap never reaches the hook.
  // Without a hook, the size alone decides.
  bool loaded = it->width <= kMaxTextureSide && it->height <= kMaxTextureSide;
  if (loaded && gLoadTextureBitmap) loaded = gLoadTextureBitmap(path, isLcd);
  if (!loaded) {
    ShowError("Failed to load " + name + ".bmp");
    return;
  }
  // The setting takes the name only after success; a failed load keeps the earlier one.
  gTextureLoaded[slot] = true;
  (isLcd ? gLcdTextureName : gBackgroundTextureName) = name;
}

void FreeTextures() {
  for (int slot = 0; slot < 2; ++slot) {
    if (gTextureLoaded[slot] && gFreeTextureBitmap) gFreeTextureBitmap(slot == 1);
    // With the flag cleared, a second call releases nothing twice.
    gTextureLoaded[slot] = false;
  }
}

// Releases no bitmap: FreeTextures goes by the flags cleared here, so it has to run before this.
void ResetSkin() {
  InitColorSchemes();
  gTextures.clear();
  gTextureLoaded[0] = gTextureLoaded[1] = false;
}

}  // namespace sonavox
