// The options screen through whole frames of the program: opened from a
// running four-player game with Esc, its exits, its page switches, the game
// options page's toggles and player columns, the cheats page and the sound
// page, all with injected keys and mouse.
#include <gtest/gtest.h>

#include <cstring>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "engine/Slider.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::HoldKey;
using testsupport::PressKey;
using testsupport::MouseBy;
using testsupport::MouseTo;
using testsupport::At;
using testsupport::ClickAt;
using testsupport::kNoButton;
using testsupport::kLeftButton;

constexpr int kEsc = 0x01;

class OptionsScreenTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartQuickGameForTest(4, 3));
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    gMenuScreens.optionsReturnScreen = ScreenMainMenu;  // as constructed
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static GameTypeSettings& S() { return *gArena.settings; }
  // The options screen opened on the cheats page.
  static void OpenCheats() {
    OpenOptions();
    ClickAt(30, 372);
    ASSERT_EQ(gArena.screenState, ScreenCheatOptions);
  }
  // Esc in play opens the options screen on the game options page.
  static void OpenOptions() {
    At(700, 300);  // out of the way: over the arena
    MouseTo(150, 250, kNoButton);  // and off the exits
    PressKey(kEsc);
    ASSERT_EQ(gArena.screenState, ScreenGameOptions);
  }
};

// Start-up hands the seats the option art's player tags 0..3, made at their
// 16 x 16 size.
TEST_F(OptionsScreenTest, SeatsShowThePlayerTags) {
  for (int k = 0; k < 4; ++k) {
    ASSERT_NE(gMenuScreens.playerControls[k], nullptr);
    EXPECT_EQ(gMenuScreens.playerControls[k]->tagBob, &gMenuScreens.playerTags[k]) << k;
    EXPECT_NE(gMenuScreens.playerTags[k].state, 0) << k;
    EXPECT_EQ(gMenuScreens.playerTags[k].width, 16) << k;
  }
}

