/*
 * Checks how MenuScreens::CaptureInput turns held keys, controller inputs and mouse buttons into a
 * Binding, and how InputName turns a Binding back into text. The fixture sets the global key and
 * mouse state directly and plugs in virtual pads, then calls the capture once per simulated frame.
 * A capture returns 1 when it stored something and 0 when the binding was left as it was. The
 * outcome also depends on state that lasts between calls, namely the mouse arming flag, the pad
 * click flag and the capture mode, so the order of presses and releases within a test matters.
 */
#include "options/controls/InputCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "options/MenuScreens.h"
#include "platform/Controller.h"
#include "tumblix/Arena.h"
#include "tests/TestArena.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint32_t K = BindingDeviceKeyboard, C = BindingDeviceController, M = BindingDeviceMouse;
// Axis numbers as SetVirtualPadAxis takes them. They are not the codes stored in a binding: axis 0
// is captured as 15 or -15, axis 1 as 16 or -16.
constexpr int kAxisLeftX = 0, kAxisLeftY = 1, kAxisRightX = 2, kAxisRightY = 3;
constexpr int kAxisLeftTrigger = 4, kAxisRightTrigger = 5;

class CaptureTest : public ::testing::Test {
 protected:
  // The input state is global and outlives a test, so it is cleared here; a key or an armed mouse
  // left by an earlier test would otherwise be captured in this one.
  void SetUp() override {
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(gMouseButtons, 0, 4);
    gCaptureMouseArmed = 0;
    gPadClickHeld = 0;
    for (auto& c : gPadControllers) c = nullptr;
    screens_ = std::make_unique<MenuScreens>();
    arena_ = MakeTestArena();
    // The screens get a bare pointer; the fixture's arena_ keeps the ownership.
    screens_->arena = arena_.get();
  }
  // The virtual pads are detached before the controller layer is shut down, and the global input
  // is cleared again for tests outside this fixture.
  void TearDown() override {
    for (int32_t id : pads_) plat::DetachVirtualPad(id);
    ShutdownGameControllers();
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(gMouseButtons, 0, 4);
  }
  // Plugs in `n` virtual game controllers, in slots 0.. in order.
  void PlugPads(int n) {
    ASSERT_EQ(InitGameControllers(), 1);
    // The pads must be attached before OpenGameControllers, which fills the slots from what is
    // plugged in. Position i in pads_ therefore matches slot i, and the slot expectations below
    // rely on that.
    for (int i = 0; i < n; ++i) pads_.push_back(plat::AttachVirtualPad(true, "Pad"));
    OpenGameControllers();
    for (int i = 0; i < n; ++i) ASSERT_NE(gPadControllers[i], nullptr);
  }
  // Runs one capture with stdout redirected, so that the line printed for a moved left stick can
  // be compared. The redirection is started and ended in the same call, since gtest allows only
  // one stdout capture at a time.
  int32_t Capture(Binding* b, int32_t row = 1, std::string* printed = nullptr) {
    testing::internal::CaptureStdout();
    const int32_t r = screens_->CaptureInput(b, row);
    const std::string out = testing::internal::GetCapturedStdout();
    if (printed) *printed = out;
    return r;
  }

  std::unique_ptr<MenuScreens> screens_;
  TestArena arena_;
  std::vector<int32_t> pads_;
};

TEST_F(CaptureTest, KeysTheLowestHeldCodeWinsAndEscClears) {
  // The binding starts as a controller input with a slot and a flag, so the test can tell the
  // fields a key capture replaces from those it must keep.
  Binding b{16, C, 2, 1};
  EXPECT_EQ(Capture(&b), 0);  // nothing pressed: nothing changes
  EXPECT_EQ(b.code, 16);
  gKeyState[0x30] = 0x80;  // B
  // 0x1E (30) is below 0x30 (48), so A wins although it was set second.
  gKeyState[0x1E] = 0x80;  // A
  EXPECT_EQ(Capture(&b), 1);
  EXPECT_EQ(b.code, 0x1E);
  EXPECT_EQ(b.device, K);
  EXPECT_EQ(b.slot, 2);   // slot and flag stay as they were
  EXPECT_EQ(b.extra, 1);
  // Code 1 is below the still held 30 and 48, but it is stored as 0. The call still returns 1,
  // because clearing a cell counts as a capture.
  gKeyState[1] = 0x80;  // Esc
  EXPECT_EQ(Capture(&b), 1);
  EXPECT_EQ(b.code, 0);
  screens_->InputName(b);
  EXPECT_STREQ(screens_->inputNameText, "UNDEFINED");
  std::memset(gKeyState, 0, sizeof gKeyState);
  // Code 221 is held alone, so a result of 1 could only come from a scan that reaches that far.
  gKeyState[221] = 0x80;  // beyond the scanned codes
  EXPECT_EQ(Capture(&b), 0);
}

