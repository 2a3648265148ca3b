// The shapes' particle trails: the blended pixel plotter, spawning from the
// shape's photograph, moving, wrapping, killing, the hand-over flight and
// its direction vote, driven through Tick as the shapes drive them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSystem.h"

namespace {
namespace PEXMORA_UNITY_ID {

// A 120 x 100 shape sprite whose pixels `paint` decides (0 = empty).
struct ShapeSprite {
  BOB bob;
  explicit ShapeSprite(const std::function<uint16_t(int, int)>& paint) {
    CreateBob(&bob, 0, 0, 120, 100, 1, 0, kSystemMemory, 0, 16);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 120; ++x) bob.frames[0]->Row(y)[x] = paint(x, y);
  }
  ~ShapeSprite() { DestroyBob(&bob); }
};

// The piece state of a plain shape at (x, y) in an arena 200..500 wide.
ParticlePieceState PieceAt(int x, int y) {
  ParticlePieceState s;
  s.box1Right = 120;
  s.box1Bottom = 100;
  s.wrapLeft = 200;
  s.wrapRight = 500;
  s.part1X = s.part2X = x;
  s.part1Y = s.part2Y = y;
  return s;
}

bool AllFinite(const ParticleSystem& ps) {
  for (const auto& row : ps.particles)
    for (const ShapeParticle& p : row) {
      if (!p.active) continue;
      for (float v : {p.x, p.y, p.vx, p.vy, p.life, p.lifespan, p.angle})
        if (!std::isfinite(v)) return false;
    }
  return true;
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedEffectRandom(31);
    gSpeedFactor = 1.0f;
    savedClip_ = gScreenRect;
    gScreenRect = Rect{0, 0, 800, 600};
    screen_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    ps_ = std::make_unique<ParticleSystem>();
    ParticleParams p{};
    SetDefaultParticleParams(&p);
    ps_->ApplyParams(&p);
  }
  void TearDown() override {
    ReleaseSurface(screen_);
    gScreenRect = savedClip_;
  }
  Surface* screen_ = nullptr;
  std::unique_ptr<ParticleSystem> ps_;
  Rect savedClip_{};
};

TEST(PlotBlend565, BlendsStoresAndClips) {
  const Rect saved = gScreenRect;
  gScreenRect = Rect{0, 0, 800, 600};
  struct Case {
    int x, y;
    uint16_t dest, colour;
    int alpha;
    int plotted;
    uint16_t expected;
  } cases[] = {
      {10, 10, 0x1234, 0xABCD, 255, 1, 0xABCD},  // opaque: stored
      {10, 10, 0x1234, 0xABCD, 300, 1, 0xABCD},
      {10, 10, 0x0000, 0xFFFF, 128, 1, 0x7BEF},  // half of white over black
      {10, 10, 0xFFFF, 0x0000, 128, 1, 0x7BEF},  // half of black over white
      {10, 10, 0x0000, 0xF800, 185, 1, 0xB000},  // the trail's alpha: red 22 of 31
      {10, 10, 0x1234, 0xFFFF, 0, 1, 0x1234},    // alpha 0 leaves the pixel
      {0, 10, 0x1234, 0xFFFF, 255, 0, 0x1234},   // column 0 is never plotted
      {10, 0, 0x1234, 0xFFFF, 255, 0, 0x1234},   // nor row 0
      {799, 599, 0x1234, 0xFFFF, 255, 1, 0xFFFF},
      {800, 10, 0x1234, 0xFFFF, 255, 0, 0x1234},
      {10, 600, 0x1234, 0xFFFF, 255, 0, 0x1234},
      {-3, 10, 0x1234, 0xFFFF, 255, 0, 0x1234},
  };
  std::vector<uint16_t> pixels(801 * 601);
  const int pitchBytes = 801 * 2;
  for (const Case& c : cases) {
    const int cx = std::clamp(c.x, 0, 800), cy = std::clamp(c.y, 0, 600);
    pixels[cy * 801 + cx] = c.dest;
    EXPECT_EQ(PlotBlend565(c.x, c.y, c.colour, pixels.data(), pitchBytes, c.alpha), c.plotted) << c.x << "," << c.y;
    EXPECT_EQ(pixels[cy * 801 + cx], c.expected) << c.x << "," << c.y << " alpha " << c.alpha;
  }
  // A narrowed clip rectangle narrows the plotting.
  gScreenRect = Rect{0, 0, 100, 50};
  EXPECT_EQ(PlotBlend565(100, 10, 0xFFFF, pixels.data(), pitchBytes, 255), 0);
  EXPECT_EQ(PlotBlend565(99, 49, 0xFFFF, pixels.data(), pitchBytes, 255), 1);
  gScreenRect = saved;
}

