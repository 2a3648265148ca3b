#pragma once
// What the benchmark programs share: the run folders, the game started once
// in a fresh one and closed in order, the frame clock a benchmark moves
// itself, the set-up of a four-seat arena on the real block graphics, the
// figures of a list of times, the reference copy of one frame, and the
// reporter that prints the ratio of each measurement to its reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Arena;
class GameWorld;
namespace plat {
class Surface;
}
struct SDL_Surface;

namespace bench {

// ---- Run folders

// A fresh folder holding copies of the generated assets and nothing else, as
// on a first run; removed again by RemoveRunFolder.
std::filesystem::path FreshRunFolder();
void RemoveRunFolder(const std::filesystem::path& folder);

// Enters the run folder beside the benchmark's own folder (build/run), which
// holds the generated skins, levels and pieces.
void EnterBuiltRunFolder();

// ---- Times

// The milliseconds `f` takes.
template <class F>
double TimeMs(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The time at `share` of the sorted times (0.5 the median, 0.99 the 99th
// percentile); 0 for no times.
double At(std::vector<double> v, double share);
double Median(std::vector<double> v);

// Adds the time `ms` to `times` once `warm` frames have gone by (counting
// `warm` down): the first frames load and lay out what the screen needs.
void AddAfterWarmUp(std::vector<double>& times, double ms, int& warm);

// ---- The game, started once as the program starts it

struct GameStart {
  // Runs in the fresh run folder (after the window, if any); starts the game
  // and says whether it reached the state the benchmarks need.
  std::function<bool()> setUp = {};
  // Before the shut-down: frees what `setUp` made that the game does not.
  std::function<void()> beforeShutdown = {};
  // An 800 x 600 window first, as the program opens it.
  bool window = false;
};

// Starts the game on the first call: a fresh run folder, then `start`. Every
// call answers whether the start succeeded.
bool GameReady(const GameStart& start);
// InitGame and the first frame: whether it shows the main menu.
bool StartAtMainMenu();
// Shuts a started game down in order (before the program's static objects
// go) and removes its run folder.
void CloseGame();

// The benchmarks of a game program: no window, no quick start, whatever the
// environment asks.
void ForceHeadless();
// Runs the program's benchmarks through `reporter` (the console's when null),
// closes the game, then prints `closing` if given.
int RunGameBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr,
                      const char* closing = nullptr);

// ---- The frame clock of these runs: 10 ms a frame, moved by the benchmark

// The frame clock reads the benchmark's counter and the frame waits for
// nothing (the wait goes to the benchmark).
void UseBenchClock();
// The counter 10 ms on.
void NextFrameTime();
// The real counter and wait again.
void UseRealClock();
// One frame through the real frame function 10 ms after the last: its time.
double TimedFrame();

// A quick Tumblix game of four computer seats, playing.
void StartFourComputerSeats();

// ---- An arena of its own on the real block graphics, headless

// The built run folder, an 800 x 600 back buffer, the random seed, the
// normal speed and the shape sets.
void SetUpHeadless(uint32_t seed);
// The world on `arena`: its assets, block style 0 and the settings at their
// start-up values.
void LoadArena(GameWorld& world, Arena& arena);
// Four computer seats re-planning every frame over a 48 x 40 arena with
// rows 20 to 47 in view.
void SeatFourComputers(GameWorld& world, Arena& arena);
// Cells from `fromRow` to the bottom of a 48 x 40 arena filled, with a
// ragged pattern of holes when `holes` is set; the rest cleared.
void StackArena(Arena& arena, int fromRow, bool holes = true);
void FreeArena(GameWorld& world, Arena& arena);

// ---- Pictures and references

// Every pixel of `s` an odd value from the random sequence of `seed`.
void PaintNoise(plat::Surface& s, uint32_t seed);

// SDL2 blitting the whole of `src` onto `dst` in each iteration; frees both
// after.
void BlitSdlFrames(benchmark::State& state, SDL_Surface* src, SDL_Surface* dst);

// One 800 x 600 frame of 16-bit pixels (all `fill`) copied with memcpy.
void CopyFrames(benchmark::State& state, uint16_t fill = 1);

// ---- Ratios

using Times = std::map<std::string, double>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Prints, after the benchmarks, the ratio of each of our measurements to its
// reference in the same run (below 1 means ours is faster), then `extra`.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(Pairs pairs, std::function<void(const Times&)> extra);
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  Pairs pairs_;
  std::function<void(const Times&)> extra_;
  Times times_;
};

int RunWithRatios(int argc, char** argv, Pairs pairs, std::function<void(const Times&)> extra = {});

}  // namespace bench
