// The file link as Sonavox runs it: the game's commands carried out through
// the 30 ms tick, songInfo.txt as the game will read it, the files published
// for the game, the game's favourites taken in and the launch of the game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/MusicLink.h"
#include "sonavox/Devices.h"
#include "sonavox/GameLink.h"
#include "sonavox/Input.h"
#include "sonavox/View.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/SongChoice.h"
#include "tests/sonavox/SonavoxFixture.h"
#include "tools/WavWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;

constexpr int kRate = 44100;

class GameLinkFilesTest : public SonavoxTest {
 protected:
  void SetUp() override {
    SonavoxTest::SetUp();
    sv::gAudioOptions = {.rate = kRate, .forceNull = true, .manualStep = true};
    sv::UseManualFadeClock(true);
    ASSERT_TRUE(sv::InitAudio());
    sv::gGameFolder = At("game");
    std::filesystem::create_directories(sv::gGameFolder);
    sv::gPlaylistMode = 0;
    sv::gShuffle = 0;
    sv::gActivePlaylist = 0;
    sv::gShowError = [this](const std::string& text) { errors_.push_back(text); };
  }
  void TearDown() override {
    sv::FreeAudio();
    sv::WaitForFadeThreads();
    sv::UseManualFadeClock(false);
    sv::gAudioOptions = {};
    sv::gShowError = nullptr;
    SonavoxTest::TearDown();
  }
  std::string Game(const std::string& name) const { return sv::gGameFolder + "/" + name; }
  // Two playlists of short tones, counted as the start-up counts them.
  void TwoPlaylists() {
    sv::gPlaylists.clear();
    for (int p = 0; p < 2; ++p) {
      sv::Playlist list;
      list.albumName = "list" + std::to_string(p);
      for (int s = 0; s < 3; ++s) {
        const std::string name = "p" + std::to_string(p) + "s" + std::to_string(s) + ".wav";
        WriteBytes(name, wav::Encode16(8000, 1, std::vector<int16_t>(8000 * 40, 3000)));
        sv::Song song;
        song.songPath = At(name);
        song.musicType = sv::kTypeMp3;
        list.songs.push_back(song);
      }
      list.songCount = 3;
      sv::gPlaylists.push_back(list);
    }
    sv::UpdateLibraryStats();
  }
  // Runs the lines as the game leaves them, through the tick.
  std::string Tick(const std::string& commands) {
    WriteText(Game("commands.txt"), commands);
    testing::internal::CaptureStdout();
    sv::GameLinkTick();
    return testing::internal::GetCapturedStdout();
  }
  std::vector<std::string> errors_;
};

TEST_F(GameLinkFilesTest, TheThreeLineExamplePlaysOnSetsTheVolumeAndLeavesAnEmptyFile) {
  TwoPlaylists();
  sv::StartMusic();
  sv::gSongChanged = 0;
  const std::string out = Tick("NEXT_SONG\r\nVOL 0.5\r\nRANDOM_WORD 3\r\n");
  // The two commands in file order (the engine says its own lines between them).
  EXPECT_EQ(out.rfind("Next Song...\n", 0), 0u) << out;
  const std::string tail = "Change volume to 0.5...\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
  EXPECT_EQ(sv::gSongChanged, 1);
  EXPECT_FLOAT_EQ(sv::volumeLevel, 0.5f);
  EXPECT_FLOAT_EQ(sv::gVolumeShown, 0.5f);
  EXPECT_TRUE(std::filesystem::exists(Game("commands.txt")));
  EXPECT_EQ(ReadText(Game("commands.txt")), "");
  // The record of the same tick already tells the new volume.
  const std::string info = ReadText(Game("songInfo.txt"));
  plat::SongInfoRecord r;
  ASSERT_TRUE(plat::DecodeSongInfo(reinterpret_cast<const uint8_t*>(info.data()), info.size(), r));
  EXPECT_FLOAT_EQ(r.volume, 0.5f);
}

TEST_F(GameLinkFilesTest, VolumeIsTakenAsSentAndOnlyWhenItIsAFiniteNumber) {
  TwoPlaylists();
  struct Case {
    const char* line;
    float expected;
  } cases[] = {
      {"VOL 2", 2.0f},      {"VOL 0.75 and more", 0.75f}, {"VOL nan", 0.75f}, {"VOL inf", 0.75f},
      {"VOL -inf", 0.75f},  {"VOL 1e999", 0.75f},         {"VOL", 0.75f},     {"VOL abc", 0.75f},
      {"  VOL 0.25", 0.25f}, {"vol 0.9", 0.25f},          {"VOLUME 0.9", 0.25f},
  };
  for (const Case& c : cases) {
    Tick(std::string(c.line) + "\r\n");
    EXPECT_FLOAT_EQ(sv::volumeLevel, c.expected) << c.line;
    EXPECT_TRUE(std::isfinite(sv::volumeLevel)) << c.line;
  }
}

