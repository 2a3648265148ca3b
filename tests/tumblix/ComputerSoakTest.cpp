// Four computer seats play headless, game after game, through the public
// operations in the real-time frame order: no crash, no stuck shape, and a
// game that ends restarts through the start-game switch as the demo does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/tumblix/WorldFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

// 20,000 frames by default; PEXMORA_SOAK_FRAMES asks for a longer soak
// (100,000 frames) or a shorter one under the sanitizers.
int SoakFrames() {
  const char* v = std::getenv("PEXMORA_SOAK_FRAMES");
  const long n = v ? std::strtol(v, nullptr, 10) : 0;
  return n > 0 && n <= 10'000'000 ? static_cast<int>(n) : 20000;
}

using ComputerSoakTest = WorldTest;

TEST_F(ComputerSoakTest, FourComputerSeatsPlayGameAfterGame) {
  plat::SeedRandom(2026);
  GameTypeSettings& s = settings();
  s.shapeCount = 4;
  s.humanSeats = 0;
  s.computerSeats = 4;
  // Type 0 plays the seats as they stand: four computer seats.
  for (PlayerSeat& seat : seats) seat.active = seat.computer = 1;
  world->gameTypeToStart = 0;
  arena->sideGameFrame = 0;
  world->StartGame(1, 1, 0);
  for (int i = 0; i < 4; ++i) {
    shapes[i].spawnColumn = 1 + 3 * i;
    shapes[i].spawnRow = 0;
  }
  ASSERT_EQ(s.shapeCount, 4);
  for (const PlayerSeat& seat : seats) ASSERT_EQ(seat.computer, 1u);

  int games = 1, landings = 0, lines = 0;
  const int frames = SoakFrames();
  for (int frame = 0; frame < frames; ++frame) {
    Frame();
    for (int i = 0; i < 4; ++i) {
      ASSERT_GE(shapes[i].column, -4);
      ASSERT_LT(shapes[i].column, arena->columns + 4);
      ASSERT_LT(shapes[i].row, arena->rows + 4);
    }
    if (arena->screenState == 8) {
      for (const PlayerSeat& seat : seats) {
        landings += seat.stats.landings;
        lines += seat.stats.totalLines;
      }
      arena->screenState = 1;
      gGameOverPending = 0;
      world->StartGame(0, 1, 0);
      ++games;
    }
  }
  for (const PlayerSeat& seat : seats) {
    landings += seat.stats.landings;
    lines += seat.stats.totalLines;
  }
  // Computer play lands shapes steadily and clears rows.
  EXPECT_GT(landings, frames / 100);
  EXPECT_GT(lines, frames / 2000);
  RecordProperty("games", games);
  RecordProperty("landings", landings);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
