// Game controllers through the platform layer's virtual pads: the toggle
// gate, one action per press, rumbles, buttons and triggers, the volume
// repeat while held, hot-plugging and the names of buttons.
#include <gtest/gtest.h>

#include <string>

#include "platform/Controller.h"
#include "sonavox/Controllers.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;

constexpr int kToggle = 9;   // left shoulder
constexpr int kA = 0, kB = 1, kX = 2;
// An axis number, not a button number: it goes to SetVirtualPadAxis and into
// gameControllerTrigger.
constexpr int kLeftTrigger = 4;

// Gives each test one open virtual pad, a one-song playlist and a few bindings. Tests change the
// pad's state with Button and Trigger, and nothing happens in the player until Poll reads that
// state, so the number of polls between two changes is part of what is tested.
class ControllersTest : public SonavoxTest {
 protected:
  void SetUp() override {
    SonavoxTest::SetUp();
    ASSERT_TRUE(plat::InitControllerLibrary()) << plat::LastInputError();
    // Attached before InitControllers, so that the pad is already there to be opened into slot 0.
    pad_ = plat::AttachVirtualPad(true, "Virtual Pad");
    ASSERT_GE(pad_, 0);
    // InitControllers prints what it opens; the text is kept for OpeningNamesTheController.
    testing::internal::CaptureStdout();
    sv::InitControllers();
    opened_ = testing::internal::GetCapturedStdout();
    ASSERT_NE(sv::gControllers[0], nullptr);
    // One song, so that the favourite actions have something to count.
    sv::Playlist p;
    sv::Song s;
    s.songPath = "/music/a.mid";
    p.songs = {s};
    sv::gPlaylists = {p};
    sv::gCurrentPlaylist = sv::gCurrentSong = 0;
    // Binding 10 is the toggle: the other bindings act only while its button is held.
    sv::gHotkeyBindings[10].gameControllerButton = kToggle;
    sv::gHotkeyBindings[7].gameControllerButton = kA;   // favourite up
    sv::gHotkeyBindings[8].gameControllerButton = kB;   // favourite down
    // Binding 7 now has a button and a trigger, and either one runs it.
    sv::gHotkeyBindings[7].gameControllerTrigger = kLeftTrigger;
    sv::useRumble = true;
    sv::useRumbleToggle = true;
    sv::rumbleTime = 120;
    sv::rumbleTimeToggle = 60;
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the controllers first, then the base fixture.
    sv::CloseControllers();
    SonavoxTest::TearDown();
  }
  // A failed ASSERT in a helper leaves only the helper; the test itself goes on.
  void Button(int button, bool down) { ASSERT_TRUE(plat::SetVirtualPadButton(pad_, button, down)); }
  void Trigger(int16_t value) { ASSERT_TRUE(plat::SetVirtualPadAxis(pad_, kLeftTrigger, value)); }
  void Poll(int times = 1) {
    for (int i = 0; i < times; ++i) sv::PollControllerButtons();
  }
  int Favorites() const { return sv::gPlaylists[0].songs[0].favoriteCount; }
  // Rumbles asked of the pad; the first must reach it at full strength.
  int Rumbles() const {
    uint16_t low = 0, high = 0;
    int count = 0;
    plat::VirtualPadRumble(pad_, &low, &high, &count);
    if (count > 0) {
      EXPECT_EQ(low, 0xFFFF);
      EXPECT_EQ(high, 0xFFFF);
    }
    // Compares only whether there was any rumble at all, on the pad and in the program's own
    // counter; the number the tests use is gRumblesGiven.
    EXPECT_EQ(count > 0, sv::gRumblesGiven > 0);
    return sv::gRumblesGiven;
  }
  int32_t pad_ = -1;
  std::string opened_;
};

TEST_F(ControllersTest, OpeningNamesTheController) {
  EXPECT_EQ(opened_, "Controller 0 is connected: Virtual Pad\n");
  EXPECT_EQ(sv::gControllerNames[0], "Virtual Pad");
  EXPECT_EQ(sv::gControllerCount, 1);
}

