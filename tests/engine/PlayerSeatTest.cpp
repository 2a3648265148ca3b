/*
 * Checks how a player's seat turns keys, mouse and game controllers into action flags, how it
 * drives rumble, and how loaded bindings are range-checked. A test writes the shared key, mouse or
 * pad state, calls PollActions and reads the flags. The seat also remembers things from poll to
 * poll, so results for held, released and handled keys depend on the order of the polls. The
 * fixture clears the shared state before and after its tests, and PlugPad puts a virtual
 * controller into slot 0.
 */
#include "engine/PlayerSeat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "platform/Controller.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kRight = 0xCD, kLeft = 0xCB, kUp = 0xC8, kDown = 0xD0, kW = 0x11, kS = 0x1F;

class SeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Key, mouse and pad settings are globals that outlive a test, so they are reset before as
    // well as after. The constructor leaves active at 0, and an inactive seat would not read the
    // keys.
    Clear();
    seat.active = 1;
  }
  void TearDown() override {
    CloseGameControllers();
    plat::QuitControllerLibrary();
    Clear();
  }
  static void Clear() {
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    for (int i = 0; i < 4; ++i) {
      gPadDeadZone[i] = 250;
      gPadPointerOn[i] = 0;
    }
  }
  void Poll(std::initializer_list<int> keys) {
    // Clearing first makes the list the complete set of held keys: a key missing from the next
    // call counts as released. Mouse and pad state stay as they are.
    std::memset(gKeyState, 0, sizeof gKeyState);
    for (int k : keys) gKeyState[k] = 0x80;
    seat.PollActions();
  }
  // A game controller plugged in and opened into slot 0.
  int32_t PlugPad() {
    EXPECT_TRUE(plat::InitControllerLibrary());
    const int32_t id = plat::AttachVirtualPad(true, "Pad");
    OpenGameControllers();
    EXPECT_NE(gPadControllers[0], nullptr);
    return id;
  }
  PlayerSeat seat;
};

TEST_F(SeatTest, ConstructorSetsTheDefaultKeys) {
  PlayerSeat s;
  // Rows 0 and 4 share 205, so one key is bound twice by default.
  const int expected[7] = {205, 203, 200, 208, 205, 17, 31};
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(s.bindings[row][0].code, expected[row]);
    EXPECT_EQ(s.bindings[row][0].device, BindingDeviceKeyboard);
    EXPECT_EQ(s.bindings[row][1].device, 0u);
    EXPECT_EQ(s.bindings[row][2].device, 0u);
  }
  EXPECT_EQ(s.bindings[7][0].device, 0u);
  EXPECT_EQ(s.dropArmed, 1u);
  EXPECT_EQ(s.active, 0u);
  EXPECT_EQ(s.rumbleEnabled, 0);
  // The speed limits: maximum 100, minimum 0, four ghost shapes, behaviour 0.
  EXPECT_FLOAT_EQ(s.maxSpeed, 100.0f);
  EXPECT_FLOAT_EQ(s.minSpeed, 0.0f);
  EXPECT_EQ(s.ghostAmount, 4);
  EXPECT_EQ(s.speedBehaviour, 0);
}

TEST_F(SeatTest, EachKeyDrivesItsAction) {
  seat.bindings[SeatSwap][0] = Binding{0x39, BindingDeviceKeyboard, 0, 0};  // space
  Poll({kLeft});
  EXPECT_EQ(seat.moveLeft, 1u);
  EXPECT_EQ(seat.moveRight, 0u);
  Poll({kRight});
  EXPECT_EQ(seat.moveRight, 1u);
  Poll({kUp});
  EXPECT_EQ(seat.spin, 1u);
  Poll({kDown});
  EXPECT_EQ(seat.drop, 1u);
  Poll({0x39});
  EXPECT_EQ(seat.swap, 1u);
  Poll({kW});
  EXPECT_EQ(seat.morph, 1u);
  Poll({kS});
  EXPECT_EQ(seat.instantDrop, 1u);
  Poll({});
  EXPECT_EQ(seat.moveLeft + seat.moveRight + seat.spin + seat.drop + seat.swap + seat.morph +
                seat.instantDrop,
            0u);
}

