// The arena drawing's state: colour cycles, blend layers, back frames and the
// per-cell sprite records, made at the first draw.
#include "tumblix/ArenaLook.h"

#include "scenery/Effects.h"
#include "scenery/Emitters.h"
#include "tumblix/Arena.h"

CellSprite gCellSprites[kCellSpriteSide * kCellSpriteSide];
uint32_t gDrawArenaCells = 1;
uint16_t gArenaSampleColor = 0, gArenaSampleComplement = 0xFFFF;
uint16_t gArenaRandomColor = 0;
float gColorDeviationReference = 0.0f;
int32_t gClashBad = 0, gClashGood = 0;
uint32_t gShapesVisible = 1;
uint32_t gArenaFilterPass = 0;
Emitter gArenaEmitters[6];

uint16_t ComplementColor565(uint16_t colour) { return static_cast<uint16_t>(0xFFFF - colour); }

namespace {
// A colour that swings between two colours and back, one whole swing every
// 1 / period frame units: through the hues between them, at their mean
// saturation and value, or straight through darker shades when one is black.
void Cycle(Emitter* e, float r0, float g0, float b0, float r1, float g1, float b1, float period) {
  *e = Emitter{};
  const float from[3] = {r0, g0, b0}, to[3] = {r1, g1, b1};
  for (int i = 0; i < 3; ++i) {
    e->startColour[i] = e->colour[i] = from[i];
    e->endColour[i] = to[i];
  }
  const HsvColor a = RgbToHsv(r0, g0, b0), b = RgbToHsv(r1, g1, b1);
  e->saturation = (a.saturation + b.saturation) * 0.5f;
  e->value = (a.value + b.value) * 0.5f;
  SetEmitterHueRange(e);
  e->active = 1;
  e->mode = 3;
  e->step = 1;
  // A swing there and back takes 2 / (speed x 0.00001) frame units.
  e->speed = period * 200000.0f;
}
}  // namespace

// The layers and back frames are made once; the cycles start on the
// house palette: a pale top glaze, a deep navy bottom, a slate back frame
// and a dark shadow.
void PrepareArenaLook(ArenaLook* look) {
  if (look->bottomBlendLayer) return;
  look->bottomBlendLayer = CreateOffscreenSurface(kLayerWidth, kLayerHeight, kSystemMemory, 0);
  look->topBlendLayer = CreateOffscreenSurface(kLayerWidth, kLayerHeight, kSystemMemory, 0);
  look->shadowLayer = CreateOffscreenSurface(kLayerWidth, kLayerHeight, kSystemMemory, 0);
  look->sampleScratch = CreateOffscreenSurface(120, 120, kSystemMemory, 0);
  // The row-clear shatter's scratch, and the splinters of four cleared rows
  // of the widest arena with the crumbling cells of landings beside them,
  // made with the layers, so that the clears of a game take no memory.
  ReserveShatterBuffers(4 * kEffectColumns + 120, kRowCaptureSide);
  if (!look->effectSurface) look->effectSurface = CreateOffscreenSurface(kLayerWidth, kLayerHeight, kSystemMemory, 0);
  if (!look->captureBob.frames[0]) {
    CreateBob(&look->captureBob, 0, 0, kRowCaptureSide, kRowCaptureSide, 1, BobAttrSingleFrame | BobAttrVisible,
              kSystemMemory, 0, 16);
  }
  Cycle(&look->cycles[kCycleTopBlend], 0.85f, 0.9f, 1.0f, 1.0f, 0.95f, 0.85f, 0.004f);
  Cycle(&look->cycles[kCycleBottomBlend], 0.05f, 0.06f, 0.2f, 0.12f, 0.05f, 0.22f, 0.003f);
  Cycle(&look->cycles[kCycleBackFrame], 0.12f, 0.15f, 0.24f, 0.16f, 0.2f, 0.3f, 0.002f);
  Cycle(&look->cycles[kCycleShadow], 0.02f, 0.02f, 0.05f, 0.05f, 0.03f, 0.08f, 0.005f);
  Cycle(&look->cycles[kCycleGlow], 0.4f, 0.8f, 1.0f, 1.0f, 0.6f, 0.9f, 0.01f);
  // Blend colours that the screen emitters' set-up has not given theirs.
  for (int i = 0; i < 100; ++i)
    if (!look->pictureBlends[i].active)
      Cycle(&look->pictureBlends[i], 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.001f * (1 + i % 7));
}

void ReleaseArenaLook(ArenaLook* look) {
  ReleaseSurface(look->bottomBlendLayer);
  ReleaseSurface(look->topBlendLayer);
  ReleaseSurface(look->shadowLayer);
  ReleaseSurface(look->sampleScratch);
  ReleaseSurface(look->filterScratch);
  ReleaseSurface(look->effectSurface);
  look->bottomBlendLayer = look->topBlendLayer = look->shadowLayer = look->sampleScratch = nullptr;
  look->filterScratch = look->effectSurface = nullptr;
  DestroyBob(&look->captureBob);
}
