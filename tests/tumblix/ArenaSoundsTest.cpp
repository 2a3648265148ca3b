/*
 * Checks how the arena's effect sounds are loaded, started and stopped through request words in
 * its settings. Each test writes its sound files into a temporary folder, calls Load, sets a word
 * to 1 (start) or, for the spin and wrap loops, 2 (stop), and lets ProcessSoundRequests carry it
 * out. The results are then read back from the shared mixer, which runs without a device and is
 * stepped by hand. Files must be written before Load, and requests set after it.
 */
#include <memory>

#include "app/Statics.h"
#include "jukebox/jukebox.h"
#include "platform/Mixer.h"
#include "tests/Mp3Frames.h"
#include "tests/TempFolder.h"
#include "tools/WavWriter.h"
#include "tumblix/Arena.h"
#include "tests/TestArena.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ArenaSoundsTest : public TempFolderTest {
 protected:
  // The mixer is shared by the whole process, so it is closed first and reopened with these
  // options whatever state it was in. The volume is reset for the same reason:
  // VolumeIsFixedWhenASoundStarts leaves it at 0.5, which would halve the 0.15 expected elsewhere.
  void SetUp() override {
    TempFolderTest::SetUp();
    plat::MixerOptions options;
    options.forceNull = true;
    options.manualStep = true;
    plat::GameMixer().Close();
    ASSERT_TRUE(plat::GameMixer().Open(options));
    arena = MakeTestArena();
    gMasterVolume = 1.0f;
  }
  void TearDown() override {
    arena.reset();
    plat::GameMixer().Close();
    TempFolderTest::TearDown();
  }
  // A quiet one-second tone for every effect file.
  void MakeEffects() {
    std::vector<float> tone(44100);
    // A square wave of 100 samples a period: 50 at 0.25, then 50 at -0.25, so 441 Hz at a rate of
    // 44100.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i % 100 < 50) ? 0.25f : -0.25f;
    const auto bytes = wav::Encode16(44100, 1, tone);
    for (const char* name : {"slide.wav", "line0.WAV", "laugh.WAV", "landing1.WAV", "spin.WAV",
                             "wrap.WAV", "g_over.WAV"}) {
      WriteBytes(std::string("ZelSound/effects/") + name, bytes);
    }
  }
  void Load() {
    arena->LoadEffectSounds();
    arena->SaveEffectVolumes();
  }
  // Moves playback on by 256 frames. Positions stand still between calls, which is why a restarted
  // sound can be expected at exactly 0.
  static void Step() { plat::GameMixer().Render(nullptr, 256); }

  TestArena arena;
};

TEST_F(ArenaSoundsTest, SingleSoundsPlayOnStartAndLeaveOtherWordsAlone) {
  MakeEffects();
  Load();
  plat::Mixer& mixer = plat::GameMixer();
  // A single sound has its channel from loading on, before any request, and a later start rewinds
  // that same channel.
  ASSERT_NE(arena->landingChannel, 0u);
  GameTypeSettings& s = *arena->settings;
  s.landingSound = 1;
  s.lineSound = 2;  // not a request a single sound serves
  arena->ProcessSoundRequests();
  EXPECT_EQ(s.landingSound, 0);
  EXPECT_EQ(s.lineSound, 2);
  EXPECT_TRUE(mixer.IsPlaying(arena->landingChannel));
  EXPECT_FALSE(mixer.IsPlaying(arena->lineChannel));
  EXPECT_FLOAT_EQ(mixer.Volume(arena->landingChannel), 0.15f);

  // A second start plays it again from the beginning.
  Step();
  EXPECT_GT(mixer.Position(arena->landingChannel), 0.0);
  s.landingSound = 1;
  arena->ProcessSoundRequests();
  EXPECT_DOUBLE_EQ(mixer.Position(arena->landingChannel), 0.0);
}

TEST_F(ArenaSoundsTest, TwoStartsOfALoopLeaveOneVoiceAndStopsClear) {
  MakeEffects();
  Load();
  plat::Mixer& mixer = plat::GameMixer();
  GameTypeSettings& s = *arena->settings;
  s.spinSound[0] = 1;
  arena->ProcessSoundRequests();
  // Copied by value, because the second start may put another channel into the record. The
  // reference r below shows the record as it is after each later request.
  const uint32_t first = arena->spinSounds[0].channel;
  Step();
  s.spinSound[0] = 1;
  arena->ProcessSoundRequests();
  const SoundChannelRecord& r = arena->spinSounds[0];
  EXPECT_EQ(r.channelCount, 1);
  EXPECT_TRUE(mixer.IsPlaying(r.channel));
  // The second start may reuse the channel. Only if it took a new one must the old one have gone
  // quiet.
  if (first != r.channel) {
    EXPECT_FALSE(mixer.IsPlaying(first));
  }
  EXPECT_EQ(s.spinSound[0], 0);

  s.spinSound[0] = 2;
  arena->ProcessSoundRequests();
  EXPECT_EQ(r.channelCount, 0);
  EXPECT_FALSE(mixer.IsPlaying(r.channel));
  EXPECT_EQ(s.spinSound[0], 0);
  s.wrapSound[2] = 2;  // stopping what never played only clears the request
  arena->ProcessSoundRequests();
  EXPECT_EQ(s.wrapSound[2], 0);
}

