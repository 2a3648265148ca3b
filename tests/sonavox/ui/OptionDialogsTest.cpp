// The Settings menu's four dialogs as real GTK windows: their fields,
// buttons and lists driven as a user's clicks and typing drive them. They
// need a display (the dialogs' own test runs them under Xvfb); without one
// they are skipped.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "platform/Controller.h"
#include "sonavox/Controllers.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/Skin.h"
#include "sonavox/SongChoice.h"
#include "sonavox/ui/OptionDialogs.h"
#include "sonavox/ui/UiDriver.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;
namespace ui = sonavox::ui;
namespace drv = sonavox::ui::driver;

// Opens the radio, favorites, visual and hotkey dialogs, acts on their controls by id and checks
// both the program's globals and what the dialog then shows. Typed numbers and list choices mostly
// reach the globals at once, whereas the fade time is taken at closing and hotkeys are registered
// on Save. The fixture gives each test a reset program state, a temporary base folder and an owner
// window, and its helpers pump the toolkit after acting so that handlers have run before the
// checks. HotkeyDialogTest builds on it, and its controller tests start the controller library
// before they attach a virtual pad.
class OptionDialogsTest : public TempFolderTest {
 protected:
  static void SetUpTestSuite() { displayed_ = drv::InitToolkit(); }
  void SetUp() override {
    if (!displayed_) GTEST_SKIP() << "no display";
    TempFolderTest::SetUp();
    sv::ResetProgramState();
    sv::gBaseFolder = folder_.string();
    owner_ = drv::NewOwnerWindow();
  }
  void TearDown() override {
    // A skipped SetUp still leads here, with owner_ null and no state to reset.
    if (!displayed_) return;
    // The dialogs are closed while their owner still exists, and the pump lets the remaining
    // events run before the state they may read is reset.
    ui::CloseAllDialogs();
    drv::DestroyWidget(owner_);
    Pump();
    sv::CloseControllers();
    sv::ResetProgramState();
    TempFolderTest::TearDown();
  }
  static void Pump() { drv::Pump(); }
  static GtkWidget* Control(ui::Dialog* d, int id) {
    auto it = d->controls.find(id);
    // An id the dialog does not have gives null instead of a new entry in the map, which
    // operator[] would make.
    return it == d->controls.end() ? nullptr : it->second;
  }
  static void Type(ui::Dialog* d, int id, const std::string& text) {
    GtkWidget* e = Control(d, id);
    // A fatal assertion returns from this helper only: the failure is recorded and the calling
    // test goes on.
    ASSERT_NE(e, nullptr) << id;
    drv::TypeText(e, text);
    Pump();
  }
  static std::string Text(ui::Dialog* d, int id) { return ui::FieldText(Control(d, id)); }
  static void Click(ui::Dialog* d, int id) {
    drv::ClickButton(Control(d, id));
    Pump();
  }
  static std::string Caption(ui::Dialog* d, int id) { return drv::ButtonCaption(Control(d, id)); }
  // A negative y accepts the text on any line; otherwise the label must also stand at exactly that
  // height.
  static bool HasLabel(ui::Dialog* d, const std::string& text, int y = -1) {
    for (const ui::DialogLabel& l : ui::PaintedLabels(d))
      if (l.text == text && (y < 0 || l.y == y)) return true;
    return false;
  }
  // The close box, as the window manager sends it.
  static void CloseBox(ui::Dialog* d) {
    drv::CloseWindow(d->window);
    Pump();
  }
  GtkWindow* Owner() { return drv::AsWindow(owner_); }

  static bool displayed_;
  GtkWidget* owner_ = nullptr;
};
bool OptionDialogsTest::displayed_ = false;

