/*
 * Exercises the keyboard, mouse and joystick reads and the key queries built on gKeyState. Key
 * queries are tested by writing that array directly; device tests inject input or attach a virtual
 * stick, then go through InitDirectInput, the device's own init and its read. State and device
 * handles are globals, so they are zeroed around every test.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "platform/Controller.h"

namespace {
namespace PEXMORA_UNITY_ID {

class EngineInput : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    // Reset overwrites the device handles with 0, so the shutdown has to come before it.
    plat::EndInputInjection();
    ShutdownDirectInput();
    Reset();
  }
  static void Reset() {
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    std::memset(&gJoyState, 0, sizeof gJoyState);
    gDirectInput = gKeyboardDevice = gMouseDevice = gJoystickDevice = 0;
    gJoystickFound = 0;
  }
  static void Hold(std::initializer_list<int> keys) {
    std::memset(gKeyState, 0, sizeof gKeyState);
    // DirectInput marks a held key with the high bit of its byte.
    for (int k : keys) gKeyState[k] = 0x80;
  }
};

struct ModifierCase {
  std::initializer_list<int> keys;
  int ctrl, alt, shift;
};

TEST_F(EngineInput, ModifierTestsReadBothKeysOfEachPair) {
  // The codes are DirectInput scan codes: 0x1D and 0x9D are the Ctrl keys, 0x38 and 0xB8 Alt, 0x2A
  // and 0x36 Shift. The last row holds two ordinary keys, which must set none of the three.
  const ModifierCase cases[] = {
      {{}, 0, 0, 0},       {{0x1D}, 1, 0, 0}, {{0x9D}, 1, 0, 0}, {{0x38}, 0, 1, 0},
      {{0xB8}, 0, 1, 0},   {{0x2A}, 0, 0, 1}, {{0x36}, 0, 0, 1}, {{0x1D, 0x38, 0x36}, 1, 1, 1},
      {{0x1E, 0xC8}, 0, 0, 0},
  };
  for (const ModifierCase& c : cases) {
    Hold(c.keys);
    EXPECT_EQ(IsCtrlDown(), c.ctrl);
    EXPECT_EQ(IsAltDown(), c.alt);
    EXPECT_EQ(IsShiftDown(), c.shift);
  }
}

TEST_F(EngineInput, FindFirstHeldKeySkipsOnlyTheShiftKeys) {
  struct Case {
    std::initializer_list<int> keys;
    int expected;
  };
  // The lowest held code wins, so 0x1E with 0x01 gives 0x01. Codes 0 and 0xFF lie inside the scan,
  // which is why -1 and not 0 means no key.
  const Case cases[] = {
      {{}, -1},           {{0x2A}, -1},       {{0x2A, 0x36}, -1}, {{0x1D}, 0x1D},
      {{0x1E, 0x01}, 0x01}, {{0x36, 0xC8}, 0xC8}, {{0xFF}, 0xFF},    {{0x00}, 0x00},
  };
  for (const Case& c : cases) {
    Hold(c.keys);
    EXPECT_EQ(FindFirstHeldKey(), c.expected);
  }
}

TEST_F(EngineInput, WithoutAKeyboardTheStateReadsAllZero) {
  // A stale press is planted so that the test can tell a cleared array from an untouched one.
  gKeyState[0x10] = 0x80;
  EXPECT_EQ(InitDirectInput(), 1);
  EXPECT_EQ(InitKeyboard(), 0);  // headless: no window, no keyboard
  EXPECT_EQ(ReadKeyboard(), 0);
  for (uint8_t k : gKeyState) ASSERT_EQ(k, 0);
  EXPECT_EQ(InitMouse(), 0);
  gMouseState.x = 7;
  EXPECT_EQ(ReadMouse(), 0);
  EXPECT_EQ(gMouseState.x, 0);
}

TEST_F(EngineInput, KeyboardReadsTheInjectedStateAndAFailedReadKeepsIt) {
  uint8_t keys[256] = {};
  keys[0xCB] = 0x80;
  plat::InjectKeys(keys);
  InitDirectInput();
  ASSERT_EQ(InitKeyboard(), 1);
  EXPECT_EQ(ReadKeyboard(), 1);
  EXPECT_NE(gKeyState[0xCB], 0);
  plat::EndInputInjection();  // the device goes away
  // Unlike a keyboard that never opened, one that fails after opening leaves the last state
  // standing, so the key still reads as held.
  EXPECT_EQ(ReadKeyboard(), 0);
  EXPECT_NE(gKeyState[0xCB], 0);
}

TEST_F(EngineInput, MouseDeltasAreRelative) {
  const uint8_t none[4] = {};
  plat::InjectMouse(400, 300, 120, none);
  InitDirectInput();
  ASSERT_EQ(InitMouse(), 1);
  ASSERT_EQ(ReadMouse(), 1);
  EXPECT_EQ(gMouseState.x, 400);
  EXPECT_EQ(gMouseState.wheel, 120);
  // Nothing moved since the first read, so the second must report 0 and not the 400 again.
  ASSERT_EQ(ReadMouse(), 1);
  EXPECT_EQ(gMouseState.x, 0);
  EXPECT_EQ(gMouseState.y, 0);
}

TEST_F(EngineInput, MissingJoystickFailsAndLeavesTheStateAlone) {
  InitDirectInput();
  EXPECT_EQ(InitJoystick(-256, 256, -256, 256, 10), 0);
  EXPECT_EQ(gJoystickFound, 0u);
  // A marker value shows that a failed joystick read does not clear the state, whereas a failed
  // mouse read does.
  gJoyState.x = 99;
  EXPECT_EQ(ReadJoystick(), 0);
  EXPECT_EQ(ReadJoystick(), 0);
  EXPECT_EQ(gJoyState.x, 99);
}

TEST_F(EngineInput, JoystickAxesSpanTheGivenRangeWithATenthDeadZone) {
  ASSERT_TRUE(plat::InitControllerLibrary());
  const int32_t id = plat::AttachVirtualPad(false, "Stick");
  ASSERT_GE(id, 0);
  InitDirectInput();
  ASSERT_EQ(InitJoystick(-256, 256, -256, 256, 10), 1);
  EXPECT_EQ(gJoystickFound, 1u);
  plat::SetVirtualPadAxis(id, 0, -32768);
  // 3200 of 32767 is just under a tenth, so the axis reads as centred. The full deflections must
  // reach exactly -256 and 256.
  plat::SetVirtualPadAxis(id, 1, 3200);  // within a tenth of the half range
  ASSERT_EQ(ReadJoystick(), 1);
  EXPECT_EQ(gJoyState.x, -256);
  EXPECT_EQ(gJoyState.y, 0);
  plat::SetVirtualPadAxis(id, 1, 32767);
  ASSERT_EQ(ReadJoystick(), 1);
  EXPECT_EQ(gJoyState.y, 256);
  // The joystick is closed before the library that serves it quits. TearDown calls the shutdown
  // again, so it must tolerate a second call.
  ShutdownDirectInput();
  plat::QuitControllerLibrary();
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
