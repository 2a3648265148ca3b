#pragma once
// What a screen draws stays in sight while an overlay lies over it: Ctrl+A's
// arena-and-camera overlay, the jukebox panel (F4) and the level list (F9
// over the pause screen) leave the screen under them running and drawing,
// and only their own boxes hide it. The check reads the draw record (the
// pictures the sprites put down) and the texts the drawing calls put down,
// in two frames before the overlay opens, two while it is open and two
// after it has closed: a picture or text that both frames before showed at
// one place, clear of the overlay's boxes, that no frame while it is open
// shows and that shows again once it has closed, is one the overlay hid
// where it does not lie. What moves from frame to frame (a falling shape, a
// race, a pulse) is left out by the two frames before; what goes by itself
// (a level picture's timed show) by the two frames after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenPress.h"
#include "engine/ControlWatch.h"
#include "engine/DrawRecord.h"
#include "common/ScreenStates.h"
#include "jukebox/JukeboxPanel.h"
#include "options/ArenaCameraOptions.h"
#include "scores/Hud.h"
#include "tests/app/DrawnControls.h"

namespace overlay_scan {

// A picture or a text a frame showed, where it showed.
struct Shown {
  std::string what;
  Rect box;
  bool operator==(const Shown& o) const {
    return what == o.what && box.left == o.box.left && box.top == o.box.top && box.right == o.box.right &&
           box.bottom == o.box.bottom;
  }
};

inline std::string PictureName(const Surface* source) {
  char name[64];
  std::snprintf(name, sizeof name, "picture %dx%d #%p", source ? source->Width() : 0, source ? source->Height() : 0,
                static_cast<const void*>(source));
  return name;
}

// What one frame (run by `frame`) showed: its pictures and texts.
inline std::vector<Shown> ShownIn(const std::function<void()>& frame) {
  std::vector<Shown> shown;
  ControlWatch watch;
  KeepDrawRecord(true);
  frame();
  for (const DrawnPicture& p : DrawnPictures()) shown.push_back({PictureName(p.source), p.box});
  KeepDrawRecord(false);
  for (const PlacedControl& t : watch.Drawn()) shown.push_back({"text \"" + t.name + "\"", t.box});
  return shown;
}

inline bool Meets(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// r meets one of the boxes.
inline bool MeetsAny(const Rect& r, const std::vector<Rect>& boxes) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) { return Meets(b, r); });
}

// Ctrl+A's overlay's boxes, where it drew them last.
inline std::vector<Rect> ArenaCameraBoxes() {
  std::vector<Rect> boxes;
  for (int i = 0; i < ArenaCameraOverlayBoxCount(); ++i) boxes.push_back(ArenaCameraOverlayBox(i));
  return boxes;
}

// The overlays' boxes as the frame just run drew them: Ctrl+A's overlay and
// the jukebox panel where they ran in it.
inline std::vector<Rect> OverlayBoxesOfFrame() {
  std::vector<Rect> boxes;
  const auto ran = [](PressOwner o) { return (gOverlayPress.ran & (1u << static_cast<uint32_t>(o))) != 0; };
  if (ran(PressOwner::kArenaCamera)) boxes = ArenaCameraBoxes();
  if (ran(PressOwner::kJukeboxPanel))
    for (int i = 0; i < JukeboxPanelBoxCount(); ++i) boxes.push_back(JukeboxPanelBox(i));
  return boxes;
}

inline std::string Describe(const std::vector<Shown>& shown) {
  std::string all;
  for (const Shown& s : shown) {
    char at[96];
    std::snprintf(at, sizeof at, " at (%d, %d)-(%d, %d)", s.box.left, s.box.top, s.box.right, s.box.bottom);
    all += (all.empty() ? "" : "; ") + s.what + at;
  }
  return all;
}

