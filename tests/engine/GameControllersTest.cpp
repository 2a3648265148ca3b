/*
 * Plugs virtual pads in and out and checks which entry of gPadControllers each one ends up in. The
 * tests start the controllers, attach or detach pads, and run DrainControllerEvents, which is
 * where later arrivals and departures reach the slots. Results are read back as instance ids or as
 * text captured from stdout. The slot array is global, so it is cleared before each test and the
 * controllers are shut down after it.
 */
#include "engine/GameControllers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Controller.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ControllerSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& c : gPadControllers) c = nullptr;
  }
  void TearDown() override { ShutdownGameControllers(); }
  // An empty slot reads as -1, which no attached pad can match, since a successful attach gives an
  // id of 0 or more.
  static int32_t SlotId(int slot) {
    return gPadControllers[slot] ? plat::ControllerInstanceId(gPadControllers[slot]) : -1;
  }
  // Runs the frame's controller step and returns what it printed.
  static std::string Drain() {
    // GoogleTest allows one stdout capture at a time, so Drain must not be called while a test has
    // its own capture open.
    testing::internal::CaptureStdout();
    DrainControllerEvents();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(ControllerSlots, StartUpWithoutControllersPrintsNothingAndOpensNoSlot) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(InitGameControllers(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  for (auto* c : gPadControllers) EXPECT_EQ(c, nullptr);
}

TEST_F(ControllerSlots, StartUpFillsTheFirstFreeSlotsSkippingPlainJoysticks) {
  // The library has to be up before devices can be attached, and they must be attached before
  // InitGameControllers looks for them. The stick comes first, so the pad is the second device yet
  // must land in slot 0.
  ASSERT_TRUE(plat::InitControllerLibrary());
  const int32_t stick = plat::AttachVirtualPad(false, "Stick");
  const int32_t pad = plat::AttachVirtualPad(true, "Pad");
  ASSERT_GE(stick, 0);
  ASSERT_GE(pad, 0);
  testing::internal::CaptureStdout();
  ASSERT_EQ(InitGameControllers(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // start-up names no unsupported device
  EXPECT_EQ(SlotId(0), pad);
  EXPECT_EQ(SlotId(1), -1);
}

TEST_F(ControllerSlots, ReopeningNamesUnsupportedDevices) {
  ASSERT_EQ(InitGameControllers(), 1);
  plat::AttachVirtualPad(false, "Stick");
  testing::internal::CaptureStdout();
  OpenGameControllers();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Device 0 is not supported as a game controller.\n");
}

TEST_F(ControllerSlots, APadKeepsItsSlotAcrossHotPlug) {
  ASSERT_EQ(InitGameControllers(), 1);
  const int32_t a = plat::AttachVirtualPad(true, "A");
  const int32_t b = plat::AttachVirtualPad(true, "B");
  const std::string added = Drain();
  EXPECT_NE(added.find("Controller 0 connected.\n"), std::string::npos) << added;
  EXPECT_NE(added.find("Controller 1 connected.\n"), std::string::npos) << added;
  ASSERT_EQ(SlotId(0), a);
  ASSERT_EQ(SlotId(1), b);

  // A leaves: its slot empties and B stays where its player expects it.
  ASSERT_TRUE(plat::DetachVirtualPad(a));
  const std::string removed = Drain();
  // The removal message carries the instance id, so the expected text is built from a and not from
  // the slot number.
  EXPECT_NE(removed.find("Controller " + std::to_string(a) + " disconnected.\n"),
            std::string::npos)
      << removed;
  EXPECT_EQ(SlotId(0), -1);
  EXPECT_EQ(SlotId(1), b);

  // A newcomer takes the first free slot; the next one the slot after B.
  const int32_t c = plat::AttachVirtualPad(true, "C");
  Drain();
  EXPECT_EQ(SlotId(0), c);
  EXPECT_EQ(SlotId(1), b);
  const int32_t d = plat::AttachVirtualPad(true, "D");
  Drain();
  EXPECT_EQ(SlotId(2), d);
}

TEST_F(ControllerSlots, AFifthPadWaitsForAFreeSlot) {
  ASSERT_EQ(InitGameControllers(), 1);
  int32_t ids[5];
  // Four slots for five pads: ids[4] finds no room in the first drain. Once ids[2] is detached, a
  // single drain both empties slot 2 and gives it to the waiting pad.
  for (int i = 0; i < 5; ++i) ids[i] = plat::AttachVirtualPad(true, "Pad");
  Drain();
  for (int s = 0; s < 4; ++s) EXPECT_EQ(SlotId(s), ids[s]);
  plat::DetachVirtualPad(ids[2]);
  Drain();
  EXPECT_EQ(SlotId(2), ids[4]);
}

TEST_F(ControllerSlots, ButtonsOfSlotZeroAreReported) {
  ASSERT_EQ(InitGameControllers(), 1);
  const int32_t a = plat::AttachVirtualPad(true, "A");
  const int32_t b = plat::AttachVirtualPad(true, "B");
  Drain();
  // Pad b sits in slot 1 and is pressed first. The whole output is compared, so a line for its
  // button 1 would fail the test.
  plat::SetVirtualPadButton(b, 1, true);
  plat::SetVirtualPadButton(a, 3, true);
  plat::UpdateControllers();
  EXPECT_EQ(Drain(), "Button 3 is pressed down.\n");
}

TEST_F(ControllerSlots, WithoutTheLibraryEverySlotStaysEmpty) {
  // InitGameControllers is left out on purpose here: opening, draining and the binding query must
  // all cope with a library that was not started.
  OpenGameControllers();
  DrainControllerEvents();
  for (auto* c : gPadControllers) EXPECT_EQ(c, nullptr);
  EXPECT_EQ(IsPadBindingActive(0, 13, 0), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
