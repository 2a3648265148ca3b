// Streams on the mixer: song files and tracker modules as channels of their
// own, byte positions, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/Mixer.h"
#include "tests/platform/SoundFixtures.h"
#include "tests/TempFolder.h"
#include "tools/SoundFontWriter.h"
#include "tools/WavWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::AudioError;
using plat::AudioHandle;
using plat::ChannelState;
using plat::Mixer;

using sound_fixtures::kRate;

// A 4-channel ProTracker module of one pattern: a square-wave sample played
// on channel 1 from row 0, speed 6 at 125 BPM, so 64 rows last 7.68 s.
std::vector<uint8_t> SquareModule() {
  std::vector<uint8_t> m(1084, 0);
  std::memcpy(m.data(), "square", 6);
  const int sampleWords = 32;
  uint8_t* s = m.data() + 20;  // the first sample record
  std::memcpy(s, "sq", 2);
  s[22] = 0;
  s[23] = sampleWords;  // length in words, big-endian
  s[24] = 0;            // finetune
  s[25] = 64;           // volume
  s[26] = 0;
  s[27] = 0;  // repeat start
  s[28] = 0;
  s[29] = sampleWords;  // repeat length: loops the whole sample
  m[950] = 1;           // one position in the order list
  m[951] = 127;
  m[952] = 0;  // the order list plays pattern 0
  std::memcpy(m.data() + 1080, "M.K.", 4);
  std::vector<uint8_t> pattern(64 * 4 * 4, 0);
  // Row 0, channel 1: sample 1 at period 428 (C-2).
  pattern[0] = (428 >> 8) & 0x0F;
  pattern[1] = 428 & 0xFF;
  pattern[2] = 1 << 4;
  m.insert(m.end(), pattern.begin(), pattern.end());
  for (int i = 0; i < 2 * sampleWords; ++i) m.push_back(i < sampleWords ? 0x60 : 0xA0);
  return m;
}

class MixerStreamTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_TRUE(mixer_.Open({.rate = kRate, .manualStep = true}));
  }
  void TearDown() override {
    mixer_.Close();
    TempFolderTest::TearDown();
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteBytes(name, bytes);
    return name;
  }
  std::string Tone(const std::string& name, int frames) {
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * 2, 8000);
    return Write(name, wav::Encode16(kRate, 2, pcm));
  }
  float Peak(size_t frames) {
    std::vector<float> out(frames * 2);
    EXPECT_EQ(mixer_.Render(out.data(), frames), frames);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    return peak;
  }
  Mixer mixer_;
};

TEST_F(MixerStreamTest, FileStreamIsSilentUntilPlayedAndHasItsLength) {
  const std::string path = Tone("song.wav", kRate * 2);
  const AudioHandle h = mixer_.StreamCreateFile(path, 0);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(mixer_.State(h), ChannelState::Stopped);
  EXPECT_EQ(Peak(1024), 0.0f);
  EXPECT_EQ(mixer_.LengthBytes(h), 2u * Mixer::kBytesPerSecond);
  ASSERT_TRUE(mixer_.Play(h, false));
  EXPECT_GT(Peak(1024), 0.2f);
  EXPECT_EQ(mixer_.PositionBytes(h), 1024u * 4) << "only played frames count";
  EXPECT_TRUE(mixer_.StreamFree(h));
  EXPECT_EQ(mixer_.State(h), ChannelState::Stopped);
  EXPECT_FALSE(mixer_.StreamFree(h)) << "a freed stream's handle stays dead";
  EXPECT_EQ(mixer_.PositionBytes(h), Mixer::kBadBytes);
  EXPECT_EQ(mixer_.LengthBytes(h), Mixer::kBadBytes);
}

TEST_F(MixerStreamTest, LoopFlagDecidesWhetherTheStreamGoesRound) {
  struct Case {
    uint32_t flags;
    ChannelState after;
  } cases[] = {{0, ChannelState::Stopped}, {plat::kSampleLoop, ChannelState::Playing}};
  for (const Case& c : cases) {
    const AudioHandle h = mixer_.StreamCreateFile(Tone("short.wav", 1000), c.flags);
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(mixer_.Play(h, false));
    Peak(3000);
    EXPECT_EQ(mixer_.State(h), c.after) << "flags " << c.flags;
    mixer_.StreamFree(h);
  }
}

