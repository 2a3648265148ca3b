// Screen transitions, frame by frame: each frame the test draws a "new
// screen" of its own colour into the back buffer and plays one step, as the
// frame function does before the page flip.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Transition.h"
#include "platform/Random.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint16_t kOld = 0x4208;  // the old screen
constexpr uint16_t kShape = 0x5057;  // the zoom's square

class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedBack_ = gBackBuffer;
    back_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    gBackBuffer = back_;
    // As the start-up makes them.
    ASSERT_TRUE(CreateBob(&gScreenBob, 0, 0, 800, 600, 2, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, 0xF81F, 16));
    ASSERT_TRUE(CreateBob(&gTransitionZoomBob, 0, 0, 800, 600, 2, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, 0, 16));
    savedSwipe_ = gScreenSwipe;
    swipe_ = 1;
    gScreenSwipe = &swipe_;
    gSpeedFactor = 1.0f;
    gTransitionCounter = 0;
    gTransitionActive = 0;
    gTransitionJustStarted = 0;
  }
  void TearDown() override {
    DestroyBob(&gScreenBob);
    DestroyBob(&gTransitionZoomBob);
    gScreenBob = BOB{};
    gTransitionZoomBob = BOB{};
    gBackBuffer = savedBack_;
    ReleaseSurface(back_);
    gScreenSwipe = savedSwipe_;
    gSpeedFactor = 1.0f;
    gTransitionCounter = 0;
    gTransitionActive = 0;
  }
  // The old screen on the back buffer, then the effect started over it.
  static void Start(int effect, uint16_t old = kOld) {
    gBackBuffer->Fill(old, nullptr);
    StartTransition(effect);
  }
  // A different colour for the new screen of every frame.
  static uint16_t NewScreen(int frame) { return static_cast<uint16_t>(0x0801 + 0x21 * (frame % 200)); }
  static bool AnyPixel(const Surface* s, uint16_t colour) {
    for (int y = 0; y < s->Height(); ++y)
      for (int x = 0; x < s->Width(); ++x)
        if (s->Row(y)[x] == colour) return true;
    return false;
  }
  static bool AllPixels(const Surface* s, uint16_t colour) {
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (s->Row(y)[x] != colour) return false;
    return true;
  }
  // One frame: the new screen drawn, one step played. Whether the step drew
  // the snapshot: something else than this frame's new screen shows, or it
  // took this frame's screen into its snapshot.
  static bool Frame(int n) {
    const uint16_t now = NewScreen(n);
    gBackBuffer->Fill(now, nullptr);
    PlayTransition();
    return !AllPixels(gBackBuffer, now) || AnyPixel(TransitionSurface(0), now);
  }
  // Frames played until the counter runs out, and how many of them drew.
  static void RunOut(int* played, int* drawn) {
    *played = *drawn = 0;
    while (*played < 500) {
      *drawn += Frame(*played) ? 1 : 0;
      ++*played;
      if (gTransitionCounter <= 0) break;
    }
  }
  Surface* back_ = nullptr;
  Surface* savedBack_ = nullptr;
  int32_t swipe_ = 1;
  const int32_t* savedSwipe_ = nullptr;
};

// From a counter of 0 each effect draws a fixed number of frames: the wipes
// and corners 15 pixels a frame whatever the frame rate, the zoom in step
// with the speed factor.
TEST_F(TransitionTest, EffectLengthsFromCounterZero) {
  struct Case {
    int effect;
    float factor;
    int drawn;   // frames that show the mix
    int played;  // steps until the counter is 0
  } cases[] = {
      {0, 1.0f, 54, 55},  {2, 1.0f, 54, 55},  {1, 1.0f, 40, 41},  {3, 1.0f, 40, 41},
      {4, 1.0f, 55, 55},  {5, 1.0f, 55, 55},  {6, 1.0f, 55, 55},  {7, 1.0f, 55, 55},
      {10, 1.0f, 55, 55}, {8, 1.0f, 28, 28},  {9, 1.0f, 21, 21},  {11, 1.0f, 21, 21},
      {12, 1.0f, 17, 17}, {12, 2.0f, 32, 32},
      {0, 2.0f, 54, 55},  {9, 0.5f, 21, 21},  // the wipes ignore the speed factor
  };
  for (const Case& c : cases) {
    gSpeedFactor = c.factor;
    gTransitionCounter = 0;
    Start(c.effect);
    EXPECT_EQ(gTransitionEffect, c.effect);
    EXPECT_EQ(gTransitionActive, 1);
    int played = 0, drawn = 0;
    RunOut(&played, &drawn);
    EXPECT_EQ(played, c.played) << "effect " << c.effect << " at " << c.factor;
    EXPECT_EQ(drawn, c.drawn) << "effect " << c.effect << " at " << c.factor;
    // The next frame shows the new screen unmixed.
    EXPECT_EQ(gTransitionCounter, 0);
  }
}