// "POS" seeks within the song; a second before its start or past its end
// ("POS 1e30" among them) is refused and said, and the song plays on where
// it was.
TEST_F(GameLinkFilesTest, PositionIsSetWithinTheSongAndRefusedOutsideIt) {
  TwoPlaylists();
  sv::StartMusic();
  sv::UpdatePosition();  // as the window's timer does: the channel heard
  plat::Mixer& mixer = sv::AudioMixer();
  ASSERT_NEAR(mixer.Length(sv::gCurrentChannel), 40.0, 0.01);
  struct Case {
    const char* line;
    double position;  // where the song is afterwards
    bool refused;
  } cases[] = {
      {"POS 12.5", 12.5, false}, {"POS 1e30", 12.5, true}, {"POS 40.5", 12.5, true},
      {"POS -1", 12.5, true},    {"POS 3.4e38", 12.5, true}, {"POS 0", 0.0, false},
      {"POS 40", 40.0, false},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    Tick(std::string(c.line) + "\r\n");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NEAR(mixer.Position(sv::gCurrentChannel), c.position, 0.001) << c.line;
    EXPECT_EQ(said.find("seconds is not within the song (40 seconds): refused") != std::string::npos, c.refused)
        << c.line << ": " << said;
  }
}

TEST_F(GameLinkFilesTest, SettingsCommandsSetTheirSettingAndNothingWithoutANumber) {
  TwoPlaylists();
  struct Case {
    const char* line;
    int32_t* setting;
    int32_t expected;
  } cases[] = {
      {"songPlayDurationMax 200", &sv::songPlayDurationMax, 200},
      {"songPlayDurationMin 20", &sv::songPlayDurationMin, 20},
      {"FADE_DURATION_MS 3000", &sv::FADE_DURATION_MS, 3000},
      {"rawMidi 7", &sv::rawMIDI, 7},
      {"rawTracker 8", &sv::rawTracker, 8},
      {"rawMP3 9", &sv::rawMP3, 9},
      {"rawFav -4", &sv::rawFav, -4},
      {"rawFav x", &sv::rawFav, -4},
      {"rawFav 99999999999", &sv::rawFav, -4},
      {"rawMIDI 1", &sv::rawMIDI, 7},  // words are compared in full, case and all
  };
  for (const Case& c : cases) {
    sv::gFullRedrawRequest = 0;
    Tick(std::string(c.line) + "\n");  // LF alone is a line end too
    EXPECT_EQ(*c.setting, c.expected) << c.line;
    EXPECT_EQ(sv::gFullRedrawRequest, 0) << c.line;
  }
}

TEST_F(GameLinkFilesTest, FavouritesOnlyStepsThroughModesTwoThreeAndOne) {
  TwoPlaylists();
  sv::gFavoriteFilter = 0;
  const int32_t modes[] = {2, 3, 1};
  for (int32_t mode : modes) {
    sv::gFullRedrawRequest = 0;
    Tick("favoritesOnly\r\n");
    EXPECT_EQ(sv::gPlaylistMode, mode);
    EXPECT_EQ(sv::gFullRedrawRequest, 0);
  }
}

TEST_F(GameLinkFilesTest, CommandsThatRedrawTheWholeWindow) {
  TwoPlaylists();
  const char* lines[] = {"SHUFFLE", "NEXT_PLAYLIST", "NEXT_SOUNDFONT"};
  for (const char* line : lines) {
    sv::gFullRedrawRequest = 0;
    Tick(std::string(line) + "\r\n");
    EXPECT_EQ(sv::gFullRedrawRequest, 1) << line;
  }
  EXPECT_EQ(sv::gShuffle, 1);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], "No soundfont files found.");
}

