// MusicSettings.json: its exact bytes, the round trip of its 37 keys, the
// typed reads, files that are missing or broken, and favoriteMusic.zif.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "sonavox/Json.h"
#include "sonavox/Library.h"
#include "sonavox/Settings.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace sonavox;

// Checks how the player's settings and its old favourites list travel between disk and memory. The
// settings tests set global variables, call SaveSettings or ReadMusicSettingsJson on a file in the
// fixture's folder, and compare either the bytes written or the globals read back. SaveSettings
// writes only once gSettingsLoaded is true, so tests that expect a write set it first.
// ResetSettings puts the start values back between a save and a read, or between the rows of a
// table. The favourites tests write favoriteMusic.zif, call ImportFavoriteMusicCif and look at
// gSongFavTable or at what was printed to stderr.
class SettingsFileTest : public SonavoxTest {};

const char* const kDefaultFile =
    "{\n"
    "    \"FADE_DURATION_MS\": 8000,\n"
    "    \"bkGrB\": 35,\n"
    "    \"bkGrG\": 35,\n"
    "    \"bkGrR\": 35,\n"
    "    \"bkTextureAlpha\": 35,\n"
    "    \"borderlessAuto\": 0,\n"
    "    \"currentBkTextureName\": \"wood\",\n"
    "    \"currentLCDTextureName\": \"cement\",\n"
    "    \"directoryPaths\": [\n"
    "        \"/music/Ärger\"\n"
    "    ],\n"
    "    \"highVolume\": 0.800000011920929,\n"
    "    \"historyDepth\": 20,\n"
    "    \"iSongPlayDurationMax\": 180,\n"
    "    \"iSongPlayDurationMin\": 60,\n"
    "    \"lowVolume\": 0.10000000149011612,\n"
    "    \"randomColorPlayer\": 0,\n"
    "    \"rawFav\": 50,\n"
    "    \"rawMIDI\": 50,\n"
    "    \"rawMP3\": 50,\n"
    "    \"rawRadio\": 20,\n"
    "    \"rawTracker\": 50,\n"
    "    \"rumbleTime\": 500,\n"
    "    \"rumbleTimeToggle\": 100,\n"
    "    \"songB\": 0,\n"
    "    \"songG\": 0,\n"
    "    \"songPlayDurationMax\": 110,\n"
    "    \"songPlayDurationMin\": 45,\n"
    "    \"songR\": 0,\n"
    "    \"songsBeforeSoundfontChange\": 1,\n"
    "    \"textB\": 255,\n"
    "    \"textG\": 255,\n"
    "    \"textR\": 255,\n"
    "    \"textureAlpha\": 25,\n"
    "    \"useRumble\": true,\n"
    "    \"useRumbleToggle\": true,\n"
    "    \"versionCheck\": true,\n"
    "    \"volumeLevel\": 0.5,\n"
    "    \"windowAlpha\": 255\n"
    "}";

TEST_F(SettingsFileTest, StartValuesAreWrittenAsTheExactBytesOfTheFile) {
  // Without this flag SaveSettings leaves the disk alone and there would be no file to compare.
  gSettingsLoaded = true;
  gMusicDirs = {"/music/Ärger"};
  SaveSettings();
  EXPECT_EQ(ReadText(At("MusicSettings.json")), Crlf(kDefaultFile));
}