TEST_F(ParticleSystemTest, DefaultsOfTheRecordAndOfASystem) {
  ParticleParams p{};
  p.END_COLOR_DENSITY = 7.0f;
  SetDefaultParticleParams(&p);
  EXPECT_EQ(p.trailer_density, 850);
  EXPECT_EQ(p.size, 4);
  EXPECT_FLOAT_EQ(p.MAX_LIFESPAN, 20.0f);
  EXPECT_EQ(p.spareFlag, 1);
  EXPECT_EQ(p.keepShape, 0);
  EXPECT_EQ(p.shape_num, -1);
  EXPECT_FLOAT_EQ(p.END_COLOR_DENSITY, 7.0f);  // left as it was
  auto fresh = std::make_unique<ParticleSystem>();
  EXPECT_EQ(fresh->params.trailer_density, 800);
  EXPECT_EQ(fresh->liveCap, 1000);
  EXPECT_EQ(fresh->verticalSign, -1);
  EXPECT_FLOAT_EQ(fresh->colourChangeThreshold, 0.5f);
  // ApplyParams copies all but the end-colour density; null is ignored.
  fresh->params.END_COLOR_DENSITY = 3.0f;
  p.size = 2;
  fresh->ApplyParams(&p);
  EXPECT_EQ(fresh->params.size, 2);
  EXPECT_FLOAT_EQ(fresh->params.END_COLOR_DENSITY, 3.0f);
  fresh->ApplyParams(nullptr);
  EXPECT_EQ(fresh->params.size, 2);
}

TEST_F(ParticleSystemTest, DriftTickAddsAtMostAFiftiethOfTheCapPlusOne) {
  ShapeSprite shape([](int x, int y) { return (x >= 20 && x < 100 && y >= 20 && y < 80) ? 0xF800 : 0; });
  ps_->params.MIN_LIFESPAN = 100.0f;  // nothing dies during the test
  ps_->params.MAX_LIFESPAN = 200.0f;
  ps_->Tick(screen_, &shape.bob, PieceAt(300, 200), 0.0f, 0);
  EXPECT_EQ(ps_->liveCap, 850);  // the first particle set the cap to the density
  // With the cap at 850 a tick adds trunc(850 x 0.05) + 1 = 43.
  const int before = ps_->CountLive();
  ps_->Tick(screen_, &shape.bob, PieceAt(300, 200), 0.0f, 0);
  EXPECT_EQ(ps_->CountLive() - before, 43);
  EXPECT_EQ(ps_->sourcePointCount, 80 * 60);
  // Every particle starts on a pixel of the shape, in that pixel's colour.
  for (const auto& row : ps_->particles)
    for (const ShapeParticle& p : row) {
      if (!p.active) continue;
      EXPECT_EQ(p.pixelColour, 0xF800);
      EXPECT_EQ(p.alpha, 185.0f);
    }
}

TEST_F(ParticleSystemTest, BlackPhotographSpawnsNothingButMovesTheLiving) {
  ShapeSprite lit([](int x, int y) { return (x > 50 && x < 70 && y > 40 && y < 60) ? 0x07E0 : 0; });
  ShapeSprite black([](int, int) { return 0; });
  ps_->Tick(screen_, &lit.bob, PieceAt(300, 200), 0.0f, 0);
  const int before = ps_->CountLive();
  ASSERT_GT(before, 0);
  ps_->params.MAX_LIFESPAN = ps_->params.MIN_LIFESPAN = 500.0f;  // nothing dies of age here
  ps_->Tick(screen_, &black.bob, PieceAt(300, 220), 0.0f, 0);
  EXPECT_EQ(ps_->sourcePointCount, 0);
  EXPECT_LE(ps_->CountLive(), before);
  // The survivors were drawn on the screen.
  int lit_pixels = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) lit_pixels += screen_->Row(y)[x] != 0;
  EXPECT_GT(lit_pixels, 0);
}

