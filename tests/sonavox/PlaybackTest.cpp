// The playback engine on the manual null device: play windows, crossfades
// and the release of the faded pair, pause, the volume toggle, station tags
// and sound-font rotation. Fades are driven by the mixer's own rendering and
// the fade clock, never by real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Random.h"
#include "sonavox/Devices.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/SongChoice.h"
#include "sonavox/SongEnd.h"
#include "sonavox/SoundFonts.h"
#include "tests/Mp3Frames.h"
#include "tests/sonavox/LoopbackHttp.h"
#include "tests/sonavox/SonavoxFixture.h"
#include "tools/SoundFontWriter.h"
#include "tools/WavWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;
using plat::ChannelState;
using plat::Mixer;

// Runs the playback engine with a device that moves only when a test renders, so levels and
// positions follow the rendered seconds while the fade-out threads follow the manual fade clock.
// Tests fill one playlist, call StartMusic(), which loads into musicStream, then PlayNextSong(),
// which moves to the other of the two sides and leaves a thread to free the old song. A crossfade
// therefore needs two steps in a test: Render() to finish the volume slides and Settle() to let
// that thread run. The engine's state is global, so SetUp() puts the settings the tests rely on to
// known values before each one.
constexpr int kRate = 44100;

class PlaybackTest : public SonavoxTest {
 protected:
  void SetUp() override {
    SonavoxTest::SetUp();
    // The options and the manual clock come before InitAudio(), because the device is chosen
    // there. The Device() check then stops the test if anything other than the hand-stepped null
    // device was opened.
    sv::gAudioOptions = {.rate = kRate, .forceNull = true, .manualStep = true};
    sv::UseManualFadeClock(true);
    ASSERT_TRUE(sv::InitAudio());
    ASSERT_EQ(mixer().Device(), plat::AudioDevice::NullManual);
    sv::gPlaylistMode = 0;
    sv::gShuffle = 0;
    // Index 0 is the single playlist that Library() puts in gPlaylists.
    sv::gActivePlaylist = 0;
    // A fade of 1000 ms is why most tests render 1.1 s: just enough to carry a slide past its end.
    sv::FADE_DURATION_MS = 1000;
    sv::volumeLevel = 0.8f;
    sv::songPlayDurationMin = 45;
    sv::songPlayDurationMax = 110;
  }
  // FreeAudio() runs while the manual clock is still on, since it ends fade-out threads that wait
  // on that clock. The base fixture is torn down last, once the engine has let go of its streams.
  void TearDown() override {
    sv::FreeAudio();
    sv::UseManualFadeClock(false);
    sv::gAudioOptions = {};
    SonavoxTest::TearDown();
  }
  static Mixer& mixer() { return sv::AudioMixer(); }
  // A mono tone of `seconds` at a low rate (the mixer resamples it).
  std::string Song(const std::string& name, double seconds, int16_t level = 6000) {
    // The low rate keeps long songs small: the 200-s case is 1,600,000 samples, where 44100 Hz
    // would need 8,820,000.
    const int rate = 8000;
    WriteBytes(name, wav::Encode16(rate, 1, std::vector<int16_t>(static_cast<size_t>(seconds * rate), level)));
    return At(name);
  }
  // One playlist of the given songs (their types by extension).
  void Library(const std::vector<std::pair<std::string, int32_t>>& songs) {
    sv::Playlist p;
    p.albumName = "album";
    for (const auto& [path, type] : songs) {
      sv::Song s;
      s.songPath = path;
      s.musicType = type;
      p.songs.push_back(s);
    }
    // songCount is a field of its own and does not follow push_back(), so it is set once the songs
    // are in.
    p.songCount = static_cast<int32_t>(p.songs.size());
    sv::gPlaylists = {p};
  }
  // Nothing is kept of the sound (null output); the call only moves streams and slides forward.
  // 1.1 s is 48510 frames at kRate.
  void Render(double seconds) { mixer().Render(nullptr, static_cast<size_t>(seconds * kRate)); }
  // A freed handle reads as a negative volume. A song that has faded out but still exists reads 0,
  // so it is not yet gone.
  static bool Gone(sv::Handle h) { return mixer().Volume(h) < 0.0f; }
  // The clock has to move first: the threads wait on it, and waiting for them with a fade still to
  // run would have nothing to wake them. This moves no volume slide; only Render() does that.
  void Settle() {
    sv::AdvanceFadeClock(sv::FadeMs());
    sv::WaitForFadeThreads();
  }
};

