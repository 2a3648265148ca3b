// The game's own music engine on the game thread, on the manual null device
// with the shipped songs and fonts: a frame with a song change (a new MIDI
// song and a font swap; bound 5 ms) and the music upkeep of a frame without
// one (the release step, the "Music" switch and the song-end checks; bound
// 50 µs). Each is reported beside its bound.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/RunFrame.h"
#include "common/FrameState.h"
#include "engine/FrameTiming.h"
#include "jukebox/MusicLibrary.h"
#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "jukebox/SoundFonts.h"
#include "jukebox/jukebox.h"
#include "platform/Mixer.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"

namespace {

GameTypeSettings gBenchSettings{};

// The shipped MIDI songs (or, with files, the MP3, M4A and FLAC songs) as one
// folder, the engine started in the run folder.
bool StartEngine(int32_t songsPerFont, bool files = false) {
  std::filesystem::current_path(PEXMORA_RUN_DIR);
  gJukeboxAudioOptions = {.rate = 44100, .forceNull = true, .manualStep = true};
  gArena.settings = &gBenchSettings;
  gBenchSettings.music = 1;
  gMusicOptionSeen = 1;
  gOwnMusicEngine = 1;
  gShuffleGame = 0;
  gSongsPerSoundFontGame = songsPerFont;
  gSongPlayMin = 60;
  gSongPlayMax = 150;
  MusicFolder folder;
  folder.name = files ? "Open Road" : "Evening Tunes";
  const char* midi[] = {"short_Hop.mid", "my_best_songAgain.mid", "walk_in_the_Park.mid"};
  const char* songs[] = {"quick_Note.m4a", "my_best_songAgain.mp3", "river_Song.flac"};
  for (const char* name : files ? songs : midi) {
    JukeboxSong s;
    s.path = std::string(files ? "ZelSound/Mp3 Songs/Open Road/" : "ZelSound/MIDI Songs/Evening Tunes/") + name;
    s.musicType = files ? 1 : 0;
    folder.songs.push_back(s);
  }
  gMusicLibrary.folders = {folder};
  gMusicLibrary.loaded = true;
  CountMusicLibrary();
  return InitJukebox() == 1 && gMusicStream != 0;
}

void StopEngine() {
  FreeJukeboxAudio();
  ResetJukeboxPlayback();
  gArena.settings = nullptr;
}

// Bound: 5 ms for the frame's song change.
void BM_JukeboxSongChangeWithFontSwap(benchmark::State& st) {
  if (!StartEngine(1)) {
    st.SkipWithError("the shipped songs or fonts are missing: build the assets");
    StopEngine();
    return;
  }
  for (auto _ : st) {
    PlayNextJukeboxSong();
    st.PauseTiming();
    if (gMidiSinceFontChangeGame != 0) st.SkipWithError("no font swap");
    while (gFadeCleanupPending) ReleaseFadedSide();
    st.ResumeTiming();
  }
  st.counters["bound_ms"] = 5;
  StopEngine();
}
BENCHMARK(BM_JukeboxSongChangeWithFontSwap)->Unit(benchmark::kMillisecond)->Iterations(12);

// The same change between sampled songs (no font), beside it.
void BM_JukeboxSongChangeOfFileSongs(benchmark::State& st) {
  if (!StartEngine(1, true)) {
    st.SkipWithError("the shipped songs or fonts are missing: build the assets");
    StopEngine();
    return;
  }
  for (auto _ : st) {
    PlayNextJukeboxSong();
    st.PauseTiming();
    while (gFadeCleanupPending) ReleaseFadedSide();
    st.ResumeTiming();
  }
  st.counters["bound_ms"] = 5;
  StopEngine();
}
BENCHMARK(BM_JukeboxSongChangeOfFileSongs)->Unit(benchmark::kMillisecond)->Iterations(12);

// Bound: 50 µs for the music upkeep of a frame without a change.
void BM_JukeboxUpkeepOfAFrame(benchmark::State& st) {
  if (!StartEngine(2)) {
    st.SkipWithError("the shipped songs or fonts are missing: build the assets");
    StopEngine();
    return;
  }
  const int32_t picks = gHistoryCountGame;
  for (auto _ : st) {
    ReleaseFadedSide();
    UpdateMusicOption();
    KeepMusicGoing();
    benchmark::DoNotOptimize(gTextBuffer);
  }
  if (gHistoryCountGame != picks) st.SkipWithError("a song changed during the upkeep");
  st.counters["bound_us"] = 50;
  StopEngine();
}
BENCHMARK(BM_JukeboxUpkeepOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
