// Cells crumbling into splinters: how many slots a start breaks up, the
// splinters' flight with the arena's view, their end and their drawing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/Effects.h"

namespace {
namespace PEXMORA_UNITY_ID {

// The tests share a 50 x 50 cell as the source of splinters, an 800 x 600 surface to draw on and a
// view that stands at row 0, pixel 0. Both surfaces are made anew for each test and released in
// TearDown, which also restores the screen rectangle.
class ShatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedEffectRandom(5);
    // With a factor of 1 an update moves a splinter by exactly its velocity and takes 1 off its
    // life, which the expected values below rely on.
    gSpeedFactor = 1.0f;
    saved_ = gScreenRect;
    gScreenRect = Rect{0, 0, 800, 600};
    CreateBob(&cell_, 0, 0, 50, 50, 1, 0, kSystemMemory, 0, 16);
    // The row part is a multiple of 0x0800 and the column part is at most 50, so the two never
    // mix: row 3, column 7 holds 0x1808. The % 30 keeps the largest value, 0xE832, within 16 bits,
    // and the + 1 keeps every pixel from being 0.
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) cell_.frames[0]->Row(y)[x] = static_cast<uint16_t>(0x0800 * (y % 30) + x + 1);
    screen_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  }
  void TearDown() override {
    DestroyBob(&cell_);
    ReleaseSurface(screen_);
    gScreenRect = saved_;
  }
  // Counts the slots themselves, as an independent check on the effect's own live counter.
  static int Live(const ShatterEffect& e) {
    int n = 0;
    for (const ShatterPixel& p : e.pixels) n += p.active;
    return n;
  }
  BOB cell_;
  Surface* screen_ = nullptr;
  Rect saved_{};
  int32_t view_[10] = {};
};

TEST_F(ShatterTest, ChanceOfASlotByKindAndRate) {
  struct Case {
    int kind;
    float rate;
    int low, high;  // splinters of the 2,500 slots
  } cases[] = {
      {kShatterFall, 0.0f, 2500, 2500},  // every slot
      {kShatterDrift, 0.0f, 20, 90},     // chance 1: about 2 in 100
      {kShatterDrift, 20.0f, 1900, 2150},  // chance 80: about 81 in 100
      {kShatterDrift, 50.0f, 1900, 2150},  // capped at 20
  };
  // The limits are wide around the expected counts: 2 in 100 of 2,500 slots is 50, and 81 in 100
  // is 2,025.
  for (const Case& c : cases) {
    auto e = std::make_unique<ShatterEffect>();
    e->Start(&cell_, 100, 100, view_, c.rate, c.kind, 50);
    EXPECT_GE(Live(*e), c.low) << c.kind << " " << c.rate;
    EXPECT_LE(Live(*e), c.high) << c.kind << " " << c.rate;
    EXPECT_EQ(e->live, static_cast<uint32_t>(Live(*e)));
  }
  // Rates 20 and 50 draw the same slots from the same numbers.
  SeedEffectRandom(9);
  ShatterEffect a;
  a.Start(&cell_, 0, 0, view_, 20.0f, kShatterDrift, 50);
  // Without the same seed again, the second start would draw other numbers and the counts could
  // differ even with the rate capped.
  SeedEffectRandom(9);
  ShatterEffect b;
  b.Start(&cell_, 0, 0, view_, 50.0f, kShatterDrift, 50);
  EXPECT_EQ(a.live, b.live);
}

TEST_F(ShatterTest, SplintersTakeTheirPixelsColourAndPlace) {
  ShatterEffect e;
  e.Start(&cell_, 300, 200, view_, 0.0f, kShatterFall, 20);
  ASSERT_EQ(e.pixels.size(), 400u);
  // Slot takes the row first and then the column, so column 7 adds to x = 300 and row 3 adds to y
  // = 200.
  const ShatterPixel& p = *e.Slot(3, 7);
  EXPECT_EQ(p.colour, cell_.frames[0]->Row(3)[7]);
  EXPECT_EQ(p.x, 307.0f);
  EXPECT_EQ(p.y, 203.0f);
  EXPECT_EQ(p.figureSize, 3);
  EXPECT_EQ(p.alpha, 255);
  EXPECT_GE(p.vy, 3.0f);
  EXPECT_LE(p.vy, 5.0f);
  EXPECT_GE(p.life, 10.0f);
  EXPECT_LE(p.life, 40.0f);
}

// Unclamped, a side of 80 would need 6,400 slots and would read beyond the 50 x 50 cell.
TEST_F(ShatterTest, ASideAboveFiftyIsClampedToTheGrid) {
  ShatterEffect e;
  e.Start(&cell_, 0, 0, view_, 0.0f, kShatterFall, 80);
  EXPECT_EQ(e.size, 50);
  EXPECT_EQ(e.live, 2500u);
}