TEST_F(OptionDialogsTest, RadioSharesFollowTheFieldsAndTheFadeIsTakenAtClosing) {
  sv::rawMIDI = 50, sv::rawMP3 = 50, sv::rawTracker = sv::rawFav = sv::rawRadio = 0;
  // The field shows whole seconds, so 8500 ms appears as 8. The global keeps 8500 through all the
  // edits below, until the dialog closes.
  sv::FADE_DURATION_MS = 8500;
  ui::Dialog* d = ui::OpenRadioDialog(Owner());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Text(d, 1013), "8");
  EXPECT_TRUE(HasLabel(d, "Raw MIDI Value: 50.0%", 10));
  EXPECT_TRUE(HasLabel(d, "Raw MP3 Value: 50.0%", 10));
  EXPECT_TRUE(HasLabel(d, "Raw Tracker Value: 0.0%", 40));
  EXPECT_TRUE(HasLabel(d, "Raw Favorite Value: 0.0%", 40));
  EXPECT_TRUE(HasLabel(d, "Raw iRadio Value: 0.0%", 160));
  // The percentages are shares of the sum of all raw values: with 50 and 50 already there, 100 is
  // half of 200 and shows as 50.0%.
  Type(d, 1005, "100");
  EXPECT_EQ(sv::rawTracker, 100);
  EXPECT_TRUE(HasLabel(d, "Raw Tracker Value: 50.0%"));
  Type(d, 1009, "12a3");  // only digits reach the field
  EXPECT_EQ(Text(d, 1009), "123");
  EXPECT_EQ(sv::songPlayDurationMin, 123);
  Type(d, 1001, "99999999999");  // saturates, never wraps
  EXPECT_EQ(sv::rawMIDI, INT_MAX);
  // An emptied field counts as 0 here, unlike the window alpha field, which ignores it.
  Type(d, 1011, "");
  EXPECT_EQ(sv::songPlayDurationMax, 0);
  EXPECT_EQ(sv::FADE_DURATION_MS, 8500);
  Click(d, 3007);
  EXPECT_TRUE(ui::OpenDialogs().empty());
  // Closing writes the field back as seconds times 1000, so the untouched 8 turns 8500 into 8000.
  EXPECT_EQ(sv::FADE_DURATION_MS, 8000);

  d = ui::OpenRadioDialog(Owner());
  Type(d, 1013, "3");
  CloseBox(d);  // the close box applies it as Exit does
  EXPECT_TRUE(ui::OpenDialogs().empty());
  EXPECT_EQ(sv::FADE_DURATION_MS, 3000);
}

TEST_F(OptionDialogsTest, ArrowsStepFromTheTypedNumberWithinTheRange) {
  // One step below the maximum of 20, so the first step reaches it and the second must change
  // nothing.
  sv::songsBeforeSoundfontChange = 19;
  ui::Dialog* d = ui::OpenRadioDialog(Owner());
  GtkWidget* field = Control(d, 1017);
  ui::StepSpinEdit(field, 1);
  EXPECT_EQ(Text(d, 1017), "20");
  ui::StepSpinEdit(field, 1);  // stops at the maximum
  EXPECT_EQ(sv::songsBeforeSoundfontChange, 20);
  Type(d, 1017, "50");  // typed beyond the range: kept
  EXPECT_EQ(sv::songsBeforeSoundfontChange, 50);
  // The step starts from the typed 50, and the resulting 49 is held to the range, which gives 20.
  ui::StepSpinEdit(field, -1);
  EXPECT_EQ(Text(d, 1017), "20");
  Type(d, 1017, "0");
  // The lower end holds in the same way: one below 0 stays 0.
  ui::StepSpinEdit(field, -1);
  EXPECT_EQ(Text(d, 1017), "0");
}

TEST_F(OptionDialogsTest, FavoriteCountModeAndClearAll) {
  sv::Playlist p;
  p.songs.resize(2);
  p.songs[1].favoriteCount = 4;
  p.songs[1].isFavorite = 1;
  sv::gPlaylists = {p};
  // The dialog edits the song these two indexes select, here the second song of the only playlist,
  // whose count of 4 the field shows at the opening.
  sv::gCurrentPlaylist = 0;
  sv::gCurrentSong = 1;
  sv::gSongTitle = "Quick Note";
  ui::Dialog* d = ui::OpenFavoritesDialog(Owner());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Text(d, 1015), "4");
  EXPECT_TRUE(HasLabel(d, "Quick Note", 12));
  // The favorite flag follows the count: 0 clears it, and the 7 typed next sets it again.
  Type(d, 1015, "0");
  EXPECT_EQ(sv::gPlaylists[0].songs[1].favoriteCount, 0);
  EXPECT_EQ(sv::gPlaylists[0].songs[1].isFavorite, 0);
  Type(d, 1015, "7");
  EXPECT_EQ(sv::gPlaylists[0].songs[1].isFavorite, 1);

  EXPECT_EQ(Caption(d, 1100), "All Songs");
  const char* captions[] = {"Favorites Only", "No Favorites Allowed", "All Songs"};
  for (int i = 0; i < 3; ++i) {
    Click(d, 1100);
    EXPECT_EQ(Caption(d, 1100), captions[i]);
    // The modes run from 1 to 3 and wrap. The clicks give 2, then 3, and for i = 2 the sum 4 is
    // past the end and becomes 1, which is "All Songs" again.
    EXPECT_EQ(sv::gPlaylistMode, i + 2 > 3 ? 1 : i + 2);
  }
  // Gives the favorites table a row, so that the button below has to empty the table as well as
  // the counts in the playlists.
  sv::gSongFavTable = {sv::MakeSongFav(1, 1, 0, 7, "b.mid")};
  Click(d, 3011);
  EXPECT_EQ(sv::gPlaylists[0].songs[1].favoriteCount, 0);
  EXPECT_TRUE(sv::gSongFavTable.empty());
  Click(d, 3007);
  EXPECT_TRUE(ui::OpenDialogs().empty());
}

