// Pixel bursts: how each kind starts, moves, ends and draws; the level
// bursts' respawns; the clusters' sparks; and the bursts that have nothing
// to show (empty point lists, empty or oversized pictures, missing settings).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "scenery/Bursts.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSettings.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Runs pixel bursts from start to end on small pictures built in memory and checks both the
// particles and the pixels they leave on an 800 x 600 surface. Each test starts a burst, sets its
// origin or kind where the case needs it, then updates or draws it and reads the slots back
// through Particle and PictureAt. Speed, screen rectangle and particle settings are globals, so
// SetUp gives them known values and TearDown restores the rectangle and settings. Random outcomes
// are checked as ranges, not exact counts.
class PixelBurstTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reseeding for each test keeps the random counts below independent of which tests ran before.
    SeedEffectRandom(11);
    gSpeedFactor = 1.0f;
    savedRect_ = gScreenRect;
    gScreenRect = Rect{0, 0, 800, 600};
    // The whole table is kept, not just the three entries set below, because
    // MissingSettingsGiveUsableLifespans zeroes all of it.
    std::memcpy(keptTime_, gParticleTime, sizeof keptTime_);
    std::memcpy(keptSize_, gParticleSize, sizeof keptSize_);
    // Lifespan ranges expected further down depend on these values: with 100 here kind 1 lives 20
    // to 120, with 0 only 1 to 2.
    gParticleTime[0] = 100;
    gParticleTime[1] = 40;
    gParticleTime[2] = 1000;
    gParticleSize[0] = gParticleSize[1] = gParticleSize[2] = 4;
    gBurstPowered = 0;
    CreateBob(&full_, 0, 0, 50, 50, 1, 0, kSystemMemory, 0, 16);
    // No pixel may be 0, or it would count as blank. The % 20 keeps the largest value at 0x0841 *
    // 19 + 50 = 40197, inside 16 bits; without it, row 31 column 32 would give 65503 + 33 = 65536
    // and wrap to 0.
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) full_.frames[0]->Row(y)[x] = static_cast<uint16_t>(0x0841 * (y % 20) + x + 1);
    CreateBob(&dot_, 0, 0, 50, 50, 1, 0, kSystemMemory, 0, 16);
    FillSurface(dot_.frames[0], 0, nullptr);
    // One lit pixel means one known slot: with blank pixels skipped, only the particle at this row
    // and column can live.
    dot_.frames[0]->Row(kDotRow)[kDotCol] = kDotColour;
    screen_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    FillSurface(screen_, 0, nullptr);
  }
  void TearDown() override {
    DestroyBob(&full_);
    DestroyBob(&dot_);
    ReleaseSurface(screen_);
    gScreenRect = savedRect_;
    std::memcpy(gParticleTime, keptTime_, sizeof keptTime_);
    std::memcpy(gParticleSize, keptSize_, sizeof keptSize_);
    gBurstPowered = 0;
  }
  // Particle gives null for rows the burst does not own, so a burst that has released its rows
  // counts as 0 rather than crashing the test.
  static int Live(const PixelBurst& b) {
    int n = 0;
    for (int r = 0; r < kBurstSide; ++r)
      for (int c = 0; c < kBurstSide; ++c)
        if (const BurstParticle* p = b.Particle(r, c)) n += p->active != 0;
    return n;
  }
  // Looks at dead particles too, since a division by zero in a start or respawn would leave an
  // infinity or NaN behind even in a slot that is not showing.
  static bool AllFinite(const PixelBurst& b) {
    for (int r = 0; r < kBurstSide; ++r)
      for (int c = 0; c < kBurstSide; ++c)
        if (const BurstParticle* p = b.Particle(r, c))
          if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->vx) || !std::isfinite(p->vy) ||
              !std::isfinite(p->lifespan) || !std::isfinite(p->age))
            return false;
    return true;
  }
  // Counts non-zero pixels, so it only means something after the surface was cleared to 0 and when
  // the drawn colours are not 0.
  int Lit() const {
    int n = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) n += screen_->Row(y)[x] != 0;
    return n;
  }

  // Row and column differ on purpose: swapping them anywhere would look up the wrong slot.
  static constexpr int kDotRow = 7, kDotCol = 9;
  static constexpr uint16_t kDotColour = 0xF800;
  BOB full_, dot_;
  Surface* screen_ = nullptr;
  Rect savedRect_{};
  int32_t keptTime_[10] = {}, keptSize_[10] = {};
};

