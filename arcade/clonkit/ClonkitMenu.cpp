// The Clonkit menu between levels and while paused: the level's picture in
// the arena area, the playback of a top-ten game, the buttons under the
// arena and at the right, the top-ten list (or a finished level's results)
// and the time panels. The screen's handler acts on the code it returns.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "arcade/Tournament.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "scenery/Backdrop.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameWorld.h"

// Draws the Clonkit menu and reports what the pointer is on. RunClonkitMenu layers the backdrop,
// arena, playback paddles, buttons, side list and time panels in that order, and returns a
// button's code while it is merely hovered, but 7 for a top-ten row only once it is clicked. While
// clonkitLevelState is 2 the results take the list's place and the buttons do not answer. The
// boxes used for hit tests are also what the press record is given, so the two have to change
// together. This variable picks what the list shows: 0 for names, 1 for times.
uint32_t gTopTenShowTimes = 0;
// Counts up to 90 before the list flips between names and times.
float gTopTenFlipClock = 0.0f;
// Set when the results of the record level are dismissed in a tournament, together with a returned
// code of 4, the exit button's.
uint32_t gClonkitForceResult = 0;

namespace {

float U() { return gUiScale > 0.0f ? gUiScale : 1.0f; }
int S(float v) { return static_cast<int>(v * U()); }

bool Holds(int x, int y, int w, int h) {
  return gPointerX >= S(x) && gPointerX < S(x + w) && gPointerY >= S(y) && gPointerY < S(y + h);
}

bool LeftClick() { return gMouseButtons[0] && gClickReady; }

// One menu button in unscaled units. `code` is the value the menu returns and also the index into
// kButtonNames, so the two tables must agree. A button of one line has a null second text. hx to
// hh give the least area that takes the pointer.
struct MenuButton {
  int code;
  struct Label {
    const char* text;
    int x, y, size;
  } labels[2];
  int hx, hy, hw, hh;
};

// The buttons' names in the press record.
constexpr const char* kButtonNames[] = {"high scores", "retexturize", "next level", "previous level",
                                        "exit",        "resume game", "restart game"};
constexpr const char* kTopTenRows[10] = {"top ten 1", "top ten 2", "top ten 3", "top ten 4", "top ten 5",
                                         "top ten 6", "top ten 7", "top ten 8", "top ten 9", "top ten 10"};

// Each top-ten row's box as the pointer is tested in it this frame (the
// names and the times take turns), for the press record.
Rect gTopTenBoxes[10] = {};

Rect Box(int x, int y, int w, int h) { return Rect{S(x), S(y), S(x + w), S(y + h)}; }

// The order matters: both the menu and ClonkitMenuButtonAt take the first button whose box holds
// the point.
constexpr MenuButton kButtons[] = {
    {0, {{"high", 25, 508, 28}, {"scores", 10, 535, 28}}, 10, 508, 100, 60},
    {1, {{"re", 195, 508, 28}, {"texturize", 135, 538, 26}}, 135, 508, 135, 60},
    {2, {{"next", 315, 508, 28}, {"level", 305, 538, 28}}, 305, 508, 90, 60},
    {3, {{"previous", 430, 508, 28}, {"level", 450, 538, 28}}, 420, 508, 135, 60},
    {4, {{"exit", 700, 535, 38}, {nullptr, 0, 0, 0}}, 700, 535, 80, 36},
    {5, {{"resume", 650, 330, 30}, {"game", 665, 360, 30}}, 650, 330, 120, 50},
    {6, {{"restart", 650, 415, 29}, {"game", 670, 445, 29}}, 650, 415, 120, 50},
};

// The one box a button is drawn, lit and pressed in: its hover rectangle,
// grown to hold its lines of text where their letters stand outside it.
Rect ButtonBox(const MenuButton& b) {
  Rect box = Box(b.hx, b.hy, b.hw, b.hh);
  for (const auto& l : b.labels) {
    if (l.text) box = UnionOf(box, FontTextBox(gFrontEnd.font, l.text, S(l.x), S(l.y), S(l.size)));
  }
  return box;
}
bool In(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The slot number is clamped to 0 to 2, so an unset or stray one still gives an existing slot.
TournamentSlot& Slot() { return gTournamentSave.slots[std::clamp(gTournamentSlot, 0, 2)]; }

// The 16 cells are a 4 by 4 mask stored row by row: cell 6 is column 2, row 1, which at a cell
// size of 16 is drawn 32 pixels right and 16 down.
void DrawPaddle(const Player& p, BOB* bob) {
  if (!bob || !gBackBuffer) return;
  int x, y;
  p.GetShapePixelPos(&x, &y);
  const int cs = p.arena ? p.arena->cellSize : 20;
  for (int i = 0; i < 16; ++i) {
    if (!p.cells[i]) continue;
    bob->x = x + (i % 4) * cs;
    bob->y = y + (i / 4) * cs;
    DrawBobScaled(bob, cs, cs, gBackBuffer, 0);
  }
}

// The playback's paddles: their pace by the speed, their sign kept.
void MovePaddles(GameWorld& w) {
  Arena& a = gArena;
  // The third paddle runs at twice the pace of the others: at playback speed 3 they go 12, 12 and
  // 24.
  const float pace[3] = {4.0f, 4.0f, 8.0f};
  for (int i = 1; i <= 3; ++i) {
    Player* p = w.players[i];
    if (!p) continue;
    const float v = pace[i - 1] * static_cast<float>(gPlaybackSpeed);
    // Just the size is replaced, so a paddle that has turned round keeps its new direction. A
    // velocity of exactly 0 becomes positive.
    p->velocityX = p->velocityX < 0.0f ? -v : v;
    w.Clonkit_MoveBalls(p, 1, 0, a.PlayRows() - 1, 0, a.PlayColumns(), 0);
    DrawPaddle(*p, a.blockBobs[i == 3 ? 40 : 20]);
  }
  char text[16];
  std::snprintf(text, sizeof text, "x%d", gPlaybackSpeed);
  gFrontEnd.font.DrawText(text, S(25), S(25), S(28), 1, 1, 0);
}

// The list panel's backdrop: black with the star layers scrolling inside it.
void DrawListPanel() {
  if (!gBackBuffer) return;
  FillRectangle(S(650), S(80), S(790), S(320), 0, gBackBuffer);
  // The clip list is shared by all drawing to the back buffer, so it is saved here and put back
  // once the stars are drawn.
  const std::vector<Rect> kept = gBackBuffer->ClipList();
  gBackBuffer->SetClipList({Rect{S(650), S(80), S(790), S(320)}});
  ScrollBackground(6, 4.0f, 1);
  DrawBackground(1, 1);
  gBackBuffer->SetClipList(kept);
}

// The largest size from `base` down at which the name is at most 90 wide.
int FitName(const char* name, int base) {
  // `base` is already in scaled pixels, so the limit it is measured against is scaled too. The
  // search stops at 1 even if the name is still too wide.
  int size = base;
  while (size > 1 && gFrontEnd.font.MeasureText(name, size) > S(90)) --size;
  return size;
}

// The top-ten list; returns 7 when a highlighted row is clicked.
int DrawTopTen(bool buttonLit) {
  ClonkitState& k = gClonkit;
  BitmapFont& font = gFrontEnd.font;
  const float F = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
  // Divided by the speed factor: at F = 1 the list flips after 90 calls, at F = 2 after 180.
  // Taking off 90 instead of zeroing keeps the remainder.
  gTopTenFlipClock += 1.0f / F;
  if (gTopTenFlipClock >= 90.0f) {
    gTopTenShowTimes ^= 1u;
    gTopTenFlipClock -= 90.0f;
  }
  // The rows are unevenly spaced, as the first three and the last are drawn larger than those
  // between.
  static const int kRowY[kTopTen] = {90, 120, 150, 175, 195, 215, 235, 255, 275, 300};
  for (int r = 0; r < kTopTen; ++r) {
    char label[16];
    std::snprintf(label, sizeof label, "%d.", r + 1);
    font.DrawText(label, S(652), S(kRowY[r]), S(r < 3 || r == 9 ? 18 : 15), 1, 1, 0);
  }
  const int table = k.topTenTable == 1 ? 1 : 0;
  // A lit button takes precedence, so the heading does not answer to the same pointer position.
  const bool headLit = !buttonLit && k.clonkitLevelState != 2 && Holds(640, 40, 160, 40);
  font.DrawText(table == 0 ? "perfect game" : "1 - ball down", S(643), S(40), S(20), 1, headLit ? 3 : 1, 0);
  font.DrawText("high scores", S(653), S(62), S(20), 1, headLit ? 3 : 1, 0);
  // The heading switches the list: its two lines, where its press is tried.
  if (k.clonkitLevelState != 2) NotePressable("top ten heading", "", Box(640, 40, 160, 40));
  if (headLit && LeftClick()) {
    NotePressTaken("top ten heading", "", Box(640, 40, 160, 40));
    gClickReady = 0;
    k.topTenTable = table == 0 ? 1 : 0;
  }
  int result = -1;
  // Reads the table choice again, so a click on the heading changes the rows in this same frame
  // while the heading's words follow in the next.
  const LevelScoreEntry* rows = k.menuTopTen[k.topTenTable == 1 ? 1 : 0];
  for (int r = 0; r < kTopTen; ++r) {
    const bool small = r >= 3 && r <= 8;
    const int x = r == 9 ? 680 : 675;
    const int y = kRowY[r];
    const LevelScoreEntry& e = rows[r];
    if (!e.used) {
      font.DrawText("none", S(x), S(r == 9 ? 300 : y), S(small ? 15 : 17), 1, 1, 0);
      // An empty row gets no box and cannot be clicked, so playbackEntry is never set to one here.
      continue;
    }
    char name[sizeof e.name];
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(strnlen(e.name, sizeof e.name)), e.name);
    const int size = FitName(name, S(small ? 14 : 17));
    // Lowers a shrunken name toward the middle of its row. At scale 1, a first-row name cut from
    // 17 to 13 moves 4 * 0.7 = 2.8, truncated to 2 pixels.
    const float drop = static_cast<float>(S(17) - size) * (r == 0 ? 0.7f : 0.5f);
    const int nameY = S(y) + static_cast<int>(drop);
    bool lit;
    // Has to match the tests of `lit` below: in the names view the box follows the lowered name,
    // in the times view it stays fixed to the row.
    gTopTenBoxes[r] = gTopTenShowTimes == 0 ? Rect{S(x), nameY, S(x + 125), nameY + S(small ? 16 : 20)}
                      : r == 9             ? Box(675, 295, 150, 15)
                                           : Box(675, y, 125, small ? 16 : 15);
    NotePressable(kTopTenRows[r], "", gTopTenBoxes[r]);
    if (gTopTenShowTimes == 0) {
      lit = gPointerX >= S(x) && gPointerX < S(x + 125) && gPointerY >= nameY &&
            gPointerY < nameY + S(small ? 16 : 20);
      font.DrawText(name, S(x), nameY, size, 1, lit ? 3 : 1, 0);
    } else {
      lit = r == 9 ? Holds(675, 295, 150, 15) : Holds(675, y, 125, small ? 16 : 15);
      // In the times view the row under the pointer shows its name instead, so it can be seen
      // whose game a click will play.
      if (lit) {
        font.DrawText(name, S(x), nameY, size, 1, 3, 0);
      } else {
        const float t = std::isfinite(e.time) ? e.time : 0.0f;
        font.DrawDecimal(t, S(x), S(y), S(small ? 15 : 17), 1, 1, 0, 0);
      }
    }
    if (lit && LeftClick()) {
      // The row goes back through playbackEntry, since the code 7 is the same for all ten.
      result = 7;
      k.playbackEntry = r;
    }
  }
  return result;
}

// Takes raw pixels, unlike the rest of the menu, whose positions go through S().
void Panel(int l, int t, int r, int b) { FillRectangle(l, t, r, b, 0, gBackBuffer); }

// The running time, the best split and the tournament split, at fixed pixels.
void DrawTimePanels() {
  ClonkitState& k = gClonkit;
  const float savedScale = gUiScale;
  // The font calls below run at a fixed scale so the text fits panels given in raw pixels. Every
  // path must reach the restore at the end, or the whole interface would stay at 0.8.
  gUiScale = 0.8f;
  BitmapFont& font = gFrontEnd.font;
  const bool recordLevel = k.brickLevel.levelNumber == kRecordLevel;
  const TournamentSlot& slot = Slot();
  if (recordLevel) {
    Panel(12, 1, 96, 14);
    // Once the level's time is in the total it must not be added again: a total of 300 and a last
    // time of 20 show 320 before, and the total of 320 alone after.
    const float shown = k.levelTimeInTotal ? slot.totalTime : slot.totalTime + k.lastLevelTime;
    font.DrawDecimal(shown, 16, 2, 14, 1, 1, 0, 0);
  } else {
    Panel(12, 1, 72, 14);
    font.DrawDecimal(ReadStopwatchMinutes(0), 16, 0, 16, 1, 1, 0, 0);
  }
  const LevelScoreEntry& p0 = k.brickLevel.perfectTable[0];
  const LevelScoreEntry& b0 = k.brickLevel.ballDownTable[0];
  if (p0.used) {
    Panel(488, 1, 560, 14);
    Panel(560, 6, 568, 9);
    Panel(568, 1, 632, 14);
    font.DrawText("best split", 492, 4, 9, 1, 1, 0);
    if (!recordLevel) {
      // The ball-down time counts when it is the faster one. With 1.5 perfect, 1.2 ball-down and
      // 1.0 on the stopwatch, the split shown is 0.2.
      const float best = b0.used && b0.time < p0.time ? b0.time : p0.time;
      const float value = best - ReadStopwatchMinutes(0);
      // A split of exactly 0 draws nothing; a negative one is drawn with one more flag set.
      if (value > 0.0f) font.DrawDecimal(value, 576, 2, 14, 1, 1, 0, 0);
      if (value < 0.0f) font.DrawDecimal(value, 576, 2, 14, 1, 1, 1, 0);
    } else {
      // On the record level the whole run's time decides whether anything is drawn, but the number
      // drawn is this level's own split.
      const float compared = slot.totalTime + k.lastLevelTime;
      const float value = k.splitReference - k.lastLevelTime;
      if (compared != p0.time) font.DrawDecimal(value, 576, 2, 14, 1, 1, value < 0.0f, 0);
    }
  }
  if (gTournamentOn == 1) {
    if (k.levelCompleteState == 1) {
      // The level-complete picture is drawn at the real scale, so the fixed one is lifted around
      // the call.
      gUiScale = savedScale;
      DrawClonkitLevelComplete();
      gUiScale = 0.8f;
    }
    const float d = std::fabs(std::trunc(k.splitReferenceSum - slot.totalTime));
    // The panel widens with the size of the difference: 5 ends it at 408, 50 at 424 and 250 at
    // 432.
    const int end = d > 100.0f ? 432 : d > 10.0f ? 424 : 408;
    Panel(256, 1, 336, 14);
    Panel(336, 6, 348, 9);
    Panel(348, 1, end, 14);
    font.DrawText("quorvel split", 260, 4, 9, 1, 1, 0);
    const float value = (k.splitReference + k.splitReferenceSum) - (k.slotTotalAtStart + k.lastLevelTime);
    font.DrawDecimal(value, 358, 2, 14, 1, 1, 1, 0);
  }
  gUiScale = savedScale;
}

}  // namespace