// At its end a plain stream stops and a looping one goes round, both back at
// position 0, so the position never reads as the length; Ended says that the
// sound has run out, until the channel is started again from its beginning,
// stopped or positioned. A module, which never loops, tells the same.
TEST_F(MixerStreamTest, EndedSaysTheSoundRanOutUntilTheChannelIsPositioned) {
  struct Case {
    const char* what;
    bool module;
    uint32_t flags;
  } cases[] = {{"plain", false, 0}, {"looping", false, plat::kSampleLoop}, {"module", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AudioHandle h = c.module ? mixer_.MusicLoad(Write("square.mod", SquareModule()))
                                   : mixer_.StreamCreateFile(Tone("short.wav", kRate), c.flags);
    ASSERT_NE(h, 0u);
    const double length = mixer_.Length(h);
    EXPECT_FALSE(mixer_.Ended(h));
    ASSERT_TRUE(mixer_.Play(h, false));
    ASSERT_TRUE(mixer_.SetPosition(h, length - 0.25));
    Peak(kRate / 5);
    EXPECT_FALSE(mixer_.Ended(h)) << "0.05 s still to play";
    EXPECT_NEAR(mixer_.Position(h), length - 0.05, 0.01);
    Peak(kRate / 10);
    EXPECT_TRUE(mixer_.Ended(h));
    EXPECT_LT(mixer_.Position(h), 0.1) << "back at the beginning, never at the length";
    Peak(kRate / 10);
    EXPECT_TRUE(mixer_.Ended(h)) << "it stays so while nothing positions it";
    // Positioned again in each way: the sound has not run out.
    ASSERT_TRUE(mixer_.SetPosition(h, 0.5));
    EXPECT_FALSE(mixer_.Ended(h)) << "a seek";
    ASSERT_TRUE(mixer_.Play(h, false));
    ASSERT_TRUE(mixer_.SetPosition(h, length - 0.1));
    Peak(kRate / 5);
    ASSERT_TRUE(mixer_.Ended(h));
    ASSERT_TRUE(mixer_.Stop(h));
    EXPECT_FALSE(mixer_.Ended(h)) << "a stop";
    ASSERT_TRUE(mixer_.Play(h, false));
    ASSERT_TRUE(mixer_.SetPosition(h, length - 0.1));
    Peak(kRate / 5);
    ASSERT_TRUE(mixer_.Ended(h));
    ASSERT_TRUE(mixer_.Play(h, true));
    EXPECT_FALSE(mixer_.Ended(h)) << "started again from the beginning";
    Peak(kRate / 10);
    EXPECT_FALSE(mixer_.Ended(h)) << "the next block does not bring it back";
    mixer_.StreamFree(h);
    EXPECT_FALSE(mixer_.Ended(h)) << "a freed handle";
  }
}

// A song decoded as it plays: its frames come through many pieces of the
// feeder's store, and every frame is heard in order, after a seek, and again
// after the loop goes round; its length is known from the start.
TEST_F(MixerStreamTest, AStreamDecodedAsItPlaysGivesEveryFrameInOrder) {
  const int frames = 3 * kRate;  // about eight pieces of the store
  auto left = [](int i) { return static_cast<int16_t>((i * 7) % 20000 - 10000); };
  std::vector<int16_t> pcm(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    pcm[2 * i] = left(i);
    pcm[2 * i + 1] = static_cast<int16_t>(-left(i));
  }
  const AudioHandle h = mixer_.StreamCreateFile(Write("ramp.wav", wav::Encode16(kRate, 2, pcm)), plat::kSampleLoop);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(mixer_.LengthBytes(h), 3u * Mixer::kBytesPerSecond);
  ASSERT_TRUE(mixer_.SetVolume(h, 1.0f));
  ASSERT_TRUE(mixer_.Play(h, false));
  auto expectFrames = [&](int from, int count) {
    std::vector<float> out(static_cast<size_t>(count) * 2);
    ASSERT_EQ(mixer_.Render(out.data(), static_cast<size_t>(count)), static_cast<size_t>(count));
    int wrong = 0;
    for (int k = 0; k < count; ++k) {
      const int i = (from + k) % frames;
      wrong += std::fabs(out[2 * k] - left(i) / 32768.0f) > 1e-4f;
      wrong += std::fabs(out[2 * k + 1] + left(i) / 32768.0f) > 1e-4f;
    }
    EXPECT_EQ(wrong, 0) << "from frame " << from;
  };
  expectFrames(0, frames - 1000);                  // through every piece
  expectFrames(frames - 1000, 3000);               // round the loop
  ASSERT_TRUE(mixer_.SetPosition(h, 2.5));         // into a later piece
  expectFrames(static_cast<int>(2.5 * kRate), 5000);
  EXPECT_FALSE(mixer_.SetPosition(h, 3.5)) << "beyond the end";
  EXPECT_TRUE(mixer_.StreamFree(h));
}

// Streams freed, or the mixer closed, while their feeders are still at work:
// nothing waits for the rest of the song, nothing is left behind.
TEST_F(MixerStreamTest, StreamsFreedOrClosedWhileDecodingEndCleanly) {
  const std::string path = Write("long.wav", wav::Encode16(8000, 1, std::vector<int16_t>(8000 * 240, 3000)));
  for (int i = 0; i < 4; ++i) {
    const AudioHandle h = mixer_.StreamCreateFile(path, 0);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(mixer_.LengthBytes(h), 240u * Mixer::kBytesPerSecond);
    EXPECT_TRUE(mixer_.StreamFree(h));
  }
  EXPECT_NE(mixer_.StreamCreateFile(path, 0), 0u);
  EXPECT_NE(mixer_.StreamCreateFile(path, 0), 0u);
  mixer_.Close();
  EXPECT_FALSE(mixer_.IsOpen());
}

TEST_F(MixerStreamTest, TypeIsProbedFromTheContentNotTheName) {
  const AudioHandle h = mixer_.StreamCreateFile(Tone("misnamed.mid", kRate / 2), 0);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(mixer_.LengthBytes(h), Mixer::kBytesPerSecond / 2);
}

TEST_F(MixerStreamTest, TrackerModulePlaysToItsExactLengthWithoutLooping) {
  const AudioHandle h = mixer_.MusicLoad(Write("square.mod", SquareModule()));
  ASSERT_NE(h, 0u) << static_cast<int>(Mixer::LastError());
  // 64 rows at speed 6 and 125 BPM: 64 x 6 x 0.02 s.
  EXPECT_NEAR(Mixer::BytesToSeconds(mixer_.LengthBytes(h)), 7.68, 0.01);
  EXPECT_EQ(Peak(512), 0.0f);
  ASSERT_TRUE(mixer_.Play(h, false));
  EXPECT_GT(Peak(4096), 0.01f);
  ASSERT_TRUE(mixer_.SetPositionBytes(h, Mixer::SecondsToBytes(7.6)));
  Peak(kRate / 5);
  EXPECT_EQ(mixer_.State(h), ChannelState::Stopped) << "a module ends, it does not loop";
}

TEST_F(MixerStreamTest, DamagedFilesGiveNoHandle) {
  std::vector<uint8_t> cut = wav::Encode16(kRate, 2, std::vector<int16_t>(2000, 100));
  cut.resize(20);
  std::vector<uint8_t> module = SquareModule();
  module.resize(600);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool tracker;
  } cases[] = {
      {"empty.mp3", {}, false},
      {"garbage.flac", std::vector<uint8_t>(5000, 0x5A), false},
      {"cut.wav", cut, false},
      {"empty.mod", {}, true},
      {"garbage.xm", std::vector<uint8_t>(5000, 0x5A), true},
      {"cut.mod", module, true},
  };
  for (const Case& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    const AudioHandle h = c.tracker ? mixer_.MusicLoad(path) : mixer_.StreamCreateFile(path, 0);
    EXPECT_EQ(h, 0u) << c.name;
    EXPECT_NE(Mixer::LastError(), AudioError::None) << c.name;
  }
  EXPECT_EQ(mixer_.StreamCreateFile("missing.mp3", 0), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::FileOpen);
  EXPECT_EQ(mixer_.MusicLoad("missing.it"), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::FileOpen);
}

