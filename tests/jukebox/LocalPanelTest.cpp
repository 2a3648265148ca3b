// The jukebox panel of the game's own engine: its controls change the engine
// at once and send nothing; the sound-font row, the playlist row, the
// favourites mode, the volume, the statistics block, "Music Off", the delete
// prompt and the category path.
#include "jukebox/PanelParts.h"
#include "platform/Mixer.h"
#include "tests/jukebox/PanelFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class LocalPanelTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    gOwnMusicEngine = 1;
    gSongType = 0;
    gPlaylistModeGame = 1;
    gFavoritesFilterGame = 0;
    gFavoritesCycleGame = 0;
    gSoundFontCountGame = 0;
    gSoundFontIndexGame = 0;
  }
  void TearDown() override {
    gPlaylistModeGame = 1;
    gFavoritesFilterGame = 0;
    gSoundFontCountGame = 0;
    gSoundFontIndexGame = 0;
    PanelFixture::TearDown();
  }
};

// A right-click at the first font selects the last, a left-click at the last
// the first; a font that does not load leaves both slots empty.
TEST_F(LocalPanelTest, SoundFontRowWrapsBothWays) {
  gSoundFontCountGame = 3;
  for (int k = 0; k < 3; ++k) std::snprintf(gSoundFontNamesGame[k], kSoundFontNameSize, "font%d.sf2", k);
  gSoundFontIndexGame = 0;
  Frame(X() + 100, Y() - 12);
  EXPECT_EQ(Click(X() + 100, Y() - 12, true), "");
  EXPECT_EQ(gSoundFontIndexGame, 2);
  Click(X() + 100, Y() - 12);
  EXPECT_EQ(gSoundFontIndexGame, 0);
  Click(X() + 100, Y() - 12);
  EXPECT_EQ(gSoundFontIndexGame, 1);
  EXPECT_EQ(gMidiFontGame, 0u);
  EXPECT_EQ(gMidiFontNextGame, 0u);
  // Not while a song of another kind plays.
  gSongType = 1;
  Click(X() + 100, Y() - 12);
  EXPECT_EQ(gSoundFontIndexGame, 1);
}

// Four clicks on the playlist row from "all songs" with one folder give the
// modes 2, 3, 0 and 1, the last without favourites filter; a click while
// replaying history first moves the history position to its end.
TEST_F(LocalPanelTest, PlaylistRowStepsThroughTheModes) {
  MakeLibrary(4);
  // One favourite, so that the next song's choice keeps the favourites mode.
  gMusicLibrary.folders[0].songs[0].isFavorite = 1;
  gFavoriteSongCountGame = 1;
  gJukeboxPageState = 0;
  Click(X() + 140, Y() + 60);  // More
  ASSERT_EQ(Frame(X() + 60, Y() + 80), "");
  Click(X() + 60, Y() + 80);  // the Radio tab
  const int32_t modes[4] = {2, 3, 0, 1};
  const int32_t filters[4] = {1, 2, 2, 0};
  gHistoryCountGame = 5;
  gHistoryPosGame = 2;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Click(X() + 100, Y() + 205), "");
    EXPECT_EQ(gPlaylistModeGame, modes[k]) << k;
    EXPECT_EQ(gFavoritesFilterGame, filters[k]) << k;
    // The walk has ended: the position is at the newest entry, the song just chosen.
    EXPECT_EQ(gHistoryPosGame, gHistoryCountGame - 1) << k;
    EXPECT_EQ(gHistoryStepGame, 0) << k;
  }
  EXPECT_EQ(gJukeboxAllTypes, 0);
  gHistoryCountGame = gHistoryPosGame = 0;
  gFavoriteSongCountGame = 0;
}

