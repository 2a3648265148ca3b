// The grid editor's frame: the scenery and the arena drawn, the block
// preview and the three buttons, the drag rectangle painted on release with
// the alternating animation phases, the right button's erase and F1's
// change of block style.
#include "scenery/editors/GridEditor.h"

#include <algorithm>
#include <cstdlib>

#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "options/ArenaCameraOptions.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

int32_t gGridEditorStage = 1;
int32_t gGridEditorBlock = 0;
int32_t gGridEditorPressLatch = 0;
int32_t gGridEditorF1Latch = 0;
int32_t gGridEditorDragPending = 0;

namespace {

constexpr int kBlocks = 112;
constexpr uint16_t kScreenFill = 0xFF00;
constexpr uint16_t kInk = 0x00FF;
constexpr uint8_t kF1 = 0x3B;

struct Drag {
  int anchorRow = 0, anchorColumn = 0, width = 0, height = 0;
} gDrag;

// The screen's name in the press record.
constexpr const char* kPressPanel = "grid editor";

// The buttons' outlines: each button is drawn, and pressed, in the box its
// outline takes ("CLEAR" stands 5 pixels above the row of "+" and "--", so
// that its outline's lower edge does not lie over theirs).
constexpr int kClearTop = 5;
Rect PlusBox() { return BoxFrameExtent(10, 30, 1, 1); }
Rect MinusBox() { return BoxFrameExtent(70, 30, 1, 1); }
Rect ClearBox() { return BoxFrameExtent(20, kClearTop, 3, 1); }

// The pointer's point in a button's box, the pointer not on Ctrl+A's
// overlay over the grid (there it is the overlay's).
bool OverBox(const Rect& r) {
  return gPointerX >= r.left && gPointerX < r.right && gPointerY >= r.top && gPointerY < r.bottom &&
         !PointerOnArenaCameraOverlayOverScreen();
}

// A button for the press record, unless Ctrl+A's overlay lies over it.
void NoteButton(const char* name, const Rect& box) {
  if (!ArenaCameraOverlayMeets(box)) NotePressable(name, kPressPanel, box);
}

// The drag's size from the anchor cell's corner to the pointer.
void Measure(int cell) {
  gDrag.width = gPointerX - gDrag.anchorColumn * cell;
  gDrag.height = gPointerY - gDrag.anchorRow * cell;
}

void Outline(int cell) {
  const int x0 = gDrag.anchorColumn * cell, y0 = gDrag.anchorRow * cell;
  const int x1 = (gDrag.width / cell + gDrag.anchorColumn) * cell;
  const int y1 = (gDrag.height / cell + gDrag.anchorRow) * cell;
  LockBackBuffer();
  if (gBackBufferMemory && gBackBuffer) {
    // The line draws unclipped: its ends are held to the back buffer.
    const int w = gBackBuffer->Width() - 1, h = gBackBuffer->Height() - 1;
    const auto cx = [w](int v) { return std::clamp(v, 0, std::max(w, 0)); };
    const auto cy = [h](int v) { return std::clamp(v, 0, std::max(h, 0)); };
    uint16_t* m = gBackBufferMemory;
    const int32_t p = gBackBufferPitch;
    DrawLine16(cx(x0), cy(y0), cx(x1), cy(y0), kInk, m, p);
    DrawLine16(cx(x0), cy(y1), cx(x1), cy(y1), kInk, m, p);
    DrawLine16(cx(x0), cy(y0), cx(x0), cy(y1), kInk, m, p);
    DrawLine16(cx(x1), cy(y0), cx(x1), cy(y1), kInk, m, p);
  }
  UnlockBackBuffer();
}

// The cells inside the released rectangle: row phase 1 for the first row,
// then 0, 2, 0, 2 ...; column phase 0, 1, 0, 1 ... from each row's first cell.
void Paint(Arena& a, int cell) {
  int w = gDrag.width / cell, h = gDrag.height / cell;
  if (w < 0) {
    gDrag.anchorColumn += w;
    w = -w;
  }
  if (h < 0) {
    gDrag.anchorRow += h;
    h = -h;
  }
  BOB* block = a.blockBobs[std::clamp(gGridEditorBlock, 0, kBlocks - 1)];
  for (int i = 0; i < h; ++i) {
    const int row = gDrag.anchorRow + i;
    const int p = i == 0 ? 1 : (i % 2 == 1 ? 0 : 2);
    for (int j = 0; j < w; ++j) {
      const int column = gDrag.anchorColumn + j;
      const int q = j % 2;
      if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) continue;
      a.grid[row][column] = p + q + 1;
      if (block && block->state && row < kCellSpriteSide && column < kCellSpriteSide) {
        SetBobAnimation(block, p + q);
        InitSpriteInstance(block, &gCellSprites[row * kCellSpriteSide + column].sprite);
      }
    }
  }
  gGridEditorDragPending = 0;
}

}  // namespace

