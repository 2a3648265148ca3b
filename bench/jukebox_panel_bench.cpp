// The jukebox panel, headless, with the song list open over a library of
// 20,000 songs: one whole call of the panel (the panel, the search box and
// the list's rows and strip) in search mode, a text that matches few songs
// (so the whole library is searched for a page) and one that matches many.
// Prints the medians beside the target of 1 ms a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/support/BenchSupport.h"
#include "common/ScreenStates.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "jukebox/SongList.h"
#include "jukebox/jukebox.h"
#include "options/SearchText.h"

namespace {

using bench::At;

bool StartGame() {
  InitGame(0);
  RunFrame();
  return true;
}

// The library built here goes before the shut-down.
void DropLibrary() { gMusicLibrary = MusicLibrary{}; }

bool PanelReady() {
  if (!bench::GameReady({.setUp = StartGame, .beforeShutdown = DropLibrary})) return false;
  gMusicLibrary = MusicLibrary{};
  gMusicLibrary.loaded = true;
  static const char* const kWords[] = {"night", "drive", "ocean", "ember", "glass", "river", "quiet", "storm"};
  for (int i = 0; i < 20000; ++i) {
    if (i % 500 == 0) {
      gMusicLibrary.folders.emplace_back();
      gMusicLibrary.folders.back().name = "Album " + std::to_string(i / 500);
    }
    MusicFolder& f = gMusicLibrary.folders.back();
    JukeboxSong song;
    song.path = "/home/player/Music/MIDI Songs/" + f.name + "/" + kWords[i % 8] + "_" + kWords[(i / 8) % 8] +
                "_number" + std::to_string(i) + ".mid";
    song.musicType = 0;
    f.songs.push_back(song);
    f.songCount = static_cast<int32_t>(f.songs.size());
  }
  gSongCountTotal = 20000;
  gOwnMusicEngine = 0;
  gArena.screenState = ScreenMainMenu;
  gSongListOpen = 1;
  return true;
}

void RunSearch(benchmark::State& state, const char* text, const char* what) {
  if (!PanelReady()) {
    state.SkipWithError("the game could not be started");
    return;
  }
  std::snprintf(gSearchText, kSearchTextSize, "%s", text);
  RunJukeboxPanel(0);  // the first call makes the names
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(bench::TimeMs([] { RunJukeboxPanel(0); }));
  }
  state.counters["median_us"] = At(ms, 0.5) * 1e3;
  std::printf("Jukebox panel with the song list, search %s over 20,000 songs (%d rows): %.3f ms median, %.3f ms at "
              "the 99th percentile (target 1 ms)\n",
              what, gSongListShown.rows, At(ms, 0.5), At(ms, 0.99));
}

void BM_PanelSearchFew(benchmark::State& state) { RunSearch(state, "number1999", "matching few"); }
BENCHMARK(BM_PanelSearchFew)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_PanelSearchMany(benchmark::State& state) { RunSearch(state, "OCEAN", "matching many"); }
BENCHMARK(BM_PanelSearchMany)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::ForceHeadless();
  return bench::RunGameBenchmarks(argc, argv);
}
