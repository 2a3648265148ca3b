#pragma once
// A Veloxa track built in the one arena from the pieces the asset maker lays
// into the run folder: the test's scratch folder holds a "Veloxa" folder of
// links to them, so that a test may swap a piece for a broken one.
#include <filesystem>
#include <string>

#include "arcade/veloxa/Veloxa.h"
#include "platform/Random.h"
#include "tests/arcade/BoardFixture.h"
#include "tumblix/Arena.h"

class VeloxaTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    namespace fs = std::filesystem;
    fs::create_directory("Veloxa");
    for (const auto& entry : fs::directory_iterator(fs::path(PEXMORA_RUN_DIR) / "Veloxa"))
      fs::create_symlink(entry.path(), fs::path("Veloxa") / entry.path().filename());
    saved_ = std::make_unique<VeloxaRace>(gVeloxa);
    gVeloxa = VeloxaRace{};
    gVeloxaFixedClock = 1000;
  }
  void TearDown() override {
    gVeloxa = *saved_;
    gVeloxaFixedClock = -1;
    BoardTest::TearDown();
  }
  // Builds `track` from `seed`; the other selections as given.
  static void Build(int track, uint32_t seed, int raceClass = 0, uint32_t craft = 0, uint32_t speed = 1) {
    gVeloxa.track = track;
    gVeloxa.fullHeight = track >= 11 ? 1 : 0;
    gVeloxa.raceClass = raceClass;
    gVeloxa.craftClass = craft;
    gVeloxa.speedClass = speed;
    gVeloxa.newSeed = 0;
    gVeloxa.seed = seed;
    ASSERT_EQ(BuildVeloxaTrackInArena(), 1);
  }
  // FNV-1a over the filled cells (1 filled, 0 empty) of the track.
  static uint32_t FilledHash() {
    uint32_t h = 2166136261u;
    for (int r = 0; r < gArena.rows; ++r) {
      for (int c = 0; c < kTrackColumns; ++c) {
        h ^= gArena.grid[r][c] != 0 ? 1u : 0u;
        h *= 16777619u;
      }
    }
    return h;
  }
  static void Replace(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::remove(std::filesystem::path("Veloxa") / name);
    WriteBytes("Veloxa/" + name, bytes);
  }
  std::unique_ptr<VeloxaRace> saved_;
};
