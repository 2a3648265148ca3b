// The audio start-up and restart of the game's music engine: the mixer, the
// sound fonts, the library (built once a run), the first song and the arena's
// effect sounds.
#include <cstdio>

#include "common/LevelTables.h"
#include "jukebox/Playback.h"
#include "jukebox/SoundFonts.h"
#include "jukebox/jukebox.h"
#include "platform/Dialog.h"
#include "platform/Files.h"
#include "platform/Mixer.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"

float gMusicVolume = 0.5f;
float gMasterVolume = 1.0f;
int32_t gFadeDurationMs = 4000;
int32_t gSongPlayMin = 60, gSongPlayMax = 150;
int32_t gSongTypeWeights[4] = {50, 50, 50, 50};
int32_t gSongsPerSoundFontGame = 2;
char gJukeboxSongPath[kSongPathSize] = {};

namespace {

// A start-up failure: the message box, and nothing after it runs.
int Fail(const char* text) {
  plat::ShowError(text);
  return 0;
}

}  // namespace

int InitJukebox() {
  // The plug-ins of the audio library are built into the mixer.
  plat::Mixer& mixer = plat::GameMixer();
  if (!mixer.IsOpen() && !mixer.Open(gJukeboxAudioOptions)) return Fail("Can't initialize device");
  ListSoundFonts();
  if (gSoundFontCountGame < 1) return Fail("No soundfonts found");
  char path[kSoundFontNameSize + 32];
  SoundFontPathGame(0, path, static_cast<int>(sizeof path));
  FreeSoundFontsGame();  // a second start on an open mixer
  gMidiFontGame = mixer.MidiFontInit(plat::ResolvePath(path));
  if (gMidiFontGame == 0) return Fail("Failed to load soundfont");
  if (!mixer.MidiStreamSetFont(0, gMidiFontGame)) return Fail("Failed to set soundfont for MIDI stream");
  // The library is built once a run, in both modes: the song list shows it
  // and, with Sonavox, its indices are Sonavox's. A restart keeps the run's
  // play counts and favourite marks.
  BuildMusicLibrary();
  if (gOwnMusicEngine == 1) StartJukeboxMusic();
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

void FreeJukeboxAudio() {
  StopJukeboxStreams(0);
  FreeSoundFontsGame();
  plat::GameMixer().Close();
  gFadeCleanupPending = 0;
}

int RestartJukebox() {
  StopJukeboxStreams(0);
  StopEffectChannels();
  FreeJukeboxAudio();
  InitJukebox();
  return 1;
}

void ApplyMusicStreamVolume(float volume) {
  const uint32_t heard = gSongType == 2 ? (gJukeboxSide == 0 ? gTrackerStream : gTrackerStreamNext)
                                        : (gJukeboxSide == 0 ? gMusicStream : gMusicStreamNext);
  if (heard == 0 || !plat::GameMixer().IsOpen()) return;
  plat::GameMixer().SetVolume(heard, volume);
}
