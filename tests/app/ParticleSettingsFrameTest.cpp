// The particle settings screen through whole frames of the program, opened
// as the tools menu opens it (the editors hub with selector 2).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scenery/effects/ParticleSettingsScreen.h"
#include "tests/TempFolder.h"

namespace {

class ParticleSettingsFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_EQ(InitGame(0), 1);
    Keys(0);
    const uint8_t up[4] = {};
    plat::InjectMouse(0, 0, 0, up);
    ASSERT_EQ(InitKeyboard(), 1);
    ASSERT_EQ(InitMouse(), 1);
    gTransitionActive = 0;
    gTransitionRequest = 0;
    RunFrame();
  }
  void TearDown() override {
    plat::EndInputInjection();
    ShutdownDirectInput();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Keys(int code) {
    uint8_t state[256] = {};
    if (code) state[code] = 0x80;
    plat::InjectKeys(state);
  }
};

}  // namespace

TEST_F(ParticleSettingsFrameTest, EscClosesTheScreenWithoutSavingAndPutsTheArenaBack) {
  std::filesystem::remove("partfx.pfx");  // the start-up made it empty
  gArena.screenState = ScreenEditors;
  gEditorSelector = 2;
  gParticleTime[0] = 321;
  for (int i = 0; i < 3; ++i) RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenEditors);
  EXPECT_EQ(gArena.originX, 400);  // the screen's own arena placement
  EXPECT_EQ(gArena.rows, 10);
  Keys(0x01);
  RunFrame();
  Keys(0);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gArena.rows, 28);
  EXPECT_NE(gArena.originX, 400);
  EXPECT_FALSE(std::filesystem::exists("partfx.pfx"));
  EXPECT_EQ(gParticleTime[0], 321);
}
