// The picture settings screen over a running Tumblix game, opened with F3
// and driven through whole frames of the program with injected pointer and
// buttons: the panels' places locked and unlocked, the hide buttons, the
// drags held on the screen, the blend panel's toggle and palettes, the
// filter ring and panel height in both modes, and the load box.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "engine/filters/FilterCatalogue.h"
#include "engine/filters/SlotFilters.h"
#include "platform/Input.h"
#include "scenery/LevelScenery.h"
#include "scenery/TimedReload.h"
#include "scenery/editors/PictureSettings.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tools/BmpWriter.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::HoldKeys;
using testsupport::At;
using testsupport::HitBoxTo;
using testsupport::ClickHitBoxAt;
using testsupport::kLeftButton;

constexpr uint8_t kF3 = 0x3D;

class PictureSettingsFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    ASSERT_EQ(StartQuickTumblix(1), 1);
    gArena.screenState = ScreenTumblixPlay;
    gSettingsHudLocked = 1;
    gPicturePanelHidden = gBlendPanelHidden = gFilterPanelHidden = 0;
    gFilterPanelMode = 0;
    gSceneryLoadOn = 0;
    gSceneryLoadMode = 0;
    At(450, 300);
    HoldKeys({kF3});
    At(450, 300);
    HoldKeys({});
    At(450, 300);
    gTransitionActive = 0;
    gTransitionRequest = 0;
    ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
    At(450, 300);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gPadEscape = 0;
    gSettingsHudLocked = 1;
    gPicturePanelHidden = gBlendPanelHidden = gFilterPanelHidden = 0;
    gFilterPanelMode = 0;
    gSceneryLoadOn = 0;
    gSceneryLoadMode = 0;
    gFrontEnd.resetSettingsLayout = 1;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static GameTypeSettings& S() { return *gArena.settings; }
  static void ExpectPlaces(std::initializer_list<std::pair<int, int>> places) {
    int i = 0;
    for (auto [x, y] : places) {
      EXPECT_EQ(gFrontEnd.panelLeft[i], x) << i;
      EXPECT_EQ(gFrontEnd.panelTop[i], y) << i;
      ++i;
    }
  }
};

TEST_F(PictureSettingsFrameTest, LockedPanelsStayAtTheirPlacesAndNeverStartADrag) {
  ExpectPlaces({{10, 10}, {10, 350}, {602, 10}});
  HitBoxTo(160, 75);
  At(gPointerX, gPointerY, kLeftButton);
  At(300, 300, kLeftButton);
  At(350, 320, kLeftButton);
  EXPECT_EQ(gFrontEnd.draggedPanel, -1);
  ExpectPlaces({{10, 10}, {10, 350}, {602, 10}});
  At(350, 320);
  EXPECT_EQ(gArena.screenState, ScreenPictureSettings);
}

TEST_F(PictureSettingsFrameTest, UnlockedPanelsFollowThePointerAndStayOnTheScreen) {
  ClickHitBoxAt(700, 548);
  ASSERT_EQ(gSettingsHudLocked, 0u);
  HitBoxTo(160, 75);
  At(gPointerX, gPointerY, kLeftButton);
  EXPECT_EQ(gFrontEnd.draggedPanel, 0);
  At(300, 250, kLeftButton);
  EXPECT_EQ(gFrontEnd.panelLeft[0], gPointerX);
  EXPECT_EQ(gFrontEnd.panelTop[0], gPointerY);
  At(799, 599, kLeftButton);
  EXPECT_EQ(gFrontEnd.panelLeft[0], 800 - 220);
  EXPECT_EQ(gFrontEnd.panelTop[0], 600 - 193);
  At(799, 599);
  EXPECT_EQ(gFrontEnd.draggedPanel, -1);
  EXPECT_EQ(gFrontEnd.panelLeft[0], 580);
  // Locking again puts every panel back.
  ClickHitBoxAt(700, 548);
  EXPECT_EQ(gSettingsHudLocked, 1u);
  ExpectPlaces({{10, 10}, {10, 350}, {602, 10}});
}

