// Sliders driven as a screen drives them, one runner call a frame, with a
// synthetic pointer, mouse button and keys. The slots are prepared as the
// options art prepares them at start-up. A slider here sits at x 100, y 200,
// 100 wide: its decrease arrow at (90, 194), its increase arrow at
// (200, 194), both 10 x 8, and its track from x 100 at y 194.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/DrawRecord.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/Slider.h"
#include "options/SliderArt.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kX = 100, kY = 200, kW = 100;
constexpr int kLeftShift = 0x2A, kLeftCtrl = 0x1D, kAlt = 0x38, kEquals = 0x0D;
constexpr uint16_t kBackdrop = 0x2945;

enum Spot { kOnIncrease, kOnDecrease, kOnTrackMiddle, kAway };

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedBack_ = gBackBuffer;
    back_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    gBackBuffer = back_;
    back_->Fill(kBackdrop, nullptr);
    gUiScale = 1.0f;
    gSpeedFactor = 1.0f;
    PrepareSliders();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gPointerBob.width = gPointerBob.height = 1;
    Release();
    PointAt(kAway);
    gSliderStepAccum = 0.0f;
    gSliderHover = 0;
  }
  void TearDown() override {
    Release();
    std::memset(gKeyState, 0, sizeof gKeyState);
    ReleaseSliders();
    gBackBuffer = savedBack_;
    ReleaseSurface(back_);
    gSpeedFactor = 1.0f;
    gSliderHover = 0;
  }
  static void PointAt(int x, int y) {
    gPointerX = gPointerBob.x = x;
    gPointerY = gPointerBob.y = y;
  }
  static void PointAt(Spot s) {
    switch (s) {
      case kOnIncrease: PointAt(205, 198); break;
      case kOnDecrease: PointAt(95, 198); break;
      case kOnTrackMiddle: PointAt(150, 198); break;
      default: PointAt(600, 500); break;
    }
  }
  // The mouse at x: the pointer sprite, placed by the frame after the
  // screens, lags a frame behind a fast move, so past either end of the
  // track it is still over the track's first or last pixels (and not yet
  // over an arrow).
  static void DragTo(int x) {
    PointAt(x, 198);
    if (x > 195) gPointerBob.x = 195;
    if (x < 101) gPointerBob.x = 101;
  }
  static void Press() { gMouseButtons[0] = 1; }
  // Both buttons up: the frame re-arms the click and release latches.
  static void Release() {
    gMouseButtons[0] = 0;
    gClickReady = 1;
    gMouseReleased = 1;
  }
  static void Hold(bool shift, bool ctrl, bool altEquals = false) {
    gKeyState[kLeftShift] = shift ? 0x80 : 0;
    gKeyState[kLeftCtrl] = ctrl ? 0x80 : 0;
    gKeyState[kAlt] = gKeyState[kEquals] = altEquals ? 0x80 : 0;
  }
  static int Int(int32_t* v, int32_t min, int32_t max, int slot = 3, int labelMode = 0) {
    return RunIntSlider(slot, kX, kY, kW, min, max, v, labelMode);
  }
  static int Float(float* v, float min, float max, int slot = 3, int labelMode = 0) {
    return RunFloatSlider(slot, kX, kY, kW, min, max, v, labelMode);
  }
  Surface* back_ = nullptr;
  Surface* savedBack_ = nullptr;
};

