// The Spindrel screen's own menu: leave, restart or resume, and the three
// control sensitivities of the game type with their up and down arrows.
#include <utility>

#include "app/RunFrame.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/PressRecord.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "options/MenuScreens.h"

namespace {

// The repeat of the held float arrows: a step on the press, then one each
// time the timer passes 2.5 frame units, the remainder carried, so the pace
// is the same at every frame rate. Releasing the button starts it over.
bool gQuickMenuHeld = false;
float gQuickMenuRepeat = 0.0f;

int S(float v) { return static_cast<int>(v * gUiScale); }

void Backdrop(BOB& backdrop, int x, int y, int w, int h) {
  SetBobPosition(&backdrop, S(x), S(y));
  DrawBobScaled(&backdrop, S(w), S(h), gBackBuffer, 0);
}

constexpr int kRowTop = 20, kRowStep = 60;

// The menu's name in the press record, and its arrows' names there (row i
// of the sensitivities, up or down).
constexpr const char* kPressPanel = "quick menu";
const char* const kArrowNames[3][2] = {
    {"spin sens up", "spin sens down"}, {"x sens up", "x sens down"}, {"drop sens up", "drop sens down"}};
const char* ArrowName(int i, int direction) { return kArrowNames[i][direction > 0 ? 0 : 1]; }

// The box an arrow is drawn in (row i of the sensitivities, +1 up, -1
// down), where it is pressed too.
Rect ArrowBox(int i, int direction) {
  const int x = S(200), y = S((direction > 0 ? 147 : 162) + kRowStep * i);
  return Rect{x, y, x + kArrowWidth, y + kArrowHeight};
}

// The arrows are loaded with the options art; until then they draw nothing.
void DrawArrow(int which, int row) {
  BOB& arrow = gArrowBobs[which];
  const Rect box = ArrowBox(row, which == 0 ? 1 : -1);
  NotePressable(ArrowName(row, which == 0 ? 1 : -1), kPressPanel, box);
  if (!arrow.state) return;
  SetBobPosition(&arrow, box.left, box.top);
  DrawBob(&arrow, gBackBuffer);
}

bool OverBox(const Rect& r) { return BobOverlapsRect(&gPointerBob, r.left, r.top, r.Width(), r.Height()) != 0; }

struct FloatSetting {
  float GameTypeSettings::*value;
  float step, low, high;
};
const FloatSetting kSpin{&GameTypeSettings::spinSensitivity, 0.02f, 0.1f, 2.0f};
const FloatSetting kX{&GameTypeSettings::xSensitivity, 0.05f, 4.0f, 10.0f};

// One step of a held float arrow (+1 up, -1 down), clamped on the side it moves to.
void StepFloat(GameTypeSettings& s, const FloatSetting& f, int direction) {
  float& v = s.*(f.value);
  if (direction > 0) {
    v += f.step;
    if (v > f.high) v = f.high;
  } else {
    v -= f.step;
    if (v < f.low) v = f.low;
  }
}

// Row i of the sensitivities: +1 when the left button is down over its up
// arrow, -1 over its down arrow, 0 otherwise.
int ArrowHeld(int i) {
  if (!gMouseButtons[0]) return 0;
  for (const int direction : {1, -1}) {
    if (OverBox(ArrowBox(i, direction))) return direction;
  }
  return 0;
}

void StepSensitivities(GameTypeSettings& s) {
  // The float rows repeat while the button is held.
  bool floatHeld = false;
  const FloatSetting* rows[2] = {&kSpin, &kX};
  for (int i = 0; i < 2; ++i) {
    const int direction = ArrowHeld(i);
    if (direction == 0) continue;
    floatHeld = true;
    if (!gQuickMenuHeld) {
      NotePressTaken(ArrowName(i, direction), kPressPanel, ArrowBox(i, direction));
      StepFloat(s, *rows[i], direction);
      continue;
    }
    gQuickMenuRepeat += 1.0f / gSpeedFactor;
    if (gQuickMenuRepeat >= 2.5f) {
      gQuickMenuRepeat -= 2.5f;
      StepFloat(s, *rows[i], direction);
    }
    if (!(gQuickMenuRepeat >= 0.0f && gQuickMenuRepeat < 2.5f)) gQuickMenuRepeat = 0.0f;
  }
  gQuickMenuHeld = floatHeld;
  if (!floatHeld) gQuickMenuRepeat = 0.0f;
  // The drop sensitivity moves once per click.
  if (const int direction = ArrowHeld(2); direction != 0 && gClickReady) {
    gClickReady = 0;
    NotePressTaken(ArrowName(2, direction), kPressPanel, ArrowBox(2, direction));
    s.dropSensitivity += direction;
    if (direction > 0 && s.dropSensitivity > 15) s.dropSensitivity = 15;
    if (direction < 0 && s.dropSensitivity < 1) s.dropSensitivity = 1;
  }
}

}  // namespace

int FrontEnd::RunQuickMenu() {
  // A full-screen backdrop of four quarters.
  for (const auto& [x, y] : {std::pair{0, 0}, {400, 0}, {400, 300}, {0, 300}}) {
    Backdrop(textBackdrop, x, y, 400, 300);
  }
  // Six rows, each with its box.
  for (int i = 0; i < 6; ++i) {
    const int y = kRowTop + kRowStep * i;
    Backdrop(textBackdrop, 12, y, 240, 40);
    menuFrame.DrawBox(S(12), S(y), 12, 2);
  }
  // The labels; the three actions light up under the pointer.
  struct Label {
    const char* text;
    int y;
    bool action;
  };
  const Label labels[] = {{"main  menu", 30, true},  {"restart game", 90, true},
                          {"spin sens", 150, false}, {"x sens", 210, false},
                          {"drop sens", 270, false}, {"resume game", 330, true}};
  // An action's one box: its row's box, drawn, lit and pressed in.
  const auto rowBox = [](int labelY) { return Rect{S(12), S(labelY - 10), S(12 + 240), S(labelY + 30)}; };
  for (const Label& l : labels) {
    if (l.action) NotePressable(l.text, kPressPanel, rowBox(l.y));
    const bool hover = l.action && OverBox(rowBox(l.y));
    font.DrawText(l.text, S(20), S(l.y), S(25), 1, hover ? 3 : 1, 0);
  }
  // The values and their arrows.
  if (GameTypeSettings* s = gArena.settings) {
    font.DrawDecimal(s->spinSensitivity, S(145), S(150), S(24), 1, 2, 0, 0);
    font.DrawDecimal(s->xSensitivity, S(145), S(210), S(24), 1, 2, 0, 0);
    font.DrawNumber(s->dropSensitivity < 0 ? 0 : s->dropSensitivity, S(160), S(270), S(24), 1);
  }
  for (int i = 0; i < 3; ++i) {
    DrawArrow(0, i);
    DrawArrow(1, i);
  }
  if (GameTypeSettings* s = gArena.settings) StepSensitivities(*s);

  if (gMouseButtons[0] && gClickReady) {
    gClickReady = 0;
    const struct {
      const char* name;
      int y, answer;
    } kActions[] = {{labels[0].text, 30, 2}, {labels[1].text, 90, 3}, {labels[5].text, 330, 4}};
    for (const auto& a : kActions) {
      if (!OverBox(rowBox(a.y))) continue;
      NotePressTaken(a.name, kPressPanel, rowBox(a.y));
      return a.answer;
    }
  }
  return 1;
}