TEST_F(PixelBurstTest, EachKindStartsItsParticles) {
  // The random cases allow for spread: one in ten of 2500 slots is about 250, accepted from 150 to
  // 350, and one in 80 is about 31, accepted from 10 to 60. A side of 80 is cut to 50, hence 2500
  // particles.
  struct Case {
    const char* name;
    int kind, density, n, skipEmpty;
    int liveLow, liveHigh;       // live particles after the start
    float lifeLow, lifeHigh;     // every live particle's lifespan
    int rows;                    // rows the burst owns
    int burstKind;               // as the start leaves it (set to -1 before)
  } cases[] = {
      {"brick (kind 1)", 1, 0, 20, 0, 400, 400, 20.0f, 120.0f, 20, 1},
      {"cradle (kind 2)", 2, 0, 20, 0, 400, 400, 10.0f, 60.0f, 20, -1},
      {"Tumblix (kind 6)", 6, 0, 20, 0, 400, 400, 0.0f, 40.0f, 20, 6},
      {"other kinds", 3, 0, 20, 0, 400, 400, 20.0f, 100.0f, 20, -1},
      {"rain, density 33: every particle", 0, 33, 20, 0, 400, 400, 20.0f, 50.0f, 20, -1},
      {"rain, density 30: a divisor of 0", 0, 30, 20, 0, 0, 0, 0.0f, 0.0f, 20, -1},
      {"rain, density 0: one in ten", 0, 0, 50, 0, 150, 350, 20.0f, 50.0f, 50, -1},
      {"trail: one in 80", 5, 0, 50, 0, 10, 60, 30.0f, 80.0f, 50, 5},
      {"n above 50 is held at 50", 1, 0, 80, 0, 2500, 2500, 20.0f, 120.0f, 50, 1},
      {"n of 0", 1, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0, 1},
  };
  for (const Case& c : cases) {
    auto b = std::make_unique<PixelBurst>();
    // A value no kind uses shows whether Start writes burstKind at all: kinds 0, 2 and 3 must
    // leave the -1 standing.
    b->burstKind = -1;
    EXPECT_EQ(b->Start(&full_, c.kind, c.density, c.n, c.skipEmpty, 0, 0, 0), 1) << c.name;
    EXPECT_EQ(b->active, 1) << c.name;
    EXPECT_EQ(b->RowCount(), c.rows) << c.name;
    EXPECT_EQ(b->burstKind, c.burstKind) << c.name;
    const int live = Live(*b);
    EXPECT_GE(live, c.liveLow) << c.name;
    EXPECT_LE(live, c.liveHigh) << c.name;
    for (int r = 0; r < kBurstSide; ++r) {
      for (int col = 0; col < kBurstSide; ++col) {
        const BurstParticle* p = b->Particle(r, col);
        // Cases with no live particle never reach the checks below, so their lifespan bounds of 0
        // are not used.
        if (!p || !p->active) continue;
        ASSERT_GE(p->lifespan, c.lifeLow) << c.name;
        ASSERT_LT(p->lifespan, c.lifeHigh) << c.name;
        // A particle starts at its pixel's place within the picture; the burst's origin is not
        // part of x and y.
        ASSERT_EQ(p->x, static_cast<float>(col)) << c.name;
        ASSERT_EQ(p->y, static_cast<float>(r)) << c.name;
        ASSERT_EQ(p->kind, c.kind) << c.name;
      }
    }
  }
}