// Holding an arrow steps the value by a rate per frame unit that Shift and
// Ctrl raise: floats 0.3, 1.0, 2.0 (steps of 0.05), ints 0.2, 0.6, 1.0
// (steps of 1, or 300 when the maximum is 20000); the value is held at the
// end of the range.
TEST_F(SliderTest, ArrowsStepAtTheirRateAndStopAtTheEnds) {
  struct Case {
    const char* name;
    bool isFloat;
    float min, max, start;
    bool shift, ctrl;
    Spot arrow;
    float factor;
    std::vector<float> values;  // after each frame
  } cases[] = {
      {"float, Shift and Ctrl: a step a frame", true, 0, 1, 0.5f, true, true, kOnIncrease, 1, {0.55f, 0.6f, 0.65f}},
      {"float at 0.98: held at 1.0", true, 0, 1, 0.98f, true, true, kOnIncrease, 1, {1.0f, 1.0f}},
      {"float, Shift: a step a frame", true, 0, 1, 0.5f, true, false, kOnDecrease, 1, {0.45f, 0.4f}},
      {"float, no keys: 0.3 a frame", true, 0, 1, 0.5f, false, false, kOnIncrease, 1,
       {0.5f, 0.5f, 0.5f, 0.55f, 0.55f, 0.55f, 0.6f}},
      {"int, no keys: every 5 frames", false, 0, 100, 10, false, false, kOnIncrease, 1,
       {10, 10, 10, 10, 11, 11, 11, 11, 11, 12}},
      {"int, no keys at a speed factor of 2: every 10 frames", false, 0, 100, 10, false, false, kOnIncrease, 2,
       {10, 10, 10, 10, 10, 10, 10, 10, 10, 11}},
      {"int, max 20000: steps of 300", false, 0, 20000, 100, true, true, kOnIncrease, 1, {400, 700, 1000}},
      {"int, Shift: 0.6 a frame", false, 0, 20000, 100, true, false, kOnIncrease, 1, {100, 400, 400, 700, 1000}},
      {"int at the minimum: held", false, 0, 10, 0, true, true, kOnDecrease, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    gSpeedFactor = c.factor;
    gSliderStepAccum = 0.0f;
    Hold(c.shift, c.ctrl);
    PointAt(c.arrow);
    int32_t i = static_cast<int32_t>(c.start);
    float f = c.start;
    auto run = [&] { return c.isFloat ? Float(&f, c.min, c.max) : Int(&i, static_cast<int32_t>(c.min), static_cast<int32_t>(c.max)); };
    run();  // a frame with the button up
    Press();
    for (size_t n = 0; n < c.values.size(); ++n) {
      const int result = run();
      EXPECT_EQ(result, kSliderChanged) << c.name;
      if (c.isFloat) {
        EXPECT_NEAR(f, c.values[n], 1e-5f) << c.name << ", frame " << n + 1;
      } else {
        EXPECT_EQ(i, static_cast<int32_t>(c.values[n])) << c.name << ", frame " << n + 1;
      }
    }
    Release();
  }
}

// Dragging the knob maps the pointer onto the range; past the right end the
// knob and the pointer are pinned at (x + width) and the value is the
// maximum, and the drag ends until the button is pressed again.
TEST_F(SliderTest, DraggingTheKnob) {
  int32_t v = 0;
  Int(&v, 0, 10);
  PointAt(150, 198);
  Press();
  EXPECT_EQ(Int(&v, 0, 10), kSliderChanged);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(gIntSliders[3].knob.x, 150);
  EXPECT_EQ(gSliderActive, 1u);
  EXPECT_EQ(gSliderArrowsArmed, 0u);
  PointAt(172, 198);
  Int(&v, 0, 10);
  EXPECT_EQ(v, 7) << "7.2, truncated";
  PointAt(195, 198);  // still over the track's rectangle, its edge included
  Int(&v, 0, 10);
  EXPECT_EQ(v, 9);
  EXPECT_EQ(gMouseReleased, 1u);
  // A fast move past the end pins the knob and the pointer there.
  DragTo(260);
  EXPECT_EQ(Int(&v, 0, 10), kSliderChanged);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(gIntSliders[3].knob.x, 200);
  EXPECT_EQ(gPointerX, 200);
  EXPECT_EQ(gMouseReleased, 0u) << "the drag ends at the end of the track";
  v = 3;
  Int(&v, 0, 10);
  EXPECT_EQ(v, 3) << "no drag until the button is pressed again";
  Release();
  Int(&v, 0, 10);
  // Past the left end: the minimum.
  DragTo(60);
  Press();
  v = 6;
  Int(&v, 0, 10);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(gIntSliders[3].knob.x, 100);
  EXPECT_EQ(gMouseReleased, 0u);
}

// With noDrag set the track takes no press: only the arrows work.
TEST_F(SliderTest, NoDragKeepsTheKnobStill) {
  int32_t v = 2;
  Int(&v, 0, 10);
  const int knob = gIntSliders[3].knob.x;
  gIntSliders[3].noDrag = 1;
  PointAt(kOnTrackMiddle);
  Press();
  Int(&v, 0, 10);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(gIntSliders[3].knob.x, knob);
  Release();
  Hold(true, true);
  PointAt(kOnIncrease);
  Press();
  Int(&v, 0, 10);
  EXPECT_EQ(v, 3) << "the arrows still step";
  gIntSliders[3].noDrag = 0;
  // Label mode 2 draws no knob and takes no drag either.
  Release();
  PointAt(kOnTrackMiddle);
  RunIntSlider(3, kX, kY, kW, 0, 10, &v, 2);
  Press();
  RunIntSlider(3, kX, kY, kW, 0, 10, &v, 2);
  EXPECT_EQ(v, 3);
}

// One press either steps through the arrows or drags the knob, never both.
TEST_F(SliderTest, OnePressStepsOrDrags) {
  int32_t v = 5;
  Hold(true, true);
  PointAt(kOnIncrease);
  Int(&v, 0, 10);
  Press();
  Int(&v, 0, 10);
  EXPECT_EQ(v, 6);
  PointAt(120, 198);  // slides onto the track with the button held
  Int(&v, 0, 10);
  EXPECT_EQ(v, 6) << "no drag in a press that stepped";
  Release();
  PointAt(120, 198);
  Int(&v, 0, 10);
  Press();
  Int(&v, 0, 10);
  EXPECT_EQ(v, 2);
  PointAt(95, 198);  // onto the decrease arrow with the drag going on
  Int(&v, 0, 10);
  EXPECT_EQ(v, 2) << "no step in a press that dragged";
}

// The knob follows the value while no drag is going on, within x .. x +
// width - knobWidth; the label sits by the label mode.
TEST_F(SliderTest, KnobAndLabelPlaces) {
  struct Case {
    int32_t value;
    int knobX;
  } knobs[] = {{0, 100}, {5, 150}, {7, 170}, {10, 196}, {-4, 100}, {40, 196}};
  for (const Case& c : knobs) {
    int32_t v = c.value;
    Int(&v, 0, 10);
    EXPECT_EQ(gIntSliders[3].knob.x, c.knobX) << c.value;
    EXPECT_EQ(gIntSliders[3].knob.y, 194) << c.value;
    EXPECT_EQ(v, c.value) << "shown, not changed";
  }
  struct Label {
    int mode;
    int x, y;
  } labels[] = {{0, 145, 200}, {1, 145, 182}, {2, 103, 194}, {4, 145, 200}, {7, 145, 200}};
  for (const Label& l : labels) {
    int32_t v = 5;
    Int(&v, 0, 10);  // the knob to 150
    RunIntSlider(3, kX, kY, kW, 0, 10, &v, l.mode);
    EXPECT_EQ(gIntSliders[3].labelBob.x, l.x) << "mode " << l.mode;
    EXPECT_EQ(gIntSliders[3].labelBob.y, l.y) << "mode " << l.mode;
    EXPECT_STREQ(gIntSliders[3].label, "5");
  }
  // Mode 3 keeps the last place.
  gIntSliders[3].labelBob.x = 11, gIntSliders[3].labelBob.y = 12;
  int32_t v = 5;
  RunIntSlider(3, kX, kY, kW, 0, 10, &v, 3);
  EXPECT_EQ(gIntSliders[3].labelBob.x, 11);
  EXPECT_EQ(gIntSliders[3].labelBob.y, 12);
  float f = 0.125f;
  Float(&f, 0, 1);
  EXPECT_STREQ(gFloatSliders[3].label, "0.12");
  // A display override shows its number whatever the variable holds.
  v = 42;
  UpdateSlider(&gIntSliders[3], 1, 7, 0);
  EXPECT_STREQ(gIntSliders[3].label, "7");
  EXPECT_EQ(v, 42);
}

// The parts on the screen: the arrows on the record's colour, the knob in
// black, the filled part of the track in the animated colour.
TEST_F(SliderTest, PartsAreDrawnInPlace) {
  int32_t v = 5;
  Int(&v, 0, 10);  // the knob where the value puts it, from the first call on
  const Slider& s = gIntSliders[3];
  const uint16_t colour = static_cast<uint16_t>(s.red << 11 | s.green << 6 | s.blue);
  const auto at = [](int x, int y) { return gBackBuffer->Row(y)[x]; };
  EXPECT_EQ(at(200, 194), colour);
  EXPECT_EQ(at(209, 201), colour);
  EXPECT_EQ(at(90, 194), colour);
  EXPECT_EQ(at(99, 201), colour);
  EXPECT_EQ(at(211, 194), kBackdrop) << "nothing right of the frame";
  EXPECT_EQ(at(151, 197), 0) << "the knob";
  const uint16_t track = BlendPixel565(0, static_cast<uint16_t>(gSliderTrackColor), 255);
  EXPECT_EQ(at(148, 197), track) << "the filled track";
  EXPECT_EQ(at(101, 198), track);
}

// The range is worked in double and kept finite: float sliders use their
// real span, however small or large; a span of 0 or less takes no drag;
// int ranges as wide as i32 and float ranges to the largest float reach
// both ends without overflow.
TEST_F(SliderTest, SpansOfEveryWidth) {
  struct Case {
    const char* name;
    bool isFloat;
    double min, max, start;
    int pointerX;     // a drag to here
    double dragged;   // gives this
    double shown;     // and this value
    int knobX;        // puts the knob here
  } cases[] = {
      {"0.1..2 to the right end", true, 0.1, 2, 1, 200, 2.0, 1.5, 173},
      {"0.1..2 halfway", true, 0.1, 2, 1, 150, 1.05, 1.0, 147},
      {"Intensity 0.1..1 halfway", true, 0.1, 1, 1, 150, 0.55, 0.7, 166},
      {"0..0.01 a fifth", true, 0, 0.01, 0, 120, 0.002, 0.006, 160},
      {"int INT_MIN..INT_MAX right end", false, INT_MIN, INT_MAX, 0, 200, INT_MAX, 0, 150},
      {"int INT_MIN..INT_MAX left end", false, INT_MIN, INT_MAX, 0, 100, INT_MIN, INT_MAX, 196},
      {"int INT_MIN..INT_MAX halfway", false, INT_MIN, INT_MAX, 5, 150, 0, INT_MIN, 100},
      {"float 0..largest right end", true, 0, FLT_MAX, 0, 200, FLT_MAX, FLT_MAX / 2, 150},
      {"float smallest..largest left end", true, FLT_MIN, FLT_MAX, 1, 100, FLT_MIN, FLT_MIN, 100},
      {"float -largest..largest halfway", true, -FLT_MAX, FLT_MAX, 1, 150, 0, FLT_MAX, 196},
  };
  for (const Case& c : cases) {
    // Each case sets only the value of its own slider's type: a float case's
    // values may lie far outside int32_t.
    int32_t i = 0;
    float f = 0;
    auto set = [&](double v) {
      if (c.isFloat) {
        f = static_cast<float>(v);
      } else {
        i = static_cast<int32_t>(v);
      }
    };
    set(c.start);
    auto run = [&] {
      return c.isFloat ? Float(&f, static_cast<float>(c.min), static_cast<float>(c.max))
                       : Int(&i, static_cast<int32_t>(c.min), static_cast<int32_t>(c.max));
    };
    Release();
    DragTo(c.pointerX);
    run();
    Press();
    EXPECT_EQ(run(), kSliderChanged) << c.name;
    if (c.isFloat) {
      EXPECT_NEAR(f, c.dragged, std::fabs(c.dragged) * 1e-6 + 1e-7) << c.name;
      EXPECT_TRUE(std::isfinite(f)) << c.name;
    } else {
      EXPECT_EQ(i, static_cast<int32_t>(c.dragged)) << c.name;
    }
    // The knob shows a value without a drag.
    Release();
    PointAt(kAway);
    set(c.shown);
    run();
    EXPECT_EQ((c.isFloat ? gFloatSliders : gIntSliders)[3].knob.x, c.knobX) << c.name;
  }
}

TEST_F(SliderTest, NoSpanTakesNoDrag) {
  struct Case {
    const char* name;
    float min, max;
  } cases[] = {
      {"empty", 5, 5}, {"inverted", 2, 1}, {"NaN", std::numeric_limits<float>::quiet_NaN(), 1},
      {"to infinity", 0, std::numeric_limits<float>::infinity()},
  };
  for (const Case& c : cases) {
    float f = 0.5f;
    Release();
    Float(&f, c.min, c.max);
    EXPECT_EQ(gFloatSliders[3].knob.x, 100) << c.name;
    PointAt(160, 198);
    Press();
    EXPECT_NE(Float(&f, c.min, c.max), kSliderChanged) << c.name;
    EXPECT_EQ(f, 0.5f) << c.name;
    EXPECT_EQ(gFloatSliders[3].knob.x, 100) << c.name;
  }
}

// Alt and "=" widen the range for the call only (maximum doubled, minimum
// lowered by 200), never past the largest float or the i32 range, and never
// a range that is not finite. No value is written outside the range in
// force, nor NaN.
TEST_F(SliderTest, ValuesStayWithinTheRangeInForce) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    bool isFloat, altEquals;
    double min, max, start;
    Spot spot;
    double after;
  } cases[] = {
      {"Alt+= lets an int pass its maximum", false, true, 0, 10, 10, kOnIncrease, 11},
      {"Alt+= lets an int below its minimum", false, true, 0, 10, 0, kOnDecrease, -1},
      {"Alt+= at the largest int", false, true, 0, INT_MAX, INT_MAX, kOnIncrease, INT_MAX},
      {"Alt+= at the largest float", true, true, 0, FLT_MAX, FLT_MAX, kOnIncrease, FLT_MAX},
      {"Alt+= at the lowest float", true, true, -FLT_MAX, 0, -FLT_MAX, kOnDecrease, -FLT_MAX},
      {"Alt+= does not widen 0..infinity", true, true, 0, inf, 0, kOnDecrease, 0},
      {"Alt+= does not widen a NaN range", true, true, nan, 1, 0.5f, kOnDecrease, 0.5f},
      {"int at INT_MAX", false, false, 0, INT_MAX, INT_MAX, kOnIncrease, INT_MAX},
      {"int at INT_MIN", false, false, INT_MIN, 0, INT_MIN, kOnDecrease, INT_MIN},
      {"a value above the range comes back into it", false, false, 0, 10, 50, kOnIncrease, 10},
      {"a value below the range comes up into it", true, false, 0, 1, -3, kOnIncrease, 0},
      {"NaN becomes a value of the range", true, false, 0, 1, nan, kOnIncrease, 0.05},
      {"an inverted range is left alone", false, false, 10, 0, 5, kOnIncrease, 5},
  };
  for (const Case& c : cases) {
    Release();
    gSliderStepAccum = 0.0f;
    Hold(true, true, c.altEquals);
    PointAt(c.spot);
    // Only the value of the case's own slider type: a float case's start may
    // be far outside int32_t.
    int32_t i = c.isFloat ? 0 : static_cast<int32_t>(c.start);
    float f = c.isFloat ? static_cast<float>(c.start) : 0.0f;
    int32_t idleInt = 0;
    float idleFloat = 0.0f;
    RunIntSlider(9, kX, kY, kW, 0, 1, &idleInt, 0);  // a frame with the button up
    RunFloatSlider(9, kX, kY, kW, 0, 1, &idleFloat, 0);
    Press();
    if (c.isFloat) {
      Float(&f, static_cast<float>(c.min), static_cast<float>(c.max));
      EXPECT_FALSE(std::isnan(f)) << c.name;
      EXPECT_NEAR(f, c.after, std::fabs(c.after) * 1e-6 + 1e-6) << c.name;
    } else {
      Int(&i, static_cast<int32_t>(c.min), static_cast<int32_t>(c.max));
      EXPECT_EQ(i, static_cast<int32_t>(c.after)) << c.name;
    }
    EXPECT_EQ(gSliderExtendedRange, c.altEquals ? 1u : 0u) << c.name;
    const Slider& s = c.isFloat ? gFloatSliders[3] : gIntSliders[3];
    EXPECT_EQ(s.max, static_cast<float>(c.max)) << c.name << ": the record's range comes back";
  }
  // A drag with Alt+= reaches the widened ends.
  Release();
  Hold(false, false, true);
  int32_t v = 5;
  DragTo(60);
  Int(&v, 0, 10);
  Press();
  Int(&v, 0, 10);
  EXPECT_EQ(v, -200);
  Release();
  DragTo(200);
  Int(&v, 0, 10);
  Press();
  Int(&v, 0, 10);
  EXPECT_EQ(v, 20);
}

