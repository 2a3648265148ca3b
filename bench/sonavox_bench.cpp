// Sonavox's library at 50,000 songs: the song choice against 10,000 history
// entries with the whole history compared, the search rebuild, and
// musicLibraryCache.json written and read. Limits: 20 ms, 30 ms, 0.5 s each.
// Then Sonavox's whole start and exit with a library of 2,008 songs and
// 2,000 or 20,000 favourites kept for songs that are away (a disk not
// mounted): 1 s each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "sonavox/Json.h"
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

// Starts from reset state and a fixed seed, so each benchmark that calls it measures the same
// library. The path's ending and musicType come from the same s % 3, so song 4 is an .mp3 of type
// 1. Every tenth song is a favourite: 50 in a list, 5,000 in all.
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
  // The statistics are worked out only once all lists are in place, and the two pick counts set
  // below must match the sizes of the library just built.
  UpdateLibraryStats();
  gPickSongCount = kPlaylists * kSongsPerPlaylist;
  gPickPlaylistCount = kPlaylists;
  rawMIDI = rawMP3 = rawTracker = rawFav = 50;
  gFirstPick = 0;
}

void BM_ChooseNextSong(benchmark::State& state) {
  MakeLibrary();
  historyDepth = -1;
  // Song and list together are different for each entry: i = 1,234 gives song 234 of list 2. The
  // 10,000 entries therefore cover the first 20 lists completely and leave the other 80 untouched.
  for (int i = 0; i < 10000; ++i) PushHistory(i % 3, i % kSongsPerPlaylist, i / kSongsPerPlaylist);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChooseNextSong());
    // Takes the newest entry off after each choice and lowers the separate count with it, so the
    // history does not grow from one iteration to the next.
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
  // The number of matches of the last rebuild, printed so that a change in time can be told from a
  // change in the amount found.
  state.counters["results"] = static_cast<double>(gSearchResults.size());
  state.counters["limit_ms"] = 30;
}
BENCHMARK(BM_RebuildSearchResults)->Unit(benchmark::kMillisecond);

// The cache gets a folder of its own because the benchmarks afterwards delete the parent folder of
// this path with everything in it. Without a scratch folder the bare name is used, relative to the
// current folder.
std::string ScratchCache() {
  const std::string folder = scratch::MakeFolder("sonavox-bench");
  if (folder.empty()) return "musicLibraryCache.json";
  return folder + "/musicLibraryCache.json";
}

void BM_WriteLibraryCache(benchmark::State& state) {
  MakeLibrary();
  gLibraryCacheName = ScratchCache();
  for (auto _ : state) WriteLibraryCacheJson();
  // The size has to be read before the folder goes: this form of file_size throws when the file is
  // missing.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(gLibraryCacheName));
  state.counters["limit_ms"] = 500;
  std::filesystem::remove_all(std::filesystem::path(gLibraryCacheName).parent_path());
}
BENCHMARK(BM_WriteLibraryCache)->Unit(benchmark::kMillisecond);

void BM_ReadLibraryCache(benchmark::State& state) {
  MakeLibrary();
  gLibraryCacheName = ScratchCache();
  // One write before the loop gives the reads their file, and its time is not measured.
  WriteLibraryCacheJson();
  size_t songs = 0;
  for (auto _ : state) {
    const std::vector<Playlist> read = ReadLibraryCacheJson();
    // Counted afresh in each iteration, so the counter shows the songs of one read and not the sum
    // of them all.
    songs = 0;
    for (const Playlist& p : read) songs += p.songs.size();
  }
  state.counters["songs"] = static_cast<double>(songs);
  state.counters["limit_ms"] = 500;
  std::filesystem::remove_all(std::filesystem::path(gLibraryCacheName).parent_path());
}
BENCHMARK(BM_ReadLibraryCache)->Unit(benchmark::kMillisecond);

