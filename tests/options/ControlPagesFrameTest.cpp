// The controller page and the joystick hotkey page through whole frames of
// the program: opened from a player column of the game options, cells armed
// with clicks and filled by keys and virtual controllers, right clicks,
// "Set Hot Keys", BACK, and the controller's escape.
#include <gtest/gtest.h>

#include <cstring>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "options/controls/ControllerNames.h"
#include "options/controls/ControllerPage.h"
#include "options/controls/JoystickHotkeyPage.h"
#include "options/controls/PadBindings.h"
#include "platform/Controller.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::PressKey;
using testsupport::MoveTo;
using testsupport::RightClickAt;

constexpr int kEsc = 0x01, kKeyK = 0x25, kKeyJ = 0x24;

class ControlPagesFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartQuickGameForTest(4, 3));
    gHotkeyColumn = -1;
    gHotkeyCellArmed = 0;
    gArmedHotkeyRow = -1;
    gHotkeyDisplayMode = 2;
    gKeysetRowArmed = 0;
  }
  void TearDown() override {
    for (int32_t id : pads_) plat::DetachVirtualPad(id);
    DrainControllerEvents();
    testsupport::StopInputForTest();
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    gMenuScreens.optionsReturnScreen = ScreenMainMenu;
    gMenuScreens.hotkeyAssignMode = 0;
    gMenuScreens.captureRow = 0;
    gMenuScreens.captureColumn = -1;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // A click with a frame's rest over the place first.
  static void ClickAt(int x, int y, bool right = false) {
    testsupport::ClickAt(x, y, testsupport::LeftOrRight(right), 1);
  }
  // Esc in play, then the "controls" link of player p's column.
  static void OpenControls(int p) {
    MoveTo(700, 300);
    MoveTo(150, 250);
    PressKey(kEsc);
    ASSERT_EQ(gArena.screenState, ScreenGameOptions);
    const BOB& link = gMenuScreens.pageButtons[14 + 5 * p];
    ASSERT_EQ(link.currFrame, 1) << "a human player in play has the link";
    ClickAt(link.x + link.width / 2, link.y + link.height / 2);
    ASSERT_EQ(gArena.screenState, ScreenControlOptions);
    ASSERT_EQ(gMenuScreens.controlsPlayer, p);
  }
  int32_t Plug() {
    const int32_t id = plat::AttachVirtualPad(true, "Virtual Pad");
    pads_.push_back(id);
    Frames(2);  // the device event reopens the controllers
    return id;
  }
  // The y inside keyset row r (1..8), pointer row r (9..18) and hotkey row r.
  static int KeysetRowY(int r) { return 60 + 17 * (r - 1) + 3; }
  static int PointerRowY(int r) { return 227 + 17 * (r - 9) + 3; }
  static int HotkeyY(int r) { return 48 + 22 * r + 6; }

  std::vector<int32_t> pads_;
};

TEST_F(ControlPagesFrameTest, ACellTakesTheNextKeyInItsColumnAndBackAppliesTheKeyset) {
  OpenControls(1);
  PlayerSeat& seat = *gGameWorld.seats[1];
  const int columnX[3] = {160, 290, 420};
  // "Spin" (row 3) in each alternate column; "Drop" armed from the label
  // column keeps the column last crossed.
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    ClickAt(columnX[c], KeysetRowY(3));
    EXPECT_EQ(gMenuScreens.captureRow, 3);
    EXPECT_EQ(gMenuScreens.captureColumn, c);
    EXPECT_EQ(gKeysetRowArmed, 1u);
    PressKey(kKeyK + c);
    EXPECT_EQ(gMenuScreens.captureRow, 0);
    EXPECT_EQ(gKeysetRowArmed, 0u);
    EXPECT_EQ(gMenuScreens.keysets[1].entries[KeysetSpin][c].code, kKeyK + c);
    EXPECT_EQ(gMenuScreens.keysets[1].entries[KeysetSpin][c].device, BindingDeviceKeyboard);
    EXPECT_NE(seat.bindings[SeatSpin][c].code, kKeyK + c) << "the seat waits for BACK";
  }
  MoveTo(290, 120);
  ClickAt(60, KeysetRowY(4));
  PressKey(kKeyJ);
  EXPECT_EQ(gMenuScreens.keysets[1].entries[KeysetDrop][1].code, kKeyJ);

  ClickAt(250, 530);  // BACK
  EXPECT_EQ(gArena.screenState, ScreenGameOptions);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(seat.bindings[SeatSpin][c].code, kKeyK + c);
  EXPECT_EQ(seat.bindings[SeatDrop][1].code, kKeyJ);
}