// What the slider answers: 99 while operated, 5 for a fresh click
// elsewhere, otherwise the hover flag, which only the callers clear.
TEST_F(SliderTest, ResultsAndHover) {
  int32_t v = 5;
  PointAt(kAway);
  EXPECT_EQ(Int(&v, 0, 10), 0);
  PointAt(kOnTrackMiddle);
  EXPECT_EQ(Int(&v, 0, 10), 1);
  EXPECT_EQ(gSliderHover, 1u);
  PointAt(kAway);
  EXPECT_EQ(Int(&v, 0, 10), 1) << "the callers clear the hover flag";
  gSliderHover = 0;
  Press();
  EXPECT_EQ(Int(&v, 0, 10), kSliderClickElsewhere);
  gClickReady = 0;
  EXPECT_EQ(Int(&v, 0, 10), 0);
  PointAt(kOnDecrease);
  EXPECT_EQ(Int(&v, 0, 10), kSliderChanged);
  // With no input, nothing changes and the press is only reported.
  Release();
  Press();
  PointAt(kOnTrackMiddle);
  v = 1;
  EXPECT_EQ(UpdateSlider(&gIntSliders[3], 1, kSliderNoOverride, 0), kSliderClickElsewhere);
  EXPECT_EQ(v, 1);
}

