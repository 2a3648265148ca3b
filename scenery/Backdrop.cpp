// The space backdrop and the three layers of twinkling tiny stars behind the
// race and Clonkit screens: the tiny-star sprite and its banks of clones laid
// out in mirrored 5 x 5 tile grids, a still backdrop taken whole from a
// full-screen picture or composed of a starfield, stars and nebulas, and the
// layers' scroll at their own speeds.
#include "scenery/Backdrop.h"

#include <algorithm>
#include <cstdio>

#include "common/AssetScans.h"
#include "engine/Bitmap.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"
#include "tumblix/BlockSkins.h"

namespace {

constexpr int kTinyStarFrames = 14;
constexpr int kStarsPerRow = 13;
constexpr int kTileWidth = 320, kTileHeight = 240;
// Black is empty: the engine's alpha draws, which put the stars on the
// backdrop and the tiny stars on the screen, skip black.
constexpr uint16_t kStarKey = 0;
// The backdrop is drawn whole: its key is a colour the space art never uses.
constexpr uint16_t kBackdropKey = 0xF81F;
// The largest star or nebula picture a composed backdrop takes.
constexpr int kMaxArtSide = 2048;

// The mirrored pattern every star grid starts from: 0 1 0 1 0 / 3 2 3 2 3 / ...
TileGrid MirroredPattern() {
  constexpr int kAcross[4] = {1, 0, 3, 2};  // left-right mirror
  constexpr int kDown[4] = {3, 2, 1, 0};    // top-bottom mirror
  TileGrid g;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      int& v = g.cells[r * 5 + c];
      if (c > 0) {
        v = kAcross[g.cells[r * 5 + c - 1]];
      } else {
        v = r == 0 ? 0 : kDown[g.cells[(r - 1) * 5]];
      }
    }
  }
  return g;
}

// Created in video memory, else in system memory; nothing loops.
bool MakeBob(BOB* bob, int width, int height, int frames, uint32_t attr, uint16_t key) {
  DestroyBob(bob);
  if (width <= 0 || height <= 0 || width > kMaxArtSide || height > kMaxArtSide) return false;
  if (CreateBob(bob, 0, 0, width, height, frames, attr, kVideoMemory, key, 16)) return true;
  return CreateBob(bob, 0, 0, width, height, frames, attr, kSystemMemory, key, 16) != 0;
}

// A picture read whole into the scratch bitmap; false when it cannot be.
bool ReadPicture(const char* path) {
  UnloadBitmapFile(&gScratchBitmap);
  return path && path[0] && LoadBitmapFile(&gScratchBitmap, path) == 1;
}

// One star or nebula picture drawn onto the backdrop at (x, y) with alpha.
void DrawArt(BOB* work, Surface* backdrop, const char* path, int x, int y, int alpha, uint32_t attr) {
  if (!ReadPicture(path)) return;
  const int w = gScratchBitmap.Width(), h = gScratchBitmap.Height();
  if (MakeBob(work, w, h, 1, attr, kStarKey)) {
    LoadBobFrame(work, &gScratchBitmap, 0, 0, 0, kBobAbsoluteMode);
    work->currFrame = 0;
    SetBobPosition(work, x, y);
    DrawBobClipped(work, backdrop, gScreenRect, 0, alpha);
  }
  DestroyBob(work);
  UnloadBitmapFile(&gScratchBitmap);
}

// The star grids of a layer set: far, near, middle, nearest.
struct LayerSet {
  int far, nearer, middle, nearest;
};
LayerSet Layers(int set) { return set == 2 ? LayerSet{9, 10, 11, 12} : LayerSet{0, 1, 2, 3}; }

}  // namespace

