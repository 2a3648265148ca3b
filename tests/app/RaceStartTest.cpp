// Starting a race from the front end: the race chooser's live preview stays
// inside its rectangle, and every way into a new race starts the race's
// clock at that race's first frame, however long an earlier race ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/RaceScreens.h"
#include "app/ScreenDispatch.h"
#include "arcade/VeloxaRace.h"
#include "arcade/veloxa/Veloxa.h"
#include "engine/Display.h"
#include "engine/Panels.h"
#include "options/MenuScreens.h"
#include "options/RaceChooser.h"
#include "tests/app/FrontEndFrames.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr uint8_t kRightDown[4] = {0, 0x80, 0, 0};
constexpr int64_t kFrameTicks = 10'000'000 / 30;
constexpr int64_t kFifteenMinutes = 15LL * 60 * 10'000'000;

std::vector<uint16_t> Pixels() {
  std::vector<uint16_t> p;
  for (int y = 0; y < gBackBuffer->Height(); ++y) p.insert(p.end(), gBackBuffer->Row(y), gBackBuffer->Row(y) + gBackBuffer->Width());
  return p;
}

class RaceStartTest : public FrontEndFramesOnTestClock {
 protected:
  // One frame, the counter a frame further on.
  static void Tick() {
    gNow += kFrameTicks;
    Frame();
  }
  static void ToRaceChooser() {
    Click(Label(0));
    ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
    MoveTo(kAway);
  }
  static void Play() {
    MoveTo({380, 240});
    Press();
    ASSERT_EQ(gArena.screenState, ScreenVeloxa);
    Release();
  }
  // A first race that has run for fifteen minutes, left with F2.
  static void LongFirstRace() {
    ToRaceChooser();
    Play();
    for (int i = 0; i < 3; ++i) Tick();
    gNow += kFifteenMinutes;
    Tick();
    ASSERT_GT(gRaceMinutes, 14.9f);
    Tap({kF2});
    ASSERT_EQ(gArena.screenState, ScreenMainMenu);
  }
};

// From the chooser's "play", from "new race" and then "play", and from the
// quick game's race: the first race frame starts the stopwatch at that
// frame's counter, and the next frame's clock reads a frame, not the
// earlier race's fifteen minutes.
TEST_F(RaceStartTest, EveryWayIntoANewRaceStartsItsClock) {
  struct Entry {
    const char* way;
    void (*start)();  // ends with the frame before the race's first frame
  } entries[] = {
      {"play", [] { ToRaceChooser(); }},
      {"new race, then play",
       [] {
         ToRaceChooser();
         Click({540, 240});
         MoveTo(kAway);
       }},
      {"quick game",
       [] {
         MoveTo(Label(0));
         plat::InjectMouse(0, 0, 0, kRightDown);  // a right click on "veloxa"
         Frame();
         ASSERT_EQ(gArena.screenState, ScreenVeloxa) << "the quick game goes straight to the race";
       }},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.way);
    LongFirstRace();
    e.start();
    gNow += 5 * kFrameTicks;
    const int64_t first = gNow;
    if (gArena.screenState == ScreenRaceMenu) {
      MoveTo({380, 240});
      Press();  // the first race frame runs in the frame of the press
      Release();
    } else {
      Release();  // the race's first frame
    }
    ASSERT_EQ(gArena.screenState, ScreenVeloxa);
    EXPECT_EQ(gRaceRun.startCounter, first);
    EXPECT_EQ(gRaceRun.pausedTicks, 0);
    Tick();
    EXPECT_LT(gRaceMinutes, 0.01f);
    Tap({kF2});
  }
}

// The chooser's frame drawn with and without the preview step, for a race
// of 15-pixel cells and a full-screen race of 8-pixel cells, seen from the
// middle of the track: both tracks reach past the preview's edges, yet
// outside its rectangle (x 300..795, y 40..205, the playfield's clip being
// 10 pixels above the scenery's) not a pixel differs.
TEST_F(RaceStartTest, ThePreviewStaysInItsRectangle) {
  ToRaceChooser();
  const Rect preview{300, 40, 795, 205};
  struct Track {
    const char* name;
    int page, k;
  } tracks[] = {{"breakout race", 0, 0}, {"special race", 2, 0}};
  for (const Track& t : tracks) {
    SCOPED_TRACE(t.name);
    gRaceCategory = t.page;
    Click({60, 28 + 50 * t.k});
    MoveTo(kAway);
    // Both draws start from the same frame: the arrows pulse and the
    // opponent's icon animates from draw to draw.
    const BOB arrows[2] = {gArrowBobs[0], gArrowBobs[1]};
    const std::vector<BOB> guides(gGuideBobs, gGuideBobs + gGuideBobCount);
    const int32_t column = 700;
    gArena.view[0] = column;
    FillSurface(gBackBuffer, 0, nullptr);
    gMenuScreens.RunRaceMenu();
    const std::vector<uint16_t> without = Pixels();
    gArrowBobs[0] = arrows[0];
    gArrowBobs[1] = arrows[1];
    std::copy(guides.begin(), guides.end(), gGuideBobs);
    gArena.view[0] = column;
    FillSurface(gBackBuffer, 0, nullptr);
    RaceMenuBlock();
    const std::vector<uint16_t> with = Pixels();
    if (t.page == 2) screenshot::Shoot("race-chooser-preview");
    int outside = 0, inside = 0;
    const int w = gBackBuffer->Width();
    for (int y = 0; y < gBackBuffer->Height(); ++y) {
      for (int x = 0; x < w; ++x) {
        const bool differs = with[y * w + x] != without[y * w + x];
        const bool in = x >= preview.left && x < preview.right && y >= preview.top && y < preview.bottom;
        (in ? inside : outside) += differs ? 1 : 0;
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 1000) << "the preview shows the track";
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
