// The "Scoring Details" screen over play: one player's detailed scoring (or
// the four players' totals) on one page. The top rows name the game and show
// the start, the play time and the score; seven shape columns and a totals
// column show per-shape counts or ratios; four boxes at the bottom sum up
// scores, combos, line kinds and special moves. Buttons page through the
// players and the totals and close the screen; a player's label can be
// typed over.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/AlphaBlit.h"
#include "engine/BobDraw.h"
#include "engine/ColorMath.h"
#include "engine/Display.h"
#include "engine/Helpers.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"
#include "engine/TextEntry.h"
#include "scores/ScoreOverlays.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameTypeSettings.h"

char gScoringPlayerNames[4][128] = {"Player 1", "Player 2", "Player 3", "Player 4"};
uint32_t gScoringNameEditing = 0;
uint32_t gScoringCountRows = 1;
uint32_t gScoringDetailsEntry = 1;
uint32_t gPictureEffectsOn = 1;

namespace {

constexpr uint16_t kDark = 0x0841;

// The broken-down time of the nine stored fields, field by field.
std::tm TmOfFields(const int32_t fields[9]) {
  std::tm t{};
  t.tm_sec = fields[0];
  t.tm_min = fields[1];
  t.tm_hour = fields[2];
  t.tm_mday = fields[3];
  t.tm_mon = fields[4];
  t.tm_year = fields[5];
  t.tm_wday = fields[6];
  t.tm_yday = fields[7];
  t.tm_isdst = fields[8];
  return t;
}

// The moment a game started, from its broken-down local time (mktime, -1
// where it has none). The last one is kept: the C library reads the time
// zone again at every mktime, taking memory each time, and the details show
// the same game's start in every frame.
std::time_t StartMoment(const int32_t (&t)[9]) {
  static int32_t keptTime[9] = {};
  static std::time_t kept = 0;
  static bool held = false;
  if (held && std::equal(std::begin(t), std::end(t), keptTime)) return kept;
  std::tm start = TmOfFields(t);
  kept = std::mktime(&start);
  std::copy(std::begin(t), std::end(t), keptTime);
  held = true;
  return kept;
}

const char* const kCountLabels[13] = {"Time",          "Score",           "Hustle Score",     "Bonus Score",
                                      "Average Speed", "# of shapes",     "Lines",            "Wraparound Lines",
                                      "Breaks Triggered", "Wrapped Landings", "Mulligans",     "Shape Morphs",
                                      "Errors"};
const char* const kRatioLabels[13] = {
    "Avg Time/Shape",   "Shapes Per Min",   "Shapes Per Line", "Shapes Per Error", "Accuracy %",
    "Shapes per Shape", "Score Per Shape",  "Shapes/Wrap",     "Shapes/Wrap Line", "Shapes/Breakaway",
    "Morphs/Shape",     "Shape Counts",     "Lines by Shape"};

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }
bool Clicked(int x, int y, int w, int h) { return Over(x, y, w, h) && gMouseButtons[0] && gMouseReleased; }
// A button of the details in the press record: drawn in its box, which is
// where it takes its press.
constexpr const char* kPressPanel = "scoring details";
void NoteButton(const char* name, int x, int y, int w, int h) {
  NotePressable(name, kPressPanel, Rect{x, y, x + w, y + h});
}
void NoteButtonTook(const char* name, int x, int y, int w, int h) {
  NotePressTaken(name, kPressPanel, Rect{x, y, x + w, y + h});
}

// Every text goes through the shared text buffer.
void Text(const char* text, int x, int y, int w, int h, int height, bool centred = false, int spacing = 15) {
  if (!gBackBuffer) return;
  if (text != gTextBuffer) std::snprintf(gTextBuffer, sizeof gTextBuffer, "%s", text);
  // Over a bright piece of the game in play, a dark band under the line.
  BandUnderButtonText(gTextBuffer, x, y, w, h, -height, centred, spacing, TextButtonColour(0));
  if (centred) DrawTextButtonCentred(gBackBuffer, gTextBuffer, x, y, w, h, -height, "Arial", 0, spacing, 1, 0, 1);
  else DrawTextButton(gBackBuffer, gTextBuffer, x, y, w, h, -height, "Arial", 0, spacing, 1, 0, 1);
}

