// The picture level through whole frames of the program: with the sample
// level that the asset maker lays into the level editor's folder, the
// start-up picks it, a game plays in front of it, and a click on its ember
// vent makes the vent erupt once per press.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scenery/LevelScenery.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::MouseBy;
using testsupport::At;

class LevelSceneryFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The generated art beside the program, the sample level among it.
    testsupport::LinkGeneratedArt(true);
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gFrontEnd.inGameMenuOpen = 0;
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
};

TEST_F(LevelSceneryFrameTest, AGamePlaysInFrontOfTheSampleLevelAndAClickMakesItsVentErupt) {
  // The start-up picked the editor's level and loaded its six pictures.
  EXPECT_EQ(gLevelNumber, 5);
  ASSERT_EQ(gLevelScenery.levelKind, kLevelPicture);
  ASSERT_EQ(gLevelScenery.PictureCount(), 6);
  EXPECT_STREQ(gLevelScenery.levelImage.frames[0].title, "Ember Night");
  for (int p = 0; p < 6; ++p) EXPECT_NE(gLevelScenery.pictureBobs[p].frames[0], nullptr) << p;

  ASSERT_EQ(StartQuickTumblix(4), 1);
  Frames(3);
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  // Left of the arena the sky and the hills are drawn, not black.
  EXPECT_NE(testsupport::PixelAt(100, 200), 0);
  EXPECT_NE(testsupport::PixelAt(20, 560), 0);

  // The vent (picture 5), quiet for the test; the pointer onto it.
  const BOB& vent = gLevelScenery.pictureBobs[5];
  BurstGroup& g = gLevelScenery.burstGroups[5];
  ASSERT_EQ(g.started, 1u);
  g.phase = 1;
  g.phaseLength = 1.0e6f;
  At(vent.x + vent.width / 2, vent.y + vent.height / 2);
  int eruptions = 0;
  int phase = g.phase;
  const auto frames = [&](int n, bool left) {
    for (int i = 0; i < n; ++i) {
      MouseBy(0, 0, testsupport::Left(left));
      RunFrame();
      if (phase == 1 && g.phase == 0) ++eruptions;
      phase = g.phase;
    }
  };
  frames(10, true);  // one press, held
  EXPECT_EQ(eruptions, 1);
  frames(2, false);
  g.phase = phase = 1;
  g.phaseLength = 1.0e6f;
  frames(3, true);  // the next press
  EXPECT_EQ(eruptions, 2);
  frames(1, false);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
