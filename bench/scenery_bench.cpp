// The picture level's costs: one frame of Render with 20 pictures (five of
// them 800 x 600 and colour-blended, with mirrored and tiled strips and an
// eruption), the scaled preview, and the load of the whole level. Each
// prints its median beside its budget (8 ms, 10 ms, 1 s) and, for the
// frame, the cost of copying one 800 x 600 frame with memcpy as a reference.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "common/LevelTables.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "scenery/LevelScenery.h"
#include "scenery/TimedReload.h"
#include "tools/BmpWriter.h"
#include "tumblix/Arena.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
// The slot in gLevelFolders and gLevelFiles that Scene borrows. gLevelNumber is set to the same
// index, so the two table entries and the current level must keep agreeing.
constexpr int kLevel = 5;

// Truncating matters: WriteLevel writes the animated pictures twice, and the second file has to
// replace the first completely.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A picture with a soft gradient, so that blends and alpha have work to do.
std::vector<uint8_t> Gradient(int w, int h, int seed) {
  std::vector<bmp::Rgb8> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The first component follows x and the second y. At 800 x 600 they run from 40 to 239 and
      // from 30 to 209. The third is flat per picture: seed 19 gives 231, and a seed above 21
      // would overflow the byte.
      px[static_cast<size_t>(y) * w + x] = bmp::Rgb8{static_cast<uint8_t>(40 + (x * 200) / std::max(w, 1)),
                                                     static_cast<uint8_t>(30 + (y * 180) / std::max(h, 1)),
                                                     static_cast<uint8_t>(60 + seed * 9)};
    }
  }
  return bmp::Encode24(w, h, px);
}

