// The audio start-up and release of the game's music engine.
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "common/LevelTables.h"
#include "platform/Mixer.h"
#include "tumblix/Arena.h"

float gMusicVolume = 0.5f;
float gMasterVolume = 1.0f;
int32_t gFadeDurationMs = 4000;
int32_t gSongPlayMin = 60, gSongPlayMax = 150;
int32_t gSongTypeWeights[4] = {50, 50, 50, 50};
int32_t gSongsPerSoundFontGame = 2;
char gJukeboxSongPath[kSongPathSize] = {};

namespace {

void StartAudio() {
  plat::Mixer& mixer = plat::GameMixer();
  if (!mixer.IsOpen()) mixer.Open();
  gArena.LoadEffectSounds();
}

}  // namespace

int InitJukebox(int, int) {
  // The library is built once a run, in both modes: the song list shows it
  // and, with Sonavox, its indices are Sonavox's.
  BuildMusicLibrary();
  StartAudio();
  gArena.SaveEffectVolumes();
  // The level in force was loaded before the audio started: its ambient
  // loop is loaded now, and its start request stands.
  const bool level = gLevelNumber >= 0 && gLevelNumber < kMaxLevels;
  if (level && gLevelHasSound[gLevelNumber] == 1 && gArena.levelSound.sample == 0 && plat::GameMixer().IsOpen()) {
    gArena.LoadLevelSound(gLevelNumber);
    gArena.ambientRequest = 1;
  }
  return 1;
}

void FreeJukeboxAudio() { plat::GameMixer().Close(); }

int RestartJukebox(int) {
  StopJukeboxStreams(0);
  StopEffectChannels();
  FreeJukeboxAudio();
  StartAudio();
  return 1;
}

uint32_t gMusicStream = 0;

void ApplyMusicStreamVolume(float volume) {
  if (gMusicStream == 0) return;
  plat::GameMixer().SetVolume(gMusicStream, volume);
}
