// The rule column of the in-game options panel: rule toggles and speeds,
// the seven shape weights, the line-up of Advanced mode and the Kid-mode
// assists, each writing a live rule of the running game.
#include <cstdio>

#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "options/panel/OptionsPanel.h"
#include "options/panel/PanelWidgets.h"
#include "scores/Hud.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

using namespace panel;

// Weights adds 0 to 6 to the last of these. A slot inserted before it moves the whole weight range
// up, and one added after it must start at 63.
enum : int { kSpeedIncSlot = 50, kMulligansSlot, kLineupSizeSlot, kReshuffleSlot, kRowsSlot, kColumnsSlot,
             kWeightSlot0 };  // the weights take 56..62
enum : int { kStartSpeedSlot = 25, kRotateTimeSlot, kRotateHoldSlot };

// Hides panel::Label in this namespace; this one draws bare text at height 11, with no box behind
// it.
void Label(const char* text, int x, int y, int w, int h, bool centred = true, int lineHeight = 13) {
  Text(text, x, y, w, h, 11, centred, lineHeight);
}

// A toggle row of the column: the label left-aligned 4 across.
int Row(const char* label, int x, int y, int w, int h, int textDy) {
  return Hover(label, x, y, w, h, gColours.e, 120, 100, false, 4, textDy, 11);
}

// The header buttons outside Kid mode: the rule rows begin 17 below their
// top.
constexpr int kHeaderHeight = 17;

// Each button picks the section that RunPanelRuleColumn shows next, in the same frame. Kid mode
// has three buttons and the other modes two, so a section number may have no button of its own in
// the current mode.
void Headers(Arena& a, GameTypeSettings& s) {
  const char* cheats = s.cheatsOn == 1 ? "Cheats On" : "Cheats Off";
  if (a.gameMode == GameModeKid) {
    if (Hover("Set Up", 650, 355, 40, 16, gColours.d, 120, 100, true, 0, 1, 11)) gPanelRuleSection = 3;
    if (Hover(cheats, 690, 355, 65, 16, gColours.c, 120, 100, true, 0, 1, 11)) {
      // From Set Up or Bag the first press only goes back to the rules; a press made while the
      // rules are showing turns cheats on. Nothing here turns them off again.
      if (gPanelRuleSection != 1 && gPanelRuleSection != 3) s.cheatsOn = 1;
      gPanelRuleSection = 0;
    }
    if (Hover("Bag", 755, 355, 30, 16, gColours.b, 120, 100, true, 0, 1, 11)) gPanelRuleSection = 1;
    return;
  }
  // 17 high, so that they end where the first rule row begins.
  if (Hover(cheats, 650, 355, 85, kHeaderHeight, gColours.d, 120, 100, true, 0, 1, 11)) {
    // Only the weights are exempt here. From the line-up, section 2, one press both turns cheats
    // on and opens the rules.
    if (gPanelRuleSection != 1) s.cheatsOn = 1;
    gPanelRuleSection = 0;
  }
  if (Hover("Line Up", 735, 355, 50, kHeaderHeight, gColours.b, 120, 100, true, 0, 1, 11)) {
    // One button, two meanings: the shape weights in Arcade, the bag settings in Advanced. In any
    // other mode the press changes nothing.
    if (a.gameMode == GameModeArcade) gPanelRuleSection = 1;
    else if (a.gameMode == GameModeAdvanced) gPanelRuleSection = 2;
  }
}

