// The cheats and line-up page: the rule switches (morph, Give 'N' Go,
// landings, mentor, break away, collision, never ending), the line-up bag,
// the shape weights and the cheats switch, and the links and Back.
#include <algorithm>
#include <cstdio>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/GameWorld.h"

namespace {

constexpr int kEsc = 0x01;
constexpr uint32_t kDarkRed = 0x841;
// The choices not taken are dark red, let through at this alpha: fainter
// than the black of the one taken, yet 5 : 1 or more on the pale page (at
// 150 they read at about 4 : 1).
constexpr int kUnchosenAlpha = 185;

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }
bool OverBob(const BOB& b) { return b.state && BobsOverlap(&gPointerBob, &b) != 0; }
// Reads the latch without clearing it. Code that acts on a click sets gMouseReleased to 0 itself,
// or the same press would act again in the next frame.
bool Click() { return gMouseReleased && gMouseButtons[0]; }

void Label(const char* text, int x, int y, int height) {
  DrawTextButton(gBackBuffer, text, x, y, 285, 20, -height, "Arial", 1, 20, 1, 0, 1);
}

struct Choice {
  const char* text;
  int x;
};
// `word` is the index given to ReadWord and WriteWord, and a choice's position is the value stored
// there: word 85 holding 2 marks "Break Away" in the Landings row. `count` bounds the loops, since
// shorter rows leave the other entries with null text.
struct ChoiceRow {
  const char* label;
  int y;
  int word;
  int count;
  Choice choices[4];
};
// Order matters: entries 0 to 6 are drawn in one loop and entry 7 by itself under the line-up
// title.
constexpr ChoiceRow kRows[] = {
    {"Shape Morph", 25, 134, 4, {{"Off", 230}, {"L morph", 280}, {"S morph", 360}, {"Both", 445}}},
    {"Give 'N' Go", 62, 89, 4, {{"Off", 230}, {"On", 280}, {"Identical", 345}, {"Wait", 445}}},
    {"Landings", 99, 85, 3, {{"Off", 230}, {"No Errors", 300}, {"Break Away", 395}}},
    {"Mentor", 136, 87, 2, {{"Off", 230}, {"On", 300}}},
    {"Break Away", 173, 73, 2, {{"Off", 230}, {"On", 300}}},
    {"Shape Collision", 210, 75, 2, {{"Off", 230}, {"On", 300}}},
    {"Never Ending", 247, 105, 4, {{"Off", 230}, {"Easy", 280}, {"Medium", 360}, {"Hard", 445}}},
    {"Even Steven", 335, 86, 3, {{"Off", 230}, {"On", 290}, {"More", 360}}},
};

}  // namespace