TEST_F(OptionDialogsTest, FavoriteCountWithNothingPlayingShowsZero) {
  ui::Dialog* d = ui::OpenFavoritesDialog(Owner());  // an empty library
  EXPECT_EQ(Text(d, 1015), "0");
  Type(d, 1015, "5");  // edits nothing, no crash
  EXPECT_TRUE(sv::gPlaylists.empty());
}

TEST_F(OptionDialogsTest, SeveralCopiesMayBeOpen) {
  ui::OpenRadioDialog(Owner());
  ui::OpenRadioDialog(Owner());
  // Both dialogs are left open on purpose; TearDown closes them.
  EXPECT_EQ(ui::OpenDialogs().size(), 2u);
}

TEST_F(OptionDialogsTest, WindowAlphaHasAFloorAndSetsTheMainWindowsOpacity) {
  sv::windowAlpha = 255;
  ui::Dialog* d = ui::OpenVisualDialog(Owner());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Text(d, 2019), "255");
  Type(d, 2019, "50");
  // 50 lies below the floor of 80, so 80 is stored, and the owner's opacity becomes 80 / 255,
  // about 0.31. The tolerance leaves room for rounding in the toolkit.
  EXPECT_EQ(sv::windowAlpha, 80);
  EXPECT_NEAR(drv::Opacity(owner_), 80 / 255.0, 0.01);
  Type(d, 2019, "");
  EXPECT_EQ(sv::windowAlpha, 80);  // an emptied field changes nothing
}

TEST_F(OptionDialogsTest, NamedColoursFillTheFieldsAndSchemesOnlyTheLists) {
  sv::InitColorSchemes();
  sv::textR = sv::textG = sv::textB = 1;
  ui::Dialog* d = ui::OpenVisualDialog(Owner());
  GtkWidget* text = Control(d, 3001);
  EXPECT_EQ(drv::ComboActive(text), -1);  // no named colour matches
  // The entry is looked up by name, so the test does not depend on the order of the named colours.
  int red = -1;
  for (size_t i = 0; i < sv::gNamedColors.size(); ++i)
    if (sv::gNamedColors[i].name == "RedLCD") red = static_cast<int>(i);
  ASSERT_GE(red, 0);
  drv::SetComboActive(text, red);
  Pump();
  EXPECT_EQ(Text(d, 2006), "255");
  EXPECT_EQ(Text(d, 2007), "0");
  EXPECT_EQ(Text(d, 2008), "0");
  EXPECT_EQ(sv::textR, 255);
  EXPECT_EQ(sv::textG, 0);
  EXPECT_EQ(sv::textB, 0);

  // Field 2009 is remembered because a scheme changes the colour itself and the choice in the
  // list, but not the number in the field.
  const std::string before = Text(d, 2009);
  drv::SetComboActive(Control(d, 3005), 3);
  Pump();
  const sv::ColorScheme& s = sv::gColorSchemes[3];
  EXPECT_EQ(sv::bkGrR, s.background.r);
  EXPECT_EQ(Text(d, 2009), before);  // the fields keep their numbers
  const int bk = drv::ComboActive(Control(d, 3002));
  ASSERT_GE(bk, 0);
  // The list must have moved to a named colour that agrees with the scheme's background; only the
  // red part is compared.
  EXPECT_EQ(sv::gNamedColors[static_cast<size_t>(bk)].r, s.background.r);
}

