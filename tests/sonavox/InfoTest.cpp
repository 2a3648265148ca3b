// What the Song Information dialog shows, and its history clearing.
#include <gtest/gtest.h>

#include "sonavox/Devices.h"
#include "sonavox/Info.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/SongChoice.h"
#include "sonavox/SoundFonts.h"
#include "tests/sonavox/SonavoxFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;

using InfoTest = SonavoxTest;

TEST_F(InfoTest, LinesOfTheLibrary) {
  sv::Playlist a, b;
  // Totals come from songCount, 1000 + 234 = 1,234, while the type and favourite counts come from
  // the three songs themselves: two MIDI and one tracker, two of them with a favourite count above
  // 0.
  a.songCount = 1000;
  b.songCount = 234;
  for (int i = 0; i < 3; ++i) {
    sv::Song s;
    s.musicType = i == 2 ? sv::kTypeTracker : sv::kTypeMidi;
    s.favoriteCount = i;
    a.songs.push_back(s);
  }
  sv::gPlaylists = {a, b};
  sv::gStations.resize(2);
  sv::UpdateLibraryStats();
  // Set after UpdateLibraryStats, so that the line shows exactly this number.
  sv::gWeightedCount = 12345;
  sv::gHistory.resize(4);
  sv::gHistoryCount = 4;
  // Positions count from 0 and are shown from 1, so 2 appears as 3, and the cleared history below
  // as position 1.
  sv::gHistoryPosition = 2;
  sv::gSoundFontFiles = {"ZelSound/SoundFonts/small.sf2", "ZelSound/SoundFonts/other.sf2"};
  sv::gSoundFontIndex = 1;
  sv::gCurrentSongPath = "/music/a.mid";
  const std::vector<std::string> lines = sv::SongInfoLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Total Songs: 1,234  |  MIDI: 2  |  MP3: 0  |  Tracker: 1  |  Fav: 2");
  EXPECT_EQ(lines[1], "Total Songs (with favorite count): 1,234 (12,345)");
  EXPECT_EQ(lines[2], "Radio Stations: 4  |  Local: 2  |  iRadio: 2");
  EXPECT_EQ(lines[3], "Song History: 4  |  Current Position: 3");
  EXPECT_EQ(lines[4], "Current Sound Font:");
  EXPECT_EQ(lines[5], "other.sf2");
  EXPECT_EQ(lines[6], "Current Song:");
  EXPECT_EQ(lines[7], "/music/a.mid");
  sv::ClearSongHistory();
  EXPECT_TRUE(sv::gHistory.empty());
  EXPECT_EQ(sv::SongInfoLines()[3], "Song History: 0  |  Current Position: 1");
}

// A font index that fits no entry, 3 in an empty list or -1 in a list of one, must give an empty
// line instead of reading outside the vector.
TEST_F(InfoTest, NothingListedShowsEmptyNotGarbage) {
  sv::gSoundFontFiles.clear();
  sv::gSoundFontIndex = 3;
  const std::vector<std::string> lines = sv::SongInfoLines();
  EXPECT_EQ(lines[0], "Total Songs: 0  |  MIDI: 0  |  MP3: 0  |  Tracker: 0  |  Fav: 0");
  EXPECT_EQ(lines[5], "");
  sv::gSoundFontFiles = {"x.sf2"};
  sv::gSoundFontIndex = -1;
  EXPECT_EQ(sv::SongInfoLines()[5], "");
}

TEST_F(InfoTest, AboutTellsWhereFilesAreOnThisSystem) {
  const std::string text = sv::AboutText();
  // Searching backwards from position 0 can match only at the start, so this checks how the text
  // begins.
  EXPECT_EQ(text.rfind("About Pexmora Radio\n\n", 0), 0u);
  EXPECT_NE(text.find("7- InternetStations.json (user-added internet radio station URLs)"), std::string::npos);
  EXPECT_NE(text.find("the folder Sonavox is started in"), std::string::npos);
  EXPECT_EQ(text.find("My Documents"), std::string::npos);
  EXPECT_NE(sv::AboutClosingText().find("Thank you for using Pexmora Radio!"), std::string::npos);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