TEST_F(GameLinkFilesTest, PlaySongPlaysThatSongAndNothingOutsideTheLibrary) {
  TwoPlaylists();
  sv::StartMusic();
  const char* refused[] = {"PLAY_SONG 1", "PLAY_SONG 2 0", "PLAY_SONG -1 0", "PLAY_SONG 1 3", "PLAY_SONG x 1",
                           "PLAY_SONG 1 y"};
  const int32_t playlist = sv::gCurrentPlaylist, song = sv::gCurrentSong;
  for (const char* line : refused) {
    sv::gSongChanged = 0;
    Tick(std::string(line) + "\r\n");
    EXPECT_EQ(sv::gSongChanged, 0) << line;
    EXPECT_EQ(sv::gCurrentPlaylist, playlist) << line;
    EXPECT_EQ(sv::gCurrentSong, song) << line;
  }
  Tick("PLAY_SONG 1 2\r\n");
  EXPECT_EQ(sv::gCurrentPlaylist, 1);
  EXPECT_EQ(sv::gCurrentSong, 2);
  EXPECT_EQ(sv::gPlayRequestPending, 0);
}

// The game's song list sends PLAY_SONG for the row its player clicked, also
// after PREVIOUS_SONG has set the history walking: the row's song plays (not
// the entry after the one stepped back to), and the walk ends, so that the
// next song is chosen anew.
TEST_F(GameLinkFilesTest, PlaySongAfterPreviousSongPlaysThatSongAndEndsTheWalk) {
  TwoPlaylists();
  sv::StartMusic();
  Tick("NEXT_SONG\r\n");
  Tick("NEXT_SONG\r\n");
  ASSERT_EQ(sv::gHistoryCount, 3);
  Tick("PREVIOUS_SONG\r\n");
  ASSERT_EQ(sv::gHistoryStep, 1) << "walking the history";
  ASSERT_EQ(sv::gHistoryPosition, 1);
  const sv::HistoryEntry steppedFrom = sv::gHistory[2];
  ASSERT_FALSE(steppedFrom.plistIndex == 1 && steppedFrom.songIndex == 2);
  Tick("PLAY_SONG 1 2\r\n");
  EXPECT_EQ(sv::gCurrentPlaylist, 1);
  EXPECT_EQ(sv::gCurrentSong, 2);
  EXPECT_EQ(sv::gHistoryStep, 0);
  EXPECT_EQ(sv::gHistoryCount, 3) << "the game's pick is no new choice";
  Tick("NEXT_SONG\r\n");
  EXPECT_EQ(sv::gHistoryCount, 4) << "the next song is chosen anew";
  EXPECT_EQ(sv::gHistoryPosition, 3);
}

// With the search box of Sonavox's window open, PLAY_SONG plays the game's
// song, not the search result last picked there.
TEST_F(GameLinkFilesTest, PlaySongWhileTheSearchIsOpenPlaysTheGamesSong) {
  TwoPlaylists();
  sv::StartMusic();
  sv::ToggleSearch();
  sv::gSearchResults = {{0, 1}};
  sv::gSearchPickIndex = 0;
  Tick("PLAY_SONG 1 2\r\n");
  EXPECT_EQ(sv::gCurrentPlaylist, 1);
  EXPECT_EQ(sv::gCurrentSong, 2);
  EXPECT_EQ(sv::gSearchOpen, 1) << "the search stays open";
  sv::ToggleSearch();
}

TEST_F(GameLinkFilesTest, FavouriteCountZeroEndsAFavouriteAndFiveMakesNone) {
  TwoPlaylists();
  sv::gCurrentPlaylist = 1;
  sv::gCurrentSong = 2;
  sv::Song& song = sv::gPlaylists[1].songs[2];
  song.isFavorite = 1;
  song.favoriteCount = 3;
  Tick("favoriteCount 0\r\n");
  EXPECT_EQ(song.favoriteCount, 0);
  EXPECT_EQ(song.isFavorite, 0);
  Tick("favoriteCount 5\r\n");
  EXPECT_EQ(song.favoriteCount, 5);
  EXPECT_EQ(song.isFavorite, 0);
  // Indices that name no song: nothing.
  sv::gCurrentSong = 7;
  Tick("favoriteCount 9\r\n");
  EXPECT_EQ(song.favoriteCount, 5);
}

TEST_F(GameLinkFilesTest, BadLinesAreDroppedAndTheFileIsStillEmptied) {
  TwoPlaylists();
  sv::volumeLevel = 0.3f;
  const std::string longLine = "VOL 0.9" + std::string(5000, ' ') + "\r\n";
  const std::string out = Tick("\r\n   \r\nNOPE\r\nVOL\r\n" + longLine + std::string("\0\1\2", 3) + "\r\n");
  EXPECT_EQ(out, "");
  EXPECT_FLOAT_EQ(sv::volumeLevel, 0.3f);
  EXPECT_EQ(ReadText(Game("commands.txt")), "");
}