TEST_F(PixelBurstTest, ExplosionVelocitiesFollowModeAndDirection) {
  // Mode 0: upward throw of 2..5 pixels less one; mode 1 flies along the
  // direction's signs, nine times in ten.
  PixelBurst b;
  b.Start(&full_, 1, 0, 50, 0, 0, 0, 0);
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 50; ++c) {
      const BurstParticle& p = *b.Particle(r, c);
      // A throw of 2 to 5 less one gives 1 to 4; the small tolerance takes up float rounding at
      // the lower end.
      ASSERT_GE(p.vy, 1.0f - 1e-4f);
      ASSERT_LT(p.vy, 4.0f);
      ASSERT_LT(std::fabs(p.vx), 2.0f);
    }
  b.Start(&full_, 1, 0, 50, 0, 1, 1, -1);
  int along = 0;
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 50; ++c) {
      const BurstParticle& p = *b.Particle(r, c);
      ASSERT_LT(std::fabs(p.vx), 3.2f);
      // The direction is (1, -1), so a particle along it has x velocity of 0 or more and y
      // velocity of 0 or less.
      along += p.vx >= 0.0f && p.vy <= 0.0f;
    }
  // The share must lie between 1750 and 2250 of 2500. Odds of 0.9 on each axis separately would
  // give 0.81, about 2025.
  EXPECT_GT(along, 2500 * 70 / 100);
  EXPECT_LT(along, 2500 * 90 / 100);
}

TEST_F(PixelBurstTest, SkipEmptyLeavesBlankPixelsOut) {
  PixelBurst b;
  b.Start(&dot_, 1, 0, 50, 1, 0, 0, 0);
  EXPECT_EQ(Live(b), 1);
  EXPECT_EQ(b.Particle(kDotRow, kDotCol)->active, 1);
  EXPECT_EQ(b.PictureAt(kDotRow, kDotCol), kDotColour);
}

// A missing or short settings file leaves spans of 0: the bursts still get
// lifespans of at least their base and never divide by zero.
TEST_F(PixelBurstTest, MissingSettingsGiveUsableLifespans) {
  std::memset(gParticleTime, 0, sizeof gParticleTime);
  std::memset(gParticleSize, 0, sizeof gParticleSize);
  struct Case {
    int kind;
    float low, high;
  } cases[] = {{1, 1.0f, 2.0f}, {6, 0.0f, 1.0f}};
  for (const Case& c : cases) {
    PixelBurst b;
    b.Start(&full_, c.kind, 0, 20, 0, 0, 0, 0);
    // Must hold before the loop below, which dereferences every slot of the 20 x 20 block without
    // a null check.
    ASSERT_EQ(Live(b), 400);
    for (int r = 0; r < 20; ++r)
      for (int col = 0; col < 20; ++col) {
        ASSERT_GE(b.Particle(r, col)->lifespan, c.low) << c.kind;
        ASSERT_LT(b.Particle(r, col)->lifespan, c.high) << c.kind;
      }
    // Size 0 draws all four pixels of a particle.
    b.originX = 100;
    b.originY = 100;
    FillSurface(screen_, 0, nullptr);
    b.Draw(screen_, 20);
    // One pixel per particle could light 400 at most. Full 2 x 2 blocks on neighbouring slots
    // overlap, covering 21 x 21 = 441, so anything above 400 shows that particles draw more than
    // one pixel.
    EXPECT_GT(Lit(), 400) << c.kind;
  }
}

TEST_F(PixelBurstTest, UpdateMovesAgesAndEndsTheBurst) {
  PixelBurst b;
  b.Start(&full_, 2, 0, 20, 0, 0, 0, 0);
  // A copy, not a reference, because Update changes the particle in place.
  const BurstParticle before = *b.Particle(3, 4);
  gSpeedFactor = 2.0f;
  EXPECT_EQ(b.Update(20), 1);
  const BurstParticle& after = *b.Particle(3, 4);
  // A speed factor of 2 makes each update worth half a frame: half the velocity is added and the
  // age grows by 0.5.
  EXPECT_FLOAT_EQ(after.x, before.x + before.vx / 2.0f);
  EXPECT_FLOAT_EQ(after.y, before.y + before.vy / 2.0f);
  EXPECT_FLOAT_EQ(after.age, 0.5f);
  gSpeedFactor = 1.0f;
  // Starts at 1 for the update already made above; the cap of 500 ends the loop if the burst never
  // does.
  int frames = 1;
  while (b.Update(20) && frames < 500) ++frames;
  EXPECT_LE(frames, 62);  // lifespans below 60 frame units
  EXPECT_EQ(b.active, 0);
  EXPECT_FALSE(b.OwnsRows());  // the rows are released
  EXPECT_EQ(b.Draw(screen_, 20), 0);
}

