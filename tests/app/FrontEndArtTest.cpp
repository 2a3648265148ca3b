// The front end's frame layouts, its start-up art and the screens object's
// screen art: what the screens rely on after start-up, with and without the
// art files.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "app/RunFrame.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/Panels.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "tests/TempFolder.h"
#include "tools/BmpWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Each test gets a new FrontEnd on an 800 by 600 display, and much of what it checks is global
// state that outlives the test. The layout tests call a layout method and compare chosen frame
// items with a table of Item values through ExpectItems, while the others step an animation, load
// and release art, or read pixels back from the drawing surface. What a test changes in the
// globals is put back either in TearDown or in its own last lines, so a new test that sets another
// global has to restore it too.
struct Item {
  int n;
  uint32_t vertical;
  int x, y, cells;
};

// Only the listed items are compared, so an item left out of a table is unchecked. The ASSERT ends
// this helper alone: the calling test goes on after a null item.
void ExpectItems(const BoxFrames& set, const std::vector<Item>& items) {
  for (const Item& e : items) {
    SCOPED_TRACE(testing::Message() << "item " << e.n);
    const BoxFrameItem* it = set.items[e.n];
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->vertical, e.vertical);
    EXPECT_EQ(it->x, e.x);
    EXPECT_EQ(it->y, e.y);
    // A vertical item keeps its length in hCells and a horizontal one in wCells; the other count
    // is not compared.
    EXPECT_EQ(e.vertical ? it->hCells : it->wCells, e.cells);
  }
}

class FrontEndArtTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    fe = std::make_unique<FrontEnd>();
    // The layout tests index the items directly, so the sets need them before any layout method
    // runs.
    for (BoxFrames& set : fe->frameSets) set.AllocItems();
  }
  // Surfaces and sprites are released while both the front end and the display still exist. The
  // scale goes back to 1 because one test raises it and the next layout would be multiplied by it.
  void TearDown() override {
    fe->ReleaseSurfaces();
    fe->ReleaseSprites();
    fe.reset();
    gUiScale = 1.0f;
    ShutdownDirectDraw();
    TempFolderTest::TearDown();
  }
  std::unique_ptr<FrontEnd> fe;
};

TEST_F(FrontEndArtTest, TableFramesAreLaidOutWithTheirCounts) {
  fe->LayoutTableFrame();
  EXPECT_EQ(fe->tableFrame.itemCount, 17);
  // The numbers fit cells of 20 pixels: item 2 starts at x 20 and runs 26 cells, 520 pixels, which
  // ends at 540, where the vertical item 3 stands.
  ExpectItems(fe->tableFrame, {{0, 1, 20, 20, 28}, {2, 0, 20, 575, 26}, {3, 1, 540, 20, 28},
                               {4, 0, 20, 80, 26}, {13, 0, 20, 530, 26}, {16, 1, 440, 80, 25}});
  // Twenty-six items, of which only 21 retract with the set.
  EXPECT_EQ(fe->statsCardFrame.itemCount, 21);
  // Items 21 and 25 lie beyond itemCount and must still be laid out.
  ExpectItems(fe->statsCardFrame, {{3, 1, 760, 20, 28}, {7, 0, 20, 410, 37}, {10, 1, 510, 80, 4},
                                   {18, 1, 665, 250, 8}, {19, 1, 185, 400, 9},
                                   {21, 1, 105, 400, 9}, {25, 1, 585, 400, 9}});
  EXPECT_EQ(fe->titleShapes[6].x, 590);
  EXPECT_EQ(fe->titleShapes[0].y, 175);
  EXPECT_EQ(fe->tableFrame.items[0]->done, 0u);  // grown when drawn

  // Positions scale and are cut to whole pixels, while cell counts stay: x 20 becomes 30, y 575
  // becomes 862 (from 862.5), and the length remains 26 cells.
  gUiScale = 1.5f;
  fe->LayoutTableFrame();
  ExpectItems(fe->tableFrame, {{2, 0, 30, 862, 26}});
}

