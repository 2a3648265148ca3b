// The race state and the in-race menu: the race's commands and settings,
// the players' key labels, a miniature of the track that the pointer
// scrolls, and the track's top ten, whose rows race that entry again.
#include "arcade/VeloxaRace.h"

#include <algorithm>
#include <cmath>

#include "arcade/veloxa/Veloxa.h"
#include "engine/BoxFrames.h"
#include "engine/FrameTiming.h"
#include "scenery/Backdrop.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "tumblix/GameWorld.h"
#include "options/MusicOptions.h"
#include <cstdio>
#include <cstring>

RaceRun gRaceRun;
int32_t gRaceOption = 0;
uint32_t gRaceTablesView = 0;

void ClearRaceTarget() {
  gRaceRun.targetOn = 0;
  gRaceRun.targetPick = -1;
  gRaceRun.targetOpponent = 0;
  gRaceRun.targetTime = 0.0f;
}

void SetRaceTarget(int pick, int32_t opponent, float frames) {
  gRaceRun.targetOn = 1;
  gRaceRun.targetPick = pick;
  gRaceRun.targetOpponent = opponent;
  gRaceRun.targetTime = frames / 30.0f;
}

int32_t gRaceSliderX = 65;
uint32_t gRaceKnobHeld = 0;
int32_t gRaceTableBlink = 0;
float gRaceTableBlinkTime = 0;
float gRacePreviewCarry = 0;
int32_t gRaceKeyPick = 0;

bool RaceEntryFilled(const HighScoreEntry& entry) {
  const float t = entry.stats.landingSeconds;
  return std::isfinite(t) && t > 0.1f;
}

namespace {

int S(double v) { return static_cast<int>(v * gUiScale); }

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, S(x), S(y), S(w), S(h)) != 0; }
bool OverBox(const Rect& r) { return BobOverlapsRect(&gPointerBob, r.left, r.top, r.Width(), r.Height()) != 0; }
// A layout rectangle in pixels, as Over tests it.
Rect Box(int x, int y, int w, int h) { return Rect{S(x), S(y), S(x) + S(w), S(y) + S(h)}; }

bool Clicked() { return gMouseButtons[0] != 0 && gClickReady == 1; }

const HighScoreEntry* TableRow(int row) {
  const FrontEnd& fe = gFrontEnd;
  if (row < 0 || row > 9 || fe.racingTableIndex < 0 || (fe.racingTableIndex + 1) * 10 > kRacingHighScoreEntries)
    return nullptr;
  return &fe.racingScoreTables[fe.racingTableIndex * 10 + row];
}

bool Filled(int row) {
  const HighScoreEntry* e = TableRow(row);
  return e && RaceEntryFilled(*e);
}

float RowTarget(int row) {
  const HighScoreEntry* e = TableRow(row);
  return e ? static_cast<float>(e->stats.playSeconds) / 30.0f : 0.0f;
}

// The track's miniature in the band at the bottom, scrolled by the pointer.
void DrawPreview() {
  Arena& a = gArena;
  const int saved = a.cellSize;
  const bool full = gVeloxa.fullHeight != 0;
  a.cellSize = full ? 10 : 20;
  const int top = full ? 395 : 390;
  gScreenRect = Rect{0, S(390), S(800), S(590)};
  DrawBackground(1, 1);
  gScreenRect.top = S(380);
  const int first = std::clamp(a.view[0], 0, kTrackColumns - 1);
  DrawVeloxaTrack(nullptr, first, 0, top);
  gScreenRect = Rect{S(600), S(10), S(790), S(360)};
  ScrollBackground(6, 4.0f, 2);
  DrawBackground(1, 2);
  gScreenRect = Rect{0, 0, S(800), S(600)};
  if (gPointerY > 400) {
    if (gPointerX > 700 && a.view[0] < 1460) {
      const int n = TakeFrameSteps(static_cast<int>((gPointerX - 700) / 5 + 2), &gRacePreviewCarry);
      a.view[0] = std::min(a.view[0] + std::max(n / std::max(a.cellSize, 1), n > 0 ? 1 : 0), 1460);
      ScrollBackground(4, static_cast<float>(n), 1);
    } else if (gPointerX < 100 && a.view[0] >= 16) {
      const int n = TakeFrameSteps(static_cast<int>((100 - gPointerX) / 5 + 2), &gRacePreviewCarry);
      a.view[0] = std::max(a.view[0] - std::max(n / std::max(a.cellSize, 1), n > 0 ? 1 : 0), 15);
      ScrollBackground(3, static_cast<float>(n), 1);
    }
  }
  a.cellSize = saved;
}

struct Item {
  int result;
  int x, y, size;
  int hx, hy, hw, hh;
};

}  // namespace

