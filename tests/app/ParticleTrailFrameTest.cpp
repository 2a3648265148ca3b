// The falling shapes' pixel trails through whole frames of the program: a
// started game's shape trails particles in its own colours, and after a
// landing the trail flies over to rebuild the next shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "tests/TempFolder.h"
#include "tumblix/QuickStart.h"
#include "tumblix/Rules.h"

namespace {

class ParticleTrailFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The generated art beside the program: the shapes' skins among it.
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(PEXMORA_RUN_DIR)) {
      const std::string name = entry.path().filename().string();
      const std::string ext = entry.path().extension().string();
      if (entry.is_directory() || ext == ".bmp" || ext == ".BMP") fs::create_symlink(entry.path(), name);
    }
    ASSERT_EQ(InitGame(0), 1);
    uint8_t keys[256] = {};
    plat::InjectKeys(keys);
    const uint8_t buttons[4] = {};
    plat::InjectMouse(0, 0, 0, buttons);
    ASSERT_EQ(InitKeyboard(), 1);
    ASSERT_EQ(InitMouse(), 1);
    gFrontEnd.inGameMenuOpen = 0;
    gTransitionActive = 0;
    gTransitionRequest = 0;
    RunFrame();  // nothing held: the latches are armed
    plat::SeedRandom(404);
    ASSERT_EQ(StartQuickTumblix(1), 1);
    gArena.settings->wrapAround = 1;  // the trail rides on the wrapping arena's shapes
    // The seats' blend modes are drawn at random at start-up: plain
    // pictures here.
    for (int w = 111; w <= 122; ++w) gArena.settings->WriteWord(w, 0);
    // Nor a screen filter, which draws the falling shapes itself.
    gArena.settings->filterOverlay = 0;
    gArena.settings->screenFilter = 0;
  }
  static bool Finite(const ParticleSystem& ps) {
    for (const auto& row : ps.particles)
      for (const ShapeParticle& p : row)
        if (p.active && !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.vx) && std::isfinite(p.vy)))
          return false;
    return true;
  }
};

}  // namespace

TEST_F(ParticleTrailFrameTest, StartUpWiresEveryShapeAndGhostToItsSystem) {
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(gGameWorld.players[p]->particles, &gParticleSystems[9 * p]) << p;
    for (int g = 0; g < 8; ++g) {
      if (gGameWorld.players[p]->ghosts[g]) {
        EXPECT_EQ(gGameWorld.players[p]->ghosts[g]->particles, &gParticleSystems[9 * p + 1 + g]) << p << "/" << g;
      }
    }
  }
  EXPECT_EQ(gArena.particleParams[0].trailer_density, 850);
  EXPECT_EQ(gArena.particleParams[5].size, 4);
}

TEST_F(ParticleTrailFrameTest, AFallingShapeTrailsPixelsOfItsOwnPicture) {
  ParticleSystem& ps = gParticleSystems[0];
  Player& shape = *gGameWorld.players[0];
  for (int i = 0; i < 20; ++i) RunFrame();
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  ASSERT_TRUE(shape.hasShape);
  EXPECT_GT(ps.CountLive(), 0);
  EXPECT_GT(ps.sourcePointCount, 0);
  // Every live particle was born on a lit pixel of the shape's photograph,
  // and in its colour.
  int checked = 0;
  for (const auto& row : ps.particles) {
    for (const ShapeParticle& p : row) {
      if (!p.active || p.homing || checked > 50) continue;
      ++checked;
      bool found = false;
      for (int i = 0; i < ps.sourcePointCount && !found; ++i)
        found = ps.picture[ps.sourcePoints[i].row][ps.sourcePoints[i].col] == p.pixelColour;
      EXPECT_TRUE(found) << p.pixelColour;
      EXPECT_NE(p.pixelColour, 0);
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(Finite(ps));
}

TEST_F(ParticleTrailFrameTest, AfterALandingTheTrailFliesToTheNextShape) {
  ParticleSystem& ps = gParticleSystems[0];
  gArena.settings->activeSpeed = 30.0f;  // land soon
  bool flew = false;
  for (int i = 0; i < 2000 && !flew; ++i) {
    RunFrame();
    if (ps.target == &ps) {
      for (const auto& row : ps.particles)
        for (const ShapeParticle& p : row) flew = flew || (p.active && p.homing);
    }
  }
  EXPECT_TRUE(flew) << "no hand-over flight after a landing";
  for (int i = 0; i < 60; ++i) RunFrame();
  EXPECT_TRUE(Finite(ps));
}
