// Ctrl+A's arena-and-camera overlay through whole frames of the program, over
// the screens it lies over: a race (its arena at x 0), Clonkit and the grid
// editor (theirs at x 0 too), a card table, the main menu and Tumblix games
// with their arena at each place a layout gives it. Its controls never lie
// over one another, in either view; over a race a press on each slider
// changes that slider's value alone, and a press on the strip as drawn
// closes the overlay; over a Tumblix arena at its usual place the overlay
// stands where it always stood. Its strip closes it in the frame that brings
// the pointer there, and over the screens that hide the pointer, the next
// Ctrl+A opens it again once the pointer has gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arcade/clonkit/ClonkitState.h"
#include "engine/ControlWatch.h"
#include "engine/Slider.h"
#include "options/ArenaCameraOptions.h"
#include "options/ArenaCameraParts.h"
#include "options/ColorSampling.h"
#include "scenery/LevelScenery.h"
#include "tablegames/CardTable.h"
#include "tablegames/patience/Golf.h"
#include "tests/app/PlacedLayout.h"
#include "tests/app/PressTable.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;

// The screens the overlay lies over, each brought up as a player brings it
// up (or as the screens' own tests do), with nothing over it.
void MainMenuScreen() { PressFrames::MainMenu(); }
void TumblixAt(int left) {
  PressFrames::MainMenu();
  gLevelScenery.arenaScreenX = left;  // "Game Arena X-Position", as a layout sets it
  ASSERT_EQ(StartQuickTumblix(1), 1);
  gArena.screenState = ScreenTumblixPlay;
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gArena.originX, left);
}
void RaceScreen() { PressFrames::Race(); }
void ClonkitScreen() {
  PressFrames::MainMenu();
  gMenuScreens.StartClonkitRun();
  ASSERT_EQ(gArena.screenState, ScreenClonkit);
  PressFrames::MoveTo(kAway);
}
void GridEditorScreen() {
  PressFrames::MainMenu();
  ResetScreenSwitches();
  gArena.screenState = ScreenGridEditor;
  PressFrames::MoveTo(kAway);
}
void GolfTable() {
  PressFrames::MainMenu();
  gFrontEnd.inGameMenuOpen = 0;
  gCardTable.PlayGolf(1);
  gGolf.screen.rulesFlag = 1;
  gFromCardMenu = 0;
  gFrontEnd.LayoutEscapeMenuFrame(3);
  gArena.screenState = ScreenGolf;
  PressFrames::MoveTo(kAway);
}

class ArenaCameraOverlayFrameTest : public PressFrames {
 protected:
  void SetUp() override {
    PressFrames::SetUp();
    alpha_ = gArena.frameAlpha();
    blendMode_ = gArena.frameBlendMode;
    blendType_ = gArena.frameBlendType;
    for (int k = 0; k < 3; ++k) threshold_[k] = gColorThreshold[k];
    deviation_ = gColorDeviation;
    arenaLeft_ = gLevelScenery.arenaScreenX;
  }
  void TearDown() override {
    gTextureView = 0;
    gColorSamplingOn = 0;
    gArena.frameAlpha() = alpha_;
    gArena.frameBlendMode = blendMode_;
    gArena.frameBlendType = blendType_;
    for (int k = 0; k < 3; ++k) gColorThreshold[k] = threshold_[k];
    gColorDeviation = deviation_;
    gLevelScenery.arenaScreenX = arenaLeft_;
    PressFrames::TearDown();
  }

