#include "tools/assetmaker/Sprites.h"

#include <algorithm>
#include <cmath>

#include "tools/BmpWriter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const bmp::Rgb8 kKey{255, 0, 255};
const bmp::Rgb8 kGridLine{40, 44, 52};

uint8_t C8(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

bmp::Rgb8 Shade(double r, double g, double b, double light) {
  bmp::Rgb8 p{C8(r * light), C8(g * light), C8(b * light)};
  if (p.r == 255 && p.g == 0 && p.b == 255) p.g = 8;  // never the key inside a sprite
  if (p.r == 0 && p.g == 0 && p.b == 0) p.b = 8;
  return p;
}

// A cut gem seen from the side, turning about its vertical axis: an octagon
// of facets whose shading follows each facet's angle to the light.
bool GemPixel(double x, double y, int frame, bmp::Rgb8* out) {
  const double half = 0.92;
  const double top = -0.55, girdle = -0.15, bottom = 0.9;
  double w;
  if (y < top || y > bottom) return false;
  if (y < girdle) {
    w = 0.62 + (half - 0.62) * (y - top) / (girdle - top);
  } else {
    w = half * (bottom - y) / (bottom - girdle);
  }
  if (std::fabs(x) > w) return false;
  const double u = std::asin(std::clamp(x / w, -1.0, 1.0));  // -pi/2..pi/2 across the gem
  const int facets = 8;
  const double phase = frame * (2 * kPi / facets) / kTestFrames;
  const double a = u + phase;
  const double facet = std::floor(a / (2 * kPi / facets)) * (2 * kPi / facets) + kPi / facets - phase;
  double light = 0.45 + 0.55 * std::cos(facet + 0.6);
  if (y < girdle) light = light * 0.8 + 0.35;  // the table and crown catch more light
  if (y < top + 0.08) light = 1.25;            // the flat top
  const double spark = std::exp(-((x + 0.25) * (x + 0.25) + (y + 0.3) * (y + 0.3)) * 30.0) *
                       (0.5 + 0.5 * std::cos(frame * 2 * kPi / kTestFrames));
  *out = Shade(205 + 50 * spark, 30 + 200 * spark, 60 + 190 * spark, std::max(0.25, light));
  return true;
}

// A glossy orb with a band that rolls across it.
bool OrbPixel(double x, double y, int frame, bmp::Rgb8* out) {
  const double d2 = x * x + y * y;
  if (d2 > 0.86) return false;
  const double z = std::sqrt(std::max(0.0, 1.0 - d2));
  const double lx = -0.45, ly = -0.55, lz = 0.7;
  const double diffuse = std::max(0.0, (x * lx + y * ly + z * lz) / std::sqrt(lx * lx + ly * ly + lz * lz));
  const double specular = std::pow(std::max(0.0, diffuse), 24.0);
  // Four bands along meridians: the pattern repeats every quarter turn, so the
  // eight frames roll it on without a jump.
  const double lon = std::atan2(x, z);
  const double t = frame * (kPi / 2) / kTestFrames;
  const bool band = std::fabs(std::sin(2 * (lon - t))) < 0.3;
  const double light = 0.25 + 0.75 * diffuse;
  if (band) {
    *out = Shade(250 * light + 200 * specular, 200 * light + 200 * specular, 60 * light + 190 * specular, 1.0);
  } else {
    *out = Shade(40 * light + 215 * specular, 110 * light + 145 * specular, 245 * light + 10 * specular, 1.0);
  }
  return true;
}

}  // namespace

std::vector<uint8_t> MakeTestSprites() {
  const int rows = 2;
  const int w = (kTestCell + 1) * kTestFrames + 1, h = (kTestCell + 1) * rows + 1;
  std::vector<bmp::Rgb8> px(static_cast<size_t>(w) * h, kGridLine);
  for (int row = 0; row < rows; ++row) {
    for (int f = 0; f < kTestFrames; ++f) {
      const int ox = (kTestCell + 1) * f + 1, oy = (kTestCell + 1) * row + 1;
      for (int y = 0; y < kTestCell; ++y) {
        for (int x = 0; x < kTestCell; ++x) {
          // Unit coordinates: -1..1 across the cell.
          const double ux = (x + 0.5) / kTestCell * 2 - 1, uy = (y + 0.5) / kTestCell * 2 - 1;
          bmp::Rgb8 p = kKey;
          bmp::Rgb8 q;
          if (row == 0 ? GemPixel(ux, uy, f, &q) : OrbPixel(ux, uy, f, &q)) p = q;
          px[static_cast<size_t>(oy + y) * w + ox + x] = p;
        }
      }
    }
  }
  return bmp::Encode24(w, h, px);
}
