// The audio start-up and release of the game's music engine.
#include "jukebox/jukebox.h"
#include "platform/Mixer.h"
#include "tumblix/Arena.h"

float gMusicVolume = 0.5f;
float gMasterVolume = 1.0f;

int InitJukebox(int, int) {
  plat::Mixer& mixer = plat::GameMixer();
  if (!mixer.IsOpen()) mixer.Open();
  gArena.LoadEffectSounds();
  gArena.SaveEffectVolumes();
  return 1;
}

void FreeJukeboxAudio() { plat::GameMixer().Close(); }
