// Makes the seamless textures Sonavox tiles over its window and panels:
// textures/*.bmp beside the program (run folder's Sonavox/textures). Every
// picture is periodic noise over its own size, so its edges meet; the same
// seed always gives the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/BmpWriter.h"

namespace {

// Draws six 128 x 128 pictures and stores them as bitmaps under the run folder. Field fills a
// picture-sized grid with Fractal noise, which sums PeriodicNoise layers whose lattices Lcg fills
// from a seed. Five of the makers turn such grids into a brightness for each pixel, while the
// carbon weave comes from the pixel position alone; Shade then scales a base colour by that
// brightness. main runs the makers in table order and hands each result to Write.
constexpr int kSide = 128;

struct Lcg {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result starts at 0
    // and never reaches 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
};

// Noise of a period (cells across the side), smoothly interpolated and
// wrapping at the picture's edges.
class PeriodicNoise {
 public:
  // The lattice is filled row by row from a fresh generator, so the cell count and seed alone fix
  // the noise.
  PeriodicNoise(int cells, uint32_t seed) : cells_(cells), values_(static_cast<size_t>(cells * cells)) {
    Lcg rng{seed};
    for (float& v : values_) v = rng.Next();
  }
  float At(float x, float y) const {
    const float fx = x * cells_ / kSide, fy = y * cells_ / kSide;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = Smooth(fx - x0), ty = Smooth(fy - y0);
    // Corners past the last cell wrap round: with 16 cells, x = 127 gives fx = 15.875, and the
    // right-hand corners in column 16 are read from column 0.
    const float a = Value(x0, y0), b = Value(x0 + 1, y0), c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
  }

 private:
  // The slope is zero at 0 and at 1, so neighbouring cells join without a visible kink.
  static float Smooth(float t) { return t * t * (3 - 2 * t); }
  float Value(int x, int y) const {
    // The remainder of a negative number is negative in C++, hence the second step: -1 with 16
    // cells becomes 15.
    x = ((x % cells_) + cells_) % cells_;
    y = ((y % cells_) + cells_) % cells_;
    return values_[static_cast<size_t>(y * cells_ + x)];
  }
  int cells_;
  std::vector<float> values_;
};

float Fractal(float x, float y, uint32_t seed, int firstCells, int octaves) {
  float sum = 0, weight = 1, total = 0;
  // Three octaves from 16 cells use 16, 32 and 64 cells with weights 1, 0.5 and 0.25. Whole cell
  // counts keep each layer periodic.
  for (int o = 0, cells = firstCells; o < octaves; ++o, cells *= 2, weight *= 0.5f) {
    sum += PeriodicNoise(cells, seed + static_cast<uint32_t>(o) * 7919u).At(x, y) * weight;
    total += weight;
  }
  // Dividing by the summed weights (1.75 for three octaves) keeps the result between 0 and 1. It
  // needs at least one octave.
  return sum / total;
}

bmp::Rgb8 Shade(float r, float g, float b, float light) {
  // Light may exceed 1, so the clamp must come before the cast: converting a float outside the
  // byte's range is undefined.
  auto c = [&](float v) { return static_cast<uint8_t>(std::clamp(v * light, 0.0f, 255.0f)); };
  return {c(r), c(g), c(b)};
}


float N(const std::vector<float>& v, int x, int y) {
  // Both coordinates wrap, so a caller may pass scaled ones such as x * 4.
  return v[static_cast<size_t>(((y % kSide + kSide) % kSide) * kSide + ((x % kSide + kSide) % kSide))];
}

std::vector<float> Field(uint32_t seed, int cells, int octaves) {
  std::vector<float> v(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) v[static_cast<size_t>(y * kSide + x)] = Fractal(x, y, seed, cells, octaves);
  return v;
}

std::vector<bmp::Rgb8> MakeLeather() {
  const auto grain = Field(11, 16, 3), pores = Field(12, 64, 1);
  std::vector<bmp::Rgb8> px;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Creases: where the coarse grain crosses its middle, a darker seam.
      const float g = N(grain, x, y), crease = std::abs(g - 0.5f) < 0.025f ? 0.75f : 1.0f;
      const float light = (0.75f + 0.35f * g) * crease * (0.92f + 0.1f * N(pores, x, y));
      px.push_back(Shade(122, 64, 30, light));
    }
  return px;
}

