// The fixed option tiles, slots 0..98: what each is bound to, its range,
// place, size, caption mode and colour, by the page that shows it.
#include <cstring>

#include "engine/Display.h"
#include "options/OptionTiles.h"
#include "platform/Random.h"
#include "scenery/effects/ParticleSettings.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"

namespace {

// Where a tile's value lives.
enum Target : uint8_t {
  kNone,      // reserved or not yet reachable: the int pool default
  kAiWord,    // word `index` of Arena::aiWeights
  kErrorRow,  // Arena::errorRow; its maximum is the row count at build time
  kSettingsWord,  // word `index` of the current GameTypeSettings record
  kParticleTime,  // word `index` of the particle settings' times
  kParticleSize,  // word `index` of the particle settings' sizes
  kColourPage,    // field `index` of the colour page (ColourPageField)
};

// The colour page's fields, by index.
void* ColourPageField(Arena& a, int index) {
  Emitter& e = a.editEmitter;
  switch (index) {
    case 0: return &a.topBlendAlpha;
    case 1: return &a.bottomBlendAlpha;
    case 2: return &a.backBlendAlpha;
    case 3: return &a.shadowBlendAlpha;
    case 4: return &e.colour[0];
    case 5: return &e.colour[1];
    case 6: return &e.colour[2];
    case 7: return &e.saturation;
    case 8: return &e.value;
    case 9: return &e.speed;
    case 10: return &a.texturePeriod;
    case 11: return &a.topDepthRows;
    case 12: return &a.bottomDepthRows;
    default: return nullptr;
  }
}

struct Entry {
  int16_t slot;
  Target target;
  int16_t index;
  bool isFloat;
  float min, max;
  int16_t x, y, width;
  int8_t knobWidth;   // 0: 4
  int8_t caption;     // caption mode
  int8_t colour;      // -1 random, 0 red, 1 green, 2 blue
};

constexpr Entry kCatalogue[] = {
    // The computer-player page: int tiles of width 70 over the weights.
    {0, kAiWord, 7, false, -50, 100, 235, 75, 70, 0, 0, -1},
    {1, kAiWord, 8, false, -50, 100, 235, 95, 70, 0, 0, -1},
    {2, kAiWord, 9, false, -50, 100, 235, 115, 70, 0, 0, -1},
    {3, kAiWord, 10, false, -50, 100, 235, 135, 70, 0, 0, -1},
    {4, kAiWord, 3, false, -50, 100, 385, 75, 70, 0, 0, -1},
    {5, kAiWord, 4, false, -50, 100, 385, 95, 70, 0, 0, -1},
    {6, kAiWord, 5, false, -50, 100, 385, 115, 70, 0, 0, -1},
    {7, kAiWord, 6, false, -50, 100, 385, 135, 70, 0, 0, -1},
    {8, kAiWord, 19, false, -50, 100, 235, 180, 70, 0, 0, -1},
    {9, kAiWord, 20, false, -50, 100, 235, 200, 70, 0, 0, -1},
    {10, kAiWord, 21, false, -50, 100, 235, 220, 70, 0, 0, -1},
    {11, kAiWord, 22, false, -50, 100, 235, 240, 70, 0, 0, -1},
    {12, kAiWord, 15, false, -50, 100, 385, 180, 70, 0, 0, -1},
    {13, kAiWord, 16, false, -50, 100, 385, 200, 70, 0, 0, -1},
    {14, kAiWord, 17, false, -50, 100, 385, 220, 70, 0, 0, -1},
    {15, kAiWord, 18, false, -50, 100, 385, 240, 70, 0, 0, -1},
    {16, kAiWord, 23, false, -50, 100, 385, 282, 70, 0, 0, -1},
    {17, kAiWord, 31, false, -50, 100, 385, 302, 70, 0, 0, -1},
    {18, kAiWord, 33, false, -50, 300, 385, 322, 70, 0, 0, -1},
    {19, kAiWord, 32, false, -50, 300, 385, 342, 70, 0, 0, -1},
    {20, kAiWord, 37, false, 0, 40, 385, 362, 70, 0, 0, -1},
    {21, kAiWord, 36, false, 0, 40, 385, 382, 70, 0, 0, -1},
    {22, kAiWord, 35, false, 0, 40, 385, 402, 70, 0, 0, -1},
    {23, kAiWord, 34, false, 0, 40, 385, 422, 70, 0, 0, -1},
    {24, kAiWord, 40, false, 0, 100, 385, 442, 70, 0, 0, -1},
    {25, kErrorRow, 43, false, 0, 0, 385, 462, 70, 0, 0, -1},
    {26, kAiWord, 27, false, -50, 100, 385, 482, 70, 0, 0, -1},
    // The camera page (speed, delay, height cut-off, cut-off speed).
    {30, kAiWord, 48, false, 0, 90, 390, 415, 90, 0, 0, -1},
    {31, kAiWord, 42, true, 0, 120, 390, 445, 90, 0, 0, -1},
    {32, kAiWord, 49, false, 0, 48, 390, 475, 90, 0, 0, -1},
    {33, kAiWord, 51, false, 0, 100, 390, 505, 90, 0, 0, -1},
    // The game options page's speed panel.
    {48, kSettingsWord, 8, true, 0, 15, 390, 295, 80, 0, 4, -1},
    {49, kSettingsWord, 130, false, 0, 15, 390, 320, 80, 0, 4, -1},
    {51, kSettingsWord, 1, false, 0, 40, 390, 370, 80, 0, 4, -1},
    {50, kSettingsWord, 2, true, 6, 15, 390, 345, 80, 0, 4, -1},
    {52, kSettingsWord, 0, true, 0.5f, 2, 390, 395, 80, 0, 4, -1},
    {53, kSettingsWord, 90, false, 1, 100, 390, 420, 80, 0, 4, -1},
    {43, kSettingsWord, 133, false, 0, 200, 390, 445, 80, 0, 4, -1},
    // The shape colour page, arena-colour mode. The blend, depth and edit
    // colour targets join with that page.
    {37, kColourPage, 0, false, 4, 200, 355, 22, 110, 3, 4, -1},
    {41, kColourPage, 1, false, 4, 200, 355, 67, 110, 3, 4, -1},
    {45, kColourPage, 2, false, 4, 200, 355, 112, 110, 3, 4, -1},
    {40, kColourPage, 3, false, 4, 200, 355, 157, 110, 3, 4, -1},
    {34, kColourPage, 4, true, 0, 1, 275, 310, 110, 4, 4, 0},
    {35, kColourPage, 5, true, 0, 1, 275, 323, 110, 4, 4, 1},
    {36, kColourPage, 6, true, 0, 1, 275, 336, 110, 4, 4, 2},
    {81, kColourPage, 7, true, 0, 1, 275, 349, 110, 4, 4, -1},
    {82, kColourPage, 8, true, 0, 1, 275, 362, 110, 4, 4, -1},
    {44, kColourPage, 9, true, 1, 150, 275, 375, 110, 4, 4, -1},
    {46, kColourPage, 10, false, 0, 100, 355, 500, 110, 3, 0, -1},
    {47, kColourPage, 11, false, 0, 100, 355, 525, 110, 3, 0, -1},
    {38, kColourPage, 12, false, 0, 100, 355, 550, 110, 3, 0, -1},
    // The shape colour page, player-colour mode.
    {77, kSettingsWord, 117, false, 45, 175, 202, 213, 20, 0, 4, -1},
    {78, kSettingsWord, 118, false, 45, 175, 284, 213, 20, 0, 4, -1},
    {79, kSettingsWord, 119, false, 45, 175, 368, 213, 20, 0, 4, -1},
    {80, kSettingsWord, 120, false, 45, 175, 452, 213, 20, 0, 4, -1},
    {84, kSettingsWord, 111, false, 0, 30, 239, 95, 20, 0, 0, -1},
    {85, kSettingsWord, 112, false, 0, 30, 313, 95, 20, 0, 0, -1},
    {86, kSettingsWord, 113, false, 0, 30, 382, 95, 20, 0, 0, -1},
    {87, kSettingsWord, 114, false, 0, 30, 455, 95, 20, 0, 0, -1},
    {88, kSettingsWord, 121, false, 0, 30, 239, 169, 20, 0, 4, -1},
    {89, kSettingsWord, 115, false, 0, 255, 239, 184, 20, 0, 0, -1},
    {90, kSettingsWord, 122, false, 0, 30, 313, 169, 20, 0, 4, -1},
    {91, kSettingsWord, 116, false, 0, 255, 313, 184, 20, 0, 0, -1},
    // The sound page, with the pixel bursts' times and sizes.
    {63, kParticleTime, 3, false, 1, 125, 233, 62, 40, 0, 0, -1},
    {64, kParticleSize, 3, false, 1, 4, 298, 62, 20, 0, 0, -1},
    {65, kSettingsWord, 108, true, 1, 50, 359, 62, 25, 0, 0, -1},
    {66, kSettingsWord, 109, true, 1, 50, 409, 62, 20, 0, 0, -1},
    {67, kSettingsWord, 110, true, 1, 50, 459, 62, 20, 0, 0, -1},
    {68, kParticleTime, 1, false, 1, 50, 233, 122, 40, 0, 0, -1},
    {69, kParticleSize, 1, false, 1, 4, 331, 122, 20, 0, 0, -1},
    {70, kParticleSize, 2, false, 1, 4, 244, 182, 20, 0, 0, -1},
    {71, kParticleTime, 2, false, 0, 4000, 331, 182, 120, 0, 0, -1},
    {72, kSettingsWord, 93, false, 1, 20, 387, 252, 60, 0, 0, -1},
    {73, kSettingsWord, 94, false, 0, 20, 387, 272, 60, 0, 0, -1},
    {74, kSettingsWord, 101, false, 0, 20, 256, 332, 60, 0, 0, -1},
    {75, kSettingsWord, 61, true, 30, 60, 401, 332, 60, 0, 0, -1},
    {76, kSettingsWord, 104, false, 0, 20, 387, 292, 60, 0, 0, -1},
};

const Entry* Find(int slot) {
  for (const Entry& e : kCatalogue) {
    if (e.slot == slot) return &e;
  }
  return nullptr;
}

int Scaled(int v) { return static_cast<int>(v * gUiScale); }

}  // namespace

