// The Clonkit editor's frame: keys, name entry, the pointer and its tools,
// edge scrolling, the box drag and the guide lines.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>

#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/TextEntry.h"
#include "common/FrameState.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"

// Runs one frame of the editor per call of RunClonkitEditor, which returns 0 once the editor is
// left. Tool 1 works on track pieces and other values on levels; gEditorSaveKind carries that
// choice to the drawing, scrolling and saving code. Hotkeys run first, unless a name is being
// typed; then the arena is drawn, the shape from EditorShape is moved to the pointer's grid cell,
// and the pointer, scrolling and mouse code work from that cell. Panel and help come last, over
// the rest. The globals keep the state between frames, and gEditorPointerMode decides what a mouse
// button does.
int32_t gEditorPointerMode = 0;
int32_t gEditorSaveKind = 1;
int32_t gEditorZoom = 0;
uint32_t gEditorGridLines = 1;
uint32_t gEditorLocked = 1;
uint32_t gEditorNameEntry = 0;
char gEditorName[20] = {};
int32_t gEditorNameLength = 0;
uint32_t gEditorNamed = 0;
uint32_t gEditorLetterLatch = 1;
float gEditorPower = 0;
int32_t gEditorTexture = 0;
uint32_t gEditorFBuff = 0;
uint32_t gEditorClipMode = 0;
uint32_t gEditorShowClip = 0;
uint32_t gEditorPieceKind = 0;
uint32_t gEditorActive[kEditorObjects] = {};
int32_t gEditorSaveNumber = 0;
int32_t gEditorPieceNumber = 0;
uint32_t gEditorLevelNumberChosen = 0;
int32_t gEditorChosenLevelNumber = 0;
int32_t gEditorInfoMode = 0;
uint32_t gEditorHelp = 0;
int32_t gEditorHelpPage = 0;
EditorDrag gEditorDrag;
uint32_t gEditorPressLatch = 1, gEditorStampLatch = 1, gEditorRotateLatch = 1;

namespace {

constexpr int kEsc = 0x01, kMinus = 0x0C, kBack = 0x0E, kQ = 0x10, kE = 0x12, kR = 0x13, kT = 0x14,
              kO = 0x18, kP = 0x19, kReturn = 0x1C, kS = 0x1F, kD = 0x20, kF = 0x21, kG = 0x22,
              kH = 0x23, kL = 0x26, kLShift = 0x2A, kZ = 0x2C, kC = 0x2E, kV = 0x2F, kN = 0x31,
              kComma = 0x33, kPeriod = 0x34, kRShift = 0x36, kSpace = 0x39, kF1 = 0x3B,
              kPadMinus = 0x4A, kPadPlus = 0x4E, kPad0 = 0x52, kUp = 0xC8, kDown = 0xD0;
constexpr int kPadDigits[9] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

std::optional<Player> gShapeStore;
// The name in use when N started the name entry.
char gNameBefore[sizeof gEditorName] = {};

bool Down(int code) { return (gKeyState[code] & 0x80) != 0; }
// A key acting once per press: the key-released latch, which it clears.
bool Latched(int code) {
  // One released flag serves the whole keyboard, so the first successful call in a frame takes it
  // and later ones fail until it is set again. Conditions such as LeftShift() && Latched(kE) test
  // Shift first; the other way round, a plain E would spend the press and do nothing.
  if (!Down(code) || !gKeyReleased) return false;
  gKeyReleased = 0;
  return true;
}
bool LeftShift() { return Down(kLShift); }
bool AnyShift() { return Down(kLShift) || Down(kRShift); }

// Shape kinds 0..6 take their cells from rotation frame 0 in block colours.
void SpawnEditorShape(int kind) {
  Player& s = EditorShape();
  s.SpawnShape(kind, 0);
  s.rotation = 0;
}

void AppendName(char c) {
  // The terminator goes in at the index after the new character, so kEditorNameMax must stay below
  // the 20 chars of gEditorName.
  if (gEditorNameLength >= kEditorNameMax || !IsEditorNameChar(c)) return;
  gEditorName[gEditorNameLength++] = c;
  gEditorName[gEditorNameLength] = 0;
}

void RunNameEntry() {
  NoteTextFieldTyping();
  // The N that opens name entry has just cleared gKeyReleased, so this return keeps that same
  // press from being typed into the name.
  if (!gKeyReleased) return;
  gArena.cellSize = 18;
  gArena.view[1] = -2;
  gArena.view[0] = -2;
  bool any = false;
  for (int code = 16; code <= 50; ++code) any = any || Down(code);
  if (!any) gEditorLetterLatch = 1;
  const auto isLetterRow = [](int code) {
    return (code >= 16 && code <= 25) || (code >= 30 && code <= 38) || (code >= 44 && code <= 50);
  };
  for (int code = 16; code <= 50; ++code) {
    if (!isLetterRow(code) || !Down(code) || !gEditorLetterLatch) continue;
    // Letters have their own latch, cleared inside the loop, so one letter gets through per press;
    // with two down, the lower scan code wins.
    if (gEditorNameLength < kEditorNameMax) {
      AppendName(static_cast<char>(std::tolower(ScanCodeToLetter(code))));
      gEditorLetterLatch = 0;
    }
  }
  static const char kDigits[] = "1234567890";
  for (int k = 0; k < 10; ++k)
    if (Latched(0x02 + k)) AppendName(kDigits[k]);
  if (Latched(kBack) && gEditorNameLength > 0) gEditorName[--gEditorNameLength] = 0;
  if (Latched(kSpace)) AppendName(' ');
  if (Latched(kComma)) AppendName(',');
  if (Latched(kPeriod)) AppendName('.');
  if (Latched(kMinus)) AppendName('-');
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "Please enter new name %s", gEditorName);
  DrawEditorText(prompt, 5, 15, MakeColorRef(255, 255, 255));
  if (Latched(kReturn)) {
    ConfirmEditorName(gNameBefore);
    gEditorNameEntry = 0;
  }
}

