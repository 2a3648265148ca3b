// A level picture's burst group: which bursts each kind starts and with
// which kinds, the picture's frames and point list, the phase clocks and
// eruptions, drawing, freeing, and groups run on missing settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "scenery/effects/BurstGroup.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSettings.h"

namespace {
namespace PEXMORA_UNITY_ID {

class BurstGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedEffectRandom(21);
    gSpeedFactor = 1.0f;
    savedRect_ = gScreenRect;
    gScreenRect = Rect{0, 0, 800, 600};
    std::memcpy(keptTime_, gParticleTime, sizeof keptTime_);
    std::memcpy(keptSize_, gParticleSize, sizeof keptSize_);
    gParticleTime[0] = 100;
    gParticleTime[1] = 40;
    gParticleTime[2] = 1000;
    gParticleSize[2] = 4;
    screen_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    FillSurface(screen_, 0, nullptr);
  }
  void TearDown() override {
    for (BOB& b : pictures_) DestroyBob(&b);
    ReleaseSurface(screen_);
    gScreenRect = savedRect_;
    std::memcpy(gParticleTime, keptTime_, sizeof keptTime_);
    std::memcpy(gParticleSize, keptSize_, sizeof keptSize_);
  }
  // A picture sprite of w x h with `frames` frames, every pixel lit, frame f
  // in colour f + 1, at (x, y).
  BOB* Picture(int w, int h, int frames, int x = 200, int y = 150) {
    BOB* b = &pictures_[used_++];
    CreateBob(b, x, y, w, h, frames, 0, kSystemMemory, 0, 16);
    for (int f = 0; f < frames; ++f) FillSurface(b->frames[f], static_cast<uint16_t>(f + 1), nullptr);
    return b;
  }
  static int Live(const PixelBurst& b) {
    int n = 0;
    for (int r = 0; r < kBurstSide; ++r)
      for (int c = 0; c < kBurstSide; ++c)
        if (const BurstParticle* p = b.Particle(r, c)) n += p->active != 0;
    return n;
  }
  static int LiveA(const BurstGroup& g) {
    int n = 0;
    for (const PixelBurst& b : g.burstsA) n += Live(b);
    return n;
  }
  static bool Finite(const BurstGroup& g) {
    for (const PixelBurst* set : {g.burstsA, g.burstsB})
      for (int i = 0; i < (set == g.burstsA ? kGroupBurstsA : kGroupBurstsB); ++i)
        for (int r = 0; r < kBurstSide; ++r)
          for (int c = 0; c < kBurstSide; ++c)
            if (const BurstParticle* p = set[i].Particle(r, c))
              if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->vx) || !std::isfinite(p->vy) ||
                  !std::isfinite(p->age) || !std::isfinite(p->lifespan))
                return false;
    return std::isfinite(g.phaseTimer);
  }
  int Lit() const {
    int n = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) n += screen_->Row(y)[x] != 0;
    return n;
  }

  BOB pictures_[4];
  int used_ = 0;
  Surface* screen_ = nullptr;
  Rect savedRect_{};
  int32_t keptTime_[10] = {}, keptSize_[10] = {};
};

TEST_F(BurstGroupTest, EachKindStartsItsBurstsWithTheirKinds) {
  struct Case {
    const char* name;
    int kind;
    int burstKindsA[8];   // -1: not started
    int startedB;         // B[0] .. B[startedB - 1] own rows, the rest none ...
    bool leadsFrom8;      // ... but for the cluster leads from B[8] on
  } cases[] = {
      {"eruption", kBurstEruption, {10, 10, 12, 12, 12, 12, 13, 14}, 0, true},
      {"falling: no eruption bursts", kBurstFalling, {10, 10, -1, -1, -1, -1, -1, 14}, 0, true},
      {"build and burst", kBurstAdvanced, {-1, -1, -1, -1, -1, -1, -1, -1}, 32, true},
      // Two clusters, with the 24 point bursts of the build-up kind.
      {"up then down", kBurstUpThenDown, {-1, -1, -1, -1, -1, -1, -1, -1}, 32, false},
  };
  for (const Case& c : cases) {
    auto g = std::make_unique<BurstGroup>();
    g->kind = c.kind;
    BOB* pic = Picture(40, 30, 1);
    EXPECT_EQ(g->Start(pic), 0) << c.name;
    EXPECT_EQ(g->originX, 200) << c.name;
    EXPECT_EQ(g->originY, 150) << c.name;
    EXPECT_EQ(g->phase, 1) << c.name;
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(g->burstsA[i].OwnsRows(), c.burstKindsA[i] >= 0) << c.name << " A" << i;
      if (c.burstKindsA[i] >= 0) {
        EXPECT_EQ(g->burstsA[i].burstKind, c.burstKindsA[i]) << c.name << " A" << i;
      }
    }
    for (int i = 0; i < kGroupBurstsB; ++i) {
      const bool lead = i >= 8 && i % 4 == 0;
      EXPECT_EQ(g->burstsB[i].OwnsRows(), i < c.startedB && (c.leadsFrom8 || !lead)) << c.name << " B" << i;
    }
    g->Free();
    DestroyBob(pic);
  }
}