// With cheats off, the rows and the first two sliders are veiled in three steps: the press is
// swallowed, the press record is paused and a dark box is drawn over them. The starting speed lies
// below the veil and can be set either way.
void Rules(Arena& a, GameTypeSettings& s) {
  const bool veiled = s.cheatsOn == 0;
  // Comes before the rows because they would otherwise take the press. The area ends at y 528,
  // above the starting speed's label at 535.
  if (veiled) Swallow(650, 370, 135, 158);
  // Veiled, the rows and sliders take no press: they offer none.
  char text[64];
  {
    const PressRecordPause takesNoPress(veiled);
    static const char* const kMorph[4] = {"Shape Morph Off", "L Morph", "S Morph", "Double Morph"};
    static const char* const kGive[4] = {"Give 'n' Go Off", "Give 'n' Go On", "Identical", "Give 'n' Go Wait"};
    static const char* const kLanding[3] = {"Bad Landings Off", "No Error Landings", "Break Landings"};
    // A value outside the table gives an empty label, so a setting loaded out of range cannot
    // index past the labels.
    auto pick = [](const char* const* labels, int n, int32_t v) { return v >= 0 && v < n ? labels[v] : ""; };
    const int y = 355;
    // Steps through the four values and wraps: 3 goes to 0, and the second modulo keeps a negative
    // value in range.
    if (Row(pick(kMorph, 4, s.shapeTransformation), 650, y + 17, 135, 15, 1))
      s.shapeTransformation = ((s.shapeTransformation + 1) % 4 + 4) % 4;
    if (Row(pick(kGive, 4, s.giveNGo), 650, y + 34, 135, 15, 1)) {
      const int32_t v = s.giveNGo;
      // The cycle is 0, 1, 2, 3 and back to 0. Any value outside it also goes to 0, where the
      // modulo used by the rows around it could land elsewhere.
      const int32_t next = v == 0 ? 1 : v == 1 ? 2 : v == 2 ? 3 : 0;
      // The choice is held in several places that must agree: the settings, the arena, the wait
      // flag, which is 1 only for mode 3, and the world through its setter. Changing one alone
      // would leave them out of step.
      s.giveNGo = next;
      a.giveNGoMode = next;
      s.giveNGoWait = next == 3 ? 1 : 0;
      gGameWorld.SetGiveNGoMode(next);
    }
    if (Row(pick(kLanding, 3, s.landingBehavior), 650, y + 51, 135, 15, 1))
      s.landingBehavior = ((s.landingBehavior + 1) % 3 + 3) % 3;
    // Only 1 reads as on, so any other value shows as off and the next press makes it 1.
    if (Row(s.mentorMode == 1 ? "Mentor On" : "Mentor Off", 650, y + 68, 135, 15, 1))
      s.mentorMode = s.mentorMode == 1 ? 0 : 1;
    if (Row(s.breakAwayEveryClear == 1 ? "Break Away On" : "Break Away Off", 650, y + 85, 135, 15, 1))
      s.breakAwayEveryClear = s.breakAwayEveryClear == 1 ? 0 : 1;
    if (Row(s.shapeCollisionsOff == 1 ? "Shape Collision On" : "Shape Collision Off", 650, y + 102, 135, 15, 1))
      s.shapeCollisionsOff = s.shapeCollisionsOff == 1 ? 0 : 1;
    std::snprintf(text, sizeof text, "Speed Inc: %d", s.speedIncrease);
    Label(text, 650, 475, 135, 20);
    RunIntSlider(kSpeedIncSlot, 675, 496, 80, 0, 50, &s.speedIncrease, 4);
    std::snprintf(text, sizeof text, "Mulligans: %d", s.mulligans);
    Label(text, 650, 501, 135, 20);
    RunIntSlider(kMulligansSlot, 675, 522, 80, 0, 100, &s.mulligans, 4);
  }
  if (veiled) Box(650, 370, 135, 158, kDark, 170);
  std::snprintf(text, sizeof text, "Starting Speed: %.1f", static_cast<double>(s.activeSpeed));
  Label(text, 650, 535, 135, 20, true, 20);
  RunFloatSlider(kStartSpeedSlot, 675, 558, 80, 1.0f, 15.0f, &s.activeSpeed, 4);
}

// Each shape has its picture, its number and its slider on a 25-pixel pitch: shape 2 has its
// number at y 438 and slider slot 58 at y 448.
void Weights(Arena& a) {
  static const int kShapeAt[7][2] = {{650, 380}, {645, 405}, {645, 430}, {650, 455},
                                     {650, 480}, {650, 505}, {650, 530}};
  bool changed = false;
  for (int i = 0; i < 7; ++i) {
    DrawTitleShape(kShapeAt[i][0], kShapeAt[i][1], 4, i, 0, 255);
    char text[16];
    std::snprintf(text, sizeof text, "%d", a.shapeWeights[i].weight);
    Label(text, 765, 388 + 25 * i, 30, 20, false);
    // The |= runs the slider on every pass. A short-circuiting || would skip the remaining
    // sliders, drawing included, once one had changed.
    changed |= RunIntSlider(kWeightSlot0 + i, 705, 398 + 25 * i, 40, 0, 50, &a.shapeWeights[i].weight, 4) ==
               kSliderChanged;
  }
  // The draw ranges follow the weights at once, so play draws by them.
  if (changed) a.BuildShapeWeightRanges();
}

// A slider that refills the line-up bag once, when the button is let go.
void RefillOnRelease(Arena& a, int changed, uint8_t* latch) {
  // The latch lives outside this function because the change and the release usually fall in
  // different frames. Without it the release frame, in which nothing moves, would not know that a
  // refill is due.
  if (changed == kSliderChanged) *latch = 1;
  // A change seen with the button already up refills in the same frame.
  if (*latch && !gMouseButtons[0]) {
    a.FillLineupBag();
    *latch = 0;
  }
}

void Lineup(Arena& a, GameTypeSettings& s) {
  if (Hover(s.evenSteven == 2 ? "Even More Steven" : "Even Steven On", 650, 380, 135, 18, gColours.e, 120, 100, true,
            0, 2, 11)) {
    // Switches between 1 and 2, and any other value becomes 1. A press is a single event, so the
    // bag is refilled at once instead of waiting for a release as the sliders do.
    s.evenSteven = s.evenSteven == 1 ? 2 : 1;
    a.FillLineupBag();
  }
  char text[64];
  std::snprintf(text, sizeof text, "Lineup Size: %d (%d)", s.bagCopies, s.lineupSize);
  Label(text, 650, 420, 135, 20);
  // The slider runs first, as an argument, so its new value is stored before any refill. Each
  // slider has its own latch, so letting go of one does not use up the other's refill.
  RefillOnRelease(a, RunIntSlider(kLineupSizeSlot, 675, 453, 80, 1, 10, &s.bagCopies, 4), &gLineupSizeDragged);
  std::snprintf(text, sizeof text, "Reshuffle: %d", s.refillPeriod);
  Label(text, 650, 490, 135, 20);
  RefillOnRelease(a, RunIntSlider(kReshuffleSlot, 675, 523, 80, 1, 20, &s.refillPeriod, 4), &gReshuffleDragged);
}