TEST_F(PixelBurstTest, ATrailStaysWhereItWasEmitted) {
  PixelBurst b;
  b.originX = 100;
  b.originY = 200;
  // Origin and direction are set before the start because a trail emits at once and each particle
  // records the origin as its anchor.
  b.dirX = 4.0f;
  b.dirY = 0.0f;
  b.Start(&full_, 5, 0, 50, 0, 0, 0, 0);
  ASSERT_GT(Live(b), 0);
  b.originX = 300;  // the sprite moves on
  for (int i = 0; i < 3; ++i) b.Update(50);
  int old = 0, fresh = 0;
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 50; ++c) {
      const BurstParticle& p = *b.Particle(r, c);
      if (!p.active) continue;
      // The anchor tells the two generations apart: 100 was emitted by Start and has no x
      // velocity, 300 was re-emitted by Update after the move and gets -0.25 x 4 = -1.
      if (p.anchorX == 100) {
        ++old;
        EXPECT_EQ(p.vx, 0.0f);
      } else {
        EXPECT_EQ(p.anchorX, 300);
        EXPECT_FLOAT_EQ(p.vx, -1.0f);  // -0.25 x dirX
        ++fresh;
      }
    }
  EXPECT_GT(old, 0);
  EXPECT_GT(fresh, 0);
  // A trail whose particles all died keeps its rows and re-emits.
  for (int i = 0; i < 200; ++i) b.Update(50);
  // Trail lifespans stay below 80, so 200 updates outlast every particle of the start; whatever
  // lives now was emitted later. Other kinds release their rows at this point, as
  // UpdateMovesAgesAndEndsTheBurst shows.
  EXPECT_TRUE(b.OwnsRows());
  EXPECT_GT(Live(b), 0);
}

TEST_F(PixelBurstTest, DrawnPixelsPerParticleBySize) {
  struct Case {
    int size, pixels;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 4}, {7, 4}};
  // Sizes outside 1 to 4, here 0 and 7, draw the full block just as 4 does.
  for (const Case& c : cases) {
    gParticleSize[0] = c.size;
    PixelBurst b;
    b.Start(&dot_, 1, 0, 50, 1, 0, 0, 0);
    b.originX = 300;
    b.originY = 300;
    FillSurface(screen_, 0, nullptr);
    EXPECT_EQ(b.Draw(screen_, 50), 1);
    EXPECT_EQ(Lit(), c.pixels) << c.size;
    // Inside the particle's 2 x 2 block, in its colour.
    const int X = 300 + kDotCol, Y = 300 + kDotRow;
    int inBlock = 0;
    for (int y = Y - 1; y <= Y; ++y)
      for (int x = X - 1; x <= X; ++x) inBlock += screen_->Row(y)[x] == kDotColour;
    // Together with the equal total from Lit, this proves that no pixel falls outside the block,
    // here columns 308 to 309 and rows 306 to 307.
    EXPECT_EQ(inBlock, c.pixels) << c.size;
  }
}

TEST_F(PixelBurstTest, ExplosionParticlesOffTheScreenDie) {
  struct Case {
    // The dot's own offset of (9, 7) is added to the origin, so -60 puts it at y = -53 and 700 at
    // y = 707, both off the 600 rows.
    int x, y, live;
  } cases[] = {{300, 300, 1}, {900, 300, 0}, {-100, 300, 0}, {300, 700, 0}, {300, -60, 0}};
  for (const Case& c : cases) {
    PixelBurst b;
    b.Start(&dot_, 1, 0, 50, 1, 0, 0, 0);
    b.originX = c.x;
    b.originY = c.y;
    // No Update runs here: drawing itself is what ends a particle that lies off the screen.
    b.Draw(screen_, 50);
    EXPECT_EQ(Live(b), c.live) << c.x << "," << c.y;
  }
}