std::vector<bmp::Rgb8> MakeLcd() {
  const auto haze = Field(21, 4, 2);
  std::vector<bmp::Rgb8> px;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // A dot-matrix screen: a faint cell grid over a soft haze.
      const bool gridLine = x % 4 == 3 || y % 4 == 3;
      const float light = (gridLine ? 0.82f : 1.0f) * (0.9f + 0.15f * N(haze, x, y));
      px.push_back(Shade(150, 172, 140, light));
    }
  return px;
}

std::vector<bmp::Rgb8> MakeWood() {
  const auto warp = Field(31, 4, 3), fibre = Field(32, 32, 2);
  std::vector<bmp::Rgb8> px;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Rings run across: a whole number of waves over the side, bent by noise.
      const float t = (y + 18.0f * N(warp, x, y)) / kSide * 6.0f * 2.0f * 3.14159265f;
      // Over 128 rows t gains six full turns, about 21 rows a ring, so the sine is back in phase
      // where the next tile starts.
      const float ring = 0.5f + 0.5f * std::sin(t);
      // Reading at x * 4 squeezes the fibre along x; it repeats every 32 pixels.
      const float light = 0.72f + 0.28f * ring + 0.08f * (N(fibre, x * 4, y) - 0.5f);
      px.push_back(Shade(150, 98, 52, light));
    }
  return px;
}

std::vector<bmp::Rgb8> MakeCement() {
  const auto coarse = Field(41, 8, 4), grit = Field(42, 128, 1);
  std::vector<bmp::Rgb8> px;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float light = 0.7f + 0.3f * N(coarse, x, y) + 0.12f * (N(grit, x, y) - 0.5f);
      px.push_back(Shade(160, 160, 156, light));
    }
  return px;
}

std::vector<bmp::Rgb8> MakeMetal() {
  // Read below at x / 16, so 16 neighbouring pixels share one sample while y keeps its full
  // detail.
  const auto streaks = Field(51, 64, 2);
  std::vector<bmp::Rgb8> px;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Brushed: streaks stretched along x.
      const float light = 0.82f + 0.2f * N(streaks, x / 16, y);
      px.push_back(Shade(170, 174, 180, light));
    }
  return px;
}

std::vector<bmp::Rgb8> MakeCarbon() {
  std::vector<bmp::Rgb8> px;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // A twill weave of 8-pixel tows.
      const int cx = x / 8, cy = y / 8;
      const bool across = (cx + cy) % 2 == 0;
      // Dividing by 7 takes the eight pixels from 0 to 1 inclusive, so the sine leaves both edges
      // of a tow dark (0.55) and its middle bright.
      const float along = across ? (x % 8) / 7.0f : (y % 8) / 7.0f;
      const float light = 0.55f + 0.45f * std::sin(along * 3.14159265f);
      px.push_back(Shade(70, 70, 74, light));
    }
  return px;
}

bool Write(const std::string& folder, const std::string& name, const std::vector<bmp::Rgb8>& pixels) {
  const std::vector<uint8_t> bytes = bmp::Encode24(kSide, kSide, pixels);
  const std::string path = folder + "/" + name + ".bmp";
  const std::string temp = path + ".tmp";
  {
    // The inner braces close the stream before the rename. A failure seen here leaves an earlier
    // picture in place.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: texturemaker RUN_FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/Sonavox/textures";
  std::error_code ec;
  // An error here is not tested; without the folder, the first Write fails and ends the run.
  std::filesystem::create_directories(folder, ec);
  const std::pair<const char*, std::vector<bmp::Rgb8> (*)()> kinds[] = {
      {"Leather", MakeLeather}, {"LCD", MakeLcd},       {"wood", MakeWood},
      {"cement", MakeCement},   {"Metal", MakeMetal}, {"CarbonFiber", MakeCarbon},
  };
  for (const auto& [name, make] : kinds) {
    if (!Write(folder, name, make())) {
      std::fprintf(stderr, "texturemaker: could not write %s/%s.bmp\n", folder.c_str(), name);
      return 1;
    }
  }
  return 0;
}