TEST_F(SettingsFileTest, AllThirtySevenKeysComeBackFromAWrittenFile) {
  gSettingsLoaded = true;
  gMusicDirs = {"/a", "/b/\xC3\xA9t\xC3\xA9", "/odd/\xFF\xFE"};  // the last is no UTF-8
  // Nearly every setting gets a value of its own that differs from its start value, so a key that
  // is skipped, or stored under another's name, shows up after the read.
  volumeLevel = 0.3f; lowVolume = 0.25f; highVolume = 0.95f;
  songPlayDurationMin = 11; songPlayDurationMax = 12; FADE_DURATION_MS = 13000;
  rawFav = 14; rawMIDI = 15; rawMP3 = 16; rawTracker = 17; rawRadio = 18;
  songsBeforeSoundfontChange = 19; iSongPlayDurationMin = 20; iSongPlayDurationMax = 21;
  // The -1 must survive as a signed number, and the 300 given to windowAlpha must come back as
  // 300: neither saving nor reading limits values to a range such as 0 to 255.
  historyDepth = -1; textR = 1; textG = 2; textB = 3; bkGrR = 4; bkGrG = 5; bkGrB = 6;
  songR = 7; songG = 8; songB = 9; windowAlpha = 300; textureAlpha = 22; bkTextureAlpha = 23;
  gBackgroundTextureName = "Leather"; gLcdTextureName = "LCD";
  randomColorPlayer = 1; borderlessAuto = 1; useRumble = false; rumbleTime = 24;
  useRumbleToggle = false; rumbleTimeToggle = 25; versionCheck = false;
  SaveSettings();
  // A copy by value, taken before the reset and the read can touch the globals. The folder list is
  // later compared with this copy and not with the literals above, so the test does not fix the
  // form in which the path that is no UTF-8 gets stored.
  const SettingsMirror saved = gSettingsMirror;

  ResetSettings();
  ASSERT_EQ(ReadMusicSettingsJson(At("MusicSettings.json")), 1);
  EXPECT_EQ(gMusicDirs, saved.directoryPaths);
  // Exact comparison is intended: the file carries enough digits for each float to come back as
  // the same float.
  EXPECT_EQ(volumeLevel, 0.3f);
  EXPECT_EQ(lowVolume, 0.25f);
  EXPECT_EQ(highVolume, 0.95f);
  // The 28 integers; with three floats, three booleans, two texture names and the folder list they
  // make up the 37 keys. The pairs copy the values, so the loop can only name a failure by its
  // position: "integer 7" is rawRadio.
  const std::pair<int32_t, int32_t> ints[] = {
      {songPlayDurationMin, 11}, {songPlayDurationMax, 12}, {FADE_DURATION_MS, 13000},
      {rawFav, 14}, {rawMIDI, 15}, {rawMP3, 16}, {rawTracker, 17}, {rawRadio, 18},
      {songsBeforeSoundfontChange, 19}, {iSongPlayDurationMin, 20}, {iSongPlayDurationMax, 21},
      {historyDepth, -1}, {textR, 1}, {textG, 2}, {textB, 3}, {bkGrR, 4}, {bkGrG, 5}, {bkGrB, 6},
      {songR, 7}, {songG, 8}, {songB, 9}, {windowAlpha, 300}, {textureAlpha, 22},
      {bkTextureAlpha, 23}, {randomColorPlayer, 1}, {borderlessAuto, 1}, {rumbleTime, 24},
      {rumbleTimeToggle, 25}};
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(ints[i].first, ints[i].second) << "integer " << i;
  EXPECT_EQ(gBackgroundTextureName, "Leather");
  EXPECT_EQ(gLcdTextureName, "LCD");
  EXPECT_FALSE(useRumble);
  EXPECT_FALSE(useRumbleToggle);
  EXPECT_FALSE(versionCheck);
  // Written again, the file is the same to the byte.
  const std::string first = ReadText(At("MusicSettings.json"));
  SaveSettings();
  EXPECT_EQ(ReadText(At("MusicSettings.json")), first);
}

// Each row states all three results, so it also proves that the two settings it does not mention
// keep their start values of 50, true and 0.5.
struct KeyCase {
  const char* json;  // the member as it stands in the file
  int32_t rawMIDIAfter;
  bool useRumbleAfter;
  float volumeAfter;
};

TEST_F(SettingsFileTest, EachKeyIsReadByItsTypeAndAWrongTypeKeepsTheLiveValue) {
  // Integers drop the fraction towards zero (49.9 gives 49, -49.9 gives -49), take true as 1 and
  // stop at the largest 32-bit value for 1e30. A number in quotes is not converted. Booleans
  // accept only true and false, so 0 leaves useRumble on. Floats also take whole numbers and
  // booleans, but not null.
  const KeyCase cases[] = {
      {"\"rawMIDI\": 49.9", 49, true, 0.5f},
      {"\"rawMIDI\": -49.9", -49, true, 0.5f},
      {"\"rawMIDI\": true", 1, true, 0.5f},
      {"\"rawMIDI\": 1e30", 2147483647, true, 0.5f},
      {"\"rawMIDI\": \"60\"", 50, true, 0.5f},
      {"\"useRumble\": false", 50, false, 0.5f},
      {"\"useRumble\": 0", 50, true, 0.5f},
      {"\"volumeLevel\": 1", 50, true, 1.0f},
      {"\"volumeLevel\": false", 50, true, 0.0f},
      {"\"volumeLevel\": null", 50, true, 0.5f},
  };
  for (const KeyCase& c : cases) {
    // Needed for each row: otherwise the 2147483647 from the 1e30 row would still be there when
    // the quoted "60" is expected to leave 50.
    ResetSettings();
    WriteText(At("s.json"), std::string("{") + c.json + "}");
    EXPECT_EQ(ReadMusicSettingsJson(At("s.json")), 1) << c.json;
    EXPECT_EQ(rawMIDI, c.rawMIDIAfter) << c.json;
    EXPECT_EQ(useRumble, c.useRumbleAfter) << c.json;
    EXPECT_EQ(volumeLevel, c.volumeAfter) << c.json;
    EXPECT_EQ(songPlayDurationMax, 110) << c.json;  // a missing key keeps its value
  }
}

