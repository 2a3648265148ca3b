// FrontEnd::BuildOptionTiles: every slot of gOptionTiles gets its binding,
// range, place and colours, its own knob and caption sprites and a colour
// cycle; the four shared sprites (end buttons, edge, track) are made once.
// Each sprite is asked for once: a tile whose sprites cannot be made is left
// unbound (it draws nothing) and the first such build says so.
#include "options/OptionTiles.h"

#include <algorithm>
#include <cstdio>

#include "common/FrontEnd.h"
#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "options/SliderArt.h"
#include "platform/Random.h"
#include "scenery/Emitters.h"

uint32_t gOptionTilesBuilt = 0;
uint32_t gOptionTileArtPending = 1;
int32_t gSliderDummyInt = 0;
float gSliderDummyFloat = 0.0f;
int32_t gOptionTilesSkipped = 0;

namespace {

constexpr uint32_t kOneFrame = BobAttrSingleFrame | BobAttrVisible;

BOB gTileRightCap, gTileLeftCap, gTileEdge, gTileTrack;
bool gSkipReported = false;

int Scaled(int v) { return static_cast<int>(v * gUiScale); }

bool Make(BOB* bob, int x, int y, int w, int h, uint16_t key) {
  if (bob->state) DestroyBob(bob);
  if (!CreateBob(bob, x, y, std::max(w, 1), std::max(h, 1), 1, kOneFrame, kSystemMemory, key, 16)) return false;
  if (bob->frames[0]) bob->frames[0]->Fill(0, nullptr);
  return bob->state != 0;
}

// The end buttons are the 10 x 8 cells at (1, 1) and (1, 10) of plus.BMP; a
// missing or unreadable file leaves them blank (all key colour).
void MakeSharedArt() {
  Make(&gTileEdge, 0, 0, Scaled(80), Scaled(2), 255);
  Make(&gTileTrack, 0, 0, Scaled(80), Scaled(10), 0);
  Make(&gTileLeftCap, 0, 0, Scaled(10), Scaled(8), 0xFFDF);
  Make(&gTileRightCap, 0, 0, Scaled(10), Scaled(8), 0xFFDF);
  for (BOB* cap : {&gTileLeftCap, &gTileRightCap}) {
    if (cap->state && cap->frames[0]) cap->frames[0]->Fill(0xFFDF, nullptr);
  }
  if (LoadBitmapFile(&gScratchBitmap, "ZelArt/Options/plus.BMP")) {
    LoadBobFrameScaled(&gTileLeftCap, &gScratchBitmap, 0, 0, 0, kBobCellMode, 10, 8);
    LoadBobFrameScaled(&gTileRightCap, &gScratchBitmap, 0, 0, 1, kBobCellMode, 10, 8);
  }
  UnloadBitmapFile(&gScratchBitmap);
}

float RandomComponent() { return static_cast<float>(plat::Random() % 32) / 31.0f; }

// The tile's colour cycle: a hue rotation at a random speed from one random
// colour towards another.
void SetColourCycle(Emitter* e) {
  (void)plat::Random();
  const float count = static_cast<float>(plat::Random() % 10 + 1);
  *e = Emitter{};
  for (int i = 0; i < 3; ++i) e->startColour[i] = e->colour[i] = RandomComponent();
  for (int i = 0; i < 3; ++i) e->endColour[i] = RandomComponent();
  e->speed = count;
  e->mode = 1;
  e->x = Scaled(360), e->y = Scaled(118), e->w = 120, e->h = 20;
  e->colourCount = 7;
  e->step = 1;
  e->active = 1;
  e->saturation = 1.0f, e->value = 1.0f;
  SetEmitterHueRange(e);
}

void PoolDefaults(OptionTile* t, bool isFloat) {
  t->kind = isFloat ? 1 : 0;
  t->intValue = isFloat ? nullptr : &gSliderDummyInt;
  t->floatValue = isFloat ? &gSliderDummyFloat : nullptr;
  t->x = t->y = Scaled(1);
  t->width = Scaled(60);
  t->min = 0.0f;
  t->max = isFloat ? 100.0f : 30.0f;
  t->knobWidth = Scaled(4), t->knobHeight = Scaled(8);
  t->red = plat::Random() % 31, t->green = plat::Random() % 31, t->blue = plat::Random() % 31;
  t->frameAlpha = 120;
  t->arrowWidth = Scaled(10), t->arrowHeight = Scaled(8);
  t->noDrag = 0;
  t->labelMode = 0;
}

void DrawGroupBase(int base[3]) {
  for (int i = 0; i < 3; ++i) base[i] = plat::Random() % 11 + 20;
}

}  // namespace