TEST_F(GameLinkFilesTest, WithoutSongsOrWhilePausedNothingIsExchanged) {
  // No songs.
  sv::gPlaylists.clear();
  sv::UpdateLibraryStats();
  WriteText(Game("commands.txt"), "VOL 0.1\r\n");
  sv::GameLinkTick();
  EXPECT_EQ(ReadText(Game("commands.txt")), "VOL 0.1\r\n");
  EXPECT_FALSE(std::filesystem::exists(Game("songInfo.txt")));
  // Songs, but the link is paused.
  TwoPlaylists();
  sv::gLinkPaused = 1;
  sv::GameLinkTick();
  EXPECT_EQ(ReadText(Game("commands.txt")), "VOL 0.1\r\n");
  EXPECT_FALSE(std::filesystem::exists(Game("songInfo.txt")));
  // A missing commands.txt is not made.
  sv::gLinkPaused = 0;
  std::filesystem::remove(Game("commands.txt"));
  sv::GameLinkTick();
  EXPECT_FALSE(std::filesystem::exists(Game("commands.txt")));
  EXPECT_TRUE(std::filesystem::exists(Game("songInfo.txt")));
}

uint32_t U32At(const std::string& bytes, size_t at) {
  uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

TEST_F(GameLinkFilesTest, SongInfoIsTheTitlesAndTheFixedBlockAtItsOffsets) {
  TwoPlaylists();
  struct Case {
    std::string title1, title2;
    size_t size;
  } cases[] = {{"", "", 120}, {"0123456789", "abcdefghijklmnopqrst", 150}};
  for (const Case& c : cases) {
    sv::gSongTitle = c.title1;
    sv::gFolderTitle = c.title2;
    sv::gVolumeShown = 0.625f;
    sv::gPlaylistMode = 3;
    sv::gCurrentPlaylist = 1;
    sv::gCurrentSong = 2;
    sv::gPlayEndTime = 95.5;
    sv::GameLinkTick();
    const std::string bytes = ReadText(Game("songInfo.txt"));
    ASSERT_EQ(bytes.size(), c.size);
    const size_t b = 8 + c.title1.size() + c.title2.size();
    EXPECT_EQ(U32At(bytes, 0), c.title1.size());
    EXPECT_EQ(bytes.substr(4, c.title1.size()), c.title1);
    EXPECT_EQ(U32At(bytes, 4 + c.title1.size()), c.title2.size());
    float volume;
    std::memcpy(&volume, bytes.data() + b + 32, 4);
    EXPECT_FLOAT_EQ(volume, 0.625f);
    EXPECT_EQ(static_cast<int32_t>(U32At(bytes, b + 84)), 2);
    EXPECT_EQ(static_cast<int32_t>(U32At(bytes, b + 88)), 1);
    double end;
    std::memcpy(&end, bytes.data() + b + 92, 8);
    EXPECT_EQ(end, 95.5);
    EXPECT_EQ(static_cast<int32_t>(U32At(bytes, b + 108)), 3);
  }
}

// Sonavox hidden, as it mostly is beside the game: the songs move on in timer
// 1 and the link's 30 ms tick writes songInfo.txt, and nothing is ever drawn.
// Each record names the first folder of its own song, not of one shown
// before.
TEST_F(GameLinkFilesTest, WithNothingDrawnEachSongInfoNamesItsOwnSongsFolder) {
  const std::string root = At("music");
  const std::vector<int16_t> tone(8000 * 10, 3000);  // 10 s: left 2 s before its end
  for (const char* song : {"Alpha_Songs/a.mp3", "beta.tunes/b.mp3", "delta/live/c.mp3", "gamma_hits/d.mp3"})
    WriteBytes(root + "/" + song, wav::Encode16(8000, 1, tone));
  sv::gMusicDirs = {root};
  sv::RescanMusicFolders();
  sv::UpdateLibraryStats();
  ASSERT_EQ(sv::gPlaylists.size(), 4u);
  sv::gPlaylistMode = 1;  // all songs, in order
  sv::gShuffle = 0;
  sv::gOrderSongIndex = -1;
  sv::FADE_DURATION_MS = 1000;
  sv::gStartupDone = 1;
  const char* folders[] = {"Alpha Songs", "Beta Tunes", "Delta", "Gamma Hits"};
  sv::StartMusic();
  for (int song = 0; song < 4; ++song) {
    SCOPED_TRACE(song);
    if (song > 0) {
      // To the end of the play window; timer 1 moves on.
      sv::AudioMixer().Render(nullptr, static_cast<size_t>(8.5 * kRate));
      sv::RedrawTick();
      sv::AdvanceFadeClock(sv::FadeMs());
      sv::WaitForFadeThreads();
    }
    sv::GameLinkTick();  // timer 3
    plat::SongInfoRecord record;
    const std::string bytes = ReadText(Game("songInfo.txt"));
    ASSERT_TRUE(plat::DecodeSongInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), record));
    EXPECT_EQ(record.playlistIndex, song);
    EXPECT_EQ(record.title2, folders[song]);
  }
  // The game's Next: the song changes within the link's tick, and the record
  // that tick writes already names the new song's folder.
  WriteText(Game("commands.txt"), "NEXT_SONG\r\n");
  testing::internal::CaptureStdout();
  sv::GameLinkTick();
  testing::internal::GetCapturedStdout();
  plat::SongInfoRecord record;
  const std::string bytes = ReadText(Game("songInfo.txt"));
  ASSERT_TRUE(plat::DecodeSongInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), record));
  EXPECT_EQ(record.playlistIndex, 0);
  EXPECT_EQ(record.title2, "Alpha Songs");
}