// What a frame shows: the uncovered region in the new screen, the rest in
// the old.
TEST_F(TransitionTest, UncoveredRegions) {
  struct Probe {
    int x, y;
    bool uncovered;
  };
  struct Case {
    int effect;
    int frames;  // frames played before looking (counter 15 x (frames - 1) in the last)
    std::vector<Probe> probes;
  } cases[] = {
      {0, 1, {{0, 300, true}, {14, 300, true}, {15, 300, false}, {799, 0, false}}},
      {0, 54, {{799, 599, true}}},  // counter 795: the whole screen
      {1, 2, {{400, 599, true}, {400, 570, true}, {400, 569, false}}},
      {2, 3, {{799, 0, true}, {755, 0, true}, {754, 0, false}}},
      {3, 3, {{0, 44, true}, {0, 45, false}}},
      {4, 3, {{799, 599, true}, {770, 578, true}, {769, 599, false}, {799, 577, false}}},  // c = 30
      {5, 3, {{0, 599, true}, {29, 578, true}, {30, 599, false}, {0, 577, false}}},
      {6, 3, {{799, 0, true}, {770, 21, true}, {770, 22, false}}},
      {7, 3, {{0, 0, true}, {29, 21, true}, {30, 0, false}, {0, 22, false}}},
      {8, 1, {{399, 299, false}, {400, 300, false}}},  // c = 0: nothing yet
      {8, 3, {{399, 299, true}, {370, 278, true}, {369, 299, false}, {400, 300, true}, {429, 321, true},
              {430, 300, false}, {450, 250, false}, {350, 350, false}}},  // never the other two quadrants
      {9, 3, {{400, 0, true}, {400, 29, true}, {400, 30, false}, {400, 570, true}, {400, 569, false}}},
      {10, 3, {{14, 300, true}, {15, 300, false}, {785, 300, true}, {784, 300, false}}},
      {11, 3, {{370, 270, true}, {429, 329, true}, {369, 300, false}, {430, 300, false}, {400, 269, false}}},
      {11, 21, {{100, 0, true}, {699, 599, true}, {99, 300, false}, {700, 300, false}}},  // 600 wide at the end
  };
  for (const Case& c : cases) {
    gTransitionCounter = 0;
    Start(c.effect);
    for (int i = 0; i < c.frames; ++i) Frame(i);
    const uint16_t now = NewScreen(c.frames - 1);
    for (const Probe& p : c.probes) {
      EXPECT_EQ(gBackBuffer->Row(p.y)[p.x], p.uncovered ? now : kOld)
          << "effect " << c.effect << " frame " << c.frames << " at " << p.x << "," << p.y;
    }
  }
}

// The horizontal shutter closes each band by half the step: 7 or 8 pixels.
TEST_F(TransitionTest, HorizontalShutterBandsMoveBySevenOrEight) {
  Start(TransitionShutterHorizontal);
  std::vector<int> widths;
  for (int i = 0; i < 6; ++i) {
    Frame(i);
    int w = 0;
    while (w < 400 && gBackBuffer->Row(300)[w] == NewScreen(i)) ++w;
    widths.push_back(w);
  }
  EXPECT_EQ(widths, (std::vector<int>{0, 7, 15, 22, 30, 37}));
}

