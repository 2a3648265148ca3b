// Whole-shape sprites built from the bitmap sets "ZelArt/shape%d.shp".
#include <cstdio>

#include "common/DataFiles.h"
#include "engine/Bob.h"
#include "engine/ShapeSetBitmaps.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"

namespace {
// Frames are numbered in three rows of twelve. Each step moves one column on while the row swings
// through the cycle 0, 1, 2, 1: 0, 13, 26, 15, 4. The three sequences differ only in the row and
// direction they start with.
const int kSpinSeq[3][12] = {
    {0, 13, 26, 15, 4, 17, 30, 19, 8, 21, 34, 23},
    {12, 25, 14, 3, 16, 29, 18, 7, 20, 33, 22, 11},
    {24, 13, 2, 15, 28, 17, 6, 19, 32, 21, 10, 23},
};
// Here the column stays put (0, 3, 6 or 9) and only the row swings, as in 0, 12, 24, 12.
const int kRestSeq[4][4] = {{0, 12, 24, 12}, {3, 15, 27, 15}, {6, 18, 30, 18}, {9, 21, 33, 21}};
}  // namespace

int Arena::LoadShapeSet(BOB* sprite, int shape, int set, int video, int phase) {
  if (!sprite || shape < 0 || shape > 6) return 0;
  // Phase 3 loads the shared set and keeps it, phase 2 frees it after its shape, and phase 1 does
  // both in one call.
  if (phase == 1 || phase == 3) {
    char path[48];
    std::snprintf(path, sizeof path, "ZelArt/shape%d.shp", set);
    DataFiles::LoadBitmapSet(path, gShapeSetBitmaps, 7);
  }
  const int layout = (set >= 0 && set <= 2) ? 0 : 1;
  skinLayout = layout;
  int ok = 0;
  if (gShapeSetBitmaps[shape].Loaded()) {
    if (sprite->state) DestroyBob(sprite);
    const uint32_t attr = BobAttrMultiAnim | BobAttrVisible;
    if ((video && CreateBob(sprite, 0, 0, 120, 100, 36, attr, kVideoMemory, 0, 16)) ||
        CreateBob(sprite, 0, 0, 120, 100, 36, attr, kSystemMemory, 0, 16)) {
      ok = LoadShapeFrames(sprite, &gShapeSetBitmaps[shape], shape, layout, 20);
      for (int s = 0; s < 3; ++s) LoadBobAnimation(sprite, s, 12, kSpinSeq[s]);
      for (int s = 0; s < 4; ++s) LoadBobAnimation(sprite, 3 + s, 4, kRestSeq[s]);
      SetBobAnimSpeed(sprite, 0);
    }
    // A shape's bitmap is freed once used, so building the same shape again needs a fresh load.
    UnloadBitmapFile(&gShapeSetBitmaps[shape]);
  }
  if (phase == 1 || phase == 2)
    for (BitmapFile& b : gShapeSetBitmaps) UnloadBitmapFile(&b);
  return ok;
}