TEST_F(GameLinkFilesTest, SongInfoTellsTheStationWhileOnePlays) {
  TwoPlaylists();
  sv::gStations = {sv::Station{"Radio", "http://x", 1, 6}};
  sv::gRadioPlaying = 1;
  sv::gStationIndex = 0;
  sv::gRadioTitle = "Now On Air";
  sv::gRadioName = "Radio One";
  sv::FillSongInfo();
  EXPECT_EQ(sv::gSongInfoRecord.title1, "Now On Air");
  EXPECT_EQ(sv::gSongInfoRecord.title2, "Radio One");
  EXPECT_EQ(sv::gSongInfoRecord.favoriteCount, 6);
  Tick("favoriteCount 2\r\n");
  EXPECT_EQ(sv::gStations[0].favoriteCount, 2);
}

// The library cache as both programs write it: what the game's reader reads.
const char kCacheText[] =
    "list0\r\n0\r\n0\r\n0\r\n2\r\n"
    "/m/a b.mid\r\n1\r\n4\r\n2\r\n0\r\n"
    "/m/c.xm\r\n0\r\n0\r\n0\r\n2\r\n"
    "empty\r\n1\r\n2\r\n1\r\n0\r\n";

TEST_F(GameLinkFilesTest, PublishedFilesAreTheSharedFormats) {
  sv::gPlaylists = {sv::Playlist{"list0", {{"/m/a b.mid", 1, 4, 2, 0}, {"/m/c.xm", 0, 0, 0, 2}}, 2, 0, 0, 0},
                    sv::Playlist{"empty", {}, 0, 1, 2, 1}};
  sv::gMusicDirs = {"/music/one", "/music/two words"};
  sv::gSoundFontFolder = "/fonts";
  sv::RunMenuCommand(sv::kMenuSyncLibrary);  // "Sync Music Library"
  EXPECT_EQ(ReadText(Game("MusicLibraryCache.txt")), kCacheText);
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), "1 0 0 2 /m/a b.mid\r\n");
  EXPECT_EQ(ReadText(Game("MusicPaths.txt")), "/music/one\r\n/music/two words\r\n");
  EXPECT_EQ(ReadText(Game("SoundFontsPath.Txt")), "/fonts\r\n");
  // Read back with the reader both programs share: the same folders, no extra one.
  std::vector<plat::LinkFolder> back;
  EXPECT_TRUE(plat::ParseLibraryCache(ReadText(Game("MusicLibraryCache.txt")), back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].songs[0].path, "/m/a b.mid");
  EXPECT_EQ(back[0].songs[0].playCount, 4);
  EXPECT_EQ(back[1].iRadioMode, 1);
  EXPECT_EQ(back[1].isFavorite, 1);
  // A library without favourites gives an empty favourites file.
  sv::gPlaylists[0].songs[0].isFavorite = 0;
  sv::SyncGameFiles();
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), "");
  // A library without a song (its file unreadable, its folders away) leaves
  // the library and the favourites the game keeps as they are, byte for byte.
  const std::string gameFavs = "1 4 0 3 C:\\Games\\a.mid\r\n4 0 2 1 /z/tune.xm\n";
  WriteText(Game("SongFavs.txt"), gameFavs);
  const std::string published = ReadText(Game("MusicLibraryCache.txt"));
  for (const auto& empty : {std::vector<sv::Playlist>{}, std::vector<sv::Playlist>{sv::Playlist{"empty", {}, 0}}}) {
    sv::gPlaylists = empty;
    sv::SyncGameFiles();
    EXPECT_EQ(ReadText(Game("MusicLibraryCache.txt")), published);
    EXPECT_EQ(ReadText(Game("SongFavs.txt")), gameFavs);
  }
}