// The two halves fail the gate differently: first A is down without the toggle, then the toggle's
// button is down but binding 10 has been set to -1, which means no button.
TEST_F(ControllersTest, NothingRunsWithoutTheToggleHeldOrWithNoToggleBound) {
  Button(kA, true);
  Poll(5);
  EXPECT_EQ(Favorites(), 0);
  Button(kToggle, true);
  sv::gHotkeyBindings[10].gameControllerButton = -1;
  Poll(5);
  EXPECT_EQ(Favorites(), 0);
  EXPECT_EQ(Rumbles(), 0) << "no toggle, no rumble";
}

TEST_F(ControllersTest, OnePressRunsOneActionWithOneToggleRumbleAndOneActionRumble) {
  Button(kToggle, true);
  // Polled with the toggle alone, so that its rumble is counted before any action can add one.
  Poll();
  EXPECT_EQ(Rumbles(), 1) << "the toggle's rumble";
  Button(kA, true);
  Poll(6);
  EXPECT_EQ(Favorites(), 1) << "held longer does nothing more";
  EXPECT_EQ(Rumbles(), 2);
  Button(kB, true);
  Poll(3);
  EXPECT_EQ(Favorites(), 1) << "a second button while the first is held does nothing";
  Button(kA, false);
  Button(kB, false);
  // This poll lets the release be seen; without it A would look held from before and the next
  // press would start nothing.
  Poll();
  Button(kA, true);
  Poll(2);
  EXPECT_EQ(Favorites(), 2) << "released and pressed again: a second action";
  // One for the toggle, which stayed down throughout, and one for each of the two actions.
  EXPECT_EQ(Rumbles(), 3);
}

TEST_F(ControllersTest, RumblesFollowTheirSettings) {
  struct Case {
    bool action, toggle;
    int rumbles;
  };
  for (const Case& c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 2}}) {
    SCOPED_TRACE(testing::Message() << c.action << c.toggle);
    sv::useRumble = c.action;
    sv::useRumbleToggle = c.toggle;
    // The counter keeps running from case to case, so each case is measured as a difference.
    const int before = Rumbles();
    Button(kToggle, true);
    Button(kA, true);
    Poll(3);
    Button(kToggle, false);
    Button(kA, false);
    // Polled after the release so that the next case starts with a fresh press of both buttons.
    Poll(2);
    EXPECT_EQ(Rumbles() - before, c.rumbles);
  }
}

TEST_F(ControllersTest, ABindingRunsFromItsTriggerAsFromItsButton) {
  Button(kToggle, true);
  Trigger(1);
  Poll(3);
  EXPECT_EQ(Favorites(), 1) << "the left trigger fires at 1 or more";
  // Back to rest and polled, so that the later full pull counts as a new press and is stopped only
  // by the binding.
  Trigger(0);
  Poll();
  sv::gHotkeyBindings[7].gameControllerTrigger = 3;  // no trigger axis
  Trigger(32767);
  Poll(3);
  EXPECT_EQ(Favorites(), 1);
}

TEST_F(ControllersTest, VolumeRepeatsWhileHeldAtItsStatedRate) {
  // Binding 11 raises the volume and binding 12 lowers it; one is tried from a button and the
  // other from a trigger.
  sv::gHotkeyBindings[11].gameControllerButton = kX;
  sv::gHotkeyBindings[12].gameControllerTrigger = kLeftTrigger;
  // SetUp also put binding 7 on the left trigger; it is taken off so that the pull changes only
  // the volume.
  sv::gHotkeyBindings[7].gameControllerTrigger = -1;
  sv::volumeLevel = 0.5f;
  Button(kToggle, true);
  Button(kX, true);
  // Three steps of 0.01 take 0.5 to 0.53; the two steps down further on take that to 0.51.
  Poll(2 * sv::kVolumeRepeatPolls + 1);  // acts on polls 1, 5 and 9
  EXPECT_NEAR(sv::volumeLevel, 0.53f, 1e-4);
  Button(kX, false);
  Poll();
  Trigger(20000);
  Poll(sv::kVolumeRepeatPolls + 1);  // polls 1 and 5
  EXPECT_NEAR(sv::volumeLevel, 0.51f, 1e-4);
}

