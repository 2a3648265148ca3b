// The game's own music engine on the manual null device with a seeded rand():
// play windows, the crossfade and the frame's release of the faded pair, the
// sound-font rotation, the "Music" switch, a song that does not open, the
// restart and the Previous control. Time is frame units and mixer frames,
// never real time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/RunFrame.h"
#include "engine/FrameTiming.h"
#include "jukebox/MusicLibrary.h"
#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "jukebox/SoundFonts.h"
#include "jukebox/jukebox.h"
#include "platform/Mixer.h"
#include "platform/Random.h"
#include "tests/TempFolder.h"
#include "tests/jukebox/SoundFontFixture.h"
#include "tools/SoundFontWriter.h"
#include "tools/WavWriter.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"

void WriteTestSoundFont(const std::string& path, int shape) {
  const std::vector<uint8_t> bytes = sf2::Font("f", shape);
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kRate = 44100;

plat::Mixer& Mixer() { return plat::GameMixer(); }
bool Gone(uint32_t h) { return Mixer().Volume(h) < 0.0f; }
bool Alive(uint32_t h) { return h != 0 && !Gone(h); }

class JukeboxEngineTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    Mixer().Close();
    gJukeboxAudioOptions = {.rate = kRate, .forceNull = true, .manualStep = true};
    ResetJukeboxPlayback();
    ResetJukeboxSongChoice();
    gMusicLibrary = MusicLibrary{};
    gMusicFolders.clear();
    gFadeDurationMs = 4000;
    gSongPlayMin = 60;
    gSongPlayMax = 150;
    gSongsPerSoundFontGame = 2;
    gMidiSinceFontChangeGame = 0;
    gMusicVolume = 0.5f;
    gOwnMusicEngine = 1;
    gSpeedFactor = 1.0f;
    for (int32_t& w : gSongTypeWeights) w = 50;
    gShuffleGame = 0;
    savedSettings_ = gArena.settings;
    gArena.settings = &settings_;
    settings_.music = 1;
    gMusicOptionSeen = 1;
    for (int i = 0; i < 5; ++i) {
      WriteTestSoundFont("ZelSound/SoundFonts/Font " + std::to_string(4 - i) + ".sf2", i % 3);
    }
    plat::SeedRandom(4242);
  }
  void TearDown() override {
    FreeJukeboxAudio();
    gJukeboxAudioOptions = {};
    ResetJukeboxPlayback();
    ResetJukeboxSongChoice();
    gMusicLibrary = MusicLibrary{};
    gSongCountTotal = 0;
    gSpeedFactor = 1.0f;
    for (int32_t& w : gSongTypeWeights) w = 50;
    gArena.settings = savedSettings_;
    gMusicOptionSeen = 1;
    TempFolderTest::TearDown();
  }
  // A tone of `seconds` at a low rate (the mixer resamples it).
  std::string Wav(const std::string& name, double seconds) {
    WriteBytes(name, wav::Encode16(4000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 4000), 3000)));
    return (folder_ / name).string();
  }
  std::string Midi(const std::string& name) {
    WriteBytes(name, midi::File({midi::NoteOn(0, 60), midi::NoteOff(480, 60)}));
    return (folder_ / name).string();
  }
  // One folder of the songs, the library as built once a run.
  static void Library(const std::vector<std::pair<std::string, int32_t>>& songs) {
    MusicFolder folder;
    folder.name = "Songs";
    for (const auto& [path, type] : songs) {
      JukeboxSong s;
      s.path = path;
      s.musicType = type;
      folder.songs.push_back(s);
    }
    folder.songCount = static_cast<int32_t>(folder.songs.size());
    gMusicLibrary.folders = {folder};
    gMusicLibrary.loaded = true;
    CountMusicLibrary();
  }
  void WavLibrary(int count, double seconds = 35.0) {
    std::vector<std::pair<std::string, int32_t>> songs;
    for (int i = 0; i < count; ++i) songs.push_back({Wav("s" + std::to_string(i) + ".wav", seconds), 1});
    Library(songs);
  }
  // Frames of the release step until it has fired (at most `limit`).
  static int FramesUntilReleased(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      ReleaseFadedSide();
      if (gFadeCleanupPending == 0) return frame;
    }
    return -1;
  }
  static std::vector<uint32_t> Handles() { return {gMusicStream, gMusicStreamNext, gTrackerStream, gTrackerStreamNext}; }

  GameTypeSettings settings_{};
  GameTypeSettings* savedSettings_ = nullptr;
};