TEST_F(PictureSettingsFrameTest, HideButtonsCollapseThePanelsAndTheirButtonsOpenThemAgain) {
  ClickHitBoxAt(140, 190);  // the picture panel's "Hide "
  EXPECT_EQ(gPicturePanelHidden, 1u);
  ExpectPlaces({{10, 10}});  // locked: put back at once
  ClickHitBoxAt(60, 15);  // "View Picture Details"
  EXPECT_EQ(gPicturePanelHidden, 0u);
  ClickHitBoxAt(170, 500);  // the blend panel's "Hide "
  EXPECT_EQ(gBlendPanelHidden, 1u);
  EXPECT_EQ(gFrontEnd.panelLeft[1], 0);
  EXPECT_EQ(gFrontEnd.panelTop[1], 550);
  ClickHitBoxAt(60, 558);  // "View Blend Details"
  EXPECT_EQ(gBlendPanelHidden, 0u);
  const int yb = gFrontEnd.panelTop[2] + gFrontEnd.panelHeight[2] - 20;
  ClickHitBoxAt(720, yb + 8);  // the filter panel's "Hide"
  EXPECT_EQ(gFilterPanelHidden, 1u);
  EXPECT_EQ(gFrontEnd.panelLeft[2], 612);
  EXPECT_EQ(gFrontEnd.panelTop[2], 0);
  ClickHitBoxAt(680, 8);  // "Filter Screen Details"
  EXPECT_EQ(gFilterPanelHidden, 0u);
  ExpectPlaces({{10, 10}, {10, 350}, {602, 10}});
}

TEST_F(PictureSettingsFrameTest, TheScreenFilterRingHasAStopPastTheCatalogue) {
  S().screenFilter = 0;
  At(450, 300);
  ClickHitBoxAt(620, 85);  // "Previous"
  EXPECT_EQ(S().screenFilter, gScreenFilterCount);
  At(450, 300);
  EXPECT_EQ(gFrontEnd.panelHeight[2], 105);
  ClickHitBoxAt(720, 85);  // "Next"
  EXPECT_EQ(S().screenFilter, 0);
  ClickHitBoxAt(720, 85);
  EXPECT_EQ(S().screenFilter, 1);
  At(450, 300);
  EXPECT_EQ(gFrontEnd.panelHeight[2], 20 * gScreenFilterCatalogue[1].paramCount + 105);
  // A word 126 out of range is taken back into the ring, never read.
  S().screenFilter = 5000;
  At(450, 300);
  EXPECT_EQ(gFrontEnd.panelHeight[2], 105);
  ClickHitBoxAt(720, 85);
  EXPECT_EQ(S().screenFilter, 1);
}

TEST_F(PictureSettingsFrameTest, PictureModeStepsTheSlotTypeAndResetsItsParameters) {
  S().screenFilter = 0;
  At(450, 300);
  const int yb = gFrontEnd.panelTop[2] + gFrontEnd.panelHeight[2] - 20;
  ClickHitBoxAt(640, yb + 8);  // "Screen Mode" -> picture mode
  ASSERT_EQ(gFilterPanelMode, 1u);
  const int p = gSettingsPicture;
  gFilterSlotType[p] = 20;
  ResetFilterSlot(p);
  At(450, 300);
  EXPECT_EQ(gFrontEnd.panelHeight[2], 20 * gFilterDefinitions[20].paramCount + 105);
  gFilterSlotParams[p].params[0].intValue += 7;
  ClickHitBoxAt(720, 85);  // "Next": type 20 wraps to 0
  EXPECT_EQ(gFilterSlotType[p], 0);
  EXPECT_EQ(std::memcmp(&gFilterSlotParams[p], &gFilterDefinitions[0], sizeof gFilterSlotParams[p]), 0);
  At(450, 300);
  EXPECT_EQ(gFrontEnd.panelHeight[2], 20 * gFilterDefinitions[0].paramCount + 105);
  ClickHitBoxAt(620, 85);  // "Previous" from 0 goes to 20
  EXPECT_EQ(gFilterSlotType[p], 20);
}

TEST_F(PictureSettingsFrameTest, TheBlendToggleModeAndPalettesActOnTheSelectedPicture) {
  const int p = gSettingsPicture;
  gPictureBlendMode[p] = 0;
  ClickHitBoxAt(120, 360);
  EXPECT_GE(gPictureBlendMode[p], 1);
  EXPECT_LE(gPictureBlendMode[p], 24);
  ClickHitBoxAt(120, 360);
  EXPECT_EQ(gPictureBlendMode[p], 0);
  // A palette swatch: the picture's colours become the palette's, its
  // rectangle stays.
  Emitter& blend = gArena.look.pictureBlends[p];
  blend.x = 11, blend.y = 22, blend.w = 33, blend.h = 44;
  gArena.blendPalettes[2].colourCount = 5;
  gArena.blendPalettes[2].colourList[3][1] = 0.625f;
  ClickHitBoxAt(10 + 10 + 60 + 5, 350 + 114);
  EXPECT_EQ(blend.colourCount, 5);
  EXPECT_EQ(blend.colourList[3][1], 0.625f);
  EXPECT_EQ(blend.x, 11);
  EXPECT_EQ(blend.h, 44);
  // "Blends On" / "Blends Off" switches word 123.
  S().pictureBlends = 1;
  ClickHitBoxAt(30, 501);
  EXPECT_EQ(S().pictureBlends, 0);
  ClickHitBoxAt(30, 501);
  EXPECT_EQ(S().pictureBlends, 1);
}

