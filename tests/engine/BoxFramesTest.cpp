/*
 * Draws box outlines and edges into an 800 x 600 back buffer and reads the pixels back to check
 * their position and length. SetUp clears the buffer, makes two solid edge BOBs and hands them to
 * the BoxFrames object before its items are allocated. The tests then draw whole boxes, growing
 * edges, leftward edges and retracting items, counting lit pixels or calls.
 */
#include <gtest/gtest.h>

#include "engine/BoxFrames.h"
#include "engine/FrameTiming.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Differs from 0, which is both the cleared background and the edge BOBs' colour key, so a drawn
// pixel can't be mistaken for either.
constexpr uint16_t kEdge = 0x07E0;

class BoxFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    FillSurface(gBackBuffer, 0, nullptr);
    MakeEdge(&gEdgeBobH, 10, 20);
    MakeEdge(&gEdgeBobV, 20, 10);
    frames.SetEdgeBobs();
    frames.AllocItems();
    gSpeedFactor = 1.0f;
  }
  // The edge BOBs are globals, so they are destroyed after each test, before the drawing system is
  // shut down.
  void TearDown() override {
    DestroyBob(&gEdgeBobH);
    DestroyBob(&gEdgeBobV);
    ShutdownDirectDraw();
    gSpeedFactor = 1.0f;
  }
  // A solid edge with a one-pixel keyed margin on its right, so that
  // segments can be counted by their gaps.
  static void MakeEdge(BOB* bob, int w, int h) {
    ASSERT_TRUE(CreateBob(bob, 0, 0, w, h, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16));
    BobCurrentFrame(bob)->Fill(kEdge, nullptr);
  }
  static bool Lit(int x, int y) { return gBackBuffer->Row(y)[x] == kEdge; }
  // Gives 0 when the first pixel is unlit and stops at the right screen edge; y must lie inside
  // the buffer.
  static int LitRun(int y, int from) {
    int x = from;
    while (x < 800 && Lit(x, y)) ++x;
    return x - from;
  }
  BoxFrames frames;
};

TEST_F(BoxFramesTest, BoxOutlineEdgesStartWhereTheyShould) {
  // A cell is 20 pixels, or two 10-pixel segments: 3 cells give a 60-pixel run, and 2 cells put
  // the bottom edge at 100 + 40.
  frames.DrawBox(100, 100, 3, 2);
  EXPECT_TRUE(Lit(100, 145));       // bottom edge from (100, 140), 20 tall
  EXPECT_EQ(LitRun(150, 100), 60);  // 6 segments of 10
  EXPECT_TRUE(Lit(104, 119));       // top edge from (104, 100)
  EXPECT_TRUE(Lit(100, 139));       // left edge from (100, 100), 2 cells down
  EXPECT_TRUE(Lit(160, 104));       // right edge from (160, 104)
  EXPECT_FALSE(Lit(170, 103));
  EXPECT_FALSE(Lit(170, 150));      // and only 40 tall: 104..143
  EXPECT_TRUE(Lit(170, 143));
}

TEST_F(BoxFramesTest, EdgesGrowFourSegmentsAFrameAtTheReferenceRate) {
  // Five cells make 10 segments, a full length of 100 pixels.
  frames.SetItem(0, 0, 100, 300, 5, 1, 1, 0);
  BoxFrameItem* item = frames.items[0];
  const int expected[] = {0, 4, 8};
  for (int frame = 0; frame < 3; ++frame) {
    FillSurface(gBackBuffer, 0, nullptr);
    frames.DrawGrowingEdge(item);
    EXPECT_EQ(LitRun(305, 100), expected[frame] * 10) << frame;
  }
  // Each call draws first and grows afterwards, so the third shows 8 segments, then reaches the
  // end and sets done; the fourth shows all 10.
  EXPECT_EQ(item->done, 1u);
  FillSurface(gBackBuffer, 0, nullptr);
  frames.DrawGrowingEdge(item);
  EXPECT_EQ(LitRun(305, 100), 100);

  // Twice the frame rate: twice the frames.
  gSpeedFactor = 2.0f;
  frames.SetItem(1, 0, 100, 400, 5, 1, 1, 0);
  int frameCount = 0;
  while (!frames.items[1]->done && frameCount < 100) {
    frames.DrawGrowingEdge(frames.items[1]);
    ++frameCount;
  }
  // At factor 2 growth is two segments a call: 0, 2, 4, 6 and 8 are drawn, and the fifth call
  // completes the ten.
  EXPECT_EQ(frameCount, 5);
}

TEST_F(BoxFramesTest, LeftwardEdgesStartSevenPixelsBeforeTheirPoint) {
  // The first segment covers 200 - 7 = 193 to 202, the second 183 to 192.
  frames.DrawEdge(200, 50, 1, 1, -1, 0);
  EXPECT_TRUE(Lit(193, 55));
  EXPECT_TRUE(Lit(202, 55));
  EXPECT_FALSE(Lit(203, 55));
  EXPECT_TRUE(Lit(183, 55));  // the second segment goes further left
  EXPECT_FALSE(Lit(182, 55));
}

TEST_F(BoxFramesTest, RetractingItemsShrinkToNothingAndClearDone) {
  frames.SetItem(0, 0, 100, 200, 5, 1, 1, 0);
  // DrawRetractingItems takes no item and works from the list, so the count must include item 0.
  frames.itemCount = 1;
  while (!frames.items[0]->done) frames.DrawGrowingEdge(frames.items[0]);
  int frameCount = 0;
  while (frames.items[0]->done && frameCount < 100) {
    frames.DrawRetractingItems();
    ++frameCount;
  }
  EXPECT_EQ(frames.items[0]->drawnW, 0);
  EXPECT_EQ(frames.edgeLength, 8);
  // Shows that the loop ended because done was cleared, not at its cap of 100.
  EXPECT_LT(frameCount, 100);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
