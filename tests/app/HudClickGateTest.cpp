// The screens that take clicks of their own leave the HUD unarmed while they
// run, so the press that leaves them never drags a HUD panel in play; the
// HUD arms itself again once the button is up.
#include <gtest/gtest.h>

#include <cstring>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scores/Hud.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"

namespace {
namespace PEXMORA_UNITY_ID {

class HudClickGateTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true}));
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gFrontEnd.font.FreeTextImages();
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
};

TEST_F(HudClickGateTest, ScreensWithClicksOfTheirOwnDisarmTheHud) {
  struct Case {
    const char* name;
    uint32_t screen;
  };
  const Case cases[] = {
      {"main menu", ScreenMainMenu},
      {"post-game scores", ScreenPostGameScores},
      {"game options", ScreenGameOptions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gArena.screenState = c.screen;
    RunFrame();
    // The button held down over an empty corner; no click is ready.
    const uint8_t down[4] = {0x80, 0, 0, 0};
    plat::InjectMouse(795 - gPointerX, 595 - gPointerY, 0, down);
    gHudDragArmed = 1;
    gClickReady = 0;
    RunFrame();
    EXPECT_EQ(gHudDragArmed, 0u);
    const uint8_t up[4] = {};
    plat::InjectMouse(0, 0, 0, up);
    RunFrame();
  }
}

// In play the HUD arms itself again whenever the button is up.
TEST_F(HudClickGateTest, PlayRearmsTheHudOnceTheButtonIsUp) {
  gArena.screenState = ScreenTumblixPlay;
  gHudDragArmed = 0;
  const uint8_t up[4] = {};
  plat::InjectMouse(0, 0, 0, up);
  RunFrame();
  RunFrame();
  EXPECT_EQ(gHudDragArmed, 1u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