// One record serves every screen that runs its slot number. Run at two
// places in a frame with two values, each call draws its knob and the
// filled part of its track where its own value puts them, from its first
// frame on, and nothing at the other call's knob.
TEST_F(SliderTest, OneSlotRunAtTwoPlacesDrawsEachAtItsOwnValue) {
  struct Place {
    int x, y, width;
    int32_t value;  // of 0..10
    int knobX;      // where the value puts the knob
  } places[2] = {{100, 200, 100, 2, 120}, {400, 300, 150, 8, 520}};
  const auto at = [](int x, int y) { return gBackBuffer->Row(y)[x]; };
  for (int frame = 1; frame <= 3; ++frame) {
    back_->Fill(kBackdrop, nullptr);
    uint16_t fill[2];
    for (int k = 0; k < 2; ++k) {
      Place& p = places[k];
      RunIntSlider(3, p.x, p.y, p.width, 0, 10, &p.value, 4);
      fill[k] = BlendPixel565(0, static_cast<uint16_t>(gSliderTrackColor), 255);
    }
    for (int k = 0; k < 2; ++k) {
      const Place& p = places[k];
      const Place& other = places[1 - k];
      const int top = p.y - 6;  // the frame's top: y less the arrows' height, plus 2
      const std::string trace = "frame " + std::to_string(frame) + ", the slider at " + std::to_string(p.x);
      for (int dx = 0; dx < 4; ++dx) EXPECT_EQ(at(p.knobX + dx, top + 4), 0) << trace << ": its knob";
      EXPECT_EQ(at(p.x, top + 3), fill[k]) << trace << ": its filled track";
      EXPECT_EQ(at(p.knobX - 2, top + 4), fill[k]) << trace << ": filled up to its knob";
      EXPECT_NE(at(p.knobX + 5, top + 3), fill[k]) << trace << ": not past its knob";
      EXPECT_EQ(at(other.knobX + 1, top + 4), kBackdrop) << trace << ": nothing at the other's knob";
      EXPECT_EQ(p.value, k == 0 ? 2 : 8) << trace << ": shown, not changed";
    }
  }
}