TEST_F(FrontEndArtTest, CardTableOutlineDependsOnTheModeAndModesFourAndFiveKeepIt) {
  fe->LayoutEscapeMenuFrame(1);
  EXPECT_EQ(fe->cardTableFrame.itemCount, 18);
  ExpectItems(fe->cardTableFrame, {{2, 0, 20, 577, 38}, {3, 1, 780, 20, 28}, {7, 0, 20, 500, 38},
                                   {8, 1, 170, 500, 4}, {11, 1, 620, 500, 4}, {17, 0, 350, 310, 5}});
  EXPECT_EQ(fe->cardTableFrame.items[0]->done, 1u);  // shown at once
  fe->LayoutEscapeMenuFrame(3);
  ExpectItems(fe->cardTableFrame, {{7, 0, 20, 480, 38}, {8, 1, 165, 480, 5}, {9, 1, 315, 480, 4},
                                   {11, 1, 615, 480, 5}});
  // This has to follow the mode 3 layout, since the expected values are the ones that mode left:
  // item 7 at y 480, where mode 1 had put it at 500.
  for (int mode : {4, 5}) {
    fe->LayoutEscapeMenuFrame(mode);
    ExpectItems(fe->cardTableFrame, {{7, 0, 20, 480, 38}, {8, 1, 165, 480, 5}});
    EXPECT_EQ(fe->AnimateCardGameFrames(mode), 1);
  }
}

TEST_F(FrontEndArtTest, ManualClosesWhenItsFirstEdgeIsNoLongerComplete) {
  // Never laid out: the manual closes at once.
  fe->manualOpen = 1;
  fe->manualPage = 5;
  fe->AnimateManualFrame(0);
  EXPECT_EQ(fe->manualOpen, 0u);
  EXPECT_EQ(fe->manualPage, 0);

  fe->LayoutManualFrame(0);
  EXPECT_EQ(fe->manualFrame.itemCount, 6);
  ExpectItems(fe->manualFrame, {{2, 1, 740, 40, 26}, {3, 0, 40, 560, 35}, {4, 1, 160, 120, 22}});
  // Puts the frame straight into its grown state, without running the growth: each item is done
  // and its drawn length is twice its cell count, so 70 for the 35 cells of item 3.
  for (int i = 0; i < 6; ++i) {
    BoxFrameItem& it = *fe->manualFrame.items[i];
    it.done = 1;
    (it.vertical ? it.drawnH : it.drawnW) = 2 * (it.vertical ? it.hCells : it.wCells);
  }
  fe->manualOpen = 1;
  fe->AnimateManualFrame(0);
  EXPECT_EQ(fe->manualOpen, 1u);
  int frames = 0;
  // The limit of 1000 turns a manual that never closes into a failed check instead of a hang. The
  // lower bound after the loop shows that the frame retracts over several steps and does not
  // vanish at once.
  while (fe->manualOpen && frames < 1000) {
    fe->AnimateManualFrame(0);
    ++frames;
  }
  EXPECT_EQ(fe->manualOpen, 0u);
  EXPECT_GT(frames, 5);
}

TEST_F(FrontEndArtTest, PointerArtWithoutFilesStillGivesEverySpriteAScreenNeeds) {
  gPadPointerSize = 52;  // what the screens object's constructor sets
  // The marker periods are drawn at random, and the check below needs both rates among ten
  // markers, so the seed fixes the draw.
  plat::SeedRandom(1);
  fe->LoadPointerArt();
  EXPECT_EQ(gPadPointerSize, 32);
  EXPECT_EQ(gPointerSprite.drawWidth, 32);
  for (const BoxFrames& set : fe->frameSets) {
    EXPECT_NE(set.items[29], nullptr);
    EXPECT_EQ(set.edgeH, &gEdgeBobH);
  }
  EXPECT_EQ(fe->font.glyphs[0], &gGlyphBobs[0]);
  // The panel texture exists (blank) so that every caller can draw it.
  EXPECT_NE(fe->textBackdrop.frames[0], nullptr);
  EXPECT_EQ(fe->textBackdrop.width, 512);
  // The ten markers animate every 2 or every 3 steps, both rates in use.
  bool two = false, three = false;
  for (int i = 0; i < 10; ++i) {
    const float p = fe->tableButtons[i].animPeriod;
    EXPECT_TRUE(p == 2.0f || p == 3.0f) << p;
    two |= p == 2.0f;
    three |= p == 3.0f;
  }
  EXPECT_TRUE(two && three);
  EXPECT_EQ(fe->target4Bobs[1].x, 150);
  fe->ReleaseSprites();
  EXPECT_EQ(fe->textBackdrop.frames[0], nullptr);
  EXPECT_EQ(gPadPointerBigBob.frames[0], nullptr);
}

