// The keyed stretched draws (DrawBobScaled's keyed form, BlitBobAlpha
// without alpha) keep a small stretch of a picture whose surface has not
// changed and draw it again with the picture's key. They put down the very
// same pixels as the keyed stretch of the picture itself, on every frame:
// drawn again unchanged, after the picture changed in each way a surface
// can (written rows, a fill, a blit onto it, writes while it is locked),
// after a draw of the same size from another picture, clipped at each edge
// of the screen and by the target's clip list.
#include <gtest/gtest.h>

#include <vector>

#include "engine/BobDraw.h"
#include "engine/Display.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint16_t kKey = 0xF81F;

struct Case {
  const char* name;
  int sourceWidth, sourceHeight;
  int x, y, width, height;  // where and how large it is drawn
};

const Case kCases[] = {
    {"shrunk icon", 120, 100, 50, 40, 78, 65},
    {"grown pointer", 20, 20, 300, 200, 26, 26},
    {"grown far", 30, 20, 100, 100, 200, 150},
    {"one pixel", 20, 20, 10, 10, 1, 1},
    {"off the left", 120, 100, -30, 100, 78, 65},
    {"off the top", 120, 100, 100, -20, 78, 65},
    {"off the right", 120, 100, 760, 200, 78, 65},
    {"off the bottom", 120, 100, 300, 570, 78, 65},
    {"larger than kept", 200, 200, 100, 50, 300, 300},
};

class KeyedStretch : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    reference_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    ASSERT_NE(reference_, nullptr);
    for (Surface* s : {gBackBuffer, reference_})
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) s->Row(y)[x] = static_cast<uint16_t>(x * 13 + y * 1031);
  }
  void TearDown() override {
    for (BOB* b : made_) {
      DestroyBob(b);
      delete b;
    }
    gBackBuffer->SetClipList({});
    reference_->SetClipList({});
    ReleaseSurface(reference_);
    ShutdownDirectDraw();
  }
  // A keyed BOB whose frame holds a pattern made from `seed`, key among it.
  BOB* Patterned(int w, int h, int seed) {
    auto* b = new BOB;
    EXPECT_EQ(CreateBob(b, 0, 0, w, h, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, kKey, 16), 1);
    Paint(b->frames[0]->Pixels(), w, h, seed);
    made_.push_back(b);
    return b;
  }
  static void Paint(uint16_t* pixels, int w, int h, int seed) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        pixels[r * w + c] = (c * 3 + r + seed) % 5 == 0 ? kKey : static_cast<uint16_t>(seed * 977 + c * 37 + r * 2111);
  }
  // Draws the BOB as the case says on the back buffer (alternately through
  // both draws), the keyed stretch of its frame on the reference, and
  // compares every pixel.
  void DrawAndCompare(BOB* b, const char* step) {
    const Case& c = GetParam();
    b->x = c.x;
    b->y = c.y;
    const Rect dst{c.x, c.y, c.x + c.width, c.y + c.height};
    const Rect src{0, 0, c.sourceWidth, c.sourceHeight};
    if (++draws_ % 2) {
      EXPECT_EQ(DrawBobScaled(b, c.width, c.height, gBackBuffer, 0), 1);
    } else {
      EXPECT_EQ(BlitBobAlpha(b, gBackBuffer, dst, src, 0, 0), 1);
    }
    reference_->Blit(&dst, *b->frames[0], &src, plat::kBlitKeySource);
    int differ = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) differ += gBackBuffer->Row(y)[x] != reference_->Row(y)[x];
    EXPECT_EQ(differ, 0) << c.name << ", " << step;
  }

  Surface* reference_ = nullptr;
  std::vector<BOB*> made_;
  int draws_ = 0;
};

TEST_P(KeyedStretch, DrawsTheSamePixelsAsTheKeyedStretchOnEveryFrame) {
  const Case& c = GetParam();
  BOB* a = Patterned(c.sourceWidth, c.sourceHeight, 1);
  BOB* b = Patterned(c.sourceWidth, c.sourceHeight, 2);
  Surface& frame = *a->frames[0];
  DrawAndCompare(a, "first draw");
  DrawAndCompare(a, "unchanged");
  Paint(frame.Pixels(), c.sourceWidth, c.sourceHeight, 3);
  DrawAndCompare(a, "rows written");
  const Rect corner{0, 0, c.sourceWidth / 2 + 1, c.sourceHeight / 2 + 1};
  frame.Fill(0x07E0, &corner);
  DrawAndCompare(a, "part filled");
  const Rect band{0, 0, c.sourceWidth, 1};
  frame.Blit(&band, *b->frames[0], &band, 0);
  DrawAndCompare(a, "a row blitted onto it");
  DrawAndCompare(b, "another picture of that size");
  DrawAndCompare(a, "the first again");
  // Written while locked: every draw sees what the memory holds then.
  int32_t pitch = 0;
  uint16_t* held = LockSurface(&frame, &pitch);
  ASSERT_NE(held, nullptr);
  Paint(held, c.sourceWidth, c.sourceHeight, 4);
  DrawAndCompare(a, "locked, written");
  Paint(held, c.sourceWidth, c.sourceHeight, 5);
  DrawAndCompare(a, "locked, written again");
  UnlockSurface(&frame);
  DrawAndCompare(a, "unlocked");
  // The target's clip list: two bands across the drawing.
  const std::vector<Rect> clips{{0, c.y, 800, c.y + c.height / 3 + 1}, {c.x + c.width / 2, 0, 800, 600}};
  gBackBuffer->SetClipList(clips);
  reference_->SetClipList(clips);
  Paint(frame.Pixels(), c.sourceWidth, c.sourceHeight, 6);
  DrawAndCompare(a, "clip list");
  DrawAndCompare(a, "clip list, unchanged");
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyedStretch, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
});

}  // namespace PEXMORA_UNITY_ID
}  // namespace