void DrawTiledBackdrop() {
  if (!gBackBuffer) return;
  BOB& tile = gFrontEnd.textBackdrop;
  if (tile.state == 0 || tile.width <= 0 || tile.height <= 0) return;
  // At scale 1 this lays four tiles of 400 by 300 over the 800 by 600 screen.
  for (int y = 0; y < S(600); y += S(300)) {
    for (int x = 0; x < S(800); x += S(400)) {
      SetBobPosition(&tile, x, y);
      DrawBobScaled(&tile, S(400), S(300), gBackBuffer, 0);
    }
  }
  // The tile belongs to the front end and is shared, so its position is put back to the corner.
  SetBobPosition(&tile, 0, 0);
}

// For code 7 it uses the row and box left by the last DrawTopTen, so it has to be called after the
// menu has run. A code that matches no button, such as -1, notes nothing.
void NoteClonkitMenuPress(int code) {
  if (!PressRecordOn()) return;
  if (code == 7) {
    const int r = std::clamp(gClonkit.playbackEntry, 0, kTopTen - 1);
    NotePressTaken(kTopTenRows[r], "", gTopTenBoxes[r]);
    return;
  }
  for (const MenuButton& b : kButtons) {
    if (b.code == code) NotePressTaken(kButtonNames[code], "", ButtonBox(b));
  }
}

