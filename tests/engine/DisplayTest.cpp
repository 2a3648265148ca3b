/*
 * Exercises the 16-bit display layer: start-up, locking and flipping, fills, offscreen surfaces,
 * line drawing, the sine tables, the frame clock and GDI text. The DisplayTest cases share the
 * global back buffer, which the fixture sets up and shuts down around each test. The other tests
 * need no display and work on plain arrays or local surfaces, though the clock and text cases also
 * change globals.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Display.h"
#include "platform/Clock.h"
#include "platform/Window.h"

namespace {
namespace PEXMORA_UNITY_ID {

class DisplayTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp makes gtest skip the test body; TearDown still runs.
  void SetUp() override { ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1); }
  void TearDown() override {
    // A test that stops at a failed ASSERT may leave the buffer locked, so unlock before shutting
    // down. On an unlocked buffer the call just returns 0.
    UnlockBackBuffer();
    ShutdownDirectDraw();
    // The client size and the scales outlive the fixture; the windowed test leaves them at 400x300
    // and 2.0.
    plat::SetHeadlessClientSize(800, 600);
    gWindowScaleX = gWindowScaleY = 1.0f;
  }
};

// The stride counts pixels, not bytes, so callers halve a byte pitch.
int CountPixels(const uint16_t* mem, int stride, int w, int h, uint16_t colour) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += mem[y * stride + x] == colour;
  return n;
}

TEST_F(DisplayTest, InitSetsTheDisplayAndClipLimits) {
  ASSERT_NE(gBackBuffer, nullptr);
  EXPECT_EQ(gBackBuffer->Width(), 800);
  EXPECT_EQ(gBackBuffer->Height(), 600);
  EXPECT_EQ(gScreenBpp, 16);
  EXPECT_EQ(gClipMaxX, 799);
  EXPECT_EQ(gClipMaxY, 599);
  ASSERT_NE(gBackBufferClipper, nullptr);
  EXPECT_EQ(gBackBufferClipper->rects.size(), 1u);
  EXPECT_EQ(gBackBufferClipper->bounds, (Rect{0, 0, 800, 600}));
  EXPECT_EQ(InitDirectDraw(800, 600, 32, 0), 0);  // only 16-bit pixels
}

TEST_F(DisplayTest, FlipIsRefusedWhileTheBackBufferIsLocked) {
  LockBackBuffer();
  ASSERT_NE(gBackBufferMemory, nullptr);
  // The pitch is in bytes: 800 pixels of 2 bytes.
  EXPECT_EQ(gBackBufferPitch, 1600);
  EXPECT_EQ(FlipScreen(), 0);
  EXPECT_EQ(UnlockBackBuffer(), 1);
  EXPECT_EQ(UnlockBackBuffer(), 0);
  EXPECT_EQ(FlipScreen(), 1);
}

TEST_F(DisplayTest, WindowedFlipMeasuresTheClientScale) {
  // Starts the display again over the fixture's own, this time windowed (last argument 1).
  ASSERT_EQ(InitDirectDraw(800, 600, 16, 1), 1);
  plat::SetHeadlessClientSize(400, 300);
  EXPECT_EQ(FlipScreen(), 1);
  EXPECT_EQ(gClientWidth, 400);
  EXPECT_EQ(gClientHeight, 300);
  // Back buffer size over client size: 800 / 400 and 600 / 300.
  EXPECT_FLOAT_EQ(gWindowScaleX, 2.0f);
  EXPECT_FLOAT_EQ(gWindowScaleY, 2.0f);
}

TEST_F(DisplayTest, FillsAndLocks) {
  EXPECT_EQ(FillSurface(gBackBuffer, 0x1111, nullptr), 1);
  EXPECT_EQ(FillRectangle(10, 10, 20, 15, 0x2222, gBackBuffer), 1);
  int32_t pitch = 0;
  uint16_t* mem = LockSurface(gBackBuffer, &pitch);
  ASSERT_NE(mem, nullptr);
  // Right and bottom are exclusive: (20 - 10) x (15 - 10) = 50 pixels.
  EXPECT_EQ(CountPixels(mem, pitch / 2, 800, 600, 0x2222), 50);
  EXPECT_EQ(mem[15 * 800 + 10], 0x1111);  // bottom edge exclusive
  EXPECT_EQ(UnlockSurface(gBackBuffer), 1);
  EXPECT_EQ(LockSurface(nullptr, &pitch), nullptr);
  // A failed lock also clears the pitch, which still held the back buffer's value.
  EXPECT_EQ(pitch, 0);
  EXPECT_EQ(UnlockSurface(nullptr), 0);
  EXPECT_EQ(FillSurface(nullptr, 1, nullptr), 0);
}

TEST_F(DisplayTest, OffscreenSurfacesCarryTheirKeyAndRefuseSillySizes) {
  Surface* s = CreateOffscreenSurface(20, 10, kSystemMemory, 0xF81F);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->HasColorKey());
  EXPECT_EQ(s->ColorKey(), 0xF81F);
  ReleaseSurface(s);
  EXPECT_EQ(CreateOffscreenSurface(0, 10, 0, 0), nullptr);
  EXPECT_EQ(CreateOffscreenSurface(10, -1, 0, 0), nullptr);
  EXPECT_EQ(CreateOffscreenSurface(100000, 10, 0, 0), nullptr);
}

// The expected count is the longer of the two distances plus one: (0,0) to (9,3) gives 9 + 1 = 10.
TEST(Lines, Bresenham) {
  struct Case {
    int x0, y0, x1, y1, pixels;
  } cases[] = {
      {5, 5, 5, 5, 1},   {0, 0, 9, 0, 10}, {9, 0, 0, 0, 10}, {0, 0, 0, 9, 10},
      {0, 0, 9, 9, 10},  {9, 9, 0, 0, 10}, {0, 9, 9, 0, 10}, {0, 0, 9, 3, 10},
      {0, 0, 3, 9, 10},  {9, 3, 0, 0, 10},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> mem(12 * 12, 0);
    // The last argument is the pitch in bytes: 12 pixels of 2 bytes.
    ASSERT_EQ(DrawLine16(c.x0, c.y0, c.x1, c.y1, 7, mem.data(), 24), 1);
    EXPECT_EQ(CountPixels(mem.data(), 12, 12, 12, 7), c.pixels)
        << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    EXPECT_EQ(mem[c.y0 * 12 + c.x0], 7);
    EXPECT_EQ(mem[c.y1 * 12 + c.x1], 7);  // both ends inclusive
  }
  // A shallow line steps along x, one pixel per column.
  std::vector<uint16_t> mem(12 * 12, 0);
  DrawLine16(0, 0, 9, 3, 7, mem.data(), 24);
  for (int x = 0; x <= 9; ++x) {
    int inColumn = 0;
    for (int y = 0; y < 12; ++y) inColumn += mem[y * 12 + x] == 7;
    EXPECT_EQ(inColumn, 1) << x;
  }
}

TEST(Tables, SineAndCosine) {
  BuildSinCosTables();
  EXPECT_NEAR(gSinTable[90], 1.0f, 1e-6);
  EXPECT_NEAR(gCosTable[180], -1.0f, 1e-6);
  EXPECT_NEAR(gSinTable[0], 0.0f, 1e-6);
  EXPECT_NEAR(gCosTable[0], 1.0f, 1e-6);
  // Both tables are indexed by whole degrees, 0 to 359 here.
  for (int i = 0; i < 360; ++i) {
    EXPECT_NEAR(gSinTable[i] * gSinTable[i] + gCosTable[i] * gCosTable[i], 1.0f, 1e-5);
  }
  EXPECT_NEAR(gSinTable[30], 0.5f, 1e-6);
}

TEST(FrameClock, WaitClock) {
  StartClock();
  const uint32_t end = WaitClock(10);
  EXPECT_GE(end - gClockStart, 10u);
  // With the start moved 1000 ticks back, a wait of 500 has already run out. The limit of 250
  // leaves room for a slow machine.
  gClockStart = plat::TickCount() - 1000;
  const uint32_t now = plat::TickCount();
  EXPECT_LT(WaitClock(500) - now, 250u);  // already past: back at once
}

TEST(GdiText, DrawsInTheColourAndHonoursTheHeightMode) {
  Surface s(120, 40);
  EXPECT_EQ(DrawTextGdi("Score 10", 2, 2, MakeColorRef(255, 0, 0), &s, 16), 1);
  int red = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) red += s.Row(y)[x] == 0xF800;
  // Only pixels of exactly full red count, so the bound is kept loose.
  EXPECT_GT(red, 20);
  EXPECT_EQ(DrawTextGdi("x", 0, 0, 0, nullptr, 16), 0);

  // Height mode: 2 - height, so 60 becomes -58: a 58-pixel em, taller than a 60 cell.
  auto tallest = [](int height) {
    Surface t(200, 120);
    DrawTextFont("H", 0, 0, MakeColorRef(255, 255, 255), &t, height, "Arial", 0, 1);
    int top = 120, bottom = -1;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x)
        if (t.Row(y)[x]) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    // If nothing was drawn this is -1 - 120 = -121, so a blank flipped picture cannot pass as the
    // taller one.
    return bottom - top;
  };
  const int normal = tallest(60);
  gTextHeightMode = 1;
  const int flipped = tallest(60);
  // The mode is a global; put it back so that later text is measured normally.
  gTextHeightMode = 0;
  EXPECT_GT(flipped, normal);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
