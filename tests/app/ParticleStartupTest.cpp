// The start-up gives every shape and ghost its particle system and fills
// the arena's particle records with their defaults.
#include <gtest/gtest.h>

#include <cstring>

#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Runs InitGame over zeroed particle records, then checks the pointers and values it left in the
// global world and arena.
class ParticleStartupTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Cleared before InitGame, so values left by an earlier test in the same process cannot pass
    // for the defaults.
    std::memset(gArena.particleParams, 0, sizeof gArena.particleParams);
    ASSERT_EQ(InitGame(0), 1);
  }
  void TearDown() override {
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
};

TEST_F(ParticleStartupTest, EveryShapeAndGhostHasItsSystemAndTheRecordsTheirDefaults) {
  for (int p = 0; p < 4; ++p) {
    ASSERT_NE(gGameWorld.players[p], nullptr);
    // Systems lie in blocks of nine per player, the shape's first and its ghosts' after it: player
    // 2 has 18, ghosts 19 to 26.
    EXPECT_EQ(gGameWorld.players[p]->particles, &gParticleSystems[9 * p]) << p;
    for (int g = 0; g < 8; ++g) {
      // An empty ghost slot is skipped, but its index stays reserved.
      if (gGameWorld.players[p]->ghosts[g]) {
        EXPECT_EQ(gGameWorld.players[p]->ghosts[g]->particles, &gParticleSystems[9 * p + 1 + g]) << p << "/" << g;
      }
    }
  }
  for (const ParticleParams& record : gArena.particleParams) {
    EXPECT_EQ(record.trailer_density, 850);
    EXPECT_EQ(record.size, 4);
    EXPECT_EQ(record.spareFlag, 1);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