void LevelScenery::LoadTinyStars() {
  FreeStarLayers();
  BOB& tiny = pictureBobs[1];
  if (MakeBob(&tiny, 20, 20, kTinyStarFrames, BobAttrVisible | BobAttrMultiFrame, kStarKey)) {
    for (int i = 0; i < kTinyStarFrames; ++i) {
      char path[64];
      std::snprintf(path, sizeof path, "ZelArt/tinystar%d.bmp", i);
      if (ReadPicture(path)) LoadBobFrame(&tiny, &gScratchBitmap, i, 0, 0, kBobAbsoluteMode);
      UnloadBitmapFile(&gScratchBitmap);
    }
  }
  tileGrids[1] = MirroredPattern();
  layerOffsets[1] = LayerOffset{};
  for (int b = 0; b < 3; ++b) {
    for (int v = 0; v < 4; ++v) {
      for (int k = 0; k < kStarsPerRow; ++k) {
        BOB& star = starBanks[b][v][k];
        CloneBob(&tiny, &star);
        star.currFrame = plat::Random() % kTinyStarFrames;
        star.xv = 24 * k + plat::Random() % (b == 2 ? 24 : 32);
        star.yv = plat::Random() % 240;
        plat::Random();
        star.workInts[1] = 1;
      }
    }
  }
  for (int g : {2, 3, 4, 9, 10, 11, 12, 14}) {
    tileGrids[g] = tileGrids[1];
    layerOffsets[g] = LayerOffset{};
  }
  levelKind = kLevelBackdropOnly;
}

int LevelScenery::BuildBackdrop(int rebuild) {
  // Pictures added since the last scan take part; the user levels' list,
  // which a running Clonkit order indexes, stays as it is.
  ScanSpaceArt();
  if (rebuild != 0 && backdropBuilt == 1) {
    FreeBackdrop();
    for (auto& bank : starBanks) {
      for (auto& row : bank) {
        for (int k = 0; k < kStarsPerRow; ++k) {
          row[k].currFrame = plat::Random() % 7;
          row[k].xv = 24 * k + plat::Random() % 32;
          row[k].yv = plat::Random() % 240;
        }
      }
    }
  }
  BOB& backdrop = pictureBobs[2];
  const uint32_t attr = BobAttrVisible | BobAttrSingleFrame;
  if (gFullStarfieldCount > 0 && plat::Random() % 2 == 0) {
    const int pick = plat::Random() % gFullStarfieldCount + 1;  // the lists run from 1
    if (MakeBob(&backdrop, 800, 600, 1, attr, kBackdropKey)) {
      FillSurface(backdrop.frames[0], 0, nullptr);
      if (ReadPicture(gFullStarfieldPaths[pick])) {
        LoadBobFrame(&backdrop, &gScratchBitmap, 0, 0, 0, kBobAbsoluteMode);
      }
      UnloadBitmapFile(&gScratchBitmap);
    }
    backdropBuilt = 1;
    return 0;
  }
  // A kind of picture with an empty list is left out of the composition.
  if (MakeBob(&backdrop, 800, 600, 1, attr, kBackdropKey)) {
    Surface* frame = backdrop.frames[0];
    FillSurface(frame, 0, nullptr);
    if (gStarfieldCount > 0) {
      const int pick = plat::Random() % gStarfieldCount + 1;
      if (ReadPicture(gStarfieldPaths[pick])) LoadBobFrame(&backdrop, &gScratchBitmap, 0, 0, 0, kBobAbsoluteMode);
      UnloadBitmapFile(&gScratchBitmap);
    }
    if (gStarPictureCount > 0) {
      for (int y = 0; y <= 500; y += 100) {
        for (int x = 0; x <= 700; x += 100) {
          const int pick = plat::Random() % gStarPictureCount + 1;
          const int px = x + plat::Random() % 100;
          const int py = y + plat::Random() % 100;
          DrawArt(&pictureBobs[3], frame, gStarPicturePaths[pick], px, py, 100,
                  BobAttrVisible | BobAttrSingleFrame);
        }
      }
    }
    if (gNebulaCount > 0) {
      for (int i = 0; i < 4; ++i) {
        const int pick = plat::Random() % gNebulaCount + 1;
        int dx = plat::Random() % 300;
        if (plat::Random() % 2 != 0) dx = -dx;
        int dy = plat::Random() % 150;
        if (plat::Random() % 2 != 0) dy = -dy;
        DrawArt(&pictureBobs[4], frame, gNebulaPaths[pick], 250 * i + dx, 300 * i + dy, 70,
                BobAttrVisible | BobAttrMultiFrame);
      }
    }
  }
  backdropBuilt = 1;
  return 1;
}