// The default play window (fade 4000 ms, 60..150 s) of a 300-second song:
// it starts at a second from 0 to 240 and is left 60 to 150 seconds later, or
// at 296 (the fade before its end) when the drawn end passes the song.
TEST_F(JukeboxEngineTest, A300SecondSongPlaysARandomWindowOfItsLength) {
  for (uint32_t seed : {1u, 7u, 99u, 2026u}) {
    plat::SeedRandom(seed);
    for (int i = 0; i < 500; ++i) {
      const double start = RandomStartPosition(300.0);
      ASSERT_GE(start, 0.0) << seed;
      ASSERT_LE(start, 240.0) << seed;
      const double span = PlanEndTime(300.0, start);
      const bool window = span >= 60.0 && span <= 150.0;
      const bool cut = std::fabs(start + span - 296.0) < 1e-9;
      ASSERT_TRUE(window || cut) << "start " << start << " span " << span;
    }
  }
  // On a loaded song the window is where the stream seeks to and leaves.
  gSongPlayMin = 5;
  gSongPlayMax = 20;
  WavLibrary(1, 40.0);
  ASSERT_EQ(InitJukebox(), 1);
  ASSERT_TRUE(Alive(gMusicStream));
  EXPECT_GE(gSongStartTime, 0.0);
  EXPECT_LE(gSongStartTime, 35.0);
  EXPECT_NEAR(Mixer().Position(gMusicStream), gSongStartTime, 0.01);
  const double span = gSongEndTime - gSongStartTime;
  EXPECT_TRUE((span >= 5.0 && span <= 20.0) || std::fabs(gSongEndTime - 36.0) < 1e-9) << span;
}

// A 35-s song with a 45-s minimum play time, as the engine starts it and
// changes to it: from 0 (the stream sought there and playing on from it) to
// the fade before its end, so that the fade ends with the song.
TEST_F(JukeboxEngineTest, ASongShorterThanTheMinimumPlaysWholeFromZero) {
  gSongPlayMin = 45;
  gSongPlayMax = 110;
  WavLibrary(2, 35.0);
  for (uint32_t seed : {1u, 7u, 99u, 2026u}) {
    SCOPED_TRACE(seed);
    plat::SeedRandom(seed);
    const double start = RandomStartPosition(35.0);
    EXPECT_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(PlanEndTime(35.0, start), 31.0);
    ASSERT_EQ(InitJukebox(), 1);
    ASSERT_TRUE(Alive(gMusicStream));
    EXPECT_EQ(gSongStartTime, 0.0);
    EXPECT_NEAR(gSongEndTime, 35.0 - 4.0, 1e-3);
    PlayNextJukeboxSong();
    ASSERT_TRUE(Alive(gMusicStreamNext));
    EXPECT_EQ(gSongStartTime, 0.0);
    EXPECT_NEAR(gSongEndTime, 35.0 - 4.0, 1e-3);
    Mixer().Render(nullptr, kRate);
    UpdateStreamTimes();
    EXPECT_NEAR(gSongPositionSeconds, 1.0, 0.01) << "the song plays from its start";
    FreeJukeboxAudio();
  }
}

