// The option dialogs' rules, apart from their windows.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "sonavox/Controllers.h"
#include "sonavox/Dialogs.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Skin.h"
#include "sonavox/SongChoice.h"
#include "sonavox/View.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;

using DialogsTest = SonavoxTest;

TEST(FormatThousandsTest, GroupsOfThree) {
  // -999 checks that no comma follows the sign, and INT_MIN is there because its positive value
  // does not fit in 32 bits.
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"},          {999, "999"},          {1000, "1,000"},
               {1234567, "1,234,567"}, {-1234, "-1,234"}, {-999, "-999"},
               {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"}};
  for (const auto& c : cases) {
    // Both forms are held to the same table: the one that returns a string and the one that fills
    // a buffer.
    EXPECT_EQ(sv::FormatThousands(c.value), c.text) << c.value;
    char buf[50];
    sv::FormatThousands(c.value, buf, sizeof buf);
    EXPECT_STREQ(buf, c.text) << c.value;
  }
  // "1,000" needs 6 bytes with its terminator. The buffer starts with text in it, so leaving it
  // untouched would fail the check too.
  char small[4] = "xyz";
  sv::FormatThousands(1000, small, sizeof small);  // too small: empty, never past the end
  EXPECT_STREQ(small, "");
}

TEST(FieldNumberTest, ReadsDigitsWithSaturation) {
  // Reading stops at the first character that is not a digit (12x4 gives 12), empty text gives 0,
  // and anything above INT_MAX becomes INT_MAX.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"", 0},
               {"0", 0},
               {"42", 42},
               {"300", 300},  // beyond a field's range: kept
               {"2147483647", INT_MAX},
               {"4294967297", INT_MAX},  // read as unsigned this wrapped to 1
               {"99999999999999999999", INT_MAX},
               {"3000000000", INT_MAX},  // read as unsigned this stored a negative value
               {"12x4", 12}};
  for (const auto& c : cases) EXPECT_EQ(sv::ReadFieldNumber(c.text), c.value) << c.text;
}

TEST(FieldNumberTest, ArrowsStepWithinTheRange) {
  // The step is added first and the result then brought into 0 to max, so 300 - 1 = 299 gives 255
  // and not 254. At INT_MAX a step up must not overflow.
  const struct {
    int32_t value, delta, max, result;
  } cases[] = {{5, 1, 10, 6}, {5, -1, 10, 4}, {0, -1, 10, 0}, {10, 1, 10, 10},
               {300, 1, 255, 255},  // a typed number beyond the range steps back into it
               {300, -1, 255, 255}, {INT_MAX, 1, INT_MAX, INT_MAX}, {80, 1, 100, 81}};
  for (const auto& c : cases)
    EXPECT_EQ(sv::SpinStep(c.value, c.delta, c.max), c.result) << c.value << " " << c.delta << " " << c.max;
}

TEST_F(DialogsTest, RatioLabelsShowEachShare) {
  // Each share is the raw value divided by the sum of all five: 50 of 100 is 50.0%.
  sv::rawMIDI = 50, sv::rawMP3 = 50, sv::rawTracker = 0, sv::rawFav = 0, sv::rawRadio = 0;
  EXPECT_EQ(sv::RadioFieldLabel(0), "Raw MIDI Value: 50.0%");
  EXPECT_EQ(sv::RadioFieldLabel(1), "Raw MP3 Value: 50.0%");
  EXPECT_EQ(sv::RadioFieldLabel(2), "Raw Tracker Value: 0.0%");
  EXPECT_EQ(sv::RadioFieldLabel(3), "Raw Favorite Value: 0.0%");
  EXPECT_EQ(sv::RadioFieldLabel(10), "Raw iRadio Value: 0.0%");
  EXPECT_EQ(sv::RadioFieldLabel(4), "Min Song Time: (secs)");
  sv::rawMIDI = sv::rawMP3 = 0;
  // With all five at zero there is nothing to divide by, and each share reads 0.0%. The leading
  // space in the searched text matters, because "50.0%" also contains "0.0%".
  for (int f : {0, 1, 2, 3, 10}) EXPECT_NE(sv::RadioFieldLabel(f).find(" 0.0%"), std::string::npos) << f;
  // A field typed in changes the share at once.
  sv::RadioFieldChanged(0, "30");
  sv::RadioFieldChanged(1, "10");
  // 30 / (30 + 10), the other three still being zero.
  EXPECT_EQ(sv::RadioFieldLabel(0), "Raw MIDI Value: 75.0%");
}

