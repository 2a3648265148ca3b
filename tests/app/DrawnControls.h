#pragma once
// What the checks that every control acts where it is drawn share: a scene
// (a screen or overlay brought up over a game), the controls one frame of it
// offers to the pointer, as the press record learns them from the program,
// and the press at the middle of each drawn box, through whole frames, that
// must reach that control and no other. Two controls whose drawn boxes
// overlap are a fault of their own, wherever the press falls.
//
// The screen stays up from one press to the next while a press leaves its
// controls as they were; where a press changed them (a row that opens
// another view, a button that leaves the screen) the screen is brought up
// again by its own way in before the next press.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/PressRecord.h"
#include "tests/app/PressTable.h"

namespace drawn_controls {

using press_table::PressFrames;
using press_table::Point;
using press_table::kAway;

struct Scene {
  const char* name;  // the test's name: letters, digits and '_'
  // Brings the screen up, from wherever the last press left the game.
  std::function<void()> enter;
  // Where the pointer rests while the frame's controls are read.
  Point rest = kAway;
  // What keeps the screen as it is before each frame read (the HUD's
  // editors go after a while without the pointer's motion).
  std::function<void()> hold = {};
  // Controls the check reads and checks for overlaps but does not press
  // here, and why (none: every control is pressed).
  std::vector<std::string> unpressed = {};
  const char* why = "";
};

inline void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }
inline std::string SceneName(const ::testing::TestParamInfo<Scene>& info) { return info.param.name; }

inline bool SameName(const PressNote& a, const PressNote& b) { return a.name == b.name && a.panel == b.panel; }
inline bool SameBox(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
// The note `n` is of the control `c`: by name and panel where the frame
// has one control of them (`named`), else by what tells them apart too
// (a slider's variable) and by place.
inline bool IsControl(const PressNote& n, const PressNote& c, bool named) {
  if (!SameName(n, c)) return false;
  if (named) return true;
  return n.id == c.id && (n.box.Empty() || c.box.Empty() || Overlap(n.box, c.box));
}
inline std::string Describe(const PressNote& n) {
  std::ostringstream out;
  out << '"' << n.name << '"';
  if (!n.panel.empty()) out << " of the " << n.panel;
  if (!n.box.Empty())
    out << " (" << n.box.left << ", " << n.box.top << ")-(" << n.box.right << ", " << n.box.bottom << ")";
  return out.str();
}
inline std::string DescribeAll(const std::vector<PressNote>& notes) {
  if (notes.empty()) return "nothing";
  std::string all;
  for (const PressNote& n : notes) all += (all.empty() ? "" : ", ") + Describe(n);
  return all;
}

// The controls one frame offers to the pointer resting where the scene
// rests it (a frame to settle first): while a panel takes every press, its
// own.
inline std::vector<PressNote> ReadControls(const Scene& scene) {
  PressRecord record;
  if (scene.hold) scene.hold();
  PressFrames::MoveTo(scene.rest);
  record.Clear();
  if (scene.hold) scene.hold();
  PressFrames::MoveTo(scene.rest);
  std::vector<PressNote> offered = record.Offered();
  if (!record.Modal().empty())
    std::erase_if(offered, [&](const PressNote& n) { return n.panel != record.Modal(); });
  return offered;
}

inline bool SameControls(const std::vector<PressNote>& a, const std::vector<PressNote>& b) {
  if (a.size() != b.size()) return false;
  for (const PressNote& n : a) {
    const bool found = std::any_of(b.begin(), b.end(), [&](const PressNote& m) {
      return SameName(n, m) && SameBox(n.box, m.box);
    });
    if (!found) return false;
  }
  return true;
}

// The check itself, on the scene: no two drawn controls overlap, and a
// press at the middle of each is taken by that control alone. With
// `drawnAgain`, a screen brought up again must draw every control it drew
// at first (its ways in deal the same cards to the same places).
inline void PressEveryDrawnControl(const Scene& scene, bool drawnAgain = false) {
  ASSERT_NO_FATAL_FAILURE(scene.enter());
  const uint32_t screen = gArena.screenState;
  const std::vector<PressNote> controls = ReadControls(scene);
  ASSERT_FALSE(controls.empty()) << "the frame draws no control for a press";
  ::testing::Test::RecordProperty("controls", DescribeAll(controls));

  // No two controls lie over one another.
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(Overlap(controls[i].box, controls[j].box))
          << Describe(controls[i]) << " and " << Describe(controls[j]) << " overlap";

  // The controls as the screen draws them now: those of the first frame
  // until a press changes them, then those of the screen brought up again.
  std::vector<PressNote> current = controls;
  bool changed = false;
  for (const PressNote& listed : controls) {
    SCOPED_TRACE(Describe(listed));
    if (std::find(scene.unpressed.begin(), scene.unpressed.end(), listed.name) != scene.unpressed.end()) {
      ::testing::Test::RecordProperty("unpressed " + listed.name, scene.why);
      continue;
    }
    // Controls of one name and panel tell apart by the box a press was
    // tested in.
    const bool named = std::count_if(controls.begin(), controls.end(), [&](const PressNote& n) {
                         return SameName(n, listed);
                       }) == 1;
    if (changed) {
      ASSERT_NO_FATAL_FAILURE(scene.enter());
      changed = false;
      current = ReadControls(scene);
    }
    // Brought up again, the screen may place the control elsewhere (a
    // setting an earlier press changed moves it): it is pressed where it is
    // drawn now.
    const auto found =
        std::find_if(current.begin(), current.end(), [&](const PressNote& n) { return IsControl(n, listed, named); });
    if (found == current.end()) {
      EXPECT_FALSE(drawnAgain) << "brought up again, the screen draws " << Describe(listed) << " no more";
      // What the screen shows changed meanwhile by itself (the next song of
      // another kind has no sound-font slider).
      ::testing::Test::RecordProperty("not drawn again " + listed.name,
                                      "brought up again, the screen draws it no more");
      continue;
    }
    const PressNote control = *found;
    const Point middle{(control.box.left + control.box.right) / 2, (control.box.top + control.box.bottom) / 2};
    // What took the pointer's arrival, and what took the press after it. A
    // control that acts as the pointer arrives (the strip that closes
    // Ctrl+A's overlay) has acted before the press: it alone must take the
    // arrival, and the press falls on what the frame shows then.
    std::vector<PressNote> arrival, takers;
    auto keep = [](std::vector<PressNote>& into, const std::vector<PressNote>& notes) {
      for (const PressNote& t : notes) {
        const bool known = std::any_of(into.begin(), into.end(), [&](const PressNote& k) {
          return SameName(k, t) && k.id == t.id && SameBox(k.box, t.box);
        });
        if (!known) into.push_back(t);
      }
    };
    {
      PressRecord record;
      if (scene.hold) scene.hold();
      PressFrames::HitBoxAt(middle);
      keep(arrival, record.Taken());
      record.Clear();
      PressFrames::Press(3);
      PressFrames::Release();
      keep(takers, record.Taken());
    }
    if (!arrival.empty()) takers = arrival;
    const bool itself = takers.size() == 1 && IsControl(takers[0], control, named);
    EXPECT_TRUE(itself) << "a press at (" << middle.x << ", " << middle.y << "), the middle of "
                        << Describe(control) << ", was taken by " << DescribeAll(takers);
    changed = gArena.screenState != screen || !SameControls(ReadControls(scene), current);
  }
}

}  // namespace drawn_controls