// A drag stays with the slider it began on. The slot run at two places in
// a frame, the knob of the upper one dragged: the upper one shows its knob
// where the drag put it, the lower one shows and keeps its own value and
// takes nothing of the press, even where the held pointer crosses its
// track. Once the button is let go, a press on the lower one is its own.
TEST_F(SliderTest, ADragStaysWithTheSliderItBeganOn) {
  int32_t upper = 2, lower = 8;
  const auto frame = [&] {
    back_->Fill(kBackdrop, nullptr);
    RunIntSlider(3, kX, kY, kW, 0, 10, &upper, 4);
    RunIntSlider(3, kX, kY + 100, kW, 0, 10, &lower, 4);
  };
  // A knob drawn with its left edge at x on the track whose frame starts at
  // `top`.
  const auto knobAt = [](int x, int top) { return gBackBuffer->Row(top + 4)[x + 1] == 0; };
  constexpr int kUpperTop = 194, kLowerTop = 294;
  frame();
  PointAt(150, 198);
  Press();
  frame();
  EXPECT_EQ(upper, 5);
  EXPECT_EQ(lower, 8);
  PointAt(163, 198);
  frame();
  EXPECT_TRUE(knobAt(150, kUpperTop)) << "the dragged knob where the drag put it";
  EXPECT_TRUE(knobAt(180, kLowerTop)) << "the other knob at its own value";
  EXPECT_EQ(upper, 6);
  // The held pointer crosses the lower track.
  for (const int x : {130, 120}) {
    PointAt(x, 298);
    frame();
    EXPECT_EQ(lower, 8) << "the lower slider takes nothing of the drag";
    EXPECT_EQ(upper, 6);
    EXPECT_TRUE(knobAt(163, kUpperTop)) << x;
    EXPECT_TRUE(knobAt(180, kLowerTop)) << x;
    EXPECT_FALSE(knobAt(130, kLowerTop)) << x;
  }
  // Back over its own track the drag goes on.
  PointAt(170, 198);
  frame();
  EXPECT_EQ(upper, 7);
  EXPECT_EQ(lower, 8);
  Release();
  frame();
  EXPECT_TRUE(knobAt(170, kUpperTop));
  EXPECT_TRUE(knobAt(180, kLowerTop));
  PointAt(130, 298);
  Press();
  frame();
  EXPECT_EQ(lower, 3) << "a press of its own";
  EXPECT_EQ(upper, 7);
  frame();
  EXPECT_TRUE(knobAt(170, kUpperTop));
  EXPECT_TRUE(knobAt(130, kLowerTop));
  Release();
  frame();

  // The slider the drag began on is still that slider when it moves (its
  // variable the same), or when its variable is a fresh copy each frame
  // (its place the same).
  int32_t copies[2] = {5, 5};
  int x = kX;
  PointAt(150, 198);
  RunIntSlider(3, x, kY, kW, 0, 10, &copies[0], 4);
  Press();
  for (int n = 1; n <= 4; ++n) {
    PointAt(150 + 10 * n, 198);
    copies[n % 2] = copies[(n + 1) % 2];
    RunIntSlider(3, x, kY, kW, 0, 10, &copies[n % 2], 4);
    EXPECT_EQ(copies[n % 2], 5 + n) << "a fresh copy, frame " << n;
  }
  Release();
  PointAt(150, 198);
  RunIntSlider(3, x, kY, kW, 0, 10, &upper, 4);
  Press();
  RunIntSlider(3, x, kY, kW, 0, 10, &upper, 4);
  EXPECT_EQ(upper, 5);
  for (int n = 1; n <= 3; ++n) {
    x += 2;
    PointAt(150 + 10 * n, 198);
    RunIntSlider(3, x, kY, kW, 0, 10, &upper, 4);
    EXPECT_EQ(upper, (150 + 10 * n - x) / 10) << "moved, frame " << n;
  }
}

