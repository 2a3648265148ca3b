// The Clonkit level select: three animated previews a page with a glowing
// border around the one under the pointer, a large preview of the chosen
// level beside its perfect-game top ten, paging through every built-in and
// user level, and "select" putting the chosen level into play.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "arcade/ClonkitRuns.h"
#include "arcade/boards/BrickLevel.h"
#include "arcade/boards/ObjectBoard.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/AssetScans.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "platform/Dialog.h"
#include "platform/Random.h"
#include "scenery/Backdrop.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

// Runs the level select as a small state machine held in this variable: 0 makes the preview
// surfaces, 1 draws the first page, 2 serves the pointer and keys. The first two steps take a call
// apiece and return before any control is tested. Levels are pictured by loading them into the
// shared gArena, so choosing a level overwrites its grid, and the cell size has to be set before
// such a load. Controls share gClickReady and gKeyReleased, which the one that acts clears.
// Leaving frees the surfaces and puts the state back to 0.
uint32_t gLevelSelectState = 0;
int32_t gPreviewFirst = 0;
int32_t gSelectedLevel = 0;

namespace {

BOB gPreviewSlots[3];
BOB gSelectPreview;
// A copy of the chosen level's data. The table is drawn from it, so it does not depend on what the
// arena is loaded with afterwards.
BrickLevel gSelectLevelImage{};
// Runs from 0 up to 4 and wraps. The frame to show is worked out from it, and all four previews
// share that frame.
float gPreviewFrameClock = 0.0f;
int32_t gPreviewFrame = 0;
float gGlow[3] = {10.0f, 10.0f, 10.0f};
int32_t gGlowChannel = 0;
float gGlowStep = 0.25f;
uint16_t gGlowColour = 0;

constexpr int kDikEsc = 0x01, kDikLeft = 0xCB, kDikRight = 0xCD;

float U() { return gUiScale > 0.0f ? gUiScale : 1.0f; }
// Truncates toward zero: at a scale of 1.25, S(5) is 6, not 6.25.
int S(float v) { return static_cast<int>(v * U()); }

// The right and bottom edges are excluded, so rectangles that touch do not both hold the same
// pixel.
bool Holds(int x, int y, int w, int h) {
  return gPointerX >= S(x) && gPointerX < S(x + w) && gPointerY >= S(y) && gPointerY < S(y + h);
}
// Tests the click without spending it. A caller that acts on it must clear gClickReady, or later
// tests in the same frame would see the same click.
bool LeftClick() { return gMouseButtons[0] && gClickReady; }

int TotalLevels() {
  return std::clamp(gBuiltinClonkitLevels, 0, kClonkitLevels) + std::max(gUserLevelCount, 0);
}

// Resetting the state makes the next call build the surfaces again. This also runs after a
// creation that failed halfway, when some of these were not made.
void FreePreviews() {
  for (BOB& b : gPreviewSlots) DestroyBob(&b);
  DestroyBob(&gSelectPreview);
  gLevelSelectState = 0;
}

// Tries video memory first and falls back to system memory; false means that both failed.
bool MakePreview(BOB* bob, int width, int height) {
  constexpr uint32_t kAttr = BobAttrMultiFrame | BobAttrVisible;
  if (CreateBob(bob, 0, 0, width, height, 3, kAttr, kVideoMemory, 0xF81F, 16)) return true;
  return CreateBob(bob, 0, 0, width, height, 3, kAttr, kSystemMemory, 0xF81F, 16) != 0;
}

void ClearFrames(BOB& bob) {
  for (int f = 0; f < 3; ++f)
    if (bob.frames[f]) FillSurface(bob.frames[f], 0, nullptr);
}

// Loads a level into the emptied arena and draws it into the three frames.
bool RenderLevel(BOB& bob, int level) {
  Arena& a = gArena;
  // Clearing comes before the range check, so a level number out of range leaves a blank picture
  // instead of the previous level's.
  ClearFrames(bob);
  ClearArenaGrid();
  if (level < 0 || level >= TotalLevels()) return false;
  const int loaded = a.LoadBrickLevel(BrickLevelFile(level, false).c_str(), 0);
  a.originX = a.originY = 0;
  for (int f = 0; f < 3; ++f)
    if (bob.frames[f]) a.Draw(bob.frames[f], 0, 0, 0, 1);
  return loaded == 1;
}

// Shows `level` in the large preview, with its table.
void ChooseLevel(int level) {
  Arena& a = gArena;
  // The 400 by 300 preview at 10 a cell holds 40 by 30 cells, the same as a 200 by 150 one at 5.
  a.cellSize = S(10);
  if (RenderLevel(gSelectPreview, level) && a.brickLevel) {
    gSelectLevelImage = *a.brickLevel;
  } else {
    // A zeroed image has no used entries, so DrawTable writes "none" in its rows.
    std::memset(&gSelectLevelImage, 0, sizeof gSelectLevelImage);
  }
  gSelectedLevel = level;
}

void FirstRender() {
  Arena& a = gArena;
  int shown[3];
  gPreviewFirst = FirstPreviewPage(gClonkit.clonkitLevel, TotalLevels(), shown);
  // Has to be set before the loop and not after ChooseLevel, which changes it to S(10).
  a.cellSize = S(5);
  for (int k = 0; k < 3; ++k) {
    // A negative entry marks a slot that has no level to show.
    if (shown[k] < 0) {
      ClearFrames(gPreviewSlots[k]);
      continue;
    }
    RenderLevel(gPreviewSlots[k], shown[k]);
  }
  ChooseLevel(gClonkit.clonkitLevel);
  gLevelSelectState = 2;
}

// Moves one colour channel at a time. With F at 1, a channel at 10 climbs by 0.25 until the 85th
// step would give 31.25; it is clamped to 31 and a channel is drawn at random. If that is the same
// one, now at 31, it goes down; one still at 10 goes up. With nothing hovered all three rest at
// 10, but the channel and the step's sign are kept.
void UpdateGlow(int hovered) {
  if (hovered < 0) {
    gGlow[0] = gGlow[1] = gGlow[2] = 10.0f;
  } else {
    const float F = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
    gGlowChannel = std::clamp(gGlowChannel, 0, 2);
    float& g = gGlow[gGlowChannel];
    g += gGlowStep / F;
    if (g > 31.0f || g < 0.0f) {
      g = std::clamp(g, 0.0f, 31.0f);
      gGlowChannel = plat::Random() % 3;
      gGlowStep = gGlow[gGlowChannel] < 15.0f ? 0.25f : -0.25f;
    }
  }
  gGlowColour = PackColor(static_cast<int>(gGlow[0]), static_cast<int>(gGlow[1]), static_cast<int>(gGlow[2]));
}

void DrawPreview(BOB& bob, int x, int y, int width, int height) {
  if (bob.state == 0 || !gBackBuffer) return;
  bob.currFrame = std::clamp(gPreviewFrame, 0, 2);
  SetBobPosition(&bob, x, y);
  DrawBobScaled(&bob, width, height, gBackBuffer, 0);
}

// The large preview's top ten of the perfect game.
void DrawTable() {
  BitmapFont& font = gFrontEnd.font;
  const int left = S(440), top = S(20);
  if (!gBackBuffer) return;
  FillRectangle(left, top, S(780), S(380), 0, gBackBuffer);
  // The star layers are clipped to the panel while they are drawn, and the saved list is put back
  // so that the text and later drawing are not cut.
  const std::vector<Rect> kept = gBackBuffer->ClipList();
  gBackBuffer->SetClipList({Rect{left, top, S(780), S(380)}});
  ScrollBackground(6, 4.0f, 1);
  DrawBackground(1, 1);
  gBackBuffer->SetClipList(kept);
  font.DrawText("name", left + S(40), top + S(5), S(24), 1, 1, 0);
  font.DrawText("time", left + S(255), top + S(5), S(24), 1, 1, 0);
  for (int r = 0; r < kTopTen; ++r) {
    const int y = top + S(30) + r * S(34);
    char label[16];
    std::snprintf(label, sizeof label, "%d.", r + 1);
    font.DrawText(label, left + S(8), y, S(24), 1, 1, 0);
    const LevelScoreEntry& e = gSelectLevelImage.perfectTable[r];
    if (!e.used) {
      font.DrawText("none", left + S(50), y, S(24), 1, 1, 0);
      font.DrawText("none", left + S(253), y, S(23), 1, 1, 0);
    } else {
      char name[sizeof e.name];
      // The stored name may fill its field with no terminator, so its length is bounded by the
      // field size.
      std::snprintf(name, sizeof name, "%.*s", static_cast<int>(strnlen(e.name, sizeof e.name)), e.name);
      int size = S(24);
      while (size > 1 && font.MeasureText(name, size) > S(155)) --size;
      // A shrunken name is moved down to sit level with the row: at scale 1, size 14 instead of 24
      // gives 0.7 * 10 = 7 pixels.
      font.DrawText(name, left + S(50), y + static_cast<int>(0.7f * static_cast<float>(S(24) - size)), size, 1, 1, 0);
      font.DrawDecimal(std::isfinite(e.time) ? e.time : 0.0f, left + S(253), y, S(23), 1, 0, 0, 0);
    }
  }
  // A non-null pointer means the buffer was locked on entry. The lock is then left in place at the
  // end, since it belongs to the caller.
  const bool wasLocked = gBackBufferMemory != nullptr;
  LockBackBuffer();
  if (uint16_t* memory = gBackBufferMemory) {
    const uint16_t line = PackColor(20, 40, 24);
    // Nine lines part ten rows. At scale 1 the first is at 20 + 30 + 25 = 75 and the last at 347.
    for (int r = 0; r < 9; ++r) {
      const int y = top + S(30) + r * S(34) + S(25);
      DrawLine16(left + S(4), y, S(776), y, line, memory, gBackBufferPitch);
    }
    DrawLine16(left, top, S(779), top, line, memory, gBackBufferPitch);
    DrawLine16(left, S(379), S(779), S(379), line, memory, gBackBufferPitch);
    DrawLine16(left, top, left, S(379), line, memory, gBackBufferPitch);
    DrawLine16(S(779), top, S(779), S(379), line, memory, gBackBufferPitch);
  }
  if (!wasLocked) UnlockBackBuffer();
}

// A word that takes a click: drawn, lit and pressed in its hover
// rectangle, grown to hold its letters where they stand outside it.
bool Button(const char* text, int x, int y, int w, int h, int size) {
  const Rect box = TextControlBox(gFrontEnd.font, text, S(x + 5), S(y), S(size), Rect{S(x), S(y), S(x + w), S(y + h)});
  const bool over = gPointerX >= box.left && gPointerX < box.right && gPointerY >= box.top && gPointerY < box.bottom;
  gFrontEnd.font.DrawText(text, S(x + 5), S(y), S(size), 1, over ? 3 : 1, 0);
  NotePressable(text, "", box);
  if (over && LeftClick()) {
    NotePressTaken(text, "", box);
    gClickReady = 0;
    return true;
  }
  return false;
}

// The direction is 3 for back and 4 for forward. The cell size is set again because a level chosen
// earlier in the same frame leaves it at S(10).
void TurnPage(int direction) {
  gArena.cellSize = S(5);
  gPreviewFirst = gArena.RenderLevelPreviews(gPreviewSlots, direction, gPreviewFirst);
}

}  // namespace

