#pragma once
// The player panels' live view: the screen around a shape, copied into an
// 800 x 600 work sprite and drawn magnified.
#include <algorithm>
#include <cstdint>

struct BOB;

constexpr int kLiveViewWidth = 800;
constexpr int kLiveViewHeight = 600;

// The area of the screen a live view shows: viewColumns x viewRows cells of
// `cell` pixels, never more than the work surface holds.
struct LiveViewSize {
  int width;
  int height;
};
inline LiveViewSize LiveViewExtent(int cell, int32_t viewRows, int32_t viewColumns) {
  const int64_t w = static_cast<int64_t>(viewColumns) * cell;
  const int64_t h = static_cast<int64_t>(viewRows) * cell;
  return LiveViewSize{static_cast<int>(std::clamp<int64_t>(w, 0, kLiveViewWidth)),
                      static_cast<int>(std::clamp<int64_t>(h, 0, kLiveViewHeight))};
}

// The work sprite, made at its first use (null when it cannot be made).
BOB* LiveViewSprite();