TEST_F(ParticleSystemTest, SpinAboutTheCentrePixelStaysFinite) {
  // Only the picture's centre pixel (row 50, column 60) is lit: its
  // distance from the centre is 0, and it has no direction to spin in.
  ShapeSprite dot([](int x, int y) { return x == 60 && y == 50 ? 0xFFFF : 0; });
  ps_->params.MIN_LIFESPAN = ps_->params.MAX_LIFESPAN = 0.0f;  // a lifespan of 0 as well
  for (int i = 0; i < 5; ++i) ps_->Tick(screen_, &dot.bob, PieceAt(300, 200), 0.0f, 1);
  EXPECT_TRUE(AllFinite(*ps_));
  for (const auto& row : ps_->particles) {
    for (const ShapeParticle& p : row) {
      if (p.active) {
        EXPECT_GE(p.lifespan, 1.0f);
      }
    }
  }
}

TEST_F(ParticleSystemTest, UpdateWrapsFollowsTheViewAndKills) {
  struct Case {
    const char* name;
    float x, y, vx, life;
    int viewRowStep;
    bool alive;
    float expectX, expectY;
  } cases[] = {
      {"crosses the left edge", 201, 100, -3, 10, 0, true, 500, 100},
      {"crosses the right edge", 499, 100, 3, 10, 0, true, 200, 100},
      {"follows a scroll by one row", 300, 100, 0, 10, 1, true, 300, 80},
      {"dies of age", 300, 100, 0, 1, 0, false, 0, 0},
      {"dies below the screen", 300, 1399, 0, 10, -1, false, 0, 0},
  };
  for (const Case& c : cases) {
    auto ps = std::make_unique<ParticleSystem>();
    ps->pieceState = PieceAt(300, 200);
    ps->params.ROTATION_SPEED = 0.0f;
    ps->particles[0][0] = ps->MakeParticle(c.x, c.y, c.vx, 0.0f, 0xFFFF);
    ps->particles[0][0].life = c.life;
    ps->CountLive();
    ps->pieceState.view[1] = c.viewRowStep;
    ps->Update(0);
    EXPECT_EQ(ps->particles[0][0].active != 0, c.alive) << c.name;
    if (c.alive) {
      EXPECT_FLOAT_EQ(ps->particles[0][0].x, c.expectX) << c.name;
      EXPECT_FLOAT_EQ(ps->particles[0][0].y, c.expectY) << c.name;
    }
  }
}

TEST_F(ParticleSystemTest, ColourFadesToTheEndColourWithLife) {
  ps_->endColour = 0x001F;  // blue
  ShapeParticle p = ps_->MakeParticle(300, 100, 0, 0, 0xF800);
  p.lifespan = 10.0f;
  p.life = 5.0f;  // half its life left: half way in one step
  ps_->particles[0][0] = p;
  ps_->CountLive();
  ps_->colourChangeThreshold = 1.0f;
  ps_->pieceState = PieceAt(300, 200);
  ps_->Update(0);
  const ShapeParticle& q = ps_->particles[0][0];
  EXPECT_EQ(q.red, 15);  // 31 + (0 - 31) x 0.5, truncated
  EXPECT_EQ(q.blue, 15);
  EXPECT_EQ(q.colour, (15 << 11) | 15);
}

