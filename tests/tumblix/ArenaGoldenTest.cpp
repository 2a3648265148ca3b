// Golden pictures of the arena drawing: the translucent back frame and its
// rim, the three blend layers over a stack with shadowed and sliced blocks,
// and the shapes drawn solid, at half strength and with their name tags, all
// over a backdrop in which every pixel differs. Each picture is pinned by a
// checksum of its 480,000 pixels, taken from the drawing as it first stood;
// any change of a single pixel changes it.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/tumblix/FrameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

// FNV-1a over the pixels of the back buffer.
uint64_t Checksum(const Surface& s) {
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const uint16_t p = s.Row(y)[x];
      h = (h ^ (p & 0xFF)) * 1099511628211ull;
      h = (h ^ (p >> 8)) * 1099511628211ull;
    }
  return h;
}

// Every pixel a different mix of all three channels.
void PaintBackdrop(Surface* s) {
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x)
      s->Row(y)[x] = static_cast<uint16_t>((x * 7919u + y * 104729u + ((x * y) >> 3)) * 40503u >> 4);
}

class ArenaGoldenTest : public TumblixFrameTest {
 protected:
  void HoldCycle(int cycle, float r, float g, float b) {
    Emitter& e = arena->look.cycles[cycle];
    e.colour[0] = r, e.colour[1] = g, e.colour[2] = b;
    e.speed = 0.0f;  // no animation: the colour stays
  }
  // A ragged stack in the lower rows, with blocks in shadow (state 1) and
  // sliced on either side (states 2 and 3).
  void BuildStack() {
    for (int r = 0; r < arena->rows; ++r)
      for (int c = 0; c < arena->columns; ++c)
        arena->grid[r][c] = r >= 18 && (r * 5 + c * 3) % 7 != 0 ? 1 + (r * 13 + c * 7) % 112 : 0;
    for (int r = 18; r < arena->rows; ++r)
      for (int c = 0; c < arena->columns; ++c) gCellSprites[r * kCellSpriteSide + c].state = 6;
    for (int c = 2; c < 6; ++c) gCellSprites[20 * kCellSpriteSide + c].state = 1;
    gCellSprites[21 * kCellSpriteSide + 1].state = 2;
    gCellSprites[21 * kCellSpriteSide + 8].state = 3;
  }
  // The arena's frame and blocks as the play step draws them, still (the
  // colour cycles hold).
  void DrawArena() {
    PaintBackdrop(gBackBuffer);
    arena->DrawFrame(nullptr);
    arena->Draw(nullptr, 0, 0, 0, 1);
  }
};

TEST_F(ArenaGoldenTest, BackFrameAndBlendLayers) {
  Frame();  // the look is made at the first drawing
  ArenaLook& look = arena->look;
  HoldCycle(kCycleBackFrame, 0.30f, 0.55f, 0.85f);
  HoldCycle(kCycleTopBlend, 0.90f, 0.40f, 0.10f);
  HoldCycle(kCycleBottomBlend, 0.10f, 0.20f, 0.70f);
  HoldCycle(kCycleShadow, 0.05f, 0.05f, 0.10f);
  arena->settings->sideShadowWidth = 6;
  struct Case {
    const char* name;
    int back, top, bottom, shadow;  // alphas, 0 = that part off
    int topDepth, bottomDepth;
    uint64_t checksum;
  } cases[] = {
      {"every part at middling strengths", 140, 100, 180, 77, 2, 38, 0xa0033cc9f8ba3cdbull},
      {"faint back frame, strong layers", 6, 255, 254, 255, 1, 3, 0x8b2ea25a1306d89cull},
      {"strengths above 255 count as 255", 300, 400, 256, 1000, 3, 10, 0x9a08afe83715f52bull},
      {"layers only", 0, 37, 211, 129, 4, 20, 0xad472d565646e000ull},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    look.backBlendOn = k.back > 0;
    look.backBlendAlpha = k.back;
    look.topBlendOn = k.top > 0;
    look.topBlendAlpha = k.top;
    look.bottomBlendOn = k.bottom > 0;
    look.bottomBlendAlpha = k.bottom;
    look.shadowBlendOn = k.shadow > 0;
    look.shadowBlendAlpha = k.shadow;
    look.topDepth = k.topDepth;
    look.bottomDepth = k.bottomDepth;
    BuildStack();
    DrawArena();
    EXPECT_EQ(Checksum(*gBackBuffer), k.checksum) << std::hex << Checksum(*gBackBuffer);
  }
}

TEST_F(ArenaGoldenTest, ShapesSolidAtHalfStrengthAndTagged) {
  GameTypeSettings& s = *arena->settings;
  s.shapeCount = 4;
  s.playerTag = 1;
  arena->columns = 26;
  arena->originX = (800 - arena->columns * arena->cellSize) / 2;
  for (int i = 0; i < 4; ++i) {
    world.seats[i]->active = 1;
    world.players[i]->spawnColumn = 6 * i + 1;
  }
  Frame();
  struct Case {
    const char* name;
    uint32_t freeMove[4];
    int tagAlpha;
    uint64_t checksum;
  } cases[] = {
      {"solid shapes, solid tags", {0, 0, 0, 0}, 0, 0xec08f43931316eeaull},
      {"solid shapes, tags at half strength", {0, 0, 0, 0}, 100, 0x08a61dc18d49f781ull},
      {"two shapes at half strength, tags at half strength", {1, 0, 1, 0}, 100, 0x2251851a1d7a4c1cull},
      {"every shape at half strength", {1, 1, 1, 1}, 250, 0x99013f32aac68588ull},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PaintBackdrop(gBackBuffer);
    for (int i = 0; i < 4; ++i) {
      Player& p = *world.players[i];
      p.SpawnShape(i % 7, 1);
      p.row = 3 + 4 * i;
      p.column = 6 * i + 1;
      p.subX = i * 3 - 4;
      p.subY = 7 - 2 * i;
      p.freeMove = k.freeMove[i];
      p.tagTime = 0;
      p.DrawShape(nullptr, 0, 0, 1);
      p.DrawNameTag(k.tagAlpha);
    }
    EXPECT_EQ(Checksum(*gBackBuffer), k.checksum) << std::hex << Checksum(*gBackBuffer);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