// ---- play windows ----

struct WindowCase {
  const char* what;
  double length;
  // min and max are seconds, fadeMs is milliseconds. A historyStep other than 0 marks a replay
  // from the history, which ignores the maximum.
  int32_t min, max, fadeMs, historyStep;
  // The start lies in [startLo, startHi]; the end is `end` when fixed, else
  // start + [spanLo, spanHi] or `orEnd`.
  double startLo, startHi;
  // When this is true, only `end` is compared, and the zeros in the span and orEnd columns are not
  // read.
  bool fixedEnd;
  // orEnd covers starts so late that the drawn span would run past the fade. With 200 s and an 8-s
  // fade it is 192: a start at 155 plus the 45-s minimum would be 200, so the end is held at 192
  // and the span of 37 s passes through orEnd.
  double end, spanLo, spanHi, orEnd;
};

TEST_F(PlaybackTest, PlayWindowsOfStreamSongs) {
  // The latest start of the first row is the length less the minimum, 200 - 45 = 155. The fixed
  // ends are the length less the fade (200 - 8 = 192, 40 - 8 = 32, 1.5 - 1 = 0.5), or less 2 s for
  // the 20-s song, and 0 where the fade is longer than a song under 2 s.
  const WindowCase cases[] = {
      {"the 200-s example", 200, 45, 110, 8000, 0, 0, 155, false, 0, 45, 110, 192},
      {"max 0 plays the whole song", 200, 45, 0, 8000, 0, 0, 0, true, 192, 0, 0, 0},
      {"a history replay plays the whole song", 200, 45, 110, 8000, 1, 0, 0, true, 192, 0, 0, 0},
      {"under 30 s: start to 2 s before the end", 20, 45, 110, 8000, 0, 0, 0, true, 18, 0, 0, 0},
      {"under 2 s with a longer fade: left at once", 1.5, 45, 110, 8000, 0, 0, 0, true, 0, 0, 0, 0},
      {"under 2 s with a short fade", 1.5, 45, 110, 1000, 0, 0, 0, true, 0.5, 0, 0, 0},
      {"below the minimum: from 0, left a fade before the end", 40, 45, 110, 8000, 0, 0, 0, true, 32, 0, 0, 0},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    sv::songPlayDurationMin = c.min;
    sv::songPlayDurationMax = c.max;
    sv::FADE_DURATION_MS = c.fadeMs;
    sv::gHistoryStep = c.historyStep;
    const sv::Handle h = mixer().StreamCreateFile(Song("window.wav", c.length), 0);
    ASSERT_NE(h, 0u);
    // The window is drawn at random, so one draw would prove little about its bounds. A seed for
    // each draw makes a failure repeatable, and SCOPED_TRACE names the row.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      plat::SeedRandom(seed);
      sv::PlanStreamPlay(h);
      EXPECT_GE(sv::gStartPosition, c.startLo - 1e-6);
      EXPECT_LE(sv::gStartPosition, c.startHi + 1e-6);
      if (c.fixedEnd) {
        EXPECT_NEAR(sv::gPlayEndTime, c.end, 1e-3);
      } else {
        const double span = sv::gPlayEndTime - sv::gStartPosition;
        const bool inSpan = span >= c.spanLo - 1e-6 && span <= c.spanHi + 1e-6;
        EXPECT_TRUE(inSpan || std::abs(sv::gPlayEndTime - c.orEnd) < 1e-3)
            << "start " << sv::gStartPosition << " end " << sv::gPlayEndTime;
      }
      // The one stream is planned again for every seed, so each start above 0 has to move it from
      // where the draw before left it. Rows that start at 0 are left out.
      if (c.startHi > 0 && sv::gStartPosition > 0) {
        EXPECT_NEAR(Mixer::BytesToSeconds(mixer().PositionBytes(h)), sv::gStartPosition, 0.01)
            << "the stream is sought to the start";
      }
    }
    // Freed before the next row writes its own song to the same window.wav.
    mixer().StreamFree(h);
  }
}