// A song replayed from the history is left only at its full length: when its
// sound has run out (the stream starts again from the beginning), the
// frame's upkeep counts it at its length and moves on.
TEST_F(JukeboxEngineTest, ASongReplayedFromTheHistoryIsLeftWhenItsSoundRunsOut) {
  gSongPlayMin = 5;
  gSongPlayMax = 10;
  WavLibrary(3, 20.0);  // exactly 20 s
  ASSERT_EQ(InitJukebox(), 1);
  PlayNextJukeboxSong();
  ASSERT_GE(FramesUntilReleased(200), 1);
  ASSERT_EQ(gHistoryPosGame, 1);
  ReplayHistorySong();
  ASSERT_GE(FramesUntilReleased(200), 1);
  ASSERT_EQ(gHistoryStepGame, 1) << "walking the history";
  const uint32_t replayed = gJukeboxSide == 0 ? gMusicStream : gMusicStreamNext;
  ASSERT_NEAR(Mixer().Position(replayed), 0.0, 0.01);
  const int32_t before = gHistoryPosGame;
  Mixer().Render(nullptr, static_cast<size_t>(19.9 * kRate));
  KeepMusicGoing();
  EXPECT_EQ(gHistoryPosGame, before) << "19.9 s: still playing";
  EXPECT_LT(gSongPositionSeconds, 20.0);
  Mixer().Render(nullptr, static_cast<size_t>(0.3 * kRate));
  KeepMusicGoing();
  EXPECT_EQ(gHistoryPosGame, before + 1) << "its sound ran out: the next song";
  const uint32_t next = gJukeboxSide == 0 ? gMusicStream : gMusicStreamNext;
  EXPECT_NE(next, replayed);
}

// The faded pair is freed 132 frame units after the change (1.1 x 4000 ms at
// 30 units a second) whatever the frame rate: 132 frames at 30 frames per
// second, 264 at 60, 440 at 100.
TEST_F(JukeboxEngineTest, TheFadedPairIsReleased132UnitsAfterTheChange) {
  WavLibrary(3);
  ASSERT_EQ(InitJukebox(), 1);
  const struct {
    float fps;
    int frames;
  } cases[] = {{30.0f, 132}, {60.0f, 264}, {100.0f, 440}};
  for (const auto& c : cases) {
    gSpeedFactor = c.fps / 30.0f;
    const uint32_t heard = gJukeboxSide == 0 ? gMusicStream : gMusicStreamNext;
    ASSERT_TRUE(Alive(heard));
    PlayNextJukeboxSong();
    const uint32_t fresh = gJukeboxSide == 0 ? gMusicStream : gMusicStreamNext;
    ASSERT_EQ(gFadeCleanupPending, 1u);
    ASSERT_TRUE(Alive(fresh));
    EXPECT_TRUE(Mixer().IsSliding(heard)) << "the old song fades out";
    for (int frame = 1; frame < c.frames - 1; ++frame) ReleaseFadedSide();
    EXPECT_TRUE(Alive(heard)) << c.fps << " fps: still there before its time";
    const int more = FramesUntilReleased(3);
    EXPECT_GE(more, 1) << c.fps;
    EXPECT_LE(more, 2) << c.fps;  // the sum of frame units in floats may fall short by one
    EXPECT_TRUE(Gone(heard)) << c.fps;
    EXPECT_TRUE(Alive(fresh)) << c.fps;
    EXPECT_EQ(gJukeboxSide == 0 ? gMusicStreamNext : gMusicStream, 0u) << "the faded variable reads 0";
  }
}

// A second change within the release time cuts both songs, fades the new one
// in from silence and arms no release.
TEST_F(JukeboxEngineTest, TwoChangesWithinTheReleaseTimeFreeAllFourHandles) {
  WavLibrary(3);
  ASSERT_EQ(InitJukebox(), 1);
  PlayNextJukeboxSong();
  for (int i = 0; i < 50; ++i) ReleaseFadedSide();
  const std::vector<uint32_t> before = Handles();
  ASSERT_EQ(gFadeCleanupPending, 1u);
  PlayNextJukeboxSong();
  for (uint32_t h : before) {
    if (h != 0) {
      EXPECT_TRUE(Gone(h));
    }
  }
  EXPECT_EQ(gFadeCleanupPending, 0u) << "no release armed";
  const uint32_t fresh = gJukeboxSide == 0 ? gMusicStream : gMusicStreamNext;
  ASSERT_TRUE(Alive(fresh));
  EXPECT_EQ(Mixer().Volume(fresh), 0.0f) << "fades in from silence";
  EXPECT_TRUE(Mixer().IsSliding(fresh));
  int alive = 0;
  for (uint32_t h : Handles()) alive += Alive(h) ? 1 : 0;
  EXPECT_EQ(alive, 1);
  // No release is pending, so the next change fades out as usual.
  PlayNextJukeboxSong();
  EXPECT_EQ(gFadeCleanupPending, 1u);
  EXPECT_TRUE(Alive(fresh));
}

