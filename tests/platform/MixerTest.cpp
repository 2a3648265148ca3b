/*
 * Drives the mixer through its public calls and checks sample values, positions, handles and error
 * codes. Most tests share a fixture whose mixer is opened in manual step mode, so sound time moves
 * only when a test renders frames. The usual path is a WAV image built in memory, loaded as a
 * sample, given a channel, played, then stepped into interleaved stereo floats. A 16-bit value v
 * comes out as v / 32768, so 16384 reads as 0.5 and sums can be compared exactly. The last tests
 * open mixers of their own for the self-running null device, the closed state and SDL's disk
 * driver.
 */
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <cmath>
#include <set>
#include <thread>

#include "platform/Clock.h"
#include "tests/platform/SoundFixtures.h"
#include "platform/Mixer.h"
#include "tests/Mp3Frames.h"
#include "tests/TempFolder.h"
#include "tools/WavWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::AudioError;
using plat::AudioHandle;
using plat::ChannelState;
using plat::Mixer;

using sound_fixtures::kRate;
using sound_fixtures::SoundFixture;

// Mono 16-bit samples given value by value.
std::vector<uint8_t> MonoWav(const std::vector<int16_t>& samples, int rate = kRate) {
  return wav::Encode16(rate, 1, samples);
}

// The frame count is per channel, so 4410 frames of stereo need 8820 values. With a constant value
// each output frame is the same, and a test can tell volume and mixing apart from position.
std::vector<uint8_t> ConstantWav(int16_t value, int frames, int channels = 1) {
  return wav::Encode16(kRate, channels, std::vector<int16_t>(static_cast<size_t>(frames) * channels, value));
}

// Gives each test a freshly opened mixer and a temporary folder. The mixer is a member, so handles
// from one test mean nothing in the next.
class MixerTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_TRUE(mixer_.Open({.rate = kRate, .manualStep = true}));
    // The exact frame counts in these tests hold only if nothing but Render advances the voices,
    // so setup ends here if another device was chosen.
    ASSERT_EQ(mixer_.Device(), plat::AudioDevice::NullManual);
  }
  // Undoes SetUp in reverse: the mixer is closed while the folder still exists.
  void TearDown() override {
    mixer_.Close();
    TempFolderTest::TearDown();
  }

  // The last argument caps how many channels the sample may have at once. It follows the flags, so
  // a test that sets the cap must pass flags too. A failed load gives 0 and leaves its reason in
  // LastError.
  AudioHandle Load(const std::vector<uint8_t>& image, uint32_t flags = 0, int max = 5) {
    return mixer_.LoadSampleFromMemory(image.data(), image.size(), max, flags);
  }
  // A playing channel of a new sample.
  AudioHandle Voice(const std::vector<uint8_t>& image, float volume, uint32_t flags = 0) {
    const AudioHandle s = Load(image, flags);
    const AudioHandle c = mixer_.GetChannel(s);
    // Volume is set before Play so that the first rendered frame is already at that level. The
    // sample handle is dropped, so a sample made here stays loaded until the mixer closes.
    EXPECT_TRUE(mixer_.SetVolume(c, volume));
    EXPECT_TRUE(mixer_.Play(c, true));
    return c;
  }
  std::vector<float> Step(size_t frames) {
    // Two floats per frame: frame i has its left value at 2 * i and its right at 2 * i + 1. The
    // fill of 99 lies outside the mixer's -1 to 1 range, so a value that Render left unwritten
    // stands out.
    std::vector<float> out(frames * 2, 99.0f);
    EXPECT_EQ(mixer_.Render(out.data(), frames), frames);
    return out;
  }
  // Turns seconds into frames at the mixer's rate. An unknown channel has position -1, which shows
  // here as -kRate.
  double Frames(AudioHandle c) { return mixer_.Position(c) * kRate; }

  Mixer mixer_;
};

TEST_F(MixerTest, DecodesWavFilesOfSeveralShapesToTheMixersRate) {
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
    uint32_t flags;
    double seconds;
  } cases[] = {
      {"16-bit mono", ConstantWav(1000, 22050), 0, 0.5},
      {"16-bit stereo", ConstantWav(1000, 4410, 2), 0, 0.1},
      {"stereo folded to mono", ConstantWav(1000, 4410, 2), plat::kSampleMono, 0.1},
      {"8-bit at 22.05 kHz", wav::Wrap(22050, 1, 8, std::vector<uint8_t>(11025, 200)), 0, 0.5},
      {"16-bit at 48 kHz", wav::Encode16(48000, 2, std::vector<int16_t>(2 * 48000, -5)), 0, 1.0},
  };
  for (const Case& c : cases) {
    WriteBytes("sounds/in.WAV", c.image);
    const AudioHandle s = mixer_.LoadSample("SOUNDS/IN.wav", 5, c.flags);  // any letter case
    ASSERT_NE(s, 0u) << c.name << " error " << static_cast<int>(Mixer::LastError());
    // Length is in seconds, whatever the source rate: 11025 frames at 22050 Hz and 22050 frames at
    // 44100 Hz both give 0.5. The margin leaves room for rounding in the rate conversion.
    EXPECT_NEAR(mixer_.Length(s), c.seconds, 0.002) << c.name;
    EXPECT_TRUE(mixer_.FreeSample(s));
  }
}

