/*
 * Checks the sprite engine through its public calls: building BOBs, loading frames from bitmaps,
 * animating, moving, cloning and capturing them. The fixture's Make creates a BOB in system memory
 * and records it, so that TearDown can destroy it; BOBs declared inside a test must be destroyed
 * there. Loading tests use bitmaps whose pixel values encode their own coordinates, so one frame
 * pixel tells which source pixel it came from. Timing tests change the global speed factor, which
 * TearDown sets back to 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Serves as the colour key of each BOB from Make. No CodedBitmap pixel used here equals it: 63519
// would need an x of at least 519, and the widest bitmap has 200 columns. A key value in a frame
// therefore means that nothing was copied there.
constexpr uint16_t kKey = 0xF81F;

// A 16-bit bitmap in memory whose pixel at (x, y) reads x + 1000 y (low 16 bits).
BitmapFile CodedBitmap(int w, int h) {
  BitmapFile b;
  b.infoHeader.width = w;
  b.infoHeader.height = h;
  b.infoHeader.bitCount = 16;
  // Two bytes per pixel and no padding between rows, which is why the loop can index with y * w +
  // x.
  b.pixels.resize(static_cast<size_t>(w) * h * 2);
  auto* p = reinterpret_cast<uint16_t*>(b.pixels.data());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[y * w + x] = static_cast<uint16_t>(x + 1000 * y);
  return b;
}

// Must stay the same formula as in CodedBitmap, including the cut to 16 bits, because expected
// values from row 66 on wrap.
uint16_t Code(int x, int y) { return static_cast<uint16_t>(x + 1000 * y); }

uint16_t FramePixel(const BOB& b, int frame, int x, int y) { return b.frames[frame]->Row(y)[x]; }

class BobTest : public ::testing::Test {
 protected:
  // DestroyBob releases what the BOB holds, while the struct itself came from new in Make and
  // needs its own delete. A test may already have destroyed a recorded BOB, since a second
  // DestroyBob is accepted.
  void TearDown() override {
    gSpeedFactor = gSpeedFactorCopy = 1.0f;
    for (BOB* b : made_) {
      DestroyBob(b);
      delete b;
    }
  }
  BOB* Make(int w, int h, int frames, uint32_t attr) {
    auto* b = new BOB;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return a pointer.
    EXPECT_EQ(CreateBob(b, 0, 0, w, h, frames, attr, kSystemMemory, kKey, 16), 1);
    made_.push_back(b);
    return b;
  }
  std::vector<BOB*> made_;
};

TEST_F(BobTest, CreationPadsTheWidthAndSetsTheStartValues) {
  BOB* b = Make(27, 10, 3, BobAttrMultiFrame | BobAttrVisible);
  // Widths are padded up to a multiple of 8: 27 + 5 = 32, while 40 below needs nothing.
  EXPECT_EQ(b->widthPad, 5);
  EXPECT_EQ(b->frames[0]->Width(), 32);
  EXPECT_EQ(b->frames[2]->ColorKey(), kKey);
  EXPECT_EQ(b->frames[3], nullptr);
  EXPECT_EQ(b->workInts[5], 255);
  EXPECT_EQ(b->workInts[6], -5);
  EXPECT_FLOAT_EQ(b->animPeriod, 3.0f);
  EXPECT_EQ(b->state, 1u);
  EXPECT_EQ(Make(40, 10, 1, 17)->widthPad, 0);

  BOB bad;
  // 0 and 65 frames lie outside the accepted count; a zero width and a null BOB are refused as
  // well.
  EXPECT_EQ(CreateBob(&bad, 0, 0, 10, 10, 0, 17, kSystemMemory, 0, 16), 0);
  EXPECT_EQ(CreateBob(&bad, 0, 0, 10, 10, 65, 17, kSystemMemory, 0, 16), 0);
  EXPECT_EQ(CreateBob(&bad, 0, 0, 0, 10, 1, 17, kSystemMemory, 0, 16), 0);
  EXPECT_EQ(CreateBob(nullptr, 0, 0, 10, 10, 1, 17, kSystemMemory, 0, 16), 0);
}

TEST_F(BobTest, CellAndAbsoluteFramesComeFromTheirPixels) {
  const BitmapFile bmp = CodedBitmap(200, 100);
  BOB* b = Make(40, 40, 2, BobAttrMultiFrame | BobAttrVisible);
  // In cell mode each cell has a one-pixel border before it, so cell (2, 1) of 40 x 40 starts at 2
  // * 41 + 1 = 83 and 1 * 41 + 1 = 42.
  ASSERT_EQ(LoadBobFrame(b, &bmp, 0, 2, 1, kBobCellMode), 1);
  EXPECT_EQ(FramePixel(*b, 0, 0, 0), Code(83, 42));  // cell (2, 1) starts at (83, 42)
  // The last pixel is (122, 81), whose code 81122 wraps to 15586.
  EXPECT_EQ(FramePixel(*b, 0, 39, 39), Code(83 + 39, 42 + 39));
  EXPECT_TRUE(b->attr & BobAttrLoaded);
  // Absolute mode takes 7 and 9 as pixel coordinates, with no cell size or border added.
  ASSERT_EQ(LoadBobFrame(b, &bmp, 1, 7, 9, kBobAbsoluteMode), 1);
  EXPECT_EQ(FramePixel(*b, 1, 0, 0), Code(7, 9));
  EXPECT_EQ(b->frameSources[1].x, 7);
  EXPECT_EQ(b->frameSources[1].mode, kBobAbsoluteMode);
}

TEST_F(BobTest, FrameCopyStaysInsideTheBitmap) {
  // Cell (4, 1) of 40 x 40 cells in a 190 x 70 bitmap reaches past both edges.
  const BitmapFile bmp = CodedBitmap(190, 70);
  BOB* b = Make(40, 40, 1, 17);
  ASSERT_EQ(LoadBobFrame(b, &bmp, 0, 4, 1, kBobCellMode), 1);
  // Starts at (165, 42): 25 columns and 28 rows lie inside the bitmap.
  EXPECT_EQ(FramePixel(*b, 0, 24, 27), Code(189, 69));
  EXPECT_EQ(FramePixel(*b, 0, 25, 0), kKey);   // past the right edge
  EXPECT_EQ(FramePixel(*b, 0, 0, 28), kKey);   // past the bottom
  EXPECT_EQ(FramePixel(*b, 0, 39, 39), kKey);
  // Wholly outside, or a negative position: only the key, no stray reads.
  ASSERT_EQ(LoadBobFrame(b, &bmp, 0, -100, -100, kBobAbsoluteMode), 1);
  // The load before this one copied a bitmap pixel to (10, 10), so finding the key shows that a
  // load clears the frame first.
  EXPECT_EQ(FramePixel(*b, 0, 10, 10), kKey);
  // A bitmap that is not 16-bit, a missing frame or a null BOB load nothing.
  BitmapFile eight = CodedBitmap(10, 10);
  // Just the header changes, so the refusal comes from the bit count and not from the pixel data.
  eight.infoHeader.bitCount = 8;
  EXPECT_EQ(LoadBobFrame(b, &eight, 0, 0, 0, 0), 0);
  EXPECT_EQ(LoadBobFrame(b, &bmp, 1, 0, 0, 0), 0);
  EXPECT_EQ(LoadBobFrame(nullptr, &bmp, 0, 0, 0, 0), 0);
}

TEST_F(BobTest, ScaledLoadStretchesTheCellAndKeepsKeyPixelsOut) {
  BitmapFile bmp = CodedBitmap(30, 30);
  auto* p = reinterpret_cast<uint16_t*>(bmp.pixels.data());
  p[1 * 30 + 1] = 0xF81F;  // the loader's own key in the cell's top-left pixel
  BOB* b = Make(20, 20, 1, 17);
  // A known fill lets the test tell pixels the scaled load skipped from those it wrote.
  FillSurface(b->frames[0], 0x1234, nullptr);
  // A 10 x 10 cell fills a 20 x 20 frame, so frame coordinates halve: (19, 19) reads cell pixel
  // (9, 9), which is bitmap pixel (10, 10) after the border.
  ASSERT_EQ(LoadBobFrameScaled(b, &bmp, 0, 0, 0, kBobCellMode, 10, 10), 1);
  EXPECT_EQ(FramePixel(*b, 0, 0, 0), 0x1234);  // key: the frame stays as it was
  EXPECT_EQ(FramePixel(*b, 0, 2, 0), Code(2, 1));  // cell pixel (1, 0) doubled
  EXPECT_EQ(FramePixel(*b, 0, 19, 19), Code(10, 10));
  EXPECT_EQ(b->sourceInfo[0], 10);
}

TEST_F(BobTest, SequencesRunOnceOrLoop) {
  const int seq[3] = {0, 1, 2};
  struct Case {
    uint32_t extra;
    int frames[4];
    int animStateFrom;  // step index from which animState is 1, -1 never
  };
  // With BobAttrAnimOnce, animState turns 1 on the third call, when the sequence has no further
  // entry, and not on the second, which reaches the last frame. Without it the third call returns
  // to frame 0.
  const Case cases[] = {{BobAttrAnimOnce, {1, 2, 2, 2}, 2}, {0, {1, 2, 0, 1}, -1}};
  for (const Case& c : cases) {
    BOB* b = Make(8, 8, 3, BobAttrMultiAnim | BobAttrVisible | c.extra);
    ASSERT_EQ(LoadBobAnimation(b, 0, 3, seq), 1);
    for (int i = 0; i < 4; ++i) {
      AnimateBob(b);
      EXPECT_EQ(b->currFrame, c.frames[i]) << i;
      EXPECT_EQ(b->animState, (c.animStateFrom >= 0 && i >= c.animStateFrom) ? 1u : 0u) << i;
    }
  }
  BOB* b = Make(8, 8, 3, BobAttrMultiFrame | BobAttrVisible);
  // A step now takes two calls, so the frame changes on calls 2, 4 and 6, the last one wrapping
  // from 2 to 0.
  b->animCountMax = 2;
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    AnimateBob(b);
    frames.push_back(b->currFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 0}));
  // Sequence slots 16 and -1 are both out of range.
  EXPECT_EQ(LoadBobAnimation(b, 16, 3, seq), 0);
  EXPECT_EQ(LoadBobAnimation(b, -1, 3, seq), 0);
}

TEST_F(BobTest, TimedAnimationStepsByTheReferenceRate) {
  BOB* b = Make(8, 8, 8, BobAttrMultiFrame | BobAttrVisible);
  std::vector<int> steps;
  for (int i = 0; i < 10; ++i) {
    AnimateBobTimed(b, 0);
    steps.push_back(b->currFrame);
  }
  // Period 3 at factor 1: the first step on the fourth call, then every third.
  EXPECT_EQ(steps, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3}));
  gSpeedFactor = 3.0f;  // three times the reference rate: a step every ninth call
  // The tenth call above has just stepped, so a full period of 3 * 3 = 9 calls lies ahead.
  int before = b->currFrame;
  for (int i = 0; i < 9; ++i) AnimateBobTimed(b, 0);
  EXPECT_EQ(b->currFrame, before + 1);
  before = b->currFrame;
  AnimateBobTimed(b, 1);
  EXPECT_EQ(b->currFrame, before + 1);  // forced
}

TEST_F(BobTest, MotionByFrameIsTheSameBothWays) {
  // At factor 4 a velocity of 1 adds a quarter pixel per call, so x changes on the fourth and
  // eighth calls. The carried fraction must cut toward zero; rounding down would move the left BOB
  // on its first call.
  gSpeedFactor = 4.0f;
  BOB* right = Make(8, 8, 1, 17);
  BOB* left = Make(8, 8, 1, 17);
  right->x = left->x = 100;
  right->y = left->y = 50;
  SetBobVelocity(right, 1, 0);
  SetBobVelocity(left, -1, -1);
  std::vector<int> r, l;
  for (int i = 0; i < 8; ++i) {
    MoveBobByFrame(right);
    MoveBobByFrame(left);
    r.push_back(right->x);
    l.push_back(left->x);
  }
  EXPECT_EQ(r, (std::vector<int>{100, 100, 100, 101, 101, 101, 101, 102}));
  EXPECT_EQ(l, (std::vector<int>{100, 100, 100, 99, 99, 99, 99, 98}));
  EXPECT_EQ(left->y, 48);
  left->workFloats[8] = -7.5f;  // a carried fraction out of range starts again from 0
  MoveBobByFrame(left);
  // From 0 the move carries just -0.25 and x stays; -7.5 - 0.25 would have taken it seven pixels
  // further left.
  EXPECT_EQ(left->x, 98);
}

TEST_F(BobTest, WrapAndBounceAtTheClipEdges) {
  struct Case {
    uint32_t attr;
    int x, y, xv, yv;
    int ex, ey, exv, eyv;
  };
  // Wrapping waits until the BOB is wholly outside: -38 - 3 = -41 is past -40, so it comes back at
  // 799, since 800 would wrap again at once. Bouncing turns the velocity but keeps the overshoot,
  // as 758 + 3 = 761 shows. With neither attribute the BOB leaves the screen freely.
  const Case cases[] = {
      {BobAttrWrapAround, 800, 100, 0, 0, -40, 100, 0, 0},
      {BobAttrWrapAround, 100, 600, 0, 0, 100, -30, 0, 0},
      {BobAttrWrapAround, -38, 100, -3, 0, 799, 100, -3, 0},
      {BobAttrBounce, 758, 100, 3, 2, 761, 102, -3, 2},  // past 800 - 40: turns
      {BobAttrBounce, 2, 5, -3, -7, -1, -2, 3, 7},
      {0, 795, 5, 10, 0, 805, 5, 10, 0},
  };
  for (const Case& c : cases) {
    BOB* b = Make(40, 30, 1, 17 | c.attr);
    SetBobPosition(b, c.x, c.y);
    SetBobVelocity(b, c.xv, c.yv);
    MoveBob(b);
    EXPECT_EQ(b->x, c.ex);
    EXPECT_EQ(b->y, c.ey);
    EXPECT_EQ(b->xv, c.exv);
    EXPECT_EQ(b->yv, c.eyv);
  }
}

TEST_F(BobTest, DestroyingACloneLeavesTheSourceDrawable) {
  BOB* source = Make(16, 16, 2, BobAttrMultiAnim | BobAttrVisible);
  const int seq[2] = {1, 0};
  LoadBobAnimation(source, 0, 2, seq);
  FillSurface(source->frames[0], 0x0F0F, nullptr);
  BOB clone;
  ASSERT_EQ(CloneBob(source, &clone), 1);
  EXPECT_TRUE(clone.attr & BobAttrClone);
  // The clone holds the same surface pointer, not a copy, so destroying it may clear its own
  // pointers but must not free the frames.
  EXPECT_EQ(clone.frames[0], source->frames[0]);
  ASSERT_EQ(DestroyBob(&clone), 1);
  EXPECT_EQ(clone.frames[0], nullptr);
  ASSERT_NE(source->frames[0], nullptr);
  EXPECT_EQ(source->frames[0]->Row(0)[0], 0x0F0F);
  EXPECT_EQ(source->animations[0][0], 1);
  Surface target(32, 32);
  EXPECT_EQ(DrawBob(source, &target), 1);
  EXPECT_EQ(target.Row(0)[0], 0x0F0F);
  EXPECT_EQ(CloneBob(source, source), 0);
  EXPECT_EQ(CloneBob(nullptr, &clone), 0);
  // Destroying twice does nothing more.
  BOB* twice = Make(8, 8, 1, 17);
  EXPECT_EQ(DestroyBob(twice), 1);
  EXPECT_EQ(DestroyBob(twice), 1);
  EXPECT_EQ(DestroyBob(nullptr), 0);
}

TEST_F(BobTest, CaptureRefusesFramesLargerThanTheBuffer) {
  BOB* wide = Make(60, 40, 1, 17);
  // Large enough for the 800-pixel capture, the largest of the three.
  std::vector<uint16_t> buffer(800 * 800);
  EXPECT_EQ(CaptureBobPixels50(wide, buffer.data()), 0);
  EXPECT_EQ(CaptureBobPixels120(wide, buffer.data()), 1);
  BOB* b = Make(3, 2, 1, 17);
  b->frames[0]->Row(1)[2] = 0xABCD;
  ASSERT_EQ(CaptureBobPixels50(b, buffer.data()), 1);
  // The row step is the buffer's 50, not the BOB's width of 3, so pixel (2, 1) lands at index 52.
  EXPECT_EQ(buffer[50 + 2], 0xABCD);  // rows of 50 pixels
  EXPECT_EQ(CaptureBobPixels800(nullptr, buffer.data()), 0);
}

TEST(BobDirectionTest, MapDirectionTables) {
  // flip swaps 0 with 1 and 2 with 3; reverse is 3 - d. Modes 0 and 5 give 0 for each direction.
  const int flip[4] = {1, 0, 3, 2}, reverse[4] = {3, 2, 1, 0};
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(MapDirection(3, d), flip[d]);
    EXPECT_EQ(MapDirection(4, d), flip[d]);
    EXPECT_EQ(MapDirection(1, d), reverse[d]);
    EXPECT_EQ(MapDirection(2, d), reverse[d]);
    EXPECT_EQ(MapDirection(5, d), 0);
    EXPECT_EQ(MapDirection(0, d), 0);
  }
  EXPECT_EQ(MapDirection(3, 4), 0);
  // Each row holds the two arguments and the result. The negative rows matter because -3 % 2 is -1
  // in C++, not 1.
  const int parity[][3] = {{1, 4, 3}, {1, 5, 2}, {1, -3, 0}, {2, 5, 1}, {2, -3, -1}, {0, 4, 0}};
  for (const auto& c : parity) EXPECT_EQ(MapDirectionParity(c[0], c[1]), c[2]) << c[0] << c[1];
}

TEST_F(BobTest, SpriteInstancesShareFramesAndKeepTheirOwnState) {
  BOB* b = Make(10, 10, 4, BobAttrMultiAnim | BobAttrVisible);
  const int seq0[3] = {2, 3, 1};
  LoadBobAnimation(b, 0, 3, seq0);
  SetBobPosition(b, 5, 6);
  SpriteInstance a, c;
  ASSERT_EQ(InitSpriteInstance(b, &a), 1);
  EXPECT_EQ(a.currFrame, 2);  // the first entry of the current sequence
  // The drawn width is the requested 10, without the padding that widens the frame surface to 16.
  EXPECT_EQ(a.drawWidth, 10);
  EXPECT_EQ(a.x, 5);
  for (int i = 0; i < 4; ++i) AnimateSpriteInstance(&a, 0);
  EXPECT_EQ(a.currFrame, 3);  // one step on the fourth call
  CopySpriteInstance(&a, &c);
  EXPECT_EQ(c.currFrame, 3);
  EXPECT_EQ(c.bob, b);
  SetSpriteInstanceAnimation(&c, 0);
  AnimateSpriteInstance(&c, 1);
  c.x = 40;
  // Writes the instance's state back into the shared BOB, which until then kept its own position.
  ApplySpriteInstance(&c);
  EXPECT_EQ(b->x, 40);
  EXPECT_EQ(b->currFrame, c.currFrame);
  BOB* single = Make(10, 10, 1, 17);
  SpriteInstance s;
  InitSpriteInstance(single, &s);
  EXPECT_EQ(s.currFrame, 0);
}

TEST_F(BobTest, CreationWrappersBuildWholeSprites) {
  BitmapFile bmp = CodedBitmap(100, 50);
  const int cx[2] = {0, 1}, cy[2] = {0, 0};
  BOB a;
  ASSERT_EQ(CreateAnimatedBob(&a, 3, 4, 20, 20, kKey, 2, cx, cy, &bmp), 1);
  EXPECT_EQ(a.attr & 0xFF, (BobAttrMultiFrame | BobAttrVisible | BobAttrLoaded) & 0xFF);
  // Cell (1, 0) of 20 x 20 starts at 1 * 21 + 1 = 22 and 1.
  EXPECT_EQ(a.frames[1]->Row(0)[0], Code(22, 1));
  DestroyBob(&a);
  BOB s;
  ASSERT_EQ(CreateAnimatedScaledBob(&s, 0, 0, 20, 20, 0, 2, cx, cy, 40, 40, &bmp, 1), 1);
  // Doubling makes frame pixel (2, 2) read cell pixel (1, 1), which is (22 + 1, 1 + 1) in the
  // bitmap.
  EXPECT_EQ(s.frames[1]->Row(2)[2], Code(23, 2));
  DestroyBob(&s);
  BOB one;
  ASSERT_EQ(CreateScaledBob(&one, 0, 0, 10, 10, 20, 20, 0, 0, &bmp), 1);
  // The position is absolute here: (19, 19) halves to (9, 9) with no border added.
  EXPECT_EQ(one.frames[0]->Row(19)[19], Code(9, 9));
  DestroyBob(&one);
  // Bad frame lists are refused without making anything.
  EXPECT_EQ(CreateAnimatedBob(&a, 0, 0, 20, 20, kKey, 2, nullptr, cy, &bmp), 0);
  EXPECT_EQ(CreateAnimatedBob(&a, 0, 0, 20, 20, kKey, 70, cx, cy, &bmp), 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