// A 35-s song with a 45-s minimum, started and changed to by the engine:
// it starts at 0 (the stream is sought there and plays on from it) and is
// left the fade before its end, so that the fade ends with the song.
TEST_F(PlaybackTest, ASongShorterThanTheMinimumPlaysWholeFromZero) {
  sv::songPlayDurationMin = 45;
  sv::songPlayDurationMax = 110;
  sv::FADE_DURATION_MS = 8000;
  // The type -1 is what GetMusicType() gives for .wav; the engine still plays such a song as a
  // stream.
  Library({{Song("a.wav", 35), -1}, {Song("b.wav", 35), -1}});
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    plat::SeedRandom(seed);
    sv::StartMusic();
    const sv::Handle first = sv::musicStream;
    ASSERT_NE(first, 0u);
    EXPECT_EQ(sv::gStartPosition, 0.0);
    EXPECT_NEAR(sv::gPlayEndTime, 35.0 - 8.0, 1e-3);
    // No fade is running here, so the change goes to the other side and the new song is found in
    // musicStreamNext. StartMusic() at the top of the next round returns to musicStream.
    sv::PlayNextSong();
    const sv::Handle second = sv::musicStreamNext;
    ASSERT_NE(second, 0u);
    EXPECT_EQ(sv::gStartPosition, 0.0);
    EXPECT_NEAR(sv::gPlayEndTime, 35.0 - 8.0, 1e-3);
    Render(1.0);
    // gPositionSeconds is refreshed by this call, not by rendering. It now follows the second
    // song, so 1.0 shows that song counting from 0.
    sv::UpdatePosition();
    EXPECT_NEAR(sv::gPositionSeconds, 1.0, 0.01) << "the song plays from its start";
    sv::AdvanceFadeClock(sv::FadeMs());
    sv::WaitForFadeThreads();
  }
}

// Stations use their own pair of settings, with the i prefix, and need no length, so the handle 0
// is enough. The bounds may come in either order: 180 and 60 still give 60 to 180, and 30 and 30
// leave only 30.
TEST_F(PlaybackTest, StationWindowIsWholeSecondsWithTheBoundsSwapped) {
  struct Case {
    int32_t min, max;
  } cases[] = {{60, 180}, {180, 60}, {30, 30}};
  sv::gRadioPlaying = 1;
  for (const Case& c : cases) {
    sv::iSongPlayDurationMin = c.min;
    sv::iSongPlayDurationMax = c.max;
    for (int i = 0; i < 30; ++i) {
      sv::PlanStreamPlay(0);
      EXPECT_EQ(sv::gStartPosition, 0.0);
      EXPECT_EQ(sv::gPlayEndTime, std::floor(sv::gPlayEndTime));
      EXPECT_GE(sv::gPlayEndTime, std::min(c.min, c.max));
      EXPECT_LE(sv::gPlayEndTime, std::max(c.min, c.max));
    }
  }
}

// ---- crossfades ----

TEST_F(PlaybackTest, CrossfadeEndsBothSlidesAtTheirLevelsAndFreesTheFadedPair) {
  // The first song is rendered for 1.1 s twice, 2.2 s in all, so 3 s keeps it from reaching its
  // end during the checks.
  Library({{Song("a.wav", 3), -1}, {Song("b.wav", 3), -1}, {Song("c.wav", 3), -1}});
  sv::StartMusic();
  const sv::Handle first = sv::musicStream;
  ASSERT_NE(first, 0u);
  EXPECT_EQ(sv::musicStreamNext.load(), 0u);
  EXPECT_TRUE(mixer().IsPlaying(first));
  Render(1.1);
  EXPECT_FLOAT_EQ(mixer().Volume(first), 0.8f) << "the first song fades in to the volume";

  sv::PlayNextSong();
  const sv::Handle second = sv::musicStreamNext;
  ASSERT_NE(second, 0u);
  EXPECT_EQ(sv::gSideToggle.load(), 1);
  EXPECT_EQ(sv::gFadeRunning.load(), 1u);
  EXPECT_EQ(sv::LiveFadeThreads(), 1);
  // Both slides end here, yet the fade clock has not moved. That separates the two halves of a
  // crossfade: the old song is silent but its handle stays valid until Settle().
  Render(1.1);
  EXPECT_FLOAT_EQ(mixer().Volume(first), 0.0f) << "the old song fades out";
  EXPECT_FLOAT_EQ(mixer().Volume(second), 0.8f) << "the new song fades in";
  EXPECT_FALSE(Gone(first)) << "the faded pair waits for the fade-out thread";

  Settle();
  EXPECT_TRUE(Gone(first));
  EXPECT_EQ(sv::musicStream.load(), 0u);
  EXPECT_EQ(sv::gFadeRunning.load(), 0u);
  EXPECT_TRUE(mixer().IsPlaying(second));
}