TEST_F(ShatterTest, SplintersStayOnTheBackgroundWhileTheViewScrolls) {
  struct Case {
    const char* name;
    int rowStep, pixelStep;
    // Expected shift in pixels: 20 for each row plus the pixel step, so a row up and one pixel is
    // -20 + 1 = -19.
    float shift;
  } cases[] = {{"still", 0, 0, 0.0f}, {"one row down", 1, 0, 20.0f}, {"five pixels", 0, 5, 5.0f},
               {"a row up and a pixel", -1, 1, -19.0f}};
  for (const Case& c : cases) {
    ShatterEffect e;
    int32_t view[10] = {0, 10, 0, 3};
    e.Start(&cell_, 300, 200, view, 0.0f, kShatterFall, 20);
    const ShatterPixel before = *e.Slot(0, 0);
    // The view is changed in place, so the shift shows only if Start kept the old row and pixel
    // itself.
    view[1] += c.rowStep;
    view[3] += c.pixelStep;
    e.Update(view);
    EXPECT_FLOAT_EQ(e.Slot(0, 0)->y, before.y + before.vy - c.shift) << c.name;
    EXPECT_FLOAT_EQ(e.Slot(0, 0)->x, before.x + before.vx) << c.name;
    // The next update, with the view still, moves by the velocity only.
    const float y1 = e.Slot(0, 0)->y;
    e.Update(view);
    EXPECT_FLOAT_EQ(e.Slot(0, 0)->y, y1 + before.vy) << c.name;
  }
}

TEST_F(ShatterTest, TheLastSplinterEndsTheEffectInThatUpdate) {
  ShatterEffect e;
  e.Start(&cell_, 300, 200, view_, 0.0f, kShatterFall, 2);
  // The half units keep a life from landing exactly on 0. A life of 2.5 goes 1.5, 0.5, -0.5 and
  // ends in the third update; 3.5 lasts one update longer.
  for (ShatterPixel& p : e.pixels) p.life = 2.5f;
  e.Slot(1, 1)->life = 3.5f;
  EXPECT_EQ(e.Update(view_), 4);
  EXPECT_EQ(e.Update(view_), 4);
  EXPECT_EQ(e.Update(view_), 1);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.Update(view_), 0);
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(e.live, 0u);
}

TEST_F(ShatterTest, ARestartFillsOnlyTheSlotsThatDied) {
  ShatterEffect e;
  e.Start(&cell_, 300, 200, view_, 0.0f, kShatterFall, 4);
  e.Update(view_);
  const ShatterPixel flying = *e.Slot(0, 0);
  // The slot is ended by hand and live stays at 16, so a restart that merely added its new
  // splinter to the counter would report 17.
  e.Slot(2, 2)->active = 0;
  e.Start(&cell_, 100, 100, view_, 0.0f, kShatterFall, 4);
  EXPECT_EQ(e.Slot(0, 0)->y, flying.y);  // still on its flight
  EXPECT_EQ(e.Slot(2, 2)->y, 102.0f);    // started again at the new place
  EXPECT_EQ(e.live, 16u);
  EXPECT_EQ(e.starts, 2u);
}

TEST_F(ShatterTest, DrawStoresEachSplintersThreePixels) {
  ShatterEffect e;
  e.Start(&cell_, 300, 200, view_, 0.0f, kShatterFall, 1);
  ShatterPixel& p = *e.Slot(0, 0);
  struct Case {
    int form;
    int dx[3], dy[3];
  } cases[] = {{0, {0, 1, 2}, {0, 0, 0}}, {1, {0, 0, 0}, {0, 1, 2}},  {2, {0, 0, 1}, {0, 1, 1}},
               {3, {0, 0, -1}, {0, 1, 1}}, {4, {0, 1, 1}, {0, 0, -1}}, {5, {0, 1, 1}, {0, 0, 1}}};
  for (const Case& c : cases) {
    screen_->Fill(0x1111, nullptr);
    p.form = static_cast<uint8_t>(c.form);
    // The fractions show that places are cut, not rounded: 400.5 and 300.9 must draw at 400, 300.
    p.x = 400.5f;
    p.y = 300.9f;
    p.colour = 0xF81F;
    e.Draw(screen_);
    int lit = 0;
    // The window reaches five pixels to each side of the splinter, as some forms extend left or
    // up. Three lit pixels in it, together with the three expected places, leave no room for a
    // stray one.
    for (int y = 295; y < 306; ++y)
      for (int x = 395; x < 406; ++x) lit += screen_->Row(y)[x] == 0xF81F;
    EXPECT_EQ(lit, 3) << c.form;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(screen_->Row(300 + c.dy[i])[400 + c.dx[i]], 0xF81F) << c.form;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
