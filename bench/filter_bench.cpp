// Every screen filter and every slot filter over an 800 x 600 picture, at
// the catalogue's defaults and at their costliest settings, beside memcpy of
// one frame; each is checked against its budget: 3 ms for the filters that
// map pixels on their own, 8 ms for the window filters, 15 ms for ten
// Gaussian iterations and 30 ms for the filters whose result depends on the
// order they visit pixels in (the pencils and the glows of a reduced copy).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/filters/ScreenFilters.h"
#include "platform/Random.h"

namespace {

constexpr int kW = 800, kH = 600;

// A picture with large shapes and noise, as a game frame has both.
const Surface& Source() {
  static const Surface s = [] {
    Surface t(kW, kH);
    plat::RandomState r{5};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int band = ((x / 40) + (y / 30)) % 4;
        t.Row(y)[x] = band == 0 ? static_cast<uint16_t>(r.Next() * 2) : static_cast<uint16_t>(0x18C3 * band + (x & 7));
      }
    return t;
  }();
  return s;
}

// The costliest values of each filter's parameters: (parameter, value).
using Setting = std::vector<std::pair<int, float>>;
const std::map<int, Setting>& ScreenWorst() {
  static const std::map<int, Setting> worst = {
      {1, {{3, 2.0f}}},   {3, {{0, 2.0f}, {1, 2.0f}, {2, 2.0f}}}, {6, {{0, 100}}},
      {11, {{0, 2.0f}}},  {12, {{0, 10}}},  {13, {{0, 1}}},  {14, {{0, 1}}},   {15, {{0, 1}}},
      {20, {{0, 10}, {1, 2.0f}}},  {21, {{0, 10}}},  {23, {{0, 10}}},  {29, {{0, 1}}},
      {33, {{0, 1}}},  {35, {{0, 10}, {1, 10}}},  {36, {{0, 10}}},  {37, {{0, 10}, {1, 1}}},
      {38, {{0, 1.0f}}},  {39, {{0, 1}}},  {42, {{3, 10}, {4, 10}}},  {43, {{0, 10}, {1, 10}, {2, 100}}},
      {44, {{0, 10}}},  {46, {{0, 100}, {1, 10.0f}}},
  };
  return worst;
}
const std::map<int, Setting>& SlotWorst() {
  static const std::map<int, Setting> worst = {
      {1, {{0, 10}, {1, 2.0f}}}, {2, {{0, 100}}},     {3, {{0, 5.0f}}},  {4, {{0, 5.0f}}},
      {5, {{0, 10}}},            {6, {{0, 2.0f}}},    {7, {{0, 1}}},     {11, {{0, 20}}},
      {13, {{0, 2.0f}}},         {15, {{0, 10}, {1, 1}}},
  };
  return worst;
}

void Apply(FilterParam* params, const Setting& s) {
  for (const auto& [k, v] : s) {
    if (params[k].isFloat) params[k].floatValue = v;
    else params[k].intValue = static_cast<int32_t>(v);
  }
}

// Budgets in milliseconds.
double ScreenBudget(int n) {
  switch (n) {
    case 21: return 15.0;
    case 26: case 27: case 37: return 30.0;
    case 20: case 22: case 23: case 24: case 25: case 29: case 33: case 36: case 39: case 42: case 43: return 8.0;
    default: return 3.0;
  }
}
double SlotBudget(int type) {
  switch (type) {
    case 13: case 15: return 30.0;
    case 1: case 4: case 5: case 6: case 7: return 8.0;
    default: return 3.0;
  }
}

void Ready() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  plat::SeedRandom(1);
  InitFilterCatalogue();
}

