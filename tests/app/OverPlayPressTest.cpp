// The controls drawn over a running game, or beside it, get one click
// through whole frames of the program, as a player's pointer gives it (its
// hit box brought there, the button held for three frames, let go), and
// what the control is for happens: the HUD's pointer strips and its
// editors, the jukebox panel's tabs and the song list over play, the
// picture settings' filter panel, and the colour page's lit buttons beside
// the live game.
// A control is found where the frame writes its label, or where its slider
// lies; each click starts from play as its row brings the screen up.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/DrawRecord.h"
#include "engine/Slider.h"
#include "engine/filters/FilterCatalogue.h"
#include "jukebox/JukeboxPanel.h"
#include "scores/Hud.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/support/ClickEffects.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;
using namespace click_effects;

constexpr uint8_t kF3 = 0x3D, kF4 = 0x3E, kAlt = 0x38, kM = 0x32;

// The first catalogue filter with parameters, its first one set half way.
FilterParam& FilterWithParameters() {
  static FilterParam none;
  for (int f = 1; f < gScreenFilterCount && f < kScreenFilterSlots; ++f) {
    FilterDefinition& d = gScreenFilterCatalogue[f];
    if (d.paramCount < 1) continue;
    gArena.settings->screenFilter = f;
    FilterParam& p = d.params[0];
    if (p.isFloat == 1) p.floatValue = (p.minValue + p.maxValue) / 2;
    else p.intValue = static_cast<int32_t>((p.minValue + p.maxValue) / 2);
    return p;
  }
  ADD_FAILURE() << "no screen filter has parameters";
  return none;
}
// The value a filter parameter holds, as a number either kind compares by.
double ValueOf(const FilterParam& p) { return p.isFloat == 1 ? p.floatValue : p.intValue; }

struct ControlClick {
  const char* control;
  std::function<void()> enter;  // brings the screen up, from play
  std::function<Point()> at;    // where the click goes, asked once the screen is up
  std::function<Check()> effect;
  // The frames the button is held: three, as a quick click; a slider's box
  // steps its value by a fraction of a step each frame it is held (a fifth
  // for a whole number), so it takes a click held a little longer.
  int hold = 3;
};

class OverPlayPressTest : public FrontEndFrames, public ::testing::WithParamInterface<ControlClick> {
 public:
  using FrontEndFrames::MoveTo;
  using FrontEndFrames::Tap;

  void TearDown() override {
    gSongListOpen = 0;
    gFrontEnd.jukeboxOverlay = 0;
    FrontEndFrames::TearDown();
  }

