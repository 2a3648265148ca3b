// The picture-level editor's blend options page on a started game, through
// the editor's own frame with the pointer and keys as a user would use them:
// the tabs and the tables they edit, the row and "all" sliders, the copies
// of all tables and of one row, the colour-blend switch, the preview on the
// picture's thumbnail, and the way back to the picture page.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "common/ScreenStates.h"
#include "engine/BlendModes.h"
#include "engine/ColorMath.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "platform/Input.h"
#include "scenery/editors/BlendOptionsPage.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelList.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::PlacePointer;
using testsupport::EditorClick;
using testsupport::Frames;

constexpr int kScreenEditors = 26;
constexpr uint8_t kCtrl = 0x1D, kShift = 0x2A, kV = 0x2F;
constexpr uint16_t kMagenta = 0xF81F, kTeal = 0x07FF, kOrange = 0xFC00;

// Places on the page.
constexpr int kBottomY = 565;
constexpr int kTabX[5] = {18, 158, 298, 438, 578};

class BlendOptionsPageTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_EQ(InitGame(0), 1);
    Keys({});
    ASSERT_EQ(InitKeyboard(), 1);
    keptPointer_[0] = gPointerBob.width;
    keptPointer_[1] = gPointerBob.height;
    testsupport::OpenEditorPageForTest(EditorPicturePage);
    gEditorSelectedLevel = 0;
    gBlendTab = 0;
    gBlendPreviewType = 0;
    gBlendAllValue = gBlendUsedValue = 0;
    gBlendPreviewAlpha = 80;
    gBlendPreviewSpeed = 30;
    gBlendClipboard.full = 0;
    gBlendRowClipboard.full = 0;
    ReleaseBlendPreview();
    gArena.screenState = kScreenEditors;
    // A level with a thumbnail of picture 0, 8 x 4 and all magenta.
    WriteLevel("ZelArt/level edit/levelinfo.txl");
    WriteThumbnail("ZelArt/level edit/pic0.tmp", 8, 4, [](int, int) { return kMagenta; });
    RefreshLevelList();
    PlacePointer(5, 5);
    Frame();
    ASSERT_EQ(gEditorThumbnailLoaded[0], 1u);
    gEditorMode = EditorBlendPage;
  }
  void TearDown() override {
    ReleaseBlendPreview();
    ReleaseEditorThumbnails();
    plat::EndInputInjection();
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gPointerBob.width = keptPointer_[0];
    gPointerBob.height = keptPointer_[1];
    gLevelListCount = 0;
    gEditorSelectedLevel = 0;
    gEditorMode = EditorPicturePage;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }

  static void Keys(std::initializer_list<uint8_t> held) {
    uint8_t keys[256] = {};
    for (uint8_t k : held) keys[k] = 0x80;
    plat::InjectKeys(keys);
    ReadKeyboard();
  }
  static void Frame() { gGameWorld.RunLevelEditor(0); }
  // Holds the increase arrow of int slider `slot` until `value` moves, or
  // for `frames` frames when it is at the top of its range; Shift and Ctrl
  // make one step a frame.
  static void HoldIncrease(int slot, const int32_t* value, int frames = 400) {
    Frame();
    const Slider& w = gIntSliders[slot];
    Keys({kCtrl, kShift});
    PlacePointer(w.x + w.width + w.arrowWidth / 2, w.y - w.arrowHeight / 2);
    const int32_t from = *value;
    for (int i = 0; i < frames && *value == from; ++i) {
      gMouseButtons[0] = 0x80;
      gMouseReleased = 1;
      Frame();
    }
    gMouseButtons[0] = 0;
    gMouseReleased = 1;
    Keys({});
    Frame();
  }
  // Presses on the track of int slider `slot`, `offset` pixels from its left end.
  static void PressTrack(int slot, int offset) {
    Frame();
    const Slider& w = gIntSliders[slot];
    EditorClick(w.x + offset, w.y - w.arrowHeight / 2);
    Frame();
  }
  static void WriteLevel(const std::string& path) {
    auto level = std::make_unique<PictureLevel>();
    ResetPictureLevel(*level);
    std::snprintf(level->frames[0].title, 256, "%s", "Blends");
    for (auto& f : level->frames) {
      f.width[0] = f.height[0] = 40;
      for (auto& e : f.effectBlock) e.pictureSource = 0.0f;
    }
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(level.get()),
                               reinterpret_cast<uint8_t*>(level.get()) + sizeof(PictureLevel));
    WriteBytes(path, bytes);
  }
  template <class Colour>
  static void WriteThumbnail(const std::string& path, uint32_t w, uint32_t h, Colour colour) {
    std::vector<uint8_t> bytes;
    for (uint32_t v : {w, h, 16u})
      for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(v >> (8 * b)));
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        const uint16_t p = colour(static_cast<int>(x), static_cast<int>(y));
        bytes.push_back(static_cast<uint8_t>(p));
        bytes.push_back(static_cast<uint8_t>(p >> 8));
      }
    WriteBytes(path, bytes);
  }
  // Picture 0's blend colour held still at a mid grey, so that every blend
  // changes the picture.
  static void FixCycleColour() {
    Emitter& cycle = gArena.look.pictureBlends[0];
    cycle.active = 0;
    cycle.colour[0] = cycle.colour[1] = cycle.colour[2] = 0.5f;
  }
  static PictureLevelFrame& Edited() { return gEditorLevelImage.frames[gEditorFrame]; }
  static uint16_t Pixel(int x, int y) { return gBackBuffer->Row(y)[x]; }
  // The preview's place for a thumbnail of w x h.
  static int PreviewX(int w) { return 225 + (550 - w * 3 / 2) / 2; }
  // Every pixel of the rectangle is `expected`.
  static ::testing::AssertionResult Filled(int x, int y, int w, int h, uint16_t expected) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (Pixel(i, j) != expected)
          return ::testing::AssertionFailure() << "pixel (" << i << ", " << j << ") is " << Pixel(i, j) << ", not "
                                               << expected;
    return ::testing::AssertionSuccess();
  }

  int keptPointer_[2] = {};
};