TEST_F(GameLinkFilesTest, WithoutAGameFolderTheMenuCommandsDoNothing) {
  sv::gPlaylists = {sv::Playlist{"list0", {{"/m/a.mid", 1, 0, 1, 0}}, 1}};
  sv::gGameFolder.clear();
  sv::SyncGameFiles();
  sv::MergeGameFavorites();
  sv::LaunchGame();
  EXPECT_TRUE(std::filesystem::is_empty(At("game")));
}

TEST_F(GameLinkFilesTest, MergeTakesTheGamesFavouritesByLowerCasedFileName) {
  sv::gPlaylists = {sv::Playlist{"a", {{"/x/one/song.mid"}, {"/x/one/other/song.mid"}}, 2},
                    sv::Playlist{"b", {{"/y/Tune.XM"}, {"/y/song.mid"}}, 2}};
  WriteText(Game("SongFavs.txt"), "1 0 0 3 C:\\Games\\ZelSound\\SONG.MID\r\n4 0 1 2 /z/tune.xm\n3 0 0 1 gone.mp3\r\n");
  testing::internal::CaptureStdout();
  sv::RunMenuCommand(sv::kMenuMergeFavorites);  // "Merge Favorites"
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not find song: gone.mp3\n");
  EXPECT_EQ(sv::gPlaylists[0].songs[0].favoriteCount, 3);
  EXPECT_EQ(sv::gPlaylists[0].songs[1].isFavorite, 0);  // one song a playlist
  EXPECT_EQ(sv::gPlaylists[1].songs[1].favoriteCount, 3);
  EXPECT_EQ(sv::gPlaylists[1].songs[0].favoriteCount, 2);
  EXPECT_EQ(sv::gPlaylists[1].songs[0].isFavorite, 1);
}

// A favourite whose song the library lacks (its disk away, its folder
// renamed) is never dropped: a record of the game's SongFavs.txt that
// "Merge Favorites" could not place is kept, and each publication writes,
// after the library's own favourites, the kept ones and every record of the
// game's file whose song the library lacks; a record of a song the library
// holds follows the library's mark.
TEST_F(GameLinkFilesTest, FavouritesOfSongsTheLibraryLacksAreKeptAndPublished) {
  sv::gPlaylists = {sv::Playlist{"a", {{"/m/a.mid", 1, 0, 2, 0}, {"/m/b.mid", 0, 0, 0, 0}}, 2}};
  WriteText(Game("SongFavs.txt"), "3 0 0 1 /disk/gone.mp3\r\n");
  testing::internal::CaptureStdout();
  sv::MergeGameFavorites();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not find song: gone.mp3\n");
  ASSERT_EQ(sv::gKeptSongFavs.size(), 1u);
  EXPECT_STREQ(sv::gKeptSongFavs[0].songPath, "/disk/gone.mp3");
  // The game has since marked more; its file is published over.
  WriteText(Game("SongFavs.txt"), "1 1 0 5 /m/b.mid\r\n4 3 2 7 /disk/away.xm\r\n1 0 0 2 /M/A.MID\r\n"
                                  "3 0 0 1 /disk/gone.mp3\r\n");
  sv::SyncGameFiles();
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), "1 0 0 2 /m/a.mid\r\n3 0 0 1 /disk/gone.mp3\r\n4 3 2 7 /disk/away.xm\r\n");
  EXPECT_FALSE(std::filesystem::exists(Game("SongFavs.txt.unreadable")));
  // The song back (a scan finds it): the merge marks it and keeps it no longer.
  sv::gPlaylists[0].songs.push_back({"/disk/gone.mp3", 0, 0, 0, 1});
  testing::internal::CaptureStdout();
  sv::MergeSongFavs(sv::gKeptSongFavs.data(), static_cast<int32_t>(sv::gKeptSongFavs.size()));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(sv::gPlaylists[0].songs[2].isFavorite, 1);
  EXPECT_TRUE(sv::gKeptSongFavs.empty());
  sv::gPlaylists[0].songs[2].isFavorite = 0;  // and the player takes the mark off
  sv::SyncGameFiles();
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), "1 0 0 2 /m/a.mid\r\n4 3 2 7 /disk/away.xm\r\n");
}