TEST_F(CaptureTest, ControllerPriorities) {
  PlugPads(2);
  struct Step {
    // The pad is an index into pads_, and the index is the raw button or axis number rather than a
    // binding code.
    int pad, kind, index, value;  // kind 0 button, 1 axis
  };
  // Stick codes carry their direction in the sign: 15 and 16 are left X and Y, 21 and 22 right X
  // and Y, and the triggers are 25 and 26. Buttons 0 to 14 keep their number, while higher ones
  // are stored plus 100: raw button 15 becomes 115, since a plain 15 would read as left stick
  // right. An expected code of 99 means that nothing is captured.
  struct Case {
    const char* what;
    std::vector<Step> held;
    int32_t code;
    int32_t slot;
  } cases[] = {
      {"a button beats the sticks", {{0, 1, kAxisLeftY, -20000}, {0, 0, 2, 1}}, 2, 0},
      {"the lowest button", {{0, 0, 9, 1}, {0, 0, 4, 1}}, 4, 0},
      {"left vertical beats left horizontal", {{0, 1, kAxisLeftX, 30000}, {0, 1, kAxisLeftY, 30000}}, 16, 0},
      {"left stick up", {{0, 1, kAxisLeftY, -9000}}, -16, 0},
      {"left stick left", {{0, 1, kAxisLeftX, -9000}}, -15, 0},
      {"the left stick beats the right", {{0, 1, kAxisRightY, 30000}, {0, 1, kAxisLeftX, 9000}}, 15, 0},
      {"right vertical beats right horizontal", {{0, 1, kAxisRightX, -30000}, {0, 1, kAxisRightY, -30000}}, -22, 0},
      {"right stick right", {{0, 1, kAxisRightX, 30000}}, 21, 0},
      {"right stick left", {{0, 1, kAxisRightX, -30000}}, -21, 0},
      {"right stick down", {{0, 1, kAxisRightY, 30000}}, 22, 0},
      {"left trigger", {{0, 1, kAxisLeftTrigger, 20000}}, 25, 0},
      {"right trigger", {{0, 1, kAxisRightTrigger, 20000}}, 26, 0},
      {"within the threshold nothing", {{0, 1, kAxisLeftX, 8000}, {0, 1, kAxisLeftTrigger, 8000}}, 99, 0},
      {"the first slot with input", {{1, 0, 0, 1}}, 0, 1},
      {"slot order beats input order", {{1, 0, 0, 1}, {0, 1, kAxisRightTrigger, 30000}}, 26, 0},
      {"d-pad up is button 11", {{0, 0, 11, 1}}, 11, 0},
      {"a further button keeps clear of the stick codes", {{0, 0, 15, 1}}, 115, 0},
      {"a further button on the second pad", {{1, 0, 16, 1}}, 116, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Step& s : c.held) {
      if (s.kind == 0) plat::SetVirtualPadButton(pads_[s.pad], s.index, true);
      else plat::SetVirtualPadAxis(pads_[s.pad], s.index, static_cast<int16_t>(s.value));
    }
    // 99 is a marker that none of the listed inputs produces, so finding it afterwards proves the
    // binding was not written.
    Binding b{99, 0, 0, 0};
    const int32_t r = Capture(&b);
    if (c.code == 99) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(b.code, 99);
    } else {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(b.code, c.code);
      EXPECT_EQ(b.device, C);
      EXPECT_EQ(b.slot, c.slot);
      // What the capture stores is what the seats' binding test reads.
      EXPECT_EQ(IsPadBindingActive(b.code, b.device, b.slot), 1);
    }
    // The same pads serve the whole list, so the inputs must return to rest or they would compete
    // in the next case.
    for (const Step& s : c.held) {
      if (s.kind == 0) plat::SetVirtualPadButton(pads_[s.pad], s.index, false);
      else plat::SetVirtualPadAxis(pads_[s.pad], s.index, 0);
    }
  }
}