TEST_F(SeatTest, LeftAndRightTogetherCancel) {
  Poll({kLeft, kRight});
  EXPECT_EQ(seat.moveLeft, 0u);
  EXPECT_EQ(seat.moveRight, 0u);
}

TEST_F(SeatTest, AlternatesAreOred) {
  seat.bindings[SeatSpin][2] = Binding{0x39, BindingDeviceKeyboard, 0, 0};
  Poll({0x39});
  EXPECT_EQ(seat.spin, 1u);
}

TEST_F(SeatTest, HeldDropDoesNotCarryOverToTheNextShape) {
  Poll({kDown});
  EXPECT_EQ(seat.drop, 1u);
  seat.dropArmed = 0;  // the shape lands
  Poll({kDown});
  EXPECT_EQ(seat.drop, 0u);
  Poll({kDown});
  EXPECT_EQ(seat.drop, 0u);
  // This poll, with the key up, arms the drop again; without it the next press would count as the
  // same hold.
  Poll({});
  Poll({kDown});
  EXPECT_EQ(seat.drop, 1u);
}

TEST_F(SeatTest, SwapIsSetInTheFirstPollOfEachPress) {
  seat.bindings[SeatSwap][0] = Binding{0x39, BindingDeviceKeyboard, 0, 0};
  Poll({0x39});
  EXPECT_EQ(seat.swap, 1u);
  // The hold is remembered between polls: six polls with the key down give 1, 0, 0, 0, 0, 0, and
  // it takes the empty poll below to start a new press.
  for (int i = 0; i < 5; ++i) {
    Poll({0x39});
    EXPECT_EQ(seat.swap, 0u);
  }
  Poll({});
  Poll({0x39});
  EXPECT_EQ(seat.swap, 1u);
}

TEST_F(SeatTest, InstantDropAndMorphKeepTheHandledState) {
  Poll({kS, kW});
  EXPECT_EQ(seat.instantDrop, 1u);
  EXPECT_EQ(seat.morph, 1u);
  // These two flags take three values: 0 released, 1 pressed, 2 handled. A poll that wrote 1 again
  // while the key is held would let one press be acted on twice.
  seat.instantDrop = 2;  // the consumer handled them
  seat.morph = 2;
  Poll({kS, kW});
  EXPECT_EQ(seat.instantDrop, 2u);
  EXPECT_EQ(seat.morph, 2u);
  Poll({});
  EXPECT_EQ(seat.instantDrop, 0u);
  EXPECT_EQ(seat.morph, 0u);
}

TEST_F(SeatTest, ComputerAndInactiveSeatsOnlyClearTheFlags) {
  for (int which = 0; which < 2; ++which) {
    PlayerSeat s;
    // Round 0 is an active computer seat, round 1 an inactive human one; either condition alone
    // keeps the input out.
    s.active = which == 0 ? 1 : 0;
    s.computer = which == 0 ? 1 : 0;
    s.moveLeft = s.moveRight = s.spin = s.drop = s.swap = 1;
    s.morph = 2;
    s.instantDrop = 1;
    std::memset(gKeyState, 0x80, sizeof gKeyState);
    s.PollActions();
    EXPECT_EQ(s.moveLeft + s.moveRight + s.spin + s.drop + s.swap, 0u);
    // Unlike the five flags above, these two are left as they were, even with the whole key state
    // down.
    EXPECT_EQ(s.morph, 2u);
    EXPECT_EQ(s.instantDrop, 1u);
  }
}

