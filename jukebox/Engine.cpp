// The audio start-up and release of the game's music engine.
#include "jukebox/jukebox.h"
#include "common/LevelTables.h"
#include "platform/Mixer.h"
#include "tumblix/Arena.h"

float gMusicVolume = 0.5f;
float gMasterVolume = 1.0f;

int InitJukebox(int, int) {
  plat::Mixer& mixer = plat::GameMixer();
  if (!mixer.IsOpen()) mixer.Open();
  gArena.LoadEffectSounds();
  gArena.SaveEffectVolumes();
  // The level in force was loaded before the audio started: its ambient
  // loop is loaded now, and its start request stands.
  const bool level = gLevelNumber >= 0 && gLevelNumber < kMaxLevels;
  if (level && gLevelHasSound[gLevelNumber] == 1 && gArena.levelSound.sample == 0 && mixer.IsOpen()) {
    gArena.LoadLevelSound(gLevelNumber);
    gArena.ambientRequest = 1;
  }
  return 1;
}

void FreeJukeboxAudio() { plat::GameMixer().Close(); }