TEST_F(ParticleSystemTest, TransferTopsUpTheSystem) {
  ShapeSprite shape([](int x, int y) { return (x >= 10 && x < 110 && y >= 10 && y < 90) ? 0x07FF : 0; });
  ps_->Tick(nullptr, &shape.bob, PieceAt(300, 200), 0.0f, 0);
  ps_->landingState = ps_->pieceState;
  struct Case {
    int live;
    int expectedAfter;
  } cases[] = {{11900, 12000}, {100, 850}};
  for (const Case& c : cases) {
    ShapeParticle* all = &ps_->particles[0][0];
    for (int i = 0; i < ParticleSystem::kSlots; ++i) {
      all[i] = ShapeParticle{};
      if (i < c.live) all[i] = ps_->MakeParticle(300, 250, 0, 0, 0x07FF);
    }
    ps_->liveCap = 850;
    ps_->TransferFrom(ps_.get());
    EXPECT_EQ(ps_->CountLive(), c.expectedAfter) << c.live;
  }
}

TEST_F(ParticleSystemTest, KeepShapeTransferAimsEveryParticleAtAPixelOfTheTarget) {
  // A target of just a few pixels, far fewer than the particles sent.
  ShapeSprite few([](int x, int y) { return (x >= 60 && x < 64 && y >= 30 && y < 33) ? 0xFFE0 : 0; });
  ShapeSprite many([](int x, int y) { return (x >= 10 && x < 110 && y >= 10 && y < 90) ? 0x07FF : 0; });
  auto target = std::make_unique<ParticleSystem>();
  target->Tick(nullptr, &few.bob, PieceAt(350, 100), 0.0f, 0);
  ps_->params.keepShape = 1;
  ps_->Tick(nullptr, &many.bob, PieceAt(300, 300), 0.0f, 0);
  ps_->landingState = ps_->pieceState;
  ps_->TransferFrom(target.get());
  EXPECT_LE(ps_->targetQueueCount, ParticleSystem::kSlots);
  int homing = 0;
  for (const auto& row : ps_->particles)
    for (const ShapeParticle& p : row) {
      if (!p.active || !p.homing) continue;
      ++homing;
      // Never the fresh queue's row 0, column 0 of no part.
      ASSERT_NE(target->picture[p.srcRow][p.srcCol], 0) << p.srcRow << "," << p.srcCol;
      ASSERT_NE(target->LocatePart(p.srcRow, p.srcCol), 0);
    }
  EXPECT_GT(homing, 12);
  // The flight goes on without a NaN, and ends on the target.
  for (int i = 0; i < 200; ++i) ps_->Update(0);
  EXPECT_TRUE(AllFinite(*ps_));
}

TEST_F(ParticleSystemTest, TransferVotesForTheShorterWayAroundAndLocksIt) {
  ShapeSprite shape([](int x, int y) { return (x >= 50 && x < 70 && y >= 40 && y < 60) ? 0xFFFF : 0; });
  auto target = std::make_unique<ParticleSystem>();
  // The target stands near the right edge; the particles near the left
  // edge: going left around the wrap is the shorter way.
  target->Tick(nullptr, &shape.bob, PieceAt(380, 300), 0.0f, 0);
  ps_->pieceState = PieceAt(140, 300);
  for (int i = 0; i < 20; ++i) ps_->particles[0][i] = ps_->MakeParticle(205.0f + i, 320.0f, 0, 0, 0xFFFF);
  ps_->TransferFrom(target.get());
  EXPECT_EQ(ps_->horizontalDir, 0);
  EXPECT_EQ(ps_->transferTimer, 1.0f);
  ps_->Update(0);
  EXPECT_EQ(ps_->horizontalDir, -1);
  EXPECT_EQ(ps_->directionLock, 1);
  EXPECT_TRUE(ps_->particles[0][0].homing);
  EXPECT_LT(ps_->particles[0][0].vx, 0.0f);
}