TEST_F(BurstGroupTest, TheClustersOfABuildAndBurstPicture) {
  BurstGroup g;
  g.kind = kBurstAdvanced;
  g.Start(Picture(40, 30, 1));
  const struct {
    int index, burstKind, enabled;
  } expected[] = {{0, 20, 0}, {4, 20, 0}, {8, 22, 0}, {12, 22, 0}, {20, 22, 0}, {24, 23, 0}, {25, 22, 0}, {28, 24, 0}, {29, 22, 0}};
  for (const auto& e : expected) {
    EXPECT_EQ(g.burstsB[e.index].burstKind, e.burstKind) << e.index;
    EXPECT_EQ(g.burstsB[e.index].enabled, e.enabled) << e.index;
  }
  EXPECT_GE(g.phaseLength, 420.0f);
  EXPECT_LT(g.phaseLength, 1610.0f);
  // The clones of B[0] sit one pixel right, down and both.
  for (int v = 1; v <= 3; ++v) {
    const BurstParticle& lead = *g.burstsB[0].Particle(10, 10);
    const BurstParticle& clone = *g.burstsB[v].Particle(10, 10);
    EXPECT_EQ(clone.anchorX, lead.anchorX + (v != 2 ? 1 : 0));
    EXPECT_EQ(clone.anchorY, lead.anchorY + (v != 1 ? 1 : 0));
  }
  // The build-up ends: the picture bursts and the middle clusters join in.
  g.phaseTimer = g.phaseLength;
  g.Update();
  EXPECT_EQ(g.phase, 0);
  for (int lead = 8; lead <= 24; lead += 4) EXPECT_EQ(g.burstsB[lead].enabled, 1) << lead;
  for (int i = 0; i < 40; ++i) g.Update();
  int live = 0;
  for (const PixelBurst& b : g.burstsB) live += Live(b);
  EXPECT_GT(live, 100);
  EXPECT_TRUE(Finite(g));
}

// The point list holds every lit pixel once (eruption kinds) or twice
// (cluster kinds), never more than 8,000.
TEST_F(BurstGroupTest, ThePointListAndItsBound) {
  struct Case {
    int kind, w, h, points;
  } cases[] = {
      {kBurstEruption, 40, 30, 1200},
      {kBurstAdvanced, 40, 30, 2400},
      {kBurstAdvanced, 100, 100, 8000},
      {kBurstEruption, 120, 100, 8000},
  };
  for (const Case& c : cases) {
    BurstGroup g;
    g.kind = c.kind;
    BOB* pic = Picture(c.w, c.h, 1);
    g.Start(pic);
    EXPECT_EQ(BurstGroupPoints().count, c.points) << c.kind << " " << c.w;
    // The rows run top to bottom: with a full list the lower rows are left out.
    const BurstPoints& p = BurstGroupPoints();
    EXPECT_EQ(p.xs[0], 0);
    EXPECT_EQ(p.ys[0], 0);
    g.Free();
    DestroyBob(pic);
  }
}

TEST_F(BurstGroupTest, EachBurstTakesTheNextFrameOfThePicture) {
  BurstGroup g;
  g.kind = kBurstEruption;
  BOB* pic = Picture(20, 20, 3);
  g.Start(pic);
  // Each burst after the first steps the picture on a frame and
  // photographs it; past the last frame it goes back to frame 0 without a
  // new photograph (the list keeps the last frame).
  const uint16_t expected[8] = {1, 2, 3, 3, 2, 3, 3, 2};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(g.burstsA[i].PictureAt(5, 5), expected[i]) << i;
  EXPECT_EQ(pic->currFrame, 1);  // left at the frame reached
}