void FillCatalogueTile(int slot, Arena* arena, OptionTile* tile, const int groupBase[3]) {
  OptionTile& t = *tile;
  const Entry* e = Find(slot);
  GameTypeSettings* settings = arena ? arena->settings : nullptr;
  // The common values; a reserved slot is bound like an int pool slot.
  t.kind = 0;
  t.intValue = &gSliderDummyInt;
  t.floatValue = nullptr;
  t.x = t.y = Scaled(1);
  t.width = Scaled(60);
  t.min = 0.0f, t.max = 30.0f;
  t.knobWidth = Scaled(4), t.knobHeight = Scaled(8);
  t.frameAlpha = 100;
  t.arrowWidth = Scaled(10), t.arrowHeight = Scaled(8);
  t.noDrag = 0;
  t.labelMode = 0;
  if (e) {
    t.x = Scaled(e->x), t.y = Scaled(e->y), t.width = Scaled(e->width);
    t.min = e->min, t.max = e->max;
    t.knobWidth = Scaled(e->knobWidth ? e->knobWidth : 4);
    t.labelMode = e->caption;
    void* target = nullptr;
    switch (e->target) {
      case kAiWord: if (arena) target = &arena->aiWeights[e->index]; break;
      case kErrorRow:
        if (arena) target = &arena->errorRow();
        t.max = arena ? static_cast<float>(arena->rows) : 0.0f;
        break;
      case kSettingsWord: if (settings) target = settings->WordAddress(e->index); break;
      case kParticleTime: target = &gParticleTime[e->index]; break;
      case kParticleSize: target = &gParticleSize[e->index]; break;
      case kColourPage: if (arena) target = ColourPageField(*arena, e->index); break;
      case kNone: break;
    }
    if (e->isFloat) {
      t.kind = 1;
      t.intValue = nullptr;
      t.floatValue = target ? static_cast<float*>(target) : &gSliderDummyFloat;
    } else if (target) {
      t.intValue = static_cast<int32_t*>(target);
    }
  }
  // Colours: four groups of four shades, three pure primaries, the rest
  // random.
  if (slot < 16) {
    const int k = slot % 4;
    t.red = groupBase[0] - k, t.green = groupBase[1] - 2 * k, t.blue = groupBase[2] - 2 * k;
  } else if (e && e->colour >= 0) {
    t.red = e->colour == 0 ? 31 : 0, t.green = e->colour == 1 ? 31 : 0, t.blue = e->colour == 2 ? 31 : 0;
  } else {
    t.red = plat::Random() % 31, t.green = plat::Random() % 31, t.blue = plat::Random() % 31;
  }
}