int RunGridEditor() {
  Arena& a = gArena;
  // Under Ctrl+A's overlay the grid runs on. A press held since the pointer
  // lay on what the overlay drew (its column over the buttons) is the
  // overlay's: the press latch is cleared meanwhile, and neither the
  // buttons, a new drag nor the right button's erase take any of it.
  const bool overlayPress = PressHeldOnArenaCameraOverlay();
  if (!gMouseButtons[0]) gGridEditorPressLatch = 1;
  else if (overlayPress) gGridEditorPressLatch = 0;
  if (!gKeyState[kF1]) gGridEditorF1Latch = 1;
  if (gBackBuffer) FillSurface(gBackBuffer, kScreenFill, nullptr);
  if (gGridEditorStage == 1) {
    gGridEditorStage = 2;
    a.columns = 40;
    a.rows = 30;
    a.originX = 0;
    a.originY = 0;
    return 1;
  }
  if (gGridEditorStage != 2) return 1;
  gLevelScenery.Render(1, nullptr);
  a.Draw(gBackBuffer, 1, 0, 0, 0);
  gBoxFrames.DrawBox(30, 30, 2, 2);
  NoteBoxLines("block box", 30, 30, 2, 2, "");
  if (BOB* block = a.blockBobs[std::clamp(gGridEditorBlock, 0, kBlocks - 1)]) {
    if (block->state) {
      SetBobPosition(block, 42, 42);
      block->currFrame = 0;
      DrawBobAlpha(block, gBackBuffer, 0, 0, 0);
      NoteBob("block", *block, "");
    }
  }
  gBoxFrames.DrawBox(10, 30, 1, 1);
  gBoxFrames.DrawBox(70, 30, 1, 1);
  gBoxFrames.DrawBox(20, kClearTop, 3, 1);
  NoteBoxLines("\"+\" box", 10, 30, 1, 1, "");
  NoteBoxLines("\"--\" box", 70, 30, 1, 1, "");
  NoteBoxLines("\"CLEAR\" box", 20, kClearTop, 3, 1, "");
  DrawTextGdi("+", 18, 34, kInk, gBackBuffer, 14);
  DrawTextGdi("--", 78, 34, kInk, gBackBuffer, 14);
  DrawTextGdi("CLEAR", 30, kClearTop + 5, kInk, gBackBuffer, 14);
  NoteGdiText("+", 18, 34, 14, "");
  NoteGdiText("--", 78, 34, 14, "");
  NoteGdiText("CLEAR", 30, kClearTop + 5, 14, "");
  const Rect plusBox = PlusBox(), minusBox = MinusBox(), clearBox = ClearBox();
  NoteButton("+", plusBox);
  NoteButton("--", minusBox);
  NoteButton("CLEAR", clearBox);
  if (gKeyState[kF1] && gGridEditorF1Latch) {
    a.blockStyle = (a.blockStyle + 1) % 5;
    a.FreeBlockGraphics();
    a.LoadBlockGraphics(0);
    gGridEditorF1Latch = 0;
    gGridEditorStage = 1;
  }
  const int cell = a.cellSize;
  if (overlayPress) {
    // A drag taken onto the overlay ends there, as the frame's press
    // ownership ends it where the overlay takes the held button: what it
    // measured before is painted.
    if (gGridEditorDragPending && cell > 0) Paint(a, cell);
  } else if (gMouseButtons[0]) {
    const bool plus = OverBox(plusBox), minus = OverBox(minusBox), clear = OverBox(clearBox);
    if (plus || minus || clear) {
      if (plus && gGridEditorPressLatch) {
        NotePressTaken("+", kPressPanel, plusBox);
        gGridEditorPressLatch = 0;
        gGridEditorBlock = gGridEditorBlock >= kBlocks - 1 ? 0 : gGridEditorBlock + 1;
      }
      if (minus && gGridEditorPressLatch) {
        NotePressTaken("--", kPressPanel, minusBox);
        gGridEditorPressLatch = 0;
        gGridEditorBlock = gGridEditorBlock <= 0 ? kBlocks - 1 : gGridEditorBlock - 1;
      }
      if (clear && gGridEditorPressLatch) {
        NotePressTaken("CLEAR", kPressPanel, clearBox);
        const int rows = std::clamp(a.rows, 0, kGridRows), columns = std::clamp(a.columns, 0, kGridColumns);
        for (int r = 0; r < rows; ++r) std::fill(a.grid[r], a.grid[r] + columns, 0);
        gGridEditorPressLatch = 0;
      }
    } else if (cell > 0 && gGridEditorPressLatch) {
      gGridEditorPressLatch = 0;
      gDrag.anchorRow = gPointerY / cell;
      gDrag.anchorColumn = gPointerX / cell;
      Measure(cell);
    } else if (cell > 0) {
      Measure(cell);
      Outline(cell);
      gGridEditorDragPending = 1;
    }
  } else if (gGridEditorDragPending && cell > 0) {
    Paint(a, cell);
  }
  if (gMouseButtons[1] && cell > 0 && !overlayPress) {
    const int row = gPointerY / cell, column = gPointerX / cell;
    if (row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns) a.grid[row][column] = 0;
  }
  return 1;
}
