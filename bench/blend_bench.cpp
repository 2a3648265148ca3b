// Every blend mode over a full 800 x 600 frame, beside pixman's nearest
// operator (a solid colour composited onto an r5g6b5 frame) where one exists.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/support/BenchSupport.h"
#include "engine/BlendModes.h"
#ifdef HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int kW = 800, kH = 600;
// In 5-6-5 bits this is red 15 of 31, green 31 of 63 and blue 15 of 31, a middle grey.
constexpr uint16_t kColour = 0x7BEF;
constexpr int kStrength = 180;

// Indexed by mode number, so the order must follow the modes. The benchmarks start at 1 and never
// look up entry 0.
const char* kNames[kBlendModeCount] = {
    "",           "Overlay",   "OverlayV2",   "Multiply",  "Subtractive",   "HardLight", "ColorBurn",
    "SoftSubtr",  "SoftAdd",   "Darken",      "Luminance", "Divide",        "SoftLight", "Exclusion",
    "Desaturate", "SoftLightV2", "Screen",    "Difference", "ContrastDiff", "Sepia",     "Grayscale",
    "GrayscaleV2", "Lighten",  "Additive",    "Saturation", "ColorDodge"};

Surface& Source() {
  static Surface s = [] {
    Surface t(kW, kH);
    bench::PaintNoise(t, 11);
    return t;
  }();
  return s;
}

void BM_Blend(benchmark::State& st) {
  const int mode = static_cast<int>(st.range(0));
  // Static, so one frame serves all the modes and repeated entries instead of being allocated for
  // each.
  static Surface dst(kW, kH);
  const Rect all{0, 0, kW, kH};
  for (auto _ : st) {
    BlendBlit(mode, &Source(), &dst, all, all, 0, kColour, kStrength);
    benchmark::DoNotOptimize(dst.Pixels());
  }
  st.SetLabel(kNames[mode]);
}
// Registers one run per mode, named BM_Blend/1 to BM_Blend/25; the reporter rebuilds these names
// to find the times.
BENCHMARK(BM_Blend)->DenseRange(1, 25)->Unit(benchmark::kMicrosecond);

#ifdef HAVE_PIXMAN
// The pixman operator nearest to each mode, or none.
int PixmanOp(int mode) {
  switch (mode) {
    case 1: case 2: return PIXMAN_OP_OVERLAY;
    case 3: return PIXMAN_OP_MULTIPLY;
    case 5: return PIXMAN_OP_HARD_LIGHT;
    case 6: return PIXMAN_OP_COLOR_BURN;
    case 9: return PIXMAN_OP_DARKEN;
    case 10: return PIXMAN_OP_HSL_LUMINOSITY;
    case 12: case 15: return PIXMAN_OP_SOFT_LIGHT;
    case 13: return PIXMAN_OP_EXCLUSION;
    case 16: return PIXMAN_OP_SCREEN;
    case 17: return PIXMAN_OP_DIFFERENCE;
    case 22: return PIXMAN_OP_LIGHTEN;
    case 23: case 8: return PIXMAN_OP_ADD;
    case 24: return PIXMAN_OP_HSL_SATURATION;
    case 25: return PIXMAN_OP_COLOR_DODGE;
    // Modes without a counterpart, such as 4 or 19, give -1 because 0 is itself a valid pixman
    // operator (clear).
    default: return -1;
  }
}

void BM_Pixman(benchmark::State& st) {
  const int mode = static_cast<int>(st.range(0));
  const int op = PixmanOp(mode);
  // Set up from the noise picture once, then composited in place, so later iterations and modes
  // start from the result of earlier ones.
  static Surface dst = Source();
  pixman_image_t* frame = pixman_image_create_bits(PIXMAN_r5g6b5, kW, kH,
                                                   reinterpret_cast<uint32_t*>(dst.Pixels()), kW * 2);
  // kColour widened to pixman's 16-bit channels: 15 / 31 of 255 is about 0x7B and 31 / 63 about
  // 0x7D, each placed in the high byte. The factor 257 maps 255 to 65535, so 180 becomes 46260.
  const pixman_color_t colour{0x7B00, 0x7D00, 0x7B00, static_cast<uint16_t>(kStrength * 257)};
  pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
  for (auto _ : st) {
    pixman_image_composite32(static_cast<pixman_op_t>(op), solid, nullptr, frame, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::DoNotOptimize(dst.Pixels());
  }
  pixman_image_unref(solid);
  pixman_image_unref(frame);
  st.SetLabel(kNames[mode]);
}
// Registers only modes that have an operator. BM_Pixman casts the result of PixmanOp unchecked, so
// -1 must be kept out here.
void PixmanModes(benchmark::internal::Benchmark* b) {
  for (int m = 1; m <= 25; ++m)
    if (PixmanOp(m) >= 0) b->Arg(m);
}
BENCHMARK(BM_Pixman)->Apply(PixmanModes)->Unit(benchmark::kMicrosecond);
#endif

// Collects the times as the runs are reported and prints the ratios once all are done, since the
// two sides of a ratio come from separate benchmarks.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Repeated runs under one name overwrite each other, so the last one counts. Both benchmarks
    // report in microseconds, which lets the times be divided directly.
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (int m = 1; m <= 25; ++m) {
      // An option that extends the run name, such as a fixed iteration count, would stop these
      // lookups from matching.
      const std::string ours = "BM_Blend/" + std::to_string(m), ref = "BM_Pixman/" + std::to_string(m);
      // Both names are checked before indexing, so modes without a reference are skipped and no
      // zero entry is inserted. With 300 for ours and 600 for pixman it prints 0.50.
      if (times_.count(ours) && times_.count(ref) && times_[ref] > 0)
        std::printf("ratio %-12s ours / pixman = %.2f\n", kNames[m], times_[ours] / times_[ref]);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Declared before the run and passed by address, so it must live until RunSpecifiedBenchmarks
  // returns; that call also triggers Finalize.
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
