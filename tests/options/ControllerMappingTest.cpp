// The controller mapping with virtual game controllers: the keyset-mode
// toggle, the clicks, every hotkey entry's action code and modifier, the
// always-active mark, two hotkeys in one frame, and Space.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/TextEntry.h"
#include "options/MenuScreens.h"
#include "options/controls/InputCapture.h"
#include "options/controls/PadBindings.h"
#include "platform/Controller.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kAxisLeftTrigger = 4, kAxisRightTrigger = 5;
constexpr int kButtonA = 0, kButtonB = 1;
constexpr int kAlt = 0, kCtrl = 1, kShift = 2;

class ControllerMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(gPadBindingBlocks, 0, sizeof gPadBindingBlocks);
    SetDefaultPadBindings();
    Reset();
    std::memset(gFrontEnd.padToggleLatch, 0, sizeof gFrontEnd.padToggleLatch);
    std::memset(gFrontEnd.padHotkeyLatch, 0, sizeof gFrontEnd.padHotkeyLatch);
    for (uint32_t& on : gPadPointerOn) on = 0;
    ASSERT_EQ(InitGameControllers(), 1);
    for (int i = 0; i < 2; ++i) pads_.push_back(plat::AttachVirtualPad(true, "Virtual Pad"));
    OpenGameControllers();
    ASSERT_NE(gPadControllers[0], nullptr);
    ASSERT_NE(gPadControllers[1], nullptr);
  }
  void TearDown() override {
    for (int32_t id : pads_) plat::DetachVirtualPad(id);
    ShutdownGameControllers();
    Reset();
    for (uint32_t& on : gPadPointerOn) on = 0;
    std::memset(gPadBindingBlocks, 0, sizeof gPadBindingBlocks);
  }
  static void Reset() {
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(gMouseButtons, 0, 4);
    gInputAction = -1;
    std::memset(gPadHotkeyRequest, 0, sizeof gPadHotkeyRequest);
    gPadEscape = 0;
    gPadClickHeld = 0;
    gPointerActivity = 0;
  }
  // One frame's mapping, with the mouse's own buttons up.
  static void Map() {
    std::memset(gMouseButtons, 0, 4);
    plat::UpdateControllers();
    gFrontEnd.MapControllerInput();
  }
  void Button(int pad, int button, bool down) { plat::SetVirtualPadButton(pads_[pad], button, down); }
  static void Bind(int player, int entry, int32_t code, int slot, int32_t flag = 0) {
    gPadBindingBlocks[player][entry] = Binding{code, BindingDeviceController, slot, flag};
  }
  std::vector<int32_t> pads_;
};

TEST_F(ControllerMappingTest, TheKeysetButtonFlipsOncePerPress) {
  Bind(1, PadKeysetToggle, kButtonB, 1);
  const struct {
    bool held;
    uint32_t on;
  } steps[] = {{true, 1}, {true, 1}, {true, 1}, {false, 1}, {true, 0}, {false, 0}, {false, 0}, {true, 1}};
  for (const auto& s : steps) {
    Button(1, kButtonB, s.held);
    Map();
    EXPECT_EQ(gPadPointerOn[1], s.on);
    EXPECT_EQ(gPadPointerOn[0], 0u) << "another player's mode stays";
  }
}

TEST_F(ControllerMappingTest, TriggersClickWithoutALatchInAndOutOfKeysetMode) {
  for (uint32_t mode : {0u, 1u}) {
    gPadPointerOn[0] = mode;
    plat::SetVirtualPadAxis(pads_[0], kAxisRightTrigger, 30000);
    Map();
    EXPECT_EQ(gMouseButtons[0], 1);
    EXPECT_EQ(gMouseButtons[1], 0);
    EXPECT_EQ(gPadClickHeld, 1u);
    Map();  // held: still down, every frame
    EXPECT_EQ(gMouseButtons[0], 1);
    plat::SetVirtualPadAxis(pads_[0], kAxisRightTrigger, 0);
    plat::SetVirtualPadAxis(pads_[0], kAxisLeftTrigger, 30000);
    Map();
    EXPECT_EQ(gMouseButtons[0], 0);
    EXPECT_EQ(gMouseButtons[1], 1);
    EXPECT_EQ(gPadClickHeld, 0u);
    plat::SetVirtualPadAxis(pads_[0], kAxisLeftTrigger, 0);
    Map();
    EXPECT_EQ(gMouseButtons[1], 0);
  }
  // Player 1's bindings read slot 1: its trigger clicks too.
  plat::SetVirtualPadAxis(pads_[1], kAxisRightTrigger, 30000);
  Map();
  EXPECT_EQ(gPadClickHeld, 1u);
  plat::SetVirtualPadAxis(pads_[1], kAxisRightTrigger, 0);
}