 public:
  // Ctrl+A over the screen, in the view asked for, the pointer away.
  static void Open(uint32_t view) {
    gFrontEnd.arenaDetailOpen = 0;
    Tap({kCtrl, kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    gTextureView = view;
    MoveTo(kAway);
    MoveTo(kAway);
  }
  // What the overlay's next frame draws of its controls.
  static std::vector<PlacedControl> OverlayControls() {
    ControlWatch watch;
    MoveTo(kAway);
    std::vector<PlacedControl> controls;
    for (const PlacedControl& c : watch.Controls())
      if (c.panel == arena_options::kOverlayPanel) controls.push_back(c);
    return controls;
  }
  static const PlacedControl* Find(const std::vector<PlacedControl>& controls, const std::string& name) {
    for (const PlacedControl& c : controls)
      if (c.name == name) return &c;
    return nullptr;
  }

 private:
  int32_t alpha_ = 0, blendMode_ = 0, blendType_ = 0;
  uint32_t threshold_[3] = {};
  float deviation_ = 0.0f;
  int32_t arenaLeft_ = 260;
};

// Every value the overlay sets, as text: the column's 21 rows (the view
// among them), the frame sliders, the sampling's thresholds, deviation and
// switch, and the arena's texture colour.
std::vector<std::string> OverlayValues() {
  std::vector<std::string> values;
  for (int k = 1; k <= 21; ++k) {
    char text[96];
    FormatArenaOptionRow(gArena, k, text, sizeof text);
    values.push_back(text);
  }
  const auto add = [&](const char* name, double v) { values.push_back(std::string(name) + " " + std::to_string(v)); };
  add("Alpha", gArena.frameAlpha());
  add("Blend Mode", gArena.frameBlendMode);
  add("Blend Type", gArena.frameBlendType);
  add("R Thresh", gColorThreshold[0]);
  add("G Thresh", gColorThreshold[1]);
  add("B Thresh", gColorThreshold[2]);
  add("Deviation", gColorDeviation);
  add("sampling", gColorSamplingOn);
  add("texture colour", gArena.textureColor());
  return values;
}

struct SliderPress {
  const char* name;  // as the overlay notes it, and the value's name among OverlayValues
  uint32_t view;
  std::function<const Slider&()> slider;
};

class ArenaCameraSliderOverARaceTest : public ArenaCameraOverlayFrameTest,
                                       public ::testing::WithParamInterface<SliderPress> {};

// A press on the slider's track, far from its knob, through whole frames:
// its value moves, nothing else the overlay sets changes, the view stays
// and so does the overlay.
TEST_P(ArenaCameraSliderOverARaceTest, APressChangesThatSliderAlone) {
  const SliderPress& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(RaceScreen());
  ASSERT_NO_FATAL_FAILURE(Open(p.view));
  const Slider& slider = p.slider();
  const float share = slider.max > slider.min &&
                              ((slider.floatValue ? *slider.floatValue : static_cast<float>(*slider.intValue)) -
                               slider.min) / (slider.max - slider.min) > 0.5f
                          ? 0.1f
                          : 0.8f;
  const Point at{slider.x + static_cast<int>(slider.width * share),
                 slider.y - slider.arrowHeight + 2 + slider.arrowHeight / 2};
  const std::vector<std::string> before = OverlayValues();
  HeldClick(at);
  MoveTo(kAway);
  const std::vector<std::string> after = OverlayValues();
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i].rfind(std::string(p.name) + " ", 0) == 0) {
      EXPECT_NE(before[i], after[i]) << "a press at (" << at.x << ", " << at.y << ") moves " << p.name;
    } else {
      EXPECT_EQ(before[i], after[i]) << "a press on " << p.name << " at (" << at.x << ", " << at.y << ")";
    }
  }
  EXPECT_EQ(gTextureView, p.view) << "the view stays";
  EXPECT_EQ(gFrontEnd.arenaDetailOpen, 1u) << "the overlay stays";
  EXPECT_EQ(gArena.screenState, ScreenVeloxa);
}

const SliderPress kSliderPresses[] = {
    {"Alpha", 0, [] { return std::cref(gIntSliders[kFrameSliderWidget]); }},
    {"Blend Mode", 0, [] { return std::cref(gIntSliders[kFrameSliderWidget + 1]); }},
    {"Blend Type", 0, [] { return std::cref(gIntSliders[kFrameSliderWidget + 2]); }},
    {"R Thresh", 1, [] { return std::cref(gIntSliders[kFrameSliderWidget]); }},
    {"G Thresh", 1, [] { return std::cref(gIntSliders[kFrameSliderWidget + 1]); }},
    {"B Thresh", 1, [] { return std::cref(gIntSliders[kFrameSliderWidget + 2]); }},
    {"Deviation", 1, [] { return std::cref(gFloatSliders[kDeviationSliderWidget]); }},
};

std::string SliderName(const ::testing::TestParamInfo<SliderPress>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (*c != ' ') name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Sliders, ArenaCameraSliderOverARaceTest, ::testing::ValuesIn(kSliderPresses), SliderName);

// Over a race, in either view, a press at the middle of the strip as the
// frame draws it closes the overlay, and the race goes on.
TEST_F(ArenaCameraOverlayFrameTest, APressOnTheStripOverARaceClosesTheOverlay) {
  for (uint32_t view : {0u, 1u}) {
    SCOPED_TRACE(view ? "the texture view" : "the column view");
    ASSERT_NO_FATAL_FAILURE(RaceScreen());
    ASSERT_NO_FATAL_FAILURE(Open(view));
    const std::vector<PlacedControl> controls = OverlayControls();
    const PlacedControl* strip = Find(controls, "Close Arena Detail");
    ASSERT_NE(strip, nullptr) << "the strip is drawn";
    const Point middle{(strip->box.left + strip->box.right) / 2, (strip->box.top + strip->box.bottom) / 2};
    HeldClick(middle);
    EXPECT_EQ(gFrontEnd.arenaDetailOpen, 0u) << "a press at (" << middle.x << ", " << middle.y << ")";
    EXPECT_EQ(gArena.screenState, ScreenVeloxa);
  }
}