// A SongFavs.txt in the game folder with lines that are no record (cut,
// garbage, records whose paths name no file) stays at its name until a publication has written the new one
// whole; then it goes beside, byte for byte, under the name said when it was
// read; a later one never takes an earlier one's place.
TEST_F(GameLinkFilesTest, AFavouritesFileThatCannotBeReadIsKeptAsideBeforeItIsPublishedOver) {
  sv::gPlaylists = {sv::Playlist{"a", {{"/m/a.mid", 1, 0, 2, 0}}, 1}};
  const std::string damaged[] = {"garbage\r\n1 2 3 4 /x/b.mid\r\n", "1 2 3 4 /x/b.mid\r\n1 0", "\x01\x02\xff",
                                 "1 2 3 4 /x/\r\n1 0 0 1 \r\n"};  // the last: records whose paths name no file
  testing::internal::CaptureStderr();
  for (const std::string& text : damaged) {
    WriteText(Game("SongFavs.txt"), text);
    sv::SyncGameFiles();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadText(Game("SongFavs.txt.unreadable")), damaged[0]);
  EXPECT_EQ(ReadText(Game("SongFavs.txt.unreadable.2")), damaged[1]);
  EXPECT_EQ(ReadText(Game("SongFavs.txt.unreadable.3")), damaged[2]);
  EXPECT_EQ(ReadText(Game("SongFavs.txt.unreadable.4")), damaged[3]);
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), "1 0 0 2 /m/a.mid\r\n");
  for (const char* kept : {"SongFavs.txt.unreadable", "SongFavs.txt.unreadable.2", "SongFavs.txt.unreadable.3",
                           "SongFavs.txt.unreadable.4"}) {
    EXPECT_NE(said.find(Game("SongFavs.txt") + ": lines that name no song; it will be kept as " + Game(kept) +
                        " before anything is saved in its place\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(Game("SongFavs.txt") + " is kept as " + Game(kept) + ", and a fresh one takes its place.\n"),
              std::string::npos)
        << said;
  }
  // A whole file is taken as it is, with blank lines after its last record.
  WriteText(Game("SongFavs.txt"), "1 2 3 4 /x/b.mid\r\n\r\n");
  sv::SyncGameFiles();
  EXPECT_FALSE(std::filesystem::exists(Game("SongFavs.txt.unreadable.5")));
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), "1 0 0 2 /m/a.mid\r\n1 2 3 4 /x/b.mid\r\n");
}

// A publication that cannot write SongFavs.txt (a full disk) leaves the
// game's file with lines that are no record at its name, byte for byte, and
// says that it was not saved; the favourites that only it holds (songs on a
// disk that is away) reach the new file once one can be written, and only
// then does the old one go beside.
TEST_F(GameLinkFilesTest, AFavouritesFileThatAPublicationCannotReplaceStaysWhereItIs) {
  sv::gPlaylists = {sv::Playlist{"a", {{"/m/a.mid", 1, 0, 2, 0}}, 1}};
  const std::string damaged = "4 0 1 7 /disk/j.xm\r\nnot a record\r\n3 0 2 1 /disk/k.mp3\r\n";
  WriteText(Game("SongFavs.txt"), damaged);
  plat::RefuseWritesUnder(sv::gGameFolder);
  testing::internal::CaptureStderr();
  sv::RunMenuCommand(sv::kMenuSyncLibrary);  // "Sync Music Library"
  std::string said = testing::internal::GetCapturedStderr();
  plat::RefuseWritesUnder("");
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), damaged);
  EXPECT_FALSE(std::filesystem::exists(Game("SongFavs.txt.unreadable")));
  EXPECT_NE(said.find(Game("SongFavs.txt") + " could not be saved: it could not be written (No space left on device).\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("a fresh one takes its place"), std::string::npos) << said;

  testing::internal::CaptureStderr();
  sv::RunMenuCommand(sv::kMenuSyncLibrary);
  said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadText(Game("SongFavs.txt.unreadable")), damaged);
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), "1 0 0 2 /m/a.mid\r\n4 0 1 7 /disk/j.xm\r\n3 0 2 1 /disk/k.mp3\r\n");
}

