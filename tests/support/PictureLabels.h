#pragma once
// The labels written into a picture (the option pages' art carries the
// labels of its buttons and rows): the pixels a caller has marked as a
// label's strokes, grouped into labels, each with its box and the pixels of
// its strokes.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Display.h"

namespace picture_labels {

// How light a pixel is: the sum of its three channels, each 0 to 1.
inline double Light(uint16_t p) { return (p >> 11) / 31.0 + ((p >> 5) & 63) / 63.0 + (p & 31) / 31.0; }

struct Label {
  int left = 0, top = 0, right = 0, bottom = 0;  // its strokes' box, in the picture's places, inclusive
  std::vector<uint16_t> strokes;                 // the pixels of its strokes
};

// The labels of `picture` (its first w x h pixels) whose strokes `marks`
// marks (one byte a pixel, row by row; 0 no stroke): marked pixels of the
// same mark closer than five pixels side by side, or in the next row, make
// one label. A few stray pixels (a rim's corner) make none: a label covers
// a box of 12 pixels or more and has `leastStrokes` strokes or more.
inline std::vector<Label> Group(const Surface& picture, int w, int h, const std::vector<uint8_t>& marks,
                                size_t leastStrokes = 0) {
  std::vector<Label> labels;
  std::vector<uint8_t> seen(marks.size());
  for (int y0 = 0; y0 < h; ++y0) {
    for (int x0 = 0; x0 < w; ++x0) {
      const size_t start = static_cast<size_t>(y0) * w + x0;
      if (!marks[start] || seen[start]) continue;
      const uint8_t mark = marks[start];
      Label label{x0, y0, x0, y0, {}};
      std::vector<std::pair<int, int>> unvisited{{x0, y0}};
      seen[start] = 1;
      while (!unvisited.empty()) {
        const auto [x, y] = unvisited.back();
        unvisited.pop_back();
        label.strokes.push_back(picture.Row(y)[x]);
        label.left = std::min(label.left, x), label.right = std::max(label.right, x);
        label.top = std::min(label.top, y), label.bottom = std::max(label.bottom, y);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -4; dx <= 4; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t n = static_cast<size_t>(ny) * w + nx;
            if (marks[n] != mark || seen[n]) continue;
            seen[n] = 1;
            unvisited.push_back({nx, ny});
          }
        }
      }
      const int area = (label.right - label.left + 1) * (label.bottom - label.top + 1);
      if (area >= 12 && label.strokes.size() >= leastStrokes) labels.push_back(std::move(label));
    }
  }
  return labels;
}

}  // namespace picture_labels
