// The front end's start-up art: the controller pointer's sprites, the small
// animated markers and bars of the score, statistics and manual screens, the
// panel texture behind menu rows and bubbles, the frame sets' items and edges
// and the fonts' glyphs; and their release at shutdown.
#include "app/RunFrame.h"
#include "app/Startup.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "platform/Random.h"

namespace {

constexpr uint32_t kSingle = BobAttrSingleFrame | BobAttrVisible;

int Scaled(int v) { return static_cast<int>(v * gUiScale); }

// A multi-frame sprite from the given cells of the loaded bitmap, animated
// through its frames in order with the given period.
void MakeAnimated(BOB* bob, int w, int h, int frames, const int* cx, const int* cy, int period) {
  if (!CreateAnimatedBob(bob, 0, 0, w, h, 0, frames, cx, cy, &gScratchBitmap)) return;
  int sequence[kBobMaxFrames];
  for (int f = 0; f < frames; ++f) sequence[f] = f;
  LoadBobAnimation(bob, 0, frames, sequence);
  SetBobAnimSpeed(bob, period);
  SetBobAnimation(bob, 0);
}

// The same from cells of column 0, rows `firstRow` on.
void MakeColumnAnimated(BOB* bob, int w, int h, int frames, int firstRow, int period) {
  int cx[kBobMaxFrames] = {}, cy[kBobMaxFrames];
  for (int f = 0; f < frames; ++f) cy[f] = firstRow + f;
  MakeAnimated(bob, w, h, frames, cx, cy, period);
}

// Video memory first, then system memory; the bars are needed by every
// score screen, so creation is tried a few times before giving up.
int CreateBar(BOB* bob, int w, int h) {
  if (CreateBob(bob, 0, 0, w, h, 1, kSingle, kVideoMemory, 0, 16)) return 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (CreateBob(bob, 0, 0, w, h, 1, kSingle, kSystemMemory, 0, 16)) return 1;
  }
  return 0;
}

}  // namespace