TEST_F(CaptureTest, AKeyBeatsAControllerAndAHeldPadClickBlocksEverything) {
  PlugPads(1);
  plat::SetVirtualPadButton(pads_[0], 0, true);
  // The key and the button are held together, and both stay held for the second half. Only the
  // click flag can then explain why nothing is captured.
  gKeyState[57] = 0x80;
  Binding b{};
  EXPECT_EQ(Capture(&b), 1);
  EXPECT_EQ(b.device, K);
  gPadClickHeld = 1;
  b = Binding{};
  EXPECT_EQ(Capture(&b), 0);
  // Device 0 is the value of a fresh Binding, so the capture wrote nothing.
  EXPECT_EQ(b.device, 0u);
}

TEST_F(CaptureTest, AHeldLeftStickIsReportedBeforeItIsStored) {
  PlugPads(1);
  plat::SetVirtualPadAxis(pads_[0], kAxisLeftX, -12000);
  Binding b{};
  std::string printed;
  EXPECT_EQ(Capture(&b, 1, &printed), 1);
  // The line gives the raw axis values, before they are reduced to the code -15. Y is 0 because
  // only the X axis was moved.
  EXPECT_EQ(printed, "Controller 0 Left Stick moved! X: -12000, Y: 0\n");
  EXPECT_EQ(b.code, -15);
  // A pressed button stops the capture before the stick is looked at.
  plat::SetVirtualPadButton(pads_[0], 1, true);
  EXPECT_EQ(Capture(&b, 1, &printed), 1);
  // The stick is still held at -12000 here, so the empty output comes from the button alone.
  EXPECT_EQ(printed, "");
  EXPECT_EQ(b.code, 1);
}

// For each mode a controller button and then a mouse button is offered alone, so the order of
// priority between the sources plays no part.
TEST_F(CaptureTest, ModesDecideWhichSourcesCount) {
  PlugPads(1);
  plat::SetVirtualPadButton(pads_[0], 3, true);
  struct Case {
    int32_t mode;
    bool controllers, mouse;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, false}, {10, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    screens_->captureMode = c.mode;
    Binding b{};
    EXPECT_EQ(Capture(&b) == 1 && b.device == C, c.controllers);
    // The controller button is let go so that it cannot win over the mouse button in modes that
    // accept both.
    plat::SetVirtualPadButton(pads_[0], 3, false);
    // Setting the flag directly replaces the frame with the mouse released that would otherwise
    // have to come first.
    gCaptureMouseArmed = 1;
    gMouseButtons[1] = 0x80;
    b = Binding{};
    EXPECT_EQ(Capture(&b, -1) == 1 && b.device == M, c.mouse);
    gMouseButtons[1] = 0;
    // Pressed again because the next mode starts with the controller check.
    plat::SetVirtualPadButton(pads_[0], 3, true);
  }
}

TEST_F(CaptureTest, TheClickThatArmedACellIsNeverCaptured) {
  screens_->captureMode = CaptureEverything;
  gMouseButtons[0] = 0x80;  // the arming click is still held
  Binding b{};
  // Two calls show that holding the button longer does not arm the mouse; only a call that sees it
  // released does.
  EXPECT_EQ(Capture(&b, -1), 0);
  EXPECT_EQ(Capture(&b, -1), 0);
  gMouseButtons[0] = 0;
  EXPECT_EQ(Capture(&b, -1), 0);  // released once: armed
  gMouseButtons[0] = 0x80;
  EXPECT_EQ(Capture(&b, -1), 1);
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(b.device, M);
  // A key capture disarms the mouse: the button still held is not taken
  // once the key is up.
  gKeyState[30] = 0x80;
  EXPECT_EQ(Capture(&b, -1), 1);
  EXPECT_EQ(b.device, K);
  EXPECT_EQ(gCaptureMouseArmed, 0u);
  gKeyState[30] = 0;
  // The return value of 0 and the device still being the keyboard show that the held button was
  // ignored until the mouse is armed again.
  EXPECT_EQ(Capture(&b, -1), 0);
  EXPECT_EQ(b.device, K);
}