TEST_F(PixelBurstTest, ATrailDrawsTwoPixelsOrFourWhilePowered) {
  // Starts until exactly one trail particle came out (one in 80).
  PixelBurst b;
  // The pixel checks below need the survivor to be the dot itself, so they rely on a trail passing
  // over blank pixels even with skipEmpty at 0. At one in 80, thousands of seeds make a miss
  // practically impossible.
  for (uint32_t seed = 1; seed < 5000; ++seed) {
    SeedEffectRandom(seed);
    b.Start(&dot_, 5, 0, 50, 0, 0, 0, 0);
    if (Live(b) == 1) break;
  }
  ASSERT_EQ(Live(b), 1);
  // A trail particle is drawn from its own anchor, not the burst's origin, so moving the anchor
  // brings it well onto the screen.
  b.Particle(kDotRow, kDotCol)->anchorX = 200;
  b.Particle(kDotRow, kDotCol)->anchorY = 200;
  for (uint32_t powered : {0u, 1u}) {
    gBurstPowered = powered;
    FillSurface(screen_, 0, nullptr);
    b.Draw(screen_, 50);
    EXPECT_EQ(Lit(), powered ? 4 : 2);
    EXPECT_EQ(screen_->Row(200 + kDotRow)[200 + kDotCol], kDotColour);
  }
}

TEST_F(PixelBurstTest, PointsGiveColoursAndHomes) {
  const uint16_t colours[3] = {0x1111, 0x2222, 0x3333};
  const uint16_t xs[3] = {5, 17, 40};
  const uint16_t ys[3] = {2, 9, 33};
  PixelBurst b;
  b.StartFromPoints(colours, xs, ys, 3, 0, 0, 0);
  EXPECT_EQ(b.active, 1);
  EXPECT_EQ(Live(b), 0);  // all wait to respawn
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 50; ++c) {
      const BurstParticle& p = *b.Particle(r, c);
      // Finds the point whose x and y both match the home; k reaching 3 means the home mixes two
      // points or belongs to none. The colour must then come from the same index.
      int k = 0;
      while (k < 3 && !(xs[k] == p.anchorX && ys[k] == p.anchorY)) ++k;
      ASSERT_LT(k, 3);
      ASSERT_EQ(b.PictureAt(r, c), colours[k]);
      ASSERT_EQ(p.kind, 10);
    }
  // Mode 1 gathers the homes around the centre.
  b.StartFromPoints(colours, xs, ys, 3, 1, 60, 30);
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 50; ++c) {
      const BurstParticle& p = *b.Particle(r, c);
      // Far tighter than the listed points allow: (5, 2) is 55 columns from the centre, so mode 1
      // cannot be keeping the listed homes.
      ASSERT_LE(std::abs(p.anchorX - 60), 29);
      ASSERT_LE(std::abs(p.anchorY - 30), 4);
    }
}

// Empty point lists and pictures start bursts with nothing to show, which
// then run and draw without dividing by zero.
TEST_F(PixelBurstTest, BurstsWithNothingToShowStartEmpty) {
  std::vector<uint16_t> blank(800 * 800, 0);
  BOB none;  // no size, no frames
  BOB wide;
  wide.width = 300;
  wide.height = 200;
  struct Case {
    const char* name;
    int how;  // 0 empty point list, 1 zero-size sprite, 2 blank picture
  } cases[] = {{"no points", 0}, {"zero-size sprite", 1}, {"blank picture", 2}};
  for (const Case& c : cases) {
    PixelBurst b;
    b.burstKind = 12;
    b.enabled = 1;
    if (c.how == 0) b.StartFromPoints(nullptr, nullptr, nullptr, 0, 0, 0, 0);
    if (c.how == 1) b.StartFromPictureSample(&none, blank.data(), 0, 0, 0);
    if (c.how == 2) b.StartFromPictureSample(&wide, blank.data(), 0, 0, 0);
    EXPECT_EQ(b.active, 1) << c.name;
    for (int r = 0; r < 50; ++r)
      for (int col = 0; col < 50; ++col) ASSERT_EQ(b.PictureAt(r, col), 0) << c.name;
    EXPECT_FALSE(b.OwnsRows()) << c.name;
    // An amount of 3000 would let an enabled kind 12 burst fill all 2500 slots at once, so the
    // limit is not what keeps this one empty.
    for (int i = 0; i < 5; ++i) b.UpdateLevelBurst(0, 0, 3000);
    EXPECT_EQ(Live(b), 0) << c.name;
    // A non-zero background also reveals black particles, which Lit could not see on a cleared
    // surface.
    FillSurface(screen_, 0x1234, nullptr);
    b.Draw(screen_, 50);
    EXPECT_EQ(screen_->Row(20)[20], 0x1234) << c.name;
    // Its clones have nothing to copy.
    PixelBurst clone;
    CloneBurst(&b, &clone, 1);
    EXPECT_FALSE(clone.OwnsRows()) << c.name;
  }
}

