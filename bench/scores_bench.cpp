// Writing a game-type bank as a confirmed name does: 800 entries (563,200
// bytes) whole to a temporary name in a scratch "hs" folder and renamed over
// the old file, with the statistics file of a four-player table beside it.
// Prints the mean time of a bank save beside its 20 ms target.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/support/BenchSupport.h"
#include "common/DataFiles.h"
#include "common/FrontEnd.h"
#include "scores/ScoreTables.h"
#include "tests/ScratchFolder.h"

namespace {

struct ScratchFolder {
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::path folder;
  ScratchFolder() {
    const std::string made = scratch::MakeFolder("pexmora-scores-bench");
    if (made.empty()) std::abort();
    folder = made;
    std::filesystem::current_path(folder);
    DataFiles::MakeScoreFolder();
  }
  ~ScratchFolder() {
    std::filesystem::current_path(old);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BankSave(benchmark::State& state) {
  ScratchFolder scratch;
  auto fe = std::make_unique<FrontEnd>();
  for (int i = 0; i < kHighScoreEntries; ++i) {
    std::snprintf(fe->scoreTables[i].name, sizeof fe->scoreTables[i].name, "player %d", i);
    fe->scoreTables[i].stats.totalScore = 100000 - i;
  }
  fe->dataFiles.SaveHighScores(fe->scoreTables, 1);  // the file as a second save finds it
  for (auto _ : state) {
    fe->scoreTables[0].stats.totalScore++;
    benchmark::DoNotOptimize(fe->dataFiles.SaveHighScores(fe->scoreTables, 1));
  }
}
BENCHMARK(BankSave)->Unit(benchmark::kMillisecond);

void StatsFileSave(benchmark::State& state) {
  ScratchFolder scratch;
  auto fe = std::make_unique<FrontEnd>();
  const std::string path = StatsFilePath(7, 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(fe->dataFiles.SaveStats(path.c_str(), fe->statsFileBuffers.fourPlayers, 40));
  }
}
BENCHMARK(StatsFileSave)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {}, [](const bench::Times& times) {
    if (const auto t = times.find("BankSave"); t != times.end()) {
      std::printf("game-type bank save: %.3f ms (target under 20 ms)\n", t->second);
    }
  });
}