TEST_F(OptionDialogsTest, AutoBorderlessCaption) {
  sv::borderlessAuto = 1;
  ui::Dialog* d = ui::OpenVisualDialog(Owner());
  EXPECT_EQ(Caption(d, 3008), "Auto Borderless: On");
  Click(d, 3008);
  EXPECT_EQ(Caption(d, 3008), "Auto Borderless: OFF");
  EXPECT_EQ(sv::borderlessAuto, 0);
}

class HotkeyDialogTest : public OptionDialogsTest {};

TEST_F(HotkeyDialogTest, ControllerChoicesByTheirItemData) {
  // The order counts: the library has to run before a pad can be attached, and the pad has to be
  // there before InitControllers looks for controllers.
  ASSERT_TRUE(plat::InitControllerLibrary());
  const int32_t pad = plat::AttachVirtualPad(true, "Virtual Pad");
  ASSERT_GE(pad, 0);
  // Keeps what InitControllers prints out of the test's own output; the captured text is dropped.
  testing::internal::CaptureStdout();
  sv::InitControllers();
  testing::internal::GetCapturedStdout();
  ui::Dialog* d = ui::OpenHotkeyDialog(Owner());
  ASSERT_NE(d, nullptr);
  GtkWidget* next = Control(d, 102);  // "Next Song:", binding 0
  // Item data "-1" means no choice. Buttons are stored one lower than their item data, so "1" is
  // button 0 and "21" is button 20, while "22" and "23" are the triggers 4 and 5. Choosing one
  // kind must set the other back to -1, which the order of the rows checks.
  const struct {
    const char* data;
    int32_t button, trigger;
  } cases[] = {{"-1", -1, -1}, {"1", 0, -1}, {"21", 20, -1}, {"22", -1, 4}, {"23", -1, 5}};
  for (const auto& c : cases) {
    ASSERT_TRUE(drv::SetComboActiveId(next, c.data)) << c.data;
    Pump();
    EXPECT_EQ(sv::gHotkeyBindings[0].gameControllerButton, c.button) << c.data;
    EXPECT_EQ(sv::gHotkeyBindings[0].gameControllerTrigger, c.trigger) << c.data;
  }
  // The toggle row offers no trigger items.
  GtkWidget* toggle = Control(d, 152);
  EXPECT_FALSE(drv::SetComboActiveId(toggle, "22"));
  ASSERT_TRUE(drv::SetComboActiveId(toggle, "10"));
  Pump();
  // The same shift by one applies to the toggle row: item data "10" is stored as button 9.
  EXPECT_EQ(sv::gHotkeyBindings[sv::kToggleBinding].gameControllerButton, 9);
  // The controller's line, and the pressed-button line below it.
  EXPECT_TRUE(HasLabel(d, "Number of Game Contorllers Detected 1", 600));
  EXPECT_TRUE(HasLabel(d, "Controller 1: Virtual Pad", 620));
  EXPECT_TRUE(HasLabel(d, "Current Joystick 1 Buton Pressed: ", 640));
  // Everything is taken down in the reverse order of its setup. Left to TearDown, the dialogs and
  // controllers would be closed only after the library had stopped.
  ui::CloseAllDialogs();
  sv::CloseControllers();
  plat::DetachVirtualPad(pad);
  plat::QuitControllerLibrary();
}

TEST_F(HotkeyDialogTest, VolumeArrowAndRumblePairs) {
  // The field shows the volume in percent, so 0.8 reads 80, and one step up stores 81 / 100.
  sv::highVolume = 0.8f;
  sv::useRumble = true;
  ui::Dialog* d = ui::OpenHotkeyDialog(Owner());
  EXPECT_EQ(Text(d, 175), "80");
  ui::StepSpinEdit(Control(d, 175), 1);
  EXPECT_EQ(Text(d, 175), "81");
  EXPECT_FLOAT_EQ(sv::highVolume, 0.81f);
  GtkWidget* on = Control(d, 170);
  GtkWidget* off = Control(d, 171);
  EXPECT_TRUE(drv::ToggleActive(on));
  EXPECT_FALSE(drv::ToggleActive(off));
  // The two boxes act as one choice: checking Off unchecks On, and the global follows.
  drv::ClickButton(off);
  Pump();
  EXPECT_FALSE(sv::useRumble);
  EXPECT_FALSE(drv::ToggleActive(on));
  drv::ClickButton(off);  // unchecking Off checks On
  Pump();
  EXPECT_TRUE(sv::useRumble);
  EXPECT_TRUE(drv::ToggleActive(on));
  EXPECT_FALSE(drv::ToggleActive(off));
}

