#pragma once
// What the checks that every control acts where it is drawn share: a scene
// (a screen or overlay brought up over a game), the controls one frame of it
// offers to the pointer, as the press record learns them from the program,
// and the press at the middle of each drawn box, through whole frames as a
// player's pointer gives it (its hit box brought there, the button held for
// two frames, let go), that must reach that control and no other, in the box
// it is drawn in (a control drawn and hit-tested from one rectangle notes the
// same box for both; one that answers on a part of its box, or beside it,
// notes the box it tested). Two controls whose drawn boxes overlap are a
// fault of their own, wherever the press falls, and so is a control drawn
// otherwise under the pointer than beside it (a box that grows over its
// neighbour).
//
// Nothing is left out unseen: what the layout watch (engine/ControlWatch.h)
// is told of as a control, drawn apart from every control the press record
// has and no text, fails the check unless it is named below as taking no
// press (a header row, a picture).
//
// The screen stays up from one press to the next while a press leaves its
// controls as they were; where a press changed them (a row that opens
// another view, a button that leaves the screen) the screen is brought up
// again by its own way in before the next press.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ControlWatch.h"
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
  // Where only some of the controls read are pressed here (the others are
  // pressed in another scene): those it holds true for.
  std::function<bool(const PressNote&)> pressOnly = {};
};

