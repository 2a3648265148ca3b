// Drawing a picture level: the draw order, the clip boxes, the alpha
// switches, the colour blend, the animation runs, the eruption clicks, the
// scroll placement, the timed reload and the preview.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/BlendModes.h"
#include "engine/ColorMath.h"
#include "tests/scenery/SceneryFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

class SceneryRenderTest : public SceneryTest {
 protected:
  void TearDown() override {
    gPointerBob = BOB{};
    SceneryTest::TearDown();
  }
  static void PointAt(int x, int y) {
    gPointerBob.x = x - 2;
    gPointerBob.y = y - 2;
    gPointerBob.width = gPointerBob.height = 5;
  }
  // n pictures, picture p showing picP.bmp in colour 0x1000 + p.
  void Pictures(int n, int x, int y, int w, int h) {
    for (int p = 0; p < n; ++p) {
      Still(p, p, x, y, w, h);
      Bitmap("pic" + std::to_string(p) + ".bmp", Solid(w, h, Colour(p)));
    }
  }
  static uint16_t Colour(int p) { return static_cast<uint16_t>(0x1000 + 0x0821 * p); }
};

TEST_F(SceneryRenderTest, PicturesDrawInTheirDrawOrderAndPictureOrderWithin) {
  struct Case {
    std::vector<int> orders;
    int shown;  // the picture drawn last where all overlap; -1 none
  };
  const Case cases[] = {
      {{2, 0, 0}, 0},        // picture 1, picture 2, picture 0
      {{0, 1, 2}, 2},
      {{1, 1, 0}, 1},        // picture 2, then 0 and 1 in picture order
      {{7, 0, 0, 0}, 3},     // draw order 7 in a level of four: never drawn
      {{3, 3, 3}, -1},       // all at the picture count: none drawn
  };
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    const int n = static_cast<int>(c.orders.size());
    Pictures(n, 10, 10, 20, 20);
    for (int p = 0; p < n; ++p) Frame().pictureRecord[p].drawOrder = c.orders[p];
    WriteLevel();
    ASSERT_EQ(Load(), 1);
    Render();
    EXPECT_EQ(At(15, 15), c.shown < 0 ? kBack : Colour(c.shown)) << c.orders[0] << c.orders[1];
  }
  // Only the order 7 picture where it stands alone.
  ResetPictureLevel(*level);
  Pictures(4, 10, 10, 20, 20);
  Frame().xPosition[0] = 100;
  Frame().pictureRecord[0].drawOrder = 7;
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  Render();
  EXPECT_EQ(At(105, 15), kBack);
}

TEST_F(SceneryRenderTest, ClipBoxesAndTheUseSwitchLimitWhatIsDrawn) {
  struct Case {
    int clipToArena, use;
    ClipBox box;
    int x;
    bool inside;
  };
  // The arena rectangle of the test arena starts at its screen x (260).
  const Case cases[] = {
      {0, 1, {0, 0, 800, 600}, 250, true},
      {0, 1, {0, 0, 240, 600}, 250, false},  // outside its own box
      {1, 1, {0, 0, 800, 600}, 250, false},  // left of the arena
      {1, 1, {0, 0, 800, 600}, 270, true},
      {0, 0, {0, 0, 800, 600}, 250, false},  // not in use
  };
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Pictures(1, 240, 100, 40, 40);
    Frame().pictureRecord[0].clipToArena = c.clipToArena;
    Frame().pictureRecord[0].usePicture = c.use;
    Frame().clipBox[0] = c.box;
    WriteLevel();
    ASSERT_EQ(Load(), 1);
    Render();
    EXPECT_EQ(At(c.x, 110) == Colour(0), c.inside) << c.clipToArena << c.use << c.box.clipRight << " " << c.x;
  }
}

TEST_F(SceneryRenderTest, AlphaIsDrawnOnlyWhileItIsOnAndTheStoredAlphaStays) {
  Pictures(1, 0, 0, 10, 10);
  Frame().pictureRecord[0].alphaMinimum = Frame().pictureRecord[0].alphaMaximum = 120;
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  struct Case {
    uint32_t on;
    bool opaque;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    gAlphaOn = c.on;
    Render();
    EXPECT_EQ(At(5, 5) == Colour(0), c.opaque) << c.on;
    EXPECT_NE(At(5, 5), kBack) << c.on;
    EXPECT_EQ(scenery->activeFrame.pictureRecord[0].alphaBlending, 120) << c.on;
  }
}