// gSongsPerSoundFontGame 2: every second MIDI song gets a drawn font on its
// own stream; 1: every one; 0: never.
TEST_F(JukeboxEngineTest, TheFontChangesEverySoManyMidiSongs) {
  std::vector<std::pair<std::string, int32_t>> songs;
  for (int i = 0; i < 6; ++i) songs.push_back({Midi("m" + std::to_string(i) + ".mid"), 0});
  Library(songs);
  ASSERT_EQ(InitJukebox(), 1);
  ASSERT_TRUE(Alive(gMusicStream));
  const struct {
    int32_t every;
    int songs;
    int changes;
  } cases[] = {{2, 4, 2}, {1, 3, 3}, {0, 4, 0}};
  for (const auto& c : cases) {
    gSongsPerSoundFontGame = c.every;
    gMidiSinceFontChangeGame = 0;
    int changes = 0;
    for (int i = 0; i < c.songs; ++i) {
      const int32_t count = gMidiSinceFontChangeGame;
      PlayNextJukeboxSong();
      const bool main = gJukeboxSide == 0;  // flipped after the change
      const uint32_t stream = main ? gMusicStream : gMusicStreamNext;
      if (gMidiSinceFontChangeGame == 0) {
        ++changes;
        EXPECT_EQ(Mixer().MidiStreamFont(stream), main ? gMidiFontGame : gMidiFontNextGame);
        EXPECT_GE(gSoundFontIndexGame, 0);
        EXPECT_LT(gSoundFontIndexGame, 5);
      } else {
        EXPECT_EQ(gMidiSinceFontChangeGame, count + 1);
      }
      EXPECT_EQ(Mixer().MidiStreamFontCount(stream), 1) << "every MIDI song sounds through a font";
      ASSERT_GE(FramesUntilReleased(200), 1);
    }
    EXPECT_EQ(changes, c.changes) << "every " << c.every;
  }
}

// "Music" off stops and frees every handle; on again starts a new first song,
// also while the companion makes the music.
TEST_F(JukeboxEngineTest, TheMusicSwitchStopsAndStartsTheMusic) {
  WavLibrary(3);
  ASSERT_EQ(InitJukebox(), 1);
  PlayNextJukeboxSong();
  const std::vector<uint32_t> playing = Handles();
  settings_.music = 0;
  UpdateMusicOption();
  for (uint32_t h : Handles()) EXPECT_EQ(h, 0u);
  // The frames after it leave the music off.
  const int32_t picksOff = gHistoryCountGame;
  for (int frame = 0; frame < 3; ++frame) KeepMusicGoing();
  EXPECT_EQ(gHistoryCountGame, picksOff);
  for (uint32_t h : Handles()) EXPECT_EQ(h, 0u);
  for (uint32_t h : playing) {
    if (h != 0) {
      EXPECT_TRUE(Gone(h));
    }
  }
  for (uint8_t own : {1, 0}) {
    settings_.music = 0;
    UpdateMusicOption();
    gOwnMusicEngine = own;
    const int32_t picks = gHistoryCountGame;
    settings_.music = 1;
    UpdateMusicOption();
    EXPECT_EQ(gHistoryCountGame, picks + 1) << "a new first song, own " << int(own);
    EXPECT_TRUE(Alive(gMusicStream));
    EXPECT_EQ(Mixer().State(gMusicStream), plat::ChannelState::Playing);
    EXPECT_EQ(gJukeboxSide, 0);
    EXPECT_EQ(settings_.music, 1);
  }
}

// A song that does not open leaves no handle; the next frame's upkeep sees the
// negative position and moves on. A library of such songs costs one failed
// load a frame.
TEST_F(JukeboxEngineTest, ASongThatDoesNotOpenIsLeftTheNextFrame) {
  WriteText("broken.mp3", "not a song at all");
  Library({{(folder_ / "broken.mp3").string(), 1}, {Wav("good.wav", 35.0), 1}});
  testing::internal::CaptureStdout();
  ASSERT_EQ(InitJukebox(), 1);
  EXPECT_EQ(gMusicStream, 0u);
  KeepMusicGoing();
  const std::string said = testing::internal::GetCapturedStdout();
  // The first song goes in with the side at 0, so its log name is the
  // next pair's.
  EXPECT_NE(said.find("Error creating musicStreamNext. Error code:"), std::string::npos) << said;
  EXPECT_EQ(gSongIndex, 1);
  EXPECT_TRUE(Alive(gMusicStreamNext));
  EXPECT_EQ(gJukeboxSide, 1);

  Library({{(folder_ / "broken.mp3").string(), 1}, {(folder_ / "missing.mp3").string(), 1}});
  StopJukeboxStreams(1);
  const int32_t picks = gHistoryCountGame;
  for (int frame = 1; frame <= 6; ++frame) {
    KeepMusicGoing();
    EXPECT_EQ(gHistoryCountGame, picks + frame) << "one load a frame";
  }
}