// The benchmark's level in a scratch folder, with the scenery, its arena
// and a back buffer of its own.
class Scene {
 public:
  // Order matters here: the old working folder is read before the change, both table entries are
  // saved before they are overwritten, and WriteLevel comes last because its paths are relative to
  // the scratch folder.
  Scene() {
    const std::string made = scratch::MakeFolder("pexmora-scenery-bench");
    if (made.empty()) std::abort();
    folder_ = made;
    old_ = fs::current_path();
    fs::current_path(folder_);
    std::memcpy(keptFolder_, gLevelFolders[kLevel], 64);
    std::memcpy(keptFile_, gLevelFiles[kLevel], 64);
    std::snprintf(gLevelFolders[kLevel], 64, "ZelArt/level edit/");
    std::snprintf(gLevelFiles[kLevel], 64, "ZelArt/level edit/levelinfo.txl");
    gLevelNumber = kLevel;
    gSpeedFactor = 1.0f;
    gUiScale = 1.0f;
    arena_ = std::make_unique<Arena>();
    // Startup values go in first, so that the overrides below survive them.
    arena_->settings->SetStartupValues();
    arena_->settings->arenaLayout = 1;
    arena_->settings->pictureBlends = 1;
    arena_->settings->WriteWord(80, 1);
    screen = std::make_unique<Surface>(800, 600);
    scenery = std::make_unique<LevelScenery>();
    scenery->arena = arena_.get();
    scenery->levelKind = kLevelPicture;
    WriteLevel();
  }
  // Teardown runs against the order of setup. The scenery holds a plain pointer to the arena, so
  // it goes first; the settings are reached through the arena, so they are deleted before it. The
  // working folder is restored before the scratch folder is removed, and the error code keeps a
  // failed removal from throwing out of the destructor.
  ~Scene() {
    scenery->FreeLevel(0, -1);
    DestroyBob(&scenery->sampleBob);
    scenery.reset();
    delete arena_->settings;
    arena_.reset();
    std::memcpy(gLevelFolders[kLevel], keptFolder_, 64);
    std::memcpy(gLevelFiles[kLevel], keptFile_, 64);
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // Frees whatever an earlier call loaded, so it can be called repeatedly. The callers take 1 as
  // success.
  int Load() {
    scenery->FreeLevel(0, -1);
    return scenery->LoadLevel(-1, 0, -1, nullptr);
  }

  std::unique_ptr<Surface> screen;
  std::unique_ptr<LevelScenery> scenery;

 private:
  void WriteLevel() {
    auto level = std::make_unique<PictureLevel>();
    ResetPictureLevel(*level);
    PictureLevelFrame& f = level->frames[0];
    f.pictureCount = 20;
    const fs::path dir = "ZelArt/level edit";
    // Places picture p at full scale with its blends off and writes its bitmap. The one number p
    // serves as slot, picture source, file number and gradient seed.
    const auto still = [&](int p, int x, int y, int w, int h) {
      f.effectBlock[p].pictureSource = static_cast<float>(p);
      f.xPosition[p] = x;
      f.yPosition[p] = y;
      f.width[p] = f.scaledWidth[p] = w;
      f.height[p] = f.scaledHeight[p] = h;
      f.pictureRecord[p].usePicture = 1;
      f.pictureRecord[p].colorBlendsOff = 1;
      WriteFile(dir / ("pic" + std::to_string(p) + ".bmp"), Gradient(w, h, p));
    };
    // Five full-screen pictures with a colour blend each.
    for (int p = 0; p < 5; ++p) {
      still(p, 0, 0, 800, 600);
      f.pictureRecord[p].colorBlendsOff = 0;
      // Turns on exactly one blend column per picture, a different one each time: picture 0 gets
      // column 3, picture 4 column 7.
      for (int c = 0; c < kBlendColumns; ++c) f.blendTypeEnabled[p][c] = c == 3 + p;
    }
    // A mirrored strip, a tiled strip and a vertical mirrored strip.
    still(5, 0, 420, 400, 180);
    f.flipMode[5] = 1;
    f.xVelocity[5] = 1.5f;
    still(6, 0, 300, 300, 120);
    f.flipMode[6] = 3;
    f.xVelocity[6] = -0.7f;
    still(7, 620, 0, 180, 300);
    f.flipMode[7] = 2;
    f.yVelocity[7] = 2.0f;
    // An eruption.
    still(8, 60, 470, 150, 110);
    f.effectBlock[8].particleEffect = 1.0f;
    // Eleven smaller pictures, some with alpha, some animated.
    for (int p = 9; p < 20; ++p) {
      // The pictures step down a diagonal and overlap: number 9 sits at (0, 60), number 19 at
      // (400, 360).
      still(p, 40 * (p - 9), 60 + 30 * (p - 9), 96, 96);
      // Even numbers get equal alpha limits, which leaves no range between them. Numbers 12 and 18
      // are also multiples of 3, so they combine alpha with animation.
      if (p % 2 == 0) f.pictureRecord[p].alphaMinimum = f.pictureRecord[p].alphaMaximum = 150;
      if (p % 3 == 0) {
        f.absoluteMode[p] = 0;
        f.frameCount[p] = 4;
        f.rowCount[p] = 1;
        f.columnCount[p] = 4;
        f.animationMode[p] = 1;
        f.animationSpeed[p] = 2;
        // Replaces the single picture written by still with a sheet of 389 x 98, room for four 96
        // x 96 cells with one pixel around each.
        WriteFile(dir / ("pic" + std::to_string(p) + ".bmp"), Gradient(4 * 97 + 1, 98, p));
      }
    }
    // This path must match the gLevelFiles entry set in the constructor.
    WritePictureLevelFile("ZelArt/level edit/levelinfo.txl", *level);
  }

  fs::path folder_, old_;
  char keptFolder_[64] = {}, keptFile_[64] = {};
  std::unique_ptr<Arena> arena_;
};

using bench::Median;
using bench::TimeMs;

// Each pass takes one Render sample and one memcpy sample, the latter with the benchmark's timer
// paused. If the load fails, SkipWithError keeps the loop from running.
void BM_RenderTwentyPictures(benchmark::State& state) {
  Scene scene;
  if (scene.Load() != 1 || scene.scenery->PictureCount() != 20) state.SkipWithError("level not loaded");
  std::vector<uint16_t> copy(800 * 600);
  std::vector<double> times, references;
  for (auto _ : state) {
    times.push_back(TimeMs([&] { scene.scenery->Render(1, scene.screen.get()); }));
    state.PauseTiming();
    references.push_back(TimeMs([&] {
      // Copies 960,000 bytes from row 0 on, which relies on the rows lying back to back.
      std::memcpy(copy.data(), scene.screen->Row(0), copy.size() * sizeof(uint16_t));
      benchmark::DoNotOptimize(copy.data());
    }));
    state.ResumeTiming();
  }
  const double median = Median(times);
  state.counters["median_ms"] = median;
  state.counters["share_of_8ms_budget"] = median / 8.0;
  state.counters["memcpy_frame_ms"] = Median(references);
  state.counters["ratio_to_memcpy"] = Median(references) > 0 ? median / Median(references) : 0.0;
}
BENCHMARK(BM_RenderTwentyPictures)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_DrawPreview(benchmark::State& state) {
  Scene scene;
  if (scene.Load() != 1) state.SkipWithError("level not loaded");
  Surface* kept = gBackBuffer;
  // DrawPreview is given no surface, so the global back buffer is pointed at the scene's screen.
  // It must be put back before scene is destroyed, or it would dangle.
  gBackBuffer = scene.screen.get();
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(TimeMs([&] { scene.scenery->DrawPreview(100, 100, 400, 300, 0, 0, 0); }));
  }
  gBackBuffer = kept;
  const double median = Median(times);
  state.counters["median_ms"] = median;
  state.counters["share_of_10ms_budget"] = median / 10.0;
}
BENCHMARK(BM_DrawPreview)->Iterations(200)->Unit(benchmark::kMillisecond);

// The level files are written once, outside the samples. From the second pass on, each sample also
// includes freeing the level loaded before.
void BM_WholeLevelLoad(benchmark::State& state) {
  Scene scene;
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(TimeMs([&] {
      if (scene.Load() != 1) state.SkipWithError("level not loaded");
    }));
  }
  const double median = Median(times);
  state.counters["median_ms"] = median;
  state.counters["share_of_1s_budget"] = median / 1000.0;
}
BENCHMARK(BM_WholeLevelLoad)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