// Play's way in returns to play; the second exit label leaves to the main
// menu and makes that the return screen until play opens the options again.
TEST_F(OptionsScreenTest, ExitsReturnToPlayOrLeaveToTheMainMenu) {
  struct Case {
    const char* name;
    int x, y;  // a click here; x < 0: Esc
    uint32_t state;
    int32_t returnScreen;
  } cases[] = {
      {"Esc", -1, -1, ScreenTumblixPlay, 1},
      {"right of x 540", 650, 300, ScreenTumblixPlay, 1},
      {"the preview box", 100, 520, ScreenTumblixPlay, 1},
      {"the first exit label", 420, 582, ScreenTumblixPlay, 1},
      {"the second exit label", 420, 542, ScreenMainMenu, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (gArena.screenState != ScreenTumblixPlay) {
      ASSERT_EQ(StartQuickTumblix(4), 1);
      Frames(2);
    }
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
    OpenOptions();
    EXPECT_EQ(gMenuScreens.optionsReturnScreen, 1);
    EXPECT_EQ(gArena.originX, 510) << "the live arena beside the pages";
    Frames(2);
    EXPECT_EQ(gArena.screenState, ScreenGameOptions) << "the screen stays until an exit";
    EXPECT_EQ(gMenuScreens.previewShapesState, 1);
    if (c.x < 0) {
      PressKey(kEsc);
    } else {
      ClickAt(c.x, c.y);
    }
    EXPECT_EQ(gArena.screenState, c.state);
    EXPECT_EQ(gMenuScreens.optionsReturnScreen, c.returnScreen);
    EXPECT_EQ(gMenuScreens.previewShapesState, 0) << "the preview shapes go with the screen";
    EXPECT_EQ(gFrontEnd.pointerHover, 0u);
  }
}

// The preview shape chosen by the page rests (state 7) and turns (state 6)
// by the page's two timers.
TEST_F(OptionsScreenTest, ThePreviewShapeRestsAndTurns) {
  ASSERT_EQ(StartQuickTumblix(4), 1);
  Frames(2);
  OpenOptions();
  ASSERT_EQ(gArena.screenState, ScreenGameOptions);
  struct Case {
    uint32_t spinning;
    int32_t state;
  };
  for (const Case c : {Case{0, 7}, Case{1, 6}, Case{0, 7}}) {
    SCOPED_TRACE(c.spinning);
    gPreviewSpinOn = c.spinning;
    gPreviewPhaseStart = 0;
    gPreviewPhaseTick = plat::TickCount();
    gPreviewSpinTime = gPreviewRestTime = 1000000;
    Frames(3);
    const int s = gMenuScreens.previewShapeSelected;
    ASSERT_GE(s, 0);
    ASSERT_LT(s, 7);
    const BOB& shape = gMenuScreens.previewShapes[s];
    ASSERT_NE(shape.state, 0u);
    EXPECT_EQ(shape.workInts[0], c.state);
  }
}

// A page that switches to a page tested later in the hub has that page run
// in the same frame: the sound page's Back runs the cheats page at once (its
// bag-size slider is placed in that frame).
TEST_F(OptionsScreenTest, APageSwitchRunsTheNewPageThatFrame) {
  OpenOptions();
  ClickAt(30, 372);  // the cheats tab
  ASSERT_EQ(gArena.screenState, ScreenCheatOptions);
  ClickAt(440, 538);  // "Extras"
  ASSERT_EQ(gArena.screenState, ScreenSoundOptions);
  At(300, 583);
  gIntSliders[3].x = 1;
  MouseBy(0, 0, kLeftButton);
  RunFrame();
  MouseBy(0, 0, kNoButton);
  EXPECT_EQ(gArena.screenState, ScreenCheatOptions);
  EXPECT_EQ(gIntSliders[3].x, 360) << "the cheats page ran in the frame of the switch";
}

// The Back of the computer-player and camera pages: word 80 set, the game
// options page again, the weights rebuilt, and with cheats on the minimum
// speed at 0.1 and the results off the official tables.
TEST_F(OptionsScreenTest, CommonBackStep) {
  for (int cheats : {0, 1}) {
    SCOPED_TRACE(cheats);
    if (gArena.screenState != ScreenGameOptions) OpenOptions();
    S().cheatsOn = cheats;
    S().WriteWord(80, 0);
    gFrontEnd.officialRules = 1;
    ClickAt(40, 341);  // the computer-player tab
    ASSERT_EQ(gArena.screenState, ScreenComputerPlayerOptions);
    S().minimumSpeed = 2.0f;
    gArena.shapeWeights[0].weight = 0;
    ClickAt(300, 565);  // Back, at y 556 on this page
    EXPECT_EQ(gArena.screenState, ScreenGameOptions);
    EXPECT_EQ(S().ReadWord(80), 1);
    EXPECT_EQ(gArena.shapeWeights[0].hi, 0) << "the ranges were rebuilt";
    if (cheats) {
      EXPECT_FLOAT_EQ(S().minimumSpeed, 0.1f);
      EXPECT_EQ(gFrontEnd.officialRules, 0u);
    } else {
      EXPECT_FLOAT_EQ(S().minimumSpeed, 2.0f);
      EXPECT_EQ(gFrontEnd.officialRules, 1u);
    }
    gArena.shapeWeights[0].weight = 16;
  }
}

// The computer-player page's two values under tile 26: the valley penalty
// (-50..100) and the mistakes switch (0..1), each stepped by its arrow.
TEST_F(OptionsScreenTest, ComputerPlayerValleyAndMistakes) {
  OpenOptions();
  ClickAt(40, 341);  // the computer-player tab
  ASSERT_EQ(gArena.screenState, ScreenComputerPlayerOptions);
  RunFrame();
  struct Case {
    int widget;
    int32_t* value;
    int dy;
    int32_t from, to;
  };
  const Case cases[] = {
      {30, &gArena.valleyPenalty(), 20, 5, 6},
      {30, &gArena.valleyPenalty(), 20, 100, 100},
      {31, &gArena.cpuErrorsAllowed(), 40, 0, 1},
      {31, &gArena.cpuErrorsAllowed(), 40, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widget);
    *c.value = c.from;
    RunFrame();
    const Slider& w = gIntSliders[c.widget];
    EXPECT_EQ(w.intValue, c.value);
    EXPECT_EQ(w.x, gOptionTiles[26].x);
    EXPECT_EQ(w.y, gOptionTiles[26].y + c.dy);
    // The increase arrow, held down until the value moves (the step rate
    // follows the frame rate), or for 60 frames at the top of the range.
    const int x = w.x + w.width + w.arrowWidth / 2, y = w.y - w.arrowHeight / 2;
    At(x, y);
    for (int i = 0; i < (c.to > c.from ? 400 : 60) && *c.value == c.from; ++i) {
      MouseBy(0, 0, kLeftButton);
      RunFrame();
    }
    MouseBy(0, 0, kNoButton);
    RunFrame();
    if (c.to > c.from) {
      EXPECT_GT(*c.value, c.from);
      EXPECT_LE(*c.value, c.to == 1 ? 1 : 100);
    } else {
      EXPECT_EQ(*c.value, c.to);
    }
    EXPECT_EQ(gArena.screenState, ScreenComputerPlayerOptions);
  }
  gArena.valleyPenalty() = 5;
  gArena.cpuErrorsAllowed() = 0;
}

// Smart Shadow steps 0, 1, 2, 0 and leaves 3 alone; Real Time follows the
// game type's lock in word 65.
TEST_F(OptionsScreenTest, SmartShadowAndRealTime) {
  OpenOptions();
  struct Case {
    int from, to;
  } shadow[] = {{0, 1}, {1, 2}, {2, 0}, {3, 3}, {5, 5}};
  for (const Case& c : shadow) {
    S().smartShadow = c.from;
    RunFrame();
    ClickAt(30, 170);
    EXPECT_EQ(S().smartShadow, c.to) << c.from;
  }
  struct Lock {
    int lock, from, to;
  } realTime[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}, {1, 1, 1}, {2, 0, 1}, {2, 1, 0}, {-1, 1, 0}};
  for (const Lock& c : realTime) {
    S().WriteWord(65, c.lock);
    S().WriteWord(5, c.from);
    RunFrame();
    ClickAt(30, 80);
    EXPECT_EQ(S().ReadWord(5), c.to) << "lock " << c.lock << " from " << c.from;
  }
  EXPECT_EQ(gArena.screenState, ScreenGameOptions);
}