TEST_F(PlaybackTest, TwoChangesWithinTheFadeCutBothAndStartNoSecondRelease) {
  Library({{Song("a.wav", 3), -1}, {Song("b.wav", 3), -1}, {Song("c.wav", 3), -1}});
  sv::StartMusic();
  const sv::Handle first = sv::musicStream;
  sv::PlayNextSong();
  const sv::Handle second = sv::musicStreamNext;
  // This change comes while the first fade is still waiting. Both songs are freed at once and the
  // side flips back, so the third song lands in musicStream, where the first one was.
  sv::PlayNextSong();
  const sv::Handle third = sv::musicStream;
  EXPECT_TRUE(Gone(first));
  EXPECT_TRUE(Gone(second)) << "the playing item is cut too";
  ASSERT_NE(third, 0u);
  EXPECT_NE(third, first);
  // The thread of the first change is still waiting although gFadeRunning is already 0: the cut
  // clears the flag but does not end the thread.
  EXPECT_EQ(sv::LiveFadeThreads(), 1) << "no second fade-out thread";
  EXPECT_EQ(sv::gFadeRunning.load(), 0u);
  Render(1.1);
  EXPECT_FLOAT_EQ(mixer().Volume(third), 0.8f);
  // The leftover thread wakes only now, when musicStream holds the third song. It must leave that
  // song alone.
  Settle();
  EXPECT_FALSE(Gone(third)) << "the first thread frees only the empty pair";
  EXPECT_TRUE(mixer().IsPlaying(third));
}

TEST_F(PlaybackTest, StartMusicAgainEndsTheWaitingFadeAndFreesTheOldSongs) {
  Library({{Song("a.wav", 3), -1}, {Song("b.wav", 3), -1}, {Song("c.wav", 3), -1}});
  sv::StartMusic();
  const sv::Handle first = sv::musicStream;
  sv::PlayNextSong();
  const sv::Handle second = sv::musicStreamNext;
  sv::StartMusic();
  EXPECT_EQ(sv::LiveFadeThreads(), 0) << "the waiting fade-out is ended";
  EXPECT_TRUE(Gone(first));
  EXPECT_TRUE(Gone(second)) << "no song keeps looping without a handle";
  const sv::Handle fresh = sv::musicStream;
  ASSERT_NE(fresh, 0u);
  // 5000 ms is well past the 1000-ms fade. Had a fade-out thread outlived the restart, it would
  // wake here and could free the fresh song.
  sv::AdvanceFadeClock(5000);
  sv::WaitForFadeThreads();
  EXPECT_TRUE(mixer().IsPlaying(fresh));
  sv::PlayNextSong();
  EXPECT_EQ(sv::LiveFadeThreads(), 1) << "the next change fades as usual";
}

TEST_F(PlaybackTest, NegativeOrHugeFadeTimesAreHeldForWaitsAndSlides) {
  Library({{Song("a.wav", 3), -1}, {Song("b.wav", 3), -1}});
  // `setting` is what is stored and `used` what FadeMs() makes of it, held to 0 to 20000 ms. 20000
  // passes unchanged, 900000 comes down to it, and negative values become 0.
  struct Case {
    int32_t setting, used;
  } cases[] = {{-5, 0}, {-100000, 0}, {0, 0}, {20000, 20000}, {900000, 20000}};
  for (const Case& c : cases) {
    sv::FADE_DURATION_MS = c.setting;
    EXPECT_EQ(sv::FadeMs(), c.used) << c.setting;
  }
  sv::FADE_DURATION_MS = -5;
  sv::StartMusic();
  const sv::Handle first = sv::musicStream;
  sv::PlayNextSong();
  sv::WaitForFadeThreads();  // no clock step needed: the wait is 0 ms
  EXPECT_EQ(sv::gFadeRunning.load(), 0u) << "songs keep advancing";
  EXPECT_TRUE(Gone(first));
  EXPECT_EQ(sv::FADE_DURATION_MS, -5) << "the setting keeps its value";
}