TEST_F(MixerStreamTest, StaleHandlesFailHarmlessly) {
  const AudioHandle h = mixer_.StreamCreateFile(Tone("a.wav", 4000), 0);
  ASSERT_TRUE(mixer_.StreamFree(h));
  const AudioHandle next = mixer_.StreamCreateFile(Tone("b.wav", 4000), 0);
  EXPECT_NE(next, h) << "handles are never reused";
  EXPECT_FALSE(mixer_.Play(h, false));
  EXPECT_FALSE(mixer_.SlideVolume(h, 1.0f, 100));
  EXPECT_FALSE(mixer_.SetPositionBytes(h, 0));
  EXPECT_EQ(mixer_.State(next), ChannelState::Stopped);
}

// Two quarter notes at 120 BPM, then the tempo halves for two more: 1 s +
// 2 s by the tempo map.
std::vector<uint8_t> TwoTempoSong() {
  using namespace midi;
  return File({Tempo(0, 500000), NoteOn(0, 60), NoteOff(960, 60), Tempo(0, 1000000),
               NoteOn(0, 67), NoteOff(960, 67)});
}

TEST_F(MixerStreamTest, MidiLengthFollowsTheTempoMap) {
  struct Case {
    const char* name;
    std::vector<uint8_t> song;
    double seconds;
  } cases[] = {
      {"two_tempos.mid", TwoTempoSong(), 3.0},
      {"default_tempo.mid", midi::File({midi::NoteOn(0, 60), midi::NoteOff(480, 60)}), 0.5},
      {"fine_division.mid", midi::File({midi::NoteOn(0, 60), midi::NoteOff(96, 60)}, 96), 0.5},
  };
  for (const Case& c : cases) {
    const AudioHandle h = mixer_.StreamCreateFile(Write(c.name, c.song), 0);
    ASSERT_NE(h, 0u) << c.name;
    EXPECT_NEAR(Mixer::BytesToSeconds(mixer_.LengthBytes(h)), c.seconds, 0.001) << c.name;
    EXPECT_EQ(mixer_.MidiStreamFontCount(h), 0) << "no default font yet";
  }
}