// What the layout watch is told of as a control, drawn apart from every
// control the press record has and no text, that takes no press of the
// left button, and why.
struct NoPress {
  const char* name;
  const char* why;
};
inline const NoPress kNoPress[] = {
    {"Arena And Camera Options", "Ctrl+A's header row"},
    {"Camera Options", "Ctrl+A's header row"},
    {"preview", "the picture settings' and the blend options' picture of the picture edited"},
    {"thumbnail", "the picture page's thumbnail, which only the right button stops and starts"},
    {"Use Blend Type", "the blend options' tab shown, which takes no press"},
    {"track map", "a race's picture of its track"},
    {"track band", "a race's band under its menu"},
    {"racer 1 status box", "a race's status of its racer"},
    {"next card 1", "calculation's picture of the card its first play stack takes next"},
    {"next card 2", "calculation's picture of the card its second play stack takes next"},
    {"next card 3", "calculation's picture of the card its third play stack takes next"},
    {"next card 4", "calculation's picture of the card its fourth play stack takes next"},
    {"board", "checkers' board behind its menu, where the computer plays itself (in a game its pieces take the press)"},
    {"block", "the grid editor's picture of the block it paints with"},
};
inline bool TakesNoPress(const std::string& name) {
  return std::any_of(std::begin(kNoPress), std::end(kNoPress), [&](const NoPress& n) { return name == n.name; });
}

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
// The sliders note themselves in the engine, under their record's name.
inline bool IsSliderIn(const PressNote& n, const Rect& box) {
  const bool slider = n.name.find("slider") != std::string::npos || n.name.rfind("option tile", 0) == 0;
  return slider && n.panel.empty() && n.box.left >= box.left && n.box.right <= box.right && n.box.top >= box.top &&
         n.box.bottom <= box.bottom;
}
// The box a control's press is tested in: the box it is drawn in. Ctrl+A's
// strip closes the overlay as the pointer comes over its lowest ten rows
// only, so that over a Tumblix arena it closes where it always has, at
// (x0, 590, 275, 10), below the line of text it is drawn with.
inline Rect PressBoxOf(const PressNote& control) {
  if (control.name == "Close Arena Detail" && control.panel == "Arena And Camera Options")
    return Rect{control.box.left, std::max(control.box.top, control.box.bottom - 10), control.box.right,
                control.box.bottom};
  return control.box;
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
// own. With `unoffered`, what the frame tells the layout watch of as a
// control that the press record does not have (see Unoffered).
inline std::vector<PressNote> ReadControls(const Scene& scene, std::vector<PlacedControl>* unoffered = nullptr);

// The layout watch's controls of a frame that are none of the press
// record's: not a line or a panel, apart from every control offered (a
// control's own texts and pictures lie in its box), and no text the frame
// drew (a label, a value: the drawing calls tell the watch of every text
// they put down).
inline std::vector<PlacedControl> Unoffered(const ControlWatch& watch, const std::vector<PressNote>& offered,
                                     bool modal) {
  std::vector<PlacedControl> left;
  for (const PlacedControl& c : watch.Controls()) {
    if (c.line || !c.room.Empty() || c.box.Empty()) continue;
    const bool nearControl = std::any_of(offered.begin(), offered.end(), [&](const PressNote& n) {
      return Overlap(n.box, c.box);
    });
    if (nearControl) continue;
    // A text: the texts drawn inside its box fill it (a button's box holds
    // its caption and more).
    Rect texts{};
    for (const PlacedControl& t : watch.Drawn()) {
      if (t.box.left >= c.box.left && t.box.right <= c.box.right && t.box.top >= c.box.top &&
          t.box.bottom <= c.box.bottom)
        texts = UnionOf(texts, t.box);
    }
    if (SameBox(texts, c.box)) continue;
    // Under a panel that takes every press, the screen's own controls are
    // not the pointer's.
    if (modal) continue;
    left.push_back(c);
  }
  return left;
}

inline std::vector<PressNote> ReadControls(const Scene& scene, std::vector<PlacedControl>* unoffered) {
  PressRecord record;
  if (scene.hold) scene.hold();
  PressFrames::MoveTo(scene.rest);
  record.Clear();
  if (scene.hold) scene.hold();
  std::vector<PressNote> offered;
  if (unoffered) {
    const ControlWatch watch;
    PressFrames::Frame();
    offered = record.Offered();
    *unoffered = Unoffered(watch, offered, !record.Modal().empty());
  } else {
    PressFrames::Frame();
    offered = record.Offered();
  }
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

inline void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }
inline std::string SceneName(const ::testing::TestParamInfo<Scene>& info) { return info.param.name; }

// The check itself, on the scene: no two drawn controls overlap, and a
// press at the middle of each is taken by that control alone. With
// `drawnAgain`, a screen brought up again must draw every control it drew
// at first (its ways in deal the same cards to the same places).
inline void PressEveryDrawnControl(const Scene& scene, bool drawnAgain = false) {
  ASSERT_NO_FATAL_FAILURE(scene.enter());
  const uint32_t screen = gArena.screenState;
  std::vector<PlacedControl> unoffered;
  const std::vector<PressNote> controls = ReadControls(scene, &unoffered);
  ASSERT_FALSE(controls.empty()) << "the frame draws no control for a press";
  ::testing::Test::RecordProperty("controls", DescribeAll(controls));

  // Every control the frame draws notes itself for a press: what the
  // layout watch has as a control beside every control the press record
  // has, and is no text, is named as taking no press.
  for (const PlacedControl& c : unoffered) {
    EXPECT_TRUE(TakesNoPress(c.name))
        << '"' << c.name << '"' << (c.panel.empty() ? "" : " of the " + c.panel) << " (" << c.box.left << ", "
        << c.box.top << ")-(" << c.box.right << ", " << c.box.bottom
        << ") is drawn as a control, apart from every control the press record has";
  }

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
    if (scene.pressOnly && !scene.pressOnly(listed)) continue;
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
      ::testing::Test::RecordProperty("not drawn again " + listed.name, "brought up again, the screen draws it no more");
      continue;
    }
    const PressNote control = *found;
    const Point middle{(control.box.left + control.box.right) / 2, (control.box.top + control.box.bottom) / 2};
    // What took the pointer's arrival, and what took the press after it. A
    // control that acts as the pointer arrives (the strip that closes
    // Ctrl+A's overlay) has acted before the press: it alone must take the
    // arrival, and the press falls on what the frame shows then.
    std::vector<PressNote> arrival, takers;
    std::vector<PressNote> underPointer, afterwards;
    {
      PressRecord record;
      const auto keep = [&](std::vector<PressNote>& into) {
        for (const PressNote& t : record.Taken()) {
          const bool known = std::any_of(into.begin(), into.end(), [&](const PressNote& k) {
            return SameName(k, t) && k.id == t.id && SameBox(k.box, t.box);
          });
          if (!known) into.push_back(t);
        }
      };
      if (scene.hold) scene.hold();
      // As a player's pointer gives it: the pointer's hit box brought there
      // (the screens test the box, seen a frame late; the frames then draw
      // the control under it), the button held for two frames, let go.
      const Point hit{middle.x - (gPointerBob.x - gPointerX), middle.y - (gPointerBob.y - gPointerY)};
      PressFrames::MoveTo(hit);
      PressFrames::MoveTo(hit);
      underPointer = record.Offered();
      keep(arrival);
      record.Clear();
      PressFrames::Press(2);
      keep(takers);
      // The controls of the frame the button is let go in.
      record.Clear();
      PressFrames::Release();
      keep(takers);
      afterwards = record.Offered();
      if (!record.Modal().empty())
        std::erase_if(afterwards, [&](const PressNote& n) { return n.panel != record.Modal(); });
    }
    if (!arrival.empty()) takers = arrival;
    // A value row's press is the slider it shows in its place under the
    // pointer.
    const bool itself = takers.size() == 1 && (control.valueRow ? IsSliderIn(takers[0], control.box)
                                                                : IsControl(takers[0], control, named));
    EXPECT_TRUE(itself) << "a press at (" << middle.x << ", " << middle.y << "), the middle of "
                        << Describe(control) << ", was taken by " << DescribeAll(takers);
    // It took the press in the box it is drawn in: not in a part of it,
    // nor beside it (a control that notes no box tests its drawn one).
    if (itself && !control.valueRow && !takers[0].box.Empty()) {
      EXPECT_TRUE(SameBox(takers[0].box, PressBoxOf(control)))
          << Describe(control) << " took the press tested in " << Describe(takers[0]);
    }
    // Under the pointer it is drawn where it was drawn beside it (a box
    // that grows under the pointer lies over what is beside it).
    for (const PressNote& n : underPointer) {
      if (IsControl(n, control, named) && Overlap(n.box, control.box)) {
        EXPECT_TRUE(SameBox(n.box, control.box)) << Describe(control) << " is drawn under the pointer as " << Describe(n);
      }
    }
    // The screen is as it was when the frame it was let go in draws its
    // controls as they were, or they are so with the pointer away.
    changed = gArena.screenState != screen ||
              (!SameControls(afterwards, current) && !SameControls(ReadControls(scene), current));
  }
}

// Ctrl+A's arena-and-camera overlay over what `enter` brings up, its option
// column shown (an overlay left open is closed first, as it opened).
inline std::function<void()> ArenaCameraOver(std::function<void()> enter) {
  return [enter] {
    if (gFrontEnd.arenaDetailOpen) PressFrames::Tap({press_table::kCtrl, press_table::kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 0u);
    ASSERT_NO_FATAL_FAILURE(enter());
    const uint32_t state = gArena.screenState;
    gTextureView = 0;
    PressFrames::Tap({press_table::kCtrl, press_table::kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    ASSERT_EQ(gArena.screenState, state);
    PressFrames::MoveTo(kAway);
  };
}

}  // namespace drawn_controls