// The whole text has to parse before any setting changes. In the cut-short case rawMIDI is already
// complete with 7 when the text breaks off, yet it stays 50. A folder list is likewise taken whole
// or not at all: one number among the strings rejects "/a" too.
TEST_F(SettingsFileTest, BrokenFilesKeepTheStartValues) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not JSON", "volumeLevel = 3"},
      {"an array", "[1, 2, 3]"},
      {"cut short", "{\"rawMIDI\": 7, \"rawMP3\""},
      {"invalid UTF-8", "{\"currentBkTextureName\": \"\xFF\"}"},
      {"wrong list", "{\"directoryPaths\": [\"/a\", 3]}"},
  };
  for (const auto& [name, text] : cases) {
    ResetSettings();
    // A value that is not a start value, so the check below notices a list that was emptied as
    // well as one that was replaced.
    gMusicDirs = {"/kept"};
    WriteText(At("s.json"), text);
    // The result 1 says that the file was there to be read, not that its content was usable; a
    // missing file gives 0.
    EXPECT_EQ(ReadMusicSettingsJson(At("s.json")), 1) << name;
    EXPECT_EQ(rawMIDI, 50) << name;
    EXPECT_EQ(gBackgroundTextureName, "wood") << name;
    EXPECT_EQ(gMusicDirs, std::vector<std::string>{"/kept"}) << name;
  }
}

TEST_F(SettingsFileTest, AMissingFileReadsAsZeroAndChangesNothing) {
  gMusicDirs = {"/kept"};
  EXPECT_EQ(ReadMusicSettingsJson(At("none.json")), 0);
  EXPECT_EQ(gMusicDirs, std::vector<std::string>{"/kept"});
  EXPECT_EQ(historyDepth, 20);
}

// Reading ends with the brace that closes the first value, so trailing text does no harm, whereas
// a break inside that value discards everything.
TEST_F(SettingsFileTest, WhatFollowsTheFirstValueIsIgnored) {
  WriteText(At("s.json"), "{\"rawMP3\": 3}\r\ngarbage");
  EXPECT_EQ(ReadMusicSettingsJson(At("s.json")), 1);
  EXPECT_EQ(rawMP3, 3);
}

// gSettingsLoaded is still false here. The guard keeps a save made early in the start-up from
// replacing the user's stored values with start values.
TEST_F(SettingsFileTest, NothingIsSavedBeforeTheStoredSettingsWereRead) {
  WriteText(At("MusicSettings.json"), "{\"rawMIDI\": 7}");
  SaveSettings();
  EXPECT_EQ(ReadText(At("MusicSettings.json")), "{\"rawMIDI\": 7}");
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheLiveSettingsAndTheOldFile) {
  // Lets the save get past its guard, so that it really tries to write and meets the folder.
  gSettingsLoaded = true;
  std::filesystem::create_directory(At("MusicSettings.json"));  // a folder in the file's place
  rawFav = 9;
  SaveSettings();
  EXPECT_TRUE(std::filesystem::is_directory(At("MusicSettings.json")));
  EXPECT_EQ(rawFav, 9);
}

// The text is a std::string because one case contains a NUL, at which a C string would end.
struct ZifCase {
  const char* name;
  std::string text;
  std::vector<std::pair<int32_t, std::string>> expected;  // songType, path
};