TEST_F(SceneryRenderTest, ANegativeAlphaTurnsPositiveForGoodOnlyInTheScrollingModes) {
  struct Case {
    int scrolling;
    uint32_t alphaOn;
    int after;
  };
  const Case cases[] = {{0, 1, -90}, {1, 1, 90}, {2, 1, 90}, {2, 0, -90}};
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Pictures(1, 0, 0, 10, 10);
    Frame().pictureRecord[0].alphaMinimum = Frame().pictureRecord[0].alphaMaximum = 90;
    Frame().pictureRecord[0].alphaBlending = -90;
    WriteLevel();
    arena->settings->scrollingMode = c.scrolling;
    gAlphaOn = c.alphaOn;
    ASSERT_EQ(Load(), 1);
    ASSERT_EQ(scenery->activeFrame.pictureRecord[0].alphaBlending, -90);
    Render();
    EXPECT_EQ(scenery->activeFrame.pictureRecord[0].alphaBlending, c.after) << c.scrolling << c.alphaOn;
    Render();
    EXPECT_EQ(scenery->activeFrame.pictureRecord[0].alphaBlending, c.after) << c.scrolling << c.alphaOn;
  }
}

TEST_F(SceneryRenderTest, AColourBlendTintsThePictureOnlyWhileBlendsAreOn) {
  Pictures(1, 20, 20, 16, 16);
  Frame().pictureRecord[0].colorBlendsOff = 0;
  for (int c = 0; c < kBlendColumns; ++c) Frame().blendTypeEnabled[0][c] = c == BlendModeMultiply;
  Frame().blendAlphaMin[0][BlendModeMultiply] = Frame().blendAlphaMax[0][BlendModeMultiply] = 200;
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  ASSERT_EQ(gPictureBlendMode[0], BlendModeMultiply);
  Emitter& e = arena->look.pictureBlends[0];
  e.speed = 0.0f;
  e.colour[0] = 0.9f;
  e.colour[1] = 0.5f;
  e.colour[2] = 0.25f;
  const auto packed = static_cast<uint16_t>((27 << 11) | (15 << 6) | 7);  // trunc(x 31) each
  const uint16_t tinted = BlendPixel(BlendModeMultiply, Colour(0), packed, 200);
  ASSERT_NE(tinted, Colour(0));
  struct Case {
    int word123;
    uint16_t pixel;
  };
  for (const Case c : {Case{1, tinted}, Case{0, Colour(0)}, Case{1, tinted}}) {
    arena->settings->pictureBlends = c.word123;
    Render();
    EXPECT_EQ(At(25, 25), c.pixel) << c.word123;
    // The blend sprite is left black for the next frame.
    EXPECT_EQ(scenery->blendBobs[0].frames[0]->Row(3)[3], 0) << c.word123;
  }
  // A blend whose sprite lies outside the clip box draws the plain picture.
  Frame().clipBox[0] = ClipBox{0, 0, 10, 10};
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  Render();
  EXPECT_EQ(At(25, 25), kBack);
}

TEST_F(SceneryRenderTest, AModeThreePictureRunsOnceAtARandomPlaceAndHidesAgain) {
  Animated(0, 0, 0, 300, 10, 10, 3, 3, 1);
  Bitmap("pic0.bmp", Cells(10, 10, {0x1111, 0x2222, 0x3333}));
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  BOB& bob = scenery->pictureBobs[0];
  const float pause = scenery->runPause[0];
  ASSERT_GE(pause, 20.0f);
  ASSERT_LT(pause, 70.0f);
  int frame = 0;
  // Hidden until the pause has passed.
  for (; scenery->runTimer[0] + 1.0f <= pause; ++frame) {
    Render();
    EXPECT_EQ(At(bob.x + 5, 305), kBack) << frame;
  }
  // Then it plays its sequence once where it stands...
  const int x = bob.x;
  std::vector<uint16_t> shown;
  for (int i = 0; i < 20 && (scenery->runTimer[0] > 0.0f || i == 0); ++i) {
    Render();
    if (scenery->runTimer[0] > 0.0f) shown.push_back(At(x + 5, 305));
  }
  EXPECT_FALSE(shown.empty());
  for (uint16_t c : shown) EXPECT_NE(c, kBack);
  // ...and hides for 70 to 2,069 frame units at a new random place.
  EXPECT_EQ(scenery->runTimer[0], 0.0f);
  EXPECT_GE(scenery->runPause[0], 70.0f);
  EXPECT_LT(scenery->runPause[0], 2070.0f);
  EXPECT_EQ(bob.animIndex, 0);
  Render();
  EXPECT_EQ(At(bob.x + 5, 305), kBack);
}

