#pragma once
// The layout check over what a frame placed: the controls a screen noted to
// a watch (engine/ControlWatch.h) while it drew, checked with the shared
// check of tests/support/ControlLayout.h. The screen's own controls (a
// panel among them, as one box) must not overlap one another nor leave the
// 800 x 600 picture; the controls inside a panel must not overlap one
// another nor leave their panel.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ControlWatch.h"
#include "tests/app/Screenshot.h"
#include "tests/support/ControlLayout.h"

namespace placed_layout {

inline testsupport::ControlBox BoxOf(const PlacedControl& c, int dx = 0, int dy = 0) {
  return testsupport::ControlBox{c.name,         c.box.left - dx,   c.box.top - dy, c.box.right - dx,
                                 c.box.bottom - dy, c.line};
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

// A panel drawn over what the frame put down before it (a menu opened over
// a game, a counter over the table): what lies beneath it does not show, so
// it is left out, with what lies inside it; the panel and what is drawn
// after it stay.
inline std::vector<PlacedControl> OverPanel(const std::vector<PlacedControl>& placed, const std::string& panel) {
  size_t at = placed.size();
  for (size_t i = 0; i < placed.size(); ++i)
    if (placed[i].panel.empty() && placed[i].name == panel) {
      at = i;
      break;
    }
  if (at == placed.size()) return placed;
  const Rect top = placed[at].box;
  std::vector<std::string> hidden;
  for (size_t i = 0; i < at; ++i) {
    const PlacedControl& c = placed[i];
    if (c.panel.empty() && !plat::Intersect(c.box, top).Empty()) hidden.push_back(c.name);
  }
  const auto isHidden = [&](const std::string& name) {
    for (const std::string& h : hidden)
      if (h == name) return true;
    return false;
  };
  std::vector<PlacedControl> shown;
  for (size_t i = 0; i < placed.size(); ++i) {
    const PlacedControl& c = placed[i];
    if (i < at && ((c.panel.empty() && isHidden(c.name)) || (!c.panel.empty() && isHidden(c.panel)))) continue;
    shown.push_back(c);
  }
  return shown;
}

// The texts the frame drew (ControlWatch::Drawn) that lie in no noted
// control: a text the screen put down without noting it, which the check
// could not see. Each is named with its box.
inline std::vector<std::string> Unnoted(const std::vector<PlacedControl>& drawn,
                                        const std::vector<PlacedControl>& placed) {
  std::vector<std::string> panels;
  for (const PlacedControl& c : placed)
    if (!c.panel.empty()) panels.push_back(c.panel);
  const auto isPanel = [&](const PlacedControl& c) {
    if (!c.panel.empty() || !c.room.Empty()) return !c.room.Empty();
    for (const std::string& p : panels)
      if (p == c.name) return true;
    return false;
  };
  const auto holds = [](const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
  };
  std::vector<std::string> unnoted;
  for (const PlacedControl& d : drawn) {
    bool found = false;
    // A text noted in parts (its words apart) is noted when its parts
    // together span it.
    Rect parts{};
    for (const PlacedControl& c : placed) {
      if (c.line || isPanel(c)) continue;
      if (holds(c.box, d.box)) {
        found = true;
        break;
      }
      if (c.name == d.name) parts = UnionOf(parts, c.box);
    }
    if (!found && holds(parts, d.box)) found = true;
    if (!found) unnoted.push_back(testsupport::DescribeBox(BoxOf(d)) + " was drawn but not noted");
  }
  return unnoted;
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

// What of the placed controls a check weighs against one another (all of
// them when empty): a panel over the screen with what it covers left out,
// or a page alone.
using Pick = std::function<std::vector<PlacedControl>(const std::vector<PlacedControl>&)>;
inline Pick Over(const char* panel) {
  if (!panel) return {};
  return [panel](const std::vector<PlacedControl>& placed) { return OverPanel(placed, panel); };
}

// The texts that show over a panel drawn on top of a screen whose own texts
// the check leaves out: those drawn on it once it began (what the frame had
// drawn there before lies under it).
inline std::vector<PlacedControl> DrawnOver(const std::vector<PlacedControl>& drawn,
                                           const std::vector<PlacedControl>& placed, const std::string& panel) {
  for (const PlacedControl& p : placed) {
    if (!p.panel.empty() || p.name != panel) continue;
    std::vector<PlacedControl> over;
    for (size_t i = p.drawnBefore; i < drawn.size(); ++i)
      if (!plat::Intersect(drawn[i].box, p.box).Empty()) over.push_back(drawn[i]);
    return over;
  }
  return drawn;
}

// One frame, drawn by `frame` with a watch on and kept as a picture when
// `shot` is named. The frame must place `must` (any control when null: a
// check that saw nothing proves nothing); what `pick` keeps of its controls
// must be clear of faults; and every text it drew (over the panel `over`
// when named: a panel on top of a screen the check leaves out) must lie in
// a noted control, so that the check saw all of them.
template <class DrawFrame>
void CheckFrame(const std::string& row, DrawFrame frame, const char* must, const char* shot = nullptr,
                const Pick& pick = {}, const char* over = nullptr) {
  ControlWatch watch;
  frame();
  if (shot) screenshot::Shoot(shot);
  if (must) {
    ASSERT_TRUE(Placed(watch.Controls(), must)) << row << ": \"" << must << "\" not placed";
  } else {
    ASSERT_FALSE(watch.Controls().empty()) << row << ": nothing placed";
  }
  const std::vector<std::string> faults = Faults(pick ? pick(watch.Controls()) : watch.Controls());
  EXPECT_TRUE(faults.empty()) << row << Lines(faults);
  const std::vector<std::string> unnoted =
      Unnoted(over ? DrawnOver(watch.Drawn(), watch.Controls(), over) : watch.Drawn(), watch.Controls());
  EXPECT_TRUE(unnoted.empty()) << row << Lines(unnoted);
}

}  // namespace placed_layout
