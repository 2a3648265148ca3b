// The falling shapes' pixel trails through Tumblix frames: a shape of a
// wrapping arena trails particles of its own picture, and after a landing
// the trail flies over to rebuild the next shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "scenery/effects/ParticleSystem.h"
#include "tests/tumblix/FrameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ParticleTrailTest : public TumblixFrameTest {
 protected:
  void SetUp() override {
    TumblixFrameTest::SetUp();
    // As the start-up wires them: the first shape's system, the defaults.
    for (int p = 0; p < 4; ++p) {
      if (world.players[p]) world.players[p]->particles = &systems_[p];
    }
    for (ParticleParams& record : arena->particleParams) SetDefaultParticleParams(&record);
    arena->settings->wrapAround = 1;  // the trail rides on the wrapping arena's shapes
  }
  static bool Finite(const ParticleSystem& ps) {
    for (const auto& row : ps.particles)
      for (const ShapeParticle& p : row)
        if (p.active && !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.vx) && std::isfinite(p.vy)))
          return false;
    return true;
  }
  // Fresh systems for each test.
  std::unique_ptr<ParticleSystem[]> systems_ = std::make_unique<ParticleSystem[]>(4);
};

TEST_F(ParticleTrailTest, AFallingShapeTrailsPixelsOfItsOwnPicture) {
  ParticleSystem& ps = systems_[0];
  for (int i = 0; i < 20; ++i) Frame();
  ASSERT_TRUE(world.players[0]->hasShape);
  EXPECT_GT(ps.CountLive(), 0);
  EXPECT_GT(ps.sourcePointCount, 0);
  // Every particle was born on a lit pixel of the shape, in its colour.
  int checked = 0;
  for (const auto& row : ps.particles) {
    for (const ShapeParticle& p : row) {
      if (!p.active || p.homing) continue;
      ++checked;
      EXPECT_NE(std::find(std::begin(kSkin), std::end(kSkin), p.pixelColour), std::end(kSkin)) << p.pixelColour;
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(Finite(ps));
}

TEST_F(ParticleTrailTest, AfterALandingTheTrailFliesToTheNextShape) {
  ParticleSystem& ps = systems_[0];
  arena->settings->activeSpeed = 30.0f;  // land soon
  bool flew = false;
  for (int i = 0; i < 3000 && !flew && arena->screenState == 1; ++i) {
    Frame();
    if (ps.target == &ps) {
      for (const auto& row : ps.particles)
        for (const ShapeParticle& p : row) flew = flew || (p.active && p.homing);
    }
  }
  EXPECT_TRUE(flew) << "no hand-over flight after a landing";
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(Finite(ps));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
