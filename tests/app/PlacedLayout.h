#pragma once
// The layout check over what a frame placed: the controls a screen noted to
// a watch (engine/ControlWatch.h) while it drew, checked with the shared
// check of tests/support/ControlLayout.h. The screen's own controls (a
// panel among them, as one box) must not overlap one another nor leave the
// 800 x 600 picture; the controls inside a panel must not overlap one
// another nor leave their panel.
#include <map>
#include <string>
#include <vector>

#include "engine/ControlWatch.h"
#include "tests/support/ControlLayout.h"

namespace placed_layout {

inline testsupport::ControlBox BoxOf(const PlacedControl& c, int dx = 0, int dy = 0) {
  return testsupport::ControlBox{c.name, c.box.left - dx, c.box.top - dy, c.box.right - dx, c.box.bottom - dy};
}

// Every fault of the placed controls, one line each; empty when sound.
// Controls of a panel that was not itself placed are checked against the
// picture.
inline std::vector<std::string> Faults(const std::vector<PlacedControl>& placed) {
  std::vector<testsupport::ControlBox> screen;
  std::map<std::string, Rect> panels;
  std::map<std::string, std::vector<const PlacedControl*>> inside;
  for (const PlacedControl& c : placed) {
    if (!c.panel.empty()) {
      inside[c.panel].push_back(&c);
      continue;
    }
    screen.push_back(BoxOf(c));
    panels.emplace(c.name, c.room.Empty() ? c.box : c.room);
  }
  std::vector<std::string> faults = testsupport::LayoutFaults(screen);
  for (const auto& [panel, controls] : inside) {
    const auto found = panels.find(panel);
    const Rect frame = found != panels.end() ? found->second : Rect{0, 0, 800, 600};
    std::vector<testsupport::ControlBox> boxes;
    for (const PlacedControl* c : controls) boxes.push_back(BoxOf(*c, frame.left, frame.top));
    for (std::string f : testsupport::LayoutFaults(boxes, frame.Width(), frame.Height())) {
      const size_t picture = f.rfind(" picture");
      if (picture != std::string::npos && picture + 8 == f.size()) f.replace(picture, 8, " panel");
      faults.push_back("in \"" + panel + "\" (from its corner): " + f);
    }
  }
  return faults;
}

// A page drawn over the whole screen, alone: the page and what lies in it
// (what it covers is not on show).
inline std::vector<PlacedControl> PageAlone(const std::vector<PlacedControl>& placed, const std::string& page) {
  std::vector<PlacedControl> alone;
  for (const PlacedControl& c : placed)
    if (c.panel == page || (c.panel.empty() && c.name == page)) alone.push_back(c);
  return alone;
}

// Whether a control of that name was placed: a check that saw nothing
// proves nothing.
inline bool Placed(const std::vector<PlacedControl>& placed, const std::string& name) {
  for (const PlacedControl& c : placed)
    if (c.name == name) return true;
  return false;
}

// All the faults as one text, for a failed expectation.
inline std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& f : faults) text += "\n  " + f;
  return text;
}

}  // namespace placed_layout