TEST_F(MixerTest, DecodesFlacOggM4aAndMp3) {
  for (const char* name : {"tone.flac", "tone.ogg", "tone.m4a", "tone.mp3"}) {
    SCOPED_TRACE(name);
    const std::string path = SoundFixture(name);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const AudioHandle s = mixer_.LoadSample(path, 1, plat::kSampleMono);
    ASSERT_NE(s, 0u) << static_cast<int>(Mixer::LastError());
    EXPECT_NEAR(mixer_.Length(s), 0.5, 0.07);  // encoders pad a little
    const AudioHandle c = mixer_.GetChannel(s);
    mixer_.Play(c, true);
    const auto out = Step(kRate / 2);
    float peak = 0;
    int crossings = 0;
    // Skips the first and last tenth of a second, where encoder padding or a soft start could
    // lower the peak or add crossings.
    for (int i = kRate / 10; i < kRate * 4 / 10; ++i) {  // 0.3 s from the middle
      peak = std::max(peak, std::fabs(out[2 * i]));
      // Counts sign changes between neighbouring left samples. A 440 Hz tone crosses zero twice
      // per cycle, so 0.3 s gives 264. A 48 kHz tone played unconverted at 44.1 kHz would give
      // about 243, well outside the margin of 6.
      crossings += (out[2 * i] < 0) != (out[2 * i + 2] < 0);
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    EXPECT_NEAR(crossings, 2 * 440 * 0.3, 6);  // the pitch survives the rate conversion
    mixer_.FreeSample(s);
  }
}

// Frames whose channel count or rate differs from the stream's first: each
// is converted as it is, so that the sound keeps its length and never reads
// channels that are not there.
TEST_F(MixerTest, FramesThatChangeChannelsOrRateMidwayDecodeAtTheirOwnShape) {
  struct Case {
    const char* name;
    std::vector<mp3::Run> runs;
  } cases[] = {
      {"stereo, then mono", {{44100, false, 3}, {44100, true, 5}}},
      {"mono, then stereo", {{44100, true, 3}, {44100, false, 5}}},
      {"48 kHz, then 32 kHz", {{48000, false, 4}, {32000, false, 6}}},
      {"32 kHz stereo, then 44.1 kHz mono, then 48 kHz", {{32000, false, 3}, {44100, true, 3}, {48000, false, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> image = mp3::Frames(c.runs);
    double seconds = 0;
    // Adds up each run at its own rate. For 4 frames at 48 kHz and 6 at 32 kHz, with 1152 samples
    // per frame, that is 0.096 + 0.216 = 0.312 s. Using the first rate throughout would give 0.24
    // s, off by twice the 0.036 s allowed.
    for (const mp3::Run& r : c.runs) seconds += static_cast<double>(r.frames) * mp3::kSamplesPerFrame / r.rate;
    // Each stream is loaded with its channels kept and again folded to mono, since the channel
    // count can change under either setting.
    for (uint32_t flags : {0u, static_cast<uint32_t>(plat::kSampleMono)}) {
      const AudioHandle s = mixer_.LoadSampleFromMemory(image.data(), image.size(), 1, flags);
      ASSERT_NE(s, 0u) << static_cast<int>(Mixer::LastError());
      // Within one frame: the decoder may hold back the very last one.
      EXPECT_NEAR(mixer_.Length(s), seconds, 1152.0 / 32000);
      const AudioHandle ch = mixer_.GetChannel(s);
      mixer_.Play(ch, true);
      // Renders 0.25 s. The first two cases last about 0.209 s, so their voices also run past the
      // end. The encoded frames are silent, so a non-zero value would have to come from outside
      // the decoded sound.
      const auto out = Step(kRate / 4);
      float peak = 0;
      for (float v : out) peak = std::max(peak, std::fabs(v));
      EXPECT_EQ(peak, 0.0f);  // silence in, silence out
      mixer_.FreeSample(s);
    }
  }
}

TEST_F(MixerTest, BadFilesFailWithTheirErrorAndNeverCrash) {
  std::vector<uint8_t> good = ConstantWav(3000, 2000);
  // Copies the good file and overwrites one header field in little-endian order, lowest byte
  // first. The offsets used below are those of the plain 44-byte PCM WAV header, such as 22 for
  // the channel count and 40 for the data size.
  auto patched = [&](size_t offset, uint32_t value, int bytes) {
    std::vector<uint8_t> v = good;
    for (int i = 0; i < bytes; ++i) v[offset + i] = (value >> (8 * i)) & 0xFF;
    return v;
  };
  std::vector<uint8_t> garbage(4096);
  uint32_t x = 12345;
  // A generator with a fixed seed, so each run tests the same bytes. Unsigned overflow wraps and
  // is well defined. Bits 16 to 23 are taken because the low bits of such a generator repeat after
  // short periods.
  for (uint8_t& b : garbage) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);

  // A damaged header may be refused or repaired, so those cases carry None and are held to a
  // length limit instead. The last one keeps 1000 bytes, which leaves 956 bytes of data, or 478 of
  // the 2000 frames.
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
    AudioError error;  // None: may load, but must stay within what the file holds
  } cases[] = {
      {"empty", {}, AudioError::FileFormat},
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 30), AudioError::FileFormat},
      {"garbage", garbage, AudioError::FileFormat},
      {"text", std::vector<uint8_t>(200, 'a'), AudioError::FileFormat},
      {"65535 channels", patched(22, 0xFFFF, 2), AudioError::None},
      {"no channels", patched(22, 0, 2), AudioError::None},
      {"rate 4294967295", patched(24, 0xFFFFFFFF, 4), AudioError::None},
      {"rate 0", patched(24, 0, 4), AudioError::None},
      {"block align 0", patched(32, 0, 2), AudioError::None},
      {"0 bits", patched(34, 0, 2), AudioError::None},
      {"data size 4 GiB", patched(40, 0xFFFFFFFF, 4), AudioError::None},
      {"riff size 4 GiB", patched(4, 0xFFFFFFFF, 4), AudioError::None},
      {"data cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + 1000), AudioError::None},
  };
  for (const Case& c : cases) {
    WriteBytes("bad.wav", c.image);
    const AudioHandle s = mixer_.LoadSample("bad.wav", 5, 0);
    if (c.error != AudioError::None) {
      EXPECT_EQ(s, 0u) << c.name;
      EXPECT_EQ(Mixer::LastError(), c.error) << c.name;
    } else if (s != 0) {
      EXPECT_LE(mixer_.Length(s), 2000.0 / kRate + 0.001) << c.name;  // never more than the file holds
      const AudioHandle ch = mixer_.GetChannel(s);
      EXPECT_TRUE(mixer_.Play(ch, true));
      // 3000 frames is more than the file's 2000, so the voice plays through its end, where a
      // wrong length would lead to reads past the data.
      Step(3000);
    } else {
      // Refusing the file is fine too, but then the caller must be given a reason.
      EXPECT_NE(Mixer::LastError(), AudioError::None) << c.name;
    }
  }
  EXPECT_EQ(mixer_.LoadSample("missing/nothing.wav", 5, 0), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::FileOpen);
  // A folder with a sound file's name must count as a file that can't be opened, not as one with a
  // bad format.
  std::filesystem::create_directories("folder.wav");
  EXPECT_EQ(mixer_.LoadSample("folder.wav", 5, 0), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::FileOpen);
}

TEST_F(MixerTest, SizesOverTheBoundsAreRefused) {
  // A file over the size bound (sparse: nothing is written).
  WriteBytes("huge.wav", ConstantWav(1, 100));
  // Lengthens the file to one byte past the bound. The path is relative, so it reaches the file
  // just written because the test runs inside its temporary folder.
  ASSERT_EQ(truncate("huge.wav", static_cast<off_t>(Mixer::kMaxSampleFileBytes) + 1), 0);
  EXPECT_EQ(mixer_.LoadSample("huge.wav", 5, 0), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::TooLarge);
  // A small file that decodes to more than the longest sample: 8-bit at 8 kHz.
  const int frames = (Mixer::kMaxSampleSeconds + 2) * 8000;
  // Unsigned 8-bit silence is 128. At one byte per frame the file takes only 8000 bytes per
  // second, while the decoded sound grows to kRate frames per second, so the limit on duration is
  // what matters here.
  WriteBytes("long.wav", wav::Wrap(8000, 1, 8, std::vector<uint8_t>(frames, 128)));
  EXPECT_EQ(mixer_.LoadSample("long.wav", 5, 0), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::TooLarge);
  // Playback counts out of range.
  const auto image = ConstantWav(1, 100);
  // The two counts tried, 0 and one above the maximum, lie just outside the accepted range on
  // either side.
  EXPECT_EQ(Load(image, 0, 0), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::Argument);
  EXPECT_EQ(Load(image, 0, Mixer::kMaxPlaybacksPerSample + 1), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::Argument);
}

TEST_F(MixerTest, HandlesAreNeverGivenTwice) {
  const auto image = ConstantWav(100, 100);
  std::set<AudioHandle> seen;
  std::vector<AudioHandle> freedChannels;
  for (int round = 0; round < 3; ++round) {
    const AudioHandle s = Load(image, 0, 2);
    ASSERT_TRUE(seen.insert(s).second);
    // With a cap of 2, the third and fourth calls reuse a channel's place but must return new
    // numbers, or an old handle would control somebody else's sound. Samples and channels go into
    // one set, so the three rounds need 15 different values.
    for (int i = 0; i < 4; ++i) {  // the last two take over the first two
      const AudioHandle c = mixer_.GetChannel(s);
      ASSERT_TRUE(seen.insert(c).second);
      freedChannels.push_back(c);
    }
    EXPECT_TRUE(mixer_.FreeSample(s));
    EXPECT_FALSE(mixer_.FreeSample(s));
    EXPECT_EQ(Mixer::LastError(), AudioError::Handle);
    // Reopening must not restart the numbering, or handles kept from before the close would match
    // new sounds.
    mixer_.Close();  // and a new start of the mixer
    ASSERT_TRUE(mixer_.Open({.rate = kRate, .manualStep = true}));
  }
  // The mixer is open again after the last round, so these calls must fail with Handle and not
  // with NotOpen.
  for (AudioHandle c : freedChannels) {
    EXPECT_FALSE(mixer_.Play(c, true));
    EXPECT_EQ(Mixer::LastError(), AudioError::Handle);
  }
}

TEST_F(MixerTest, GetChannelAddsUpToTheMaximumThenTakesOverIdleThenOldest) {
  const auto image = ConstantWav(100, 1000);
  const AudioHandle s = Load(image, plat::kSampleLoop, 3);
  const AudioHandle a = mixer_.GetChannel(s), b = mixer_.GetChannel(s), c = mixer_.GetChannel(s);
  ASSERT_TRUE(a && b && c);
  // The play order b, a, c differs from the creation order a, b, c. That lets the test tell the
  // longest playing channel from the first one created.
  mixer_.Play(b, true);
  mixer_.Play(a, true);
  mixer_.Play(c, true);
  mixer_.Pause(c);
  // Full, all busy: the one playing longest (b) is taken over; the paused one is kept.
  const AudioHandle d = mixer_.GetChannel(s);
  ASSERT_NE(d, 0u);
  // A dead handle also reads as Stopped, so only the error shows that b was taken over and didn't
  // merely stop.
  EXPECT_EQ(mixer_.State(b), ChannelState::Stopped);
  EXPECT_EQ(Mixer::LastError(), AudioError::Handle);
  EXPECT_EQ(mixer_.State(a), ChannelState::Playing);
  EXPECT_EQ(mixer_.State(c), ChannelState::Paused);
  EXPECT_EQ(mixer_.State(d), ChannelState::Stopped);  // a new channel waits to be played
  // An idle channel goes before any playing one.
  mixer_.Play(d, true);
  // Now c is paused, d is playing and a is idle, so the next request must take a and leave d
  // sounding.
  mixer_.Stop(a);
  const AudioHandle e = mixer_.GetChannel(s);
  EXPECT_FALSE(mixer_.Play(a, false));
  EXPECT_TRUE(mixer_.IsPlaying(d));
  EXPECT_NE(e, 0u);
  // A sample that may not take over a playing channel.
  const AudioHandle t = Load(image, plat::kSampleNoSteal, 1);
  const AudioHandle only = mixer_.GetChannel(t);
  mixer_.Play(only, true);
  EXPECT_EQ(mixer_.GetChannel(t), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::NoChannel);
  Step(1000);  // it ends by itself
  EXPECT_NE(mixer_.GetChannel(t), 0u);
  EXPECT_EQ(mixer_.GetChannel(12345678), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::Handle);
}

TEST_F(MixerTest, PlayRestartPauseAndStop) {
  const AudioHandle s = Load(ConstantWav(16384, 1000));
  const AudioHandle c = mixer_.GetChannel(s);
  EXPECT_TRUE(mixer_.Play(c, false));
  Step(300);
  EXPECT_DOUBLE_EQ(Frames(c), 300);
  EXPECT_TRUE(mixer_.Play(c, false));  // already playing: goes on
  Step(100);
  EXPECT_DOUBLE_EQ(Frames(c), 400);
  EXPECT_TRUE(mixer_.Play(c, true));  // restart: from the beginning
  EXPECT_DOUBLE_EQ(Frames(c), 0);
  Step(100);
  EXPECT_TRUE(mixer_.Pause(c));
  EXPECT_EQ(mixer_.State(c), ChannelState::Paused);
  // A paused channel adds silence and its position stays at 100, so the 50 frames rendered here
  // don't count.
  const auto paused = Step(50);
  EXPECT_EQ(paused[0], 0.0f);
  EXPECT_DOUBLE_EQ(Frames(c), 100);
  EXPECT_TRUE(mixer_.Play(c, false));  // resumes where it was
  Step(50);
  EXPECT_DOUBLE_EQ(Frames(c), 150);
  // Unlike Pause, Stop rewinds to the start. The handle stays valid, so pausing afterwards fails
  // with NotPlaying, not Handle.
  EXPECT_TRUE(mixer_.Stop(c));
  EXPECT_EQ(mixer_.State(c), ChannelState::Stopped);
  EXPECT_DOUBLE_EQ(Frames(c), 0);
  EXPECT_FALSE(mixer_.Pause(c));
  EXPECT_EQ(Mixer::LastError(), AudioError::NotPlaying);
  // A sound that is not looped stops at its end, and is silent after it.
  EXPECT_TRUE(mixer_.Play(c, false));
  // The sound has 1000 frames: frame 999 is the last at 0.5 and frame 1000 is already silent.
  // Ending this way leaves the channel as Stop does, rewound to 0.
  const auto out = Step(1200);
  EXPECT_EQ(out[2 * 999], 0.5f);
  EXPECT_EQ(out[2 * 1000], 0.0f);
  EXPECT_EQ(mixer_.State(c), ChannelState::Stopped);
  EXPECT_DOUBLE_EQ(Frames(c), 0);
}

TEST_F(MixerTest, AVolumeHoldsFromTheStartAndBelongsToItsChannel) {
  const AudioHandle s = Load(ConstantWav(16384, 4000), plat::kSampleLoop);
  const AudioHandle a = mixer_.GetChannel(s), b = mixer_.GetChannel(s);
  EXPECT_FLOAT_EQ(mixer_.Volume(a), 1.0f);
  mixer_.SetVolume(a, 0.5f);
  mixer_.Play(a, true);
  auto out = Step(100);
  // Sample 0.5 times volume 0.5. The very first frame has the full effect, so there is no ramp
  // from the default volume of 1.
  EXPECT_EQ(out[0], 0.25f);
  mixer_.SetVolume(b, 0.1f);  // another channel of the same sample
  mixer_.Play(b, true);
  // The sample has 4000 frames, so both channels pass their wrap here. The last frame must still
  // be 0.5 * 0.5 + 0.5 * 0.1, which shows that looping doesn't reset a volume.
  out = Step(5000);  // past a loop
  EXPECT_FLOAT_EQ(out[2 * 4999], 0.25f + 0.05f);
  EXPECT_FLOAT_EQ(mixer_.Volume(a), 0.5f);
  struct Case {
    float asked, kept;
  } cases[] = {{1.5f, 1.0f}, {-2.0f, 0.0f}, {0.3f, 0.3f}};
  // Volumes beyond 0 to 1 are clamped and the call succeeds. NaN has no nearest bound, so it is
  // refused and the last good value of 0.3 stays.
  for (const Case& c : cases) {
    EXPECT_TRUE(mixer_.SetVolume(a, c.asked));
    EXPECT_FLOAT_EQ(mixer_.Volume(a), c.kept);
  }
  EXPECT_FALSE(mixer_.SetVolume(a, std::nanf("")));
  EXPECT_EQ(Mixer::LastError(), AudioError::Argument);
  EXPECT_FLOAT_EQ(mixer_.Volume(a), 0.3f);
}

TEST_F(MixerTest, ALinearSlideReachesItsTarget) {
  const AudioHandle s = Load(ConstantWav(16384, 1000), plat::kSampleLoop);
  const AudioHandle c = mixer_.GetChannel(s);
  mixer_.Play(c, true);
  ASSERT_TRUE(mixer_.SlideVolume(c, 0.0f, 100));  // 4410 frames from 1 to 0
  EXPECT_TRUE(mixer_.IsSliding(c));
  // Renders half of the slide. Frame 0 still has the starting volume, and frame 2204 has 1 - 2204
  // / 4410 of it, which gives about 0.25 from a sample of 0.5.
  auto out = Step(2205);
  EXPECT_NEAR(out[0], 0.5f, 1e-6);
  EXPECT_NEAR(out[2 * 2204], 0.5f * (1.0f - 2204.0f / 4410.0f), 1e-4);
  EXPECT_NEAR(mixer_.Volume(c), 0.5f, 1e-3);
  EXPECT_TRUE(mixer_.IsSliding(c));
  // 2205 frames finish the slide and 795 more hold at the target. Reaching volume 0 doesn't stop
  // the channel, which goes on playing silently.
  out = Step(3000);
  EXPECT_EQ(mixer_.Volume(c), 0.0f);  // exactly the target
  EXPECT_FALSE(mixer_.IsSliding(c));
  EXPECT_EQ(out[2 * 2999], 0.0f);
  EXPECT_TRUE(mixer_.IsPlaying(c));
  // A fade-in from silence asked before the mixer has run: silence, then up.
  ASSERT_TRUE(mixer_.SetVolume(c, 0.0f));
  ASSERT_TRUE(mixer_.SlideVolume(c, 0.8f, 50));  // 2205 frames
  out = Step(2205);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_NEAR(out[2 * 2204], 0.4f, 1e-3);
  // The block above ended one step short of 0.8, at 0.8 * 2204 / 2205. A few more frames carry the
  // slide to its target.
  Step(10);
  EXPECT_FLOAT_EQ(mixer_.Volume(c), 0.8f);
  // A slide of 0 ms sets the volume at once; setting a volume ends a slide.
  EXPECT_TRUE(mixer_.SlideVolume(c, 0.2f, 0));
  EXPECT_FLOAT_EQ(mixer_.Volume(c), 0.2f);
  EXPECT_FALSE(mixer_.IsSliding(c));
  mixer_.SlideVolume(c, 1.0f, 1000);
  mixer_.SetVolume(c, 0.6f);
  EXPECT_FALSE(mixer_.IsSliding(c));
  // Index 198 is the left value of frame 99. It must be 0.5 * 0.6, with no trace of the slide
  // towards 1 that SetVolume ended.
  EXPECT_FLOAT_EQ(Step(100)[198], 0.3f);
}

TEST_F(MixerTest, PositionAndLengthAdvanceAsTheDeviceIsStepped) {
  const AudioHandle s = Load(ConstantWav(100, 22050));
  const AudioHandle c = mixer_.GetChannel(s);
  EXPECT_DOUBLE_EQ(mixer_.Length(s), 0.5);
  // Length takes a sample or a channel handle, while Position takes only a channel, as the -1 for
  // the sample handle below shows.
  EXPECT_DOUBLE_EQ(mixer_.Length(c), 0.5);
  EXPECT_DOUBLE_EQ(mixer_.Position(c), 0.0);
  mixer_.Play(c, true);
  Step(4410);
  EXPECT_DOUBLE_EQ(mixer_.Position(c), 0.1);
  EXPECT_TRUE(mixer_.SetPosition(c, 0.25));
  EXPECT_DOUBLE_EQ(mixer_.Position(c), 0.25);
  Step(441);
  EXPECT_DOUBLE_EQ(mixer_.Position(c), 0.26);
  // The sound lasts 0.5 s, so 0.6 is past its end. A refused position is an argument error and not
  // clamped, unlike a volume.
  EXPECT_FALSE(mixer_.SetPosition(c, 0.6));
  EXPECT_FALSE(mixer_.SetPosition(c, -1.0));
  EXPECT_EQ(Mixer::LastError(), AudioError::Argument);
  // Unknown handles give -1.
  EXPECT_EQ(mixer_.Position(s), -1.0);
  EXPECT_EQ(mixer_.Length(0), -1.0);
  EXPECT_EQ(Mixer::LastError(), AudioError::Handle);
}

TEST_F(MixerTest, ALoopedSampleWrapsToItsStart) {
  std::vector<int16_t> ramp(1000);
  // Each frame has its own value, up to 999 * 16 = 15984, so an output value tells which source
  // frame it came from.
  for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<int16_t>(i * 16);
  const AudioHandle s = Load(MonoWav(ramp), plat::kSampleLoop);
  const AudioHandle c = mixer_.GetChannel(s);
  mixer_.Play(c, true);
  // 2500 frames are two full loops and 500 more. Output frame 2499 must be source frame 499, and
  // frame 1000 must be source frame 0, with no gap or repeated frame at the wrap.
  const auto out = Step(2500);
  EXPECT_TRUE(mixer_.IsPlaying(c));
  EXPECT_DOUBLE_EQ(Frames(c), 500);
  EXPECT_EQ(out[2 * 1000], out[0]);
  EXPECT_EQ(out[2 * 999], 999 * 16 / 32768.0f);
  EXPECT_EQ(out[2 * 2499 + 1], 499 * 16 / 32768.0f);
}

TEST_F(MixerTest, VoicesSumAndTheSumIsClipped) {
  const auto half = ConstantWav(16384, 100), quarter = ConstantWav(8192, 100),
             minus = ConstantWav(-24576, 100);
  std::vector<int16_t> lr(200);
  // Interleaves left at 0.5 and right at -0.25. Mixed with the mono quarter, which goes to both
  // sides, the left gives 0.75 and the right cancels to 0.
  for (int i = 0; i < 100; ++i) lr[2 * i] = 16384, lr[2 * i + 1] = -8192;
  const auto stereo = wav::Encode16(kRate, 2, lr);
  struct Layer {
    const std::vector<uint8_t>* image;
    float volume;
  };
  struct Case {
    const char* name;
    std::vector<Layer> voices;
    float left, right;
  } cases[] = {
      {"one", {{&half, 1.0f}}, 0.5f, 0.5f},
      {"two", {{&half, 1.0f}, {&quarter, 1.0f}}, 0.75f, 0.75f},
      {"three, clipped", {{&half, 1.0f}, {&half, 1.0f}, {&quarter, 1.0f}}, 1.0f, 1.0f},
      {"negative, clipped", {{&minus, 1.0f}, {&minus, 1.0f}}, -1.0f, -1.0f},
      {"cancelling", {{&half, 1.0f}, {&minus, 1.0f}, {&quarter, 1.0f}}, 0.0f, 0.0f},
      {"at volumes", {{&half, 0.5f}, {&minus, 0.5f}}, -0.125f, -0.125f},
      {"stereo and mono", {{&stereo, 1.0f}, {&quarter, 1.0f}}, 0.75f, 0.0f},
  };
  // The sums are exact because the levels are multiples of 1/8. For example, 0.5 * 0.5 - 0.75 *
  // 0.5 = -0.125, while 0.5 + 0.5 + 0.25 = 1.25 is clipped to 1.
  for (const Case& c : cases) {
    std::vector<AudioHandle> samples;
    for (const Layer& v : c.voices) {
      Voice(*v.image, v.volume);
      samples.push_back(Load(*v.image));  // kept only to free below
    }
    const auto out = Step(50);
    EXPECT_EQ(out[0], c.left) << c.name;
    EXPECT_EQ(out[1], c.right) << c.name;
    EXPECT_EQ(out[98], c.left) << c.name;
    // 50 + 100 frames pass the end of these 100-frame sounds, so the next case starts from
    // silence.
    Step(100);  // every voice runs out
    EXPECT_EQ(Step(1)[0], 0.0f) << c.name;
  }
  const float in[] = {1.0f, -1.0f, 0.5f, 2.0f, -3.0f, 0.0f, -0.25f};
  int16_t s16[7];
  // Values are clipped to -1 to 1, scaled by 32767 and rounded. So -1 gives -32767 and not -32768,
  // and -0.25 gives -8191.75, rounded to -8192, where truncation would give -8191.
  Mixer::ConvertToS16(in, s16, 7);
  const int16_t expected[] = {32767, -32767, 16384, 32767, -32767, 0, -8192};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s16[i], expected[i]) << i;
}

