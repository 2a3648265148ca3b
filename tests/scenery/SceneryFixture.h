#pragma once
// A level scenery of the test's own over a test arena, in a scratch folder
// whose level 5 is a picture level the test writes: its ".txl" file and its
// bitmaps (16-bit, so that every pixel is known exactly).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/AssetScans.h"
#include "common/FrameState.h"
#include "common/LevelTables.h"
#include "engine/AlphaBlit.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"
#include "scenery/TimedReload.h"
#include "scenery/editors/LevelList.h"
#include "scenery/editors/PictureSettings.h"
#include "tests/TempFolder.h"
#include "tests/TestArena.h"
#include "tools/BmpWriter.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"

class SceneryTest : public TempFolderTest {
 protected:
  static constexpr int kLevel = 5;

  void SetUp() override {
    TempFolderTest::SetUp();
    plat::SeedRandom(77);
    gSpeedFactor = 1.0f;
    gUiScale = 1.0f;
    gSmallMode = 0;
    gAlphaOn = 1;
    gBurstClickArmed = 1;
    gPendingAnimationMode = -99;
    gSharedBlend = 0;
    gSceneryLoadOn = 0;
    gSceneryLoadHold = 1;
    gInputAction = -1;
    std::memset(gPictureFilterOn, 0, sizeof gPictureFilterOn);
    gMouseButtons[0] = 0;
    std::memcpy(keptFolder_, gLevelFolders[kLevel], 64);
    std::memcpy(keptFile_, gLevelFiles[kLevel], 64);
    keptNumber_ = gLevelNumber;
    keptSound_ = gLevelHasSound[kLevel];
    std::snprintf(gLevelFolders[kLevel], 64, "zelart/level edit/");
    std::snprintf(gLevelFiles[kLevel], 64, "zelart/level edit/levelinfo.txl");
    gLevelNumber = kLevel;
    gLevelHasSound[kLevel] = 0;
    arena = MakeTestArena();
    GameTypeSettings& s = *arena->settings;
    s.SetStartupValues();
    s.arenaLayout = 1;
    s.scrollingMode = 0;
    s.pictureBlends = 1;
    target = std::make_unique<Surface>(800, 600);
    target->Fill(kBack, nullptr);
    scenery = std::make_unique<LevelScenery>();
    scenery->arena = arena.get();
    // The level's look is drawn into the arena of the scenery in force.
    keptArena_ = gLevelScenery.arena;
    gLevelScenery.arena = arena.get();
    scenery->levelKind = kLevelPicture;
    level = std::make_unique<PictureLevel>();
    ResetPictureLevel(*level);
  }
  void TearDown() override {
    scenery->FreeLevel(0, -1);
    for (int p = 0; p < kLevelPictures; ++p) scenery->FreeLevel(0, p);
    DestroyBob(&scenery->sampleBob);
    DestroyBob(&scenery->arenaBackdropBob);
    scenery.reset();
    gLevelScenery.arena = keptArena_;
    UnloadBitmapFile(&gScratchBitmap);
    std::memcpy(gLevelFolders[kLevel], keptFolder_, 64);
    std::memcpy(gLevelFiles[kLevel], keptFile_, 64);
    gLevelNumber = keptNumber_;
    gLevelHasSound[kLevel] = keptSound_;
    gAlphaBlitMethod = 0;
    gAlphaBlitOption = 0;
    gAlphaWorkSurface = nullptr;
    gMouseButtons[0] = 0;
    gSceneryLoadOn = 0;
    gSceneryLoadHold = 1;
    gInputAction = -1;
    TempFolderTest::TearDown();
  }

  // A solid w x h bitmap of one RGB565 colour.
  static std::vector<uint8_t> Solid(int w, int h, uint16_t colour) {
    return Cells(w, h, std::vector<uint16_t>{colour}, true);
  }
  // A sheet of cells of w x h in one row, cell k in colours[k], each framed
  // by a one-pixel border (absolute: one picture with no border).
  static std::vector<uint8_t> Cells(int w, int h, const std::vector<uint16_t>& colours, bool absolute = false) {
    const int n = static_cast<int>(colours.size());
    const int width = absolute ? w : n * (w + 1) + 1, height = absolute ? h : h + 2;
    std::vector<uint8_t> rows;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint16_t c = 0x0841;
        if (absolute) {
          c = colours[0];
        } else if (y >= 1 && y <= h && (x - 1) % (w + 1) < w && x >= 1) {
          c = colours[std::min((x - 1) / (w + 1), n - 1)];
        }
        bmp::Put16(rows, c);
      }
    }
    return bmp::Encode(width, height, 16, rows);
  }
  void Bitmap(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteBytes("zelart/level edit/" + name, bytes);
  }

  // Picture p of frame f: a still picture of w x h at (x, y) showing picN.bmp.
  PictureLevelFrame& Frame(int f = 0) { return level->frames[f]; }
  void Still(int p, int source, int x, int y, int w, int h, int f = 0) {
    PictureLevelFrame& fr = Frame(f);
    fr.effectBlock[p].pictureSource = static_cast<float>(source);
    fr.xPosition[p] = x;
    fr.yPosition[p] = y;
    fr.width[p] = fr.scaledWidth[p] = w;
    fr.height[p] = fr.scaledHeight[p] = h;
    fr.pictureRecord[p].usePicture = 1;
    fr.pictureRecord[p].colorBlendsOff = 1;
    if (fr.pictureCount <= p) fr.pictureCount = p + 1;
  }
  void Animated(int p, int source, int x, int y, int w, int h, int frames, int mode, int speed) {
    Still(p, source, x, y, w, h);
    PictureLevelFrame& fr = Frame();
    fr.absoluteMode[p] = 0;
    fr.frameCount[p] = frames;
    fr.rowCount[p] = 1;
    fr.columnCount[p] = frames;
    fr.animationMode[p] = mode;
    fr.animationSpeed[p] = speed;
  }
  void WriteLevel() { ASSERT_EQ(WritePictureLevelFile("zelart/level edit/levelinfo.txl", *level), 1); }
  // A whole load of the level in force, as a change of level makes it.
  int Load() {
    scenery->FreeLevel(0, -1);
    return scenery->LoadLevel(-1, 0, -1, nullptr);
  }
  // Picture p loaded again, as the digit keys and the timed reload do.
  int Reload(int p) {
    scenery->FreeLevel(0, p);
    return scenery->LoadLevel(-1, 0, p, nullptr);
  }
  void Render(int advance = 1) {
    target->Fill(kBack, nullptr);
    scenery->Render(advance, target.get());
  }
  uint16_t At(int x, int y) const { return target->Row(y)[x]; }
  uint16_t SpritePixel(int p, int x = 0, int y = 0) const {
    const Surface* s = BobCurrentFrame(&scenery->pictureBobs[p]);
    return s ? s->Row(y)[x] : 0;
  }

  static constexpr uint16_t kBack = 0x0841;
  TestArena arena;
  std::unique_ptr<LevelScenery> scenery;
  std::unique_ptr<PictureLevel> level;
  std::unique_ptr<Surface> target;

 private:
  char keptFolder_[64] = {}, keptFile_[64] = {};
  int32_t keptNumber_ = 0;
  uint32_t keptSound_ = 0;
  Arena* keptArena_ = nullptr;
};
