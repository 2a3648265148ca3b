// The run-length coding of a whole game-type image, both ways: an image as
// play leaves it (lists of records, ranking tables partly filled), against a
// plain copy of the same 14,068,152 bytes. Each way must stay well under
// 150 ms; the figures are printed with the time in milliseconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "tumblix/GameTypeImage.h"

namespace {

// A lived-in image: every list slot holds a record with its own values, and
// the first table of each mode has ten ranked teams.
const GameTypeImage& LivedInImage() {
  static const std::unique_ptr<GameTypeImage> image = [] {
    auto img = std::make_unique<GameTypeImage>();
    std::strcpy(img->name, "Benchmark");
    uint32_t state = 7;
    auto next = [&state] {
      state = state * 214013u + 2531011u;
      return static_cast<int32_t>((state >> 16) & 0x7FFF);
    };
    auto fill = [&](QuorvelList& list) {
      for (GameTypeRecord& r : list.records) {
        r.lineupSize = next() % 100 + 1;
        for (int32_t& w : r.lineupSlots) w = next() % 8 - 1;
        for (int32_t& w : r.aiWeights) w = next();
        for (float& f : r.comboMultipliers) f = 1.0f + static_cast<float>(next()) / 32768.0f;
      }
    };
    fill(img->commonList);
    for (int b = 0; b < kChallengeBanks; ++b) {
      fill(img->ultimateLists[b]);
      fill(img->timeLists[b]);
      fill(img->linesLists[b]);
    }
    for (int t = 0; t < kRankingEntries; t += 10) {
      for (int r = 0; r < kRankingRanks; ++r) {
        for (ScoringDetails& p : img->rankings[t + r].players) p.totalScore = next() * 10;
      }
    }
    return img;
  }();
  return *image;
}

const uint8_t* Bytes() { return reinterpret_cast<const uint8_t*>(&LivedInImage()); }

void BM_EncodeImage(benchmark::State& state) {
  size_t coded = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out = RleEncode(Bytes(), kGameTypeImageSize);
    coded = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["coded_bytes"] = static_cast<double>(coded);
}
BENCHMARK(BM_EncodeImage)->Unit(benchmark::kMillisecond);

void BM_DecodeImage(benchmark::State& state) {
  const std::vector<uint8_t> coded = RleEncode(Bytes(), kGameTypeImageSize);
  for (auto _ : state) {
    std::vector<uint8_t> out = RleDecode(coded.data(), coded.size());
    if (out.size() != kGameTypeImageSize) state.SkipWithError("wrong size");
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DecodeImage)->Unit(benchmark::kMillisecond);

// The reference: a plain copy of the image into a fresh buffer.
void BM_CopyImage(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> out(Bytes(), Bytes() + kGameTypeImageSize);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_CopyImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_EncodeImage", "BM_CopyImage"}, {"BM_DecodeImage", "BM_CopyImage"}},
                              [](const bench::Times& t) {
                                for (const char* name : {"BM_EncodeImage", "BM_DecodeImage"}) {
                                  const auto it = t.find(name);
                                  if (it == t.end()) continue;
                                  std::printf("%s: %.1f ms (limit 150 ms)%s\n", name, it->second,
                                              it->second < 150.0 ? "" : "  TOO SLOW");
                                }
                              });
}