TEST_F(MixerTest, FreeingASampleSilencesAndInvalidatesItsChannels) {
  const AudioHandle s = Load(ConstantWav(16384, 1000), plat::kSampleLoop);
  const AudioHandle a = mixer_.GetChannel(s), b = mixer_.GetChannel(s);
  mixer_.Play(a, true);
  mixer_.Play(b, true);
  // Two voices at 0.5 add up to exactly 1, so both are heard before the sample is freed.
  EXPECT_EQ(Step(10)[0], 1.0f);
  EXPECT_TRUE(mixer_.FreeSample(s));
  EXPECT_EQ(Step(10)[0], 0.0f);
  EXPECT_FALSE(mixer_.Stop(a));
  EXPECT_EQ(Mixer::LastError(), AudioError::Handle);
  EXPECT_EQ(mixer_.GetChannel(s), 0u);
}

// The calls an effects dispatcher makes for a looping sound started twice:
// stop what it started, take a channel of the sample, set its volume, play
// with restart. Only the second start is heard, at its own volume.
TEST_F(MixerTest, StartingALoopTwiceTheDispatchersWayLeavesOneVoice) {
  WriteBytes("ZelSound/effects/spin.WAV", ConstantWav(16384, 2000));
  const AudioHandle sample = mixer_.LoadSample("ZelSound/effects/spin.WAV", 5, plat::kSampleMono | plat::kSampleLoop);
  ASSERT_NE(sample, 0u);
  std::vector<AudioHandle> started{mixer_.GetChannel(sample)};  // the load takes a first channel
  for (float volume : {0.5f, 0.25f}) {
    // The first round stops the channel taken at load, which was never played. The second stops
    // the loop at volume 0.5, which would otherwise go on for good.
    for (AudioHandle c : started) mixer_.Stop(c);
    started.clear();
    const AudioHandle c = mixer_.GetChannel(sample);
    ASSERT_TRUE(mixer_.SetVolume(c, volume));
    ASSERT_TRUE(mixer_.Play(c, true));
    started.push_back(c);
    Step(700);
  }
  int playing = 0;
  for (AudioHandle c : started) playing += mixer_.IsPlaying(c);
  EXPECT_EQ(playing, 1);
  // 0.5 * 0.25 = 0.125. Had the first loop survived, the sum would be 0.375.
  EXPECT_EQ(Step(3000)[2 * 2999], 0.125f);
  // A sample that did not load: every call fails with an error to report.
  const AudioHandle missing = mixer_.LoadSample("ZelSound/effects/none.WAV", 5, plat::kSampleLoop);
  EXPECT_EQ(missing, 0u);
  // The 0 from a failed load can be passed on: GetChannel gives 0 in turn, and later calls fail
  // with Handle. To learn why the load failed, LastError must be read before these calls.
  const AudioHandle c = mixer_.GetChannel(missing);
  EXPECT_EQ(c, 0u);
  EXPECT_FALSE(mixer_.SetVolume(c, 0.5f));
  EXPECT_FALSE(mixer_.Play(c, true));
  EXPECT_EQ(Mixer::LastError(), AudioError::Handle);
}