// Uses the same boxes and order as the menu but does not look at clonkitLevelState, so it also
// answers while the results are up. Returns -1 when no button is there.
int ClonkitMenuButtonAt(int x, int y) {
  for (const MenuButton& b : kButtons) {
    if (In(ButtonBox(b), x, y)) return b.code;
  }
  return -1;
}

int RunClonkitMenu(GameWorld& w, int /*flag*/) {
  ClonkitState& k = gClonkit;
  Arena& a = gArena;
  FrontEnd& fe = gFrontEnd;
  // The arena is drawn here at 16 pixels a cell. The picture's target rectangle, the arena and the
  // playback all need this value, so it comes first.
  a.cellSize = 16;
  if (gBackBuffer) {
    DrawTiledBackdrop();
    if (k.clonkitBackdrop) {
      const Rect src{0, 0, k.clonkitBackdrop->Width(), k.clonkitBackdrop->Height()};
      const Rect dst{0, 0, a.PlayColumns() * a.cellSize, a.PlayRows() * a.cellSize};
      gBackBuffer->Blit(&dst, *k.clonkitBackdrop, &src, 0);
    }
  }
  if (k.playbackOn == 1) RunClonkitPlayback(w);
  a.originX = a.originY = 0;
  a.Draw(nullptr, 1, 0, 0, 0);
  // Comes after the arena so that the paddles lie on top, and before the button loop, which
  // changes the cell size.
  if (k.playbackOn == 1) MovePaddles(w);

  // The buttons: the first under the pointer is lit and answers.
  int result = -1;
  BitmapFont& font = fe.font;
  for (const MenuButton& b : kButtons) {
    // The last level's time is drawn above the "resume" button. The cell size set here is what the
    // arena is left with when the menu returns.
    if (b.code == 5) {
      a.cellSize = 20;
      font.DrawDecimal(k.lastLevelTime, S(670), S(5), S(35), 1, 1, 0, 0);
    }
    // A button is drawn as its one or two lines of text, and is lit and
    // pressed in the one box of its hover rectangle and their letters.
    const Rect box = ButtonBox(b);
    // `result` is still -1 just for the first hit, so at most one button is lit.
    const bool lit = result == -1 && k.clonkitLevelState != 2 && In(box, gPointerX, gPointerY);
    if (lit) result = b.code;
    for (const auto& l : b.labels) {
      if (l.text) font.DrawText(l.text, S(l.x), S(l.y), S(l.size), 1, lit ? 3 : 1, 0);
    }
    if (k.clonkitLevelState != 2) NotePressable(kButtonNames[b.code], "", box);
  }

  DrawListPanel();
  if (gSmallMode == 0) {
    gBoxFrames.DrawEdge(0, 0, 1, 24, 1, 1);
    gBoxFrames.DrawEdge(S(635), 0, 1, 24, 1, 1);
    gBoxFrames.DrawEdge(0, 0, 32, 1, 1, 0);
    gBoxFrames.DrawEdge(0, S(475), 32, 1, 1, 0);
  }

  if (k.clonkitLevelState == 2) {
    if (ShowClonkitResults(k.clonkitResultRank) == 0) {
      // The record level ends a tournament run, so this returns at once, without drawing the time
      // panels.
      if (gTournamentOn == 1 && k.clonkitLevel == kRecordLevel) {
        gClonkitForceResult = 1;
        return 4;
      }
      gClonkitScreen = 1;
      k.levelCompleteState = 2;
      ShowClonkitSplits(w, 1, 0);
      // Bounded by the grid array's own size as well as the play area, so the fill cannot run past
      // the array.
      const int rows = std::min(a.PlayRows(), kGridRows), columns = std::min(a.PlayColumns(), kGridColumns);
      for (int r = 0; r < rows; ++r) std::fill(a.grid[r], a.grid[r] + columns, 0);
    }
  } else {
    const int row = DrawTopTen(result != -1);
    // A clicked row replaces any button code found above.
    if (row == 7) result = 7;
  }
  DrawTimePanels();
  return result;
}
