#pragma once
// A picture level of the test's own behind a test arena, as the game's level
// scenery (gLevelScenery) draws it: a backdrop the size of the screen that
// follows the arena's scroll, and a tall column clipped to the arena. Both
// are placed for the arena's height when the level loads, so that a
// background drawn after a start that changed the height tells whether the
// level was loaded again. Made in a scratch folder; everything it changes
// is put back when it goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/LevelTables.h"
#include "engine/Display.h"
#include "scenery/LevelScenery.h"
#include "scenery/TimedReload.h"
#include "tools/BmpWriter.h"
#include "tumblix/Arena.h"
#include "tests/ScratchFolder.h"

class LevelBackdrop {
 public:
  static constexpr int kLevel = 5;
  static constexpr uint16_t kSky = 0x3A7F, kColumn = 0xFC00, kBack = 0x0841;

  explicit LevelBackdrop(Arena* arena) : arena_(arena) {
    folder_ = scratch::MakeFolder("pexmora-backdrop");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    std::memcpy(keptFolder_, gLevelFolders[kLevel], 64);
    std::memcpy(keptFile_, gLevelFiles[kLevel], 64);
    keptNumber_ = gLevelNumber;
    keptSound_ = gLevelHasSound[kLevel];
    keptArena_ = gLevelScenery.arena;
    keptKind_ = gLevelScenery.levelKind;
    keptHold_ = gSceneryLoadHold;
    keptLook_ = gFirstLevelLook;
    keptScale_ = gUiScale;
    std::snprintf(gLevelFolders[kLevel], 64, "zelart/level edit/");
    std::snprintf(gLevelFiles[kLevel], 64, "zelart/level edit/levelinfo.txl");
    gLevelNumber = kLevel;
    gLevelHasSound[kLevel] = 0;
    gSceneryLoadHold = 1;
    gFirstLevelLook = 0;
    gUiScale = 1.0f;
    gLevelScenery.arena = arena;
    gLevelScenery.levelKind = kLevelPicture;
    arena->settings->arenaLayout = 1;  // the scenery is drawn
    arena->originX = 260;
    arena->originY = 20;
    arena->cellSize = 20;

    auto level = std::make_unique<PictureLevel>();
    ResetPictureLevel(*level);
    PictureLevelFrame& f = level->frames[0];
    Picture(f, 0, 0, 0, 800, 600);    // the backdrop
    Picture(f, 1, 260, 0, 280, 1200);  // the column, clipped to the arena
    f.pictureRecord[1].clipToArena = 1;
    f.pictureCount = 2;
    Write("zelart/level edit/pic0.bmp", Solid(800, 600, kSky));
    Write("zelart/level edit/pic1.bmp", Solid(280, 1200, kColumn));
    EXPECT_EQ(WritePictureLevelFile("zelart/level edit/levelinfo.txl", *level), 1);
    target_ = std::make_unique<Surface>(800, 600);
  }
  ~LevelBackdrop() {
    gLevelScenery.FreeLevel(0, -1);
    gLevelScenery.arena = keptArena_;
    gLevelScenery.levelKind = keptKind_;
    std::memcpy(gLevelFolders[kLevel], keptFolder_, 64);
    std::memcpy(gLevelFiles[kLevel], keptFile_, 64);
    gLevelNumber = keptNumber_;
    gLevelHasSound[kLevel] = keptSound_;
    gSceneryLoadHold = keptHold_;
    gFirstLevelLook = keptLook_;
    gUiScale = keptScale_;
    UnloadBitmapFile(&gScratchBitmap);
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  LevelBackdrop(const LevelBackdrop&) = delete;
  LevelBackdrop& operator=(const LevelBackdrop&) = delete;

  // The level loaded for the arena as it stands now.
  void Load() {
    gLevelScenery.FreeLevel(0, -1);
    gLevelScenery.LoadLevel(-1, 0, -1, nullptr);
  }
  // The background the scenery draws with the view's first row at `row`:
  // the camera's place, with the view put back afterwards.
  std::vector<uint16_t> Drawn(int row) {
    const int keptRow = arena_->view[1], keptOffset = arena_->view[3];
    arena_->view[1] = row;
    arena_->view[3] = 0;
    target_->Fill(kBack, nullptr);
    gLevelScenery.Render(0, target_.get());
    arena_->view[1] = keptRow;
    arena_->view[3] = keptOffset;
    return std::vector<uint16_t>(target_->Pixels(), target_->Pixels() + 800 * 600);
  }
  // The same background after a fresh load of the level for the arena as
  // it stands now: what the start should have left.
  std::vector<uint16_t> Fresh(int row) {
    Load();
    return Drawn(row);
  }
  // Rows of the picture (top to bottom) that differ between two backgrounds.
  static int RowsDiffering(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    int rows = 0;
    for (int y = 0; y < 600; ++y)
      if (std::memcmp(&a[y * 800], &b[y * 800], 800 * sizeof(uint16_t)) != 0) ++rows;
    return rows;
  }

 private:
  static void Picture(PictureLevelFrame& f, int p, int x, int y, int w, int h) {
    f.effectBlock[p].pictureSource = static_cast<float>(p);
    f.xPosition[p] = x;
    f.yPosition[p] = y;
    f.width[p] = f.scaledWidth[p] = w;
    f.height[p] = f.scaledHeight[p] = h;
    f.pictureRecord[p].usePicture = 1;
    f.pictureRecord[p].colorBlendsOff = 1;
    f.pictureRecord[p].scrollPicture = 1;
    f.pictureRecord[p].drawOrder = p;
  }
  static std::vector<uint8_t> Solid(int w, int h, uint16_t colour) {
    std::vector<uint8_t> rows;
    for (int i = 0; i < w * h; ++i) bmp::Put16(rows, colour);
    return bmp::Encode(w, h, 16, rows);
  }
  static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  Arena* arena_;
  std::string folder_;
  std::filesystem::path old_;
  std::unique_ptr<Surface> target_;
  char keptFolder_[64] = {}, keptFile_[64] = {};
  int32_t keptNumber_ = 0;
  uint32_t keptSound_ = 0, keptHold_ = 0, keptLook_ = 0;
  uint32_t keptKind_ = 0;
  float keptScale_ = 1.0f;
  Arena* keptArena_ = nullptr;
};
