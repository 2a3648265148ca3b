// The file link between the game and Sonavox: one 30 ms tick of Sonavox
// (the game's command carried out, songInfo.txt rewritten; limit 0.5 ms) and
// the game's read of songInfo.txt in every frame (limits: 50 us median,
// 1 ms at the 99th percentile).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "sonavox/GameLink.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Shell.h"
#include "tests/ScratchFolder.h"

namespace {

// The folder lives as long as the object. The destructor passes an error code so that a failed
// delete is ignored instead of throwing.
struct Folder {
  std::filesystem::path path;
  Folder() {
    path = scratch::MakeFolder("pexmora-link-bench");
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Builds 40 playlists of 500 songs each, 20,000 in all. The statistics are updated only after the
// last playlist is in.
void MakeLibrary(const std::string& gameFolder) {
  sonavox::ResetProgramState();
  sonavox::gGameFolder = gameFolder;
  for (int p = 0; p < 40; ++p) {
    sonavox::Playlist list;
    list.albumName = "Album " + std::to_string(p);
    for (int s = 0; s < 500; ++s) {
      sonavox::Song song;
      song.songPath = "/home/user/Music/" + list.albumName + "/track_" + std::to_string(s) + ".mid";
      song.musicType = 0;
      list.songs.push_back(song);
    }
    sonavox::gPlaylists.push_back(std::move(list));
  }
  sonavox::UpdateLibraryStats();
  sonavox::gSongTitle = "A Rather Long Song Title Of Some Length";
  sonavox::gFolderTitle = "Album Seven";
}

void BM_GameLinkTick(benchmark::State& state) {
  Folder folder;
  MakeLibrary(folder.path.string());
  // The game's side runs in the game folder and sends as its panel does.
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(folder.path);
  // Argument 0 times a tick with no new command from the benchmark, 1 a tick with one sent just
  // before it. The sending itself is kept out of the time.
  const bool withCommand = state.range(0) != 0;
  for (auto _ : state) {
    if (withCommand) {
      state.PauseTiming();
      SendCompanionCommand("favoritesOnly");
      state.ResumeTiming();
    }
    sonavox::GameLinkTick();
  }
  state.counters["limit_ms"] = 0.5;
  // Must come before `folder` is destroyed, or the process would be left in a deleted directory.
  std::filesystem::current_path(old);
  sonavox::ResetProgramState();
}
BENCHMARK(BM_GameLinkTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadSongInfo(benchmark::State& state) {
  Folder folder;
  MakeLibrary(folder.path.string());
  sonavox::FillSongInfo();
  sonavox::WriteSongInfo("songInfo.txt");
  // The reader gets a full path because this benchmark, unlike the tick's, does not change the
  // working directory.
  const std::string path = folder.path.string() + "/songInfo.txt";
  SongInfoRecord record;
  std::vector<double> us;
  for (auto _ : state) {
    // Each read is timed by hand, since the library's own time is an average over the iterations
    // and gives no percentiles.
    const auto t0 = std::chrono::steady_clock::now();
    ReadSongInfo(&record, path.c_str());
    const auto t1 = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(us.begin(), us.end());
  // Indexes into the sorted times: with 200 reads the median is us[100] and the 99th percentile
  // us[198]; with a single read both are us[0].
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["limit_median_us"] = 50;
  state.counters["limit_p99_us"] = 1000;
  sonavox::ResetProgramState();
}
BENCHMARK(BM_ReadSongInfo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