// The game's SongFavs.txt is read line by line: a line that is no record is
// passed over, and the favourites after it are read all the same, both when
// they are published again for the game and when "Merge Favorites" takes
// them into the library.
TEST_F(GameLinkFilesTest, FavouritesAfterALineThatIsNoRecordAreReadAllTheSame) {
  const std::string game = "1 0 0 2 /m/one.mid\r\n1 0 0 x /m/two.mid\r\n3 0 1 4 /disk/x.mp3\r\n"
                           "4 1 1 5 /disk/y.xm\r\n1 2 1 6 /disk/z.mid\r\n";
  sv::gPlaylists = {sv::Playlist{"a", {{"/m/one.mid", 1, 0, 2, 0}}, 1}};
  WriteText(Game("SongFavs.txt"), game);
  testing::internal::CaptureStderr();
  sv::RunMenuCommand(sv::kMenuSyncLibrary);  // "Sync Music Library"
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadText(Game("SongFavs.txt")),
            "1 0 0 2 /m/one.mid\r\n3 0 1 4 /disk/x.mp3\r\n4 1 1 5 /disk/y.xm\r\n1 2 1 6 /disk/z.mid\r\n");

  sv::gPlaylists = {sv::Playlist{"b", {{"/d/x.mp3", 0, 0, 0, 1}, {"/d/y.xm", 0, 0, 0, 2}, {"/d/z.mid"}}, 3}};
  WriteText(Game("SongFavs.txt"), game);
  testing::internal::CaptureStdout();
  sv::RunMenuCommand(sv::kMenuMergeFavorites);  // "Merge Favorites"
  testing::internal::GetCapturedStdout();
  const int32_t counts[] = {4, 5, 6};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sv::gPlaylists[0].songs[i].isFavorite, 1) << i;
    EXPECT_EQ(sv::gPlaylists[0].songs[i].favoriteCount, counts[i]) << i;
  }
}

TEST_F(GameLinkFilesTest, AFavouritesLineLongerThanAPathEndsTheRead) {
  const std::string longPath = "/" + std::string(300, 'p') + ".mid";
  WriteText(Game("SongFavs.txt"), "1 2 3 4 " + longPath + "\r\n1 0 0 1 /later.mid\r\n");
  const std::vector<sv::SongFav> table = sv::ReadSongFavsTxt(Game("SongFavs.txt"));
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(std::string(table[0].songPath), longPath.substr(0, 259));
  EXPECT_EQ(table[0].plistIndex, 3);
  // Missing: an empty table; garbage first: the records after it.
  EXPECT_TRUE(sv::ReadSongFavsTxt(Game("none.txt")).empty());
  WriteText(Game("SongFavs.txt"), "garbage\r\n1 2 3 4 /a.mid\r\n");
  bool whole = true;
  const std::vector<sv::SongFav> after = sv::ReadSongFavsTxt(Game("SongFavs.txt"), &whole);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_STREQ(after[0].songPath, "/a.mid");
  EXPECT_FALSE(whole);
}

TEST_F(GameLinkFilesTest, TheLaunchSaysYesPublishesAndStartsThePlainGameInItsFolder) {
  sv::gPlaylists = {sv::Playlist{"list0", {{"/m/a.mid", 1, 0, 1, 0}}, 1}};
  WriteText(Game("MusicRunning.txt"), "no");
  // A stand-in game program: it notes where it runs, what it found and who it runs as.
  sv::gGameProgramName = "game.sh";
  WriteText(Game("game.sh"),
            "#!/bin/sh\npwd > started.txt\ncat MusicRunning.txt >> started.txt\nid -u >> started.txt\n");
  ::chmod(Game("game.sh").c_str(), 0755);
  testing::internal::CaptureStderr();
  sv::RunMenuCommand(sv::kMenuPlayGame);  // "Play Pexmora "
  sv::WaitForLaunchedGames();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(sv::gGameExePath, Game("game.sh"));
  const std::string started = ReadText(Game("started.txt"));
  EXPECT_EQ(started, std::filesystem::canonical(sv::gGameFolder).string() + "\nyes" +
                         std::to_string(::getuid()) + "\n");
  EXPECT_EQ(ReadText(Game("SongFavs.txt")), "1 0 0 1 /m/a.mid\r\n");
}

TEST_F(GameLinkFilesTest, AFailedLaunchIsToldAndTheFilesAreWrittenAllTheSame) {
  sv::gPlaylists = {sv::Playlist{"list0", {{"/m/a.mid", 1, 0, 1, 0}}, 1}};
  sv::gGameProgramName = "no-such-game";
  testing::internal::CaptureStderr();
  sv::LaunchGame();
  sv::WaitForLaunchedGames();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error launching the game: No such file or directory"), std::string::npos) << err;
  EXPECT_EQ(ReadText(Game("MusicLibraryCache.txt")), "list0\r\n0\r\n0\r\n0\r\n1\r\n/m/a.mid\r\n1\r\n0\r\n1\r\n0\r\n");
  EXPECT_EQ(ReadText(Game("MusicRunning.txt")), "yes");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
