#pragma once
// The HUD's layout and look as every run keeps them: twenty panel records,
// the nine look words shared by all panels and the two pointer strips' modes.
// The last-run record stores all of them as they lie in memory.
#include <bit>
#include <cstddef>
#include <cstdint>

// One HUD panel: place, size, content and look. 380 bytes, little-endian.
struct HudPanel {
  int32_t x;
  int32_t y;
  int32_t size;        // text panels: font height (negative); shape panels: cell size
  int32_t width;
  int32_t height;
  int32_t listCount;   // Inactive Shapes: entries of listed in use
  int32_t listed[3];
  int32_t shownKind;
  int32_t kind;        // what the default layout put there
  int32_t seatShapeKind;
  uint32_t visible;    // 1 drawn, 0 hidden
  int32_t nextKind;
  int32_t queueAlpha;  // next-shape strips: alpha of the previews after the first
  float value;
  char title[256];
  int32_t count;       // next-shape strips: number of previews
  int32_t reserved324;
  int32_t reserved328;
  uint32_t vertical;   // strips: 0 side by side, 1 stacked
  int32_t reserved336;
  int32_t color;
  int32_t reserved344;
  int32_t reserved348;
  int32_t alpha;
  int32_t reserved356;
  int32_t style;
  int32_t viewRows;
  int32_t viewColumns;
  uint8_t viewInArena;
  uint8_t padding[7];  // never written
};
static_assert(std::endian::native == std::endian::little, "the stored records are little-endian");
static_assert(sizeof(HudPanel) == 380);
static_assert(offsetof(HudPanel, x) == 0 && offsetof(HudPanel, y) == 4);
static_assert(offsetof(HudPanel, size) == 8 && offsetof(HudPanel, width) == 12);
static_assert(offsetof(HudPanel, height) == 16 && offsetof(HudPanel, listCount) == 20);
static_assert(offsetof(HudPanel, listed) == 24 && offsetof(HudPanel, shownKind) == 36);
static_assert(offsetof(HudPanel, kind) == 40 && offsetof(HudPanel, seatShapeKind) == 44);
static_assert(offsetof(HudPanel, visible) == 48 && offsetof(HudPanel, nextKind) == 52);
static_assert(offsetof(HudPanel, queueAlpha) == 56 && offsetof(HudPanel, value) == 60);
static_assert(offsetof(HudPanel, title) == 64 && offsetof(HudPanel, count) == 320);
static_assert(offsetof(HudPanel, reserved324) == 324 && offsetof(HudPanel, reserved328) == 328);
static_assert(offsetof(HudPanel, vertical) == 332 && offsetof(HudPanel, reserved336) == 336);
static_assert(offsetof(HudPanel, color) == 340 && offsetof(HudPanel, reserved344) == 344);
static_assert(offsetof(HudPanel, reserved348) == 348 && offsetof(HudPanel, alpha) == 352);
static_assert(offsetof(HudPanel, reserved356) == 356 && offsetof(HudPanel, style) == 360);
static_assert(offsetof(HudPanel, viewRows) == 364 && offsetof(HudPanel, viewColumns) == 368);
static_assert(offsetof(HudPanel, viewInArena) == 372);

constexpr int kHudPanelCount = 20;
constexpr int kHudLookWords = 9;
// Panel roles: 0 Game Stats, 1..4 Player 1..4, 5 Options, 6 Next Shape,
// 7 Inactive Shapes, 8 the second Next Shape strip; 9..19 have none.
extern HudPanel gHudPanels[kHudPanelCount];
static_assert(sizeof(gHudPanels) == 7600);
// Text, line and backdrop colour index, panel and text alpha, the Game Stats
// font height, grid size, size preset, second Next Shape strip on.
extern int32_t gHudLook[kHudLookWords];
// How the strip at the top right opens the jukebox panel (0 off, 1 on hover,
// 2 on click, 3 with any pointer activity), and how the strip over the arena
// opens the arena-and-camera options (0 off, 1 on hover, 2 on click).
extern uint32_t gSonavoxStripMode;
extern uint32_t gArenaStripMode;

// Where the HUD lives in the last-run record Game_Info.zif.
constexpr size_t kLastRunRecordSize = 243'408;
constexpr size_t kHudLookOffset = 9'156;
constexpr size_t kHudPanelsOffset = 9'228;
constexpr size_t kSonavoxStripOffset = 243'008;
constexpr size_t kArenaStripOffset = 243'012;
static_assert(kHudLookOffset + sizeof gHudLook <= kHudPanelsOffset);
static_assert(kHudPanelsOffset + sizeof gHudPanels <= kSonavoxStripOffset);
static_assert(kArenaStripOffset + 4 <= kLastRunRecordSize);

// Writes the HUD's bytes into a last-run record of `length` bytes (nothing
// unless it is the record's full size); 1 when written.
int CaptureHudLayout(uint8_t* record, size_t length);
// Takes the HUD's bytes out of a last-run record as read at start; a record
// of any other length leaves the HUD as it is. What indexes, sizes, divides
// or terminates keeps the live value when the record's is out of range:
// the inactive-shape list (0..3 entries of 0..3), the strips' preview
// counts (0..7), the live views (4..28 rows, 4..14 columns), the grid step
// (1 and up), non-finite panel values, the strip modes (0..3, 0..2); every
// title is terminated. 1 when applied.
int ApplyHudLayout(const uint8_t* record, size_t length);