// The keys; 0 when the editor is left.
int RunKeys(int tool, const char* gridFile) {
  // The power is kept as a float so that small steps add up while the key is held; a capture
  // stores only its whole part.
  if (Down(kUp)) gEditorPower += 3.15f / gSpeedFactor;
  if (Down(kDown)) gEditorPower -= 3.15f / gSpeedFactor;
  gArena.originX = 0;
  gArena.originY = 0;
  if (Latched(kH)) gEditorInfoMode = (gEditorInfoMode + 1) % 3;
  if (Latched(kN)) {
    gEditorNameEntry = 1;
    std::memcpy(gNameBefore, gEditorName, sizeof gNameBefore);
    gNameBefore[sizeof gNameBefore - 1] = 0;
  }
  if (Latched(kG)) gEditorGridLines ^= 1u;
  if (Latched(kZ)) {
    // Zoomed, the view starts at cell -2 and cells are 18 pixels: a width of 800 then shows 44
    // columns, the arena's 40 and two on either side. At 20 pixels the 40 columns fill it exactly.
    gEditorZoom ^= 1;
    if (gEditorZoom) gArena.SetView(-2, -2, 0, 0);
    else gArena.SetView(0, 0, 0, 0);
  }
  if (tool == 0) gArena.cellSize = gEditorZoom ? 18 : 20;
  if (Latched(kL)) gEditorLocked ^= 1u;
  // objectCount is also the slot the next capture fills, 0 to 9, so stepping it back makes that
  // capture replace an earlier object.
  if (Latched(kPadPlus)) gEditorLevel.objectCount = std::min(gEditorLevel.objectCount + 1, 9);
  if (Latched(kPadMinus)) gEditorLevel.objectCount = std::max(gEditorLevel.objectCount - 1, 0);
  // When a save returns anything but 1 the editor stays open and can show the notice. LeaveEditor
  // has to come after the level save, since it sets objectCount to 0.
  if (AnyShift() && Down(kS) && gKeyReleased) {
    gKeyReleased = 0;
    if (gEditorSaveKind == 0) {
      if (gArena.SaveGrid(gridFile ? gridFile : kEditorGridDumpName) != 1) {
        std::snprintf(EditorNotice(), kEditorNoticeSize, "%s", "Could not write the grid dump");
        return 1;
      }
      return 0;
    }
    if (SaveClonkitEditorLevel() != 1) return 1;
    LeaveEditor();
    return 0;
  }
  if (Down(kQ)) {
    LeaveEditor();
    return 0;
  }
  if (Latched(kF)) MirrorEditorClipboard(AnyShift());
  if (Latched(kD)) MirrorEditorClipboard(true);
  // Key 0 has code 0x0B and keys 1 to 6 have 0x02 to 0x07, so k = 3 tests 0x04. These keys are not
  // latched: holding one respawns the shape in rotation 0 every frame.
  for (int k = 0; k <= 6; ++k) {
    const int code = k == 0 ? 0x0B : 0x01 + k;
    if (Down(code)) {
      SpawnEditorShape(k);
      gEditorPointerMode = 1;
    }
  }
  if (Down(0x08)) { EditorShape().SpawnShape(9, 0); gEditorPointerMode = 0; }
  if (Down(0x09)) { EditorShape().SpawnShape(10, 0); gEditorPointerMode = 0; }
  // Latched, unlike 7 and 8, because it toggles: a held key would otherwise flip gEditorPieceKind
  // in every frame.
  if (Latched(0x0A)) {
    gEditorPieceKind ^= 1u;
    EditorShape().SpawnShape(9, 0);
    gEditorPointerMode = 2;
  }
  if (tool == 1 && Latched(kPad0)) {
    gEditorPointerMode = 3;
    EditorShape().SpawnShape(9, 0);
    LoadEditorPiece();
  }
  if (LeftShift() && Latched(kE)) gEditorFBuff ^= 1u;
  if (Latched(kT)) gEditorTexture = (gEditorTexture + 1) % 20;
  if (LeftShift() && Latched(kR)) {
    gEditorSaveKind = 1;
    gEditorLevel.objectCount = 0;
  }
  if (Latched(kC)) gEditorClipMode ^= 1u;
  if (Latched(kV)) {
    if (LeftShift()) StampEditorClipboard(EditorPointerRow(), EditorPointerColumn());
    else gEditorShowClip ^= 1u;
  }
  for (int k = 1; k <= 9; ++k)
    if (Latched(kPadDigits[k - 1])) ToggleEditorObject(k);
  return 1;
}