TEST_F(HotkeyDialogTest, SaveWritesAndRegistersExitDropsModifiers) {
  sv::gHotkeyBindings[0].vkKey = 'N';
  std::vector<int> registered;
  int unregistered = 0;
  // Both callbacks refer to local variables of this test, so they are set back to null at its end.
  sv::gRegisterHotkey = [&](int id, const sv::HotkeyBinding&) { registered.push_back(id); };
  sv::gUnregisterHotkeys = [&] { ++unregistered; };
  // Puts N without Ctrl on disk before anything is edited, so that Ctrl found in the file later
  // can only have come from Save.
  ASSERT_TRUE(sv::WriteHotkeyConfig(sv::gHotkeyBindings, folder_.string() + "/hotkeyConfig.json"));

  ui::Dialog* d = ui::OpenHotkeyDialog(Owner());
  EXPECT_EQ(Text(d, 101), sv::GetVirtualKeyName('N'));
  drv::ClickButton(Control(d, 103));  // Ctrl of "Next Song:"
  // Exit gives up the Ctrl set a line earlier and registers nothing.
  Click(d, 3007);
  EXPECT_FALSE(sv::gHotkeyBindings[0].ctrl);
  EXPECT_TRUE(registered.empty());

  d = ui::OpenHotkeyDialog(Owner());
  drv::ClickButton(Control(d, 103));
  Click(d, 106);
  EXPECT_TRUE(ui::OpenDialogs().empty());  // Save closes the dialog
  EXPECT_TRUE(sv::gHotkeyBindings[0].ctrl);
  // Save drops the old registrations once before it registers anew. This test gives a key to
  // binding 0 alone, and 0 is the only id that arrives.
  EXPECT_EQ(unregistered, 1);
  EXPECT_EQ(registered, std::vector<int>{0});
  // Clears the binding in memory, so that the Ctrl checked below must come from the file.
  sv::gHotkeyBindings[0] = {};
  ASSERT_EQ(sv::ReadHotkeyConfig(folder_.string() + "/hotkeyConfig.json"), 1);
  EXPECT_TRUE(sv::gHotkeyBindings[0].ctrl);
  sv::gRegisterHotkey = nullptr;
  sv::gUnregisterHotkeys = nullptr;
}

TEST_F(HotkeyDialogTest, NoControllerThenRefreshAfterAPadIsAttached) {
  ASSERT_TRUE(plat::InitControllerLibrary());
  testing::internal::CaptureStdout();
  sv::InitControllers();
  testing::internal::GetCapturedStdout();
  ui::Dialog* d = ui::OpenHotkeyDialog(Owner());
  EXPECT_TRUE(HasLabel(d, "Number of Game Contorllers Detected 0", 600));
  // With no controller listed, the pressed-button line stands directly below the count, at 620.
  // Each listed controller takes a line of 20, so with one pad it moves to 640.
  EXPECT_TRUE(HasLabel(d, "Current Joystick 1 Buton Pressed: ", 620));
  // The pad arrives after InitControllers and with the dialog already open, so the count can
  // change only through the refresh button, 154.
  const int32_t pad = plat::AttachVirtualPad(true, "Virtual Pad");
  ASSERT_GE(pad, 0);
  testing::internal::CaptureStdout();
  Click(d, 154);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(HasLabel(d, "Number of Game Contorllers Detected 1", 600));
  EXPECT_TRUE(HasLabel(d, "Controller 1: Virtual Pad", 620));
  EXPECT_TRUE(HasLabel(d, "Current Joystick 1 Buton Pressed: ", 640));
  ui::CloseAllDialogs();
  sv::CloseControllers();
  plat::DetachVirtualPad(pad);
  plat::QuitControllerLibrary();
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