TEST_F(CaptureTest, ARefusedMouseCaptureKeepsTheOldBinding) {
  screens_->captureMode = CaptureEverything;
  // Two human seats put player 1 in play, which makes that player's use of the button a conflict.
  arena_->settings->humanSeats = 2;
  screens_->controlsPlayer = 0;
  screens_->captureColumn = 0;
  screens_->keysets[1].entries[KeysetDrop][0] = Binding{2, M, 0, 0};  // player 1 drops with the middle button
  Binding& cell = screens_->keysets[0].entries[KeysetSpin][0];          // row 3
  cell = Binding{200, K, 0, 0};
  gCaptureMouseArmed = 1;
  gMouseButtons[2] = 0x80;
  // A refusal returns 0, just like no input at all, and must leave the whole old binding in place.
  EXPECT_EQ(Capture(&cell, 3), 0);
  EXPECT_EQ(cell.code, 200);
  EXPECT_EQ(cell.device, K);
  // The same button with player 1 out of play is taken, and the shown
  // player's other action that used it gives it up.
  arena_->settings->humanSeats = 1;
  screens_->keysets[0].entries[KeysetSwap][0] = Binding{2, M, 0, 0};
  screens_->keysets[0].entries[KeysetSwap][1] = Binding{2, M, 0, 0};  // another column stays
  // The button was not released since the refusal, so this capture works only if the refusal left
  // the mouse armed.
  EXPECT_EQ(Capture(&cell, 3), 1);
  EXPECT_EQ(cell.code, 2);
  EXPECT_EQ(cell.device, M);
  // The conflict is settled within the captured column: column 0 of the swap action becomes unset,
  // while column 1 keeps the same button.
  EXPECT_EQ(screens_->keysets[0].entries[KeysetSwap][0].device, 0u);
  EXPECT_EQ(screens_->keysets[0].entries[KeysetSwap][1].device, M);
}

TEST(InputName, EveryKeyOfTheTableAndTheCodesWithoutAName) {
  struct Case {
    int code;
    const char* name;
  } names[] = {
      {0, "UNDEFINED"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "5"}, {7, "6"}, {8, "7"},
      {9, "8"}, {10, "9"}, {11, "0"}, {12, "MINUS"}, {13, "EQUAL SIGN"}, {14, "BACKSPACE"},
      {15, "TAB"}, {16, "Q"}, {17, "W"}, {18, "E"}, {19, "R"}, {20, "T"}, {21, "Y"}, {22, "U"},
      {23, "I"}, {24, "O"}, {25, "P"}, {26, "LEFT BRACKET"}, {27, "RIGHT BRACKET"}, {28, "ENTER"},
      {29, "LEFT CONTROL"}, {30, "A"}, {31, "S"}, {32, "D"}, {33, "F"}, {34, "G"}, {35, "H"},
      {36, "J"}, {37, "K"}, {38, "L"}, {39, "SEMI COLON"}, {40, "SINGLE QUOTE"}, {41, "ACCENT"},
      {42, "LEFT SHIFT"}, {43, "BACK SLASH"}, {44, "Z"}, {45, "X"}, {46, "C"}, {47, "V"},
      {48, "B"}, {49, "N"}, {50, "M"}, {51, "COMA"}, {52, "PERIOD"}, {53, "SLASH"},
      {54, "RIGHT SHIFT"}, {55, "STAR"}, {56, "LEFT ALT"}, {57, "SPACE"}, {58, "CAP LOCK"},
      {59, "F1"}, {60, "F2"}, {61, "F3"}, {62, "F4"}, {63, "F5"}, {64, "F6"}, {65, "F7"},
      {66, "F8"}, {67, "F9"}, {68, "F10"}, {69, "NUM LOCK"}, {71, "NUM PAD 7"}, {72, "NUM PAD 8"},
      {73, "NUM PAD 9"}, {74, "NUM PAD MINUS "}, {75, "NUM PAD 4"}, {76, "NUM PAD 5"},
      {77, "NUM PAD 6"}, {78, "NUM PAD PLUS"}, {79, "NUM PAD 1"}, {80, "NUM PAD 2"},
      {81, "NUM PAD 3"}, {82, "NUM PAD 0"}, {83, "NUM PAD PERIOD"}, {87, "F11"}, {88, "F12"},
      {156, "NUM PAD ENTER"}, {157, "RIGHT CONTROL"}, {181, "NUM PAD SLASH"}, {184, "RIGHT ALT"},
      {199, "HOME"}, {200, "UP"}, {201, "PAGE UP"}, {203, "LEFT"}, {205, "RIGHT"}, {207, "END"},
      {208, "DOWN"}, {209, "PAGE DOWN"}, {210, "INSERT"}, {211, "DELETE"},
  };
  // Keeps the list and the count checked at the end in step; a new key name needs both numbers
  // changed.
  ASSERT_EQ(sizeof names / sizeof names[0], 98u);
  MenuScreens s;
  int named = 0;
  // The range runs past both ends of the table, so negative and large codes are tried too. Code 1
  // has no name even though it is the Esc key, and reads "KEY 1".
  for (int code = -300; code < 600; ++code) {
    const char* expected = nullptr;
    for (const Case& c : names) {
      if (c.code == code) expected = c.name;
    }
    // A code without a name never shows the text of the cell drawn before it.
    std::strcpy(s.inputNameText, "previous cell");
    s.InputName(Binding{code, BindingDeviceKeyboard, 0, 0});
    if (expected) {
      ++named;
      EXPECT_STREQ(s.inputNameText, expected) << code;
    } else {
      EXPECT_EQ(std::string(s.inputNameText), "KEY " + std::to_string(code));
    }
    // An unset binding (device 0) names its key the same way.
    s.InputName(Binding{code, 0, 0, 0});
    if (expected) {
      EXPECT_STREQ(s.inputNameText, expected);
    }
  }
  // The counter rises once per code and not per list entry, so a code listed twice would make this
  // come out below 98.
  EXPECT_EQ(named, 98);
}

