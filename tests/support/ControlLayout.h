#pragma once
// The layout check the screen tests share: each screen's test lists the boxes
// of the controls it draws (what a player clicks, reads as a label, or drags),
// and the check names every pair that overlaps and every box that leaves the
// 800 x 600 picture. A screen lists its boxes as the screen itself places them
// (its own tables and functions), not copied numbers. The lines of a frame
// meet one another at corners and crossings: two lines never count as an
// overlap, a line and a control do.
#include <string>
#include <vector>

namespace testsupport {

// A control's box: left and top inclusive, right and bottom exclusive.
struct ControlBox {
  std::string name;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool line = false;  // a line of a frame
};

inline bool BoxesOverlap(const ControlBox& a, const ControlBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline std::string DescribeBox(const ControlBox& b) {
  return "\"" + b.name + "\" (" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")-(" +
         std::to_string(b.right) + ", " + std::to_string(b.bottom) + ")";
}

// Every fault of a screen's layout, one line each: a box that leaves the
// picture, or two boxes that overlap. Empty when the layout is sound.
inline std::vector<std::string> LayoutFaults(const std::vector<ControlBox>& boxes, int width = 800,
                                             int height = 600) {
  std::vector<std::string> faults;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const ControlBox& a = boxes[i];
    if (a.left < 0 || a.top < 0 || a.right > width || a.bottom > height)
      faults.push_back(DescribeBox(a) + " leaves the " + std::to_string(width) + " x " +
                       std::to_string(height) + " picture");
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (!(a.line && boxes[j].line) && BoxesOverlap(a, boxes[j])) {
        faults.push_back(DescribeBox(a) + " overlaps " + DescribeBox(boxes[j]));
      }
  }
  return faults;
}

}  // namespace testsupport