void FrontEnd::LoadPointerArt() {
  // The controller pointer: its click dot, lens mask and pointer image.
  LoadBitmapFile(&gScratchBitmap, "ZelArt/Options/laser.BMP");
  {
    const int cx[4] = {3, 2, 1, 0}, cy[4] = {0, 0, 0, 0};
    MakeAnimated(&laserDotBob, 5, 5, 4, cx, cy, 6);
  }
  UnloadBitmapFile(&gScratchBitmap);

  LoadBitmapFile(&gScratchBitmap, "ZelArt/Options/scope.BMP");
  if (CreateBob(&gPadPointerBob, 0, 0, 20, 20, 1, kSingle, kSystemMemory, 0xFFDF, 16)) {
    LoadBobFrame(&gPadPointerBob, &gScratchBitmap, 0, 0, 0, kBobAbsoluteMode);
  }
  UnloadBitmapFile(&gScratchBitmap);

  LoadBitmapFile(&gScratchBitmap, "ZelArt/Options/pointer6.BMP");
  const int pointerCx[2] = {0, 1}, pointerCy[2] = {0, 0};
  if (CreateAnimatedBob(&gPadPointerBigBob, 0, 0, 172, 172, 0, 2, pointerCx, pointerCy,
                        &gScratchBitmap)) {
    const int sequence[6] = {0, 0, 0, 1, 1, 1};
    LoadBobAnimation(&gPadPointerBigBob, 0, 6, sequence);
    SetBobAnimSpeed(&gPadPointerBigBob, 3);
    SetBobAnimation(&gPadPointerBigBob, 0);
  }
  UnloadBitmapFile(&gScratchBitmap);
  InitSpriteInstance(&gPadPointerBigBob, &gPointerSprite);
  gPadPointerSize = 32;
  gPointerSprite.drawWidth = gPointerSprite.drawHeight = gPadPointerSize;

  // The frame sets share the two edge sprites; each gets its items.
  for (BoxFrames& set : frameSets) {
    set.AllocItems();
    set.SetEdgeBobs();
  }

  // The fonts draw with the fixed glyphs and the letter sprites.
  for (BitmapFont& f : fonts) {
    f.InitFixedGlyphs();
    f.UseLetterBobs();
  }

  // Markers of the score and statistics screens.
  LoadBitmapFile(&gScratchBitmap, "ZelArt/Options/target1.BMP");
  for (int i = 0; i < 3; ++i) MakeColumnAnimated(&target1Bobs[i], 20, 18, 4, 4 * i, 3);
  UnloadBitmapFile(&gScratchBitmap);
  for (int i = 0; i < 10; ++i) {
    InitSpriteInstance(&target1Bobs[0], &tableButtons[i]);
    tableButtons[i].animPeriod = static_cast<float>(2 + plat::Random() % 2);
  }
  InitSpriteInstance(&target1Bobs[1], &tableButtons[10]);
  tableButtons[10].drawWidth = Scaled(target1Bobs[1].width);
  tableButtons[10].drawHeight = Scaled(target1Bobs[1].height);
  InitSpriteInstance(&target1Bobs[2], &tableButtons[11]);
  // The manual's close mark is the tables' close sprite.
  InitSpriteInstance(&target1Bobs[1], &closeMark);

  LoadBitmapFile(&gScratchBitmap, "ZelArt/Options/target4.BMP");
  for (int i = 0; i < 4; ++i) MakeColumnAnimated(&target4Bobs[i], 35, 30, 2, 2 * i, 3);
  UnloadBitmapFile(&gScratchBitmap);
  SetBobPosition(&target4Bobs[1], Scaled(150), Scaled(25));
  SetBobPosition(&target4Bobs[3], 150, 25);
  for (int i = 0; i < 4; ++i) InitSpriteInstance(&target4Bobs[i], &tableButtons[12 + i]);
  // The manual's page arrows: the tables' next and previous sprites.
  InitSpriteInstance(&target4Bobs[2], &nextArrow);
  InitSpriteInstance(&target4Bobs[3], &previousArrow);
  // The bank toggle stays where its sprite starts, beside the "modified
  // rules" marker; the two table arrows stand right of the table, where the
  // statistics cards have room for them between the name and the rank.
  tableButtons[15].x = Scaled(620);
  tableButtons[15].y = Scaled(30);
  tableButtons[14].x = Scaled(660);
  tableButtons[14].y = Scaled(30);

  LoadBitmapFile(&gScratchBitmap, "ZelArt/Options/target5.BMP");
  for (int i = 0; i < 2; ++i) MakeColumnAnimated(&target5Bobs[i], 14, 12, 2, 2 * i, 3);
  UnloadBitmapFile(&gScratchBitmap);
  SetBobPosition(&target5Bobs[0], Scaled(30), Scaled(49));
  SetBobPosition(&target5Bobs[1], Scaled(30), Scaled(64));
  for (int b = 0; b < 2; ++b) {
    for (int i = 0; i < 10; ++i) InitSpriteInstance(&target5Bobs[b], &target5Sprites[10 * b + i]);
    target5Sprites[10 * b].drawWidth = Scaled(target5Bobs[b].width);
    target5Sprites[10 * b].drawHeight = Scaled(target5Bobs[b].height);
  }

  // The heading and row bars.
  LoadBitmapFile(&gScratchBitmap, "texture2.BMP");
  if (CreateBar(&headingBarBob, 520, 60)) {
    LoadBobFrame(&headingBarBob, &gScratchBitmap, 0, 0, 0, kBobCellMode);
  }
  if (CreateBar(&rowBarBob, 520, 50)) LoadBobFrame(&rowBarBob, &gScratchBitmap, 0, 0, 1, kBobCellMode);
  {
    const int cx[1] = {1}, cy[1] = {0};
    CreateAnimatedScaledBob(&rowBarScaledBob, 0, 0, 520, 50, 0, 1, cx, cy, 520, 50,
                            &gScratchBitmap, 1);
  }
  UnloadBitmapFile(&gScratchBitmap);

  // The panel texture, the whole picture in one frame.
  if (LoadBitmapFile(&gScratchBitmap, "ZelArt/Options/sgtextBk512.BMP")) {
    CreateScaledBob(&textBackdrop, 0, 0, gScratchBitmap.Width(), gScratchBitmap.Height(),
                    512, 512, 0, 0, &gScratchBitmap);
  } else {
    CreateBob(&textBackdrop, 0, 0, 512, 512, 1, kSingle, kSystemMemory, 0, 16);
  }
  UnloadBitmapFile(&gScratchBitmap);

  // The arena's five overlay cells, each one colour; the two overlay
  // colours pack their six-bit green in bits 5..10.
  if (arena) {
    const uint16_t fills[5] = {PackOverlayColor(arena->overlayColors[0]),
                               PackOverlayColor(arena->overlayColors[1]), 0x07C0, 0x001F, 0xFFDF};
    for (int i = 0; i < 5; ++i) {
      BOB& cell = arena->overlayCellBobs[i];
      if (CreateBob(&cell, 0, 0, 20, 20, 1, kSingle, kSystemMemory, 0, 16)) {
        FillSurface(cell.frames[0], fills[i], nullptr);
      }
    }
  }

  // The title shapes from the current block style.
  SetUpTitleShapes(0);
}

uint16_t PackOverlayColor(const int32_t rgb[3]) {
  return static_cast<uint16_t>((rgb[0] & 31) << 11 | (rgb[1] & 63) << 5 | (rgb[2] & 31));
}

int FrontEnd::ReleaseSurfaces() {
  for (BOB& b : titleShapes) DestroyBob(&b);
  tableFrame.FreeItems();
  statsCardFrame.FreeItems();
  font.FreeTextImages();
  return 1;
}

void FrontEnd::ReleaseSprites() {
  DestroyBob(&panelBob);
  DestroyBob(&pauseButtonBob);
  DestroyBob(&gPadPointerBob);
  DestroyBob(&gPadPointerBigBob);
  DestroyBob(&laserDotBob);
  for (BOB& b : target1Bobs) DestroyBob(&b);
  for (BOB& b : target4Bobs) DestroyBob(&b);
  for (BOB& b : target5Bobs) DestroyBob(&b);
  DestroyBob(&headingBarBob);
  DestroyBob(&rowBarBob);
  DestroyBob(&rowBarScaledBob);
  DestroyBob(&textBackdrop);
  if (arena) {
    for (BOB& b : arena->overlayCellBobs) DestroyBob(&b);
  }
  if (gPadPointerLens) {
    ReleaseSurface(gPadPointerLens);
    gPadPointerLens = nullptr;
  }
}
