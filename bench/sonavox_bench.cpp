// Sonavox's library at 50,000 songs: the song choice against 10,000 history
// entries with the whole history compared, the search rebuild, and
// musicLibraryCache.json written and read. Limits: 20 ms, 30 ms, 0.5 s each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/SongChoice.h"
#include "tests/ScratchFolder.h"

using namespace sonavox;

namespace {

constexpr int kPlaylists = 100;
constexpr int kSongsPerPlaylist = 500;

void MakeLibrary() {
  ResetProgramState();
  ResetSongChoice(42);
  const char* kinds[] = {".mid", ".mp3", ".xm"};
  for (int p = 0; p < kPlaylists; ++p) {
    Playlist list;
    list.albumName = "Album_" + std::to_string(p);
    for (int s = 0; s < kSongsPerPlaylist; ++s) {
      Song song;
      song.songPath = "/home/user/Music/" + list.albumName + "/Disc_One/track_" + std::to_string(s) +
                      "_SomeTitle" + kinds[s % 3];
      song.musicType = s % 3;
      song.isFavorite = s % 10 == 0;
      song.favoriteCount = s % 10 == 0 ? 2 : 0;
      list.songs.push_back(std::move(song));
    }
    list.songCount = kSongsPerPlaylist;
    gPlaylists.push_back(std::move(list));
  }
  UpdateLibraryStats();
  gPickSongCount = kPlaylists * kSongsPerPlaylist;
  gPickPlaylistCount = kPlaylists;
  rawMIDI = rawMP3 = rawTracker = rawFav = 50;
  gFirstPick = 0;
}

void BM_ChooseNextSong(benchmark::State& state) {
  MakeLibrary();
  historyDepth = -1;
  for (int i = 0; i < 10000; ++i) PushHistory(i % 3, i % kSongsPerPlaylist, i / kSongsPerPlaylist);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChooseNextSong());
    gHistory.pop_back();
    --gHistoryCount;
  }
  state.counters["limit_ms"] = 20;
}
BENCHMARK(BM_ChooseNextSong)->Unit(benchmark::kMillisecond);

void BM_RebuildSearchResults(benchmark::State& state) {
  MakeLibrary();
  std::strcpy(gSearchText, "TRACK 1");
  for (auto _ : state) {
    RebuildSearchResults();
    benchmark::DoNotOptimize(gSearchResults.data());
  }
  state.counters["results"] = static_cast<double>(gSearchResults.size());
  state.counters["limit_ms"] = 30;
}
BENCHMARK(BM_RebuildSearchResults)->Unit(benchmark::kMillisecond);

std::string ScratchCache() {
  const std::string folder = scratch::MakeFolder("sonavox-bench");
  if (folder.empty()) return "musicLibraryCache.json";
  return folder + "/musicLibraryCache.json";
}

void BM_WriteLibraryCache(benchmark::State& state) {
  MakeLibrary();
  gLibraryCacheName = ScratchCache();
  for (auto _ : state) WriteLibraryCacheJson();
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(gLibraryCacheName));
  state.counters["limit_ms"] = 500;
  std::filesystem::remove_all(std::filesystem::path(gLibraryCacheName).parent_path());
}
BENCHMARK(BM_WriteLibraryCache)->Unit(benchmark::kMillisecond);

void BM_ReadLibraryCache(benchmark::State& state) {
  MakeLibrary();
  gLibraryCacheName = ScratchCache();
  WriteLibraryCacheJson();
  size_t songs = 0;
  for (auto _ : state) {
    const std::vector<Playlist> read = ReadLibraryCacheJson();
    songs = 0;
    for (const Playlist& p : read) songs += p.songs.size();
  }
  state.counters["songs"] = static_cast<double>(songs);
  state.counters["limit_ms"] = 500;
  std::filesystem::remove_all(std::filesystem::path(gLibraryCacheName).parent_path());
}
BENCHMARK(BM_ReadLibraryCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