  // A quick game in play, the pointer resting over the arena.
  static void Play() {
    ASSERT_EQ(StartQuickTumblix(1), 1);
    gArena.screenState = ScreenTumblixPlay;
    MoveTo({450, 300});
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
  // Play with the HUD unlocked and its editors and pointer strips shown, as
  // a moving pointer shows them.
  static void PlayWithTheEditors() {
    ASSERT_NO_FATAL_FAILURE(Play());
    gArena.settings->hudLocked = 0;
    gHudEditTimer = gHudOptionsTimer = 90.0f;
    MoveTo({452, 300});
    ASSERT_EQ(gHudEditShown, 1u);
  }
  // The colour page of the options screen in `mode` (0 the arena's blends,
  // 1 the players' colours), opened from play.
  static void ColourPage(int mode) {
    ASSERT_NO_FATAL_FAILURE(Play());
    gMenuScreens.optionsReturnScreen = ScreenTumblixPlay;
    gMenuScreens.colorPageMode = mode;
    gArena.screenState = ScreenShapeColorOptions;
    MoveTo({500, 596});
    MoveTo({500, 596});
    ASSERT_EQ(gArena.screenState, ScreenShapeColorOptions);
  }
  // Play under the jukebox panel at its place.
  static void PlayUnderThePanel() {
    ASSERT_NO_FATAL_FAILURE(Play());
    Tap({kF4});
    ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
    gJukeboxPanelPos[0] = 550;
    gJukeboxPanelPos[1] = 125;
    MoveTo({450, 300});
  }

  // The middle of the label drawn in the next frame whose text begins with
  // `text` and whose left lies in [left, right).
  static Point Label(const std::string& text, int left = 0, int right = 800) {
    if (gHudEditShown) gHudEditTimer = gHudOptionsTimer = 90.0f;
    KeepDrawRecord(true);
    MoveTo({gPointerX, gPointerY});
    Point at{-1, -1};
    for (const DrawnText& t : DrawnTexts()) {
      if (t.text.rfind(text, 0) == 0 && t.ink.left >= left && t.ink.left < right) {
        at = {(t.ink.left + t.ink.right) / 2, (t.ink.top + t.ink.bottom) / 2};
        break;
      }
    }
    KeepDrawRecord(false);
    EXPECT_GE(at.x, 0) << "\"" << text << "\" is drawn";
    return at;
  }
  // The middle of a slider's increase or decrease box, where it last ran.
  static Point SliderBox(const Slider& s, bool increase) {
    const int x = increase ? s.x + s.width + s.arrowWidth / 2 : s.x - s.arrowWidth + s.arrowWidth / 2;
    return {x, s.y - s.arrowHeight + 2 + s.arrowHeight / 2};
  }
};

TEST_P(OverPlayPressTest, TheControlActsOnOneClick) {
  const ControlClick& press = GetParam();
  ASSERT_NO_FATAL_FAILURE(press.enter());
  const Point at = press.at();
  ASSERT_GE(at.x, 0);
  const Check happened = press.effect();
  if (gHudEditShown) gHudEditTimer = gHudOptionsTimer = 90.0f;
  ASSERT_NO_FATAL_FAILURE(testsupport::HeldClickAt(at.x, at.y, press.hold));
  EXPECT_TRUE(happened()) << "a click at (" << at.x << ", " << at.y << ") on the screen now " << gArena.screenState;
}

using T = OverPlayPressTest;

// A box of the filter panel's first slider (a filter with parameters
// chosen, its first one half way): the value goes down or up.
ControlClick FilterSliderBox(const char* control, bool increase) {
  const auto first = [] { return std::ref(gScreenFilterCatalogue[gArena.settings->screenFilter].params[0]); };
  return {control,
          [] {
            T::Play();
            FilterWithParameters();
            T::Tap({kF3});
            ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
          },
          [first, increase] {
            const FilterParam& p = first();
            return T::SliderBox(p.isFloat == 1 ? gFloatSliders[0] : gIntSliders[0], increase);
          },
          [first, increase] {
            const FilterParam& p = first();
            const double before = ValueOf(p);
            return Check([&p, before, increase] { return increase ? ValueOf(p) > before : ValueOf(p) < before; });
          },
          8};
}

const ControlClick kClicks[] = {
    // The strips' mode buttons, each from "Off".
    {"the Sonavox strip's mode button",
     [] {
       gSonavoxStripMode = 0;
       T::PlayWithTheEditors();
     },
     [] { return T::Label("Mode:", 700); }, Becomes(gSonavoxStripMode, 1u)},
    {"the arena strip's mode button",
     [] {
       gArenaStripMode = 0;
       T::PlayWithTheEditors();
     },
     [] { return T::Label("Mode:", 0, 700); }, Becomes(gArenaStripMode, 1u)},
    // The Game Stats editor's toggles and a slider box of its look.
    {"the Game Stats editor's grid toggle", T::PlayWithTheEditors, [] { return T::Label("<Grid"); },
     Changes(gHudGridOn)},
    {"the Game Stats editor's stats toggle", T::PlayWithTheEditors, [] { return T::Label("<Stats"); },
     Changes(gHudPanels[kHudGameStats].visible)},
    {"the Game Stats editor's alpha slider, its decrease box",
     [] {
       gHudLook[kHudPanelAlpha] = 128;
       T::PlayWithTheEditors();
     },
     // The editor's fourth row, "Alpha:", runs int widget 21 + 3.
     [] { return T::SliderBox(gIntSliders[21 + 3], false); }, 
     [] {
       const int32_t before = gHudLook[kHudPanelAlpha];
       return Check([before] { return gHudLook[kHudPanelAlpha] < before; });
     },
     8},
    // The jukebox panel over play: a tab of its page, and a row of the song
    // list.
    {"the jukebox panel's Radio tab",
     [] {
       T::PlayUnderThePanel();
       T::MoveTo({gJukeboxPanelPos[0] + 140, gJukeboxPanelPos[1] + 62});
       testsupport::HeldClickAt(gJukeboxPanelPos[0] + 140, gJukeboxPanelPos[1] + 62);  // "More"
       ASSERT_EQ(gOwnMusicEngine ? gLocalJukeboxPageState : gJukeboxPageState, 1);
       T::MoveTo({450, 300});
     },
     [] { return Point{gJukeboxPanelPos[0] + 65, gJukeboxPanelPos[1] + 80}; },
     [] { return Becomes(gOwnMusicEngine ? gLocalJukeboxTab : gJukeboxTab, 1)(); }},
    {"the song list's second row over play",
     [] {
       T::PlayUnderThePanel();
       T::Tap({kAlt, kM});
       ASSERT_EQ(gSongListOpen, 1);
     },
     // Over a game the list lies at the left edge (x 10).
     [] { return Point{10 + 100, 35 + 30 + 12}; }, SongChanges()},
    // The colour page's buttons (67 x 18 from their corners; the page
    // switch 80 x 18).
    {"the colour page's Texturize", [] { T::ColourPage(0); }, [] { return Point{235 + 33, 467 + 9}; },
     Changes(gArena.texturizeArena)},
    {"the colour page's Instant", [] { T::ColourPage(0); }, [] { return Point{369 + 33, 467 + 9}; },
     Changes(gArena.instantTexture)},
    {"the colour page's top blend", [] { T::ColourPage(0); }, [] { return Point{227 + 33, 30 + 9}; },
     Changes(gArena.topBlendOn)},
    {"the colour page's Arena Blends", [] { T::ColourPage(0); }, [] { return Point{400 + 40, 424 + 9}; },
     Becomes(gMenuScreens.colorPageMode, 1)},
    {"the colour page's Player Colours", [] { T::ColourPage(1); }, [] { return Point{400 + 40, 424 + 9}; },
     Becomes(gMenuScreens.colorPageMode, 0)},
    // The picture settings' filter panel: "Next" and both boxes of its first
    // parameter's slider.
    {"the filter panel's Next",
     [] {
       T::Play();
       T::Tap({kF3});
       ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
     },
     [] { return T::Label("Next", 600); }, [] { return Changes(gArena.settings->screenFilter)(); }},
    FilterSliderBox("the filter panel's first slider, its decrease box", false),
    FilterSliderBox("the filter panel's first slider, its increase box", true),
};

std::string PressName(const ::testing::TestParamInfo<ControlClick>& info) {
  std::string name;
  bool up = true;
  for (const char* c = info.param.control; *c; ++c) {
    if (*c == '\'') continue;
    if (std::isalnum(static_cast<unsigned char>(*c))) {
      name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
      up = false;
    } else {
      up = true;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Controls, OverPlayPressTest, ::testing::ValuesIn(kClicks), PressName);

}  // namespace PEXMORA_UNITY_ID
}  // namespace
