/*
 * Gives benchmark programs a game or an arena in a known state and turns their times into figures.
 * A game run goes through GameReady, which starts the game once in a scratch folder, and ends in
 * CloseGame, which RunGameBenchmarks calls after the last benchmark. The state of that one game
 * lives in file-level variables, so a program has a single game at a time. Arena benchmarks do
 * without it: SetUpHeadless comes first, then LoadArena, SeatFourComputers or StackArena, and
 * FreeArena at the end. RatioReporter collects times by benchmark name while they run and compares
 * them once all are done.
 */
#include "bench/support/BenchSupport.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/Shell.h"
#include "app/Statics.h"
#include "common/AssetScans.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameWorld.h"
#include "tumblix/QuickStart.h"
#include "tests/ScratchFolder.h"

namespace bench {

namespace fs = std::filesystem;

fs::path FreshRunFolder() {
  const std::string made = scratch::MakeFolder("pexmora-bench");
  if (made.empty()) std::abort();
  const fs::path folder = made;
  const fs::path assets = PEXMORA_RUN_DIR;
  for (const auto& entry : fs::directory_iterator(assets)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() && !entry.is_directory()) continue;
    const std::string ext = entry.path().extension().string();
    // Folders are copied whole except "hs", and loose files only when they are pictures or sounds,
    // so data files left by an earlier run do not come along.
    const bool asset = entry.is_directory() || ext == ".bmp" || ext == ".BMP" || ext == ".wav" || ext == ".WAV";
    if (!asset || name == "hs") continue;
    fs::copy(entry.path(), folder / name, fs::copy_options::recursive);
  }
  return folder;
}

void RemoveRunFolder(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

// Finds the folder from the program's own path: build/bench/x leads to build/run. If the link
// cannot be read or the folder does not exist, the current folder stays as it is.
void EnterBuiltRunFolder() {
  std::error_code ec;
  const auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  const auto run = exe.parent_path().parent_path() / "run";
  if (fs::exists(run, ec)) fs::current_path(run, ec);
}

// Takes the list by value, so sorting leaves the caller's order alone. The index is cut to a whole
// number: ten times at 0.99 give 9.9, so index 9, the largest. The cap matters for a share of 1,
// which would point one past the end.
double At(std::vector<double> v, double share) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * share))];
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  // With an even count this is the upper of the two middle times: 3 for 1, 2, 3, 4.
  return v[v.size() / 2];
}

void AddAfterWarmUp(std::vector<double>& times, double ms, int& warm) {
  if (warm > 0) {
    --warm;
    return;
  }
  times.push_back(ms);
}

// ---- The game

namespace {

fs::path gFolder;
int gGameState = 0;  // 0 not started, 1 ready, -1 failed
bool gWindowOpened = false;
std::function<void()> gBeforeShutdown;

}  // namespace

bool GameReady(const GameStart& start) {
  if (gGameState == 0) {
    // Marked as failed before anything is tried, so every early way out leaves -1 and later calls
    // answer false without another attempt. Only the first call's `start` is used, until CloseGame
    // sets the state back to 0.
    gGameState = -1;
    gBeforeShutdown = start.beforeShutdown;
    gFolder = FreshRunFolder();
    fs::current_path(gFolder);
    if (start.window) {
      gWindowed = 1;
      // Set before the window is made, so CloseGame calls DestroyGameWindow even when the creation
      // fails.
      gWindowOpened = true;
      if (!plat::CreateGameWindow("Pexmora", 800, 600, true)) return false;
    }
    if (start.setUp()) gGameState = 1;
  }
  return gGameState == 1;
}

bool StartAtMainMenu() {
  InitGame(0);
  RunFrame();
  return gArena.screenState == ScreenMainMenu;
}

// Also cleans up after a failed start; only a game never started is passed over. The hook runs
// first, while the game still exists, and the folder goes last, after the game and window that
// were using it.
void CloseGame() {
  if (gGameState == 0) return;
  if (gBeforeShutdown) gBeforeShutdown();
  ShutdownGame();
  if (gWindowOpened) plat::DestroyGameWindow();
  RemoveRunFolder(gFolder);
  gGameState = 0;
  gWindowOpened = false;
  gBeforeShutdown = nullptr;
}

void ForceHeadless() {
  unsetenv("PEXMORA_WINDOWED");
  unsetenv("PEXMORA_QUICK_TUMBLIX");
  setenv("PEXMORA_HEADLESS", "1", 1);
}

int RunGameBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter, const char* closing) {
  benchmark::Initialize(&argc, argv);
  if (reporter) {
    benchmark::RunSpecifiedBenchmarks(reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  // Does nothing when the chosen benchmarks never started the game.
  CloseGame();
  if (closing) std::printf("%s\n", closing);
  benchmark::Shutdown();
  return 0;
}

// ---- The frame clock

namespace {

int64_t gBenchCounter = 0;
int64_t BenchCounter() { return gBenchCounter; }
// Returns the present tick at once, whatever wait is asked for.
uint32_t NoWait(uint32_t, uint32_t) { return plat::TickCount(); }

}  // namespace

void UseBenchClock() {
  gCounterSource = &BenchCounter;
  gWaitSource = &NoWait;
  gBenchCounter = GetPerformanceCounter();
}

void NextFrameTime() { gBenchCounter += plat::kPerformanceFrequency / 100; }

void UseRealClock() {
  gCounterSource = &plat::PerformanceCounter;
  gWaitSource = &plat::WaitSinceTick;
}

double TimedFrame() {
  // The step comes before the measured part, so the frame sees 10 ms gone by however long the last
  // one really took.
  NextFrameTime();
  return TimeMs([] { RunFrame(); });
}

void StartFourComputerSeats() {
  StartQuickTumblix(4);
  for (PlayerSeat* seat : gGameWorld.seats) seat->computer = 1;
  gArena.screenState = ScreenTumblixPlay;
}

// ---- Arenas

void SetUpHeadless(uint32_t seed) {
  EnterBuiltRunFolder();
  if (!gBackBuffer) gBackBuffer = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  plat::SeedRandom(seed);
  gSpeedFactor = 1.0f;
  ScanShapeSets();
}

void LoadArena(GameWorld& world, Arena& arena) {
  // The world needs its arena before its assets are loaded.
  world.arena = &arena;
  world.LoadAssets();
  arena.blockStyle = 0;
  arena.LoadBlockGraphics(0);
  arena.settings->SetStartupValues();
}

void SeatFourComputers(GameWorld& world, Arena& arena) {
  GameTypeSettings& s = *arena.settings;
  s.shapeCount = 4;
  s.aiDecisionRate = 0;
  arena.rows = 48;
  arena.columns = 40;
  arena.originX = 0;
  arena.SetView(20, 0, 0, 0);
  world.scrollState = 1;
  for (int i = 0; i < 4; ++i) {
    world.seats[i]->active = 1;
    world.seats[i]->computer = 1;
    // The spawn columns are 1, 11, 21 and 31, one for each ten-column strip of the 40.
    world.players[i]->spawnColumn = 10 * i + 1;
  }
  // The line-up is filled after the shape count and seats are set, and before the first shape is
  // drawn from it.
  arena.RefillLineup(1);
  arena.NextShape();
}

// Clears the whole grid first, since 0 is an empty cell. Filled cells get 1 to 112, so none is
// empty by accident: row 22, column 1 gets 1 + 881 % 112 = 98. Any eleven neighbouring columns of
// a row hold exactly one hole; in row 22 the first is column 0, as 154 divides by 11.
void StackArena(Arena& arena, int fromRow, bool holes) {
  for (auto& row : arena.grid) std::fill(std::begin(row), std::end(row), 0);
  for (int r = fromRow; r < 48; ++r)
    for (int c = 0; c < 40; ++c)
      if (!holes || (r * 7 + c * 3) % 11 != 0) arena.grid[r][c] = 1 + (r * 40 + c) % 112;
}

void FreeArena(GameWorld& world, Arena& arena) {
  arena.FreeBlockGraphics();
  ReleaseArenaLook(&arena.look);
  world.FreePlayers();
}

// ---- Pictures and references

void PaintNoise(plat::Surface& s, uint32_t seed) {
  plat::RandomState r{seed};
  // Doubling and adding one keeps the lowest bit set even after the cut to 16 bits, so no pixel is
  // 0.
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = static_cast<uint16_t>(r.Next() * 2 + 1);
}

void BlitSdlFrames(benchmark::State& state, SDL_Surface* src, SDL_Surface* dst) {
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::DoNotOptimize(dst->pixels);
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

void CopyFrames(benchmark::State& state, uint16_t fill) {
  std::vector<uint16_t> a(800 * 600, fill), b(800 * 600);
  for (auto _ : state) {
    // The length is in bytes: 480,000 pixels of two bytes make 960,000.
    std::memcpy(b.data(), a.data(), a.size() * 2);
    benchmark::DoNotOptimize(b.data());
  }
}

// ---- Ratios

RatioReporter::RatioReporter(Pairs pairs, std::function<void(const Times&)> extra)
    : pairs_(std::move(pairs)), extra_(std::move(extra)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  // A later run with the same name replaces the earlier time. The times are per iteration in each
  // benchmark's own unit, so a pair must share one unit for its ratio to mean anything.
  for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  for (const auto& [ours, ref] : pairs_) {
    const auto o = times_.find(ours), r = times_.find(ref);
    // A pair is passed over when a filter left out either side, or when the reference time is 0
    // and cannot divide. Times of 3 and 2 print 1.50.
    if (o != times_.end() && r != times_.end() && r->second > 0) {
      std::printf("ratio %-28s / %-28s = %.2f\n", ours.c_str(), ref.c_str(), o->second / r->second);
    }
  }
  if (extra_) extra_(times_);
}

int RunWithRatios(int argc, char** argv, Pairs pairs, std::function<void(const Times&)> extra) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(pairs), std::move(extra));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