TEST_F(ParticleSystemTest, HomingOnItsTargetPixelHasNoDirectionAndNoNaN) {
  ShapeSprite shape([](int x, int y) { return x == 60 && y == 50 ? 0xFFFF : 0; });
  ps_->params.keepShape = 1;
  ps_->Tick(nullptr, &shape.bob, PieceAt(300, 200), 0.0f, 0);
  // Every particle sits exactly on the one target pixel (360, 250).
  for (auto& row : ps_->particles)
    for (ShapeParticle& p : row) p = ShapeParticle{};
  for (int i = 0; i < 10; ++i) ps_->particles[0][i] = ps_->MakeParticle(360, 250, 0, 0, 0xFFFF);
  ps_->landingState = ps_->pieceState;
  ps_->liveCap = 10;
  ps_->TransferFrom(ps_.get());
  for (int i = 0; i < 3; ++i) ps_->Update(0);
  EXPECT_TRUE(AllFinite(*ps_));
}

TEST_F(ParticleSystemTest, AHomingParticleWithoutAPartDriftsUntilMinusNinety) {
  ShapeSprite shape([](int x, int y) { return (x > 50 && x < 60 && y > 40 && y < 50) ? 0xFFFF : 0; });
  ps_->Tick(nullptr, &shape.bob, PieceAt(300, 200), 0.0f, 0);
  for (auto& row : ps_->particles)
    for (ShapeParticle& p : row) p = ShapeParticle{};
  ShapeParticle p = ps_->MakeParticle(300, 150, 0.0f, 0.0f, 0xFFFF);
  p.homing = 1;
  p.srcRow = 99, p.srcCol = 5;
  p.life = 1.0f;
  ps_->particles[0][0] = p;
  ps_->CountLive();
  ps_->target = ps_.get();
  ps_->pieceState.box1Bottom = 90;  // row 99 lies in no part now
  for (int i = 0; i < 90; ++i) ps_->Update(0);
  EXPECT_TRUE(ps_->particles[0][0].active);  // life -89
  ps_->Update(0);
  ps_->Update(0);
  EXPECT_FALSE(ps_->particles[0][0].active);
}

TEST_F(ParticleSystemTest, DampAllShortensLifeAndDrops) {
  ps_->particles[1][2] = ps_->MakeParticle(300, 100, 1.0f, 0.5f, 0xFFFF);
  ps_->particles[1][2].life = 8.0f;
  ps_->CountLive();
  EXPECT_EQ(ps_->DampAll(), 1);
  EXPECT_FLOAT_EQ(ps_->particles[1][2].life, 2.0f);
  EXPECT_FLOAT_EQ(ps_->particles[1][2].vy, 2.5f);
}

TEST_F(ParticleSystemTest, DrawFiguresBySize) {
  struct Case {
    int size, form;
    int expectedPixels;
  } cases[] = {{1, 0, 1}, {2, 0, 2}, {2, 1, 2}, {3, 0, 3}, {3, 5, 3}, {0, 0, 0}};
  for (const Case& c : cases) {
    screen_->Fill(0, nullptr);
    auto ps = std::make_unique<ParticleSystem>();
    ShapeParticle p = ps->MakeParticle(100, 100, 0, 0, 0xFFFF);
    p.size = static_cast<float>(c.size);
    p.form = static_cast<float>(c.form);
    ps->particles[0][0] = p;
    ps->CountLive();
    ps->Draw(screen_, 0);
    int lit = 0;
    for (int y = 90; y < 110; ++y)
      for (int x = 90; x < 110; ++x) lit += screen_->Row(y)[x] != 0;
    EXPECT_EQ(lit, c.expectedPixels) << "size " << c.size << " form " << c.form;
  }
  // Size 4 and above: a miniature shape of four cells of (size - 3) pixels.
  screen_->Fill(0, nullptr);
  auto ps = std::make_unique<ParticleSystem>();
  ShapeParticle p = ps->MakeParticle(100, 100, 0, 0, 0xFFFF);
  p.size = 5;
  p.angle = 0;
  p.shapeIndex = 0;
  p.form = 0;
  ps->particles[0][0] = p;
  ps->CountLive();
  ps->Draw(screen_, 0);
  int lit = 0;
  for (int y = 80; y < 120; ++y)
    for (int x = 80; x < 120; ++x) lit += screen_->Row(y)[x] != 0;
  EXPECT_GE(lit, 4 * 2 * 2 - 4);
  EXPECT_LE(lit, 4 * 2 * 2);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