TEST_F(SceneryRenderTest, AClickOnAnEruptionPictureStartsOneEruptionPerPress) {
  struct Case {
    float effect;
    bool clickable;
  };
  const Case cases[] = {{1.0f, true}, {3.0f, true}, {5.0f, true}, {2.0f, false}};
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Pictures(1, 100, 100, 50, 50);
    Frame().effectBlock[0].particleEffect = c.effect;
    WriteLevel();
    ASSERT_EQ(Load(), 1);
    BurstGroup& g = scenery->burstGroups[0];
    g.phaseLength = 1.0e6f;  // not erupting by itself during the test
    PointAt(120, 120);
    int eruptions = 0;
    int phase = g.phase;
    const auto frame = [&](uint8_t button) {
      gMouseButtons[0] = button;
      Render();
      if (phase == 1 && g.phase == 0) ++eruptions;
      phase = g.phase;
    };
    frame(0);
    for (int i = 0; i < 30; ++i) frame(1);  // one press held
    EXPECT_EQ(eruptions, c.clickable ? 1 : 0) << c.effect;
    EXPECT_EQ(gBurstClickArmed, c.clickable ? 0u : 1u) << c.effect;
    frame(0);
    EXPECT_EQ(gBurstClickArmed, 1u);
    // Away from the picture a click does nothing.
    PointAt(400, 400);
    g.phase = phase = 1;
    g.phaseLength = 1.0e6f;
    frame(1);
    EXPECT_EQ(eruptions, c.clickable ? 1 : 0) << c.effect;
    EXPECT_EQ(gBurstClickArmed, 1u);
    frame(0);
  }
}

TEST_F(SceneryRenderTest, InTheScrollingModesPicturesFollowTheView) {
  struct Case {
    int scrolling, rows, viewRow, viewPixel, scrollPicture;
    int y;
  };
  // origin y 20, cell 20, yPosition 30, scroll y 7, super y 11.
  const Case cases[] = {
      {1, 38, 3, 5, 1, 20 - 65 + 7 + 30},
      {2, 48, 3, 5, 1, 20 - 65 + 11 + 30},
      {1, 28, 3, 5, 1, 20 - 205 + 7 + 30},  // 28 rows: taken as row 10
      {1, 38, 3, 5, 0, 30},                 // not a scrolling picture
      {0, 38, 3, 5, 1, 30},                 // no scrolling
  };
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Pictures(1, 0, 30, 10, 10);
    Frame().pictureRecord[0].scrollY = 7;
    Frame().pictureRecord[0].superY = 11;
    Frame().pictureRecord[0].scrollPicture = c.scrollPicture;
    WriteLevel();
    arena->settings->scrollingMode = c.scrolling;
    arena->rows = c.rows;
    arena->originY = 20;
    arena->cellSize = 20;
    ASSERT_EQ(Load(), 1);
    arena->view[1] = c.viewRow;
    arena->view[3] = c.viewPixel;
    Render();
    EXPECT_EQ(scenery->pictureBobs[0].y, c.y) << c.scrolling << " " << c.rows;
    // A short arena's view is taken at row 10 for the placement and left at row 0.
    EXPECT_EQ(arena->view[1], c.scrolling != 0 && c.rows <= 28 ? 0 : c.viewRow);
    if (c.scrolling != 0) {
      const int shift = 20 * (c.rows <= 28 ? 10 : c.viewRow) + c.viewPixel;
      EXPECT_EQ(scenery->arenaRect.top, 20 + 200 - shift);
      EXPECT_EQ(scenery->arenaRect.bottom - scenery->arenaRect.top,
                scenery->arenaRectAtLoad.bottom - scenery->arenaRectAtLoad.top);
    }
  }
}

TEST_F(SceneryRenderTest, NothingIsDrawnOutsideThe800By600LayoutAndTheBackBufferIsPutBack) {
  Pictures(1, 0, 0, 10, 10);
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  Surface* kept = gBackBuffer;
  for (int layout : {0, 2, 1}) {
    arena->settings->arenaLayout = layout;
    Render();
    EXPECT_EQ(At(5, 5) == Colour(0), layout == 1) << layout;
    EXPECT_EQ(gBackBuffer, kept);
  }
}