TEST_F(PictureSettingsFrameTest, TheLoadButtonRunsItsRingAndTheTimeFollowsTheCountdown) {
  const std::pair<uint32_t, uint32_t> ring[] = {{1, 0}, {1, 1}, {0, 2}, {1, 2}, {1, 0}};
  for (auto [on, mode] : ring) {
    ClickHitBoxAt(700, 520);
    EXPECT_EQ(gSceneryLoadOn, on);
    EXPECT_EQ(gSceneryLoadMode, mode);
  }
  gSceneryLoadOn = 0;
  gSceneryLoadCountdown = 3600.0f;
  At(450, 300);
  EXPECT_EQ(gSceneryLoadShown, 120);
  gSceneryLoadCountdown = 75.0f * 30.0f + 10.0f;
  At(450, 300);
  EXPECT_EQ(gSceneryLoadShown, 75);
}

TEST_F(PictureSettingsFrameTest, ExitReturnsToTheGameAndAsksForTheLayoutAgain) {
  ClickHitBoxAt(40, 190);  // "Exit "
  At(450, 300);
  EXPECT_EQ(gArena.screenState, ScreenTumblixPlay);
  EXPECT_EQ(gFrontEnd.resetSettingsLayout, 1u);
}

// The title's "Yes"/"No" switches the picture in the frame in force only.
TEST_F(PictureSettingsFrameTest, TheTitleToggleTouchesOnlyTheFrameInForce) {
  LevelScenery& sc = gLevelScenery;
  const auto kept = std::make_unique<PictureLevelFrame>(sc.activeFrame);
  const auto keptImage = std::make_unique<PictureLevelFrame>(sc.levelImage.frames[0]);
  sc.activeFrame.pictureCount = 2;
  for (int p = 0; p < 2; ++p) {
    sc.activeFrame.pictureRecord[p].drawOrder = p;
    sc.activeFrame.pictureRecord[p].usePicture = 1;
  }
  sc.levelImage.frames[0].pictureRecord[0].usePicture = 1;
  sc.settingsPosition = 0;
  ClickHitBoxAt(70, 9);
  EXPECT_EQ(sc.activeFrame.pictureRecord[0].usePicture, 0);
  EXPECT_EQ(sc.activeFrame.pictureRecord[1].usePicture, 1);
  EXPECT_EQ(sc.levelImage.frames[0].pictureRecord[0].usePicture, 1);
  ClickHitBoxAt(70, 9);
  EXPECT_EQ(sc.activeFrame.pictureRecord[0].usePicture, 1);
  // ">>" and "<<" walk the two pictures.
  ClickHitBoxAt(200, 8);
  EXPECT_EQ(sc.settingsPosition, 1);
  EXPECT_EQ(gSettingsPicture, 1);
  ClickHitBoxAt(165, 8);
  EXPECT_EQ(sc.settingsPosition, 0);
  EXPECT_EQ(gSettingsPicture, 0);
  sc.activeFrame = *kept;
  sc.levelImage.frames[0] = *keptImage;
}