// Who plays: the player columns under the limits of words 62 (most
// players), 67 (fewest), 63 (most computers), 64 (most humans) and 69 (most
// active seats).
TEST_F(OptionsScreenTest, PlayerColumnRules) {
  OpenOptions();
  struct Case {
    const char* name;
    int players, minPlayers, maxPlayers, maxComputers, maxHumans, maxActive;
    int x, y;  // the click
    bool right;
    int playersAfter;
    int seat;  // the seat checked, -1 none
    uint32_t computerAfter, activeAfter;
  } cases[] = {
      {"one-player type: player 2 stays out", 1, 0, 1, 4, 4, 4, 270, 8, false, 1, -1, 0, 0},
      {"minimum 2: player 1 cannot leave", 2, 2, 4, 4, 4, 4, 190, 8, false, 2, -1, 0, 0},
      {"minimum 0: player 1 leaves, count 0", 1, 0, 4, 4, 4, 4, 190, 8, false, 0, -1, 0, 0},
      {"player 3 out of play", 3, 0, 4, 4, 4, 4, 350, 7, false, 2, -1, 0, 0},
      {"player 3 in play with the right button", 2, 0, 4, 4, 4, 4, 350, 7, true, 3, -1, 0, 0},
      {"player 1 cannot be made inactive", 2, 0, 4, 4, 4, 4, 190, 141, false, 2, 0, 0, 1},
      {"player 1 computer with one human", 2, 0, 4, 4, 4, 4, 185, 121, false, 2, 0, 1, 1},
      {"player 2 computer under word 63 = 0", 2, 0, 4, 0, 4, 4, 270, 121, false, 2, 1, 0, 1},
      {"player 2 computer", 2, 0, 4, 4, 4, 4, 270, 121, false, 2, 1, 1, 1},
      {"player 2 inactive under word 69 = 2", 2, 0, 4, 4, 4, 2, 275, 141, false, 2, 1, 0, 1},
      {"player 2 inactive", 2, 0, 4, 4, 4, 4, 275, 141, false, 2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S().WriteWord(13, c.players);
    S().WriteWord(67, c.minPlayers);
    S().WriteWord(62, c.maxPlayers);
    S().WriteWord(63, c.maxComputers);
    S().WriteWord(64, c.maxHumans);
    S().WriteWord(69, c.maxActive);
    // Seat 0 a person, the others people too (one human counted in word 15).
    for (int k = 0; k < 4; ++k) {
      gMenuScreens.playerControls[k]->computer = 0;
      gMenuScreens.playerControls[k]->active = k == 0 ? 1 : 1;
    }
    S().WriteWord(15, 1);
    S().WriteWord(16, 0);
    RunFrame();
    ClickAt(c.x, c.y, testsupport::LeftOrRight(c.right));
    EXPECT_EQ(S().ReadWord(13), c.playersAfter);
    if (c.seat >= 0) {
      EXPECT_EQ(gMenuScreens.playerControls[c.seat]->computer, c.computerAfter);
      EXPECT_EQ(gMenuScreens.playerControls[c.seat]->active, c.activeAfter);
    }
    EXPECT_EQ(gArena.screenState, ScreenGameOptions);
  }
}

// The cheats page's rows step their settings; only Give 'N' Go turns the
// cheats on, and Wait sets word 510.
TEST_F(OptionsScreenTest, CheatsRows) {
  OpenCheats();
  struct Case {
    const char* name;
    int rowY, word, from, to;
    int waitAfter;  // word 510 after the click, -1 not checked
    int cheatsAfter;
  } cases[] = {
      {"Shape Morph 0 -> 1", 25, 134, 0, 1, -1, 0},  {"Shape Morph 3 -> 0", 25, 134, 3, 0, -1, 0},
      {"Give 'N' Go 0 -> 1", 62, 89, 0, 1, 0, 1},    {"Give 'N' Go 2 -> Wait", 62, 89, 2, 3, 1, 1},
      {"Give 'N' Go Wait -> 0", 62, 89, 3, 0, 0, 1}, {"Landings 0 -> 1", 99, 85, 0, 1, -1, 0},
      {"Landings 2 -> 0", 99, 85, 2, 0, -1, 0},      {"Mentor 1 -> 0", 136, 87, 1, 0, -1, 0},
      {"Break Away 0 -> 1", 173, 73, 0, 1, -1, 0},   {"Shape Collision 0 -> 1", 210, 75, 0, 1, -1, 0},
      {"Never Ending 3 -> 0", 247, 105, 3, 0, -1, 0}, {"Even Steven 2 -> 0", 335, 86, 2, 0, -1, 0},
      {"Even Steven 0 -> 1", 335, 86, 0, 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S().cheatsOn = 0;
    S().WriteWord(c.word, c.from);
    S().WriteWord(510, c.from == 3 ? 1 : 0);
    RunFrame();
    ClickAt(300, c.rowY + 20);
    EXPECT_EQ(S().ReadWord(c.word), c.to);
    if (c.waitAfter >= 0) {
      EXPECT_EQ(S().ReadWord(510), c.waitAfter);
      EXPECT_EQ(gArena.giveNGoMode, c.to);
    }
    EXPECT_EQ(S().cheatsOn, c.cheatsAfter);
    EXPECT_EQ(gArena.screenState, ScreenCheatOptions);
  }
  // The title band turns the cheats on, never off.
  S().cheatsOn = 0;
  ClickAt(350, 12);
  EXPECT_EQ(S().cheatsOn, 1);
  ClickAt(350, 12);
  EXPECT_EQ(S().cheatsOn, 1);
}

// Leaving the cheats page (Esc, or its Back) rebuilds the weights; with
// cheats on the minimum speed becomes 0.1 and the results leave the
// official tables, with them off neither changes.
TEST_F(OptionsScreenTest, LeavingTheCheatsPage) {
  struct Case {
    bool esc;
    int cheats;
  } cases[] = {{true, 1}, {true, 0}, {false, 1}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.esc ? "Esc" : "Back") << " cheats " << c.cheats);
    if (gArena.screenState != ScreenTumblixPlay) {
      ASSERT_EQ(StartQuickTumblix(4), 1);
      Frames(2);
    }
    OpenCheats();
    S().cheatsOn = c.cheats;
    S().minimumSpeed = 3.0f;
    gFrontEnd.officialRules = 1;
    gArena.shapeWeights[2].weight = 0;
    if (c.esc) {
      HoldKey(kEsc);
      RunFrame();
      HoldKey(0);
    } else {
      At(300, 583);
      MouseBy(0, 0, kLeftButton);
      RunFrame();
      MouseBy(0, 0, kNoButton);
    }
    EXPECT_EQ(gArena.screenState, ScreenGameOptions);
    EXPECT_EQ(gArena.shapeWeights[2].hi, 0) << "the weights were rebuilt";
    EXPECT_FLOAT_EQ(S().minimumSpeed, c.cheats ? 0.1f : 3.0f);
    EXPECT_EQ(gFrontEnd.officialRules, c.cheats ? 0u : 1u);
    gArena.shapeWeights[2].weight = 14;
    S().cheatsOn = 0;
    PressKey(kEsc);  // and back to play
    EXPECT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
}

// Dragging the bag-size slider refills the bag once, when the button is let
// go, not on every value on the way.
TEST_F(OptionsScreenTest, BagRefilledOnceOnRelease) {
  OpenCheats();
  S().bagCopies = 3;
  At(365, 382);
  S().lineupSlots[0] = 99;  // a refill writes it back
  MouseBy(0, 0, kLeftButton);
  RunFrame();
  for (int step = 0; step < 6; ++step) {
    MouseBy(10, 0, kLeftButton);
    RunFrame();
    EXPECT_EQ(S().lineupSlots[0], 99) << "no refill while dragging, step " << step;
  }
  EXPECT_GT(S().bagCopies, 3);
  MouseBy(0, 0, kNoButton);
  RunFrame();
  EXPECT_EQ(S().lineupSlots[0], 0) << "refilled on release";
  EXPECT_EQ(S().lineupSize, 7 * S().bagCopies);
  S().lineupSlots[0] = 99;
  Frames(3);
  EXPECT_EQ(S().lineupSlots[0], 99) << "once";
}

// The sound page's switches: each row flips its effect (the music row word
// 10), and a second click turns it back on.
TEST_F(OptionsScreenTest, SoundRows) {
  OpenCheats();
  ClickAt(440, 538);  // "Extras"
  ASSERT_EQ(gArena.screenState, ScreenSoundOptions);
  struct Case {
    int row;
    int effect;  // -1: the music switch, word 10
  } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 7}, {8, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    for (uint32_t& on : gSoundEffectOn) on = 1;
    S().WriteWord(10, 1);
    ClickAt(465, 361 + 15 * c.row);
    for (int e = 0; e < 8; ++e) EXPECT_EQ(gSoundEffectOn[e], e == c.effect ? 0u : 1u) << e;
    EXPECT_EQ(S().ReadWord(10), c.effect < 0 ? 0 : 1);
    ClickAt(465, 361 + 15 * c.row);  // and back on
    for (int e = 0; e < 8; ++e) EXPECT_EQ(gSoundEffectOn[e], 1u) << e;
    EXPECT_EQ(gArena.screenState, ScreenSoundOptions);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
