// The 30 bindings and their file, the two columns of the action table, the
// player actions of the on-screen buttons, the volume latches and key names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/SongChoice.h"
#include "sonavox/View.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;

// Adds a small library to the shared fixture. No file is written at the song paths, so a test that
// calls Songs can check counters, flags and modes but has nothing to play.
class HotkeysTest : public SonavoxTest {
 protected:
  // One playlist of n songs; song 0 plays (nothing is loaded in the mixer).
  void Songs(int n) {
    sv::Playlist p;
    p.albumName = "album";
    for (int i = 0; i < n; ++i) {
      sv::Song s;
      s.songPath = At("song" + std::to_string(i) + ".mid");
      s.musicType = 0;
      p.songs.push_back(s);
    }
    // The whole list is replaced, so a reference from Current() taken before this call dangles
    // afterwards.
    sv::gPlaylists = {p};
    sv::gCurrentPlaylist = 0;
    sv::gCurrentSong = 0;
  }
  // Song 0 of playlist 0, whatever gCurrentSong says. Songs(n) with n of at least 1 must have run
  // first, or the indexes reach past the end.
  sv::Song& Current() { return sv::gPlaylists[0].songs[0]; }
};

// The arguments are pasted in as raw JSON, without quotes, so that a case can put a value of the
// wrong type in a number's place, such as the string "A" for the key or an array for the trigger.
// Alt and shift are false in every binding made here.
std::string Binding(const std::string& vk, const std::string& ctrl, const std::string& button,
                    const std::string& trigger) {
  return "{\"vkKey\": " + vk + ", \"ctrl\": " + ctrl + ", \"alt\": false, \"shift\": false, "
         "\"gameControllerButton\": " + button + ", \"gameControllerTrigger\": " + trigger + "}";
}

