// The controls that follow a held press, through whole frames: the race
// menu's animation knob, the frame-rate panel (over the main menu, and over
// a race, which hides the pointer) and blackjack's wager knob. In the frame
// the pointer lands on one with the button going down, the control takes
// the press where the pointer is in that frame; it then follows the held
// button however far the pointer moves in a frame, and a later press away
// from it leaves it where it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "arcade/VeloxaRace.h"
#include "tablegames/Blackjack.h"
#include "tablegames/CardTable.h"
#include "tests/app/PressTable.h"
#include "tests/app/TableWays.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;

struct Carried {
  const char* name;
  std::function<void()> enter;
  // A point of the control for the hit box's corner to land on.
  std::function<Point()> grip;
  // Where the control stands, and where it stands for the pointer at p.
  std::function<Point()> place;
  std::function<Point(Point)> follows;
  // The held drag's steps, one frame each.
  std::vector<Point> drag;
  // A press away from where the drag left the control.
  Point away;
};

class PointerInTheFrameTest : public PressFrames, public ::testing::WithParamInterface<Carried> {
 protected:
  void TearDown() override {
    gFrontEnd.fpsPanelShown = 0;
    PressFrames::TearDown();
  }
};

// The race menu over a race, as Esc opens it.
void RaceMenu() {
  ASSERT_NO_FATAL_FAILURE(PressFrames::Race());
  PressFrames::Tap({kEsc});
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
}

void FrameRatePanelOver(const std::function<void()>& screen) {
  ASSERT_NO_FATAL_FAILURE(screen());
  gFrontEnd.fpsPanelShown = 1;
  PressFrames::MoveTo(kAway);
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gFrontEnd.fpsPanelX, 700);
}

Point FrameRatePanel() { return {gFrontEnd.fpsPanelX, gFrontEnd.fpsPanelY}; }

const Carried kCarried[] = {
    {"TheRaceMenusKnob", RaceMenu, [] { return Point{gRaceSliderX + 2, 355}; },
     [] { return Point{gRaceSliderX, 0}; }, [](Point p) { return Point{std::clamp(p.x, 65, 290), 0}; },
     {{200, 356}, {120, 352}, {260, 358}, {70, 355}},
     {400, 500}},
    {"TheFrameRatePanel", [] { FrameRatePanelOver(PressFrames::MainMenu); },
     [] { return Point{gFrontEnd.fpsPanelX + 20, gFrontEnd.fpsPanelY + 15}; }, FrameRatePanel,
     [](Point p) { return p; }, {{600, 200}, {760, 560}, {640, 90}, {740, 400}}, {600, 480}},
    {"TheFrameRatePanelOverARace", [] { FrameRatePanelOver(PressFrames::Race); },
     [] { return Point{gFrontEnd.fpsPanelX + 20, gFrontEnd.fpsPanelY + 15}; }, FrameRatePanel,
     [](Point p) { return p; }, {{640, 120}, {420, 360}, {500, 500}}, {200, 300}},
    {"BlackjacksWagerKnob", table_ways::BlackjackWager, [] { return Point{170, gBlackjack.knobY + 2}; },
     [] { return Point{0, gBlackjack.knobY}; },
     [](Point p) { return Point{0, p.y >= 95 ? 95 : (p.y <= 25 ? 22 : p.y)}; },
     {{170, 40}, {172, 90}, {168, 30}, {170, 110}, {170, 10}},
     {400, 300}},
};

TEST_P(PointerInTheFrameTest, AHeldPressKeepsWhatItTookInItsFirstFrame) {
  const Carried& c = GetParam();
  // Where the hit box lies from the pointer, as the menu shows it.
  const Point box{gPointerBob.x - gPointerX, gPointerBob.y - gPointerY};
  ASSERT_NO_FATAL_FAILURE(c.enter());
  // The pointer lands with the button going down in one frame.
  const Point grip = c.grip();
  const Point land{grip.x - box.x, grip.y - box.y};
  DragTo(land);
  Point want = c.follows(land), now = c.place();
  EXPECT_TRUE(now.x == want.x && now.y == want.y)
      << "the press that lands at (" << land.x << ", " << land.y << ") takes the control: it stands at (" << now.x
      << ", " << now.y << "), not (" << want.x << ", " << want.y << ")";
  for (const Point& p : c.drag) {
    DragTo(p);
    want = c.follows(p), now = c.place();
    EXPECT_TRUE(now.x == want.x && now.y == want.y)
        << "carried to (" << p.x << ", " << p.y << ") in one frame, it stands at (" << now.x << ", " << now.y
        << "), not (" << want.x << ", " << want.y << ")";
  }
  Release();
  const Point left = c.place();
  MoveTo(c.away);
  MoveTo(c.away);
  Press(2);
  Release();
  now = c.place();
  EXPECT_TRUE(now.x == left.x && now.y == left.y) << "a press at (" << c.away.x << ", " << c.away.y
                                                  << ") away from it leaves it at (" << left.x << ", " << left.y
                                                  << "), not (" << now.x << ", " << now.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Controls, PointerInTheFrameTest, ::testing::ValuesIn(kCarried),
                         [](const ::testing::TestParamInfo<Carried>& info) { return std::string(info.param.name); });

}  // namespace PEXMORA_UNITY_ID
}  // namespace