// Each tab's rows edit its own table, up to that tab's own maximum.
TEST_F(BlendOptionsPageTest, TabsEditTheirTablesWithinTheirRanges) {
  struct Case {
    int tab;
    int32_t (PictureLevelFrame::*table)[kLevelPictures][kBlendColumns];
    int32_t max;
  };
  const Case cases[] = {
      {0, &PictureLevelFrame::blendTypeEnabled, 1}, {1, &PictureLevelFrame::blendSpeedMax, 200},
      {2, &PictureLevelFrame::blendSpeedMin, 200},  {3, &PictureLevelFrame::blendAlphaMax, 255},
      {4, &PictureLevelFrame::blendAlphaMin, 255},
  };
  gEditorPicture = 2;
  gEditorFrame = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    EditorClick(kTabX[c.tab] + 10, 22);
    ASSERT_EQ(gBlendTab, c.tab);
    int32_t* row = (Edited().*c.table)[2];
    row[5] = c.max - 1;
    (gEditorLevelImage.frames[0].*c.table)[2][5] = -3;  // another frame
    (Edited().*c.table)[1][5] = -4;                     // another picture
    HoldIncrease(5, &row[5]);
    EXPECT_EQ(row[5], c.max);
    HoldIncrease(5, &row[5], 20);  // at the top it stays
    EXPECT_EQ(row[5], c.max);
    EXPECT_EQ((gEditorLevelImage.frames[0].*c.table)[2][5], -3);
    EXPECT_EQ((Edited().*c.table)[1][5], -4);
  }
}

// "All Sliders" sets the 26 blend types of the tab's row, within 0..1 on
// the first tab and 0..200 on the others, even where one entry reaches 255.
TEST_F(BlendOptionsPageTest, AllSlidersSetEveryBlendTypeOfTheRow) {
  int32_t* used = Edited().blendTypeEnabled[0];
  used[30] = 7;  // beyond the blend types: left alone
  HoldIncrease(40, &gBlendAllValue);
  EXPECT_EQ(gBlendAllValue, 1);
  for (int s = 0; s < 26; ++s) EXPECT_EQ(used[s], 1) << s;
  EXPECT_EQ(used[30], 7);

  EditorClick(kTabX[3] + 10, 22);
  Edited().blendAlphaMax[0][26] = -5;
  gBlendAllValue = 199;
  HoldIncrease(40, &gBlendAllValue);
  HoldIncrease(40, &gBlendAllValue, 20);
  EXPECT_EQ(gBlendAllValue, 200);
  for (int s = 0; s < 26; ++s) EXPECT_EQ(Edited().blendAlphaMax[0][s], 200) << s;
  EXPECT_EQ(Edited().blendAlphaMax[0][26], -5);
}

