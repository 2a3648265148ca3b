// The screens object's art: the screen art (the option pages' backdrop; the
// main menu's backdrop, the panel texture and the main menu's marker) made
// and released around every level reload, the arrows and slot icons made
// once, and the label font's set-up.
#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "engine/Panels.h"
#include "options/MenuScreens.h"
#include "options/OptionTiles.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"

namespace {

constexpr uint16_t kKeyBlue = 0x00FF;
constexpr uint16_t kKeyBlack = 0;
constexpr uint32_t kMulti = BobAttrMultiFrame | BobAttrVisible;

// A whole picture stretched into a one-frame sprite. A file that cannot be
// read still gives its (blank) sprite, so the screens always have one.
void WholePicture(BOB* bob, const char* path, int width, int height, uint16_t key) {
  if (bob->state) DestroyBob(bob);
  const bool loaded = LoadBitmapFile(&gScratchBitmap, path) != 0;
  CreateScaledBobVideo(bob, 0, 0, width, height, width, height, key, loaded ? 0 : 1,
                       &gScratchBitmap);
  if (!loaded && bob->frames[0]) FillSurface(bob->frames[0], 0, nullptr);
  UnloadBitmapFile(&gScratchBitmap);
}

// A sprite whose frames are the cells of column 0 of a bitmap of cells of
// its own size.
void CutCells(BOB* bob, const char* path, int width, int height, int frames, uint16_t key) {
  if (bob->state) DestroyBob(bob);
  int cx[kBobMaxFrames] = {}, cy[kBobMaxFrames] = {};
  for (int f = 0; f < frames && f < kBobMaxFrames; ++f) cy[f] = f;
  LoadBitmapFile(&gScratchBitmap, path);
  CreateAnimatedBob(bob, 0, 0, width, height, key, frames, cx, cy, &gScratchBitmap);
  UnloadBitmapFile(&gScratchBitmap);
}

}  // namespace

void MenuScreens::LoadScreenArt(int backdrop, int selector) {
  if (backdrop) WholePicture(&optionsBackdrop, "ZelArt/Options/opt2.BMP", 800, 600, kKeyBlue);
  if (!selector) return;
  WholePicture(&backgroundBob, "ZelArt/Options/sg_screen1.BMP", 800, 600, kKeyBlue);
  WholePicture(&gPanelTexture, "ZelArt/Options/sg_text.BMP", 256, 256, kKeyBlack);
  // The marker: the cross and the bulb, each the top-left 40 x 40 of its file.
  if (markerBob.state) DestroyBob(&markerBob);
  if (CreateBob(&markerBob, 0, 0, 40, 40, 2, kMulti, kSystemMemory, kKeyBlack, 16)) {
    const char* files[2] = {"ZelArt/cross.bmp", "ZelArt/bulb.bmp"};
    for (int f = 0; f < 2; ++f) {
      if (LoadBitmapFile(&gScratchBitmap, files[f])) {
        LoadBobFrame(&markerBob, &gScratchBitmap, f, 0, 0, kBobAbsoluteMode);
      }
      UnloadBitmapFile(&gScratchBitmap);
    }
  }
}

void MenuScreens::FreeScreenArt(int backdrop, int selector) {
  if (backdrop) DestroyBob(&optionsBackdrop);
  if (!selector) return;
  DestroyBob(&backgroundBob);
  DestroyBob(&gPanelTexture);
  DestroyBob(&markerBob);
}

void MenuScreens::SetUpTextFont() {
  if (!fontRebuildPending) return;
  bitmapFont.InitMeasuredGlyphs();
  fontRebuildPending = 0;
}

void MenuScreens::LoadOptionsArt() {
  // The two arrows of the value controls, side by side in one row.
  LoadBitmapFile(&gScratchBitmap, "ZelArt/Options/gt_aro.BMP");
  for (int i = 0; i < 2; ++i) {
    if (gArrowBobs[i].state) DestroyBob(&gArrowBobs[i]);
    if (CreateBob(&gArrowBobs[i], 0, 0, kArrowWidth, kArrowHeight, 1, BobAttrSingleFrame | BobAttrVisible,
                  kSystemMemory, kKeyBlack, 16)) {
      LoadBobFrame(&gArrowBobs[i], &gScratchBitmap, 0, i, 0, kBobCellMode);
    }
  }
  UnloadBitmapFile(&gScratchBitmap);
  // The Clonkit tournament's delete and target icons.
  CutCells(&slotIcons, "ZelArt/Options/slot_icons.BMP", 40, 19, 2, kKeyBlack);
  LoadOptionPageArt();
  optionsArenaOrigin[0] = static_cast<int32_t>(510 * gUiScale);
  optionsArenaOrigin[1] = static_cast<int32_t>(20 * gUiScale);
}

void MenuScreens::ReleaseArtSprites() {
  bitmapFont.FreeTextImages();
  for (BOB& b : gArrowBobs) DestroyBob(&b);
  DestroyBob(&slotIcons);
  ReleaseOptionTiles();
  ReleaseOptionPageArt();
}

void MenuScreens::ReleaseArt() {
  ReleaseArtSprites();
  FreeScreenArt(1, 1);
  if (arena) arena->FreeBlockGraphics();
  if (levelScenery) levelScenery->FreeLevel(0, -1);
}
