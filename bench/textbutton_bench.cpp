// A menu frame's text: fifty text buttons drawn over the back buffer, as the
// option pages and lists draw them every frame, beside one frame's memcpy and
// a keyed blit of a prepared 200 x 24 label per button (what a cached label
// costs at best). The frame's budget for the fifty buttons is 2 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/Display.h"
#include "engine/TextButton.h"

namespace {

constexpr int kButtons = 50;

void EnsureDisplay() {
  if (!gBackBuffer) InitDirectDraw(800, 600, 16, 0);
}

const std::vector<std::string>& Labels() {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> l;
    for (int i = 0; i < kButtons; ++i) {
      char text[64];
      std::snprintf(text, sizeof text, "Option %d: Speed %.2f", i, 1.0 + i * 0.25);
      l.emplace_back(text);
    }
    return l;
  }();
  return labels;
}

void BM_FiftyTextButtons(benchmark::State& st) {
  EnsureDisplay();
  const auto& labels = Labels();
  for (auto _ : st) {
    for (int i = 0; i < kButtons; ++i) {
      const int x = 20 + (i / 25) * 390, y = 10 + (i % 25) * 23;
      benchmark::DoNotOptimize(DrawTextButton(gBackBuffer, labels[i].c_str(), x, y, 360, 22, -16,
                                              "Arial", 0, 11, 4, 0, 0));
    }
  }
}
BENCHMARK(BM_FiftyTextButtons)->Unit(benchmark::kMillisecond);

void BM_FiftyLabelBlits(benchmark::State& st) {
  EnsureDisplay();
  Surface label(200, 24);
  FillSurface(&label, 0x7BEF, nullptr);
  label.SetColorKey(0);
  for (auto _ : st) {
    for (int i = 0; i < kButtons; ++i) {
      const int x = 20 + (i / 25) * 390, y = 10 + (i % 25) * 23;
      const Rect dst{x, y, x + 200, y + 24}, src{0, 0, 200, 24};
      gBackBuffer->Blit(&dst, label, &src, plat::kBlitKeySource);
    }
    benchmark::DoNotOptimize(gBackBuffer->Row(0));
  }
}
BENCHMARK(BM_FiftyLabelBlits)->Unit(benchmark::kMillisecond);

void BM_MemcpyFrame(benchmark::State& st) { bench::CopyFrames(st); }
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_FiftyTextButtons", "BM_FiftyLabelBlits"},
                               {"BM_FiftyTextButtons", "BM_MemcpyFrame"}},
                              [](const bench::Times& t) {
                                const auto it = t.find("BM_FiftyTextButtons");
                                if (it != t.end()) {
                                  std::printf("fifty text buttons: %.3f ms a frame (budget 2 ms)\n",
                                              it->second);
                                }
                              });
}
