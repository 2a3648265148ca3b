// What a screen shows stays in sight under Ctrl+A's overlay and the jukebox
// panel, on the screens that neither the drawn-controls checks nor the press
// table bring up: the how-to-play screen, where the game types play one
// after another behind the stage's panel (the other screens are scanned
// with those checks' scenes and rows: OverlayScan.h); and under the level
// list that F9 opens over the pause screen, outside its page's panel.
#include <gtest/gtest.h>

#include "common/ScreenStates.h"
#include "options/ControllerPointer.h"
#include "scenery/LevelScenery.h"
#include "tumblix/QuickStart.h"
#include "tests/app/OverlayScan.h"
#include "tests/app/PressTable.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;

class OverlaysOverScreensTest : public PressFrames {};

// The instructions' Tumblix topic, then its "how to play".
void HowToPlay() {
  PressFrames::ByLabel(8);
  PressFrames::HeldClick({140, 90 + 55 * 2 + 10});  // the Tumblix topic
  PressFrames::MoveTo(kAway);
  PressFrames::HeldClick({360, 505});  // "how to play"
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenHowToPlay);
}

TEST_F(OverlaysOverScreensTest, HowToPlayStaysInSightUnderTheOverlays) {
  overlay_scan::ExpectNothingVanishesUnderTheOverlays(HowToPlay);
}

// A one-player game paused with P: the pause screen, the game under it.
void PauseScreen() {
  gLevelEditorOpen = 0;
  ASSERT_EQ(StartQuickTumblix(1), 1);
  gArena.screenState = ScreenTumblixPlay;
  PressFrames::MoveTo({450, 300});
  PressFrames::Tap({0x19});
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
}

TEST_F(OverlaysOverScreensTest, PauseScreenStaysInSightUnderTheLevelList) {
  ASSERT_NO_FATAL_FAILURE(PauseScreen());
  const uint32_t wheel = gWheelResizesPointer;
  const auto frame = [] { PressFrames::MoveTo(kAway); };
  frame();
  bool over = false;
  // The page's background panel, (10, 10, 775 x 580), is where the list
  // lies; it draws the running level under it over the whole screen.
  const overlay_scan::Scan scan = overlay_scan::ScanOverlay(
      frame,
      [&] {
        Tap({kF9});
        over = gLevelEditorOpen == 1 && gArena.screenState == ScreenLevelEditor;
      },
      [] { gLevelEditorOpen = 0; }, {Rect{10, 10, 785, 590}});
  gWheelResizesPointer = wheel;
  ASSERT_TRUE(over);
  EXPECT_GT(scan.stable, 0u);
  EXPECT_TRUE(scan.vanished.empty()) << "under the level list the pause screen no longer shows, clear of it, "
                                     << overlay_scan::Describe(scan.vanished);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
