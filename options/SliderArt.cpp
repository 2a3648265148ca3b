// The slider slots' art. Every slot gets its own 4 x 8 knob and 60 x 18
// label sprite; the arrows, the frame and the track lines are four shared
// sprites seen through each slot's sprite instances. The arrows come from
// "ZelArt/Options/plus.BMP" (10 x 8 cells with a one-pixel border: the
// decrease arrow at (1, 1), the increase arrow at (1, 10)); until that art
// is drawn, two plain triangles stand in for them.
#include "options/SliderArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "engine/Slider.h"
#include "platform/Random.h"
#include "scenery/Emitters.h"

namespace {

constexpr uint32_t kOneFrame = BobAttrSingleFrame | BobAttrVisible;
constexpr uint16_t kArrowKey = 0xFFDF;    // the record's colour shows through
constexpr uint16_t kArrowInk = 0x2104;    // dark slate

BOB gDecreaseArrowBob, gIncreaseArrowBob, gSliderFrameBob, gSliderTrackBob;

int Scaled(int v) { return static_cast<int>(v * gUiScale); }

void Make(BOB* bob, int w, int h, uint16_t key, uint16_t fill) {
  if (bob->state) DestroyBob(bob);
  if (CreateBob(bob, 0, 0, std::max(w, 1), std::max(h, 1), 1, kOneFrame, kSystemMemory, key, 16) && bob->frames[0]) {
    bob->frames[0]->Fill(fill, nullptr);
  }
}

// A triangle pointing left (or right) across the arrow's cell: longest in
// the middle row, from the edge it points away from.
void DrawArrow(BOB* bob, bool right) {
  Surface* f = bob->state ? bob->frames[0] : nullptr;
  if (!f) return;
  f->Fill(kArrowKey, nullptr);
  const int w = bob->width, h = bob->height;
  const float middle = (h - 1) / 2.0f, half = std::max(h / 2.0f, 1.0f);
  for (int y = 0; y < h; ++y) {
    const float t = 1.0f - std::fabs(y - middle) / half;
    const int run = static_cast<int>((w - 4) * t);
    for (int i = 0; i < run; ++i) f->Row(y)[right ? 2 + i : w - 3 - i] = kArrowInk;
  }
}

void LoadArrows() {
  const int w = Scaled(10), h = Scaled(8);
  Make(&gDecreaseArrowBob, w, h, kArrowKey, kArrowKey);
  Make(&gIncreaseArrowBob, w, h, kArrowKey, kArrowKey);
  if (LoadBitmapFile(&gScratchBitmap, "ZelArt/Options/plus.BMP")) {
    LoadBobFrameScaled(&gDecreaseArrowBob, &gScratchBitmap, 0, 0, 0, kBobCellMode, 10, 8);
    LoadBobFrameScaled(&gIncreaseArrowBob, &gScratchBitmap, 0, 0, 1, kBobCellMode, 10, 8);
  } else {
    DrawArrow(&gDecreaseArrowBob, false);
    DrawArrow(&gIncreaseArrowBob, true);
  }
  UnloadBitmapFile(&gScratchBitmap);
}

float RandomComponent() { return static_cast<float>(plat::Random() % 32) / 31.0f; }

// The track's colour cycle: a hue rotation at a random speed between two
// random colours.
void SetTrackColor(Emitter* e) {
  *e = Emitter{};
  for (int i = 0; i < 3; ++i) e->startColour[i] = e->colour[i] = RandomComponent();
  for (int i = 0; i < 3; ++i) e->endColour[i] = RandomComponent();
  e->speed = static_cast<float>(plat::Random() % 10 + 1);
  e->mode = 1;
  e->x = Scaled(360), e->y = Scaled(118), e->w = 120, e->h = 20;
  e->colourCount = 7;
  e->step = 1;
  e->active = 1;
  SetEmitterHueRange(e);
}

void PrepareSlot(Slider* s, uint32_t kind) {
  s->kind = kind;
  s->knobWidth = Scaled(4), s->knobHeight = Scaled(8);
  s->arrowWidth = Scaled(10), s->arrowHeight = Scaled(8);
  s->frameAlpha = 120;
  s->red = plat::Random() % 31, s->green = plat::Random() % 31, s->blue = plat::Random() % 31;
  Make(&s->knob, s->knobWidth, s->knobHeight, 0x00FF, 0);
  Make(&s->labelBob, Scaled(60), Scaled(18), 0xFFDF, 0);
  InitSpriteInstance(&gIncreaseArrowBob, &s->increaseArrow);
  InitSpriteInstance(&gDecreaseArrowBob, &s->decreaseArrow);
  InitSpriteInstance(&gSliderFrameBob, &s->frame);
  InitSpriteInstance(&gSliderTrackBob, &s->track);
  SetTrackColor(&s->trackColor);
}

}  // namespace

void PrepareSliders() {
  LoadArrows();
  Make(&gSliderFrameBob, Scaled(80), Scaled(10), 0, 0);
  Make(&gSliderTrackBob, Scaled(80), Scaled(2), 0x00FF, 0);
  for (Slider& s : gIntSliders) PrepareSlot(&s, 0);
  for (Slider& s : gFloatSliders) PrepareSlot(&s, 1);
}

void ReleaseSliders() {
  for (Slider* table : {gIntSliders, gFloatSliders}) {
    const int n = table == gIntSliders ? kIntSliderCount : kFloatSliderCount;
    for (int i = 0; i < n; ++i) {
      DestroyBob(&table[i].knob);
      DestroyBob(&table[i].labelBob);
    }
  }
  for (BOB* b : {&gDecreaseArrowBob, &gIncreaseArrowBob, &gSliderFrameBob, &gSliderTrackBob}) DestroyBob(b);
}
