// The arena sounds: the effect samples, the dispatcher that serves the
// sound requests once per frame, and the effect volumes.
#include "tumblix/ArenaSounds.h"

#include <cstdio>

#include "common/LevelTables.h"
#include "jukebox/jukebox.h"
#include "platform/Mixer.h"
#include "tumblix/Arena.h"

float gSavedEffectVolume[8] = {0.2f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f};

namespace {

constexpr int kPlaybacks = 5;
enum VolumeSlot { kSpin = 0, kLanding, kLaugh, kWrap, kLine, kSlide, kGameOver, kAmbient };

int ErrorCode() { return static_cast<int>(plat::Mixer::LastError()); }

// A sound file that is there but is no sound the mixer can read is said in
// one line; the game goes on without it. (A missing file says nothing, and
// one that cannot be opened is said by the file layer.)
void SayRefused(const char* path, plat::AudioError error) {
  const char* why = nullptr;
  switch (error) {
    case plat::AudioError::FileFormat: why = "is not a sound the game can play"; break;
    case plat::AudioError::Codec: why = "could not be decoded"; break;
    case plat::AudioError::TooLarge: why = "is too long"; break;
    case plat::AudioError::Unknown: why = "could not be loaded"; break;
    default: return;
  }
  std::fprintf(stderr, "%s %s: the game goes on without that sound.\n", path, why);
}

// Loads a sample and takes its first channel; a failed load leaves both 0
// and, when `say`, says why.
void LoadSingle(const char* path, bool loop, uint32_t* sample, uint32_t* channel, bool say = true) {
  plat::Mixer& mixer = plat::GameMixer();
  *sample = mixer.LoadSample(path, kPlaybacks, plat::kSampleMono | (loop ? static_cast<uint32_t>(plat::kSampleLoop) : 0u));
  if (*sample == 0) {
    if (say) SayRefused(path, plat::Mixer::LastError());
    return;
  }
  *channel = mixer.GetChannel(*sample);
}

// A single sound: served only for a start request, played from its beginning.
void ServeSingle(int32_t& request, uint32_t channel, float volume) {
  if (request != 1) return;
  plat::Mixer& mixer = plat::GameMixer();
  mixer.SetVolume(channel, volume);
  if (channel != 0) mixer.Play(channel, true);
  request = 0;
}

void StopListed(SoundChannelRecord& r) {
  plat::Mixer& mixer = plat::GameMixer();
  const int n = r.channelCount < 0 ? 0 : (r.channelCount > 10 ? 10 : r.channelCount);
  for (int i = 0; i < n; ++i) mixer.Stop(r.channels[i]);
  r.channelCount = 0;
}

// A looping sound: a start stops whatever the record started before, so at
// most one instance plays; a stop silences them all.
template <typename Request>
void ServeListed(Request& request, SoundChannelRecord& r, float volume, const char* failure) {
  if (request == 1) {
    plat::Mixer& mixer = plat::GameMixer();
    StopListed(r);
    r.channel = mixer.GetChannel(r.sample);
    mixer.SetVolume(r.channel, volume);
    if (r.channelCount < 10) r.channels[r.channelCount++] = r.channel;
    if (!mixer.Play(r.channel, true)) std::printf(failure, ErrorCode());
    request = 0;
  } else if (request == 2) {
    StopListed(r);
    request = 0;
  }
}

}  // namespace

void Arena::LoadEffectSounds() {
  LoadSingle("ZelSound/effects/slide.wav", false, &slideSample, &slideChannel);
  LoadSingle("ZelSound/effects/line0.WAV", false, &lineSample, &lineChannel);
  LoadSingle("ZelSound/effects/laugh.WAV", false, &laughSample, &laughChannel);
  LoadSingle("ZelSound/effects/landing1.WAV", false, &landingSample, &landingChannel);
  // One sample for each shape, from one file: a refusal is said once.
  for (int i = 0; i < 4; ++i) {
    LoadSingle("ZelSound/effects/spin.WAV", true, &spinSounds[i].sample, &spinSounds[i].channel, i == 0);
  }
  for (int i = 0; i < 4; ++i) {
    LoadSingle("ZelSound/effects/wrap.WAV", true, &wrapSounds[i].sample, &wrapSounds[i].channel, i == 0);
  }
  LoadSingle("ZelSound/effects/g_over.WAV", false, &gameOverSample, &gameOverChannel);
}

void Arena::SaveEffectVolumes() {
  for (int i = 0; i < 8; ++i) gSavedEffectVolume[i] = effectVolume[i];
}

void Arena::ApplyMasterVolume() {
  for (int i = 0; i < 8; ++i) effectVolume[i] = gSavedEffectVolume[i] * gMasterVolume;
}

void Arena::LoadLevelSound(int level) {
  if (level < 0 || level >= kMaxLevels) return;
  char path[96];
  std::snprintf(path, sizeof path, "%.63slevel.wav", gLevelFolders[level]);
  LoadSingle(path, true, &levelSound.sample, &levelSound.channel);
}

void Arena::FreeLevelSound() {
  plat::Mixer& mixer = plat::GameMixer();
  if (levelSound.channel != 0) mixer.Stop(levelSound.channel);
  if (levelSound.sample != 0) mixer.FreeSample(levelSound.sample);
  ambientRequest = 0;
  levelSound.sample = 0;
  levelSound.channel = 0;
}

void Arena::ProcessSoundRequests() {
  static const char* const kWrapFailures[4] = {
      "Error playing wrap channel: %d\n", "Error playing wrap channel for the second shape: %d\n",
      "Error playing wrap channel for the third shape: %d\n",
      "Error playing wrap channel for the fourth shape: %d\n"};
  ServeListed(ambientRequest, levelSound, effectVolume[kAmbient], "Error playing background channel: %d\n");
  if (!settings) return;
  GameTypeSettings& s = *settings;
  ServeSingle(s.lineSound, lineChannel, effectVolume[kLine]);
  ServeSingle(s.laughSound, laughChannel, effectVolume[kLaugh]);
  ServeSingle(s.landingSound, landingChannel, effectVolume[kLanding]);
  for (int i = 0; i < 4; ++i) {
    ServeListed(s.spinSound[i], spinSounds[i], effectVolume[kSpin], "Error playing spin channel: %d\n");
  }
  for (int i = 0; i < 4; ++i) ServeListed(s.wrapSound[i], wrapSounds[i], effectVolume[kWrap], kWrapFailures[i]);
  ServeSingle(s.slideSound, slideChannel, effectVolume[kSlide]);
  ServeSingle(s.gameOverSound, gameOverChannel, effectVolume[kGameOver]);
}

void StopEffectChannels() {
  plat::Mixer& mixer = plat::GameMixer();
  for (SoundChannelRecord& r : gArena.spinSounds) mixer.Stop(r.channel);
  for (SoundChannelRecord& r : gArena.wrapSounds) mixer.Stop(r.channel);
}