TEST_F(MixerTest, ACallerOnAnyThreadMayUseTheMixerWhileItMixes) {
  const auto image = ConstantWav(3000, 500);
  // Three threads compete for 8 channels, so a handle may be taken over between two calls of the
  // same thread. Those calls may then fail, which is why their results aren't checked.
  const AudioHandle shared = Load(image, plat::kSampleLoop, 8);
  std::atomic<bool> done{false};
  std::vector<std::thread> callers;
  for (int t = 0; t < 3; ++t) {
    // The thread number is captured by value, since t changes in the loop while the threads run.
    callers.emplace_back([&, t] {
      for (int i = 0; i < 400; ++i) {
        const AudioHandle c = mixer_.GetChannel(shared);
        mixer_.SetVolume(c, 0.1f * (i % 10));
        mixer_.Play(c, (i + t) % 2 == 0);
        mixer_.SlideVolume(c, 0.5f, 20);
        (void)mixer_.Position(c);
        if (i % 3 == 0) mixer_.Stop(c);
        if (i % 5 == 0) mixer_.Pause(c);
      }
    });
  }
  callers.emplace_back([&] {  // loads and frees while voices of its samples play
    for (int i = 0; i < 60; ++i) {
      const AudioHandle s = Load(image, 0, 2);
      const AudioHandle c = mixer_.GetChannel(s);
      mixer_.Play(c, true);
      // Frees the sample straight after starting its voice, so the mixing thread may be in the
      // middle of reading it.
      mixer_.FreeSample(s);
    }
  });
  std::thread mixing([&] {
    while (!done) Step(256);
  });
  // The callers are joined first, so mixing goes on for as long as they work. The mixing thread is
  // joined before the final Step, which leaves this thread alone with the mixer.
  for (std::thread& t : callers) t.join();
  done = true;
  mixing.join();
  const auto out = Step(64);
  // The level depends on thread timing, so only the range is checked. NaN fails both comparisons
  // and would be caught too.
  for (float v : out) EXPECT_TRUE(v >= -1.0f && v <= 1.0f);
}