TEST_F(DialogsTest, CrossFadeOpensInSecondsAndIsTakenAtClosing) {
  // The setting is in milliseconds and the field in whole seconds, so 8500 opens as 8 and the half
  // second is dropped.
  sv::FADE_DURATION_MS = 8500;
  EXPECT_EQ(sv::RadioFieldOpenValue(sv::kRadioFadeField), 8);
  // Closing reads the fields from this list, so it needs a text for each one, in field order.
  std::vector<std::string> texts;
  for (int i = 0; i < sv::kRadioFieldCount; ++i) texts.push_back(std::to_string(sv::RadioFieldOpenValue(i)));
  sv::RadioFieldChanged(sv::kRadioFadeField, "3");
  EXPECT_EQ(sv::FADE_DURATION_MS, 8500);  // not before closing
  // The list still holds the opening "8", not the "3" passed above, so the result is 8 * 1000 =
  // 8000.
  sv::RadioDialogClosing(texts);
  EXPECT_EQ(sv::FADE_DURATION_MS, 8000);
  // A long number typed in saturates: the fade never turns negative.
  texts[sv::kRadioFadeField] = "4294968";
  // Kept to 32 bits this would read as 100, and 4294968 seconds would come to 704 ms; both must
  // stop at INT_MAX instead.
  texts[0] = "4294967396";
  sv::RadioDialogClosing(texts);
  EXPECT_EQ(sv::FADE_DURATION_MS, INT_MAX);
  EXPECT_EQ(sv::rawMIDI, INT_MAX);
  texts[sv::kRadioFadeField] = "";
  sv::RadioDialogClosing(texts);
  EXPECT_EQ(sv::FADE_DURATION_MS, 0);
}

TEST_F(DialogsTest, FieldsReachTheirSettings) {
  for (int i = 0; i < sv::kRadioFieldCount; ++i) {
    // Left out because the fade is stored only when the dialog closes.
    if (i == sv::kRadioFadeField) continue;
    // Each field gets its own number, so a field wired to another's setting is caught.
    sv::RadioFieldChanged(i, std::to_string(700 + i));
    EXPECT_EQ(*sv::kRadioFields[i].setting, 700 + i) << sv::kRadioFields[i].label;
  }
}

// Adds a playlist of three songs with song 1 current, and one station, so that both targets of a
// favourite edit exist.
class FavoritesTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    sv::Playlist p;
    p.songs.resize(3);
    sv::gPlaylists = {p};
    sv::gStations = {{"One", "http://127.0.0.1/", 0, 0}};
    sv::gCurrentPlaylist = 0;
    sv::gCurrentSong = 1;
  }
};

TEST_F(FavoritesTest, CountSetsAndClearsTheMark) {
  sv::FavoriteCountChanged("5");
  // A reference into the playlist, so it shows the later edits; it holds only while the songs are
  // not resized.
  const sv::Song& song = sv::gPlaylists[0].songs[1];
  EXPECT_EQ(song.favoriteCount, 5);
  EXPECT_EQ(song.isFavorite, 1);
  EXPECT_EQ(sv::CurrentFavoriteCountValue(), 5);
  sv::FavoriteCountChanged("0");
  EXPECT_EQ(song.favoriteCount, 0);
  EXPECT_EQ(song.isFavorite, 0);
  // While the radio plays, the same edit goes to the station at gStationIndex and no longer to the
  // song.
  sv::gRadioPlaying = 1;
  sv::gStationIndex = 0;
  sv::FavoriteCountChanged("2");
  EXPECT_EQ(sv::gStations[0].favoriteCount, 2);
  EXPECT_EQ(sv::gStations[0].favorite, 1);
  // Empty text counts as 0 and so clears the mark.
  sv::FavoriteCountChanged("");
  EXPECT_EQ(sv::gStations[0].favorite, 0);
}