// The details close: on the game-over screen its menu comes back, and the
// level pictures get their blends again.
void CloseScoringDetails(FrontEnd& fe) {
  if (fe.scoringDetailsShown == 1) fe.scoringDetailsShown = 0;
  if (fe.arena && fe.arena->screenState == ScreenGameOver) fe.OpenArenaGamesMenu();
  gPictureEffectsOn = 1;
  gScoringDetailsEntry = 1;
  if (fe.arena && fe.arena->settings) fe.arena->settings->pictureBlends = static_cast<int32_t>(gSavedPictureBlends);
}

void Clock(int seconds, char* out, size_t size) {
  std::snprintf(out, size, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

// The seven shape sums of one field, read by a member pointer.
template <typename T>
double Sum(const ScoringDetails& d, T ShapeScoring::*field) {
  double s = 0;
  for (const ShapeScoring& b : d.shapes) s += static_cast<double>(b.*field);
  return s;
}

}  // namespace

const char* ScoringRowLabel(int countRows, int row) {
  if (row < 0 || row > 12) return "";
  return countRows ? kCountLabels[row] : kRatioLabels[row];
}

void ScoringCellText(const ScoringDetails& d, int countRows, int row, int column, char* out, size_t size) {
  if (!out || size == 0) return;
  out[0] = 0;
  if (row < 0 || row > 12 || column < 0 || column > 7) return;
  const bool totals = column == 7;
  const ShapeScoring* b = totals ? nullptr : &d.shapes[column];
  char number[32];
  if (countRows) {
    // Totals: the sum of the seven shape cells.
    auto whole = [&](int32_t ShapeScoring::*field) {
      if (!totals) return static_cast<int64_t>(b->*field);
      int64_t s = 0;
      for (const ShapeScoring& k : d.shapes) s += k.*field;
      return s;
    };
    auto thousands = [&](int32_t ShapeScoring::*field) {
      FormatThousands(static_cast<int32_t>(whole(field)), number, sizeof number);
      std::snprintf(out, size, "%s", number);
    };
    auto plain = [&](int32_t ShapeScoring::*field) {
      std::snprintf(out, size, totals ? "%d" : "%d ", static_cast<int32_t>(whole(field)));
    };
    switch (row) {
      case 0: {
        int32_t s = 0;
        if (totals) {
          for (const ShapeScoring& k : d.shapes) s += static_cast<int32_t>(k.seconds);
        } else {
          s = static_cast<int32_t>(b->seconds);
        }
        Clock(s, out, size);
        break;
      }
      case 1: thousands(&ShapeScoring::score); break;
      case 2: thousands(&ShapeScoring::hustle); break;
      case 3: thousands(&ShapeScoring::bonus); break;
      case 4: {
        const double speed = totals ? Sum(d, &ShapeScoring::dropSpeedSum) : b->dropSpeedSum;
        const double landings = totals ? Sum(d, &ShapeScoring::landings) : b->landings;
        std::snprintf(out, size, "%.2f", speed / (landings == 0 ? 1.0 : landings));
        break;
      }
      case 5: thousands(&ShapeScoring::landings); break;
      case 6: thousands(&ShapeScoring::lines); break;
      case 7: plain(&ShapeScoring::wrapLines); break;
      case 8: plain(&ShapeScoring::brokenCells); break;
      case 9: plain(&ShapeScoring::wrappedLandings); break;
      case 10: plain(&ShapeScoring::mulligans); break;
      case 11: plain(&ShapeScoring::morphs); break;
      default: plain(&ShapeScoring::errors); break;
    }
    return;
  }
  // Ratio rows: a shape's own fields, or the seven sums for the totals.
  auto v = [&](auto field) { return totals ? Sum(d, field) : static_cast<double>(b->*field); };
  const double L = v(&ShapeScoring::landings);
  const double seconds = v(&ShapeScoring::seconds);
  const double lines = v(&ShapeScoring::lines);
  const double errors = v(&ShapeScoring::errors);
  auto ratio = [&](double num, double den) { return den > 0 ? num / den : 0.0; };
  double value = 0;
  switch (row) {
    case 0: {
      const double t = ratio(seconds, L);
      const int whole = static_cast<int>(t);
      std::snprintf(out, size, "%02d:%03d sec", whole, static_cast<int>((t - whole) * 1000));
      return;
    }
    case 1: value = seconds > 0 ? L / (seconds / 60) : 0; break;
    case 2: value = ratio(L, lines); break;
    case 3: value = errors > 0 ? L / errors : L; break;
    case 4:
      std::snprintf(out, size, "%.2f%%", L > 0 ? (L - errors) / L * 100 : 100.0);
      return;
    case 5: value = totals ? 0 : ratio(Sum(d, &ShapeScoring::landings), L); break;
    case 6: value = ratio(v(&ShapeScoring::score), L); break;
    case 7: value = ratio(L, v(&ShapeScoring::wrappedLandings)); break;
    case 8: value = ratio(L, v(&ShapeScoring::wrapLines)); break;
    case 9: value = ratio(L, v(&ShapeScoring::brokenCells)); break;
    case 10: value = ratio(v(&ShapeScoring::morphs), L); break;
    case 11: std::snprintf(out, size, "%d", static_cast<int32_t>(L)); return;
    default: std::snprintf(out, size, "%d", static_cast<int32_t>(lines)); return;
  }
  std::snprintf(out, size, "%.2f", value);
}

bool FrontEnd::TakeScoringDetailsClose() {
  if (!scoringDetailsShown || (!FreshEsc() && !gPadEscape)) return false;
  CloseScoringDetails(*this);
  UseUpPress();
  return true;
}

int FrontEnd::ShowScoringDetails(ScoringDetails d, int) {
  GameTypeSettings* settings = arena ? arena->settings : nullptr;

  // 1. The entry step: the level pictures lose their blends while the
  // screen is up.
  if (gScoringDetailsEntry) {
    gScoringDetailsEntry = 0;
    gPictureEffectsOn = 0;
    if (settings) {
      gSavedPictureBlends = static_cast<uint32_t>(settings->pictureBlends);
      settings->pictureBlends = 0;
    }
  }
  // 2. Title shapes of the current block style.
  if (arena && gTitleShapesStyle != arena->blockStyle) {
    ReleaseTitleShapes();
    SetUpTitleShapes(0);
  }
  // 3. Colours of this frame; the cycles step for the next. Every box of
  // a cycle colour lies under white text, and what lies behind the screen
  // is the game in play: each box takes its colour darkened, hue kept, just
  // so far that the white reads over what the frame holds where it goes.
  const uint16_t panel = static_cast<uint16_t>(gPanelColor);
  float cycle[4][3] = {};
  if (arena) {
    for (int k = 0; k < 4; ++k) std::memcpy(cycle[k], arena->menuColorCycles[k].colour, sizeof cycle[k]);
    for (Emitter& e : arena->menuColorCycles) AnimateColor(&e);
  }
  const float* const c1 = arena ? cycle[0] : nullptr;
  const float* const c2 = arena ? cycle[1] : nullptr;
  const float* const c3 = arena ? cycle[2] : nullptr;
  const float* const c4 = arena ? cycle[3] : nullptr;
  const auto cycleBox = [&](int x, int y, int w, int h, const float* rgb, int alpha) {
    const uint16_t fill =
        rgb && gBackBuffer ? TintUnderTextOver(*gBackBuffer, Rect{x, y, x + w, y + h}, rgb, TextButtonColour(0), alpha)
                           : panel;
    DrawPanel(x, y, w, h, fill, 0, alpha, 0);
  };
  // 4. Background panels.
  cycleBox(5, 5, 785, 585, c4, 70);
  cycleBox(5, 5, 785, 75, c1, 70);
  cycleBox(5, 83, 785, 343, c3, 70);
  cycleBox(5, 425, 785, 165, c1, 70);

  // 5. Heading.
  const char* mode = "Unknown Mode";
  switch (arena ? arena->gameMode : 0) {
    case GameModeArcade: mode = "Arcade Mode"; break;
    case GameModeAdvanced: mode = "Advanced Mode"; break;
    case GameModeKid: mode = "Kid Mode"; break;
    case GameModeUltimate: mode = "Ultimate Mode"; break;
    case GameModeTimeChallenge: mode = "Time Challenge"; break;
    case GameModeLinesChallenge: mode = "Lines Challenge"; break;
    default: break;
  }
  const char* scrolling = "Unknown Scrolling";
  switch (settings ? settings->scrollingMode : -1) {
    case 0: scrolling = "Scrolling Off"; break;
    case 1: scrolling = "Scrolling On"; break;
    case 2: scrolling = "Super Scrolling"; break;
    default: break;
  }
  char typeName[128];
  std::memcpy(typeName, gGameTypeImage.name, sizeof typeName);
  typeName[sizeof typeName - 1] = 0;
  std::snprintf(gTextBuffer, sizeof gTextBuffer, "%s | %s | %s", typeName, mode, scrolling);
  Text(gTextBuffer, 10, 7, 290, 25, 13);

  // 6. The four summary boxes.
  char n[32];
  for (int box = 0; box < 4; ++box) {
    const int x = 10 + 195 * box;
    cycleBox(x, 455, 190, 85, c3, Over(x, 455, 190, 85) ? 145 : 70);
    DrawPanel(x, 455, 190, 85, kDark, 0, 45, 0);
    char lines[4][64] = {};
    const char* title = "";
    switch (box) {
      case 0:
        title = "Scoring Details";
        FormatThousands(d.totalScore, n, sizeof n);
        std::snprintf(lines[0], 64, "Total Score: %s", n);
        FormatThousands(static_cast<int32_t>(d.baseScore), n, sizeof n);
        std::snprintf(lines[1], 64, "Base Score: %s", n);
        FormatThousands(static_cast<int32_t>(d.hustleScore), n, sizeof n);
        std::snprintf(lines[2], 64, "Hustle Score: %s", n);
        FormatThousands(static_cast<int32_t>(d.bonusScore), n, sizeof n);
        std::snprintf(lines[3], 64, "Bonus Score: %s", n);
        break;
      case 1:
        title = "Combo Details";
        std::snprintf(lines[0], 64, "Longest Combo: %d", d.longestCombo);
        std::snprintf(lines[1], 64, "# of Never Endings: %d", d.neverEndings);
        std::snprintf(lines[2], 64, "# of Combos: %d", d.combos);
        break;
      case 2:
        title = "Line Details";
        std::snprintf(lines[0], 64, "Single Lines: %d", d.singleLines);
        std::snprintf(lines[1], 64, "Double Lines: %d", d.doubleLines);
        std::snprintf(lines[2], 64, "Triple Lines: %d", d.tripleLines);
        std::snprintf(lines[3], 64, "Quadruple Lines: %d", d.quadrupleLines);
        break;
      default:
        title = "Special Moves";
        std::snprintf(lines[0], 64, "Break Aways: %d", d.breakAways);
        std::snprintf(lines[1], 64, "Wrap Around Lines: %d", d.wrapAroundLines);
        std::snprintf(lines[2], 64, "Ghost Shapes Landed: %d", d.ghostShapesLanded);
        std::snprintf(lines[3], 64, "Ghost Shape Lines: %d", d.ghostShapeLines);
        break;
    }
    Text(title, x, 435, 190, 25, 15, true);
    for (int k = 0; k < 4; ++k) {
      if (lines[k][0]) Text(lines[k], x + 3, 458 + 20 * k, 190, 25, 11);
    }
  }

  // 7. The player's label; typed over after a click on it.
  const int shown = gScoringDetailsPlayer;
  const bool playerPage = shown >= 0 && shown <= 3;
  const bool labelHover = Over(565, 30, 200, 20);
  cycleBox(565, 30, 200, 20, labelHover || gScoringNameEditing ? c1 : c3, 70);
  if (playerPage && !gScoringNameEditing) NoteButton("player name", 565, 30, 200, 20);
  if (playerPage && !gScoringNameEditing && Clicked(565, 30, 200, 20)) {
    NoteButtonTook("player name", 565, 30, 200, 20);
    gScoringNameEditing = 1;
    std::memset(gScoringPlayerNames[shown], 0, 120);
    gMouseReleased = 0;
  }
  if (playerPage && gScoringNameEditing) {
    char* label = gScoringPlayerNames[shown];
    ReadKeyboard();
    if (ReadKeyboardTextAltPaste(label, 120) == 0 && label[0] != 0) gScoringNameEditing = 0;
    CopyStringIfFits(gTextBuffer, label, 24);
  } else if (playerPage) {
    CopyStringIfFits(gTextBuffer, gScoringPlayerNames[shown], 24);
  } else {
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "Total");
  }
  Text(gTextBuffer, 565, 32, 200, 20, 15, true);

  // 8. Start, time since the start and play time.
  cycleBox(15, 28, 115, 45, c2, Over(15, 28, 115, 45) ? 145 : 70);
  DrawPanel(15, 28, 115, 45, kDark, 0, 45, 0);
  FormatStartTime(d.startTime, gTextBuffer, sizeof gTextBuffer);
  Text(gTextBuffer, 18, 30, 110, 25, 11);
  const std::time_t began = StartMoment(d.startTime);
  const double since = began == static_cast<std::time_t>(-1) ? 0.0 : std::difftime(std::time(nullptr), began);
  const double bounded = since > 2.0e9 ? 2.0e9 : (since < -2.0e9 ? -2.0e9 : since);
  Clock(static_cast<int>(bounded), gTextBuffer, sizeof gTextBuffer);
  Text(gTextBuffer, 18, 43, 110, 25, 11);
  Clock(d.playSeconds, gTextBuffer, sizeof gTextBuffer);
  Text(gTextBuffer, 18, 56, 110, 25, 11);

  // 9. Points, lines, speed level.
  const char* heads[3] = {"Points", "Lines", "Speed Level"};
  for (int k = 0; k < 3; ++k) {
    const int x = 145 + 140 * k;
    cycleBox(x, 28, 115, 45, c2, Over(x, 28, 115, 45) ? 145 : 70);
    DrawPanel(x, 28, 115, 45, kDark, 0, 45, 0);
    Text(heads[k], x, 29, 115, 25, 15, true);
    if (k == 0) {
      FormatThousands(d.totalScore, n, sizeof n);
      std::snprintf(gTextBuffer, sizeof gTextBuffer, "%s", n);
    } else if (k == 1) {
      std::snprintf(gTextBuffer, sizeof gTextBuffer, "%d", d.lines);
    } else {
      std::snprintf(gTextBuffer, sizeof gTextBuffer, "%.2f", static_cast<double>(d.speedLevel));
    }
    Text(gTextBuffer, x, 50, 115, 25, 15, true);
  }

  // 10. Paging and Exit.
  cycleBox(580, 7, 90, 15, Over(580, 7, 90, 15) ? c2 : c4, 70);
  Text("Previous Player", 583, 8, 115, 25, 11);
  cycleBox(685, 7, 65, 15, Over(685, 7, 65, 15) ? c2 : c4, 70);
  Text("Next Player", 688, 8, 115, 25, 11);
  cycleBox(685, 565, 90, 21, Over(685, 565, 90, 21) ? c2 : c4, 70);
  Text("Exit", 685, 565, 90, 25, 19, true);
  // The details take every press while they show.
  NotePressModal(kPressPanel);
  NoteButton("Previous Player", 580, 7, 90, 15);
  NoteButton("Next Player", 685, 7, 65, 15);
  NoteButton("Exit", 685, 565, 90, 21);
  if (Clicked(580, 7, 90, 15)) {
    NoteButtonTook("Previous Player", 580, 7, 90, 15);
    gScoringDetailsPlayer = gScoringDetailsPlayer <= 0 ? 4 : gScoringDetailsPlayer - 1;
    gMouseReleased = 0;
  }
  if (Clicked(685, 7, 65, 15)) {
    NoteButtonTook("Next Player", 685, 7, 65, 15);
    gScoringDetailsPlayer = gScoringDetailsPlayer >= 4 ? 0 : gScoringDetailsPlayer + 1;
    gMouseReleased = 0;
  }
  if (!TakeScoringDetailsClose() && Clicked(685, 565, 90, 21)) {
    NoteButtonTook("Exit", 685, 565, 90, 21);
    CloseScoringDetails(*this);
    gKeyReleased = 0;
    gMouseReleased = 0;
  }

  // 11. Side panels and the row-set switch.
  DrawPanel(5, 140, 108, 285, kDark, 0, Over(5, 140, 108, 285) ? 145 : 70, 0);
  DrawPanel(696, 140, 93, 285, kDark, 0, Over(696, 140, 93, 285) ? 145 : 70, 0);
  cycleBox(10, 105, 100, 30, Over(10, 105, 100, 30) ? c2 : c4, 70);
  Text("Toggle Advanced\nStats", 5, 107, 108, 25, 11, true, 13);
  NoteButton("Toggle Advanced Stats", 10, 105, 100, 30);
  if (Clicked(10, 105, 100, 30)) {
    NoteButtonTook("Toggle Advanced Stats", 10, 105, 100, 30);
    gScoringCountRows = gScoringCountRows ? 0 : 1;
    gMouseReleased = 0;
  }
  Text("Totals", 696, 120, 93, 25, 15, true);

  // 12. The seven shape columns with their turning title shapes.
  int32_t offsets[7][2];
  MakeShapeOffsetsAlt(offsets, 11);
  for (int k = 0; k < 7; ++k) {
    const int x = 115 + 83 * k;
    const int alpha = Over(x, 85, 81, 340) ? 145 : 70;
    DrawPanel(x, 85, 81, 340, kDark, 0, alpha, 0);
    cycleBox(x, 85, 81, 55, c2, alpha);
    AnimateTitleShape(k, x + offsets[k][0] + 18, 88 + offsets[k][1], 11, 0, 1);
  }

  // 13. The thirteen rows of the chosen set.
  for (int i = 0; i < 13; ++i) {
    const int y = 140 + 22 * i;
    DrawPanel(5, y, 785, 22, kDark, 0, Over(5, y, 785, 22) ? 115 : 40, 0);
    const int ty = (gScoringCountRows || i == 0) ? 145 + 22 * i : 148 + 22 * i;
    Text(ScoringRowLabel(static_cast<int>(gScoringCountRows), i), 8, ty, 115, 25, 11);
    for (int c = 0; c < 8; ++c) {
      ScoringCellText(d, static_cast<int>(gScoringCountRows), i, c, gTextBuffer, sizeof gTextBuffer);
      Text(gTextBuffer, 118 + 83 * c, ty, 115, 25, 11);
    }
  }
  return 1;
}

void FormatStartTime(const int32_t fields[9], char* out, size_t size) {
  if (!out || size == 0) return;
  const std::tm t = TmOfFields(fields);
  // The format names no day or month, so strftime prints every field as
  // it stands, whatever a file put there.
  char buffer[256];
  if (std::strftime(buffer, sizeof buffer, "%Y-%m-%d %I:%M %p", &t) == 0) buffer[0] = 0;
  std::snprintf(out, size, "%s", buffer);
}