// Top-left pixel of a pointer rectangle at grid cell (row, column).
void CellRectOrigin(int row, int column, int* x, int* y) {
  // For a level with 18-pixel cells and a view row of -2, row 3 starts at y = 90. The piece editor
  // leaves out the view's row and lifts the cell by half its size: at 30 pixels, row 3 starts at
  // 75.
  const int cs = gArena.cellSize;
  *x = (column - gArena.view[0]) * cs;
  *y = gEditorSaveKind == 1 ? (row - gArena.view[1]) * cs : row * cs - cs / 2;
}

void FillCells(int row, int column, int rows, int columns, uint16_t colour) {
  int x = 0, y = 0;
  CellRectOrigin(row, column, &x, &y);
  const int cs = gArena.cellSize;
  FillRectangle(x, y, x + columns * cs, y + rows * cs, colour, gBackBuffer);
}

void DrawPointer() {
  Player& s = EditorShape();
  switch (gEditorPointerMode) {
    case 0: {
      const int side = s.shapeKind == 10 ? 2 : 1;
      FillCells(s.row, s.column, side, side, 0xFFFF);
      break;
    }
    case 1: s.DrawShapeCells(); break;
    case 2: {
      uint16_t colour = 0x001F;
      if (gEditorSaveKind == 1) colour = gEditorClipMode ? 0xF800 : 0x001F;
      else if (gEditorClipMode) colour = 0x001F;
      else colour = gEditorPieceKind == 0 ? 0x07C0 : 0xF800;
      FillCells(s.row, s.column, 1, 1, colour);
      break;
    }
    case 3: {
      int x = 0, y = 0;
      s.GetShapePixelPos(&x, &y);
      DrawObjectBoard(gEditorBoard, x, y);
      break;
    }
    default: break;
  }
}