TEST_F(FavoritesTest, NothingPlayingShowsZeroAndEditsNothing) {
  // The indices lie just outside the lists: song 3 of three, playlist 1 of one, station 1 of one,
  // and -1 for each.
  const struct {
    bool radio;
    int32_t station, playlist, song;
  } cases[] = {{false, 0, 0, 3}, {false, 0, 0, -1}, {false, 0, 1, 0}, {false, 0, -1, 0},
               {true, 1, 0, 0},  {true, -1, 0, 0}};
  for (const auto& c : cases) {
    sv::gRadioPlaying = c.radio;
    sv::gStationIndex = c.station;
    sv::gCurrentPlaylist = c.playlist;
    sv::gCurrentSong = c.song;
    EXPECT_EQ(sv::CurrentFavoriteCount(), nullptr);
    EXPECT_EQ(sv::CurrentFavoriteCountValue(), 0);
    sv::FavoriteCountChanged("9");  // no crash, nothing changed
  }
  for (const sv::Song& s : sv::gPlaylists[0].songs) EXPECT_EQ(s.favoriteCount, 0);
  EXPECT_EQ(sv::gStations[0].favoriteCount, 0);
  // Index 0 is out of range too once there are no playlists.
  sv::gPlaylists.clear();
  sv::gRadioPlaying = 0;
  sv::gCurrentPlaylist = sv::gCurrentSong = 0;
  EXPECT_EQ(sv::CurrentFavoriteCountValue(), 0);
}

TEST_F(FavoritesTest, ModeButtonCycles) {
  sv::gFavoriteFilter = 0;
  // The filter and the playlist mode are numbered differently, so each caption is checked with its
  // mode. The fourth step repeats the first, which shows that three presses come full circle.
  const struct {
    const char* caption;
    int32_t mode;
  } steps[] = {{"Favorites Only", 2}, {"No Favorites Allowed", 3}, {"All Songs", 1}, {"Favorites Only", 2}};
  EXPECT_STREQ(sv::FavoriteModeCaption(sv::gFavoriteFilter), "All Songs");
  for (const auto& s : steps) {
    sv::CycleFavoriteMode();
    EXPECT_STREQ(sv::FavoriteModeCaption(sv::gFavoriteFilter), s.caption);
    EXPECT_EQ(sv::gPlaylistMode, s.mode);
  }
}

TEST_F(FavoritesTest, ClearAllFavorites) {
  sv::gPlaylists[0].isFavorite = 1;
  sv::gPlaylists[0].favoriteCount = 3;
  for (sv::Song& s : sv::gPlaylists[0].songs) s.isFavorite = 1, s.favoriteCount = 4;
  sv::gStations[0].favorite = 1;
  sv::gStations[0].favoriteCount = 6;
  // The counts and the favourites table are kept apart from the marks on songs and stations, so
  // clearing has to reset them as well.
  sv::gWeightedCount = 12;
  sv::gFavoriteSongCount = 3;
  sv::gSongFavTable = {sv::MakeSongFav(1, 0, 0, 4, "a.mid")};
  sv::ClearAllFavorites();
  EXPECT_EQ(sv::gPlaylists[0].isFavorite + sv::gPlaylists[0].favoriteCount, 0);
  for (const sv::Song& s : sv::gPlaylists[0].songs) EXPECT_EQ(s.isFavorite + s.favoriteCount, 0);
  EXPECT_EQ(sv::gStations[0].favorite + sv::gStations[0].favoriteCount, 0);
  EXPECT_EQ(sv::gWeightedCount, 0);
  EXPECT_EQ(sv::gFavoriteSongCount, 0);
  EXPECT_TRUE(sv::gSongFavTable.empty());
}

TEST_F(DialogsTest, WindowAlphaHasAFloorOf80) {
  // Only the lower end is limited: 300 is kept as it is. Empty text is not taken as 0, which would
  // jump to 80 while the user is retyping; it changes nothing and returns false.
  const struct {
    const char* text;
    bool applied;
    int32_t alpha;
  } cases[] = {{"50", true, 80}, {"0", true, 80}, {"200", true, 200}, {"", false, 222}, {"300", true, 300}};
  for (const auto& c : cases) {
    // Set again for each case, so that the empty one can show the old value surviving.
    sv::windowAlpha = 222;
    int32_t out = -1;
    EXPECT_EQ(sv::VisualFieldChanged(sv::kWindowAlphaField, c.text, out), c.applied) << c.text;
    EXPECT_EQ(sv::windowAlpha, c.alpha) << c.text;
    if (c.applied) {
      EXPECT_EQ(out, c.alpha);
    }
  }
}

TEST_F(DialogsTest, ColourFieldsAskForAFullRepaint) {
  for (int f = 0; f < sv::kVisualFieldCount; ++f) {
    if (f == sv::kWindowAlphaField) continue;
    sv::gFullRedrawRequest = 0;
    int32_t out = 0;
    // False here does not mean the number was refused, since the setting is stored; true is what
    // the alpha field returns when it applies a value.
    EXPECT_FALSE(sv::VisualFieldChanged(f, std::to_string(10 + f), out));
    EXPECT_EQ(*sv::kVisualFields[f].setting, 10 + f);
    EXPECT_EQ(sv::gFullRedrawRequest, 1);
  }
}