// A group is five lines: type, song index, playlist index, favourite count and path. A group with
// an unusable number or an empty path is dropped, but its five lines are still consumed, so the
// next group starts in the right place: after "x, 0, 0, 2, /m/a.mid" the following 1 is read as a
// type again. A path that begins with NUL counts as empty.
TEST_F(SettingsFileTest, FavoriteMusicZifImportsEveryCompleteGroup) {
  const ZifCase cases[] = {
      {"two groups", "1\n0\n0\n2\n/m/a.mid\n3\n1\n0\n0\n/m/b.mp3\n", {{1, "/m/a.mid"}, {3, "/m/b.mp3"}}},
      {"CR LF", "4\r\n0\r\n0\r\n1\r\n/m/c.xm\r\n", {{4, "/m/c.xm"}}},
      {"last group lacks its path", "1\n0\n0\n2\n/m/a.mid\n3\n1\n0\n0\n", {{1, "/m/a.mid"}}},
      {"no line end at the end", "1\n0\n0\n2\n/m/a.mid", {{1, "/m/a.mid"}}},
      {"empty path", "1\n0\n0\n2\n\n3\n0\n0\n0\n/m/b.mp3\n", {{3, "/m/b.mp3"}}},
      {"empty number reads 0", "\n0\n0\n2\n/m/a.mid\n", {{0, "/m/a.mid"}}},
      {"digits then text", "  3xyz\n0\n0\n2\n/m/a.mp3\n", {{3, "/m/a.mp3"}}},
      {"garbage number drops its group", "x\n0\n0\n2\n/m/a.mid\n1\n0\n0\n0\n/m/b.mid\n", {{1, "/m/b.mid"}}},
      {"number beyond 32 bits", "1\n99999999999\n0\n0\n/m/a.mid\n", {}},
      {"empty file", "", {}},
      {"a path that begins with NUL", std::string("1\n0\n0\n2\n") + '\0' + "x\n3\n0\n0\n0\n/m/b.mp3\n",
       {{3, "/m/b.mp3"}}},
  };
  for (const ZifCase& c : cases) {
    // The old row must be gone after each import, even that of an empty file, which leaves an
    // empty table.
    gSongFavTable = {MakeSongFav(0, 0, 0, 0, "/old")};
    WriteText(At("favoriteMusic.zif"), c.text);
    ImportFavoriteMusicCif();
    // Stops the test on a wrong size, since the loop below would otherwise index past the end of a
    // shorter table.
    ASSERT_EQ(gSongFavTable.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(gSongFavTable[i].songType, c.expected[i].first) << c.name;
      EXPECT_STREQ(gSongFavTable[i].songPath, c.expected[i].second.c_str()) << c.name;
    }
  }
}

// What favoriteMusic.zif held and gives no favourite is said: groups with a
// line that is no number, groups without a path, and the lines after the
// last whole group.
TEST_F(SettingsFileTest, FavoriteMusicZifSaysWhatItLeavesOut) {
  // The counts are in groups or in lines. In the last case five lines form a whole group, and the
  // 3 and the 1 after it are reported as 2 lines.
  const std::pair<std::string, const char*> cases[] = {
      {"1\n0\n0\n2\n\n", "favoriteMusic.zif: 1 group(s) without a path left out\n"},
      {std::string("1\n0\n0\n2\n") + '\0' + "x\n3\n0\n0\n0\n\n", "favoriteMusic.zif: 2 group(s) without a path left out\n"},
      {"x\n0\n0\n2\n/m/a.mid\n", "favoriteMusic.zif: 1 group(s) with a line that is no number left out\n"},
      {"1\n0\n0\n2\n/m/a.mid\n3\n1\n", "favoriteMusic.zif: 2 line(s) after the last whole group left out\n"},
  };
  for (const auto& [text, said] : cases) {
    WriteText(At("favoriteMusic.zif"), text);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ImportFavoriteMusicCif();
    // Standard output is captured only to be dropped; the message has to arrive on stderr, where
    // other text may surround it.
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(said), std::string::npos) << said;
  }
}

TEST_F(SettingsFileTest, FavoriteMusicZifKeepsTheFirst259CharactersAndAMissingFileKeepsTheTable) {
  // Four different numbers pin down which line of a group feeds which field, and the 300-character
  // path is cut to 259 characters.
  WriteText(At("favoriteMusic.zif"), "1\n2\n3\n4\n" + std::string(300, 'p') + "\n");
  ImportFavoriteMusicCif();
  ASSERT_EQ(gSongFavTable.size(), 1u);
  EXPECT_EQ(std::strlen(gSongFavTable[0].songPath), 259u);
  EXPECT_EQ(gSongFavTable[0].songIndex, 2);
  EXPECT_EQ(gSongFavTable[0].plistIndex, 3);
  EXPECT_EQ(gSongFavTable[0].favoriteCount, 4);
  std::filesystem::remove(At("favoriteMusic.zif"));
  // With the file gone the import returns without clearing the table, unlike the import of an
  // empty file.
  ImportFavoriteMusicCif();
  EXPECT_EQ(gSongFavTable.size(), 1u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