void Assists(Arena& a, GameTypeSettings& s) {
  // Both flags are taken before the toggles run, while the dark boxes test the settings afresh.
  // After a toggle the look therefore changes in this frame and the press handling in the next.
  const bool rotateVeiled = s.smartRotate == 0, landingVeiled = s.autoLandingDistance == 0;
  if (rotateVeiled) Swallow(650, 400, 135, 60);
  if (landingVeiled) Swallow(650, 480, 135, 84);
  const int h = a.gameMode == GameModeKid ? 16 : 18;
  if (Row(s.smartRotate == 1 ? "Smart Rotate On" : "Smart Rotate Off", 650, 380, 135, h, 2))
    s.smartRotate = s.smartRotate == 0 ? 1 : 0;
  char text[64];
  // Veiled, the controls under a veil take no press: they offer none.
  {
    const PressRecordPause takesNoPress(rotateVeiled);
    // The value is shown raw and divided by 60: 90 reads "Time: 90 : 1.50 sec".
    std::snprintf(text, sizeof text, "Time: %.0f : %.2f sec", static_cast<double>(s.smartRotateTime),
                  static_cast<double>(s.smartRotateTime) / 60.0);
    Label(text, 650, 400, 135, 20);
    RunFloatSlider(kRotateTimeSlot, 665, 420, 105, 0.0f, 120.0f, &s.smartRotateTime, 4);
    std::snprintf(text, sizeof text, "Hold: %.0f : %.2f sec", static_cast<double>(s.smartRotateHoldTime),
                  static_cast<double>(s.smartRotateHoldTime) / 60.0);
    Label(text, 650, 430, 135, 20);
    RunFloatSlider(kRotateHoldSlot, 665, 453, 105, 0.0f, 120.0f, &s.smartRotateHoldTime, 4);
  }
  if (s.smartRotate == 0) Box(650, 400, 135, 60, kDark, 120);
  // The distance is both the on/off switch and the row count. Turning it on sets 6, turning it off
  // sets 0 and forgets the old count, and dragging Rows down to 0 switches the assist off as well.
  if (Row(s.autoLandingDistance == 0 ? "Smart Landing Off" : "Smart Landing On", 650, 465, 135, 15, 1))
    s.autoLandingDistance = s.autoLandingDistance > 0 ? 0 : 6;
  // Unlike the braced pause above, this one lasts to the end of the function, so it covers the two
  // sliders and the three toggles.
  const PressRecordPause takesNoPress(landingVeiled);
  std::snprintf(text, sizeof text, "Rows: %d", s.autoLandingDistance);
  Label(text, 650, 485, 67, 20);
  RunIntSlider(kRowsSlot, 665, 509, 35, 0, 20, &s.autoLandingDistance, 4);
  std::snprintf(text, sizeof text, "Columns: %d", s.autoLandingRange);
  Label(text, 717, 485, 67, 20);
  RunIntSlider(kColumnsSlot, 737, 508, 35, 0, 14, &s.autoLandingRange, 4);
  struct Toggle {
    int32_t* word;
    const char* on;
    const char* off;
  };
  const Toggle toggles[3] = {{&s.autoLandingErrorCheck, "Error Check On", "Error Check Off"},
                             {&s.autoLandingSideOverride, "Left/Right Overide On", "Left/Right Overide Off"},
                             {&s.autoLandingDownOverride, "Drop Overide On", "Drop Overide Off"}};
  for (int r = 0; r < 3; ++r) {
    // Bound to the setting itself, so the flip is written straight back. Any nonzero value counts
    // as on here and goes to 0.
    int32_t& w = *toggles[r].word;
    if (Row(w != 0 ? toggles[r].on : toggles[r].off, 650, 520 + 15 * r, 135, 14, 1)) w = w == 0 ? 1 : 0;
  }
  if (s.autoLandingDistance == 0) Box(650, 480, 135, 84, kDark, 120);
}

}  // namespace

// The headers run before the switch, so a section picked by a press is drawn in the same frame. A
// section number outside 0 to 3 leaves only the backing box and the headers.
void RunPanelRuleColumn() {
  GameWorld& w = gGameWorld;
  if (!w.arena || !w.arena->settings) return;
  Arena& a = *w.arena;
  GameTypeSettings& s = *a.settings;
  Box(650, 355, 135, 210, kDark, 120);
  Headers(a, s);
  switch (gPanelRuleSection) {
    case 0: Rules(a, s); break;
    case 1: Weights(a); break;
    case 2: Lineup(a, s); break;
    case 3: Assists(a, s); break;
    default: break;
  }
}