struct Underneath {
  const char* screen;
  std::function<void()> enter;
  // The overlay stands from the arena's left edge, in the column and in the
  // texture view (a Tumblix arena where its parts clear the column, the
  // palette and the filter box).
  bool fromArena[2];
};

class ArenaCameraOverlayOverScreensTest : public ArenaCameraOverlayFrameTest,
                                          public ::testing::WithParamInterface<Underneath> {};

// In both views, no control of the overlay lies over another or leaves the
// picture; over a Tumblix arena whose place leaves room, the sliders stand
// from the arena's left edge and the strip closes at the foot of the screen
// ((x0, 590, 275, 10) under a 28-row arena).
TEST_P(ArenaCameraOverlayOverScreensTest, NoControlLiesOverAnother) {
  const Underneath& u = GetParam();
  for (uint32_t view : {0u, 1u}) {
    SCOPED_TRACE(view ? "the texture view" : "the column view");
    ASSERT_NO_FATAL_FAILURE(u.enter());
    ASSERT_NO_FATAL_FAILURE(Open(view));
    const std::vector<PlacedControl> controls = OverlayControls();
    screenshot::Shoot((std::string("arena_camera_over_") + u.screen + (view ? "_textures" : "")).c_str());
    EXPECT_GE(controls.size(), view ? 10u : 20u) << "the overlay notes its controls";
    for (const std::string& fault : placed_layout::Faults(controls)) ADD_FAILURE() << fault;
    const PlacedControl* strip = Find(controls, "Close Arena Detail");
    ASSERT_NE(strip, nullptr);
    if (u.fromArena[view]) {
      const int x0 = gArena.originX;
      EXPECT_EQ(gIntSliders[kFrameSliderWidget].x, x0 + 12);
      EXPECT_EQ(strip->box.left, x0);
      if (gArena.rows == 28) {
        const Rect closing = arena_options::CloseStripArea(strip->box);
        EXPECT_EQ(closing.left, x0);
        EXPECT_EQ(closing.top, 590);
        EXPECT_EQ(closing.Width(), 275);
        EXPECT_EQ(closing.Height(), 10);
      }
    }
  }
}

const Underneath kScreens[] = {
    {"TheMainMenu", MainMenuScreen, {true, true}},
    {"Tumblix", [] { TumblixAt(260); }, {true, true}},
    // The 640 x 480 and small layouts' place: the texture view's sliders
    // would lie over the palette there.
    {"TumblixAt208", [] { TumblixAt(208); }, {true, false}},
    // The 1024 x 768 layout's place: the backdrop would run into the filter box.
    {"TumblixAt330", [] { TumblixAt(330); }, {false, false}},
    {"ARace", RaceScreen, {false, false}},
    {"Clonkit", ClonkitScreen, {false, false}},
    {"TheGridEditor", GridEditorScreen, {false, false}},
    {"AGolfTable", GolfTable, {true, true}},
};

INSTANTIATE_TEST_SUITE_P(Screens, ArenaCameraOverlayOverScreensTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Underneath>& info) { return std::string(info.param.screen); });

// The screens that hide the pointer while nothing lies over them, each as a
// player reaches it: a race, a Clonkit game in play and the how-to-play
// screen.
void ClonkitPlay() {
  ASSERT_NO_FATAL_FAILURE(ClonkitScreen());
  ASSERT_EQ(gClonkitScreen, 1u);
  ASSERT_EQ(gPadPointerActive, 0u) << "Clonkit play turns the pointer off";
}
void HowToPlay() {
  PressFrames::ByLabel(8);                   // "instructions"
  PressFrames::HeldClick({140, 90 + 55 * 2 + 10});  // the Tumblix topic
  PressFrames::HeldClick({360, 505});        // "how to play"
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenHowToPlay);
  ASSERT_EQ(gPadPointerActive, 0u) << "the how-to-play screen turns the pointer off";
}

struct PointerOffScreen {
  const char* screen;
  std::function<void()> enter;
};

const PointerOffScreen kPointerOffScreens[] = {
    {"ARace", RaceScreen},
    {"ClonkitPlay", ClonkitPlay},
    {"HowToPlay", HowToPlay},
};