std::string List(const std::vector<std::string>& items) {
  std::string text = "[";
  for (size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
  return text + "]";
}

// A file that opens counts as read whatever it holds, so the result is 1 even for garbage. Each
// value is judged alone: a bad one becomes none (0 for the key, -1 for button and trigger) without
// spoiling its neighbours.
TEST_F(HotkeysTest, BadFilesAlwaysLeaveThirtyBindingsAndBadValuesReadAsNone) {
  struct Case {
    const char* what;
    std::string text;
    uint32_t vk0;
    bool ctrl0;
    int32_t button0, trigger0;
  };
  const std::vector<std::string> thirty(30, Binding("65", "true", "3", "5"));
  std::vector<std::string> forty(40, Binding("66", "false", "20", "4"));
  // The limits are tried from both sides. Button 20 is kept, 21 and -2 become -1; triggers 4 and 5
  // are kept, 3 and 7 become -1. The key 65 beside them still comes through. A ctrl of 1 is a
  // number, not a boolean, and reads as false.
  const Case cases[] = {
      {"thirty good entries", List(thirty), 65, true, 3, 5},
      {"forty entries: the first thirty", List(forty), 66, false, 20, 4},
      {"two entries: the rest default", List({Binding("70", "true", "1", "-1"), Binding("71", "true", "2", "-1")}),
       70, true, 1, -1},
      {"not an array", "{\"vkKey\": 65}", 0, false, -1, -1},
      {"garbage", "\x01\x02garbage", 0, false, -1, -1},
      {"empty file", "", 0, false, -1, -1},
      {"wrong types", List({Binding("\"A\"", "1", "\"x\"", "[]")}), 0, false, -1, -1},
      {"button above 20, trigger 7", List({Binding("65", "true", "21", "7")}), 65, true, -1, -1},
      {"button below -1, trigger 3", List({Binding("65", "true", "-2", "3")}), 65, true, -1, -1},
      {"negative key, huge key", List({Binding("-5", "false", "0", "-1")}), 0, false, 0, -1},
      {"a fraction is cut toward zero", List({Binding("66.9", "false", "0", "4")}), 66, false, 0, 4},
      {"an element that is no object", List({"17", "null"}), 0, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row starts from key 9 and button 7, which no row expects, so a value left from before
    // the read cannot pass for one the file gave.
    sv::gHotkeyBindings.assign(30, sv::HotkeyBinding{9, true, true, true, 7, 4});
    WriteText(At("hotkeyConfig.json"), c.text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sv::ReadHotkeyConfig(At("hotkeyConfig.json")), 1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(sv::gHotkeyBindings.size(), 30u);
    EXPECT_EQ(sv::gHotkeyBindings[0].vkKey, c.vk0);
    EXPECT_EQ(sv::gHotkeyBindings[0].ctrl, c.ctrl0);
    EXPECT_EQ(sv::gHotkeyBindings[0].gameControllerButton, c.button0);
    EXPECT_EQ(sv::gHotkeyBindings[0].gameControllerTrigger, c.trigger0);
    EXPECT_FALSE(sv::gHotkeyBindings[29].alt) << "no binding keeps what the file did not give";
  }
}

// A file that cannot be opened gives 0 and leaves the table alone, whereas one with bad content
// resets it. The 77 would be lost in a reset.
TEST_F(HotkeysTest, AMissingFileIsSaidAndChangesNothing) {
  sv::gHotkeyBindings[3].vkKey = 77;
  testing::internal::CaptureStderr();
  EXPECT_EQ(sv::ReadHotkeyConfig(At("none.json")), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to open file for reading: " + At("none.json") + "\n");
  EXPECT_EQ(sv::gHotkeyBindings[3].vkKey, 77u);
  EXPECT_EQ(sv::gHotkeyBindings.size(), 30u);
}

TEST_F(HotkeysTest, TheWrittenFileHasSortedKeysCrLfAndReadsBack) {
  std::vector<sv::HotkeyBinding> bindings(30);
  bindings[0] = {187, true, false, false, 9, -1};
  bindings[29] = {112, false, true, true, -1, 5};
  ASSERT_TRUE(sv::WriteHotkeyConfig(bindings, At("hotkeyConfig.json")));
  const std::string text = ReadText(At("hotkeyConfig.json"));
  // Members come out in alphabetical order, not in the order of the initializers above, which run
  // key, ctrl, alt, shift, button, trigger.
  const std::string first =
      Crlf("[\n    {\n        \"alt\": false,\n        \"ctrl\": true,\n        \"gameControllerButton\": 9,\n"
           "        \"gameControllerTrigger\": -1,\n        \"shift\": false,\n        \"vkKey\": 187\n    },\n");
  EXPECT_EQ(text.substr(0, first.size()), first);
  EXPECT_EQ(text.back(), ']');
  // The live table is emptied first, so the values checked below can only have come from the file.
  sv::gHotkeyBindings.assign(30, {});
  ASSERT_EQ(sv::ReadHotkeyConfig(At("hotkeyConfig.json")), 1);
  EXPECT_EQ(sv::gHotkeyBindings[0].vkKey, 187u);
  EXPECT_TRUE(sv::gHotkeyBindings[0].ctrl);
  EXPECT_EQ(sv::gHotkeyBindings[29].gameControllerTrigger, 5);
  EXPECT_TRUE(sv::gHotkeyBindings[29].shift);
}

// The message names the step that failed: the opening (a folder in the
// file's place) or the writing (a full disk).
TEST_F(HotkeysTest, AnUnwritableFileIsSaidAndTheBindingsStay) {
  // The slash at the end makes this the name of a folder, which cannot be opened as a file. The
  // control byte checks that the message repeats the path unchanged.
  const std::string odd = At("no/such/folder\x01/x.json") + "/";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(sv::WriteHotkeyConfig(sv::gHotkeyBindings, odd));
  EXPECT_NE(testing::internal::GetCapturedStderr().find(odd), std::string::npos);

  std::filesystem::create_directories(At("folder.json"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(sv::WriteHotkeyConfig(sv::gHotkeyBindings, At("folder.json")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Unable to open file for writing: " + At("folder.json") + " (a folder of that name is in its place)\n");

  // From here writes under the fixture's folder fail as on a full disk. The refusal is lifted
  // right after the write, or later writes in this folder would fail too.
  plat::RefuseWritesUnder(folder_.string());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(sv::WriteHotkeyConfig(sv::gHotkeyBindings, At("hotkeyConfig.json")));
  plat::RefuseWritesUnder("");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Unable to write file: " + At("hotkeyConfig.json") + " (No space left on device)\n");
  EXPECT_FALSE(std::filesystem::exists(At("hotkeyConfig.json")));
  EXPECT_EQ(sv::gHotkeyBindings.size(), 30u);
}

TEST_F(HotkeysTest, RegistrationSkipsKeyZeroAndPassesTheModifiers) {
  std::vector<std::pair<int, sv::HotkeyBinding>> registered;
  // The hook notes what would be registered. The id is the binding's index in the table, so entry
  // 4 arrives as id 4.
  sv::gRegisterHotkey = [&](int id, const sv::HotkeyBinding& b) { registered.push_back({id, b}); };
  sv::gHotkeyBindings[4] = {65, true, false, true, -1, -1};
  sv::RegisterAllHotkeys();
  // The lambda refers to the local vector, so the hook must be cleared before the test returns.
  sv::gRegisterHotkey = nullptr;
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].first, 4);
  EXPECT_TRUE(registered[0].second.ctrl);
  EXPECT_TRUE(registered[0].second.shift);
}

TEST(VirtualKeyNames, LettersDigitsCharactersTableAndUnknown) {
  // Names are not unique: 48 and 96 both give "0", so a name cannot be turned back into a key. The
  // function keys stop at 123, and 124 is already unknown.
  const std::pair<uint32_t, const char*> cases[] = {
      {65, "A"}, {90, "Z"}, {48, "0"}, {57, "9"}, {112, "F1"}, {123, "F12"}, {255, "Unknown"},
      {32, " "}, {33, "Page Up"}, {37, "Left Arrow"}, {46, "Delete"}, {8, "Backspace"}, {13, "Enter"},
      {27, "Escape"}, {96, "0"}, {106, "*"}, {111, "/"}, {144, "Num Lock"}, {187, "+"}, {189, "-"},
      {220, "\\"}, {222, "'"}, {0, "Unknown"}, {124, "Unknown"}, {173, "Unknown"}, {0xFFFFFFFF, "Unknown"},
  };
  for (const auto& [vk, name] : cases) EXPECT_EQ(sv::GetVirtualKeyName(vk), name) << vk;
}

TEST(VirtualKeyNames, EveryNamedKeyHasAKeysymToRegister) {
  for (uint32_t vk : {8u, 13u, 32u, 33u, 65u, 90u, 48u, 112u, 123u, 187u, 189u, 222u})
    EXPECT_NE(sv::KeysymOfVirtualKey(vk), 0u) << vk;
  EXPECT_EQ(sv::KeysymOfVirtualKey(65), 0x61u) << "letters bind as their lower-case keysym";
  EXPECT_EQ(sv::KeysymOfVirtualKey(255), 0u);
}

// Action 11 steps up and 12 steps down by 0.05, each with its own latch. The second 11 finds its
// latch set and does nothing, while 12 still works: 0.5, 0.55, 0.55, 0.5.
TEST_F(HotkeysTest, TheVolumeHotkeysStepOncePerPressUntilTheLatchIsReleased) {
  sv::volumeLevel = 0.5f;
  sv::RunHotkeyAction(11);
  sv::RunHotkeyAction(11);  // the system's key repeat
  EXPECT_FLOAT_EQ(sv::volumeLevel, 0.55f);
  EXPECT_EQ(sv::gVolumeUpLatch, 1);
  sv::RunHotkeyAction(12);
  EXPECT_FLOAT_EQ(sv::volumeLevel, 0.5f);
  struct Tick {
    bool ctrl, plus, minus;
    uint8_t up, down;
  };
  // The rows run in order and build on each other. A latch opens when its own key or Ctrl is up:
  // the second row frees only the down latch, the third frees the up latch although plus is still
  // held.
  const Tick ticks[] = {
      {true, true, true, 1, 1},     // both combinations still held
      {true, true, false, 1, 0},    // minus released
      {false, true, false, 0, 0},   // Ctrl released
  };
  for (const Tick& t : ticks) {
    sv::ReleaseVolumeLatches(t.ctrl, t.plus, t.minus);
    EXPECT_EQ(sv::gVolumeUpLatch, t.up);
    EXPECT_EQ(sv::gVolumeDownLatch, t.down);
  }
  sv::RunHotkeyAction(11);
  EXPECT_FLOAT_EQ(sv::volumeLevel, 0.55f) << "a new press after the release steps again";
  // One step from 0.98 would give 1.03, so the volume stops at 1.0. The release is needed first
  // because the press just above set the latch again.
  sv::volumeLevel = 0.98f;
  sv::ReleaseVolumeLatches(false, false, false);
  sv::RunHotkeyAction(11);
  EXPECT_FLOAT_EQ(sv::volumeLevel, 1.0f);
}

// The same action number can do different things in the two columns. The controller changes the
// volume by 0.01 instead of 0.05, and its favourite actions go to the radio station while one
// plays.
TEST_F(HotkeysTest, TheHotkeyAndControllerColumnsDiffer) {
  Songs(2);
  sv::volumeLevel = 0.5f;
  sv::RunControllerAction(11);
  EXPECT_FLOAT_EQ(sv::volumeLevel, 0.51f);
  EXPECT_EQ(sv::gRedrawRequest, 1);
  sv::RunControllerAction(11);
  EXPECT_FLOAT_EQ(sv::volumeLevel, 0.52f) << "the controller column has no latch";
  sv::RunControllerAction(12);
  EXPECT_FLOAT_EQ(sv::volumeLevel, 0.51f);

  sv::gStations = {{"one", "http://x", 0, 0}};
  sv::gRadioPlaying = 1;
  sv::gStationIndex = 0;
  sv::RunHotkeyAction(7);
  EXPECT_EQ(sv::gStations[0].favoriteCount, 0) << "the hotkey leaves a station alone";
  EXPECT_EQ(Current().favoriteCount, 0);
  sv::RunControllerAction(7);
  EXPECT_EQ(sv::gStations[0].favoriteCount, 1);
  EXPECT_EQ(sv::gStations[0].favorite, 1);
  EXPECT_EQ(sv::gFullRedrawRequest, 1);
  sv::RunControllerAction(8);
  EXPECT_EQ(sv::gStations[0].favoriteCount, 0);
  EXPECT_EQ(sv::gStations[0].favorite, 0);

  sv::gRadioPlaying = 0;
  sv::RunHotkeyAction(7);
  sv::RunHotkeyAction(7);
  EXPECT_EQ(Current().favoriteCount, 2);
  EXPECT_EQ(Current().isFavorite, 1);
  // Three steps down from 2 stop at 0, and the favourite mark goes with the count.
  for (int i = 0; i < 3; ++i) sv::RunHotkeyAction(8);
  EXPECT_EQ(Current().favoriteCount, 0);
  EXPECT_EQ(Current().isFavorite, 0);
}

// Hotkey 1, controller action 1 and player action 2 all step back. At position 0 none of them may
// move the position or begin a walk through the history.
TEST_F(HotkeysTest, PreviousSongAtHistoryPositionZeroDoesNothing) {
  sv::gHistoryPosition = 0;
  sv::gHistoryStep = 0;
  for (int id : {1}) {
    sv::RunHotkeyAction(id);
    sv::RunControllerAction(id);
    sv::RunPlayerAction(2);
  }
  EXPECT_EQ(sv::gHistoryPosition, 0);
  EXPECT_EQ(sv::gHistoryStep, 0);
}

TEST_F(HotkeysTest, TheHomeActionClosesSearchThenLeavesThePageThenOpensTheList) {
  struct Step {
    const char* what;
    uint8_t searchOpen;
    int32_t page, view, mode;
    int32_t wantPage, wantMode;
  };
  // A press does only the first thing that applies. With the search closed and the page at -1 the
  // mode decides: in mode 1 the list opens at page 0, in mode 0 the mode becomes 1 and the page
  // stays. The last row starts in view 1, where the press returns to view 0 and opens no page.
  const Step steps[] = {
      {"search open: closed, page -1", 1, 3, 0, 0, -1, 0},
      {"a list page: back to -1", 0, 2, 0, 0, -1, 0},
      {"now playing, all songs: the list", 0, -1, 0, 1, 0, 1},
      {"now playing, one playlist: all songs", 0, -1, 0, 0, -1, 1},
      {"settings overview page -1: all songs, library view", 0, -1, 1, 1, -1, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    sv::gSearchOpen = s.searchOpen;
    std::snprintf(sv::gSearchText, sizeof sv::gSearchText, "abc");
    sv::gSearchResults = {{0, 0}};
    sv::gListPage = s.page;
    sv::gListView = s.view;
    sv::gPlaylistMode = s.mode;
    sv::gRedrawRequest = 0;
    sv::RunHotkeyAction(13);
    EXPECT_EQ(sv::gListPage, s.wantPage);
    EXPECT_EQ(sv::gPlaylistMode, s.wantMode);
    EXPECT_EQ(sv::gListView, 0);
    EXPECT_EQ(sv::gRedrawRequest, 1);
    if (s.searchOpen) {
      EXPECT_EQ(sv::gSearchOpen, 0);
      EXPECT_TRUE(sv::gSearchResults.empty());
      EXPECT_STREQ(sv::gSearchText, "");
    }
  }
}

TEST_F(HotkeysTest, PlayerActionsShuffleRadioModeAndView) {
  Songs(1);
  sv::gShuffle = 0;
  sv::RunPlayerAction(3);
  EXPECT_EQ(sv::gShuffle, 1);
  EXPECT_EQ(sv::gFullRedrawRequest, 1);
  sv::gPlaylistMode = 0;
  // Action 6 flips the radio mode of the playlist that gActivePlaylist names. In mode 1 it must
  // leave it alone, so the third call changes nothing.
  sv::gActivePlaylist = 0;
  sv::RunPlayerAction(6);
  EXPECT_EQ(sv::gPlaylists[0].iRadioMode, 1);
  sv::RunPlayerAction(6);
  EXPECT_EQ(sv::gPlaylists[0].iRadioMode, 0);
  sv::gPlaylistMode = 1;
  sv::RunPlayerAction(6);
  EXPECT_EQ(sv::gPlaylists[0].iRadioMode, 0) << "only in one-playlist mode";
  sv::gListPage = 0;
  sv::RunPlayerAction(11);
  EXPECT_EQ(sv::gListView, 1);
  EXPECT_EQ(sv::gListPage, -1);
  sv::RunPlayerAction(11);
  EXPECT_EQ(sv::gListView, 0);
}

TEST_F(HotkeysTest, SoundFontActionsWithoutFontsSayIt) {
  std::vector<std::string> said;
  sv::gShowError = [&](const std::string& text) { said.push_back(text); };
  sv::RunHotkeyAction(5);
  sv::RunControllerAction(6);
  sv::gShowError = nullptr;
  EXPECT_EQ(said, (std::vector<std::string>{"No soundfont files found.", "No soundfont files found."}));
  EXPECT_EQ(sv::gSongChanged, 0);
}

TEST_F(HotkeysTest, TheQuitHotkeySavesOnceAndEndsTheProgram) {
  // The hook takes the place of ending the process, so the test can go on to count the saves. A
  // value still at -1 would mean it was not called.
  int ended = -1;
  sv::gEndProgram = [&](int timers) { ended = timers; };
  sv::RunHotkeyAction(9);
  sv::gEndProgram = nullptr;
  EXPECT_EQ(sv::SaveAllCount(), 1);
  EXPECT_EQ(ended, 3) << "the hotkey stops timers 1 to 3";
}

// Focus arms the box for one key. The key that arrives is stored and named, and it disarms the
// box; a key that comes while it is unarmed returns false and changes nothing.
TEST_F(HotkeysTest, TheCaptureBoxStoresTheKeyAtOnceAndOnlyWhileItWaits) {
  std::string text = "unchanged";
  EXPECT_FALSE(sv::KeyCaptureKeyDown(5, 65, text)) << "not waiting: the box's own handling";
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(sv::KeyCaptureFocus(), "Press a key...");
  EXPECT_EQ(sv::gKeyCaptureActive, 1);
  EXPECT_TRUE(sv::KeyCaptureKeyDown(5, 112, text));
  EXPECT_EQ(text, "F1");
  EXPECT_EQ(sv::gHotkeyBindings[5].vkKey, 112u) << "in the live table before any save";
  EXPECT_EQ(sv::gKeyCaptureActive, 0);
  EXPECT_FALSE(sv::KeyCaptureKeyDown(5, 65, text)) << "one key per focus";
  EXPECT_EQ(sv::gHotkeyBindings[5].vkKey, 112u);
  sv::KeyCaptureFocus();
  // The key counts as handled, so the result is true, but index 99 must neither be written nor
  // make the table grow.
  EXPECT_TRUE(sv::KeyCaptureKeyDown(99, 65, text)) << "a binding past the table's end stores nothing";
  EXPECT_EQ(sv::gHotkeyBindings.size(), 30u);
}

// Several keysyms share a virtual key: 0x61 and 0x41, small and capital a, both give 65, and both
// Ctrl keys give 17. An unknown keysym gives 0.
TEST(VirtualKeyNames, KeysymsMapBackToTheirVirtualKeys) {
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0x61, 65}, {0x41, 65}, {0x7a, 90}, {0x30, 48}, {0xffbe, 112}, {0xff0d, 13}, {0xffe3, 17}, {0xffe4, 17},
      {0x3d, 187}, {0x2b, 187}, {0x2d, 189}, {0xffb0, 96}, {0x1008ff14, 179}, {0x20, 32}, {0x12345, 0}, {0, 0},
  };
  for (const auto& [keysym, vk] : cases) EXPECT_EQ(sv::VirtualKeyOfKeysym(keysym), vk) << std::hex << keysym;
  // Only this direction round trips: 65 gives 0x61 and comes back as 65, whereas 0x41 gives 65 and
  // would come back as 0x61.
  for (uint32_t vk : {8u, 33u, 65u, 112u, 187u, 222u}) EXPECT_EQ(sv::VirtualKeyOfKeysym(sv::KeysymOfVirtualKey(vk)), vk);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
