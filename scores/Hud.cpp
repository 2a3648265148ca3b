// The HUD's layout: its default, the per-frame copy of the next shape into
// the player panels, and the frame's HUD step. The panels themselves are not
// drawn yet: the play screen shows the arena alone.
#include "scores/Hud.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/FrontEnd.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

HudPanel gHudPanels[kHudPanelCount] = {};
int32_t gHudLook[kHudLookWords] = {};
uint32_t gSonavoxStripMode = 1;
uint32_t gArenaStripMode = 1;

namespace {

struct PanelDefault {
  const char* title;
  int32_t x, y, size, width, height, kind, count, alpha;
};

constexpr PanelDefault kDefaults[9] = {
    {"Game Stats", 5, 5, -11, 75, 80, 0, 1, 150},
    {"Player 1", 30, 474, 13, 73, 98, 3, 0, 60},
    {"Player 2", 560, 474, 13, 73, 98, 4, 0, 60},
    {"Player 3", 640, 474, 13, 73, 98, 5, 0, 60},
    {"Player 4", 720, 474, 13, 73, 98, 6, 0, 60},
    {"Options", 5, 145, -11, 90, 141, 10, 1, 60},
    {"Next Shape", 600, 30, 13, 93, 117, 0, 2, 60},
    {"Inactive Shapes", 110, 494, 8, 130, 78, 7, 0, 60},
    {"Next Shape", 700, 30, 13, 93, 117, 0, 2, 60},
};

}  // namespace

// The default look and the first nine panels' places; fields the layout does
// not name keep what they hold, and panels 9..19 are not touched.
int GameWorld::ResetHudLayout() {
  static const int32_t kLook[kHudLookWords] = {0, 0, 1, 180, 255, -11, 5, 2, 0};
  for (int w = 0; w < kHudLookWords; ++w) gHudLook[w] = kLook[w];
  for (int n = 0; n < 9; ++n) {
    const PanelDefault& d = kDefaults[n];
    HudPanel& p = gHudPanels[n];
    std::snprintf(p.title, sizeof p.title, "%s", d.title);
    p.x = d.x;
    p.y = d.y;
    p.size = d.size;
    p.width = d.width;
    p.height = d.height;
    p.kind = d.kind;
    p.count = d.count;
    p.alpha = d.alpha;
    p.visible = 1;
    p.reserved324 = p.reserved328 = 0;
    p.reserved336 = 1;
    p.reserved344 = 0;
    p.reserved348 = 1;
    p.reserved356 = 0;
    p.color = n == 0 ? 0xffffff : 0x18c3;
    if (n >= 1 && n <= 4) {
      p.style = 0;
      p.viewRows = 4;
      p.viewColumns = 4;
      p.viewInArena = 1;
    } else if (n == 5) {
      p.value = 0.0f;
      p.style = 0;
    } else if (n == 6 || n == 8) {
      p.vertical = 1;
      p.style = 0;
    } else if (n == 7) {
      p.vertical = 0;
      p.listCount = 0;
      p.shownKind = 0;
      p.style = 0;
    }
  }
  return 1;
}

int GameWorld::CopyNextShapeToPanels(ScoringDetails) {
  if (!arena) return 1;
  const int32_t next = arena->nextShapeKind == -1 ? arena->currentShape : arena->nextShapeKind;
  for (int n = 1; n <= 4; ++n) gHudPanels[n].nextKind = next;
  return 1;
}

// Nothing is drawn while the arena-and-camera overlay or the scoring details
// are up.
int GameWorld::RunHud() {
  if (gFrontEnd.arenaDetailOpen || gFrontEnd.scoringDetailsShown) return 0;
  return 1;
}

namespace {

// One stored panel over the live one: the fields that index lists or size
// the live views keep the live value when the record's is out of range.
void ApplyPanel(const HudPanel& stored, HudPanel& live) {
  HudPanel p = stored;
  p.title[sizeof p.title - 1] = 0;
  if (p.listCount < 0 || p.listCount > 3) p.listCount = live.listCount;
  for (int k = 0; k < 3; ++k) {
    if (p.listed[k] < 0 || p.listed[k] > 3) p.listed[k] = live.listed[k];
  }
  if (p.count < 0 || p.count > 7) p.count = live.count;
  if (p.viewRows < 4 || p.viewRows > 28) p.viewRows = live.viewRows;
  if (p.viewColumns < 4 || p.viewColumns > 14) p.viewColumns = live.viewColumns;
  if (!std::isfinite(p.value)) p.value = live.value;
  live = p;
}

}  // namespace

int CaptureHudLayout(uint8_t* record, size_t length) {
  if (!record || length != kLastRunRecordSize) return 0;
  std::memcpy(record + kHudLookOffset, gHudLook, sizeof gHudLook);
  std::memcpy(record + kHudPanelsOffset, gHudPanels, sizeof gHudPanels);
  std::memcpy(record + kSonavoxStripOffset, &gSonavoxStripMode, 4);
  std::memcpy(record + kArenaStripOffset, &gArenaStripMode, 4);
  return 1;
}

int ApplyHudLayout(const uint8_t* record, size_t length) {
  if (!record || length != kLastRunRecordSize) return 0;
  int32_t look[kHudLookWords];
  std::memcpy(look, record + kHudLookOffset, sizeof look);
  for (int w = 0; w < kHudLookWords; ++w) {
    if (w == 6 && look[w] < 1) continue;  // the grid step divides
    gHudLook[w] = look[w];
  }
  for (int n = 0; n < kHudPanelCount; ++n) {
    HudPanel stored;
    std::memcpy(&stored, record + kHudPanelsOffset + n * sizeof(HudPanel), sizeof stored);
    ApplyPanel(stored, gHudPanels[n]);
  }
  uint32_t mode;
  std::memcpy(&mode, record + kSonavoxStripOffset, 4);
  if (mode <= 3) gSonavoxStripMode = mode;
  std::memcpy(&mode, record + kArenaStripOffset, 4);
  if (mode <= 2) gArenaStripMode = mode;
  return 1;
}
