// The HUD's panel records and look words: the default layout, the next
// shape copied into the player panels, and the copy to and from the
// last-run record.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "scores/Hud.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

HudPanel gHudPanels[kHudPanelCount] = {};
int32_t gHudLook[kHudLookWords] = {};
uint32_t gSonavoxStripMode = 1;
uint32_t gArenaStripMode = 1;

namespace {

struct DefaultPanel {
  const char* title;
  int32_t x, y, size, width, height, kind, count, alpha;
};

// Rows stand in panel index order, because ResetHudLayout copies row i into gHudPanels[i]; a row
// moved here gives its title, place and size to another panel.
constexpr DefaultPanel kDefaults[9] = {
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

constexpr int32_t kDefaultLook[kHudLookWords] = {0, 0, 1, 180, 255, -11, 5, 2, 0};

// The live view is captured into an 800 x 600 surface at the game's cell
// size of 20 pixels: 40 columns, 30 rows.
constexpr int32_t kMaxViewColumns = 800 / 20;
constexpr int32_t kMaxViewRows = 600 / 20;

}  // namespace

// Overwrites the live look words and panels in place. Fields it does not set, such as nextKind,
// queueAlpha and listed, keep what they held, and the two strip modes are untouched.
int GameWorld::ResetHudLayout() {
  std::copy(std::begin(kDefaultLook), std::end(kDefaultLook), gHudLook);
  for (int i = 0; i < 9; ++i) {
    const DefaultPanel& d = kDefaults[i];
    HudPanel& p = gHudPanels[i];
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
    p.color = i == kHudGameStats ? 0xffffff : 0x18c3;
  }
  for (int i = kHudPlayer1; i < kHudPlayer1 + 4; ++i) {
    HudPanel& p = gHudPanels[i];
    p.style = 0;
    p.viewRows = 4;
    p.viewColumns = 4;
    p.viewInArena = 1;
  }
  gHudPanels[kHudOptions].value = 0.0f;
  gHudPanels[kHudOptions].style = 0;
  // Both panels stack their boxes: at the default size 13 a box is 4 x 13 + 6 = 58 pixels, so the
  // default two make a strip 58 wide and 116 high.
  for (int i : {kHudNextShape, kHudNextShape2}) {
    gHudPanels[i].vertical = 1;
    gHudPanels[i].style = 0;
  }
  HudPanel& inactive = gHudPanels[kHudInactive];
  inactive.vertical = 0;
  inactive.listCount = 0;
  inactive.shownKind = 0;
  inactive.style = 0;
  return 1;
}

int GameWorld::CopyNextShapeToPanels(ScoringDetails) {
  if (!arena) return 1;
  // A nextShapeKind of -1 falls back to currentShape; all four player panels get the same kind.
  const int32_t kind = arena->nextShapeKind == -1 ? arena->currentShape : arena->nextShapeKind;
  for (int i = kHudPlayer1; i < kHudPlayer1 + 4; ++i) gHudPanels[i].nextKind = kind;
  return 1;
}

// Copies raw bytes, so the record's format is the in-memory layout of HudPanel and gHudLook:
// reordering or resizing a field changes what stored records mean. A null record or another length
// returns 0 with nothing written.
int CaptureHudLayout(uint8_t* record, size_t length) {
  if (!record || length != kLastRunRecordSize) return 0;
  std::memcpy(record + kHudLookOffset, gHudLook, sizeof gHudLook);
  std::memcpy(record + kHudPanelsOffset, gHudPanels, sizeof gHudPanels);
  std::memcpy(record + kSonavoxStripOffset, &gSonavoxStripMode, 4);
  std::memcpy(record + kArenaStripOffset, &gArenaStripMode, 4);
  return 1;
}

// A refused record returns 0 and changes nothing. Otherwise each panel is copied out, checked
// against the live one and only then assigned, so a field that fails its check falls back alone
// while its neighbours are still taken.
int ApplyHudLayout(const uint8_t* record, size_t length) {
  if (!record || length != kLastRunRecordSize) return 0;
  // What would index, size, divide or run past its text keeps the live
  // value (the default at start-up); the rest is applied as stored.
  int32_t look[kHudLookWords];
  std::memcpy(look, record + kHudLookOffset, sizeof look);
  for (int w = 0; w < kHudLookWords; ++w) {
    if (w == kHudGridSize && look[w] < 1) continue;  // the snap step divides
    gHudLook[w] = look[w];
  }
  for (int n = 0; n < kHudPanelCount; ++n) {
    HudPanel p;
    std::memcpy(&p, record + kHudPanelsOffset + n * sizeof(HudPanel), sizeof p);
    const HudPanel& live = gHudPanels[n];
    // The stored title may fill its whole array, so the last byte is forced to zero before the
    // panel goes live.
    p.title[sizeof p.title - 1] = '\0';
    if (n == kHudNextShape || n == kHudNextShape2) {
      if (p.count < 1 || p.count > 7) p.count = live.count;
    }
    if (n == kHudInactive) {
      if (p.listCount < 0 || p.listCount > 3) p.listCount = live.listCount;
      for (int k = 0; k < 3; ++k) {
        if (p.listed[k] < 0 || p.listed[k] > 3) p.listed[k] = live.listed[k];
      }
    }
    if (n >= kHudPlayer1 && n < kHudPlayer1 + 4) {
      // The limits are 30 rows and 40 columns. A stored 45 columns keeps the live number, 4 after
      // a reset, while 0 passes even though the editor's slider starts at 4.
      if (p.viewRows < 0 || p.viewRows > kMaxViewRows) p.viewRows = live.viewRows;
      if (p.viewColumns < 0 || p.viewColumns > kMaxViewColumns) p.viewColumns = live.viewColumns;
    }
    gHudPanels[n] = p;
  }
  uint32_t mode;
  std::memcpy(&mode, record + kSonavoxStripOffset, 4);
  // The mode is unsigned, so a stored negative number reads as a huge one and fails the same test.
  if (mode <= 3) gSonavoxStripMode = mode;
  std::memcpy(&mode, record + kArenaStripOffset, 4);
  if (mode <= 2) gArenaStripMode = mode;
  return 1;
}
