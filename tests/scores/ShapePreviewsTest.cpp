// The HUD's shapes: the give-and-go queue the play step refreshes, the live
// view's capture bounds, the title shapes and their rest-and-turn timers,
// and the lineup icons.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

#include "engine/Bob.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "scores/HudLiveView.h"
#include "tests/scores/HudFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

const HudPanel& P(int i) { return gHudPanels[i]; }

// The shapes that seat 0 would take over next, in give-and-go order, go to
// the Inactive Shapes panel and the arena's queue; the first one's kind is
// the next shape kind.
TEST_F(HudTest, RefreshHudPanelsQueuesTheShapesSeatZeroTakesOverNext) {
  struct Case {
    const char* what;
    std::array<bool, 4> driven;  // a seat drives the shape
    std::vector<int> queue;
  };
  const Case cases[] = {
      {"every shape driven", {true, true, true, true}, {}},
      {"shape 2 idle", {true, true, false, true}, {2}},
      {"shapes 1 and 3 idle", {true, false, true, false}, {1, 3}},
      {"three idle shapes", {true, false, false, false}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) world.seats[i]->active = c.driven[i] ? 1 : 0;
    arena->hudQueueCount = 9;
    arena->hudQueueWord = 0;
    world.RefreshHudPanels();
    const HudPanel& p = P(kHudInactive);
    ASSERT_EQ(p.listCount, static_cast<int32_t>(c.queue.size()));
    EXPECT_EQ(arena->hudQueueCount, static_cast<int32_t>(c.queue.size()));
    for (size_t j = 0; j < c.queue.size(); ++j) {
      EXPECT_EQ(p.listed[j], c.queue[j]);
      EXPECT_EQ(arena->hudQueueSprites[j], &world.players[c.queue[j]]->shapeSprite);
    }
    EXPECT_EQ(arena->nextShapeKind, c.queue.empty() ? -1 : world.players[c.queue[0]]->shapeKind);
    EXPECT_EQ(p.shownKind, arena->currentShape);
    EXPECT_EQ(arena->hudQueueWord, 4);
    // The seats' shape kinds: seat 0's always, the others' while they play.
    EXPECT_EQ(P(3).seatShapeKind, world.players[0]->shapeKind);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(P(3 + k).seatShapeKind, c.driven[k] ? world.players[k]->shapeKind : -1) << k;
    }
    // The player panels' next kind follows, or falls back on the current shape.
    world.CopyNextShapeToPanels(ScoringDetails{});
    for (int i = kHudPlayer1; i <= kHudPlayer4; ++i) {
      EXPECT_EQ(P(i).nextKind, c.queue.empty() ? arena->currentShape : world.players[c.queue[0]]->shapeKind);
    }
  }
}

// Panels 8 and 10 carry seat 0's average and current drop speed.
TEST_F(HudTest, RefreshHudPanelsCopiesSeatZerosDropSpeeds) {
  PlayerStatsRecord& st = world.seats[0]->stats;
  st.landings = 4;
  st.dropSpeedSum = 10;
  st.dropSpeed = 1.75f;
  world.RefreshHudPanels();
  EXPECT_FLOAT_EQ(P(8).value, 2.5f);
  EXPECT_FLOAT_EQ(P(10).value, 1.75f);
  st.landings = 0;
  world.RefreshHudPanels();
  EXPECT_EQ(P(8).value, 0.0f);
  EXPECT_EQ(P(10).value, 0.0f);
}

