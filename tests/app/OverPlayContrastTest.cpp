// Every text of the screens drawn over a running game stands out from what
// lies behind it, a contrast ratio of 4.5 : 1 at least
// (tests/support/TextContrast.h), through whole frames of the program: the
// scoring details (Alt+F3), which tints its boxes with the menu colour
// cycles. Each screen is checked with the cycles held at each colour of the
// table, at rest and with the pointer over its texts in turn.
#include <gtest/gtest.h>

#include "common/FrameState.h"
#include "scores/ScoreOverlays.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/support/TextContrast.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr uint8_t kAlt = 0x38, kF3 = 0x3D;

class OverPlayContrastTest : public FrontEndFrames {
 protected:
  void TearDown() override {
    gFrontEnd.scoringDetailsShown = 0;
    gScoringDetailsEntry = 1;
    gPictureEffectsOn = 1;
    gQuickTumblixSeats = 0;
    FrontEndFrames::TearDown();
  }
  // A four-player game running for a few frames, the pointer away.
  static void Play() {
    ASSERT_EQ(StartQuickTumblix(4), 1);
    gArena.screenState = ScreenTumblixPlay;
    MoveTo({450, 300});
    Frames(10);
  }
};

// The scoring details of player 1: white text on boxes of the four cycles
// at alpha 70 (145 under the pointer) over the game. Under the pointer the
// thirteen rows are alike: the first two of them.
TEST_F(OverPlayContrastTest, TheScoringDetailsReadAtEveryTint) {
  ASSERT_NO_FATAL_FAILURE(Play());
  testsupport::PressKeys({kAlt, kF3});
  ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
  contrast::Leave leave;
  leave.hover = [](const DrawnText& t) { return t.ink.top < 190 || t.ink.top > 420; };
  contrast::ExpectEveryTextStandsOut(
      gArena, 400, 595, [] { return gFrontEnd.scoringDetailsShown == 1; }, leave);
  contrast::ShootWithTheCycles(gArena, "scoring-details");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