TEST_F(ControlPagesFrameTest, APointerRowTakesAControllerInput) {
  OpenControls(0);
  const int32_t pad = Plug();
  EXPECT_STREQ(ControllerCellName(0), "Virtual Pad");
  EXPECT_STREQ(ControllerCellName(1), "Not Connected");
  ClickAt(100, PointerRowY(15));  // "Zoom In"
  EXPECT_EQ(gMenuScreens.captureRow, 15);
  EXPECT_EQ(gMenuScreens.captureColumn, -1);
  plat::SetVirtualPadButton(pad, 3, true);  // Y
  RunFrame();
  plat::SetVirtualPadButton(pad, 3, false);
  RunFrame();
  EXPECT_EQ(gMenuScreens.captureRow, 0);
  const Binding& b = gPadBindingBlocks[0][PadZoomIn];
  EXPECT_EQ(b.code, 3);
  EXPECT_EQ(b.device, BindingDeviceController);
  EXPECT_EQ(b.slot, 0);
}

// A pointer row still armed when "Set Hot Keys" opens the hotkey page must
// not take the next input there as hotkey entry 11..18.
TEST_F(ControlPagesFrameTest, LeavingForTheHotkeyPageDisarms) {
  OpenControls(0);
  ClickAt(100, PointerRowY(16));  // "Zoom Out": pad entry 8, row 16
  ASSERT_EQ(gMenuScreens.captureRow, 16);
  ClickAt(400, 493);  // "Set Hot Keys"
  ASSERT_EQ(gArena.screenState, ScreenJoystickHotkeys);
  EXPECT_EQ(gMenuScreens.hotkeyAssignMode, 1u);
  const Binding before = gPadBindingBlocks[0][16];
  PressKey(kKeyK);
  EXPECT_EQ(gPadBindingBlocks[0][16].code, before.code);
  EXPECT_EQ(gPadBindingBlocks[0][16].device, before.device);
  EXPECT_EQ(gMenuScreens.captureRow, 0);
}

TEST_F(ControlPagesFrameTest, HotkeysAreArmedMarkedAndFilled) {
  OpenControls(2);
  const int32_t pad = Plug();
  ClickAt(400, 493);
  ASSERT_EQ(gArena.screenState, ScreenJoystickHotkeys);
  const int ctrlX = 175 + 50, altX = 282 + 50, keyX = 65 + 50;
  // F3 with Ctrl: "Stats Screen", id 22, pad entry 15.
  ClickAt(ctrlX, HotkeyY(2));
  EXPECT_EQ(gHotkeyColumn, 1);
  EXPECT_EQ(gHotkeyCellArmed, 1);
  EXPECT_EQ(gArmedHotkeyRow, 2);
  EXPECT_EQ(gMenuScreens.captureRow, 15);
  // A second click elsewhere waits for the first cell's input.
  ClickAt(altX, HotkeyY(3));
  EXPECT_EQ(gArmedHotkeyRow, 2);
  EXPECT_EQ(gHotkeyColumn, 1);
  plat::SetVirtualPadButton(pad, 2, true);  // X
  RunFrame();
  plat::SetVirtualPadButton(pad, 2, false);
  RunFrame();
  EXPECT_EQ(gHotkeyCellArmed, 0);
  EXPECT_EQ(gPadBindingBlocks[2][15].code, 2);
  EXPECT_EQ(gPadBindingBlocks[2][15].device, BindingDeviceController);
  EXPECT_EQ(gPadBindingBlocks[1][15].device, 0u) << "only the shown player's block";

  // A right click marks F4+Alt ("Previous Song", id 25, entry 19) always
  // active without arming it; a second one takes the mark off.
  for (int32_t flag : {1, 0}) {
    RightClickAt(altX, HotkeyY(3));
    EXPECT_EQ(gPadBindingBlocks[2][19].extra, flag);
    EXPECT_EQ(gHotkeyCellArmed, 0);
    EXPECT_EQ(gMenuScreens.captureRow, 0);
  }
  // Rows without an assignable cell arm nothing.
  for (int row : {9, 11, 12, 17, 18}) {
    ClickAt(keyX, HotkeyY(row));
    EXPECT_EQ(gHotkeyCellArmed, 0) << row;
  }
  // The mode button steps Cycle -> Hotkey -> Joystick.
  ClickAt(80, 530);
  EXPECT_EQ(gHotkeyDisplayMode, 0);
  ClickAt(80, 530);
  EXPECT_EQ(gHotkeyDisplayMode, 1);
  // BACK returns to the controller page and ends the assignment mode.
  ClickAt(250, 558);
  EXPECT_EQ(gArena.screenState, ScreenControlOptions);
  EXPECT_EQ(gMenuScreens.hotkeyAssignMode, 0u);
}