int GameWorld::RunRaceMenu() {
  FrontEnd& fe = gFrontEnd;
  BitmapFont& font = fe.font;
  VeloxaRace& v = gVeloxa;
  gPollJoystick = 1;
  int hovered = -1;
  // The backdrop, the table panel and the track band.
  FillWithTilesAt(&fe.textBackdrop, gBackBuffer, S(800), S(600), 0, 0, 0);
  FillRectangle(S(600), S(10), S(790), S(360), 0, gBackBuffer);
  FillRectangle(0, S(390), S(800), S(590), 0, gBackBuffer);
  DrawPreview();
  // The panels of the menu as a layout watch sees them: the table and the
  // track band (the track's picture is no control of its own).
  constexpr const char* kTable = "table panel";
  NotePanel(kTable, Rect{S(600), S(10), S(790), S(360)}, Rect{S(600), S(10), S(790), S(360)});
  NoteControl("track band", "", Rect{0, S(390), S(800), S(590)});
  const auto text = [&](const char* t, int x, int y, int size, int mode, const char* panel = "") {
    font.DrawText(t, x, y, size, 1, mode, 0);
    NoteFontText(font, t, x, y, size, panel);
  };
  // The commands and settings: the first item under the pointer is hovered.
  static constexpr int kDifficultyWidth[4] = {100, 120, 100, 170};
  static const char* const kDifficulty[4] = {"easy", "medium", "hard", "very hard"};
  const int difficulty = gRaceOption;
  const Item items[] = {
      {2, 400, 340, 38, 400, 340, 80, 36},  {0, 10, 10, 26, 10, 10, 200, 26},   {6, 10, 50, 26, 10, 50, 210, 26},
      {3, 10, 90, 26, 10, 90, 150, 26},     {7, 10, 130, 26, 10, 130, difficulty >= 0 && difficulty <= 3 ? kDifficultyWidth[difficulty] : 0, 26},
      {4, 10, 170, 26, 10, 170, 175, 26},   {8, 10, 210, 26, 10, 210, 170, 43},
      {5, 400, 296, 30, 400, 296, 110, 30},  // the manual, over "exit"
  };
  const char* goalText = gRaceGhostMode == 1 && gRaceRun.targetPick != -1 ? "on" : gRaceGhostMode == 2 ? "challenge" : "off";
  // The menu's name in the press record, and the item under the pointer.
  constexpr const char* kPressPanel = "race menu";
  const char* hoveredName = nullptr;
  Rect hoveredBox{};
  for (const Item& it : items) {
    const char* label = it.result == 2 ? "exit" : it.result == 0 ? "resume game" : it.result == 6 ? "restart game"
                     : it.result == 3 ? "new game" : it.result == 4 ? "high scores" : it.result == 8 ? "target time"
                     : it.result == 5 ? "manual" : nullptr;
    if (it.result == 7) label = difficulty >= 0 && difficulty <= 3 ? kDifficulty[difficulty] : nullptr;
    // An item is drawn, lit and pressed in its hover rectangle, grown to
    // hold its letters (and the target time's setting under it) where they
    // stand outside it.
    Rect box = Box(it.hx, it.hy, it.hw, it.hh);
    if (label && it.hw > 0) box = TextControlBox(font, label, S(it.x), S(it.y), S(it.size), box);
    if (it.result == 8) box = TextControlBox(font, goalText, S(55), S(240), S(26), box);
    const bool over = hovered == -1 && it.hw > 0 && OverBox(box);
    if (over) hovered = it.result;
    const int mode = over ? 3 : 1;
    const char* pressName = it.result == 7 ? "difficulty" : label;
    if (over) {
      hoveredName = pressName;
      hoveredBox = box;
    }
    if (label && it.hw > 0) NotePressable(pressName, kPressPanel, box);
    if (label) text(label, S(it.x), S(it.y), S(it.size), mode);
    if (it.result == 8) text(goalText, S(55), S(240), S(26), mode);
  }
  // The key labels.
  struct Key {
    const char* text;
    int x, y, w, pick;
    bool live;
  };
  const bool two = gArena.secondHuman != 0;
  text("player1", S(310), S(10), S(28), 1);
  text("player2", S(310), S(160), S(28), 1);
  const Key keys[] = {{"up", 300, 50, 40, 1, true},    {"down", 300, 80, 100, 2, true},  {"turbo", 300, 110, 100, 3, true},
                      {"up", 300, 200, 40, 4, two},    {"down", 300, 230, 100, 5, two}, {"turbo", 300, 260, 100, 6, two}};
  static const char* const kKeyNames[6] = {"player1 up", "player1 down", "player1 turbo",
                                           "player2 up", "player2 down", "player2 turbo"};
  for (const Key& k : keys) {
    // Each is drawn, lit and pressed in its hover rectangle, grown to hold
    // its letters where they stand outside it.
    const Rect box = TextControlBox(font, k.text, S(k.x), S(k.y), S(24), Box(k.x, k.y, k.w, 24));
    const bool over = k.live && hovered == -1 && OverBox(box);
    if (k.live) NotePressable(kKeyNames[k.pick - 1], kPressPanel, box);
    text(k.text, S(k.x), S(k.y), S(24), over ? 3 : 1);
    if (over && Clicked()) {
      NotePressTaken(kKeyNames[k.pick - 1], kPressPanel, box);
      gRaceKeyPick = k.pick;
      gClickReady = 0;
    }
  }
  // "display p2".
  text("display p2", S(190), S(160), S(18), 1);
  const bool overBox = Over(220, 185, 20, 20);
  FillRectangle(S(220), S(185), S(240), S(205), overBox ? 19017 : 0, gBackBuffer);
  NotePanel("check box", Rect{S(220), S(185), S(240), S(205)}, Rect{S(220), S(185), S(240), S(205)});
  NotePressable("display p2", kPressPanel, Rect{S(220), S(185), S(240), S(205)});
  if (overBox && Clicked()) {
    NotePressTaken("display p2", kPressPanel, Rect{S(220), S(185), S(240), S(205)});
    v.showP2 ^= 1u;
    gClickReady = 0;
  }
  if (v.showP2) text("x", S(223), S(185), S(22), 1, "check box");
  // Baby or pro mode.
  // Drawn, lit and pressed in its hover rectangle, grown to hold its
  // letters where they stand outside it.
  const Rect modeBox =
      TextControlBox(font, v.proMode ? "pro mode on" : "baby mode on", S(10), S(270), S(26), Box(10, 270, 170, 20));
  const bool overMode = hovered == -1 && OverBox(modeBox);
  NotePressable("pro mode", kPressPanel, modeBox);
  text(v.proMode ? "pro mode on" : "baby mode on", S(10), S(270), S(26), overMode ? 3 : 1);
  if (overMode && Clicked()) {
    NotePressTaken("pro mode", kPressPanel, modeBox);
    v.proMode = v.proMode ? 0u : 1u;
    gClickReady = 0;
  }
  // The arena animation slider.
  text("arena animation", S(50), S(310), S(28), 1);
  text("fast", S(15), S(355), S(16), 1);
  text("slow", S(300), S(355), S(16), 1);
  gBoxFrames.DrawEdge(S(60), S(350), 12, 1, 0, 0);
  NoteEdgeLine("slider", S(60), S(350), 12, 1, 0, 0, "");
  GameTypeSettings* settings = gArena.settings;
  // The knob follows a press on it along the slider: the held button has
  // it from the frame the pointer is over it until it comes up, however
  // far the pointer moves in a frame.
  const Rect knob = Box(gRaceSliderX, 345, 5, 20);
  NotePressable("arena animation", kPressPanel, knob);
  gRaceKnobHeld = gMouseButtons[0] && (gRaceKnobHeld || OverBox(knob)) ? 1u : 0u;
  if (gRaceKnobHeld) {
    // The knob follows the held press, so the press is noted where it fell
    // first (the knob's drawn box) and not at each place it moves to.
    NotePressTaken("arena animation", kPressPanel);
    gRaceSliderX = std::clamp(static_cast<int>(gPointerX / std::max(gUiScale, 0.01f)), 65, 290);
    if (settings) settings->animationSpeed = static_cast<float>(gRaceSliderX - 65) / 225.0f * 19.0f + 1.0f;
  } else if (!gMouseButtons[0] && settings) {
    const float word = std::isfinite(settings->animationSpeed) ? std::clamp(settings->animationSpeed, 1.0f, 20.0f) : 1.0f;
    gRaceSliderX = static_cast<int>((word - 1.0f) * 225.0f / 19.0f + 65.0f);
  }
  gBoxFrames.DrawEdge(S(gRaceSliderX), S(345), 1, 1, 0, 1);
  NoteEdgeLine("slider knob", S(gRaceSliderX), S(345), 1, 1, 0, 1, "");
  // The table's frame and its rank cells.
  gBoxFrames.DrawEdge(S(530), S(10), 3, 1, 0, 0);
  gBoxFrames.DrawEdge(S(530), S(350), 3, 1, 0, 0);
  gBoxFrames.DrawEdge(S(530), S(10), 1, 17, 0, 1);
  gBoxFrames.DrawEdge(S(586), S(10), 1, 17, 0, 1);
  NoteEdgeLine("table frame", S(530), S(10), 3, 1, 0, 0, "");
  NoteEdgeLine("table frame", S(530), S(350), 3, 1, 0, 0, "");
  NoteEdgeLine("table frame", S(530), S(10), 1, 17, 0, 1, "");
  NoteEdgeLine("table frame", S(586), S(10), 1, 17, 0, 1, "");
  static const char* const kCells[10] = {"rank cell 1", "rank cell 2", "rank cell 3", "rank cell 4", "rank cell 5",
                                         "rank cell 6", "rank cell 7", "rank cell 8", "rank cell 9", "rank cell 10"};
  bool cellTaken = false;
  for (int i = 0; i < 10; ++i) {
    const bool over = !cellTaken && i <= v.tableLast && Over(539, 17 + 33 * i, 42, 30);
    const Rect cell{S(539), S(17 + 33 * i), S(581), S(47 + 33 * i)};
    FillRectangle(cell.left, cell.top, cell.right, cell.bottom, over ? 21130 : 0, gBackBuffer);
    NotePanel(kCells[i], cell, cell);
    if (i <= v.tableLast) NotePressable(kCells[i], kPressPanel, cell);
    if (!over) continue;
    cellTaken = true;
    if (Clicked()) {
      NotePressTaken(kCells[i], kPressPanel, Rect{S(539), S(17 + 33 * i), S(539) + S(42), S(17 + 33 * i) + S(30)});
      gClickReady = 0;
      // A row whose speed is 0 or less sets no target.
      if (RowTarget(i) > 0) {
        gRaceRun.targetPick = i;
        gRaceGhostMode = 1;
        gRaceRun.targetTime = RowTarget(i);
      }
    }
  }
  // The goal row's upkeep: the last filled row, or a recount on opening.
  if (gRaceGhostMode == 1 || v.rowsRefresh == 1) {
    if (gRaceRun.targetPick == -1 || v.rowsRefresh == 1) {
      v.tableLast = -1;
      for (int i = 0; i < 10 && Filled(i); ++i) {
        v.tableLast = i;
        if (v.rowsRefresh != 1 && RowTarget(i) > 0) {
          gRaceRun.targetPick = i;
          gRaceRun.targetTime = RowTarget(i);
        }
      }
    }
    v.rowsRefresh = 0;
    if (gRaceRun.targetPick == -1) gRaceGhostMode = 0;
  }
  if (gRaceRun.targetPick >= 0 && gRaceRun.targetPick <= 9)
    text("tt", S(543), S(20 + 33 * gRaceRun.targetPick), S(24), 1, kCells[gRaceRun.targetPick]);
  // Names and times take turns.
  gRaceTableBlinkTime += 1.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
  if (gRaceTableBlinkTime >= 90) {
    gRaceTableBlinkTime -= 90;
    gRaceTableBlink ^= 1;
  }
  for (int i = 0; i < 10; ++i) {
    char rank[16];
    std::snprintf(rank, sizeof rank, "%d.", i + 1);
    text(rank, S(i == 9 ? 602 : 610), S(i == 9 ? 322 : 25 + 33 * i), S(24), 1, kTable);
  }
  for (int i = 0; i < 10; ++i) {
    const int y = 25 + 33 * i;
    if (!Filled(i)) {
      text("none", S(640), S(y), S(24), 1, kTable);
      continue;
    }
    const HighScoreEntry& e = *TableRow(i);
    static const char* const kRows[10] = {"top ten 1", "top ten 2", "top ten 3", "top ten 4", "top ten 5",
                                          "top ten 6", "top ten 7", "top ten 8", "top ten 9", "top ten 10"};
    const Rect row{S(640), S(y), S(640) + S(150), S(y) + S(24)};
    NotePressable(kRows[i], kPressPanel, row);
    const bool over = hovered == -1 && Over(640, y, 150, 24);
    const int mode = over ? 3 : 1;
    if (gRaceTableBlink == 0) {
      char name[sizeof e.name];
      std::memcpy(name, e.name, sizeof name);
      name[sizeof name - 1] = 0;
      int size = 24;
      while (size > 1 && font.MeasureText(name, S(size)) > 115) --size;
      text(name, S(640), S(y + (24 - size) * 0.7), S(size), mode, kTable);
    } else {
      font.DrawDecimal(e.stats.landingSeconds, S(640), S(y), S(24), 1, 1, 0, 0);
      NoteFontDecimal("time", font, e.stats.landingSeconds, S(640), S(y), S(24), 1, 1, kTable);
    }
    if (over && gMouseButtons[0]) {
      NotePressTaken(kRows[i], kPressPanel, row);
      gRaceTablesView = 2;
      return i;
    }
  }
  if (!gMouseButtons[0] || gClickReady != 1) return -1;
  if (fe.manualOpen == 0) gClickReady = 0;
  if (hoveredName) NotePressTaken(hoveredName, kPressPanel, hoveredBox);
  return hovered;
}