TEST_F(ControllersTest, APadPluggedInReopensAllAndARemovalFindsItsSlotByInstance) {
  // Attached after InitControllers, so only the event poll can bring it in.
  const int32_t second = plat::AttachVirtualPad(true, "DualSense Virtual");
  ASSERT_GE(second, 0);
  testing::internal::CaptureStdout();
  sv::PollControllerEvents();
  const std::string plugged = testing::internal::GetCapturedStdout();
  EXPECT_NE(plugged.find("Controller 1 connected.\n"), std::string::npos) << plugged;
  EXPECT_NE(plugged.find("Controller 1 is connected: DualSense Virtual\n"), std::string::npos) << plugged;
  ASSERT_NE(sv::gControllers[1], nullptr);
  EXPECT_EQ(sv::KindOfName(sv::gControllerNames[1].c_str()), sv::ControllerKind::PlayStation);
  // The pad is detached by the id that attaching it returned, while the program keeps controllers
  // by slot; the event must be matched to slot 1 and leave slot 0 open.
  ASSERT_TRUE(plat::DetachVirtualPad(second));
  testing::internal::CaptureStdout();
  sv::PollControllerEvents();
  const std::string removed = testing::internal::GetCapturedStdout();
  EXPECT_NE(removed.find("Controller 1 disconnected.\n"), std::string::npos) << removed;
  EXPECT_EQ(sv::gControllers[1], nullptr);
  EXPECT_NE(sv::gControllers[0], nullptr);
}

TEST_F(ControllersTest, ThePressedButtonIsNamedByTheControllersKind) {
  sv::ShowPressedButton();
  EXPECT_EQ(sv::gPressedButtonName, nullptr);
  Button(kB, true);
  // The poll comes before ShowPressedButton, which would otherwise have no press to name.
  sv::PollControllerButtons();
  sv::ShowPressedButton();
  ASSERT_NE(sv::gPressedButtonName, nullptr);
  EXPECT_STREQ(sv::gPressedButtonName, "b") << "a generic pad: the controller layer's own name";
  // B is let go first, so that the trigger is the only input left to name.
  Button(kB, false);
  Trigger(100);
  sv::PollControllerButtons();
  sv::ShowPressedButton();
  EXPECT_STREQ(sv::gPressedButtonName, "Left Trigger");
}

TEST(ControllerNames, KindsTablesAndComboItems) {
  EXPECT_EQ(sv::KindOfName(nullptr), sv::ControllerKind::Generic);
  EXPECT_EQ(sv::KindOfName("Xbox One"), sv::ControllerKind::Xbox);
  EXPECT_EQ(sv::KindOfName("xbox one"), sv::ControllerKind::Generic) << "case-sensitive";
  EXPECT_EQ(sv::KindOfName("Sony DualShock 4"), sv::ControllerKind::PlayStation);
  const std::pair<sv::ControllerKind, const char*> names[] = {
      {sv::ControllerKind::Xbox, "Right Shoulder"}, {sv::ControllerKind::PlayStation, "R1"}};
  // Button 10 is looked up for two kinds: same number, different names.
  for (const auto& [kind, name] : names) EXPECT_EQ(sv::ButtonName(kind, 10), name);
  EXPECT_EQ(sv::TriggerName(sv::ControllerKind::PlayStation, 5), "R2");
  EXPECT_EQ(sv::TriggerName(sv::ControllerKind::Generic, 4), "Left Trigger");
  // With no controller the list still holds its "None" item, so it is not empty.
  const std::vector<sv::ComboItem> noPad = sv::FillButtonCombo(0);
  ASSERT_EQ(noPad.size(), 1u);
  EXPECT_EQ(noPad[0].text, "None");
  EXPECT_EQ(sv::FindButtonComboItem({}, 0, -1, 0), -1) << "an empty combo finds nothing";
  const std::vector<sv::ComboItem> combo = {{"None", -1}, {"A", 1}, {"LT", 22}};
  // The result is a position in the list, not the item's data: "A" comes second, hence 1.
  EXPECT_EQ(sv::FindButtonComboItem(combo, 0, -1, 0), 1);
  // No match gives -1 and not 0, since 0 would select "None".
  EXPECT_EQ(sv::FindButtonComboItem(combo, -1, 9, 0), -1);
  EXPECT_EQ(sv::FindButtonComboItem(combo, 99, -1, 0), -1) << "no name past the table's end";
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
