// The controller page's names of the connected controllers: read when the
// controllers change, a nameless one called "Unknown Controller", empty
// cells "Not Connected".
#include "options/controls/ControllerNames.h"

#include <gtest/gtest.h>

#include "engine/GameControllers.h"
#include "platform/Controller.h"

namespace {
namespace PEXMORA_UNITY_ID {

TEST(ControllerNamesTest, NamesFollowTheDevices) {
  ASSERT_EQ(InitGameControllers(), 1);
  ForgetControllerNames();
  EXPECT_EQ(ConnectedJoystickCount(), 0);
  for (int i = 0; i < kControllerCells; ++i) EXPECT_STREQ(ControllerCellName(i), "Not Connected");

  const int32_t named = plat::AttachVirtualPad(true, "Blue Pad");
  const int32_t nameless = plat::AttachVirtualPad(true, "");
  const int32_t joystick = plat::AttachVirtualPad(false, "Stick");
  // Cached: nothing is read again until the controllers change.
  EXPECT_EQ(ConnectedJoystickCount(), 0);
  OpenGameControllers();
  EXPECT_EQ(ConnectedJoystickCount(), 3);
  EXPECT_STREQ(ControllerCellName(0), "Blue Pad");
  EXPECT_STREQ(ControllerCellName(1), "Unknown Controller");
  EXPECT_STREQ(ControllerCellName(2), "Not Connected") << "a plain joystick is no game controller";
  EXPECT_STREQ(ControllerCellName(3), "Not Connected");
  EXPECT_STREQ(ControllerCellName(7), "Not Connected");
  // The page's look does not close the slot's own handle.
  ASSERT_NE(gPadControllers[0], nullptr);
  EXPECT_TRUE(plat::ControllerAttached(gPadControllers[0]));

  plat::DetachVirtualPad(named);
  OpenGameControllers();
  EXPECT_EQ(ConnectedJoystickCount(), 2);
  EXPECT_STREQ(ControllerCellName(0), "Unknown Controller");
  plat::DetachVirtualPad(nameless);
  plat::DetachVirtualPad(joystick);
  ShutdownGameControllers();
  EXPECT_EQ(ConnectedJoystickCount(), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
