#pragma once
// Colours mixed at a strength out of 255 with the exact division by 255, in
// 16-bit arithmetic that the compiler runs eight pixels at a time: a solid
// colour over a rectangle, and the painted pixels of a layer over a surface.
#include <cstdint>

#include "platform/Rect.h"
#include "platform/Surface.h"

// x / 255, rounded down, for every x of 0..65535: the high half of
// x * 0x8081, shifted right by 7 (written so, the compiler takes the high
// half of eight 16-bit products in one instruction).
constexpr uint16_t Div255(uint16_t x) {
  return static_cast<uint16_t>(static_cast<uint16_t>((static_cast<uint32_t>(x) * 0x8081u) >> 16) >> 7);
}

// Every pixel of r (cut to the surface) becomes, channel by channel,
// (colour x alpha + pixel x (255 - alpha)) / 255. An alpha above 255 counts
// as 255; 0 or below draws nothing.
void MixColorIntoRect(plat::Surface* surface, plat::Rect r, uint16_t colour, int alpha);

// Every non-zero pixel (x, y) of the layer's `painted` rectangle is mixed
// the same way into the pixel (x0 + x, y) of dst; zero pixels and pixels
// that fall outside either surface are left alone, and so is a layer given
// as its own destination.
void MixLayerInto(plat::Surface* dst, const plat::Surface* layer, plat::Rect painted, int x0, int alpha);