// The picture sample draws from the non-zero pixels of the photographed
// area only: a single pixel far down a tall sprite fills every slot at once,
// and rows past the 800 of the buffer are never read.
TEST_F(PixelBurstTest, PictureSampleDrawsFromTheNonZeroPixels) {
  std::vector<uint16_t> picture(800 * 800, 0);
  // Row 700, column 3 of a buffer 800 pixels wide, which the anchors must give back as x = 3 and y
  // = 700.
  picture[700 * 800 + 3] = 0x07E0;
  BOB tall;  // larger than the buffer: its photograph is the 800 x 800 kept
  tall.width = 1000;
  tall.height = 5000;
  PixelBurst b;
  b.StartFromPictureSample(&tall, picture.data(), 0, 0, 0);
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 50; ++c) {
      ASSERT_EQ(b.PictureAt(r, c), 0x07E0);
      ASSERT_EQ(b.Particle(r, c)->anchorX, 3);
      ASSERT_EQ(b.Particle(r, c)->anchorY, 700);
      ASSERT_EQ(b.Particle(r, c)->active, 0);
    }
  // Two pixels are drawn with even odds; pixels outside the sprite's width
  // are not part of its picture.
  picture[10 * 800 + 20] = 0x001F;
  // Column 600 lies beyond the small sprite's width of 500. Were it sampled, its slots would be
  // neither green nor blue and the sum below would fall short of 2500.
  picture[10 * 800 + 600] = 0xFFFF;
  BOB small;
  small.width = 500;
  small.height = 800;
  b.StartFromPictureSample(&small, picture.data(), 0, 0, 0);
  int green = 0, blue = 0;
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 50; ++c) {
      green += b.PictureAt(r, c) == 0x07E0;
      blue += b.PictureAt(r, c) == 0x001F;
    }
  EXPECT_EQ(green + blue, 2500);
  // Even odds give about 1250 each with a standard deviation of 25, so 1100 leaves six deviations
  // of room.
  EXPECT_GT(green, 1100);
  EXPECT_GT(blue, 1100);
}

TEST_F(PixelBurstTest, LevelBurstRespawnRules) {
  // One in ten of 2500 slots is about 250 and one in thirty about 83, which the ranges surround.
  // An amount above 2500 still yields 2500, as there are no more slots.
  struct Case {
    const char* name;
    int kind, enabled, arg1, arg2, arg3;
    int low, high;  // live after one update of a fresh burst
  } cases[] = {
      {"12 disabled", 12, 0, 0, 0, 100, 0, 0},
      {"12 enabled: up to the amount at once", 12, 1, 0, 0, 100, 100, 100},
      {"12 calm respawns while disabled", 12, 0, 0, 1, 50, 50, 50},
      {"12 amount held at 3000", 12, 1, 0, 0, 9000, 2500, 2500},
      {"13 disabled", 13, 0, 0, 0, 500, 0, 0},
      {"13 enabled: one in ten", 13, 1, 0, 0, 3000, 170, 340},
      {"10 with no room", 10, 0, 0, 0, 0, 0, 0},
      {"10: one in thirty", 10, 0, 2500, 1, 0, 40, 130},
      {"14: one in thirty", 14, 0, 5, 0, 0, 40, 130},
      {"11 never respawns", 11, 1, 2500, 1, 3000, 0, 0},
  };
  const uint16_t colours[1] = {0xFFFF}, xs[1] = {10}, ys[1] = {20};
  for (const Case& c : cases) {
    PixelBurst b;
    b.StartFromPoints(colours, xs, ys, 1, 0, 0, 0);
    // Set after the start, whose particles are still marked kind 10; a respawned particle must
    // take the burst's kind as it stands at the update.
    b.burstKind = c.kind;
    b.enabled = c.enabled;
    b.UpdateLevelBurst(c.arg1, c.arg2, c.arg3);
    const int live = Live(b);
    EXPECT_GE(live, c.low) << c.name;
    EXPECT_LE(live, c.high) << c.name;
    for (int r = 0; r < 50; ++r)
      for (int col = 0; col < 50; ++col) {
        const BurstParticle& p = *b.Particle(r, col);
        if (!p.active) continue;
        ASSERT_EQ(p.kind, c.kind) << c.name;
        // Unlike the picture bursts above, x and y here hold the home position itself, not an
        // offset from an origin.
        ASSERT_EQ(p.x, 10.0f) << c.name;  // at its home
        ASSERT_EQ(p.y, 20.0f) << c.name;
        ASSERT_EQ(p.age, 0.0f) << c.name;
      }
  }
}