TEST_F(SeatTest, MouseMotionAndButtonThresholds) {
  struct Case {
    int32_t code, dx, dy;
    uint8_t button[4];
    int expected;
  };
  // Codes 15 and -15 read movement along x to either side, 16 and -16 along y, and 0 to 3 the
  // buttons. Movement counts from 6 on; past 60 the x codes answer 2, while 16 still answers 1 at
  // 61. Movement against the code's sign gives 0, as 61 does for -15. A button byte of 1 is
  // enough, so the check is for nonzero and not for the 0x80 bit.
  const Case cases[] = {
      {15, 61, 0, {}, 2},   {15, 60, 0, {}, 1},   {15, 6, 0, {}, 1},   {15, 5, 0, {}, 0},
      {-15, -61, 0, {}, 2}, {-15, -6, 0, {}, 1},  {-15, -5, 0, {}, 0}, {-15, 61, 0, {}, 0},
      {16, 0, 6, {}, 1},    {16, 0, 61, {}, 1},   {16, 0, 5, {}, 0},   {-16, 0, -6, {}, 1},
      {-16, 0, -5, {}, 0},  {0, 0, 0, {0x80}, 1}, {1, 0, 0, {0x80}, 0}, {3, 0, 0, {0, 0, 0, 1}, 1},
      {4, 0, 0, {0x80, 0x80, 0x80, 0x80}, 0},  // no fifth button
      {-1, 0, 0, {0x80, 0x80, 0x80, 0x80}, 0},
  };
  for (const Case& c : cases) {
    gMouseState.x = c.dx;
    gMouseState.y = c.dy;
    std::memcpy(gMouseState.buttons, c.button, 4);
    EXPECT_EQ(IsKeyOrMouseBindingActive(Binding{c.code, BindingDeviceMouse, 0, 0}), c.expected)
        << "code " << c.code << " dx " << c.dx << " dy " << c.dy;
  }
}

TEST_F(SeatTest, MouseBindingDrivesARow) {
  seat.bindings[SeatMoveRight][1] = Binding{15, BindingDeviceMouse, 0, 0};
  gMouseState.x = 61;
  seat.PollActions();
  // The binding itself answers 2 at 61, yet the row's flag is 1.
  EXPECT_EQ(seat.moveRight, 1u);
  gMouseState.x = 5;
  seat.PollActions();
  EXPECT_EQ(seat.moveRight, 0u);
}

TEST_F(SeatTest, KeyCodesOutsideTheKeyStateAndOtherDevicesAreInactive) {
  std::memset(gKeyState, 0x80, sizeof gKeyState);
  EXPECT_EQ(IsKeyOrMouseBindingActive(Binding{256, BindingDeviceKeyboard, 0, 0}), 0);
  EXPECT_EQ(IsKeyOrMouseBindingActive(Binding{-1, BindingDeviceKeyboard, 0, 0}), 0);
  EXPECT_EQ(IsKeyOrMouseBindingActive(Binding{0x10, 0, 0, 0}), 0);
  EXPECT_EQ(IsKeyOrMouseBindingActive(Binding{0x10, BindingDeviceController, 0, 0}), 0);
  EXPECT_EQ(IsKeyOrMouseBindingActive(Binding{0x10, BindingDeviceKeyboard, 0, 0}), 1);
}

TEST_F(SeatTest, StickDeadZoneAndTriggerThreshold) {
  const int32_t id = PlugPad();
  seat.bindings[SeatMoveRight][1] = Binding{PadLeftStickRight, BindingDeviceController, 0, 0};
  seat.bindings[SeatMoveLeft][1] = Binding{PadLeftStickLeft, BindingDeviceController, 0, 0};
  seat.bindings[SeatDrop][1] = Binding{PadRightTrigger, BindingDeviceController, 0, 0};
  seat.bindings[SeatSpin][1] = Binding{PadDpadUp, BindingDeviceController, 0, 0};
  struct Case {
    int axis;
    int16_t value;
    uint32_t PlayerSeat::*flag;
    uint32_t expected;
  };
  // Both limits are exclusive: a stick is off at 250 and on at 251, a trigger off at 8000 and on
  // at 8001. The trigger does not use the dead zone of 250 set by Clear, or 8000 would already
  // count.
  const Case cases[] = {
      {0, 250, &PlayerSeat::moveRight, 0},   {0, 251, &PlayerSeat::moveRight, 1},
      {0, -250, &PlayerSeat::moveLeft, 0},   {0, -251, &PlayerSeat::moveLeft, 1},
      {5, 8000, &PlayerSeat::drop, 0},       {5, 8001, &PlayerSeat::drop, 1},
  };
  for (const Case& c : cases) {
    plat::SetVirtualPadAxis(id, c.axis, c.value);
    seat.PollActions();
    EXPECT_EQ(seat.*c.flag, c.expected) << "axis " << c.axis << " at " << c.value;
    plat::SetVirtualPadAxis(id, c.axis, 0);
    seat.PollActions();
  }
  plat::SetVirtualPadButton(id, 11, true);
  seat.PollActions();
  EXPECT_EQ(seat.spin, 1u);
}