// Draws and handles input in one pass per frame. The arena and its settings must exist; a null
// frontEnd only drops the panels, the shape icons and the officialRules change.
void MenuScreens::RunCheatsPage(int) {
  GameTypeSettings* st = arena->settings;
  // 1. The shape icons follow the block skin.
  if (frontEnd && gTitleShapesStyle != arena->blockStyle) {
    frontEnd->ReleaseTitleShapes();
    frontEnd->SetUpTitleShapes(0);
  }
  // 2, 3. The background and the title band.
  hoverFlag = 0;
  gSliderHover = 0;
  if (frontEnd) {
    frontEnd->DrawPanel(210, 5, 285, 560, 0x8410, 0, 10, 0);
    frontEnd->DrawPanel(210, 5, 285, 17, 0, 0, 15, 0);
  }
  // 4. The cheats switch: turned on here, never off.
  if (Over(210, 5, 285, 17)) {
    if (frontEnd) frontEnd->DrawPanel(210, 5, 285, 17, 0x8010, 0, 145, 0);
    // With cheats already on, a click here is not consumed. The caption is drawn after this test,
    // so it changes in the frame of the click.
    if (Click() && st->cheatsOn == 0) {
      gMouseReleased = 0;
      st->cheatsOn = 1;
    }
  }
  DrawTextButtonCentred(gBackBuffer, st->cheatsOn ? "Cheats Are On" : "Cheats Are Off", 210, 5, 285, 20, -15,
                        "Arial", 1, 20, 1, 0, 1);
  // 5. The choice rows (Even Steven after the line-up title, step 7).
  const auto row = [&](const ChoiceRow& r) {
    // Read before the click is handled, so the frame of the click still marks the old choice. A
    // stored value outside 0..count-1 marks none.
    const int value = st->ReadWord(r.word);
    const bool morph = r.word == 134;
    if (!morph) Label(r.label, 220, r.y, 16);
    for (int c = 0; c < r.count; ++c) {
      const bool on = c == value;
      DrawTextButton(gBackBuffer, r.choices[c].text, r.choices[c].x, r.y + 20, 100, 20, -13, "Arial",
                     on ? 1 : kDarkRed, 20, 1, on ? 0 : kUnchosenAlpha, 1);
    }
    if (morph) Label(r.label, 220, r.y, 16);
    // The whole row is one button that steps to the next choice, whichever word is under the
    // pointer. Shape Morph, at y 25, has its words at 45 and is tested from 35 to 55.
    if (!Over(220, r.y + 10, 285, 20)) return;
    hoverFlag = 2;
    if (!Click()) return;
    gMouseReleased = 0;
    switch (r.word) {
      case 89: {
        // Steps 0, 1, 2, 3 and back to 0. The arena keeps a copy of the mode, word 510 is 1 just
        // for mode 3 ("Wait"), and SetGiveNGoMode is passed word 89 read back, so it has to follow
        // the write. No other case of this switch sets cheatsOn.
        const int mode = (value + 1) % 4;
        st->WriteWord(89, mode);
        arena->giveNGoMode = mode;
        st->WriteWord(510, mode == 3 ? 1 : 0);
        SetGiveNGoMode(st->ReadWord(89));
        st->cheatsOn = 1;
        break;
      }
      case 85: st->WriteWord(85, value + 1 > 2 ? 0 : value + 1); break;
      case 86:
        st->WriteWord(86, (value + 1) % 3);
        arena->FillLineupBag();
        break;
      default: st->WriteWord(r.word, (value + 1) % r.count); break;
    }
  };
  for (int i = 0; i < 7; ++i) row(kRows[i]);
  // 6. The never-ending sliders.
  char text[64];
  std::snprintf(text, sizeof text, "Lines: %d", st->ReadWord(107));
  DrawTextButtonCentred(gBackBuffer, text, 220, 295, 60, 20, -11, "Arial", 1, 20, 1, 0, 1);
  // The slider writes into the settings word through its address, so nothing is copied back. The
  // caption was formatted before it ran and follows a drag one frame later.
  RunIntSlider(0, 230, 294, 40, 0, 100000, static_cast<int32_t*>(st->WordAddress(107)), 4);
  std::snprintf(text, sizeof text, "Speed Drop: %d", st->ReadWord(106));
  DrawTextButton(gBackBuffer, text, 302, 295, 100, 20, -11, "Arial", 1, 20, 1, 0, 1);
  RunIntSlider(1, 320, 294, 40, 0, 9, static_cast<int32_t*>(st->WordAddress(106)), 4);
  std::snprintf(text, sizeof text, "Game Overs: %d", st->ReadWord(518));
  DrawTextButton(gBackBuffer, text, 400, 295, 100, 20, -11, "Arial", 1, 20, 1, 0, 1);
  RunIntSlider(2, 420, 294, 40, 0, 1000, static_cast<int32_t*>(st->WordAddress(518)), 4);
  // 7. The line-up title and Even Steven.
  DrawTextButtonCentred(gBackBuffer, "Shape Lineup Options", 210, 317, 285, 20, -15, "Arial", 1, 20, 1, 0, 1);
  row(kRows[7]);
  // 8, 9. Bag size and reshuffle: the bag is refilled once, when the drag
  // ends.
  std::snprintf(text, sizeof text, "Lineup Size: %d (%d)", st->ReadWord(515), st->ReadWord(150));
  DrawTextButton(gBackBuffer, text, 220, 375, 140, 20, -13, "Arial", 1, 20, 1, 0, 1);
  if (RunIntSlider(3, 360, 385, 80, 1, 10, static_cast<int32_t*>(st->WordAddress(515)), 4) == kSliderChanged) {
    lineupSizeDragged = 1;
  }
  // The flag is a member because the button comes up in a later call than the change. A drag from
  // 3 to 8 costs one refill, not one per step.
  if (lineupSizeDragged && !gMouseButtons[0]) {
    arena->FillLineupBag();
    lineupSizeDragged = 0;
  }
  std::snprintf(text, sizeof text, "Reshuffle: %d", st->ReadWord(516));
  DrawTextButton(gBackBuffer, text, 220, 395, 140, 20, -13, "Arial", 1, 20, 1, 0, 1);
  if (RunIntSlider(4, 360, 405, 80, 1, 10, static_cast<int32_t*>(st->WordAddress(516)), 4) == kSliderChanged) {
    lineupReshuffleDragged = 1;
  }
  if (lineupReshuffleDragged && !gMouseButtons[0]) {
    arena->FillLineupBag();
    lineupReshuffleDragged = 0;
  }
  // 10. The shape weights.
  static constexpr int kPanel[7][2] = {{220, 440}, {275, 440}, {330, 440}, {385, 440}, {440, 440}, {220, 500}, {275, 500}};
  static constexpr int kShape[7][2] = {{220, 440}, {275, 445}, {325, 445}, {390, 445}, {440, 445}, {225, 505}, {280, 505}};
  static constexpr int kSlider[7][2] = {{230, 487}, {285, 487}, {340, 487}, {395, 487}, {450, 487}, {230, 547}, {285, 547}};
  for (int k = 0; k < 7; ++k) {
    // The panels come before the icons, which are drawn over them. Index k ties a panel, icon,
    // slider and shapeWeights entry together, so the three tables must keep the same order.
    if (frontEnd) frontEnd->DrawPanel(kPanel[k][0], kPanel[k][1], 40, 40, 0x0841, 0, 25, 0);
  }
  DrawTextButtonCentred(gBackBuffer, "Shape Lineup Frequencies", 210, 420, 285, 20, -15, "Arial", 1, 20, 1, 0, 1);
  int last = 0;
  for (int k = 0; k < 7; ++k) {
    if (frontEnd) {
      // The icon takes scaled pixels, while DrawPanel above is given page coordinates: at a scale
      // of 1.5, (275, 445) becomes (412, 667).
      frontEnd->AnimateTitleShape(k, static_cast<int>(kShape[k][0] * gUiScale), static_cast<int>(kShape[k][1] * gUiScale),
                                  7, 0, 1);
    }
    last = RunIntSlider(5 + k, kSlider[k][0], kSlider[k][1], 20, 0, 25, &arena->shapeWeights[k].weight, 0);
  }
  if (last == 1) hoverFlag = 2;
  // 11. "Extras": the sound page.
  const bool extras = Over(420, 530, 60, 20);
  DrawTextButton(gBackBuffer, "Extras", 420, 530, 60, 20, -19, "Arial", extras ? kPageHoverText : 1, 20, 1, 0, 1);
  DrawBar(420, 550, 60, 2, extras ? kPageHoverBar : 0x0841, 0, 255);
  if (extras) {
    hoverFlag = 1;
    if (Click()) {
      // The function runs on after this, so both latches are cleared to keep the links and Back
      // below from taking the same press.
      arena->screenState = ScreenSoundOptions;
      gClickReady = 0;
      gMouseReleased = 0;
    }
  }
  // 12. The page links.
  const struct {
    int button;
    uint32_t screen;
  } links[4] = {{36, ScreenShapeColorOptions}, {9, ScreenOptionsBrowser}, {39, ScreenComputerPlayerOptions},
                {38, ScreenCameraOptions}};
  for (const auto& l : links) {
    if (!OverBob(pageButtons[l.button])) continue;
    hoverFlag = 1;
    // The loop has no break here; clearing gClickReady is what stops a later link from replacing
    // the screen just chosen.
    if (gClickReady && gMouseButtons[0]) {
      gClickReady = 0;
      if (l.button == 9) gMouseReleased = 0;
      arena->screenState = l.screen;
    }
  }
  // 13. Back to the game options page: the weights take effect, and with
  // cheats on the results go to the modified-rules tables.
  const bool overBack = OverBob(pageButtons[32]);
  if (overBack) hoverFlag = 1;
  if ((overBack && Click()) || (gKeyState[kEsc] && gKeyReleased) || gPadEscape) {
    arena->screenState = ScreenGameOptions;
    gClickReady = 0;
    gMouseReleased = 0;
    gKeyReleased = 0;
    // The sliders change the weights in place, but on this page the ranges are rebuilt only here,
    // after the last slider has run.
    arena->BuildShapeWeightRanges();
    if (st->cheatsOn == 1) {
      st->minimumSpeed = 0.1f;
      if (frontEnd) frontEnd->officialRules = 0;
    }
    gPadEscape = 0;
  }
}
