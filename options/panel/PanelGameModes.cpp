// The middle of the in-game options panel: the six game modes, and to their
// right the description, a list box of the Ultimate, Lines or Time
// Challenge lists, or the mode settings (arena size, then Never Ending or
// speed deviance) with the rule column beside them.
#include <cstdio>

#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "options/panel/OptionsPanel.h"
#include "options/panel/PanelWidgets.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameWorld.h"
#include "tumblix/QuorvelLists.h"

namespace {

using namespace panel;

// The slider slots of this section (int and float pools).
enum : int { kNeverLinesSlot = 40, kSpeedDropSlot, kGameOversSlot, kSideTimeSlot, kSpinTimeSlot };
// Float slots 20 to 22 are counted in their own pool, apart from the int slots 40 to 44 above. The
// rule column runs in the same frame with float slots 25 to 27 and int slots 50 to 62, so a new
// slot here has to keep clear of those.
enum : int { kSideSlot = 20, kSpinSlot, kAccelerationSlot };

// A press sets three things together: the arena's mode, the list box that replaces the settings,
// and the section the rule column opens at. It runs before the box to its right, so the choice
// already shapes the rest of the same frame.
void ModeBox(Arena& a) {
  Box(320, 350, 470, 240, gColours.a, 120, 25);
  Box(325, 355, 160, 230, kDark, 120);
  Text("Game Modes", 325, 357, 160, 20, 19, true);
  Box(325, 355, 160, 230, kDark, 10, 25);
  static const char* const kLabels[6] = {"Arcade Mode",    "Advanced Mode",  "Kid Mode",
                                         "Ultimate Mode", "Time Challenge", "Lines Challenge"};
  // 0 means no list box; 1 is Ultimate, 2 Lines and 3 Time. The buttons stand in another order
  // than the list codes, so Time Challenge at index 4 holds 3 and Lines Challenge at index 5 holds
  // 2.
  static const int32_t kLists[6] = {0, 0, 0, 1, 3, 2};
  // -1 leaves the section as it was, because a list box hides the rule column. Arcade opens the
  // rules, Advanced the line-up and Kid the assists.
  static const int32_t kSections[6] = {0, 2, 3, -1, -1, -1};
  for (int k = 0; k < 6; ++k) {
    // Mode numbers count from 1: k = 2 is Kid Mode, mode 3, drawn at y 450.
    const int y = 390 + 30 * k, mode = k + 1;
    const bool clicked = Click(kLabels[k], 330, y, 150, 20);
    if (clicked) {
      // While this is 1, RunPanelGameModes returns straight after the description, so the list or
      // settings of the new mode would stay hidden.
      gPanelShowDescription = 0;
      a.SetGameMode(mode);
      gPanelModeList = kLists[k];
      if (kSections[k] >= 0) gPanelRuleSection = kSections[k];
    }
    const bool lit = Over(330, y, 150, 20) || a.gameMode == mode;
    Box(330, y, 150, 20, gColours.e, lit ? 220 : 120, 25);
    Text(kLabels[k], 335, y + 1, 145, 20, 16, false);
    Box(330, y, 150, 20, kDark, 20, 25);
  }
}

void Description() {
  Box(505, 360, 270, 200, kDark, 120);
  char description[sizeof gGameTypeImage.description];
  // The precision stops the read one byte short of the field's size, so a description that fills
  // its field without a terminator is still read within bounds.
  std::snprintf(description, sizeof description, "%.*s", static_cast<int>(sizeof description - 1),
                gGameTypeImage.description);
  char wrapped[1024];
  WrapWords(description, wrapped, sizeof wrapped, 45);
  Text(wrapped, 510, 365, 270, 240, 12, false, 15);
  Box(505, 360, 270, 200, kDark, 10, 20);
}

// The flags and name pointers of the chosen list are first gathered into local arrays, so one
// piece of code can count, draw and page all three lists. Names are pointed to, not copied.
void ListBox(Arena& a) {
  const GameTypeImage& img = gGameTypeImage;
  int32_t used[kChallengeBanks];
  const char* names[kChallengeBanks];
  size_t nameSize = 0;
  const char* header = nullptr;
  const char* unnamed = nullptr;
  uint32_t* page = nullptr;
  for (int i = 0; i < kChallengeBanks; ++i) {
    if (gPanelModeList == 1) {
      used[i] = img.ultimateSlots[i].used;
      names[i] = img.ultimateSlots[i].name;
      nameSize = sizeof img.ultimateSlots[i].name;
    } else if (gPanelModeList == 2) {
      used[i] = img.linesUsed[i];
      names[i] = img.linesNames[i];
      nameSize = sizeof img.linesNames[i];
    } else {
      used[i] = img.timeUsed[i];
      names[i] = img.timeNames[i];
      nameSize = sizeof img.timeNames[i];
    }
  }
  if (gPanelModeList == 1) {
    header = "Number of Ultimate Game Modes: %d", unnamed = "Ultimate %d", page = &gUltimateListPage;
  } else if (gPanelModeList == 2) {
    header = "Number of Line Challenges: %d", unnamed = "Line Challenge %d", page = &gLinesListPage;
  } else {
    header = "Number of Time Challenges: %d", unnamed = "Time Challenge %d", page = &gTimeListPage;
  }
  // There are two pages of five slots, so a page above 1 would start the loop below past the end
  // of the arrays.
  if (*page > 1) *page = 0;
  int u = 0;
  // Only the value 1 counts as in use; the rows and the paging test go by the same rule.
  for (int32_t f : used) u += f == 1;
  Box(505, 360, 270, 200, kDark, 120);
  char text[160];
  std::snprintf(text, sizeof text, header, u);
  panel::Label(text, 505, 360, 270, 20, gColours.d, 120, false, 4, 2, 13);
  // Counts the rows drawn, not the slots passed. On page 1, with only slots 5 and 7 in use, they
  // land at y 385 and 410 without a gap.
  int r = 0;
  for (int i = static_cast<int>(*page) * 5; i < static_cast<int>(*page) * 5 + 5; ++i) {
    if (used[i] != 1) continue;
    // An empty name falls back to the slot's number counted from 1: slot 7 of the Lines list reads
    // "Line Challenge 8".
    if (names[i][0]) std::snprintf(text, sizeof text, "%.*s", static_cast<int>(nameSize - 1), names[i]);
    else std::snprintf(text, sizeof text, unnamed, i + 1);
    const int result = Hover(text, 530, 385 + 25 * r, 220, 20, gColours.c, 120, 100, true, 0, 2, 13);
    ++r;
    // A left press picks the list and applies its first record; the Lines
    // and Time Challenge lists are picked as the Ultimate ones are.
    if (result == 1 && a.settings) {
      // A reference to the bank word of the list on show, so one assignment serves all three. It
      // must be stored before ApplyQuorvelEntry, because that call is not handed the slot number.
      int32_t& bank = gPanelModeList == 1   ? a.settings->ultimateBank
                      : gPanelModeList == 2 ? a.settings->linesChallengeBank
                                            : a.settings->timeChallengeBank;
      bank = i;
      ApplyQuorvelEntry(0, 0);
    }
  }
  // Paging while an in-use list lies on the other page.
  if (PanelListBoxPages(used, *page)) {
    // The button takes the place after the last row: two rows put it at y 435, and an empty page
    // puts it at the top.
    if (Hover(*page == 0 ? "Next" : "Previous", 530, 385 + 25 * r, 220, 20, gColours.c, 120, 100, true, 0, 2, 13))
      *page = *page == 0 ? 1 : 0;
  }
}

void ArenaSizeBox(GameWorld& w, GameTypeSettings& s) {
  Box(500, 355, 140, 105, kDark, 120);
  Text("Scrolling Mode", 500, 356, 140, 25, 17, true);
  Box(500, 355, 140, 105, kDark, 20);
  static const char* const kLabels[3] = {"Scrolling Off", "Scrolling On", "Super Scrolling"};
  for (int i = 0; i < 3; ++i) {
    const bool chosen = s.scrollingMode == i;
    // The chosen row rests at 220 with nothing to gain, and the others rest at 120 with 100 to
    // add. Any nonzero result counts, so a right press picks a size too.
    if (Hover(kLabels[i], 500, 380 + 25 * i, 140, 20, gColours.e, chosen ? 220 : 120, chosen ? 0 : 100, false, 4, 2,
              13)) {
      // A new size takes effect with the level loaded again and a new game,
      // even when the size is the one in force.
      s.scrollingMode = i;
      // The new size is stored first, then the old level is freed before the load, and the game
      // starts last, on the level just loaded.
      gLevelScenery.FreeLevel(0, -1);
      gLevelScenery.LoadLevel(-1, 0, -1, nullptr);
      w.StartGame(0, 1, 0);
    }
  }
}

// This name hides panel::Label for unqualified calls in this namespace, so the titles below have
// to spell out panel::.
void Label(const char* format, double value, int x, int y, int w, int h, int height, bool centred, int lineHeight) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  Text(text, x, y, w, h, height, centred, lineHeight);
}
// Kept apart from Label because %d must be given an int; a double passed to it would be undefined
// behaviour.
void IntLabel(const char* format, int32_t value, int x, int y, int w, int h, int height, bool centred, int lineHeight) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  Text(text, x, y, w, h, height, centred, lineHeight);
}