TEST_F(PlaybackTest, FreeAudioEndsWaitingFadeOuts) {
  Library({{Song("a.wav", 3), -1}, {Song("b.wav", 3), -1}});
  sv::StartMusic();
  sv::PlayNextSong();
  ASSERT_EQ(sv::LiveFadeThreads(), 1);
  // TearDown() calls FreeAudio() again after this test, so it has to accept an engine that is
  // already closed.
  sv::FreeAudio();
  EXPECT_EQ(sv::LiveFadeThreads(), 0);
  EXPECT_FALSE(mixer().IsOpen());
  EXPECT_EQ(sv::musicStream.load(), 0u);
  EXPECT_EQ(sv::musicStreamNext.load(), 0u);
}

TEST_F(PlaybackTest, TheSongEndCheckMovesOnAtTheEndOfThePlayWindow) {
  Library({{Song("a.wav", 10), -1}, {Song("b.wav", 10), -1}});
  sv::StartMusic();
  const sv::Handle first = sv::musicStream;
  EXPECT_DOUBLE_EQ(sv::gPlayEndTime, 8.0) << "a short song leaves 2 s before its end";
  Render(6.9);
  EXPECT_FALSE(sv::AutoAdvance()) << "1.1 s left: a whole second";
  EXPECT_EQ(sv::musicStream.load(), first);
  Render(0.2);
  EXPECT_TRUE(sv::AutoAdvance()) << "0.9 s left: no whole second, the window has ended";
  // The new song is in musicStreamNext, so the check itself made the change; the test never calls
  // PlayNextSong().
  EXPECT_NE(sv::musicStreamNext.load(), 0u);
  EXPECT_FALSE(sv::AutoAdvance()) << "not again while the fade-out runs";
}

// ---- pause and volume ----

TEST_F(PlaybackTest, PauseTakesTheFirstPlayingHandleMainBeforeNext) {
  Library({{Song("a.wav", 3), -1}, {Song("b.wav", 3), -1}});
  sv::StartMusic();
  sv::PlayNextSong();  // both pairs sound during the crossfade
  const sv::Handle main = sv::musicStream, next = sv::musicStreamNext;
  // Each call acts on one handle. Main is paused first, then next because it is the one still
  // playing; with neither playing, main resumes, and the fourth call pauses it again. Next stays
  // paused from the second step on.
  struct Step {
    ChannelState main, next;
  } steps[] = {
      {ChannelState::Paused, ChannelState::Playing},
      {ChannelState::Paused, ChannelState::Paused},
      {ChannelState::Playing, ChannelState::Paused},
      {ChannelState::Paused, ChannelState::Paused},
  };
  for (const Step& s : steps) {
    sv::TogglePause();
    EXPECT_EQ(mixer().State(main), s.main);
    EXPECT_EQ(mixer().State(next), s.next);
  }
}