TEST_F(FrontEndArtTest, ScreenArtSurvivesReloadCyclesAndMissingFiles) {
  // The main menu's backdrop from a real picture; the rest missing.
  std::vector<bmp::Rgb8> pixels(800 * 600, bmp::Rgb8{200, 40, 80});
  // The picture is one flat colour, so any pixel of the loaded backdrop can stand for the whole.
  WriteBytes("ZelArt/Options/sg_screen1.BMP", bmp::Encode24(800, 600, pixels));
  auto screens = std::make_unique<MenuScreens>();
  screens->LoadScreenArt(1, 1);
  // Each round frees everything with both flags set, then loads in two calls with one flag each.
  // Together the two calls must bring back all that the free took away, whichever flag a sprite
  // belongs to.
  for (int cycle = 0; cycle < 3; ++cycle) {
    screens->FreeScreenArt(1, 1);
    EXPECT_EQ(screens->backgroundBob.frames[0], nullptr);
    EXPECT_EQ(gPanelTexture.frames[0], nullptr);
    screens->LoadScreenArt(0, 1);
    screens->LoadScreenArt(1, 0);
  }
  for (const BOB* b : {&screens->backgroundBob, &screens->optionsBackdrop, &gPanelTexture,
                       &screens->markerBob}) {
    EXPECT_NE(b->frames[0], nullptr);
  }
  // The 24-bit colour packed as 5-6-5: 200 gives 25, 40 gives 10 and 80 gives 10, so the pixel is
  // 51200 + 320 + 10 = 51530.
  const uint16_t expected = static_cast<uint16_t>(((200 >> 3) << 11) | ((40 >> 2) << 5) | (80 >> 3));
  EXPECT_EQ(screens->backgroundBob.frames[0]->Row(300)[400], expected);
  EXPECT_EQ(screens->optionsBackdrop.frames[0]->Row(300)[400], 0u);  // missing: blank
  EXPECT_EQ(screens->markerBob.numFrames, 2);

  screens->LoadOptionsArt();  // the arrows and slot icons, blank without their files
  EXPECT_NE(gArrowBobs[1].frames[0], nullptr);
  EXPECT_EQ(screens->slotIcons.numFrames, 2);
  screens->ReleaseArtSprites();
  screens->FreeScreenArt(1, 1);
  EXPECT_EQ(gArrowBobs[0].frames[0], nullptr);
  EXPECT_EQ(screens->slotIcons.frames[0], nullptr);
  EXPECT_EQ(screens->backgroundBob.frames[0], nullptr);
}

// The guide illustrations put their sprites at fixed places: each guide
// sprite here is a solid block of its own colour.
TEST_F(FrontEndArtTest, GuideIllustrationsPlaceTheirSprites) {
  for (int k = 0; k < GameWorld::kGuideBobs; ++k) {
    BOB& b = gGameWorld.guideBobs[k];
    // The sprites are global and may already hold frames, so each is emptied before it is created
    // anew.
    DestroyBob(&b);
    ASSERT_EQ(CreateBob(&b, 0, 0, 24, 24, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16), 1);
    // The factor is odd, so the products stay distinct even when cut to 16 bits, and none equals
    // the cleared background's 0. Sprite 17, for example, is filled with 18 * 0x0841 = 0x9492.
    FillSurface(b.frames[0], static_cast<uint16_t>(0x0841 * (k + 1)), nullptr);
  }
  auto at = [](int x, int y) { return gBackBuffer->Row(y)[x]; };
  auto colour = [](int k) { return static_cast<uint16_t>(0x0841 * (k + 1)); };
  struct Case {
    int number, opponent;
    std::vector<std::tuple<int, int, int>> spots;  // x, y inside the sprite, sprite
  } cases[] = {
      {9, 0, {{610, 335, 17}, {585, 365, 17}, {645, 365, 13}, {560, 366, 2}}},
      {8, 0, {{580, 335, 14}, {620, 335, 17}, {660, 335, 16}}},
      {5, 0, {{585, 365, 15}, {585, 335, 14}, {645, 335, 17}}},
      {-10, 0, {{425, 550, 20}, {380, 550, 2}}},
      {-10, 1, {{480, 552, 0}, {380, 550, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Without clearing, a sprite left by the previous case could satisfy this one.
    FillSurface(gBackBuffer, 0, nullptr);
    // Only the illustration numbered -10 is tried with both values: 0 expects sprite 20 at (425,
    // 550), 1 expects sprite 0 at (480, 552), and sprite 2 appears in both.
    gRaceOpponent = c.opponent;
    EXPECT_EQ(DrawMenuBackdrop(c.number), 1);
    for (const auto& [x, y, k] : c.spots) EXPECT_EQ(at(x, y), colour(k)) << x << "," << y;
  }
  FillSurface(gBackBuffer, 0, nullptr);
  DrawMenuBackdrop(3);  // not an illustration: nothing
  bool any = false;
  for (int y = 0; y < 600 && !any; ++y)
    for (int x = 0; x < 800 && !any; ++x) any = at(x, y) != 0;
  EXPECT_FALSE(any);
  // The fixture does not touch these globals, so the test resets them itself.
  gRaceOpponent = 0;
  for (BOB& b : gGameWorld.guideBobs) DestroyBob(&b);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
