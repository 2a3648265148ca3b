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
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::HoldKey;

class ParticleSettingsFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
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
};

TEST_F(ParticleSettingsFrameTest, EscClosesTheScreenWithoutSavingAndPutsTheArenaBack) {
  std::filesystem::remove("partfx.pfx");  // the start-up made it empty
  gArena.screenState = ScreenEditors;
  gEditorSelector = 2;
  gParticleTime[0] = 321;
  for (int i = 0; i < 3; ++i) RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenEditors);
  EXPECT_EQ(gArena.originX, 400);  // the screen's own arena placement
  EXPECT_EQ(gArena.rows, 10);
  HoldKey(0x01);
  RunFrame();
  HoldKey(0);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gArena.rows, 28);
  EXPECT_NE(gArena.originX, 400);
  EXPECT_FALSE(std::filesystem::exists("partfx.pfx"));
  EXPECT_EQ(gParticleTime[0], 321);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