// The device decides what a code means: 15 is a stick direction on a controller and a movement on
// the mouse. Codes 23 and 9 both name the left shoulder, but only the button form ends in
// "Button". Codes from 115 are further buttons; 120 is the last one here with a name, and 121
// falls back to "Joy Btn 121". An unknown device such as 77 gives "UNDEFINED" whatever the code.
TEST(InputName, ControllerAndMouseInputs) {
  struct Case {
    uint32_t device;
    int32_t code;
    const char* name;
  } cases[] = {
      {C, 15, "Left Stick Right (leftx)"},   {C, -15, "Left Stick Left (leftx)"},
      {C, 16, "Left Stick Down (lefty)"},    {C, -16, "Left Stick Up (lefty)"},
      {C, 21, "Right Stick Right (rightx)"}, {C, -21, "Right Stick Left (rightx)"},
      {C, 22, "Right Stick Down (righty)"},  {C, -22, "Right Stick Up (righty)"},
      {C, 23, "leftshoulder"},               {C, 24, "rightshoulder"},
      {C, 25, "Left Trigger"},               {C, 26, "Right Trigger"},
      {C, 17, "dpup"},                       {C, 18, "dpright"},
      {C, 19, "dpleft"},                     {C, 20, "dpdown"},
      {C, 0, "a Button"},                    {C, 1, "b Button"},
      {C, 2, "x Button"},                    {C, 3, "y Button"},
      {C, 4, "back Button"},                 {C, 5, "guide Button"},
      {C, 6, "start Button"},                {C, 7, "leftstick Button"},
      {C, 8, "rightstick Button"},           {C, 9, "leftshoulder Button"},
      {C, 10, "rightshoulder Button"},       {C, 11, "dpup Button"},
      {C, 12, "dpdown Button"},              {C, 13, "dpleft Button"},
      {C, 14, "dpright Button"},             {C, 115, "misc1 Button"},
      {C, 116, "paddle1 Button"},            {C, 120, "touchpad Button"},
      {C, 27, "Joy Btn 27"},                 {C, -40, "Joy Btn -40"},
      {C, 121, "Joy Btn 121"},               {2, -16, "Left Stick Up (lefty)"},
      {M, 15, "Right X-AXIS on Mouse"},      {M, -15, "Left X-AXIS on Mouse"},
      {M, 16, "Down Y-AXIS on Mouse"},       {M, -16, "Up Y-AXIS on Mouse"},
      {M, 0, "Mouse Button0"},               {M, 1, "Mouse Button1"},
      {M, 2, "Mouse Button2"},               {1, 16, "Down Y-AXIS on Mouse"},
      {77, 3, "UNDEFINED"},
  };
  MenuScreens s;
  for (const Case& c : cases) {
    // One object serves the whole list, so a known text is put in first; a case that writes
    // nothing would show it.
    std::strcpy(s.inputNameText, "previous cell");
    s.InputName(Binding{c.code, c.device, 0, 0});
    EXPECT_STREQ(s.inputNameText, c.name) << c.device << " " << c.code;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