// "All Used Blends" reaches only the types whose "Use Blend Type" is on.
TEST_F(BlendOptionsPageTest, AllUsedBlendsOnlyOnEnabledTypes) {
  PictureLevelFrame& f = Edited();
  for (int s = 0; s < 26; ++s) f.blendSpeedMax[0][s] = 9, f.blendTypeEnabled[0][s] = 0;
  f.blendTypeEnabled[0][2] = f.blendTypeEnabled[0][7] = 1;
  f.blendTypeEnabled[0][9] = 2;
  EditorClick(kTabX[1] + 10, 22);
  PressTrack(41, 40);  // half way along 0..200
  EXPECT_EQ(gBlendUsedValue, 100);
  for (int s = 0; s < 26; ++s) EXPECT_EQ(f.blendSpeedMax[0][s], s == 2 || s == 7 ? 100 : 9) << s;
  // The first tab has no such slider.
  EditorClick(kTabX[0] + 10, 22);
  Frame();
  const int32_t before = f.blendTypeEnabled[0][0];
  PressTrack(41, 40);
  EXPECT_EQ(f.blendTypeEnabled[0][0], before);
  EXPECT_EQ(gBlendUsedValue, 0);
}

TEST_F(BlendOptionsPageTest, ChangingTabResetsBothAllValues) {
  gBlendAllValue = 5;
  gBlendUsedValue = 7;
  EditorClick(kTabX[0] + 10, 22);  // the tab on show: nothing changes
  EXPECT_EQ(gBlendAllValue, 5);
  EXPECT_EQ(gBlendUsedValue, 7);
  EditorClick(kTabX[2] + 10, 22);
  EXPECT_EQ(gBlendTab, 2);
  EXPECT_EQ(gBlendAllValue, 0);
  EXPECT_EQ(gBlendUsedValue, 0);
}

// Copy All Frames on picture 3, Next, Paste All Frames: picture 4 gets the
// eight blend rows of picture 3 in the frame on show, and no other frame.
TEST_F(BlendOptionsPageTest, CopyAllFramesNextPasteAllFrames) {
  gEditorFrame = 6;
  gEditorPicture = 3;
  for (int t = 0; t < kBlendTables; ++t)
    for (int c = 0; c < kBlendColumns; ++c) {
      BlendTableOf(Edited(), t)[3][c] = 1000 * t + c + 1;
      BlendTableOf(gEditorLevelImage.frames[0], t)[4][c] = -1;
    }
  EditorClick(300, kBottomY);  // the one wide "Copy All Frames"
  EXPECT_EQ(gBlendClipboard.full, 1u);
  EditorClick(600, 465);  // "Next"
  ASSERT_EQ(gEditorPicture, 4);
  EditorClick(420, kBottomY);  // "Paste All Frames"
  for (int t = 0; t < kBlendTables; ++t)
    for (int c = 0; c < kBlendColumns; ++c) {
      EXPECT_EQ(BlendTableOf(Edited(), t)[4][c], 1000 * t + c + 1) << t << "," << c;
      EXPECT_EQ(BlendTableOf(gEditorLevelImage.frames[0], t)[4][c], -1) << t << "," << c;
    }
}