TEST_F(DialogsTest, PaletteAndSchemeMatching) {
  // Looked up by name, so the test does not depend on the palette's order.
  int red = -1;
  for (size_t i = 0; i < sv::gNamedColors.size(); ++i)
    if (sv::gNamedColors[i].name == "RedLCD") red = static_cast<int>(i);
  ASSERT_GE(red, 0);
  EXPECT_EQ(sv::SelectPaletteColor(255, 0, 0), red);
  EXPECT_EQ(sv::SelectPaletteColor(1, 2, 3), -1);
  // The schemes must be filled in before one can be applied or matched.
  sv::InitColorSchemes();
  sv::ApplyColorScheme(5);
  EXPECT_EQ(sv::MatchColorScheme(), 5);
  // Flips the lowest bit, a change of 1 in one component: matching is exact, so no scheme fits any
  // more.
  sv::textR ^= 1;
  EXPECT_EQ(sv::MatchColorScheme(), -1);
}

TEST_F(DialogsTest, BorderlessAndRandomSchemeButtons) {
  sv::borderlessAuto = 1;
  EXPECT_EQ(sv::AutoBorderlessCaption(true), "Auto Borderless: On");
  sv::ToggleAutoBorderless();
  EXPECT_EQ(sv::borderlessAuto, 0);
  EXPECT_EQ(sv::AutoBorderlessCaption(false), "Auto Borderless: OFF");
  sv::randomColorPlayer = 0;
  sv::InitColorSchemes();
  // The pick is random, so the test looks up the expected colour through the returned index.
  const int i = sv::ToggleRandomColorScheme();
  ASSERT_GE(i, 0);
  ASSERT_LT(i, sv::kSchemeCount);
  EXPECT_EQ(sv::RandomSchemeCaption(), "Random Radio Color: ON");
  EXPECT_EQ(sv::textR, sv::gColorSchemes[i].text.r);
  // A marker value: if turning the option off applied or restored a scheme, it would be
  // overwritten.
  sv::textR = 7;
  EXPECT_EQ(sv::ToggleRandomColorScheme(), -1);
  EXPECT_EQ(sv::textR, 7);  // turning it off keeps the colours
  EXPECT_EQ(sv::RandomSchemeCaption(), "Random Radio Color: OFF");
}

TEST_F(DialogsTest, ControllerChoiceByItemData) {
  // The item data codes the choice: -1 is none, a button is its number plus 1 (21 is button 20),
  // and 22 and 23 are triggers 4 and 5. In an ordinary row choosing one kind clears the other. The
  // toggle row takes buttons only: a trigger choice leaves it alone, and its trigger field keeps
  // the 9.
  const struct {
    bool toggleRow;
    int32_t data, button, trigger;
  } cases[] = {{false, -1, -1, -1}, {false, 1, 0, -1},  {false, 21, 20, -1}, {false, 22, -1, 4},
               {false, 23, -1, 5},  {true, -1, -1, 9},  {true, 5, 4, 9},     {true, 22, 7, 9},
               {true, 23, 7, 9}};
  for (const auto& c : cases) {
    sv::HotkeyBinding& b = sv::gHotkeyBindings[c.toggleRow ? sv::kToggleBinding : 3];
    // Starting values that no choice below produces, so an untouched field can be recognised.
    b.gameControllerButton = 7;
    b.gameControllerTrigger = 9;
    sv::ApplyControllerChoice(c.toggleRow ? sv::kToggleBinding : 3, c.data, c.toggleRow);
    EXPECT_EQ(b.gameControllerButton, c.button) << c.data << " " << c.toggleRow;
    EXPECT_EQ(b.gameControllerTrigger, c.trigger) << c.data << " " << c.toggleRow;
  }
  sv::ApplyControllerChoice(99, 1, false);  // no such binding: nothing
}