TEST_F(ArenaSoundsTest, VolumeIsFixedWhenASoundStarts) {
  MakeEffects();
  Load();
  plat::Mixer& mixer = plat::GameMixer();
  GameTypeSettings& s = *arena->settings;
  s.wrapSound[1] = 1;
  arena->ProcessSoundRequests();
  const uint32_t channel = arena->wrapSounds[1].channel;
  EXPECT_FLOAT_EQ(mixer.Volume(channel), 0.15f);
  gMasterVolume = 0.5f;
  arena->ApplyMasterVolume();
  EXPECT_FLOAT_EQ(arena->effectVolume[0], 0.1f);
  EXPECT_FLOAT_EQ(mixer.Volume(channel), 0.15f);  // a loop keeps its start volume
  s.landingSound = 1;
  arena->ProcessSoundRequests();
  // The new start takes the halved master volume: 0.15 x 0.5 = 0.075.
  EXPECT_FLOAT_EQ(mixer.Volume(arena->landingChannel), 0.075f);
}

TEST_F(ArenaSoundsTest, StopEffectChannelsSilencesOnlySpinAndWrap) {
  MakeEffects();
  Load();
  plat::Mixer& mixer = plat::GameMixer();
  GameTypeSettings& s = *arena->settings;
  s.spinSound[3] = 1;
  s.wrapSound[0] = 1;
  s.slideSound = 1;
  arena->ProcessSoundRequests();
  // StopEffectChannels works on the game's own arena.
  std::swap(gArena.spinSounds, arena->spinSounds);
  std::swap(gArena.wrapSounds, arena->wrapSounds);
  StopEffectChannels();
  EXPECT_FALSE(mixer.IsPlaying(gArena.spinSounds[3].channel));
  EXPECT_FALSE(mixer.IsPlaying(gArena.wrapSounds[0].channel));
  EXPECT_TRUE(mixer.IsPlaying(arena->slideChannel));
  EXPECT_EQ(gArena.spinSounds[3].channelCount, 1);  // the list still names it
  // Gives both arenas their own records back, so later tests find gArena as it was. The checks
  // above are EXPECTs, which do not leave the test on failure, so this is always reached.
  std::swap(gArena.spinSounds, arena->spinSounds);
  std::swap(gArena.wrapSounds, arena->wrapSounds);
}

TEST_F(ArenaSoundsTest, MissingSamplesStaySilentWithTheirDiagnostic) {
  Load();  // no files at all
  EXPECT_EQ(arena->landingSample, 0u);
  EXPECT_EQ(arena->spinSounds[0].sample, 0u);
  GameTypeSettings& s = *arena->settings;
  s.landingSound = 1;
  s.spinSound[0] = 1;
  s.wrapSound[3] = 1;
  arena->ambientRequest = 1;
  testing::internal::CaptureStdout();
  arena->ProcessSoundRequests();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Error playing background channel: "), std::string::npos);
  EXPECT_NE(out.find("Error playing spin channel: "), std::string::npos);
  EXPECT_NE(out.find("Error playing wrap channel for the fourth shape: "), std::string::npos);
  // A request is cleared even when nothing could be played, so the next pass does not try it again
  // and repeat the message.
  EXPECT_EQ(s.landingSound, 0);
  EXPECT_EQ(s.spinSound[0], 0);
  EXPECT_EQ(arena->ambientRequest, 0u);
}

// Sound files as the start-up finds them in the run folder: a slide sound
// whose frames turn mono after a stereo start loads whole; files that are no
// sound are refused with one line each (spin and wrap load four times from
// one file, and still say it once), and the game goes on without them.
TEST_F(ArenaSoundsTest, OddSoundFilesLoadAtTheirOwnShapeOrAreRefusedInOneLine) {
  MakeEffects();
  // Two stereo frames and one mono frame of MP3 data under a .wav name, so the loader has to go by
  // the content.
  const std::vector<uint8_t> slide = mp3::Frames({{44100, false, 2}, {44100, true, 1}});
  WriteBytes("ZelSound/effects/slide.wav", slide);
  WriteBytes("ZelSound/effects/line0.WAV", std::vector<uint8_t>(600, 0x41));
  // Twelve bytes: a RIFF header naming WAVE, with no format or data chunk after it.
  WriteBytes("ZelSound/effects/spin.WAV", {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E'});
  std::filesystem::remove("ZelSound/effects/g_over.WAV");  // missing: says nothing
  testing::internal::CaptureStderr();
  Load();
  const std::string said = testing::internal::GetCapturedStderr();

  ASSERT_NE(arena->slideSample, 0u);
  // Three frames of 1152 samples last 3456 / 44100, about 0.078 seconds. One frame either way is
  // allowed, but a load that stopped where the frames turn mono and lost more than that would
  // fail.
  EXPECT_NEAR(plat::GameMixer().Length(arena->slideSample), 3 * 1152 / 44100.0, 1152 / 44100.0);
  EXPECT_NE(arena->slideChannel, 0u);
  EXPECT_EQ(arena->lineSample, 0u);
  EXPECT_EQ(arena->gameOverSample, 0u);
  for (const SoundChannelRecord& r : arena->spinSounds) EXPECT_EQ(r.sample, 0u);
  for (const SoundChannelRecord& r : arena->wrapSounds) EXPECT_NE(r.sample, 0u);
  EXPECT_NE(arena->landingSample, 0u);
  // The whole text is compared, so this also pins the order (line before spin), the single line
  // for four spin records, and the silence about g_over.WAV.
  EXPECT_EQ(said,
            "ZelSound/effects/line0.WAV is not a sound the game can play: the game goes on without "
            "that sound.\n"
            "ZelSound/effects/spin.WAV is not a sound the game can play: the game goes on without "
            "that sound.\n");

  // The sounds that loaded play; the refused ones stay silent.
  GameTypeSettings& s = *arena->settings;
  s.slideSound = 1;
  s.lineSound = 1;
  arena->ProcessSoundRequests();
  EXPECT_TRUE(plat::GameMixer().IsPlaying(arena->slideChannel));
  Step();
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