// A restart lists the fonts again (five, sorted by name) and starts a new
// first song; the library built this run stays with its marks and counts.
TEST_F(JukeboxEngineTest, ARestartKeepsTheLibraryAndListsTheFontsAgain) {
  WavLibrary(3);
  ASSERT_EQ(InitJukebox(), 1);
  ASSERT_EQ(gSoundFontCountGame, 5);
  gMusicLibrary.folders[0].songs[2].isFavorite = 1;
  gMusicLibrary.folders[0].songs[2].playCount = 9;
  const size_t folders = gMusicFolders.size();
  const uint32_t first = gMusicStream;
  EXPECT_EQ(RestartJukebox(), 1);
  EXPECT_EQ(gSoundFontCountGame, 5);
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(gSoundFontNamesGame[i], ("Font " + std::to_string(i) + ".sf2").c_str());
  EXPECT_EQ(gMusicLibrary.folders.size(), 1u);
  EXPECT_EQ(gMusicLibrary.folders[0].songs[2].isFavorite, 1);
  EXPECT_GE(gMusicLibrary.folders[0].songs[2].playCount, 9);
  EXPECT_EQ(gMusicFolders.size(), folders);
  EXPECT_TRUE(Gone(first));
  EXPECT_TRUE(Alive(gMusicStream));
  EXPECT_NE(gMidiFontGame, 0u);
}

// Start failures: the message box, no music, no library, and the game goes
// on; a font that does not load is one of them.
TEST_F(JukeboxEngineTest, AFontThatDoesNotLoadLeavesTheGameWithoutMusic) {
  const struct {
    const char* what;
    const char* font;  // nullptr: no font at all
    const char* said;
  } cases[] = {{"no fonts", nullptr, "No soundfonts found"},
               {"a damaged font", "not a sound font", "Failed to load soundfont"}};
  for (const auto& c : cases) {
    std::filesystem::remove_all("ZelSound/SoundFonts");
    if (c.font) WriteText("ZelSound/SoundFonts/a.sf2", c.font);
    WavLibrary(2);
    gMusicLibrary.loaded = false;
    gMusicLibrary.folders.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(InitJukebox(), 0) << c.what;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(gMusicStream, 0u) << c.what;
    EXPECT_FALSE(gMusicLibrary.loaded) << c.what;
    FreeJukeboxAudio();
  }
}

// Previous after three songs: the history goes from 2 to 1 and the second
// song plays again from its start.
TEST_F(JukeboxEngineTest, PreviousPlaysTheSecondSongAgainFromItsStart) {
  gSongPlayMin = 5;
  gSongPlayMax = 10;
  WavLibrary(4, 40.0);
  ASSERT_EQ(InitJukebox(), 1);
  PlayNextJukeboxSong();
  ASSERT_GE(FramesUntilReleased(200), 1);
  PlayNextJukeboxSong();
  ASSERT_GE(FramesUntilReleased(200), 1);
  ASSERT_EQ(gHistoryPosGame, 2);
  const HistoryEntry second = gHistoryGame[1];
  ReplayHistorySong();
  EXPECT_EQ(gHistoryPosGame, 1);
  EXPECT_EQ(gPlayingSongFolder, second.plistIndex);
  EXPECT_EQ(gPlayingSongIndex, second.songIndex);
  EXPECT_EQ(gSongStartTime, 0.0) << "from its start";
  const uint32_t heard = gJukeboxSide == 0 ? gMusicStream : gMusicStreamNext;
  EXPECT_NEAR(Mixer().Position(heard), 0.0, 0.01);
  EXPECT_EQ(gHistoryCountGame, 3);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