TEST(MixerDeviceTest, TheNullDeviceKeepsTimeOnItsOwn) {
  Mixer mixer;
  ASSERT_TRUE(mixer.Open({.rate = 48000, .forceNull = true}));
  EXPECT_EQ(mixer.Device(), plat::AudioDevice::NullClock);
  EXPECT_EQ(mixer.Rate(), 48000);
  EXPECT_EQ(mixer.Render(nullptr, 100), 0u);  // only the manual device is stepped by hand
  const auto image = wav::Encode16(48000, 1, std::vector<int16_t>(48000, 100));
  // Looped, so the voice can't end before a slow machine gets to look at its position.
  const AudioHandle s = mixer.LoadSampleFromMemory(image.data(), image.size(), 1, plat::kSampleLoop);
  const AudioHandle c = mixer.GetChannel(s);
  ASSERT_TRUE(mixer.Play(c, true));
  // Waits (at most three seconds) for the clock to move the voice on.
  for (int i = 0; i < 300 && mixer.Position(c) <= 0.0; ++i) plat::SleepMs(10);
  EXPECT_GT(mixer.Position(c), 0.0);
  mixer.Close();
  EXPECT_FALSE(mixer.IsOpen());
}

TEST(MixerDeviceTest, AClosedMixerRefusesEverything) {
  Mixer mixer;
  const auto image = ConstantWav(1, 10);
  EXPECT_EQ(mixer.LoadSampleFromMemory(image.data(), image.size(), 1, 0), 0u);
  EXPECT_EQ(Mixer::LastError(), AudioError::NotOpen);
  // The handle is unknown as well, but a closed mixer reports NotOpen first.
  EXPECT_FALSE(mixer.Play(1, true));
  EXPECT_EQ(Mixer::LastError(), AudioError::NotOpen);
  EXPECT_EQ(mixer.Length(1), -1.0);
  EXPECT_FALSE(mixer.Open({.rate = 22050}));
  EXPECT_EQ(Mixer::LastError(), AudioError::Argument);
  // The refused rate left the mixer closed, so it can still be opened. A second Open while it is
  // open must fail.
  ASSERT_TRUE(mixer.Open({.rate = 44100, .manualStep = true}));
  EXPECT_FALSE(mixer.Open({.rate = 44100, .manualStep = true}));
}

