#pragma once
// The HUD of the arena games: twenty movable panels (game statistics, one
// panel per player, two next-shape strips, the inactive shapes and the
// "Game Options" buttons), the nine look words they share and the two modes
// of the pointer strips. All of it is kept as raw bytes in the last-run
// record Game_Info.zif, so the panel record below is a file format.
//
// The drawing, the editors and the shape previews are members of the game
// object (GameWorld::RunHud and the operations beside it).
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the HUD's records are stored as in memory");

// One panel: 380 bytes, little-endian, no header.
struct HudPanel {
  int32_t x;              // 0: left edge on the 800 x 600 screen
  int32_t y;              // 4: top edge
  // 8: text panels: font size as a negative height (only the Game Stats
  // panel reads it, as a text box of abs(size) + 20); shape panels: the
  // previews' cell size (a preview box is 4 x size + 6 square)
  int32_t size;
  int32_t width;          // 12
  int32_t height;         // 16
  int32_t listCount;      // 20: Inactive Shapes: entries of `listed` in use (0..3)
  int32_t listed[3];      // 24: Inactive Shapes: the main shapes shown, in order
  int32_t shownKind;      // 36: Inactive Shapes: the arena's current shape (not read)
  int32_t kind;           // 40: content kind of the default layout (not read)
  int32_t seatShapeKind;  // 44: panels 3..6, rewritten every frame (not read)
  uint32_t visible;       // 48: 1 drawn, 0 hidden
  int32_t nextKind;       // 52: player panels: the next shape kind (not read)
  int32_t queueAlpha;     // 56: next-shape strips: alpha of the previews after the first
  float value;            // 60: panels 8 and 10, rewritten every frame (not read)
  char title[256];        // 64: NUL-terminated
  int32_t count;          // 320: next-shape strips: number of previews (1..7)
  int32_t reserved324;    // 324: 0
  int32_t reserved328;    // 328: 0
  uint32_t vertical;      // 332: strips: 0 boxes side by side, 1 stacked
  int32_t reserved336;    // 336: 1
  int32_t color;          // 340: not read
  int32_t reserved344;    // 344: 0
  int32_t reserved348;    // 348: 1
  int32_t alpha;          // 352: panel alpha of the shape panels
  int32_t reserved356;    // 356: 0
  // 360: player panels: 0 the shape's sprite, 1 a live view of the shape,
  // 2 a live view of its landing place on the backdrop colour; Inactive
  // Shapes: 1 backdrop colour, 0 effect colour
  int32_t style;
  int32_t viewRows;       // 364: player panels: rows of the live view
  int32_t viewColumns;    // 368: player panels: columns of the live view
  uint8_t viewInArena;    // 372: 1 the live view stays inside the arena, 0 inside the screen
  uint8_t padding[7];     // 373: never written
};
static_assert(sizeof(HudPanel) == 380);
static_assert(offsetof(HudPanel, x) == 0);
static_assert(offsetof(HudPanel, y) == 4);
static_assert(offsetof(HudPanel, size) == 8);
static_assert(offsetof(HudPanel, width) == 12);
static_assert(offsetof(HudPanel, height) == 16);
static_assert(offsetof(HudPanel, listCount) == 20);
static_assert(offsetof(HudPanel, listed) == 24);
static_assert(offsetof(HudPanel, shownKind) == 36);
static_assert(offsetof(HudPanel, kind) == 40);
static_assert(offsetof(HudPanel, seatShapeKind) == 44);
static_assert(offsetof(HudPanel, visible) == 48);
static_assert(offsetof(HudPanel, nextKind) == 52);
static_assert(offsetof(HudPanel, queueAlpha) == 56);
static_assert(offsetof(HudPanel, value) == 60);
static_assert(offsetof(HudPanel, title) == 64);
static_assert(offsetof(HudPanel, count) == 320);
static_assert(offsetof(HudPanel, reserved324) == 324);
static_assert(offsetof(HudPanel, reserved328) == 328);
static_assert(offsetof(HudPanel, vertical) == 332);
static_assert(offsetof(HudPanel, reserved336) == 336);
static_assert(offsetof(HudPanel, color) == 340);
static_assert(offsetof(HudPanel, reserved344) == 344);
static_assert(offsetof(HudPanel, reserved348) == 348);
static_assert(offsetof(HudPanel, alpha) == 352);
static_assert(offsetof(HudPanel, reserved356) == 356);
static_assert(offsetof(HudPanel, style) == 360);
static_assert(offsetof(HudPanel, viewRows) == 364);
static_assert(offsetof(HudPanel, viewColumns) == 368);
static_assert(offsetof(HudPanel, viewInArena) == 372);
static_assert(offsetof(HudPanel, padding) == 373);