TEST_F(SceneryRenderTest, TheTimedReloadCountsDownAndReloadsByItsMode) {
  struct Case {
    const char* what;
    int pictures;
    uint32_t mode;
    int loadOrder;
    bool action, reloaded;
  };
  const Case cases[] = {
      {"full level", 2, 0, 0, true, false},
      {"random picture", 2, 1, 0, false, true},
      {"random group", 2, 2, 1, false, true},
      {"random group without groups", 2, 2, 0, false, false},
      {"random picture of no pictures", 0, 1, 0, false, false},
      {"full level of no pictures", 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Pictures(c.pictures, 0, 0, 10, 10);
    for (int p = 0; p < c.pictures; ++p) {
      Frame().pictureRecord[p].loadOrder = c.loadOrder;
      Frame().pictureRecord[p].alphaMinimum = 1;
      Frame().pictureRecord[p].alphaMaximum = 255;
    }
    WriteLevel();
    ASSERT_EQ(Load(), 1);
    gInputAction = -1;
    gSceneryLoadOn = 1;
    gSceneryLoadHold = 0;
    gSceneryLoadMode = c.mode;
    gSceneryLoadSeconds = 2;
    gSceneryLoadCountdown = 3.0f;
    // A reload makes the pictures' surfaces anew: their serials tell, where
    // their addresses may be the freed ones again.
    auto serial = [this](int p) {
      const Surface* s = scenery->pictureBobs[p].frames[0];
      return s ? s->Serial() : uint64_t{0};
    };
    const uint64_t sprites[2] = {serial(0), serial(1)};
    Render();
    Render();
    EXPECT_FLOAT_EQ(gSceneryLoadCountdown, 1.0f) << c.what;
    EXPECT_EQ(gInputAction, -1) << c.what;
    Render();
    EXPECT_FLOAT_EQ(gSceneryLoadCountdown, 60.0f) << c.what;
    EXPECT_EQ(gInputAction == 20, c.action) << c.what;
    const bool reloaded = (c.pictures > 0 && serial(0) != sprites[0]) || (c.pictures > 1 && serial(1) != sprites[1]);
    EXPECT_EQ(reloaded, c.reloaded) << c.what;
    EXPECT_EQ(gSharedBlend, 0u) << c.what;
  }
  // Held, off or at zero: the countdown stands.
  struct Still {
    uint32_t on, hold;
    float countdown;
  };
  for (const Still s : {Still{0, 0, 5.0f}, Still{1, 1, 5.0f}, Still{1, 0, 0.0f}}) {
    gSceneryLoadOn = s.on;
    gSceneryLoadHold = s.hold;
    gSceneryLoadCountdown = s.countdown;
    Render();
    EXPECT_FLOAT_EQ(gSceneryLoadCountdown, s.countdown);
  }
}

TEST_F(SceneryRenderTest, ThePreviewDrawsTheSceneryStretchedOrABlackBox) {
  Pictures(1, 0, 0, 800, 600);
  WriteLevel();
  ASSERT_EQ(Load(), 1);
  Surface* kept = gBackBuffer;
  gBackBuffer = target.get();
  struct Case {
    int word80;
    uint16_t pixel;
  };
  for (const Case c : {Case{1, Colour(0)}, Case{0, 0}, Case{1, Colour(0)}}) {
    arena->settings->WriteWord(80, c.word80);
    target->Fill(kBack, nullptr);
    const int keptX = arena->originX;
    scenery->DrawPreview(100, 100, 200, 150, 0, 0, 0);
    EXPECT_EQ(At(150, 150), c.pixel) << c.word80;
    EXPECT_EQ(At(50, 50), kBack) << c.word80;
    EXPECT_EQ(At(310, 260), kBack) << c.word80;
    EXPECT_EQ(arena->originX, keptX);
    EXPECT_EQ(arena->sideGameFrame, 0u);
  }
  gBackBuffer = kept;
}

// An erupting picture throws its own pixels up above it, drawn by the
// renderer over the scenery; a picture without a particle effect throws
// nothing.
TEST_F(SceneryRenderTest, AnEruptingPictureThrowsItsPixelsAboveIt) {
  struct Case {
    float effect;
    int low, high;  // pixels of the picture's colour above it after 12 frames
  } cases[] = {{1.0f, 100, 800 * 100}, {0.0f, 0, 0}};
  for (const Case& c : cases) {
    ResetPictureLevel(*level);
    Pictures(1, 300, 300, 60, 60);
    Frame().effectBlock[0].particleEffect = c.effect;
    WriteLevel();
    ASSERT_EQ(Load(), 1);
    BurstGroup& g = scenery->burstGroups[0];
    g.phaseLength = 0.0f;  // erupts in the first frame
    PointAt(700, 20);
    gMouseButtons[0] = 0;
    for (int i = 0; i < 12; ++i) Render();
    int above = 0;
    for (int y = 1; y < 300; ++y)
      for (int x = 1; x < 799; ++x) above += At(x, y) == Colour(0);
    EXPECT_GE(above, c.low) << c.effect;
    EXPECT_LE(above, c.high) << c.effect;
    scenery->FreeLevel(0, -1);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