// The live view copies the screen around the anchor: centred on it in x and
// starting a cell below its tag point, kept inside the arena's columns (or
// the screen) and inside the screen's height.
TEST_F(HudTest, LiveViewsStayInsideTheArenaOrTheScreen) {
  // A source whose every pixel tells its place: x in the low bits, y / 8 above.
  Surface* source = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  Surface* target = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) source->Row(y)[x] = static_cast<uint16_t>((y / 8) << 10 | x);
  const int c = arena->cellSize;  // 20
  arena->originX = 200;
  arena->columns = 10;  // x 200 .. 400
  struct Case {
    const char* what;
    int anchorX, anchorY, kind;
    int32_t rows, columns;
    uint8_t inArena;
    int left, top;  // the captured area's top-left corner
  };
  const Case cases[] = {
      {"in the middle", 280, 100, 1, 4, 4, 1, 280 + 10 - 40, 120},
      {"square shapes start half a cell lower", 280, 100, 0, 4, 4, 1, 250, 130},
      {"at the arena's right edge", 390, 100, 1, 4, 4, 1, 400 - 80, 120},
      {"at the arena's left edge", 190, 100, 1, 4, 4, 1, 200, 120},
      {"wider than the arena", 300, 100, 1, 4, 14, 1, 200, 120},
      {"on the screen, not the arena", 190, 100, 1, 4, 4, 0, 160, 120},
      {"at the screen's left edge", 5, 100, 1, 4, 4, 0, 0, 120},
      {"at the screen's right edge", 790, 100, 1, 4, 4, 0, 800 - 80, 120},
      {"near the top", 280, -60, 1, 4, 4, 1, 250, 0},
      {"near the bottom", 280, 560, 1, 6, 4, 1, 250, 600 - 120},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    int32_t anchor[29] = {};
    anchor[27] = k.anchorX;
    anchor[28] = k.anchorY;
    uint8_t inArena = k.inArena;
    target->Fill(0xFFFF, nullptr);
    world.CaptureLiveView(anchor, source, target, k.kind, k.rows, k.columns, &inArena);
    const int w = k.columns * c, h = k.rows * c;
    EXPECT_EQ(target->Row(0)[0], source->Row(k.top)[k.left]);
    EXPECT_EQ(target->Row(h - 1)[w - 1], source->Row(k.top + h - 1)[k.left + w - 1]);
    // Only the captured area is written.
    EXPECT_EQ(target->Row(0)[w], 0xFFFF);
    EXPECT_EQ(target->Row(h)[0], 0xFFFF);
  }
  ReleaseSurface(source);
  ReleaseSurface(target);
}

// Ctrl+C switches a live view between the arena and the screen, once per
// press.
TEST_F(HudTest, CtrlCSwitchesOneLiveViewPerPress) {
  gHudPanels[kHudPlayer1].style = 1;
  gHudPanels[kHudPlayer2].style = 2;
  for (int f = 0; f < 500 && world.players[0]->row < 4; ++f) Frame();
  gKeyState[0x1D] = 0x80;  // left Ctrl
  gKeyState[0x2E] = 0x80;  // C
  gKeyReleased = 1;
  world.RunHud();
  EXPECT_EQ(P(kHudPlayer1).viewInArena, 0);
  EXPECT_EQ(P(kHudPlayer2).viewInArena, 1);
  EXPECT_EQ(gKeyReleased, 0u);
  world.RunHud();
  EXPECT_EQ(P(kHudPlayer1).viewInArena, 0);
  gKeyState[0x1D] = gKeyState[0x2E] = 0;
}

// A counter the test moves by hand, in ticks of 10 MHz.
int64_t gFakeTicks = 0;
int64_t FakeCounter() { return gFakeTicks; }