// With something copied, Ctrl + V over "Copy All Frames" copies the picture
// on show, and anywhere else pastes.
TEST_F(BlendOptionsPageTest, CtrlVCopiesOverCopyAndPastesElsewhere) {
  EditorClick(300, kBottomY);  // copy picture 0 (all zero): two buttons now
  gEditorPicture = 5;
  Edited().blendSpeedMin[5][3] = 42;
  Edited().blendTable5[5][40] = 17;
  PlacePointer(300, kBottomY);  // over "Copy All Frames"
  Keys({kCtrl, kV});
  gKeyReleased = 1;
  Frame();
  EXPECT_EQ(gKeyReleased, 0u);
  Keys({});
  EXPECT_EQ(gBlendClipboard.tables[6][60][3], 42);
  gEditorPicture = 6;
  PlacePointer(700, 300);
  Keys({kCtrl, kV});
  gKeyReleased = 1;
  Frame();
  Keys({});
  EXPECT_EQ(Edited().blendSpeedMin[6][3], 42);
  EXPECT_EQ(Edited().blendTable5[6][40], 17);
  // Without the key latch nothing more happens.
  Edited().blendSpeedMin[6][3] = 1;
  Keys({kCtrl, kV});
  gKeyReleased = 0;
  Frame();
  Keys({});
  EXPECT_EQ(Edited().blendSpeedMin[6][3], 1);
}

// "Copy Single Frame" on tab 1 and "Paste Single Frame" on tab 2 copies
// the speed maxima into the speed minima.
TEST_F(BlendOptionsPageTest, CopySingleFrameOnOneTabPasteOnAnother) {
  for (int c = 0; c < kBlendColumns; ++c) Edited().blendSpeedMax[0][c] = c + 10;
  Edited().blendAlphaMax[0][0] = -2;
  EditorClick(kTabX[1] + 10, 22);
  EditorClick(100, kBottomY);  // the one wide "Copy Single Frame"
  EXPECT_EQ(gBlendRowClipboard.full, 1u);
  EditorClick(kTabX[2] + 10, 22);
  EditorClick(160, kBottomY);  // "Paste Single Frame"
  for (int c = 0; c < kBlendColumns; ++c) EXPECT_EQ(Edited().blendSpeedMin[0][c], c + 10) << c;
  EXPECT_EQ(Edited().blendAlphaMax[0][0], -2);
}

// A row's name picks the preview's blend type; type 0 shows the plain
// thumbnail at one and a half times its size, another type the thumbnail
// blended with picture 0's cycling colour at the preview's alpha.
TEST_F(BlendOptionsPageTest, PreviewShowsTheThumbnailPlainOrBlended) {
  FixCycleColour();
  const int keptX = gEditorThumbnails[0].x, keptY = gEditorThumbnails[0].y;
  gBackBuffer->Fill(0, nullptr);
  Frame();
  const int x = PreviewX(8);
  EXPECT_TRUE(Filled(x, 150, 12, 6, kMagenta));
  EXPECT_NE(Pixel(x + 12, 152), kMagenta);
  EXPECT_NE(Pixel(x + 5, 156), kMagenta);
  EXPECT_EQ(gEditorThumbnails[0].x, keptX) << "the thumbnail's own place is kept";
  EXPECT_EQ(gEditorThumbnails[0].y, keptY);

  EditorClick(40, 41 + 20 * 3 + 4);  // "Multiply"
  ASSERT_EQ(gBlendPreviewType, 3);
  gBackBuffer->Fill(0, nullptr);
  PlacePointer(5, 5);
  Frame();
  EXPECT_EQ(gArena.look.pictureBlends[0].speed, 30.0f);
  const uint16_t colour = PackEmitterColor(gArena.look.pictureBlends[0].colour);
  const uint16_t blended = BlendPixel(3, kMagenta, colour, 80);
  ASSERT_NE(blended, kMagenta);
  EXPECT_TRUE(Filled(x, 150, 12, 6, blended));
  EXPECT_EQ(gBlendPreviewBob.width, 8);
}

// A thumbnail loaded again at another size gets a preview of its own size,
// showing all of it.
TEST_F(BlendOptionsPageTest, PreviewFollowsAThumbnailOfAnotherSize) {
  FixCycleColour();
  gBlendPreviewType = 3;
  Frame();
  ASSERT_EQ(gBlendPreviewBob.width, 8);
  WriteThumbnail("ZelArt/level edit/pic0.tmp", 16, 8, [](int x, int) { return x < 8 ? kTeal : kOrange; });
  gThumbnailReload = 1;
  gBackBuffer->Fill(0, nullptr);
  Frame();
  EXPECT_EQ(gBlendPreviewBob.width, 16);
  EXPECT_EQ(gBlendPreviewBob.height, 8);
  const uint16_t colour = PackEmitterColor(gArena.look.pictureBlends[0].colour);
  const int x = PreviewX(16);
  EXPECT_TRUE(Filled(x, 150, 12, 12, BlendPixel(3, kTeal, colour, 80)));
  EXPECT_TRUE(Filled(x + 12, 150, 12, 12, BlendPixel(3, kOrange, colour, 80)));
}