// A game folder with Sonavox's folder below it, as a player's are after a
// run: a library of 2,008 songs (one in ten a favourite), MusicSettings.json
// listing its folder, favorite.json with the library's favourites and
// `kept` more for songs on a disk that is away, and the game's SongFavs.txt
// as that run published it.
class KeptFavouritesRun {
 public:
  // Only builds the texts of the four files in memory; Prepare puts them on disk. The folders are
  // made here once and serve every iteration.
  explicit KeptFavouritesRun(int kept) {
    root_ = scratch::MakeFolder("sonavox-bench-kept");
    game_ = root_ + "/game";
    base_ = game_ + "/Sonavox";
    std::filesystem::create_directories(base_);
    const std::string music = game_ + "/music";
    Json playlists = Json::array();
    Json favorites = Json::array();
    std::string songFavs;
    // Enters one favourite in both the JSON list and the SongFavs.txt text, so the two files agree
    // on type, song, list, count and path. A line of the text reads like "1 10 0 2 path" and ends
    // with a carriage return and a line feed.
    const auto favorite = [&](int type, int song, int list, const std::string& path) {
      favorites.push_back({{"favoriteCount", 2}, {"plistIndex", list}, {"songIndex", song},
                           {"songPath", path}, {"songType", type}});
      songFavs += std::to_string(type) + " " + std::to_string(song) + " " + std::to_string(list) + " 2 " + path +
                  "\r\n";
    };
    constexpr int kLists = 8, kSongs = 251;  // 2,008 songs
    for (int p = 0; p < kLists; ++p) {
      Json songs = Json::array();
      for (int s = 0; s < kSongs; ++s) {
        const std::string path = music + "/Album_" + std::to_string(p) + "/Disc/Track_" + std::to_string(s) + ".mid";
        // Songs 0, 10 and so on to 250 are favourites: 26 in each list, 208 in the eight lists.
        const bool fav = s % 10 == 0;
        songs.push_back({{"favoriteCount", fav ? 2 : 0}, {"isFavorite", fav ? 1 : 0}, {"musicType", 0},
                         {"playCount", s % 7}, {"songPath", path}});
        if (fav) favorite(1, s, p, path);
      }
      playlists.push_back({{"albumName", "Album_" + std::to_string(p)}, {"favoriteCount", 0}, {"iRadioMode", 0},
                           {"isFavorite", 0}, {"songs", std::move(songs)}});
    }
    // The kept favourites are numbered from list 8, just after the library's lists 0 to 7, with
    // 300 to a list: k = 301 becomes song 1 of list 9, in Album_1. Their paths lie outside the
    // music folder, so they match no song of the library.
    for (int k = 0; k < kept; ++k)
      favorite(3, k % 300, 8 + k / 300, "/media/Away Disk/Collection/Album_" + std::to_string(k / 300) + "/Song_" +
                                            std::to_string(k) + "_Title.mp3");
    Json library;
    library["playlists"] = std::move(playlists);
    Json favoriteFile;
    favoriteFile["favorites"] = std::move(favorites);
    files_ = {{base_ + "/musicLibraryCache.json", DumpJson(library)},
              {base_ + "/favorite.json", DumpJson(favoriteFile)},
              {base_ + "/MusicSettings.json", "{\"directoryPaths\": [\"" + music + "\"]}"},
              {game_ + "/SongFavs.txt", songFavs}};
  }
  // Prepare has made a folder below root_ the current one, so the process moves out before the
  // tree is deleted. The error codes keep a failed removal from throwing out of the destructor.
  ~KeptFavouritesRun() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(ec), ec);
    std::filesystem::remove_all(root_, ec);
  }
  // A fresh process in the folders as they were made.
  void Prepare() {
    // Writes all four files anew before each start, because the exit of the iteration before may
    // have changed them. Each stream is a temporary that closes at the end of its statement, so
    // the text is on file before the program's state is prepared.
    for (const auto& [path, text] : files_) std::ofstream(path, std::ios::binary) << text;
    ResetProgramState();
    std::filesystem::current_path(base_);
    PrepareProcess();
  }
  // What the program says on its two streams goes nowhere while it runs.
  struct Quiet {
    // Flushes first, so that text already buffered still reaches the real streams. The two
    // descriptors are then copied for the destructor and pointed at /dev/null; if that cannot be
    // opened, output goes on as before.
    Quiet() {
      std::cout.flush();
      std::fflush(nullptr);
      const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      for (int fd : {1, 2}) {
        saved[fd - 1] = ::dup(fd);
        if (nowhere >= 0) ::dup2(nowhere, fd);
      }
      if (nowhere >= 0) ::close(nowhere);
    }
    ~Quiet() {
      // This flush must come before the descriptors are put back, or text still buffered from the
      // silent part would appear in the benchmark's own output.
      std::cout.flush();
      std::cerr.flush();
      std::fflush(nullptr);
      for (int fd : {1, 2}) {
        // A negative value means the copy failed, so there is nothing to restore for this stream.
        if (saved[fd - 1] < 0) continue;
        ::dup2(saved[fd - 1], fd);
        ::close(saved[fd - 1]);
      }
    }
    // Index 0 holds standard output (descriptor 1) and index 1 standard error (descriptor 2).
    int saved[2] = {-1, -1};
  };

 private:
  std::string root_, game_, base_;
  std::vector<std::pair<std::string, std::string>> files_;
};

// Times RunStartUp, together with the small cost of silencing the streams. The shut-down still
// runs in every iteration, with the clock stopped, so that each start is followed by its exit.
void BM_StartWithKeptFavourites(benchmark::State& state) {
  KeptFavouritesRun run(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    run.Prepare();
    state.ResumeTiming();
    {
      KeptFavouritesRun::Quiet quiet;
      RunStartUp();
      state.PauseTiming();
      SaveAllAndShutdown();
    }
    // The clock was stopped inside the block and has to run again before the next iteration, which
    // begins by pausing it.
    state.ResumeTiming();
  }
  state.counters["kept"] = static_cast<double>(gKeptSongFavs.size());
  state.counters["limit_ms"] = 1000;
}
BENCHMARK(BM_StartWithKeptFavourites)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The reverse of the start benchmark: the clock stands still for the preparation and the start,
// and runs for SaveAllAndShutdown alone. Restoring the streams is left out as well, since the
// pause comes before quiet is destroyed.
void BM_ExitWithKeptFavourites(benchmark::State& state) {
  KeptFavouritesRun run(static_cast<int>(state.range(0)));
  size_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run.Prepare();
    {
      KeptFavouritesRun::Quiet quiet;
      RunStartUp();
      state.ResumeTiming();
      SaveAllAndShutdown();
      state.PauseTiming();
    }
    // Read after the exit and before the next Prepare resets the program's state.
    written = gSongFavTable.size();
    state.ResumeTiming();
  }
  state.counters["favourites"] = static_cast<double>(written);
  state.counters["limit_ms"] = 1000;
}
BENCHMARK(BM_ExitWithKeptFavourites)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