// Cycle Mode takes turns every 60 frame units, whatever the frame rate.
TEST_F(ControlPagesFrameTest, CycleModeTurnsByFrameUnits) {
  gArena.screenState = ScreenJoystickHotkeys;
  gMenuScreens.hotkeyAssignMode = 1;
  gHotkeyDisplayMode = 2;
  for (const float factor : {1.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(factor);
    gHotkeyBlinkTimer = 0.0f;
    gHotkeyBlinkOn = 0;
    gSpeedFactor = factor;
    const int perTurn = static_cast<int>(60.0f * factor);
    for (int i = 1; i < perTurn; ++i) gMenuScreens.RunJoystickHotkeyPage();
    EXPECT_EQ(gHotkeyBlinkOn, 0);
    gMenuScreens.RunJoystickHotkeyPage();
    EXPECT_EQ(gHotkeyBlinkOn, 1);
    for (int i = 0; i < perTurn; ++i) gMenuScreens.RunJoystickHotkeyPage();
    EXPECT_EQ(gHotkeyBlinkOn, 0);
  }
  gSpeedFactor = 1.0f;
  // Outside Cycle Mode the timer runs but the phase stays.
  gHotkeyDisplayMode = 1;
  for (int i = 0; i < 130; ++i) gMenuScreens.RunJoystickHotkeyPage();
  EXPECT_EQ(gHotkeyBlinkOn, 0);
}

// The controller's "Close/Back" hotkey, marked always active, leaves the
// controller page through its BACK, applying the keysets.
TEST_F(ControlPagesFrameTest, TheControllersEscapeLeavesThroughBack) {
  OpenControls(0);
  const int32_t pad = Plug();
  gMenuScreens.keysets[0].entries[KeysetSwap][2] = Binding{kKeyK, BindingDeviceKeyboard, 0, 0};
  gPadBindingBlocks[0][31] = Binding{1, BindingDeviceController, 0, 1};  // B: Esc
  plat::SetVirtualPadButton(pad, 1, true);
  RunFrame();
  plat::SetVirtualPadButton(pad, 1, false);
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenGameOptions);
  EXPECT_EQ(gGameWorld.seats[0]->bindings[SeatSwap][2].code, kKeyK);
  EXPECT_EQ(gPadEscape, 0u);
}

// A controller drives the pages as the mouse does: its trigger clicks the
// cell under the pointer, and its keyset button puts it into keyset mode,
// where an unmarked hotkey fires (F11's frame-rate panel) once per press.
TEST_F(ControlPagesFrameTest, AControllerClicksAndFiresHotkeysThroughTheFrame) {
  OpenControls(0);
  const int32_t pad = Plug();
  MoveTo(100, PointerRowY(17));  // "Bigger Mouse"
  plat::SetVirtualPadAxis(pad, 5, 30000);  // the right trigger: "Left Click"
  RunFrame();
  plat::SetVirtualPadAxis(pad, 5, 0);
  RunFrame();
  EXPECT_EQ(gMenuScreens.captureRow, 17);
  PressKey(kKeyK);
  EXPECT_EQ(gPadBindingBlocks[0][PadBiggerPointer].code, kKeyK);

  gPadBindingBlocks[0][PadKeysetToggle] = Binding{6, BindingDeviceController, 0, 0};  // start
  gPadBindingBlocks[0][30] = Binding{3, BindingDeviceController, 0, 0};  // Y: "Frame Rate"
  const uint32_t shown = gFrontEnd.fpsPanelShown;
  plat::SetVirtualPadButton(pad, 3, true);
  Frames(2);
  plat::SetVirtualPadButton(pad, 3, false);
  RunFrame();
  EXPECT_EQ(gFrontEnd.fpsPanelShown, shown) << "not in keyset mode";
  plat::SetVirtualPadButton(pad, 6, true);
  Frames(3);
  plat::SetVirtualPadButton(pad, 6, false);
  RunFrame();
  EXPECT_EQ(gPadPointerOn[0], 1u);
  plat::SetVirtualPadButton(pad, 3, true);
  Frames(3);  // held: once
  plat::SetVirtualPadButton(pad, 3, false);
  RunFrame();
  EXPECT_NE(gFrontEnd.fpsPanelShown, shown);
  gPadPointerOn[0] = 0;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