// No thumbnail (a source beyond the hundred, or one that is not loaded):
// no preview; beyond the hundred not the colour-blend switch either.
TEST_F(BlendOptionsPageTest, NoPreviewWithoutAThumbnail) {
  struct Case {
    float source;
    int32_t offAfterClick;
  };
  const Case cases[] = {{120.0f, 0}, {-1.0f, 0}, {1e9f, 0}, {3.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ReleaseBlendPreview();
    Edited().effectBlock[0].pictureSource = c.source;
    Edited().pictureRecord[0].colorBlendsOff = 0;
    gBlendPreviewType = 3;
    gBackBuffer->Fill(0, nullptr);
    Frame();
    EXPECT_EQ(gBlendPreviewBob.state, 0u);
    EXPECT_FALSE(Filled(PreviewX(8), 150, 1, 1, kMagenta));
    EditorClick(360, 116);  // where the switch is without a preview
    EXPECT_EQ(Edited().pictureRecord[0].colorBlendsOff, c.offAfterClick);
  }
  // A thumbnail that cannot be loaded again leaves its BOB without surfaces.
  std::filesystem::remove("ZelArt/level edit/pic0.tmp");
  Edited().effectBlock[0].pictureSource = 0.0f;
  gThumbnailReload = 1;
  ReleaseBlendPreview();
  Frame();
  ASSERT_EQ(gEditorThumbnailLoaded[0], 0u);
  EXPECT_EQ(gBlendPreviewBob.state, 0u);
}

// The colour-blend switch: "Yes" becomes "No " (word 68 is 1) and back.
TEST_F(BlendOptionsPageTest, ColourBlendSwitchToggles) {
  int32_t& off = Edited().pictureRecord[0].colorBlendsOff;
  for (int32_t expected : {1, 0, 1}) {
    EditorClick(360, 116);
    EXPECT_EQ(off, expected);
  }
}

// "Next" and "Previous" stop at the ends and make the preview again; "Exit"
// goes back to the picture page, and its "Blend Options" comes back.
TEST_F(BlendOptionsPageTest, NavigationAndExit) {
  Frame();
  ASSERT_EQ(gBlendPreviewBob.state, 1u);
  EditorClick(300, 465);  // "Previous" on picture 1
  EXPECT_EQ(gEditorPicture, 0);
  gEditorPicture = 99;
  EditorClick(600, 465);  // "Next" on picture 100
  EXPECT_EQ(gEditorPicture, 99);
  EditorClick(300, 465);
  EXPECT_EQ(gEditorPicture, 98);
  EditorClick(600, 570);  // "Exit"
  EXPECT_EQ(gEditorMode, EditorPicturePage);
  EXPECT_EQ(gArena.screenState, static_cast<uint32_t>(kScreenEditors));
  ReleaseBlendPreview();
  gEditorPicture = 0;
  EditorClick(490, 550);  // the picture page's "Blend Options": the page shows at once
  EXPECT_EQ(gEditorMode, EditorBlendPage);
  EXPECT_EQ(gBlendPreviewBob.state, 1u);
}

// The game's shutdown frees the editor's thumbnails and the preview, so
// quitting from the editor leaks none of them; the next start loads the
// thumbnails afresh.
TEST_F(BlendOptionsPageTest, ShutdownFreesThePreviewAndThumbnails) {
  Frame();
  ASSERT_EQ(gBlendPreviewBob.state, 1u);
  ASSERT_NE(gEditorThumbnails[0].frames[0], nullptr);
  ShutdownGame();
  EXPECT_EQ(gBlendPreviewBob.frames[0], nullptr);
  EXPECT_EQ(gEditorThumbnails[0].frames[0], nullptr);
  EXPECT_EQ(gEditorThumbnailLoaded[0], 0u);
  EXPECT_EQ(gThumbnailReload, 1);
  ASSERT_EQ(InitGame(0), 1);  // for the fixture's own shutdown
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