// range(0): filter number; range(1): 0 defaults, 1 costliest.
void BM_ScreenFilter(benchmark::State& st) {
  Ready();
  const int n = static_cast<int>(st.range(0));
  const bool worst = st.range(1) == 1;
  InitFilterCatalogue();
  if (worst && ScreenWorst().count(n)) Apply(gScreenFilterCatalogue[n].params, ScreenWorst().at(n));
  Surface work(kW, kH);
  for (auto _ : st) {
    st.PauseTiming();
    std::memcpy(work.Pixels(), Source().Pixels(), kW * kH * 2);
    st.ResumeTiming();
    ApplyScreenFilter(n, &work, 0x7BEF);
    benchmark::DoNotOptimize(work.Pixels());
  }
  st.SetLabel(gScreenFilterCatalogue[n].name);
}
BENCHMARK(BM_ScreenFilter)->ArgsProduct({benchmark::CreateDenseRange(1, 46, 1), {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_SlotFilter(benchmark::State& st) {
  Ready();
  const int type = static_cast<int>(st.range(0));
  const bool worst = st.range(1) == 1;
  InitFilterCatalogue();
  gFilterSlotType[0] = type;
  ResetFilterSlot(0);
  if (worst && SlotWorst().count(type)) Apply(gFilterSlotParams[0].params, SlotWorst().at(type));
  Surface work(kW, kH);
  for (auto _ : st) {
    st.PauseTiming();
    std::memcpy(work.Pixels(), Source().Pixels(), kW * kH * 2);
    st.ResumeTiming();
    ApplyFilterSlot(0, &work, 0);
    benchmark::DoNotOptimize(work.Pixels());
  }
  st.SetLabel(gFilterDefinitions[type].name);
}
BENCHMARK(BM_SlotFilter)->ArgsProduct({benchmark::CreateDenseRange(0, 20, 1), {0, 1}})->Unit(benchmark::kMicrosecond);

// The frame's whole pass: copy into the filter sprite, filter, clear, draw back.
void BM_FramePass(benchmark::State& st) {
  Ready();
  InitFilterCatalogue();
  const int n = static_cast<int>(st.range(0));
  gBackBuffer = CreateOffscreenSurface(kW, kH, kSystemMemory, 0);
  CreateBob(&gFilterBob, 0, 0, kW, kH, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16);
  for (auto _ : st) {
    st.PauseTiming();
    std::memcpy(gBackBuffer->Pixels(), Source().Pixels(), kW * kH * 2);
    st.ResumeTiming();
    FilterBackBuffer(n, 0);
    benchmark::DoNotOptimize(gBackBuffer->Pixels());
  }
  DestroyBob(&gFilterBob);
  ReleaseSurface(gBackBuffer);
  gBackBuffer = nullptr;
}
BENCHMARK(BM_FramePass)->Arg(1)->Arg(36)->Unit(benchmark::kMicrosecond);

void BM_MemcpyFrame(benchmark::State& st) { bench::CopyFrames(st); }
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

std::string ScreenName(int n, int worst) {
  return "BM_ScreenFilter/" + std::to_string(n) + "/" + std::to_string(worst);
}
std::string SlotName(int t, int worst) { return "BM_SlotFilter/" + std::to_string(t) + "/" + std::to_string(worst); }

}  // namespace

int main(int argc, char** argv) {
  bench::Pairs pairs;
  for (int n = 1; n <= 46; ++n) pairs.push_back({ScreenName(n, 1), "BM_MemcpyFrame"});
  for (int t = 0; t <= 20; ++t) pairs.push_back({SlotName(t, 1), "BM_MemcpyFrame"});
  return bench::RunWithRatios(argc, argv, pairs, [](const bench::Times& times) {
    int over = 0;
    auto check = [&](const std::string& name, const char* what, int index, int worst, double limit) {
      const auto t = times.find(name);
      if (t == times.end()) return;
      const double ms = t->second / 1000.0;  // the benchmarks report microseconds
      over += ms > limit;
      std::printf("%s %2d %-9s %7.3f ms (limit %4.1f ms) %s\n", what, index, worst ? "costliest" : "defaults", ms,
                  limit, ms <= limit ? "ok" : "OVER");
    };
    for (int n = 1; n <= 46; ++n)
      for (int w : {0, 1}) check(ScreenName(n, w), "screen filter", n, w, ScreenBudget(n));
    for (int t = 0; t <= 20; ++t)
      for (int w : {0, 1}) check(SlotName(t, w), "slot filter  ", t, w, SlotBudget(t));
    std::printf("%d over their budget\n", over);
  });
}