OptionTileArt SharedTileArt() { return {&gTileRightCap, &gTileLeftCap, &gTileEdge, &gTileTrack}; }

void FrontEnd::BuildOptionTiles() {
  // 1. An earlier build's own sprites go first.
  if (gOptionTilesBuilt) {
    for (OptionTile& t : gOptionTiles) {
      DestroyBob(&t.knob);
      DestroyBob(&t.labelBob);
    }
  }
  // 2. The title shapes draw new blink times.
  for (TitleShapeTimer& timer : titleShapeTimers) timer.newPhase = 1;
  // 3. The shared sprites, once a run.
  if (gOptionTileArtPending) {
    MakeSharedArt();
    gOptionTileArtPending = 0;
  }
  // 4, 5. Every slot.
  int group[3];
  DrawGroupBase(group);
  int skipped = 0;
  for (int slot = 0; slot < kOptionTileCount; ++slot) {
    OptionTile& t = gOptionTiles[slot];
    if (slot == 4 || slot == 8 || slot == 12) DrawGroupBase(group);
    if (slot < kFixedTileCount) {
      FillCatalogueTile(slot, arena, &t, group);
    } else {
      PoolDefaults(&t, slot >= kFloatPoolFirst);
    }
    if (t.kind == 1) {
      std::snprintf(t.label, sizeof t.label, "%.2f", t.floatValue ? static_cast<double>(*t.floatValue) : 0.0);
    } else {
      std::snprintf(t.label, sizeof t.label, "%d", t.intValue ? *t.intValue : 0);
    }
    const bool made = Make(&t.labelBob, 0, 0, Scaled(60), Scaled(18), 0xFFDF) &&
                      Make(&t.knob, t.x, t.y - t.knobHeight + 2, t.knobWidth, t.knobHeight, 255);
    InitSpriteInstance(&gTileLeftCap, &t.decreaseArrow);
    InitSpriteInstance(&gTileRightCap, &t.increaseArrow);
    InitSpriteInstance(&gTileEdge, &t.track);
    InitSpriteInstance(&gTileTrack, &t.frame);
    SetColourCycle(&t.trackColor);
    if (!made) {
      DestroyBob(&t.knob);
      DestroyBob(&t.labelBob);
      t.intValue = nullptr;
      t.floatValue = nullptr;
      ++skipped;
    }
  }
  gOptionTilesSkipped = skipped;
  if (skipped && !gSkipReported) {
    gSkipReported = true;
    std::fprintf(stderr, "Option tiles: the sprites of %d tiles could not be made; those tiles are not shown.\n",
                 skipped);
  }
  gOptionTilesBuilt = 1;
}

void ReleaseOptionTiles() {
  for (OptionTile& t : gOptionTiles) {
    DestroyBob(&t.knob);
    DestroyBob(&t.labelBob);
  }
  for (BOB* b : {&gTileRightCap, &gTileLeftCap, &gTileEdge, &gTileTrack}) DestroyBob(b);
  gOptionTilesBuilt = 0;
  gOptionTileArtPending = 1;
}

void PrepareSliders() { gFrontEnd.BuildOptionTiles(); }
void ReleaseSliders() { ReleaseOptionTiles(); }