void EdgeScroll() {
  const int cs = std::max(gArena.cellSize, 1);
  const int c = EditorPointerColumn(), r = EditorPointerRow();
  const int vc = gArena.view[0], vr = gArena.view[1];
  const int W = gArena.screenWidth / cs, H = gArena.screenHeight / cs;
  // With the view at 0 and 40 columns both on screen and in the arena, an unlocked level scrolls
  // sideways while the pointer is at columns -3 to 3 or 37 to 43. Rows follow the same rule.
  if (gEditorSaveKind == 1) {
    if (gEditorLocked) return;
    if (c < vc + W - 3 && c <= vc + 3 && c >= -3) gArena.ScrollView(3, 2);
    else if (c >= vc + W - 3 && c < gArena.columns + 4) gArena.ScrollView(4, 2);
    else gArena.view[2] = 0;
    if (r < vr + H - 3 && r <= vr + 3 && r >= -3) gArena.ScrollView(2, 2);
    else if (r >= vr + H - 3 && r < gArena.rows + 4) gArena.ScrollView(1, 2);
    else gArena.view[3] = 0;
    return;
  }
  // Pieces scroll sideways only, with a larger step nearer the edge. With 30-pixel cells, 26
  // columns on screen and the view at 0, columns 23, 24 and 25 pass 9, 15 and 30; columns 3, 2 and
  // 1 do the same on the left.
  if (c < vc + W - 3) {
    if (c > vc + 3) gArena.view[2] = 0;
    else if (c > vc + 2) gArena.ScrollView(3, 9);
    else if (c == vc + 2) gArena.ScrollView(3, (cs + 1) / 2);
    else gArena.ScrollView(3, cs);
  } else {
    if (c < vc + W - 2) gArena.ScrollView(4, 9);
    else if (c == vc + W - 2) gArena.ScrollView(4, (cs + 1) / 2);
    else gArena.ScrollView(4, cs);
  }
}

void RunMouse() {
  const bool left = gMouseButtons[0] & 0x80, right = gMouseButtons[1] & 0x80, middle = gMouseButtons[2] & 0x80;
  Player& s = EditorShape();
  if (!left) gEditorPressLatch = gEditorStampLatch = 1;
  if (!right) gEditorRotateLatch = 1;
  if (left && (gEditorPointerMode == 0 || gEditorPointerMode == 2) && gEditorPressLatch && !gEditorDrag.active) {
    gEditorPressLatch = 0;
    gEditorDrag = EditorDrag{1, s.row, s.column, 0, 0};
  }
  if (left && gEditorPointerMode == 1 && gEditorStampLatch) {
    gEditorStampLatch = 0;
    s.StampShape(1);
  }
  if (left && gEditorPointerMode == 3 && gEditorPressLatch) {
    gEditorPressLatch = 0;
    gArena.StampBoard(gEditorBoard, s.row, s.column, 0, 0, 0, 0);
  }
  // Erasing has no latch, so a held button goes on erasing as the pointer moves.
  if (middle || (right && gEditorPointerMode == 0)) s.EraseShape();
  if (right && gEditorPointerMode == 1 && gEditorRotateLatch) {
    gEditorRotateLatch = 0;
    s.rotation = (s.rotation + 1) % 4;
    s.SetRotationFrame(s.rotation, s.cells, true);
  }
  if (right && gEditorShowClip) EraseEditorClipboard(s.row, s.column);
  // The extents leave out the pointer's own row and column: a drag from row 5, column 5 to row 8,
  // column 9 covers 3 rows and 4 columns. The preview shows only for drags down and to the right.
  if (gEditorDrag.active) {
    gEditorDrag.rowExtent = s.row - gEditorDrag.row;
    gEditorDrag.columnExtent = s.column - gEditorDrag.column;
    if (gEditorDrag.rowExtent > 0 && gEditorDrag.columnExtent > 0)
      FillCells(gEditorDrag.row, gEditorDrag.column, gEditorDrag.rowExtent, gEditorDrag.columnExtent, 0xFFFF);
    if (!left) EndEditorDrag(s.row, s.column);
  }
}

}  // namespace

Player& EditorShape() {
  if (!gShapeStore) {
    // The shape is made once, from the first player if there is one at that moment, and then kept.
    // Its arena is set afterwards so that it points to gArena whatever the copy held.
    if (gGameWorld.players[0]) gShapeStore.emplace(*gGameWorld.players[0]);
    else gShapeStore.emplace();
    gShapeStore->arena = &gArena;
  }
  return *gShapeStore;
}

int EditorPointerRow() { return EditorShape().row; }
int EditorPointerColumn() { return EditorShape().column; }

void EndEditorDrag(int row, int column) {
  gEditorDrag.active = 0;
  const int height = row - gEditorDrag.row, width = column - gEditorDrag.column;
  if (gEditorPointerMode == 0) {
    if (width <= 0 || height <= 0) return;
    const int colour = plat::Random() % 111;
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) {
        int32_t* cell = gArena.Cell(gEditorDrag.row + r, gEditorDrag.column + c);
        // 0 marks an empty cell, so 1 is added to keep a drawn colour of 0 from reading as empty.
        // Cells already filled keep their colour.
        if (cell && *cell == 0) *cell = colour + 1;
      }
  } else if (gEditorPointerMode == 2) {
    EditorCapture(gEditorDrag.row, gEditorDrag.column, width, height);
  }
}