class ArenaCameraOverlayPointerTest : public ArenaCameraOverlayFrameTest,
                                      public ::testing::WithParamInterface<PointerOffScreen> {
 public:
  // Where the pointer stands for the hit box's corner to lie on p.
  static Point PointerFor(Point p) { return {p.x - (gPointerBob.x - gPointerX), p.y - (gPointerBob.y - gPointerY)}; }
  // The pointer placed for its hit box to lie in the middle of the rows of
  // the strip, as the overlay's last frame drew it, that close the overlay.
  static Point IntoTheClosingRows() {
    const std::vector<PlacedControl> controls = OverlayControls();
    const PlacedControl* strip = Find(controls, "Close Arena Detail");
    if (!strip) {
      ADD_FAILURE() << "the strip is drawn";
      return kAway;
    }
    const Rect closing = arena_options::CloseStripArea(strip->box);
    return PointerFor({(closing.left + closing.right) / 2, (closing.top + closing.bottom) / 2});
  }
  // Ctrl+A pressed and let go within one frame, the pointer resting away.
  static void CtrlAFrame() {
    for (uint8_t k : {kCtrl, kA}) plat::InjectKeyEvent(k, true);
    for (uint8_t k : {kA, kCtrl}) plat::InjectKeyEvent(k, false);
    MoveTo(kAway);
  }
};

// Over a screen that hides the pointer, the overlay closed by the pointer in
// its strip's closing rows opens at the first Ctrl+A once the pointer has
// gone: the reopened overlay tests the pointer where it is in its first
// frame, not where it was in the frame that closed it. Three rounds, in
// either view, and the overlay stays open while the pointer stays away.
TEST_P(ArenaCameraOverlayPointerTest, CtrlAOpensAtOnceAfterTheStripClosedIt) {
  const PointerOffScreen& s = GetParam();
  for (uint32_t view : {0u, 1u}) {
    SCOPED_TRACE(view ? "the texture view" : "the column view");
    ASSERT_NO_FATAL_FAILURE(s.enter());
    const uint32_t screen = gArena.screenState;
    ASSERT_NO_FATAL_FAILURE(Open(view));
    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      // A round that found the overlay shut starts from it open again.
      if (!gFrontEnd.arenaDetailOpen) CtrlAFrame();
      ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
      const Point into = IntoTheClosingRows();
      MoveTo(into);
      MoveTo(into);
      ASSERT_EQ(gFrontEnd.arenaDetailOpen, 0u) << "the pointer at (" << into.x << ", " << into.y
                                                << ") in the strip's closing rows closes the overlay";
      for (int i = 0; i < 4; ++i) MoveTo(kAway);
      EXPECT_EQ(gPadPointerActive, 0u) << "the screen hides the pointer again";
      CtrlAFrame();
      EXPECT_EQ(gFrontEnd.arenaDetailOpen, 1u) << "the first Ctrl+A opens the overlay";
      for (int i = 0; i < 3; ++i) MoveTo(kAway);
      EXPECT_EQ(gFrontEnd.arenaDetailOpen, 1u) << "the overlay stays open while the pointer is away";
      EXPECT_EQ(gArena.screenState, screen);
      EXPECT_EQ(gTextureView, view);
    }
  }
}

// The frame that brings the pointer into the strip's closing rows closes the
// overlay, over the screens that hide the pointer and over those that show
// it: its hover is tested where the pointer is in that frame, not where it
// was in the frame before.
TEST_F(ArenaCameraOverlayFrameTest, TheFrameThatBringsThePointerIntoTheStripClosesIt) {
  std::vector<PointerOffScreen> screens(std::begin(kPointerOffScreens), std::end(kPointerOffScreens));
  screens.push_back({"TheMainMenu", MainMenuScreen});
  screens.push_back({"Tumblix", [] { TumblixAt(260); }});
  screens.push_back({"AGolfTable", GolfTable});
  for (const PointerOffScreen& s : screens) {
    SCOPED_TRACE(s.screen);
    ASSERT_NO_FATAL_FAILURE(s.enter());
    ASSERT_NO_FATAL_FAILURE(Open(0));
    const Point into = ArenaCameraOverlayPointerTest::IntoTheClosingRows();
    MoveTo(into);
    EXPECT_EQ(gFrontEnd.arenaDetailOpen, 0u) << "the pointer at (" << into.x << ", " << into.y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    PointerOff, ArenaCameraOverlayPointerTest, ::testing::ValuesIn(kPointerOffScreens),
    [](const ::testing::TestParamInfo<PointerOffScreen>& info) { return std::string(info.param.screen); });

}  // namespace PEXMORA_UNITY_ID
}  // namespace