void NeverEnding(GameTypeSettings& s) {
  panel::Label("Never Ending", 500, 465, 140, 18, 0, 120, true, 0, 1, 13);
  static const char* const kLabels[4] = {"Never Ending Off", "Easy", "Medium", "Hard"};
  const int32_t mode = s.neverEndingMode;
  // A mode outside 0 to 3 shows an empty label instead of reading past the array.
  const char* label = mode >= 0 && mode <= 3 ? kLabels[mode] : "";
  if (Hover(label, 500, 486, 140, 18, gColours.e, 120, 100, false, 4, 1, 13)) {
    // The second modulo brings negative values back into range: 3 goes to 0, and -6 gives -5, then
    // -1, then 3.
    s.neverEndingMode = ((mode + 1) % 4 + 4) % 4;
  }
  // Read after the button, so a press that turns the mode on lifts the veil in the same frame.
  const bool off = s.neverEndingMode == 0;
  // Has to come before the sliders, or they would see the press first.
  if (off) Swallow(500, 505, 140, 60);
  {
    // Veiled, the sliders take no press: they offer none.
    const PressRecordPause veiled(off);
    IntLabel("Lines: %d", s.neverEndingDuration, 502, 507, 60, 20, 9, false, 15);
    RunIntSlider(kNeverLinesSlot, 588, 515, 40, 0, 200, &s.neverEndingDuration, 4);
    IntLabel("Spd Drop: %d", s.neverEndSpeedDecrease, 502, 528, 60, 20, 9, false, 15);
    RunIntSlider(kSpeedDropSlot, 588, 536, 40, 0, 9, &s.neverEndSpeedDecrease, 4);
    IntLabel("Game Overs: %d", s.neverEndReductionLimit, 502, 549, 60, 20, 9, false, 15);
    RunIntSlider(kGameOversSlot, 588, 557, 40, 0, 100, &s.neverEndReductionLimit, 4);
  }
  // Drawn last so that it lies over the sliders: dark at 120 while they are off, a faint tint at
  // 15 otherwise.
  Box(500, 505, 140, 60, kDark, off ? 120 : 15);
}