TEST_F(PlaybackTest, VolumeToggleAlternatesLowAndHigh) {
  Library({{Song("a.wav", 3), -1}});
  sv::StartMusic();
  // Nothing has been rendered since StartMusic(), so the first toggle comes during the fade-in,
  // and its slide has to take over from that one.
  sv::lowVolume = 0.2f;
  sv::highVolume = 0.9f;
  struct Step {
    int32_t state;
    float level;
  } steps[] = {{1, 0.2f}, {2, 0.9f}, {1, 0.2f}, {2, 0.9f}};
  for (const Step& s : steps) {
    sv::ToggleVolumeLevel();
    EXPECT_EQ(sv::gVolumeState, s.state);
    EXPECT_FLOAT_EQ(sv::volumeLevel, s.level);
    EXPECT_EQ(sv::gVolumeNotice, 1);
    Render(2.1);
    EXPECT_FLOAT_EQ(mixer().Volume(sv::musicStream), s.level) << "the slide ends at the level";
  }
  // The last step left the high state on, so ApplyVolume() stores 0.7 in highVolume. Nothing is
  // rendered afterwards: the new level is there at once, without a slide.
  sv::volumeLevel = 0.7f;
  sv::ApplyVolume();
  EXPECT_FLOAT_EQ(sv::highVolume, 0.7f) << "a volume set while high becomes the high level";
  EXPECT_FLOAT_EQ(mixer().Volume(sv::musicStream), 0.7f);
  EXPECT_FLOAT_EQ(sv::gVolumeShown, 0.7f);
}

// ---- station tags ----

TEST_F(PlaybackTest, StationTagsFromHeadersAndMetadata) {
  struct Case {
    std::vector<std::string> icy, http;
    std::string meta;
    std::string name, title, genre;
    // The result is 1 when a name was found that differs from gKnownRadioName, else 0. The icy
    // list wins over the http one, a space after the colon is kept, and a name is cut to 127
    // characters. The title starts after the first equals sign, quotes included, and stops before
    // ";StreamUrl" where that follows.
    int result;
  } cases[] = {
      {{"icy-name:Night Owl", "icy-genre:Jazz"}, {}, "StreamTitle='Ann - Blue';StreamUrl='';",
       "Night Owl", "'Ann - Blue'", "Jazz", 1},
      {{}, {"HTTP/1.0 200 OK", "icy-name: Spaced"}, "StreamTitle='No url';", " Spaced", "'No url';", "", 1},
      {{"icy-name:Known"}, {"icy-name:Ignored"}, "", "Known", "", "", 0},
      {{}, {}, "StreamTitle=StreamUrl='x';", "", "StreamUrl='x';", "", 0},
      {{}, {}, "garbage without equals", "", "", "", 0},
      {{"no colon here"}, {}, "", "", "", "", 0},
      {{"icy-name:" + std::string(300, 'n')}, {}, "", std::string(127, 'n'), "", "", 1},
  };
  sv::gKnownRadioName = "Known";
  // The rows share the tag globals, so they also show that old values are cleared: the third
  // leaves the name "Known" and the fourth expects it empty.
  for (const Case& c : cases) {
    const int r = sv::ApplyRadioTags(c.icy.data(), c.icy.size(), c.http.data(), c.http.size(), c.meta);
    EXPECT_EQ(r, c.result) << c.meta;
    EXPECT_EQ(sv::gRadioName, c.name);
    EXPECT_EQ(sv::gRadioTitle, c.title);
    EXPECT_EQ(sv::gRadioGenre, c.genre);
  }
}