// The rest-and-turn timers run on the high-resolution counter: a rest
// lasts 0.1 to 0.8 s and a turn 0.1 to 0.6 s, for the score screens'
// AnimateTitleShape as for DrawTitleShape and the lineup icons.
TEST_F(HudTest, TitleShapesRestAndTurnForFractionsOfASecond) {
  int64_t (*saved)() = gCounterSource;
  gCounterSource = FakeCounter;
  gFakeTicks = 1'000'000'000;
  gFrontEnd.SetUpTitleShapes(0);
  enum Draw { kAnimate, kDrawTitle, kLineupIcon };
  for (Draw how : {kAnimate, kDrawTitle, kLineupIcon}) {
    SCOPED_TRACE(how);
    for (int shape = 0; shape < 7; ++shape) {
      TitleShapeTimer& t = gFrontEnd.titleShapeTimers[shape];
      t = TitleShapeTimer{};
      // 20 ms between calls: count how long each of four phases lasts.
      std::vector<int64_t> lengths;
      uint32_t phase = 0;
      int64_t since = gFakeTicks;
      for (int call = 0; call < 2000 && lengths.size() < 4; ++call) {
        if (how == kAnimate) gFrontEnd.AnimateTitleShape(shape, 100, 100, 10, 0, 1);
        else if (how == kDrawTitle) DrawTitleShape(100, 100, 10, shape, 1, 0);
        else world.DrawLineupIcon(100, 100, 10, shape, 1, 0);
        EXPECT_EQ(gFrontEnd.titleShapes[shape].workInts[0], phase == 0 ? 7 : 6);
        if (t.phase != phase) {
          lengths.push_back(gFakeTicks - since);
          since = gFakeTicks;
          phase = t.phase;
        }
        gFakeTicks += 200'000;
      }
      ASSERT_EQ(lengths.size(), 4u) << "shape " << shape;
      for (size_t i = 0; i < lengths.size(); ++i) {
        const bool rest = i % 2 == 0;
        EXPECT_GT(lengths[i], 1'000'000) << i;
        EXPECT_LE(lengths[i], (rest ? 8'000'000 : 6'000'000) + 200'000) << i;
      }
    }
  }
  // Drawing still leaves the timers alone and shows frame 0.
  const TitleShapeTimer before = gFrontEnd.titleShapeTimers[3];
  gFrontEnd.titleShapes[3].currFrame = 5;
  gFrontEnd.AnimateTitleShape(3, 100, 100, 10, 0, 0);
  EXPECT_EQ(gFrontEnd.titleShapes[3].currFrame, 0);
  gFrontEnd.titleShapes[3].currFrame = 5;
  DrawTitleShape(100, 100, 10, 3, 0, 0);
  EXPECT_EQ(gFrontEnd.titleShapes[3].currFrame, 0);
  EXPECT_EQ(gFrontEnd.titleShapeTimers[3].phaseStart, before.phaseStart);
  EXPECT_EQ(gFrontEnd.titleShapeTimers[3].phase, before.phase);
  gCounterSource = saved;
}

// A title shape is drawn stretched to 6 x size by 5 x size: shape 6 at
// size 7 covers 42 x 35 pixels.
TEST_F(HudTest, TitleShapeSixAtSizeSevenIs42By35) {
  // A solid whole-shape sprite (no pixel of the key) as the arena's shape 6.
  BOB solid;
  ASSERT_EQ(CreateBob(&solid, 0, 0, 120, 100, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0xF81F, 16), 1);
  BobCurrentFrame(&solid)->Fill(0x07E0, nullptr);
  BOB* saved = arena->shapeBobs[6];
  arena->shapeBobs[6] = &solid;
  gTitleShapesStyle = -1;
  gBackBuffer->Fill(kBack, nullptr);
  DrawTitleShape(200, 150, 7, 6, 0, 0);
  int left = 800, right = -1, top = 600, bottom = -1;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (Screen(x, y) != kBack) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_EQ(left, 200);
  EXPECT_EQ(top, 150);
  EXPECT_EQ(right - left + 1, 42);
  EXPECT_EQ(bottom - top + 1, 35);
  // The shapes go back to their home positions.
  EXPECT_EQ(gFrontEnd.titleShapes[6].x, 590);
  EXPECT_EQ(gFrontEnd.titleShapes[6].y, 175);
  gFrontEnd.ReleaseTitleShapes();
  arena->shapeBobs[6] = saved;
  gTitleShapesStyle = -1;
  DestroyBob(&solid);
}

// A new block skin is picked up by the next DrawTitleShape.
TEST_F(HudTest, DrawTitleShapeFollowsTheBlockSkin) {
  DrawTitleShape(100, 100, 10, 2, 0, 0);
  EXPECT_EQ(gTitleShapesStyle, arena->blockStyle);
  EXPECT_EQ(gFrontEnd.titleShapes[2].frames[0], arena->shapeBobs[2]->frames[0]);
  arena->FreeBlockGraphics();
  arena->LoadBlockGraphics(0);
  DrawTitleShape(100, 100, 10, 2, 0, 0);
  EXPECT_EQ(gFrontEnd.titleShapes[2].frames[0], arena->shapeBobs[2]->frames[0]);
}

// Animated calls step the sprites every second call: each of DrawTitleShape
// and the lineup icons keeps its own accumulator, and two calls in a frame
// advance it twice.
TEST_F(HudTest, AnimatedDrawsShareTheirAccumulator) {
  gSpeedFactor = 1.0f;
  gTitleShapeStepTimer = 0.0f;
  gHudIconTimer = 0.0f;
  DrawTitleShape(100, 100, 10, 1, 1, 0);
  EXPECT_FLOAT_EQ(gTitleShapeStepTimer, 1.0f);
  DrawTitleShape(100, 100, 10, 4, 1, 0);
  EXPECT_FLOAT_EQ(gTitleShapeStepTimer, 0.0f);
  world.DrawLineupIcon(100, 100, 10, 1, 1, 0);
  EXPECT_FLOAT_EQ(gHudIconTimer, 1.0f);
  EXPECT_FLOAT_EQ(gTitleShapeStepTimer, 0.0f);
  world.DrawLineupIcon(100, 100, 10, 1, 0, 0);  // a still icon does not count
  EXPECT_FLOAT_EQ(gHudIconTimer, 1.0f);
  world.DrawLineupIcon(100, 100, 10, 1, 1, 0);
  EXPECT_FLOAT_EQ(gHudIconTimer, 0.0f);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
