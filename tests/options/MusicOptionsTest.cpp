// The music and display screen through whole frames of the program: its
// switches, the block style, the sample tiles, the texture animation and
// "exit", with injected mouse input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Binding.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "options/MusicOptions.h"
#include "options/controls/Keyset.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameTypeSettings.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::At;
using testsupport::kLeftButton;

class MusicOptionsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gArena.screenState = ScreenMusicOptions;
    At(100, 580);
    At(100, 580);
    ASSERT_EQ(gArena.screenState, ScreenMusicOptions);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // A click with a frame's rest first: the pointer's place is seen a frame late.
  static void ClickAt(int x, int y) { testsupport::TapAt(x, y, 1); }
  static GameTypeSettings& S() { return *gArena.settings; }
};

// Music: off -> midi -> cd player -> off, word 10 following; a value the
// jukebox left (3) shows nothing and a click only sets word 10.
TEST_F(MusicOptionsTest, MusicCyclesAndWord10Follows) {
  struct Case {
    int32_t before, after, word10;
  } cases[] = {{0, 1, 1}, {1, 2, 1}, {2, 0, 0}, {3, 3, 1}, {4, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    S().WriteWord(79, c.before);
    S().WriteWord(10, c.before == 3 ? 0 : 7);
    At(120, 85);
    At(120, 85);
    // One frame of the screen with the button down (the program's frame
    // would start or stop the jukebox on the new word 10 afterwards).
    gMouseButtons[0] = 0x80;
    gClickReady = 1;
    gMenuScreens.RunMusicOptions();
    gMouseButtons[0] = 0;
    EXPECT_EQ(S().ReadWord(79), c.after);
    EXPECT_EQ(S().ReadWord(10), c.word10);
  }
}

// The off/on switches flip their setting; other values stay.
TEST_F(MusicOptionsTest, SwitchesToggleOnlyTheirValues) {
  struct Case {
    const char* name;
    int y;
    int word;  // -1: the frame-rate panel
  } cases[] = {{"texture animation", 170, 4}, {"mini levels", 280, 80}, {"screen swipes", 390, 88},
               {"frame rate", 500, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = [&] { return c.word < 0 ? static_cast<int32_t>(gFrontEnd.fpsPanelShown) : S().ReadWord(c.word); };
    const auto write = [&](int32_t v) {
      if (c.word < 0) gFrontEnd.fpsPanelShown = static_cast<uint32_t>(v);
      else S().WriteWord(c.word, v);
    };
    for (int32_t start : {0, 1, 5}) {
      write(start);
      ClickAt(120, c.y);
      EXPECT_EQ(read(), start == 5 ? 5 : 1 - start) << start;
    }
    write(0);
  }
}

// The block style's arrows wrap within 0..5.
TEST_F(MusicOptionsTest, BlockStyleWraps) {
  struct Case {
    int32_t before;
    int arrowY;
    int32_t after;
  } cases[] = {{5, 405, 0}, {2, 405, 3}, {0, 515, 5}, {3, 515, 2}};
  for (const Case& c : cases) {
    gArena.blockStyle = c.before;
    ClickAt(310, c.arrowY);
    EXPECT_EQ(gArena.blockStyle, c.after) << c.before;
  }
}

// Sample tiles: a click steps within 16k..16k+15 and wraps; timed changes
// never pick 16k+15 nor the hovered tile; the reset never gives 0 to tile 0.
TEST_F(MusicOptionsTest, SampleTilesStayInTheirGroups) {
  const int centre[7][2] = {{385, 430}, {495, 430}, {605, 430}, {715, 430}, {403, 490}, {549, 490}, {695, 490}};
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    gSampleTiles[k] = 16 * k + 14;
    gSampleTileDue = 0;
    gSampleTileTimer = -1e9f;  // no timed change meanwhile
    ClickAt(centre[k][0], centre[k][1]);
    EXPECT_EQ(gSampleTiles[k], 16 * k + 15);
    ClickAt(centre[k][0], centre[k][1]);
    EXPECT_EQ(gSampleTiles[k], 16 * k);
  }
  gSampleTileTimer = 0.0f;
  At(100, 580);
  for (int round = 0; round < 40; ++round) {
    gSampleTilesReset = 1;
    gSampleTileDue = 1;
    const int32_t turnTile = gSampleTileOrder[gSampleTileTurn];
    At(100, 580);
    for (int k = 0; k < 7; ++k) {
      EXPECT_GE(gSampleTiles[k], k == 0 ? 1 : 16 * k) << k;
      EXPECT_LE(gSampleTiles[k], 16 * k + (k == 0 ? 15 : 14)) << k;
    }
    (void)turnTile;
  }
  // The hovered tile keeps its value when its turn comes.
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    At(centre[k][0], centre[k][1]);
    gSampleTileNewOrder = 0;
    gSampleTileTurn = 0;
    gSampleTileOrder[0] = k;
    gSampleTiles[k] = 16 * k + 3;
    gSampleTileDue = 1;
    At(centre[k][0], centre[k][1]);
    EXPECT_EQ(gSampleTiles[k], 16 * k + 3);
    EXPECT_EQ(gSampleTileTurn, 1);
  }
}