// A station row of the library plays through the engine: loaded from a
// loopback ICY server, named from its list entry, its tags read at the load
// and again when the station's metadata is read.
TEST_F(PlaybackTest, AStationLoadsThroughTheEngineWithItsTags) {
  const std::vector<uint8_t> sound = mp3::Frames({{44100, false, 60}});
  const int metaInt = 2048;
  std::string body;
  const std::string meta = "StreamTitle='Ann - Blue';StreamUrl='http://x/';";
  // Only whole pieces of metaInt sound bytes are sent, each followed by a metadata block; a
  // shorter rest is dropped.
  for (size_t at = 0; at + metaInt <= sound.size(); at += metaInt) {
    body.append(reinterpret_cast<const char*>(sound.data() + at), metaInt);
    // A block opens with its length in units of 16 bytes, rounded up, and is filled with zeros.
    // These 47 characters give (47 + 15) / 16 = 3, so the block is 1 + 48 bytes with one zero at
    // its end.
    std::string block(1, static_cast<char>((meta.size() + 15) / 16));
    block += meta;
    block.resize(1 + 16 * ((meta.size() + 15) / 16), '\0');
    // Only the first block carries the tags. The later ones are a single zero length byte, which
    // means no new metadata.
    body += at == 0 ? block : std::string(1, '\0');
  }
  // icy-metaint must equal the spacing used in the body, or sound bytes would be read as metadata.
  // The head ends after its last header line; the server adds the empty line.
  LoopbackHttp server(200, body, false,
                      "ICY 200 OK\r\nicy-name:Night Owl\r\nicy-genre:Jazz\r\ncontent-type:audio/mpeg\r\n"
                      "icy-metaint:" + std::to_string(metaInt) + "\r\n");
  sv::gStations = {{"Owl (listed)", server.Address() + "/owl", 0, 0}};
  sv::gRadioPlaying = 1;
  sv::gStationIndex = 0;
  sv::gSideToggle = 0;
  sv::gKnownRadioName = "Someone else";
  testing::internal::CaptureStdout();
  const sv::Handle h = sv::LoadMusicStream(3, 0);
  testing::internal::GetCapturedStdout();
  ASSERT_NE(h, 0u);
  EXPECT_EQ(sv::gSongTitle, "Owl (listed)");
  EXPECT_EQ(sv::gRadioName, "Night Owl");
  EXPECT_EQ(sv::gRadioGenre, "Jazz");
  EXPECT_EQ(sv::gRadioTitle, "'Ann - Blue'");
  // A loaded stream starts silent; raising it is left to the fade-in.
  EXPECT_EQ(mixer().Volume(h), 0.0f);
  EXPECT_EQ(sv::UpdateRadioTags(h), 1);  // still not the known name
  sv::gKnownRadioName = "Night Owl";
  EXPECT_EQ(sv::UpdateRadioTags(h), 0);
  mixer().StreamFree(h);

  // A station that cannot be reached: no handle, and the load says so.
  sv::gStations[0].url = "http://127.0.0.1:1/";
  testing::internal::CaptureStdout();
  EXPECT_EQ(sv::LoadMusicStream(3, 0), 0u);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Error creating musicStreamNext."), std::string::npos);
}

// ---- sound fonts ----

class SoundFontRotationTest : public PlaybackTest {
 protected:
  // The base SetUp() comes first, so the null device options are in place when StartAudioEngine()
  // runs. The font folder and the seed are also set before that call, since it lists the fonts and
  // loads the first one.
  void SetUp() override {
    PlaybackTest::SetUp();
    std::filesystem::create_directories("fonts");
    for (int i = 0; i < 3; ++i) WriteBytes("fonts/f" + std::to_string(i) + ".sf2", sf2::Font("f", i));
    sv::gSoundFontFolder = At("fonts");
    sv::gMusicDirs = {At("music")};
    sv::SeedFontRotation(7);
    std::vector<std::pair<std::string, int32_t>> songs;
    for (int i = 0; i < 6; ++i) {
      const std::string name = "m" + std::to_string(i) + ".mid";
      WriteBytes(name, midi::File({midi::NoteOn(0, 60), midi::NoteOff(240, 60)}));
      songs.push_back({At(name), 0});
    }
    Library(songs);
    ASSERT_TRUE(sv::StartAudioEngine());
    ASSERT_EQ(sv::gSoundFontCount, 3);
    ASSERT_NE(sv::gMidiFont, 0u);
  }
  // Plays `n` more MIDI songs; how many of them got a freshly drawn font
  // (the rotation then sets the new song's side font on its stream).
  int Changes(int n) {
    int changes = 0;
    for (int i = 0; i < n; ++i) {
      // Taken before the change, because PlayNextSong() either adds one to this count or, when it
      // draws a font, sets it back to 0.
      const int32_t count = sv::gMidiSinceFontChange;
      sv::PlayNextSong();
      const bool main = sv::gSideToggle == 0;  // flipped after the rotation
      const plat::AudioHandle side = main ? sv::gMidiFont : sv::gMidiFontNext;
      const plat::AudioHandle stream = main ? sv::musicStream.load() : sv::musicStreamNext.load();
      if (sv::gMidiSinceFontChange == 0) {
        ++changes;
        EXPECT_EQ(mixer().MidiStreamFont(stream), side);
      } else {
        EXPECT_EQ(sv::gMidiSinceFontChange, count + 1);
      }
      EXPECT_TRUE(sv::StreamHasSoundFont(stream)) << "a MIDI song always has a font";
      // Ends this fade before the next change, which would otherwise cut both songs instead of
      // crossfading.
      Settle();
    }
    return changes;
  }
};