TEST_F(SeatTest, PerPlayerDeadZoneAndThePadTestsFixedThreshold) {
  const int32_t id = PlugPad();
  // The dead zone goes by the seat's index, here 2, although the pad sits in slot 0: 9000 is under
  // 10000, so the seat sees no push. IsPadBindingActive is given no player and has its own limit,
  // at least 8000 and below 9000.
  seat.index = 2;
  gPadDeadZone[2] = 10000;
  seat.bindings[SeatMoveRight][1] = Binding{PadLeftStickRight, BindingDeviceController, 0, 0};
  plat::SetVirtualPadAxis(id, 0, 9000);
  seat.PollActions();
  EXPECT_EQ(seat.moveRight, 0u);
  EXPECT_EQ(IsPadBindingActive(PadLeftStickRight, BindingDeviceController, 0), 1);
  plat::SetVirtualPadAxis(id, 0, 8000);
  // No poll follows this change, so the pad state is refreshed by hand before it is read.
  plat::UpdateControllers();
  EXPECT_EQ(IsPadBindingActive(PadLeftStickRight, BindingDeviceController, 0), 0);
  EXPECT_EQ(IsPadBindingActive(PadLeftStickRight, BindingDeviceKeyboard, 0), 0);
  EXPECT_EQ(IsPadBindingActive(PadLeftStickRight, BindingDeviceController, 4), 0);
  EXPECT_EQ(IsPadBindingActive(PadLeftStickRight, BindingDeviceController, 1), 0);  // empty slot
  EXPECT_EQ(IsPadBindingActive(-20, BindingDeviceController, 0), 0);  // names no button
}

TEST_F(SeatTest, PadDrivingThePointerSilencesOnlyControllerBindings) {
  const int32_t id = PlugPad();
  seat.bindings[SeatSpin][1] = Binding{0, BindingDeviceController, 0, 0};  // A
  plat::SetVirtualPadButton(id, 0, true);
  // Button 0 stays held through both polls, so this switch alone takes spin from 0 to 1.
  gPadPointerOn[0] = 1;
  Poll({kLeft});
  EXPECT_EQ(seat.spin, 0u);
  EXPECT_EQ(seat.moveLeft, 1u);
  gPadPointerOn[0] = 0;
  Poll({});
  EXPECT_EQ(seat.spin, 1u);
}

TEST_F(SeatTest, ControllerBindingsWithBadSlotsOrEmptySlotsAreInactive) {
  PlugPad();
  const Binding bad[] = {{0, BindingDeviceController, -1, 0},
                         {0, BindingDeviceController, 4, 0},
                         {0, BindingDeviceController, 3, 0},
                         {0, BindingDeviceKeyboard, 0, 0}};
  for (const Binding& b : bad) EXPECT_EQ(seat.IsControllerBindingActive(b), 0);
}

