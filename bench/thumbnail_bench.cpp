// The level editor's thumbnails: rebuilding those of 100 pictures of
// 800 x 600 (budget 2 s) and loading 100 thumbnails (budget 100 ms). Each
// prints its median beside its budget, and the load beside a plain read of
// the same files as a reference.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "scenery/editors/Thumbnails.h"
#include "tools/BmpWriter.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// One scratch folder holding the hundred pictures, filled by the constructor and deleted by the
// destructor. Each benchmark function keeps its own as a local, so filling it happens before the
// timed loop.
struct Folder {
  fs::path path;
  Folder() {
    const std::string made = scratch::MakeFolder("pexmora-thumbs");
    // An empty path would turn the file names below into relative ones, and the pictures would
    // land in the working directory.
    if (made.empty()) std::abort();
    path = made;
    std::vector<bmp::Rgb8> px(800 * 600);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        px[y * 800 + x] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x + y)};
    // Encoded once and written a hundred times: 800 x 600 x 3 is 1,440,000 bytes of pixels a file,
    // about 144 MB in all.
    const std::vector<uint8_t> bytes = bmp::Encode24(800, 600, px);
    for (int n = 0; n < 100; ++n) {
      std::ofstream out(path / ("pic" + std::to_string(n) + ".bmp"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  ~Folder() {
    // With an error code, remove_all reports a failed delete instead of throwing filesystem_error,
    // which would end the program if it left a destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

using bench::Median;
using bench::TimeMs;

void BM_BuildHundredThumbnails(benchmark::State& state) {
  gUiScale = 1.0f;
  Folder folder;
  std::vector<double> times;
  for (auto _ : state) times.push_back(TimeMs([&] { BuildThumbnails(folder.path.c_str()); }));
  const double median = Median(times);
  state.counters["median_ms"] = median;
  // A median of 500 ms gives 0.25 here; a value above 1 is over budget.
  state.counters["share_of_2s_budget"] = median / 2000.0;
}
BENCHMARK(BM_BuildHundredThumbnails)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LoadHundredThumbnails(benchmark::State& state) {
  gUiScale = 1.0f;
  Folder folder;
  // Must run before the loop, which opens the .tmp files expected from this call; its time is not
  // counted.
  BuildThumbnails(folder.path.c_str());
  std::vector<double> times, reads;
  for (auto _ : state) {
    times.push_back(TimeMs([&] {
      for (int n = 0; n < 100; ++n) {
        BOB bob;
        const std::string p = (folder.path / ("pic" + std::to_string(n) + ".tmp")).string();
        if (LoadThumbnail(&bob, p.c_str()) != 1) state.SkipWithError("thumbnail not loaded");
        // Inside the timed part, so the figure covers releasing each picture as well as loading
        // it.
        DestroyBob(&bob);
      }
    }));
    reads.push_back(TimeMs([&] {
      for (int n = 0; n < 100; ++n) {
        std::ifstream in(folder.path / ("pic" + std::to_string(n) + ".tmp"), std::ios::binary);
        std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
        // Keeps the compiler from treating the buffer as unused and dropping work from the
        // reference read.
        benchmark::DoNotOptimize(b.data());
      }
    }));
  }
  const double median = Median(times);
  state.counters["median_ms"] = median;
  state.counters["share_of_100ms_budget"] = median / 100.0;
  state.counters["plain_read_ms"] = Median(reads);
}
BENCHMARK(BM_LoadHundredThumbnails)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