TEST_F(PixelBurstTest, ClonesSitOnePixelAside) {
  const uint16_t colours[2] = {0x1234, 0x4321}, xs[2] = {3, 8}, ys[2] = {4, 9};
  PixelBurst lead;
  lead.StartFromPoints(colours, xs, ys, 2, 0, 0, 0);
  lead.burstKind = 22;
  struct Case {
    // Bit 0 of the variant shifts the homes one pixel right and bit 1 one pixel down, so variant 3
    // does both.
    int variant, dx, dy;
  } cases[] = {{1, 1, 0}, {2, 0, 1}, {3, 1, 1}};
  for (const Case& c : cases) {
    PixelBurst clone;
    CloneBurst(&lead, &clone, c.variant);
    EXPECT_EQ(clone.burstKind, 22);
    for (int r = 0; r < 50; ++r)
      for (int col = 0; col < 50; ++col) {
        ASSERT_EQ(clone.PictureAt(r, col), lead.PictureAt(r, col));
        ASSERT_EQ(clone.Particle(r, col)->anchorX, lead.Particle(r, col)->anchorX + c.dx);
        ASSERT_EQ(clone.Particle(r, col)->anchorY, lead.Particle(r, col)->anchorY + c.dy);
        // Only picture and homes are carried over; a clone's particles start dead.
        ASSERT_EQ(clone.Particle(r, col)->active, 0);
      }
  }
}

TEST_F(PixelBurstTest, AClusterLeadThrowsSparksFromItsClones) {
  const uint16_t colours[1] = {0xFFFF}, xs[1] = {10}, ys[1] = {20};
  PixelBurst lead, c1, c2, c3;
  lead.StartFromPoints(colours, xs, ys, 1, 0, 0, 0);
  lead.burstKind = 20;
  for (PixelBurst* c : {&c1, &c2, &c3}) CloneBurst(&lead, c, 1);
  // The lead respawns about one slot in 50 up to the limit.
  lead.UpdateCluster(&c1, &c2, &c3, 2500, 1);
  // One in 50 of 2500 slots is about 50, so 21 to 90 leaves room for chance. This count is also
  // the ceiling for the second update.
  const int first = Live(lead);
  EXPECT_GT(first, 20);
  EXPECT_LT(first, 90);
  // Next frame each live lead particle lights its slot in every clone.
  lead.UpdateCluster(&c1, &c2, &c3, 0, 1);
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 50; ++c) {
      const BurstParticle& p = *lead.Particle(r, c);
      if (!p.active) continue;
      for (PixelBurst* clone : {&c1, &c2, &c3}) {
        const BurstParticle& q = *clone->Particle(r, c);
        ASSERT_EQ(q.active, 1);
        // Compared after the update, so the spark has to start where the lead particle now is.
        ASSERT_EQ(q.x, p.x);
        ASSERT_GE(q.lifespan, 10.0f);
        ASSERT_LT(q.lifespan, 40.0f);
      }
    }
  // A limit of 0 lets no new lead particle out.
  EXPECT_LE(Live(lead), first);
  EXPECT_TRUE(AllFinite(lead));
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