// The real device path, through SDL's disk driver, which writes what the
// device would play into a file instead of a sound card.
class SdlDiskDeviceTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    for (const char* name : {"PEXMORA_HEADLESS", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"}) {
      const char* v = std::getenv(name);
      // The value is copied into a string because later changes to the environment may invalidate
      // the pointer from getenv. The optional keeps a variable that was unset apart from one that
      // was set but empty.
      saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    unsetenv("PEXMORA_HEADLESS");
    unsetenv("SDL_VIDEODRIVER");
    // SDL reads these variables when its audio starts, so they must be in place before a test
    // opens its mixer.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder_ / "out.raw").c_str(), 1);
  }
  void TearDown() override {
    // Variables that were unset before are removed again and not left empty, so later tests in the
    // process see the environment they would have had.
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    TempFolderTest::TearDown();
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SdlDiskDeviceTest, TheSoundDeviceGetsTheMixedSound) {
  Mixer mixer;
  ASSERT_TRUE(mixer.Open({.rate = kRate}));
  // An SDL built without the disk driver is no failure of the mixer, so the test is skipped there.
  if (mixer.Device() != plat::AudioDevice::Sdl) GTEST_SKIP() << "SDL's disk audio driver is not available";
  const auto image = ConstantWav(16384, kRate);
  const AudioHandle s = mixer.LoadSampleFromMemory(image.data(), image.size(), 1, plat::kSampleLoop);
  const AudioHandle c = mixer.GetChannel(s);
  mixer.SetVolume(c, 0.5f);
  ASSERT_TRUE(mixer.Play(c, true));
  // Waits (at most three seconds) until the device has taken some sound.
  for (int i = 0; i < 300 && mixer.Position(c) < 0.2; ++i) plat::SleepMs(10);
  // Closed before reading, so that the device is no longer writing to the file.
  mixer.Close();
  const std::string raw = ReadText("out.raw");
  ASSERT_GE(raw.size(), 4096u);
  // Stereo float frames (or 16-bit ones where the device asked for them),
  // after however much silence the device took before the sound started.
  std::vector<float> asFloat(raw.size() / 4);
  // Copies the bytes, since reading a char buffer through a float pointer would break the aliasing
  // rules. A partial value at the end is dropped by the division.
  std::memcpy(asFloat.data(), raw.data(), asFloat.size() * 4);
  std::vector<int16_t> asS16(raw.size() / 2);
  std::memcpy(asS16.data(), raw.data(), asS16.size() * 2);
  // Sample 0.5 at volume 0.5 is 0.25 as a float or 8192 as 16 bits. The file is counted both ways
  // because its format isn't known here. The bytes of 0.25f read as shorts give 0 and 16000, so
  // one format can't pass for the other.
  const auto floats = std::count(asFloat.begin(), asFloat.end(), 0.25f);
  const auto shorts = std::count(asS16.begin(), asS16.end(), static_cast<int16_t>(8192));
  EXPECT_TRUE(floats > 1000 || shorts > 1000) << floats << " " << shorts << " of " << raw.size();
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