TEST(RumbleMap, StrengthToMotorValue) {
  // Strengths 1 to 5 come to 15, 25, 50, 75 and 100 percent of 65535, cut to a whole number: 0.15
  // x 65535 = 9830.25 gives 9830. The values tried outside that range give 0.
  const struct {
    int strength;
    uint16_t value;
  } cases[] = {{0, 0}, {1, 9830}, {2, 16383}, {3, 32767}, {4, 49151}, {5, 65535}, {6, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(RumbleMotorValue(c.strength), c.value) << c.strength;
}

TEST_F(SeatTest, RumbleStoresTheRequestAndDrivesAHumansController) {
  const int32_t id = PlugPad();
  seat.RumbleController(6, 170);
  EXPECT_EQ(seat.lowMotor, 0);
  EXPECT_EQ(seat.highMotor, 0);
  EXPECT_EQ(seat.rumbling, 0);

  // A human seat with a controller binding opens the gate at its poll.
  seat.bindings[SeatSpin][1] = Binding{0, BindingDeviceController, 0, 0};
  seat.PollActions();
  EXPECT_EQ(seat.rumbleEnabled, 1);
  seat.RumbleController(4, 170);
  EXPECT_EQ(seat.lowMotor, 49151);
  EXPECT_EQ(seat.durationMs, 170u);
  EXPECT_EQ(seat.rumbling, 1);
  uint16_t low = 0, high = 0;
  int count = 0;
  plat::VirtualPadRumble(id, &low, &high, &count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(low, 49151);
  EXPECT_EQ(high, 49151);

  // The computer never rumbles the pad.
  seat.computer = 1;
  seat.PollActions();
  EXPECT_EQ(seat.rumbleEnabled, 0);
  seat.RumbleController(5, 300);
  plat::VirtualPadRumble(id, nullptr, nullptr, &count);
  EXPECT_EQ(count, 1);
}

TEST_F(SeatTest, KeyboardOnlySeatKeepsTheGateShut) {
  seat.PollActions();
  EXPECT_EQ(seat.rumbleEnabled, 0);
  seat.controllerSlot = 7;
  // Opened by hand, with no poll afterwards to shut it again, so that the call gets as far as the
  // slot. The request is stored all the same: strength 3 leaves 32767 although nothing rumbles.
  seat.rumbleEnabled = 1;
  seat.RumbleController(3, 100);  // a slot out of range is never indexed
  EXPECT_EQ(seat.rumbling, 0);
  EXPECT_EQ(seat.lowMotor, 32767);
}

TEST(BindingRanges, LoadedBindingsAreRangeChecked) {
  struct Case {
    Binding b;
    bool kept;
  };
  // An empty entry passes, as do key codes up to 0xFF and controller slots up to 3; an unknown
  // device does not. A refused binding is turned into the empty entry, device 0 and code 0.
  const Case cases[] = {
      {{0, 0, 0, 0}, true},
      {{0xFF, BindingDeviceKeyboard, 0, 0}, true},
      {{256, BindingDeviceKeyboard, 0, 0}, false},
      {{-5, BindingDeviceKeyboard, 0, 0}, false},
      {{3, BindingDeviceMouse, 0, 0}, true},
      {{-16, BindingDeviceMouse, 0, 0}, true},
      {{4, BindingDeviceMouse, 0, 0}, false},
      {{100000, BindingDeviceMouse, 0, 0}, false},
      {{22, BindingDeviceController, 3, 0}, true},
      {{22, BindingDeviceController, 4, 0}, false},
      {{22, BindingDeviceController, -1, 0}, false},
      {{1, 99, 0, 0}, false},
  };
  for (const Case& c : cases) {
    Binding b = c.b;
    EXPECT_EQ(SanitizeBinding(&b), c.kept) << b.code << "/" << b.device;
    EXPECT_EQ(b.device, c.kept ? c.b.device : 0u);
    EXPECT_EQ(b.code, c.kept ? c.b.code : 0);
  }
  PlayerSeat seat;
  seat.bindings[8][2] = Binding{1000, BindingDeviceKeyboard, 0, 0};
  seat.bindings[0][1] = Binding{9, BindingDeviceMouse, 0, 0};
  seat.controllerSlot = -3;
  // The two are key 1000 and mouse code 9, which is neither a button nor a movement. The slot of
  // -3 is put back to 0 but not counted, and the good default in row 0 survives.
  EXPECT_EQ(seat.SanitizeBindings(), 2);
  EXPECT_EQ(seat.controllerSlot, 0);
  EXPECT_EQ(seat.bindings[0][0].code, 0xCD);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