// The panels by role; 9..19 have none.
enum HudPanelIndex : int {
  kHudGameStats = 0,
  kHudPlayer1 = 1,  // players 1..4 are panels 1..4
  kHudPlayer2 = 2,
  kHudPlayer3 = 3,
  kHudPlayer4 = 4,
  kHudOptions = 5,
  kHudNextShape = 6,
  kHudInactive = 7,
  kHudNextShape2 = 8,
};
constexpr int kHudPanelCount = 20;
extern HudPanel gHudPanels[kHudPanelCount];

// The nine look words shared by all panels.
enum HudLookWord : int {
  kHudTextColor = 0,    // colour index of the texts
  kHudLineColor = 1,    // colour index of the borders and lines
  kHudBackdrop = 2,     // colour index of the panels' fill
  kHudPanelAlpha = 3,
  kHudTextAlpha = 4,
  kHudFontHeight = 5,   // Game Stats texts, set by the size preset
  kHudGridSize = 6,     // snap step and grid spacing, pixels
  kHudSizePreset = 7,   // 1..3
  kHudSecondStrip = 8,  // the second Next Shape strip (panel 8) is on
};
constexpr int kHudLookWords = 9;
extern int32_t gHudLook[kHudLookWords];

// How the Sonavox strip opens the jukebox panel (0 off, 1 on hover, 2 on
// click, 3 with any pointer activity) and how the arena strip opens the
// arena-and-camera options (0 off, 1 on hover, 2 on click); 1 at start.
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
// Takes the HUD's bytes out of a last-run record as read at start. A record
// of any length but the record's own leaves the HUD as it is (the defaults
// at start). What indexes, sizes or terminates is brought into range in the
// panels that read it: the strips' preview counts 1..7, the inactive-shape
// list 0..3 with entries 0..3, the player panels' live views within the
// 800 x 600 work surface at the game's 20-pixel cells (40 columns, 30
// rows), every title terminated, the strip modes 0..3 and 0..2. Colours,
// the preset, the grid size, positions and sizes stay as stored; the
// drawing takes them as they are. 1 when applied.
int ApplyHudLayout(const uint8_t* record, size_t length);

// The HUD's state between frames; none of it is saved.
extern uint32_t gHudEditShown;      // the panel editors are shown
extern float gHudEditTimer;         // frame units before the editors go
extern uint32_t gHudOptionsShown;   // the "Game Options" panel and the strips are shown
extern float gHudOptionsTimer;      // frame units before they go
extern float gHudQuietTimer;        // after a right click, movement shows nothing
extern float gHudSliderFlash[40];   // the editors' sliders show their value while above 0
extern uint32_t gHudAllHidden;      // "Hud Off" hid panels 0..11
extern int32_t gHudGrabbed;         // the panel being dragged, -1 none
extern int32_t gHudPressed;         // the panel last pressed, -1 none (-2 at start)
// 1 while a press of mouse button 0 may drag a panel: set whenever the
// button is up; the screens that take presses of their own clear it.
extern uint32_t gHudDragArmed;
extern uint32_t gHudGridOn;         // the grid overlay is drawn

// Layout of the Game Stats panel and its editor, set by the size preset.
struct HudMetrics {
  int32_t sliderX;
  int32_t rowStep;
  int32_t valueX;
  int32_t firstRowY;
  int32_t editExtraWidth;
  int32_t editExtraHeight;
  int32_t sliderY;
  float textScale;
};
extern HudMetrics gHudMetrics;

// The animation accumulator of the lineup icons.
extern float gHudIconTimer;

// Draws title shape `shape` (0..6) at (x, y) stretched to 6 x size by
// 5 x size, animated by its rest-and-turn timer unless animate is 0, with
// alpha (0 a plain keyed copy); the shapes' skin follows the arena's.
int DrawTitleShape(int x, int y, int size, int shape, int animate, int alpha);
// The accumulator that DrawTitleShape's animated calls share.
extern float gTitleShapeStepTimer;