uint16_t EditorGuideColour(bool horizontal, int index) {
  const int middle = horizontal ? 8 : 10;
  const int stepR = horizontal ? 3 : 2, stepG = horizontal ? 0xC0 : 0x80;
  const int low = horizontal ? 0x80 : 0x40, high = horizontal ? 0x740 : 0x780;
  int R = 0, G = 0x7C0;
  uint16_t colour = 0;
  for (int i = 0; i <= index; ++i) {
    if (i < middle && G > low) { R += stepR; G -= stepG; }
    if (i > middle && G < high) { R -= stepR; G += stepG; }
    colour = i == middle ? 0xF800 : static_cast<uint16_t>(((R & 31) << 11) | (G & 0x7E0));
  }
  return colour;
}

void DrawEditorGuideLines() {
  if (!gBackBuffer) return;
  int32_t pitch = 0;
  uint16_t* memory = LockSurface(gBackBuffer, &pitch);
  if (!memory) return;
  // The lines stand at fixed 40-pixel steps, two cells at cell size 20, and do not follow zoom or
  // scrolling.
  for (int i = 0; i < 15; ++i) DrawLine16(0, 40 * i, 800, 40 * i, EditorGuideColour(true, i), memory, pitch);
  for (int i = 0; i < 20; ++i) DrawLine16(40 * i, 0, 40 * i, 599, EditorGuideColour(false, i), memory, pitch);
  UnlockSurface(gBackBuffer);
}

int32_t& EditorNumberInUse() { return gEditorSaveKind == 1 ? gEditorSaveNumber : gEditorPieceNumber; }

int GameWorld::RunClonkitEditor(const char* gridFile, int tool) {
  Player& s = EditorShape();
  // Each editor in its own mode: the level editor saves levels even after a
  // visit of the track-piece editor.
  if (tool == 1) {
    gArena.cellSize = 30;
    gEditorSaveKind = 0;
  } else {
    gEditorSaveKind = 1;
  }
  // The editor is worked with the pointer: it is turned on here, since the
  // screen the editor was opened from may have turned it off (the race does
  // so in every frame, and Shift+F9 opens the track-piece editor from there).
  gPadPointerActive = 1;
  EndEditorSaveNotice();
  // Level saving starts at the first number free in the level folder, so
  // that no level of an earlier run is saved over unasked.
  if (gEditorSaveKind == 1 && !gEditorLevelNumberChosen) ChooseEditorLevelNumber(0);
  if (!gEditorNameEntry) {
    if (RunKeys(tool, gridFile) == 0) return 0;
  }
  gArena.originX = 0;
  gArena.originY = 0;
  gArena.Draw(nullptr, 1, 0, 0, 0);
  if (gEditorNameEntry) RunNameEntry();
  s.SetShapePixel(gPointerBob.x, gPointerBob.y);
  // The shape's cell is counted from the screen's corner until the view is added: with a view
  // column of -2, screen column 5 is grid column 3. This must come before the calls below, which
  // read the grid cell.
  s.row += gArena.view[1];
  s.column += gArena.view[0];
  DrawPointer();
  EdgeScroll();
  RunMouse();
  if (Latched(kO)) --EditorNumberInUse();
  if (gInputAction == 310) {
    gInputAction = -1;
    ++EditorNumberInUse();
  } else if (Latched(kP)) {
    ++EditorNumberInUse();
  }
  if (gEditorGridLines) DrawEditorGuideLines();
  if (gEditorShowClip) {
    int x = 0, y = 0;
    s.GetShapePixelPos(&x, &y);
    DrawObjectBoard(gEditorClipboard, x, y);
  }
  DrawEditorPanel();
  if (!gEditorNameEntry && (Down(kF1) || Down(kEsc) || gPadEscape) && gKeyReleased) {
    gKeyReleased = 0;
    gPadEscape = 0;
    gEditorHelp ^= 1u;
    gEditorHelpPage = 0;
  }
  if (gEditorHelp && RunEditorHelp() == 0) return 0;
  return 1;
}