TEST_F(ControllerMappingTest, EveryHotkeyEntryGivesItsCodeAndRequest) {
  const struct {
    int entry;
    int32_t action;  // -1: none; the escape instead
    int request;     // -1: none
  } cases[] = {
      {11, 1, -1},    {12, 2, -1},     {14, 3, -1},     {15, 3, kCtrl},  {16, 4, -1},    {17, 4, kCtrl},
      {18, 300, -1},  {19, 301, -1},   {20, 5, -1},     {21, 5, kCtrl},  {22, 5, kShift}, {23, 6, -1},
      {24, 6, kCtrl}, {25, 8, -1},     {26, 7, -1},     {27, 20, -1},    {28, 9, -1},    {29, 9, kCtrl},
      {30, 11, -1},   {31, -1, -1},    {32, 310, -1},   {33, 320, -1},   {34, 330, -1},  {35, 340, -1},
      {36, 340, kCtrl}, {37, 340, kAlt},
  };
  gPadPointerOn[0] = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    Reset();
    std::memset(gPadBindingBlocks[0] + 11, 0, sizeof(Binding) * 27);
    Bind(0, c.entry, kButtonA, 0);
    Button(0, kButtonA, true);
    Map();
    EXPECT_EQ(gInputAction, c.action);
    EXPECT_EQ(gPadEscape, c.action == -1 ? 1u : 0u);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(gPadHotkeyRequest[r], r == c.request ? 1 : 0) << "request " << r;
    // Held: it does not fire again.
    Reset();
    Map();
    EXPECT_EQ(gInputAction, -1);
    EXPECT_EQ(gPadEscape, 0u);
    Button(0, kButtonA, false);
    Map();
  }
}

TEST_F(ControllerMappingTest, OnlyMarkedHotkeysFireOutsideKeysetMode) {
  Bind(0, 20, kButtonA, 0);       // "Next Shape", unmarked
  Bind(0, 30, kButtonB, 0, 1);    // "Frame Rate", always active
  Button(0, kButtonA, true);
  Map();
  EXPECT_EQ(gInputAction, -1) << "unmarked and not in keyset mode";
  Button(0, kButtonA, false);
  Map();
  Button(0, kButtonB, true);
  Map();
  EXPECT_EQ(gInputAction, 11);
  Button(0, kButtonB, false);
  Map();
  // In keyset mode the unmarked one fires too.
  gPadPointerOn[0] = 1;
  Reset();
  Button(0, kButtonA, true);
  Map();
  EXPECT_EQ(gInputAction, 5);
  Button(0, kButtonA, false);
}

TEST_F(ControllerMappingTest, TheLaterEntryAndPlayerWinTheCodeAndRequestsAccumulate) {
  gPadPointerOn[0] = gPadPointerOn[1] = 1;
  Bind(0, 21, kButtonA, 0);  // 5 with Ctrl
  Bind(0, 37, kButtonA, 0);  // 340 with Alt
  Button(0, kButtonA, true);
  Map();
  EXPECT_EQ(gInputAction, 340);
  EXPECT_EQ(gPadHotkeyRequest[kCtrl], 1);
  EXPECT_EQ(gPadHotkeyRequest[kAlt], 1);
  Button(0, kButtonA, false);
  Map();
  Reset();
  Bind(0, 30, kButtonA, 0);  // player 0: 11
  Bind(1, 16, kButtonA, 1);  // player 1, its own controller: 4
  Button(0, kButtonA, true);
  Button(1, kButtonA, true);
  Map();
  EXPECT_EQ(gInputAction, 4);
  Button(0, kButtonA, false);
  Button(1, kButtonA, false);
}

TEST_F(ControllerMappingTest, SpaceIsTheLeftButton) {
  gKeyState[0x39] = 0x80;
  Map();
  EXPECT_EQ(gMouseButtons[0], 1);
  EXPECT_EQ(gPointerActivity, 2);
  EXPECT_EQ(gPadClickHeld, 0u) << "only a controller's click holds the capture";
  gKeyState[0x39] = 0;
  Map();
  EXPECT_EQ(gMouseButtons[0], 0);
  EXPECT_EQ(gPointerActivity, 0) << "only while Space is held";
  gPointerActivity = 1;  // a controller's motion is the HUD's to take
  Map();
  EXPECT_EQ(gPointerActivity, 1);
}

// In the frame after a text field took typing (whichever field: the
// editors note it themselves), Space types and is no left button; the
// mapping forgets the note, so once no field types, Space clicks again.
TEST_F(ControllerMappingTest, SpaceIsNoButtonWhileAFieldTypes) {
  gTextFieldTyping = 0;
  char text[8] = {};
  ReadKeyboardText(text, sizeof text);  // a field reads its typing this frame
  gKeyState[0x39] = 0x80;
  Map();
  EXPECT_EQ(gMouseButtons[0], 0);
  EXPECT_EQ(gPointerActivity, 2) << "Space is held all the same";
  EXPECT_EQ(gTextFieldTyping, 0u);
  Map();
  EXPECT_EQ(gMouseButtons[0], 1) << "no field typed in the last frame";
  NoteTextFieldTyping();
  Map();
  EXPECT_EQ(gMouseButtons[0], 0);
  gKeyState[0x39] = 0;
}

TEST_F(ControllerMappingTest, KeyboardBindingsInABlockAreNeverActive) {
  gPadPointerOn[0] = 1;
  gPadBindingBlocks[0][20] = Binding{0x39, BindingDeviceKeyboard, 0, 1};
  gKeyState[0x39] = 0x80;
  Map();
  EXPECT_EQ(gInputAction, -1);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