// Each click on the favourites-mode row steps the cycle; three return to
// "all songs" with playlist mode 1 and no filter.
TEST_F(LocalPanelTest, FavouritesModeCycles) {
  Click(X() + 140, Y() + 60);  // More
  Click(X() + 160, Y() + 80);  // the Favorites tab
  const int32_t cycle[3] = {1, 2, 0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Click(X() + 100, Y() + 130), "");
    EXPECT_EQ(gFavoritesCycleGame, cycle[k]);
    EXPECT_EQ(gPlaylistModeGame, cycle[k] + 1);
    EXPECT_EQ(gFavoritesFilterGame, cycle[k]);
  }
}

// The Favs slider marks a song a favourite when its count leaves 0 and
// unmarks it at 0.
TEST_F(LocalPanelTest, FavouriteCountSliderSetsTheMark) {
  MakeLibrary(2);
  gSongFolder = 0;
  gSongIndex = 1;
  JukeboxSong& song = gMusicLibrary.folders[0].songs[1];
  Click(X() + 140, Y() + 60);
  Click(X() + 160, Y() + 80);
  Frame(X() + 158, Y() + 100, true);
  Frame(X() + 158, Y() + 100);
  EXPECT_EQ(song.favoriteCount, 100);
  EXPECT_EQ(song.isFavorite, 1);
  // Down to 0 on the decrease arrow.
  song.favoriteCount = 1;
  // The arrow steps at a rate set by the frame rate: held until it has.
  for (int k = 0; k < 2000 && song.favoriteCount != 0; ++k) Frame(X() + 144, Y() + 100, true);
  Frame(X() + 144, Y() + 100);
  EXPECT_EQ(song.favoriteCount, 0);
  EXPECT_EQ(song.isFavorite, 0);
}

// The music volume goes onto the playing channel in the call that changes
// it; without a channel it is only remembered.
TEST_F(LocalPanelTest, VolumeAppliesAtOnce) {
  plat::Mixer& mixer = plat::GameMixer();
  ASSERT_TRUE(mixer.IsOpen());
  // One second of silence, 16-bit mono at 8 kHz.
  std::vector<uint8_t> wav(44 + 16000);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
  std::memcpy(&wav[0], "RIFF", 4);
  put32(4, static_cast<uint32_t>(wav.size() - 8));
  std::memcpy(&wav[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, 8000);
  put32(28, 16000);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&wav[36], "data", 4);
  put32(40, 16000);
  const uint32_t sample = mixer.LoadSampleFromMemory(wav.data(), wav.size(), 1, 0);
  ASSERT_NE(sample, 0u);
  gCurrentChannelGame = mixer.GetChannel(sample);
  ASSERT_NE(gCurrentChannelGame, 0u);
  gMusicVolume = 0.3f;
  Frame(400, 300);
  EXPECT_FLOAT_EQ(mixer.Volume(gCurrentChannelGame), 0.3f);
  EXPECT_FLOAT_EQ(gLastAppliedMusicVolume, 0.3f);
  gCurrentChannelGame = 0;
  gMusicVolume = 0.8f;
  Frame(400, 300);
  EXPECT_FLOAT_EQ(gLastAppliedMusicVolume, 0.8f);
  mixer.FreeSample(sample);
  gMusicVolume = 0.5f;
}

// The statistics block shows above the body in page states 1 and 2 only.
TEST_F(LocalPanelTest, StatisticsBlockInPageStatesOneAndTwo) {
  constexpr uint16_t kMark = 0x1234;
  for (int32_t state : {0, 1, 2}) {
    ResetJukeboxPanels();
    for (int k = 0; k < state; ++k) Click(X() + 140, Y() + 60);
    FillBackBuffer(kMark);
    Frame(100, 500);
    EXPECT_EQ(Pixel(X() + 225, Y() - 70) != kMark, state != 0) << state;
  }
}