void SpeedDeviance(GameTypeSettings& s) {
  panel::Label("Speed Deviance", 500, 465, 140, 18, 0, 120, true, 0, 0, 13);
  // The deviances are kept as fractions and shown as percentages: 0.25 reads "Side: 25%", and the
  // slider's top of 2.0 reads 200%.
  Label("Side: %.0f%%", s.sideFallDeviance * 100.0, 503, 485, 90, 13, 11, false, 13);
  RunFloatSlider(kSideSlot, 590, 493, 35, 0.0f, 2.0f, &s.sideFallDeviance, 4);
  IntLabel("--Time: %d", s.sideDevianceTimer, 503, 498, 90, 13, 11, false, 13);
  RunIntSlider(kSideTimeSlot, 590, 506, 35, 0, 2, &s.sideDevianceTimer, 4);
  Label("Spin: %.0f%%", s.spinFallDeviance * 100.0, 503, 511, 90, 13, 11, false, 13);
  RunFloatSlider(kSpinSlot, 590, 519, 35, 0.0f, 2.0f, &s.spinFallDeviance, 4);
  IntLabel("--Time: %d", s.spinDevianceTimer, 503, 524, 90, 13, 11, false, 13);
  RunIntSlider(kSpinTimeSlot, 590, 532, 35, 0, 2, &s.spinDevianceTimer, 4);
  Label("Acceleration: %.2f", s.acceleration, 500, 537, 140, 20, 11, true, 13);
  RunFloatSlider(kAccelerationSlot, 515, 558, 110, 0.0f, 2.0f, &s.acceleration, 4);
}

}  // namespace

// Page 0 looks at slots 5 to 9, any other page at slots 0 to 4. The array must hold ten flags.
bool PanelListBoxPages(const int32_t used[10], uint32_t page) {
  const int other = page == 0 ? 5 : 0;
  for (int i = other; i < other + 5; ++i)
    if (used[i] == 1) return true;
  return false;
}

// Shows one of three things beside the modes: the description, which wins over the rest, then a
// list box, then the settings. The rule column belongs to the settings alone, so the two early
// returns skip it.
void RunPanelGameModes() {
  GameWorld& w = gGameWorld;
  if (!w.arena || !w.arena->settings) return;
  Arena& a = *w.arena;
  GameTypeSettings& s = *a.settings;
  ModeBox(a);
  if (gPanelShowDescription == 1) {
    Description();
    return;
  }
  if (gPanelModeList >= 1 && gPanelModeList <= 3) {
    ListBox(a);
    return;
  }
  ArenaSizeBox(w, s);
  Box(500, 465, 140, 100, kDark, 120);
  // Arcade and Advanced get Never Ending, and so does any other mode with cheats on; Kid Mode
  // without cheats gets the speed deviance.
  if (a.gameMode == 1 || a.gameMode == 2 || s.cheatsOn == 1) NeverEnding(s);
  else SpeedDeviance(s);
  RunPanelRuleColumn();
}