TEST_F(MixerStreamTest, MidiSoundsThroughItsFontAndFontsShareAcrossStreams) {
  const AudioHandle silent = mixer_.StreamCreateFile(Write("a.mid", TwoTempoSong()), 0);
  ASSERT_NE(silent, 0u);
  ASSERT_TRUE(mixer_.Play(silent, false));
  EXPECT_EQ(Peak(4096), 0.0f) << "without a font a MIDI song is silent";
  ASSERT_TRUE(mixer_.Stop(silent));

  const AudioHandle font = mixer_.MidiFontInit(Write("sine.sf2", sf2::Font("sine", 0)));
  ASSERT_NE(font, 0u) << static_cast<int>(Mixer::LastError());
  ASSERT_TRUE(mixer_.MidiStreamSetFont(0, font));
  const AudioHandle a = mixer_.StreamCreateFile("a.mid", 0);
  const AudioHandle b = mixer_.StreamCreateFile("a.mid", 0);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_EQ(mixer_.MidiStreamFont(a), font) << "the default font goes on new streams";
  EXPECT_EQ(mixer_.MidiStreamFont(b), font);
  EXPECT_EQ(mixer_.MidiStreamFontCount(a), 1);
  ASSERT_TRUE(mixer_.Play(a, false));
  EXPECT_GT(Peak(8192), 0.01f);

  // Setting the font on the silent stream later gives it sound, where it was.
  ASSERT_TRUE(mixer_.SetPositionBytes(silent, Mixer::SecondsToBytes(0.25)));
  ASSERT_TRUE(mixer_.MidiStreamSetFont(silent, font));
  EXPECT_EQ(mixer_.PositionBytes(silent), Mixer::SecondsToBytes(0.25));
  ASSERT_TRUE(mixer_.Stop(a));
  ASSERT_TRUE(mixer_.Play(silent, false));
  EXPECT_GT(Peak(4096), 0.01f);

  // A freed font no longer counts on the streams that had it.
  ASSERT_TRUE(mixer_.MidiFontFree(font));
  EXPECT_EQ(mixer_.MidiStreamFontCount(b), 0);
  EXPECT_FALSE(mixer_.MidiStreamSetFont(b, font));
  const AudioHandle wave = mixer_.StreamCreateFile(Tone("x.wav", 100), 0);
  EXPECT_EQ(mixer_.MidiStreamFontCount(wave), -1) << "not a MIDI stream";
}