// With the Music option off the panel is its title bar alone: no body, the
// actions change nothing, and Alt+M still opens the song list.
TEST_F(LocalPanelTest, MusicOffShowsTheTitleBarAlone) {
  gArena.settings->music = 0;
  gHistoryCountGame = 3;
  gHistoryPosGame = 2;
  gHistoryStepGame = 0;
  constexpr uint16_t kMark = 0x1234;
  FillBackBuffer(kMark);
  Frame(100, 500, false, false, 2);
  EXPECT_NE(Pixel(X() + 225, Y() - 10), kMark);
  EXPECT_EQ(Pixel(X() + 225, Y() + 40), kMark);
  EXPECT_EQ(gHistoryPosGame, 2) << "Previous did not act";
  Keys({kAlt, kM});
  Frame(100, 500);
  EXPECT_EQ(gSongListOpen, 1);
  Keys({});
  gHistoryCountGame = gHistoryPosGame = 0;
}

// The prompt names the file in the notice when it opens; "Yes" deletes the
// file only when it lies in one of the game's music folders.
TEST_F(LocalPanelTest, DeleteOnlyInsideTheMusicFolders) {
  std::filesystem::create_directories("Music/Rock");
  WriteText("Music/Rock/a.mid", "MThd");
  WriteText("outside.mid", "MThd");
  gMusicFolders = {"Music"};
  struct Case {
    const char* path;
    bool deleted;
  } const cases[] = {{"outside.mid", false}, {"Music/../outside.mid", false}, {"Music/Rock/a.mid", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::snprintf(gJukeboxSongPath, sizeof gJukeboxSongPath, "%s", c.path);
    gSongNoticeRequest = 0;
    Keys({kDelete});
    Frame(200, 400);
    EXPECT_EQ(gSongNoticeRequest, 1u) << "the notice names the file";
    Keys({});
    Frame(200, 400);
    Click(200 + 10, 400 + 30);
    EXPECT_EQ(!std::filesystem::exists(c.path), c.deleted);
    Keys({kEsc});
    Frame(200, 400);
    Keys({});
    Frame(200, 400);  // the Esc that closed the prompt let go before the next Delete
  }
  gMusicFolders.clear();
}

TEST(LocalPanelText, CategoryNames) {
  struct Case {
    const char* path;
    int maximum;
    const char* name;
  } const cases[] = {
      {"ZelSound/MIDI Songs/Rock/a.mid", 43, "Rock/a.mid"},
      {"x/Mp3 Songs/b.mp3", 43, "b.mp3"},
      {"x/Tracker Songs/c.xm", 43, "c.xm"},
      {"music/elsewhere/d.mid", 43, "music/elsewhere/d.mid"},
      {"music/elsewhere/a_rather_long_name_for_a_song.mid", 20, "music/elsewhere/a..."},
      {"x/MIDI Songs", 43, ""},
  };
  for (const Case& c : cases) {
    char out[64];
    GetCategoryName(out, c.path, c.maximum);
    EXPECT_STREQ(out, c.name) << c.path;
  }
  const std::string huge(5000, 'z');
  char out[46];
  GetCategoryName(out, huge.c_str(), 45);
  EXPECT_EQ(std::strlen(out), 45u);
}

// A song change raises the list's jump and the notice naming the song, and
// the panel takes the song's folder name; with no song loaded there is
// nothing to name.
TEST_F(LocalPanelTest, TitleRefreshAfterASongChange) {
  std::snprintf(gJukeboxSongPath, sizeof gJukeboxSongPath, "ZelSound/MIDI Songs/Evening Tunes/slow_boat.mid");
  gJukeboxTitleRefresh = 1;
  Frame(400, 300);
  EXPECT_EQ(gJukeboxTitleRefresh, 0);
  EXPECT_EQ(gSongListJumpRequest, 1);
  EXPECT_EQ(gSongNoticeRequest, 1u);
  EXPECT_STREQ(gNowPlayingFolder, "Evening Tunes");
  gSongListJumpRequest = 0;
  gSongNoticeRequest = 0;
  gJukeboxSongPath[0] = 0;
  gJukeboxTitleRefresh = 1;
  Frame(400, 300);
  EXPECT_EQ(gSongListJumpRequest, 1);
  EXPECT_EQ(gSongNoticeRequest, 0u);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