TEST_F(BurstGroupTest, EruptionsByEruptAgain) {
  struct Case {
    int eruptAgain;
    int enabled;  // A[2] .. A[6] once erupting
  } cases[] = {{1, 1}, {0, 0}};
  for (const Case& c : cases) {
    auto g = std::make_unique<BurstGroup>();
    g->kind = kBurstEruption;
    g->eruptAgain = c.eruptAgain;
    g->Start(Picture(40, 30, 1));
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(g->burstsA[i].enabled, 0);
    g->phaseLength = 0.0f;  // as a click on the picture sets it
    g->Update();
    EXPECT_EQ(g->phase, 0);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(g->burstsA[i].enabled, c.enabled) << c.eruptAgain << " A" << i;
    EXPECT_GE(g->amount, 6 * 100 + 400);  // 6 x d/10 + d x 0.4 and more
    EXPECT_LT(g->amount, 2 * (6 * 100 + 400));
    // The eruption throws particles; it ends after its phase length.
    for (int i = 0; i < 30; ++i) g->Update();
    const int erupting = Live(g->burstsA[2]) + Live(g->burstsA[4]) + Live(g->burstsA[6]);
    if (c.eruptAgain) {
      EXPECT_GT(erupting, 100);
    } else {
      EXPECT_EQ(Live(g->burstsA[3]) + Live(g->burstsA[5]), 0);
    }
    g->phaseTimer = g->phaseLength;
    g->Update();
    EXPECT_EQ(g->phase, 1);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(g->burstsA[i].enabled, 0);
    EXPECT_GE(g->phaseLength, 900.0f);
  }
}

// A missing or short "partfx.pfx" leaves a density of 0, whose tenth would
// divide the pulse clock: the groups run on the starting set.
TEST_F(BurstGroupTest, MissingSettingsRunWithoutZeroDivisors) {
  std::memset(gParticleTime, 0, sizeof gParticleTime);
  std::memset(gParticleSize, 0, sizeof gParticleSize);
  for (int kind : {kBurstEruption, kBurstFalling, kBurstAdvanced, kBurstUpThenDown}) {
    auto g = std::make_unique<BurstGroup>();
    g->kind = kind;
    g->eruptAgain = 1;
    g->Start(Picture(30, 30, 1));
    for (int frame = 0; frame < 400; ++frame) {
      if (frame % 100 == 0) g->phaseLength = 0.0f;  // erupt now and then
      g->Update();
    }
    EXPECT_TRUE(Finite(*g)) << kind;
    int live = LiveA(*g);
    for (const PixelBurst& b : g->burstsB) live += Live(b);
    EXPECT_GT(live, 0) << kind;
    g->Draw(screen_);
    g->Free();
    DestroyBob(&pictures_[used_ - 1]);
  }
  EXPECT_GT(Lit(), 0);
}

TEST_F(BurstGroupTest, DrawShowsTheKindsBurstsAndFreeReleasesThem) {
  BurstGroup g;
  g.kind = kBurstFalling;
  g.Start(Picture(40, 30, 1, 300, 200));
  // A falling picture sheds from A[0], A[1] and A[7].
  for (int i = 0; i < 60; ++i) g.Update();
  ASSERT_GT(LiveA(g), 0);
  g.Draw(screen_);
  EXPECT_GT(Lit(), 0);
  EXPECT_EQ(g.Free(), 1);
  for (const PixelBurst& b : g.burstsA) EXPECT_FALSE(b.OwnsRows());
  for (const PixelBurst& b : g.burstsB) EXPECT_FALSE(b.OwnsRows());
  FillSurface(screen_, 0, nullptr);
  g.Update();
  g.Draw(screen_);
  EXPECT_EQ(Lit(), 0);
}

// A picture reloaded with another effect: the group keeps nothing of the
// kind it had.
TEST_F(BurstGroupTest, AStartAsAnotherKindLetsTheOldBurstsGo) {
  BurstGroup g;
  g.kind = kBurstAdvanced;
  BOB* pic = Picture(20, 20, 1);
  g.Start(pic);
  ASSERT_TRUE(g.burstsB[0].OwnsRows());
  g.kind = kBurstFalling;
  g.Start(pic);
  for (const PixelBurst& b : g.burstsB) EXPECT_FALSE(b.OwnsRows());
  EXPECT_TRUE(g.burstsA[0].OwnsRows());
  EXPECT_FALSE(g.burstsA[3].OwnsRows());
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