TEST_F(SoundFontRotationTest, RotatesEveryNMidiSongsAndNeverForZero) {
  struct Case {
    int32_t every;
    int songs, changes;
  } cases[] = {{1, 4, 4}, {2, 4, 2}, {3, 3, 1}, {0, 4, 0}};
  for (const Case& c : cases) {
    sv::songsBeforeSoundfontChange = c.every;
    // A count left over from the row before would bring the first change forward. Every 2 over 4
    // songs gives 2 changes, every 3 over 3 songs gives 1, and 0 turns rotation off while the
    // count goes on.
    sv::gMidiSinceFontChange = 0;
    sv::StartMusic();
    EXPECT_EQ(Changes(c.songs), c.changes) << "every " << c.every;
  }
}

TEST_F(SoundFontRotationTest, RotationSetsTheFontOnTheNewSongsStreamOnly) {
  sv::songsBeforeSoundfontChange = 1;
  sv::StartMusic();
  sv::PlayNextSong();  // into musicStreamNext
  EXPECT_EQ(sv::gMidiSinceFontChange, 0);
  EXPECT_EQ(mixer().MidiStreamFont(sv::musicStreamNext), sv::gMidiFontNext);
  EXPECT_TRUE(sv::StreamHasSoundFont(sv::musicStreamNext));
  // The font is drawn at random, so only its range is checked; the last line then ties the side's
  // own index to the one drawn.
  EXPECT_GE(sv::gSoundFontIndex, 0);
  EXPECT_LT(sv::gSoundFontIndex, 3);
  EXPECT_EQ(sv::gMidiFontNextIndex, sv::gSoundFontIndex);
}

TEST_F(SoundFontRotationTest, NothingRotatesWithoutMusicFoldersOrFonts) {
  sv::songsBeforeSoundfontChange = 1;
  sv::StartMusic();
  sv::gMusicDirs.clear();
  EXPECT_EQ(Changes(2), 0);
  EXPECT_EQ(sv::gMidiSinceFontChange, 2) << "the count keeps growing";
  // With the music folder back, the empty font list is the only thing left to hold the rotation
  // back.
  sv::gMusicDirs = {At("music")};
  sv::gSoundFontFiles.clear();
  sv::gMidiSinceFontChange = 0;
  EXPECT_EQ(Changes(2), 0) << "an empty font list does nothing";
}

TEST_F(SoundFontRotationTest, FontChosenByHandGoesOnBothStreamsAndWraps) {
  // With rotation off, PlayNextSong() draws no font, so the fonts seen below come from
  // SelectSoundFont() alone.
  sv::songsBeforeSoundfontChange = 0;
  sv::StartMusic();
  sv::PlayNextSong();  // both MIDI streams exist during the fade
  ASSERT_EQ(sv::SelectSoundFont(2), 1);
  EXPECT_EQ(sv::gSoundFontIndex, 2);
  EXPECT_NE(sv::gMidiFont, sv::gMidiFontNext) << "each stream its own handle";
  EXPECT_EQ(mixer().MidiStreamFont(sv::musicStream), sv::gMidiFont);
  EXPECT_EQ(mixer().MidiStreamFont(sv::musicStreamNext), sv::gMidiFontNext);
  // The next-font step from the last font wraps to the first.
  ASSERT_EQ(sv::SelectSoundFont((sv::gSoundFontIndex + 1) % static_cast<int32_t>(sv::gSoundFontFiles.size())), 1);
  EXPECT_EQ(sv::gSoundFontIndex, 0);
  std::string shown;
  sv::gShowError = [&shown](const std::string& t) { shown = t; };
  // 3 is one past the last of the three fonts. It is refused with a message and not wrapped; the
  // wrap above is done by the caller, (2 + 1) % 3 = 0.
  EXPECT_EQ(sv::SelectSoundFont(3), 0);
  EXPECT_EQ(shown, "Invalid sound font index.");
  EXPECT_EQ(sv::SelectSoundFont(-1), 0);
  // The callback holds a reference to the local `shown`, so it is removed before that string goes
  // away.
  sv::gShowError = nullptr;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