// The zoom's first frame draws a 50 x 50 square centred on (400, 300), the
// new screen seen through its triangle and the old screen around it, then
// grows 50 pixels a frame at a speed factor of 1.0; a zoom started again
// begins afresh.
TEST_F(TransitionTest, ZoomStartsAsASquareInTheMiddle) {
  for (int run = 0; run < 2; ++run) {
    Start(TransitionZoom);
    Frame(0);
    const uint16_t now = NewScreen(0);
    const int32_t* d = gTransitionZoom.destination;
    EXPECT_EQ((std::vector<int>{d[0], d[1], d[2], d[3]}), (std::vector<int>{375, 275, 425, 325}));
    struct Probe {
      int x, y;
      uint16_t colour;
    } probes[] = {
        {375, 275, kShape}, {424, 275, kShape}, {374, 275, kOld}, {425, 300, kOld}, {400, 274, kOld},
        {400, 325, kOld},   {400, 320, now},    {380, 322, now},  {378, 280, kShape}, {420, 280, kShape},
    };
    for (const Probe& p : probes) {
      EXPECT_EQ(gBackBuffer->Row(p.y)[p.x], p.colour) << "run " << run << " at " << p.x << "," << p.y;
    }
    EXPECT_EQ(gTransitionCounter, 1);
    Frame(1);
    EXPECT_EQ((std::vector<int>{d[0], d[1], d[2], d[3]}), (std::vector<int>{350, 250, 450, 350}));
    for (int i = 2; i < 6; ++i) Frame(i);
  }
}

// A transition started while another runs keeps the counter: a wipe goes on
// from where the last effect was, over a new snapshot.
TEST_F(TransitionTest, ARestartKeepsTheCounter) {
  Start(TransitionWipeRight);
  for (int i = 0; i < 20; ++i) Frame(i);
  EXPECT_EQ(gTransitionCounter, 300);
  const uint16_t older = 0x1111;
  Start(TransitionWipeDown, older);
  EXPECT_EQ(gTransitionCounter, 300);
  Frame(20);
  EXPECT_EQ(gBackBuffer->Row(314)[400], NewScreen(20));
  EXPECT_EQ(gBackBuffer->Row(315)[400], older);
  EXPECT_EQ(gTransitionCounter, 315);
}

// "Screen Swipe" off: nothing starts; effects outside -1..12 start nothing.
TEST_F(TransitionTest, NothingStartsWithoutScreenSwipeOrWithABadEffect) {
  swipe_ = 0;
  gTransitionEffect = 3;
  Start(5);
  EXPECT_EQ(gTransitionActive, 0);
  EXPECT_EQ(gTransitionJustStarted, 0);
  EXPECT_EQ(gTransitionEffect, 3);
  EXPECT_EQ(StartRandomTransition(), 0);
  EXPECT_EQ(gTransitionActive, 0);
  gScreenSwipe = nullptr;  // no game type yet
  EXPECT_EQ(StartRandomTransition(), 0);
  gScreenSwipe = &swipe_;
  swipe_ = 1;
  for (int effect : {-2, 13, 100, INT32_MIN}) {
    Start(effect);
    EXPECT_EQ(gTransitionActive, 0) << effect;
    EXPECT_EQ(gTransitionEffect, 3) << effect;
  }
  EXPECT_EQ(StartRandomTransition(), 1);
  EXPECT_EQ(gTransitionActive, 1);
  EXPECT_EQ(gTransitionJustStarted, 1);
}

// rand() % 13 picks every effect, the zoom included.
TEST_F(TransitionTest, RandomStartsPickEveryEffect) {
  plat::SeedRandom(5);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    gTransitionEffect = -1;
    StartTransition(-1);
    ASSERT_GE(gTransitionEffect, 0);
    ASSERT_LE(gTransitionEffect, 12);
    seen.insert(gTransitionEffect);
  }
  EXPECT_EQ(seen.size(), 13u);
}

// Without the start-up's sprites the effects still run their course.
TEST_F(TransitionTest, EffectsRunWithoutSnapshots) {
  DestroyBob(&gScreenBob);
  DestroyBob(&gTransitionZoomBob);
  gScreenBob = BOB{};
  gTransitionZoomBob = BOB{};
  for (int effect : {0, 9, 12}) {
    gTransitionCounter = 0;
    Start(effect);
    int steps = 0;
    do {
      gBackBuffer->Fill(NewScreen(steps), nullptr);
      PlayTransition();
      ++steps;
    } while (gTransitionCounter > 0 && steps < 100);
    EXPECT_EQ(steps, effect == 0 ? 55 : (effect == 9 ? 21 : 17)) << effect;
    EXPECT_TRUE(AllPixels(gBackBuffer, NewScreen(steps - 1))) << effect;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
