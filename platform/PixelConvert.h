#pragma once
// The finished RGB565 picture into the 32-bit pixels of a window or a
// texture, in one pass: copied one to one, or scaled with bilinear
// filtering. The 8-bit channels are those of SDL's own converter, so the
// picture looks the same whichever way it reaches the screen.
#include <cstdint>
#include <vector>

#include "Rect.h"

namespace plat {

// Where the channels lie in a 32-bit pixel (lowest byte first: B G R X for
// Xrgb, R G B X for Xbgr); the fourth byte is always 0xFF.
enum class PixelOrder { Xrgb, Xbgr };

// The 8-bit value of a 5-bit channel (v x 255 / 31, rounded down) and of a
// 6-bit channel (4v, plus 1 from 24 and 2 from 48 on).
constexpr uint32_t Expand5(uint32_t v) { return (v * 1053) >> 7; }
constexpr uint32_t Expand6(uint32_t v) { return (v << 2) + ((v * 43) >> 10); }

constexpr uint32_t Convert565(uint16_t p, PixelOrder order) {
  const uint32_t r = Expand5(p >> 11), g = Expand6((p >> 5) & 63), b = Expand5(p & 31);
  return order == PixelOrder::Xrgb ? 0xFF000000u | (r << 16) | (g << 8) | b
                                   : 0xFF000000u | (b << 16) | (g << 8) | r;
}

// Converts n pixels, eight at a time in vector registers.
void ConvertRow565(const uint16_t* src, uint32_t* dst, int n, PixelOrder order);

// The same n pixels through SDL's own converter: the reference the fast
// conversion keeps to, exactly (what the screen showed while SDL converted
// every frame). False when SDL refuses the conversion.
bool ReferenceConvertRow565(const uint16_t* src, uint32_t* dst, int n, PixelOrder order);

// The largest rectangle of a w x h picture's shape that fits an outW x outH
// area, centred (aspect kept), or the whole area (stretched).
Rect FitPicture(int outW, int outH, int w, int h, bool keepAspect);

// Scales RGB565 pictures into 32-bit pixels with bilinear filtering, sampled
// as a graphics card's linear filter samples a texture (at pixel centres,
// edges clamped, weights in 1/256). It keeps its tables and row buffers from
// one picture to the next, so a steady stream of same-sized pictures
// allocates nothing.
class PictureScaler {
 public:
  // src: w x h pixels, srcPitch bytes a row; dst: the top-left pixel of the
  // dw x dh target rectangle, dstPitch bytes a row.
  void Scale(const uint16_t* src, int srcPitch, int w, int h, uint8_t* dst, int dstPitch, int dw, int dh,
             PixelOrder order);

 private:
  struct Tap {
    int32_t x0, x1;  // the two source pixels
    uint32_t f;      // the weight of x1, 0..255
  };
  void Prepare(int w, int h, int dw, int dh);
  // Source row `sy` converted and scaled across into one of the two row buffers.
  const uint32_t* Row(const uint16_t* src, int srcPitch, int sy, PixelOrder order);

  int w_ = 0, h_ = 0, dw_ = 0, dh_ = 0;
  std::vector<Tap> columns_;
  std::vector<uint16_t> weights_;  // each column's weight, once for each 16-bit half of a pixel
  std::vector<uint32_t> converted_, left_, right_;
  std::vector<uint32_t> rows_[2];
  int rowOf_[2] = {-1, -1};
};

}  // namespace plat