// A font is loaded once and shared by its handles; a file that has changed
// since is loaded again (and refused when it is no longer a font).
TEST_F(MixerStreamTest, AFontIsLoadedOnceAndAChangedFileLoadsAgain) {
  const std::string path = Write("shared.sf2", sf2::Font("sine", 0));
  ASSERT_TRUE(mixer_.MidiFontPreload(path));
  const AudioHandle first = mixer_.MidiFontInit(path);
  const AudioHandle second = mixer_.MidiFontInit(path);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second) << "each call gives a handle of its own";
  ASSERT_TRUE(mixer_.MidiFontFree(first));
  const AudioHandle song = mixer_.StreamCreateFile(Write("a.mid", TwoTempoSong()), 0);
  ASSERT_NE(song, 0u);
  ASSERT_TRUE(mixer_.MidiStreamSetFont(song, second));
  ASSERT_TRUE(mixer_.Play(song, false));
  EXPECT_GT(Peak(8192), 0.01f) << "the shared font sounds after the other handle went";

  Write("shared.sf2", std::vector<uint8_t>(300, 0x5A));  // no longer a font
  EXPECT_FALSE(mixer_.MidiFontPreload(path));
  EXPECT_EQ(mixer_.MidiFontInit(path), 0u);
  EXPECT_FALSE(mixer_.MidiFontPreload("missing.sf2"));
}

TEST_F(MixerStreamTest, DamagedMidiSongsAndFontsGiveNoHandle) {
  std::vector<uint8_t> cut = TwoTempoSong();
  cut.resize(cut.size() - 6);
  std::vector<uint8_t> hugeTrack = TwoTempoSong();
  hugeTrack[18] = 0x7F;  // a track length far past the end of the file
  std::vector<uint8_t> noTracks = TwoTempoSong();
  noTracks[11] = 0;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } songs[] = {{"cut.mid", cut}, {"huge.mid", hugeTrack}, {"notracks.mid", noTracks},
               {"header.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0}}};
  for (const Case& c : songs) {
    EXPECT_EQ(mixer_.StreamCreateFile(Write(c.name, c.bytes), 0), 0u) << c.name;
  }
  std::vector<uint8_t> cutFont = sf2::Font("cut", 1);
  cutFont.resize(cutFont.size() / 2);
  Case fonts[] = {{"empty.sf2", {}},
                  {"garbage.sf2", std::vector<uint8_t>(4000, 0x33)},
                  {"cut.sf2", cutFont}};
  for (const Case& c : fonts) {
    EXPECT_EQ(mixer_.MidiFontInit(Write(c.name, c.bytes)), 0u) << c.name;
  }
  EXPECT_EQ(mixer_.MidiFontInit("missing.sf2"), 0u);
}

TEST(MixerBytes, SecondsAndBytesOfSixteenBitStereo) {
  struct Case {
    double seconds;
    uint64_t bytes;
  } cases[] = {{0.0, 0}, {1.0, 176400}, {200.0, 35280000}, {0.5, 88200}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mixer::SecondsToBytes(c.seconds), c.bytes) << c.seconds;
    EXPECT_DOUBLE_EQ(Mixer::BytesToSeconds(c.bytes), c.seconds);
  }
  EXPECT_EQ(Mixer::SecondsToBytes(-3.0), Mixer::kBadBytes);
  // Seconds no byte position holds (a "POS 1e30" from a file) give no
  // position rather than an undefined conversion.
  for (double bad : {1e30, 4.3e14, std::numeric_limits<double>::infinity(), std::nan(""), -0.5}) {
    EXPECT_EQ(Mixer::SecondsToBytes(bad), Mixer::kBadBytes) << bad;
  }
  EXPECT_EQ(Mixer::SecondsToBytes(1e10), uint64_t{1764000000000000});  // three centuries still fit
  Mixer closed;
  EXPECT_EQ(closed.PositionBytes(1), Mixer::kBadBytes);
  EXPECT_EQ(closed.StreamCreateFile("x.mp3", 0), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::NotOpen);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