// Slots outside their tables and missing variables draw nothing and give 0.
TEST_F(SliderTest, BadSlotsAndVariables) {
  int32_t v = 5;
  float f = 0.5f;
  PointAt(kOnTrackMiddle);
  Press();
  const std::vector<uint16_t> before(gBackBuffer->Pixels(), gBackBuffer->Pixels() + 800 * 600);
  EXPECT_EQ(RunIntSlider(-1, kX, kY, kW, 0, 10, &v, 0), 0);
  EXPECT_EQ(RunIntSlider(kIntSliderCount, kX, kY, kW, 0, 10, &v, 0), 0);
  EXPECT_EQ(RunFloatSlider(kFloatSliderCount, kX, kY, kW, 0, 1, &f, 0), 0);
  EXPECT_EQ(RunFloatSlider(INT_MIN, kX, kY, kW, 0, 1, &f, 0), 0);
  EXPECT_EQ(RunIntSlider(3, kX, kY, kW, 0, 10, nullptr, 0), 0);
  EXPECT_EQ(RunFloatSlider(3, kX, kY, kW, 0, 1, nullptr, 0), 0);
  EXPECT_EQ(UpdateSlider(nullptr, 0, kSliderNoOverride, 0), 0);
  const std::vector<uint16_t> after(gBackBuffer->Pixels(), gBackBuffer->Pixels() + 800 * 600);
  EXPECT_TRUE(before == after) << "nothing drawn";
  EXPECT_EQ(v, 5);
  EXPECT_EQ(f, 0.5f);
}