// What the screen drew before the overlay opened (in both of two frames,
// clear of the boxes the overlay drew) that no frame while it is open (two
// frames) shows any more, and that shows again once it has closed (two
// frames): the overlay hid it, where it does not lie over it. It shows when
// the same picture or text is drawn anywhere (what moves or scrolls shows on
// elsewhere) or a picture or text is drawn at its place (an animation shows
// its next picture there, a counter its next value). `open` opens the
// overlay and `close` closes it; `extraBoxes` are the boxes of an overlay
// that notes none of its own.
struct Scan {
  std::vector<Shown> vanished;
  size_t stable = 0;  // what both frames before showed, clear of the overlay
};
inline bool IsText(const Shown& s) { return s.what.rfind("text ", 0) == 0; }
inline bool SameBox(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool ShowsIn(const Shown& s, const std::vector<Shown>& frames) {
  return std::any_of(frames.begin(), frames.end(), [&](const Shown& d) {
    return IsText(d) == IsText(s) && (d.what == s.what || SameBox(d.box, s.box));
  });
}
inline Scan ScanOverlay(const std::function<void()>& frame, const std::function<void()>& open,
                        const std::function<void()>& close, const std::vector<Rect>& extraBoxes = {}) {
  const std::vector<Shown> before1 = ShownIn(frame), before2 = ShownIn(frame);
  open();
  std::vector<Rect> boxes = extraBoxes;
  std::vector<Shown> during, after;
  for (int k = 0; k < 2; ++k) {
    const std::vector<Shown> shown = ShownIn(frame);
    during.insert(during.end(), shown.begin(), shown.end());
    const std::vector<Rect> drawn = OverlayBoxesOfFrame();
    boxes.insert(boxes.end(), drawn.begin(), drawn.end());
  }
  close();
  for (int k = 0; k < 2; ++k) {
    const std::vector<Shown> shown = ShownIn(frame);
    after.insert(after.end(), shown.begin(), shown.end());
  }
  Scan scan;
  for (const Shown& s : before1) {
    if (std::find(before2.begin(), before2.end(), s) == before2.end()) continue;
    if (MeetsAny(s.box, boxes)) continue;
    ++scan.stable;
    if (!ShowsIn(s, during) && ShowsIn(s, after)) scan.vanished.push_back(s);
  }
  return scan;
}

// What the HUD of the arena games draws (its visible panels and its two
// Sonavox strips at the right), on the screens that run it: by its own
// design it draws nothing while Ctrl+A's flag (FrontEnd::hudHidden, the
// overlay's own) is set, and so is no fault of the kind.
inline std::vector<Rect> HudBoxes() {
  std::vector<Rect> boxes;
  const uint32_t s = gArena.screenState;
  if (s != ScreenTumblixPlay && s != ScreenLevelEditor && s != ScreenGameSummary) return boxes;
  for (const HudPanel& p : gHudPanels)
    if (p.visible) boxes.push_back(Rect{p.x, p.y, p.x + p.width, p.y + p.height});
  boxes.push_back(Rect{700, 0, 800, 26});
  boxes.push_back(Rect{700, 585, 800, 600});
  return boxes;
}

// Ctrl+A's overlay and the jukebox panel (F4), each opened over the screen
// as `enter` brings it up (where neither shows over it already) and closed
// again; the frames read rest the pointer at `rest`, `hold` keeping the
// screen as it is before each.
inline void ExpectNothingVanishesUnderTheOverlays(const std::function<void()>& enter,
                                                  press_table::Point rest = press_table::kAway,
                                                  const std::function<void()>& hold = {}) {
  using press_table::PressFrames;
  ASSERT_NO_FATAL_FAILURE(enter());
  const uint32_t screen = gArena.screenState;
  const auto frame = [&] {
    if (hold) hold();
    PressFrames::MoveTo(rest);
  };
  frame();
  if (gFrontEnd.arenaDetailOpen == 0) {
    bool over = false;
    const std::vector<Rect> hud = HudBoxes();
    Scan scan = ScanOverlay(
        frame,
        [&] {
          PressFrames::Tap({press_table::kCtrl, press_table::kA});
          over = gFrontEnd.arenaDetailOpen == 1 && gArena.screenState == screen;
        },
        [] {
          if (gFrontEnd.arenaDetailOpen) PressFrames::Tap({press_table::kCtrl, press_table::kA});
        });
    std::vector<Shown> hudHidden;
    std::erase_if(scan.vanished, [&](const Shown& v) {
      const bool inHud = MeetsAny(v.box, hud);
      if (inHud) hudHidden.push_back(v);
      return inHud;
    });
    ::testing::Test::RecordProperty("arena-and-camera overlay", std::to_string(scan.stable) + " shown clear of it");
    if (!hudHidden.empty()) ::testing::Test::RecordProperty("HUD hidden under Ctrl+A", Describe(hudHidden));
    if (over) {
      EXPECT_TRUE(scan.vanished.empty()) << "under Ctrl+A's overlay the screen no longer shows, clear of it, "
                                         << Describe(scan.vanished);
    }
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 0u);
  }
  if (gArena.screenState != screen) return;
  if (!JukeboxPanelOverScreen(true)) {
    ResetJukeboxPanels();
    bool over = false;
    const Scan scan = ScanOverlay(
        frame,
        [&] {
          PressFrames::Tap({press_table::kF4});
          // F4 over the picture settings is the way back to the game.
          over = JukeboxPanelOverScreen(false) && gArena.screenState == screen;
        },
        [] {
          gFrontEnd.jukeboxOverlay = 0;
          ResetJukeboxPanels();
        });
    ::testing::Test::RecordProperty("jukebox panel", std::to_string(scan.stable) + " shown clear of it");
    if (over) {
      EXPECT_TRUE(scan.vanished.empty()) << "under the jukebox panel the screen no longer shows, clear of it, "
                                         << Describe(scan.vanished);
    }
  }
}

// The same over a scene of the drawn-controls checks.
inline void ExpectNothingVanishesUnderTheOverlays(const drawn_controls::Scene& scene) {
  ExpectNothingVanishesUnderTheOverlays(scene.enter, scene.rest, scene.hold);
}

}  // namespace overlay_scan