uint32_t LevelScenery::DrawBackdrop(Surface* surface) {
  if (gSmallMode) return 0;
  BOB& backdrop = pictureBobs[2];
  SetBobPosition(&backdrop, 0, 0);
  if (backdrop.frames[0]) DrawBobClipped(&backdrop, surface ? surface : gBackBuffer, gScreenRect, 0, 0);
  return 1;
}

uint32_t LevelScenery::FreeBackdrop() {
  if (gSmallMode) return 0;
  DestroyBob(&pictureBobs[2]);
  backdropBuilt = 0;
  return 1;
}

uint32_t LevelScenery::ScrollBackground(uint32_t dir, float speed, int set) {
  if (set != 1 && set != 2) return 1;
  const LayerSet l = Layers(set);
  const float f0 = speed * 0.5f, f1 = speed * 1.5f, f2 = speed * 0.8f, f3 = speed * 1.85f;
  const auto move = [this](int grid, int d, float amount) {
    LayerOffset& o = layerOffsets[grid];
    float* carried = d == 3 || d == 4 ? &o.xFraction : &o.yFraction;
    const int steps = TakeFrameStepsF(amount, carried);
    ScrollTileGrid(&tileGrids[grid], d, steps, &o.x, &o.y, kTileWidth, kTileHeight);
  };
  const int d = static_cast<int>(dir);
  if (dir == 3 || dir == 4) {
    move(l.far, d, f0);
    move(l.nearer, d, f1);
    move(l.middle, d, f2);
    move(l.nearest, d, f3);
  } else if (dir == 1 || dir == 2) {
    move(l.nearer, d, f1);
    move(l.middle, d, f2);
    move(l.nearest, d, f3);
  } else if (dir == 6) {
    move(l.far, 3, f0);
    move(l.far, 1, f0 / 2);
    if (set == 1) {
      move(l.nearer, 2, f1);
      move(l.nearer, 3, f1 / 2);
      move(l.middle, 1, f2);
      move(l.middle, 4, f2 / 2);
    } else {
      move(l.nearer, 1, f1);
      move(l.nearer, 4, f1 / 2);
      move(l.middle, 2, f2);
      move(l.middle, 3, f2 / 2);
    }
    move(l.nearest, 4, f3);
    move(l.nearest, 2, f3 / 2);
  }
  return 1;
}

void LevelScenery::DrawBackground(int draw, int set) {
  starDrawCount = starsPerTile;
  if (draw == 0 || (set != 1 && set != 2)) return;
  const LayerSet l = Layers(set);
  const std::pair<int, int> layers[3] = {{l.middle, 1}, {l.nearer, 0}, {l.nearest, 2}};
  for (const auto& [grid, bank] : layers) {
    DrawTileGrid(&tileGrids[grid], &layerOffsets[grid].x, &layerOffsets[grid].y, starBanks[bank], kTileWidth,
                 kTileHeight, gBackBuffer, starDrawCount);
  }
}

int BuildBackdrop(int rebuild) {
  // The tiny stars are made on entering the space screens; a screen that
  // builds again (Clonkit between its levels) keeps them.
  if (gLevelScenery.levelKind != kLevelBackdropOnly || !gLevelScenery.pictureBobs[1].frames[0]) {
    gLevelScenery.LoadTinyStars();
  }
  return gLevelScenery.BuildBackdrop(rebuild);
}
uint32_t DrawBackdrop(Surface* surface) {
  // A screen reached without its set-up (no backdrop built) still covers
  // the screen: a dark gradient, the level in force left as it is.
  if (gLevelScenery.backdropBuilt == 0 && !gSmallMode) {
    Surface* s = surface ? surface : gBackBuffer;
    for (int band = 0; s && band < 30; ++band) {
      const int r = 8 + band / 2, g = 10 + band, b = 28 + band * 2;
      FillRectangle(0, band * 20, 800, band * 20 + 20, static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3), s);
    }
    return 1;
  }
  return gLevelScenery.DrawBackdrop(surface);
}
uint32_t ScrollBackground(uint32_t dir, float speed, int set) {
  return gLevelScenery.ScrollBackground(dir, speed, set);
}
void DrawBackground(int draw, int set) { gLevelScenery.DrawBackground(draw, set); }