// The draw record keeps a slider's box (both end buttons, the track and the
// knob) and its caption where the caption shows: under the knob in label
// mode 0, nowhere in mode 4. With the record off nothing is kept.
TEST_F(SliderTest, TheDrawRecordKeepsTheBoxAndTheCaptionShown) {
  int32_t v = 40;
  KeepDrawRecord(true);
  Int(&v, 0, 100, 3, 0);
  ASSERT_EQ(DrawnSliders().size(), 1u);
  const Rect box = DrawnSliders()[0].box;
  EXPECT_EQ(box.left, 90);
  EXPECT_EQ(box.right, 210);
  EXPECT_EQ(box.top, 194);
  EXPECT_EQ(box.bottom, 202);
  // The variable shown, the knob (4 x 8) at the value and the filled track
  // (2 high) from the track's left end up to the knob.
  EXPECT_EQ(DrawnSliders()[0].value, &v);
  const Rect knob = DrawnSliders()[0].knob, fill = DrawnSliders()[0].fill;
  EXPECT_EQ(knob.left, 140);
  EXPECT_EQ(knob.right, 144);
  EXPECT_EQ(knob.top, 194);
  EXPECT_EQ(knob.bottom, 202);
  EXPECT_EQ(fill.left, 100);
  EXPECT_EQ(fill.right, 140);
  EXPECT_EQ(fill.top, 197);
  EXPECT_EQ(fill.bottom, 199);
  ASSERT_EQ(DrawnTexts().size(), 1u);
  const DrawnText& caption = DrawnTexts()[0];
  EXPECT_EQ(caption.text, "40");
  EXPECT_EQ(caption.colour, 0u);
  EXPECT_GE(caption.ink.top, box.bottom - 2) << "under the track";
  const Slider& s = gIntSliders[3];
  EXPECT_GE(caption.ink.left, s.knob.x - 5);
  ASSERT_EQ(caption.behind.size(), static_cast<size_t>(caption.ink.Width()) * caption.ink.Height());
  for (uint16_t p : caption.behind) EXPECT_EQ(p, kBackdrop) << "what lay behind the caption";

  ClearDrawRecord();
  Int(&v, 0, 100, 3, 4);
  EXPECT_EQ(DrawnSliders().size(), 1u);
  EXPECT_TRUE(DrawnTexts().empty()) << "no caption in mode 4";

  KeepDrawRecord(false);
  Int(&v, 0, 100, 3, 0);
  EXPECT_TRUE(DrawnSliders().empty());
  EXPECT_TRUE(DrawnTexts().empty());
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