// Returns 1 to stay on the screen and 0 when it is left or could not be set up. A nonzero
// `release` just frees the surfaces and returns 1. The other paths put the cell size back to S(20)
// before returning, as drawing previews changes it.
int RunClonkitLevelSelect(GameWorld& w, int release) {
  Arena& a = gArena;
  if (release != 0) {
    FreePreviews();
    return 1;
  }
  a.cellSize = S(5);
  DrawTiledBackdrop();

  if (gLevelSelectState == 0) {
    // One attempt: without its previews the screen cannot work.
    bool made = true;
    // The && stops at the first failure, so no further surface is tried.
    for (BOB& b : gPreviewSlots) made = made && MakePreview(&b, S(200), S(150));
    made = made && MakePreview(&gSelectPreview, S(400), S(300));
    if (!made) {
      FreePreviews();
      plat::ShowError("The level previews could not be made.");
      a.cellSize = S(20);
      return 0;
    }
    for (BOB& b : gPreviewSlots) ClearFrames(b);
    gLevelSelectState = 1;
    a.cellSize = S(20);
    return 1;
  }
  if (gLevelSelectState == 1) {
    FirstRender();
    a.cellSize = S(20);
    return 1;
  }

  // The three previews: each drawn in its glowing frame, and lit and
  // pressed on the preview it is drawn as.
  static const char* const kPreviews[3] = {"preview 1", "preview 2", "preview 3"};
  for (int k = 0; k < 3; ++k) {
    if (gPreviewFirst + k < TotalLevels())
      NotePressable(kPreviews[k], "", Rect{S(55 + 250 * k), S(400), S(255 + 250 * k), S(550)});
  }
  int hovered = -1;
  for (int k = 0; k < 3 && hovered < 0; ++k)
    if (Holds(55 + 250 * k, 400, 200, 150)) hovered = k;
  UpdateGlow(hovered);
  if (hovered >= 0 && LeftClick()) {
    NotePressTaken(kPreviews[hovered], "", Rect{S(55 + 250 * hovered), S(400), S(255 + 250 * hovered), S(550)});
    const int level = gPreviewFirst + hovered;
    if (level >= 0 && level < TotalLevels()) ChooseLevel(level);
    gClickReady = 0;
  }
  const float F = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
  // The frames play 0, 1, 2, 1. With F at 1 each of these four phases lasts four calls, so the
  // cycle takes 16.
  gPreviewFrameClock += 0.25f / F;
  if (gPreviewFrameClock >= 4.0f) gPreviewFrameClock = 0.0f;
  gPreviewFrame = gPreviewFrameClock < 1.0f ? 0 : gPreviewFrameClock < 2.0f ? 1 : gPreviewFrameClock < 3.0f ? 2 : 1;

  for (int k = 0; k < 3; ++k) {
    const int x = S(55 + 250 * k), y = S(400);
    // The fill reaches 5 units past the preview on each side and the preview is drawn over it,
    // which leaves a ring. It is black when the preview is not hovered.
    if (gBackBuffer)
      FillRectangle(x - S(5), y - S(5), x + S(205), y + S(155), k == hovered ? gGlowColour : 0, gBackBuffer);
    DrawPreview(gPreviewSlots[k], x, y, S(200), S(150));
  }
  DrawPreview(gSelectPreview, S(20), S(35), S(400), S(300));
  DrawTable();

  bool leave = false;
  // The four buttons are run into variables first, so that all are drawn whichever of them or of
  // the keys acts below.
  const bool previous = Button("previous", 10, 565, 140, 30, 28);
  const bool next = Button("next", 705, 565, 70, 30, 28);
  const bool select = Button("select", 150, 345, 110, 30, 28);
  const bool exit = Button("exit", 355, 565, 70, 30, 28);
  if (next || (gKeyState[kDikRight] && gKeyReleased)) {
    gKeyReleased = 0;
    TurnPage(4);
  } else if (previous || (gKeyState[kDikLeft] && gKeyReleased)) {
    gKeyReleased = 0;
    TurnPage(3);
  }
  if (select) {
    SwapClonkitLevel(w, gSelectedLevel);
    leave = true;
  }
  if (exit || (gKeyState[kDikEsc] && gEscReady) || gPadEscape) {
    if (gKeyState[kDikEsc]) gEscReady = 0;
    gPadEscape = 0;
    leave = true;
  }
  // Comes before the exit test so that leaving also restores the cell size.
  a.cellSize = S(20);
  if (leave) {
    FreePreviews();
    return 0;
  }
  return 1;
}