TEST_F(DialogsTest, SettingRowsStepFromTheTypedNumber) {
  // Volumes are stored as fractions and shown as percentages.
  sv::highVolume = 0.8f;
  EXPECT_EQ(sv::HotkeySpinOpenValue(1), 80);
  // The step returns the number to show and also stores it, so 81 becomes 0.81 at once.
  EXPECT_EQ(sv::HotkeySpinStep(1, "80", 1), 81);
  EXPECT_FLOAT_EQ(sv::highVolume, 0.81f);
  EXPECT_EQ(sv::HotkeySpinStep(0, "0", -1), 0);
  EXPECT_FLOAT_EQ(sv::lowVolume, 0.0f);
  EXPECT_EQ(sv::HotkeySpinStep(2, "4999", 1), 5000);
  EXPECT_EQ(sv::HotkeySpinStep(2, "5000", 1), 5000);
  EXPECT_EQ(sv::rumbleTime, 5000);
  // The long number is first read as INT_MAX, and one step down from there is still far above the
  // limit of 5000.
  EXPECT_EQ(sv::HotkeySpinStep(3, "99999999999", -1), 5000);
  EXPECT_EQ(sv::rumbleTimeToggle, 5000);
}

TEST_F(DialogsTest, RumblePairsKeepOneBoxChecked) {
  // The two boxes of a pair always show opposite states, so unchecking one means checking the
  // other. The setting is true exactly when onBox equals nowChecked.
  const struct {
    bool onBox, nowChecked, setting;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}};
  for (int pair : {0, 1})
    for (const auto& c : cases) {
      EXPECT_EQ(sv::RumbleBoxClicked(pair, c.onBox, c.nowChecked), c.setting);
      EXPECT_EQ(sv::RumbleSetting(pair), c.setting);
    }
}

TEST_F(DialogsTest, SaveWritesTheFileAndRegistersAgain) {
  int unregistered = 0;
  std::vector<int> registered;
  // These replace the real registration with counters. They capture locals by reference, so they
  // must not outlive the test.
  sv::gUnregisterHotkeys = [&] { ++unregistered; };
  sv::gRegisterHotkey = [&](int id, const sv::HotkeyBinding&) { registered.push_back(id); };
  // All bindings are emptied so that only the two keys set next can be registered.
  for (sv::HotkeyBinding& b : sv::gHotkeyBindings) b = {};
  sv::gHotkeyBindings[0].vkKey = 'N';
  sv::gHotkeyBindings[20].vkKey = 'Q';
  std::vector<sv::RowModifiers> rows(sv::kHotkeyKeyRows);
  rows[0].ctrl = true;
  rows[10].shift = true;  // the "Volume Up:" row edits binding 11
  EXPECT_TRUE(sv::SaveHotkeyDialog(rows));
  // Removed before the ASSERTs below, which may leave the test early.
  sv::gUnregisterHotkeys = nullptr;
  sv::gRegisterHotkey = nullptr;
  EXPECT_EQ(unregistered, 1);
  // Binding 11 gets a modifier but has no key, so it is not registered.
  EXPECT_EQ(registered, (std::vector<int>{0, 20}));
  ASSERT_TRUE(std::filesystem::exists(At("hotkeyConfig.json")));
  // Wiped again, so that what is checked next can only have come from the file.
  for (sv::HotkeyBinding& b : sv::gHotkeyBindings) b = {};
  ASSERT_EQ(sv::ReadHotkeyConfig(At("hotkeyConfig.json")), 1);
  EXPECT_EQ(sv::gHotkeyBindings[0].vkKey, static_cast<uint32_t>('N'));
  EXPECT_TRUE(sv::gHotkeyBindings[0].ctrl);
  EXPECT_TRUE(sv::gHotkeyBindings[11].shift);
  // Binding 10 is the controller toggle and has no key row; from there on a row's binding is one
  // higher than its index.
  EXPECT_FALSE(sv::gHotkeyBindings[10].shift);
}

TEST_F(DialogsTest, ControllerLines) {
  sv::gControllerCount = 0;
  sv::gPressedButtonName = nullptr;
  EXPECT_EQ(sv::ControllerCountLine(), "Number of Game Contorllers Detected 0");
  // The line moves down to make room for the list of controllers: two of them add 40 here.
  EXPECT_EQ(sv::PressedButtonLineY(), 620);
  EXPECT_EQ(sv::PressedButtonLine(), "Current Joystick 1 Buton Pressed: ");
  sv::gControllerCount = 2;
  sv::gControllerNames[1] = "Pad";
  EXPECT_EQ(sv::PressedButtonLineY(), 660);
  EXPECT_EQ(sv::ControllerLine(1), "Controller 1: Pad");
  // The names are global, so the one set here is removed again.
  sv::gControllerNames[1].clear();
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