// The preview draws the whole picture scaled into its box. A wide and a tall
// picture of coloured blocks: every pixel of the box shows a colour that the
// part of the picture it stands for holds (a pixel on a block's edge may show
// either block), so a crop of the picture's corner at 1:1 fails.
class PicturePreviewFrameTest : public PictureSettingsFrameTest {
 protected:
  void TearDown() override {
    gLevelScenery.FreeLevel(0, -1);
    std::memcpy(gLevelFolders[5], keptFolder_, 64);
    std::memcpy(gLevelFiles[5], keptFile_, 64);
    gLevelNumber = keptNumber_;
    gLevelScenery.levelKind = keptKind_;
    PictureSettingsFrameTest::TearDown();
  }
  // Picture n of the level: columns x rows blocks of 50 x 50, block k in Colour(n, k).
  static uint16_t Colour(int n, int k) {
    const int i = n * 16 + k + 1;  // 1..32: the red part alone tells them apart
    return static_cast<uint16_t>(((i * 7) & 31) << 11 | (32 | ((i * 5) & 31)) << 5 | ((i * 11) & 31));
  }
  static std::vector<uint8_t> Blocks(int n, int columns, int rows) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < rows * 50; ++y) {
      for (int x = 0; x < columns * 50; ++x) bmp::Put16(pixels, Colour(n, (y / 50) * columns + x / 50));
    }
    return bmp::Encode(columns * 50, rows * 50, 16, pixels);
  }
  // A picture level of the two pictures, made the level in force.
  void LoadTwoPictures() {
    std::memcpy(keptFolder_, gLevelFolders[5], 64);
    std::memcpy(keptFile_, gLevelFiles[5], 64);
    keptNumber_ = gLevelNumber;
    keptKind_ = gLevelScenery.levelKind;
    auto level = std::make_unique<PictureLevel>();
    ResetPictureLevel(*level);
    PictureLevelFrame& f = level->frames[0];
    const int size[2][2] = {{400, 100}, {100, 400}};
    for (int p = 0; p < 2; ++p) {
      f.effectBlock[p].pictureSource = static_cast<float>(p);
      f.xPosition[p] = 300 + 100 * p;
      f.yPosition[p] = 100;
      f.width[p] = f.scaledWidth[p] = size[p][0];
      f.height[p] = f.scaledHeight[p] = size[p][1];
      f.pictureRecord[p].usePicture = 1;
      f.pictureRecord[p].colorBlendsOff = 1;
      f.pictureRecord[p].drawOrder = p;
      WriteBytes("ZelArt/level edit/pic" + std::to_string(p) + ".bmp",
                 Blocks(p, size[p][0] / 50, size[p][1] / 50));
    }
    f.pictureCount = 2;
    ASSERT_EQ(WritePictureLevelFile("ZelArt/level edit/levelinfo.txl", *level), 1);
    std::snprintf(gLevelFolders[5], 64, "ZelArt/level edit/");
    std::snprintf(gLevelFiles[5], 64, "ZelArt/level edit/levelinfo.txl");
    gLevelNumber = 5;
    gLevelScenery.levelKind = 10;
    gLevelScenery.FreeLevel(0, -1);
    ASSERT_EQ(gLevelScenery.LoadLevel(-1, 0, -1, 0), 1);
    ASSERT_EQ(gLevelScenery.pictureBobs[0].width, 400);
    ASSERT_EQ(gLevelScenery.pictureBobs[1].height, 400);
  }
  // Picture n (W x H, `columns` blocks a row) against the box of w x h at (x0, y0).
  static void ExpectScaled(int n, int W, int H, int columns, int x0, int y0, int w, int h) {
    int wrong = 0;
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const uint16_t shown = gBackBuffer->Row(y0 + j)[x0 + i];
        // The part of the picture that pixel (i, j) stands for.
        const int left = i * W / w, right = ((i + 1) * W - 1) / w;
        const int top = j * H / h, bottom = ((j + 1) * H - 1) / h;
        bool fits = false;
        for (int y : {top, bottom}) {
          for (int x : {left, right}) fits = fits || shown == Colour(n, (y / 50) * columns + x / 50);
        }
        if (!fits && ++wrong <= 5) ADD_FAILURE() << "picture " << n << " at " << i << ", " << j << ": " << shown;
      }
    }
    EXPECT_EQ(wrong, 0) << "picture " << n;
  }
  char keptFolder_[64] = {}, keptFile_[64] = {};
  int32_t keptNumber_ = 0;
  uint32_t keptKind_ = 0;
};

TEST_F(PicturePreviewFrameTest, TheWholePictureIsScaledIntoTheBox) {
  LoadTwoPictures();
  At(450, 300);
  ASSERT_EQ(gSettingsPicture, 0);
  // 400 x 100 fills the box: 200 x 50 at (10 + 10, 10 + 27 + 10).
  ExpectScaled(0, 400, 100, 8, 20, 47, 200, 50);
  screenshot::Shoot("picture-preview-wide");
  ClickHitBoxAt(200, 8);  // ">>"
  At(450, 300);
  ASSERT_EQ(gSettingsPicture, 1);
  // 100 x 400: 50 high and 100 x 50 / 400 = 12 wide, centred: x 20 + 94.
  ExpectScaled(1, 100, 400, 2, 114, 47, 12, 50);
  screenshot::Shoot("picture-preview-tall");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