// The sample textures advance only with "Animate Arena" on, once each time
// the timer, growing by twice the speed factor a frame, passes 30.
TEST_F(MusicOptionsTest, SampleTexturesAnimateWithWord4) {
  struct Case {
    int32_t animate;
    float speed;
    int frames;
    int32_t frameAfter;
  } cases[] = {{0, 1.0f, 60, 0}, {1, 1.0f, 15, 1}, {1, 1.0f, 14, 0}, {1, 2.0f, 8, 1}, {1, 1.0f, 45, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animate << " " << c.speed << " " << c.frames);
    S().WriteWord(4, c.animate);
    gSampleFrame = 0;
    gSampleFrameTimer = 0.0f;
    for (int i = 0; i < c.frames; ++i) {
      gSpeedFactor = c.speed;
      gMenuScreens.RunMusicOptions();
    }
    EXPECT_EQ(gSampleFrame, c.frameAfter);
  }
  gSpeedFactor = 1.0f;
}

// "exit" leaves for the main menu, storing player 0's bindings in keyset 0
// and asking for new tiles (taken in the same frame); the screen captures
// every input source.
TEST_F(MusicOptionsTest, ExitLeavesAndCaptureIsEverything) {
  EXPECT_EQ(gMenuScreens.captureMode, CaptureEverything);
  EXPECT_EQ(gPollJoystick, 1u);
  // Player 0's live bindings differ from keyset 0 until "exit" stores them.
  PlayerSeat* seat = gMenuScreens.playerControls[0];
  ASSERT_NE(seat, nullptr);
  seat->bindings[2][1] = Binding{0x39, BindingDeviceKeyboard, 0, 0};  // spin, second alternate: Space
  seat->bindings[3][0] = Binding{7, BindingDeviceController, 2, 0};   // drop: a controller button, slot 2
  gMenuScreens.keysets[0].entries[KeysetSpin][1] = Binding{};
  gMenuScreens.keysets[0].entries[KeysetDrop][0] = Binding{};
  At(680, 565);
  At(680, 565);
  At(680, 565, kLeftButton);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  const Binding& spin = gMenuScreens.keysets[0].entries[KeysetSpin][1];
  EXPECT_EQ(spin.code, 0x39);
  EXPECT_EQ(spin.device, static_cast<uint32_t>(BindingDeviceKeyboard));
  const Binding& drop = gMenuScreens.keysets[0].entries[KeysetDrop][0];
  EXPECT_EQ(drop.code, 7);
  EXPECT_EQ(drop.device, static_cast<uint32_t>(BindingDeviceController));
  EXPECT_EQ(drop.slot, 2);
}

// The title bar names the live game type; a name that fills its field
// without an end is cut at the field.
TEST_F(MusicOptionsTest, TitleBarNamesTheGameType) {
  // The screen's own step (the frame reuses the buffer after it).
  std::snprintf(gGameTypeImage.name, sizeof gGameTypeImage.name, "%s", "Marathon Run");
  gMenuScreens.RunMusicOptions();
  EXPECT_STREQ(gTextBuffer, "Marathon Run");
  std::memset(gGameTypeImage.name, 'Z', sizeof gGameTypeImage.name);
  gMenuScreens.RunMusicOptions();
  EXPECT_EQ(std::string(gTextBuffer), std::string(sizeof gGameTypeImage.name - 1, 'Z'));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
