// The jukebox panel, headless, with the song list open over a library of
// 20,000 songs: one whole call of the panel (the panel, the search box and
// the list's rows and strip) in search mode, a text that matches few songs
// (so the whole library is searched for a page) and one that matches many.
// Prints the medians beside the target of 1 ms a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "bench/RunFolder.h"
#include "common/ScreenStates.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "jukebox/SongList.h"
#include "jukebox/jukebox.h"
#include "options/SearchText.h"

namespace {

namespace fs = std::filesystem;

double At(std::vector<double> v, double share) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * share))];
}

fs::path gFolder;
int gGameState = 0;

bool PanelReady() {
  if (gGameState == 0) {
    gGameState = -1;
    gFolder = bench::FreshRunFolder();
    fs::current_path(gFolder);
    InitGame(0);
    RunFrame();
    gGameState = 1;
  }
  if (gGameState != 1) return false;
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

void CloseGame() {
  if (gGameState == 0) return;
  gMusicLibrary = MusicLibrary{};
  ShutdownGame();
  bench::RemoveRunFolder(gFolder);
  gGameState = 0;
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
    const auto t0 = std::chrono::steady_clock::now();
    RunJukeboxPanel(0);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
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
  unsetenv("PEXMORA_WINDOWED");
  unsetenv("PEXMORA_QUICK_TUMBLIX");
  setenv("PEXMORA_HEADLESS", "1", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  CloseGame();
  benchmark::Shutdown();
  return 0;
}
