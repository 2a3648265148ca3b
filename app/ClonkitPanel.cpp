// The main menu's Clonkit panel: free play, the three tournament slots with
// their delete and target icons and details, the name entry of a new slot
// and the list of recorded runs to race against.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/HintBubbles.h"
#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "arcade/ClonkitRuns.h"
#include "arcade/clonkit/Clonkit.h"
#include "arcade/Tournament.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "engine/TextEntry.h"
#include "options/MenuScreens.h"
#include "options/RaceChooser.h"
#include "scenery/Backdrop.h"
#include "platform/Files.h"
#include "platform/Random.h"

int32_t gTournamentNameLength = 0;
uint32_t gLetterKeyReady = 1;

namespace {

constexpr int kNameChars = 19;
constexpr int kKeyBackspace = 14, kKeyReturn = 28, kKeySpace = 57, kKeyComma = 51,
              kKeyFullStop = 52, kKeyHyphen = 12;

int S(int v) { return static_cast<int>(v * gUiScale); }

bool Over(int x, int y, int w, int h) {
  return BobOverlapsRect(&gPointerBob, S(x), S(y), S(w), S(h)) != 0;
}

bool LeftClick() { return gMouseButtons[0] && gClickReady; }

// The lower-case letter of a letter key (rows Q..P, A..L, Z..M), else 0.
char LetterOf(int code) {
  static const char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  if (code < 16 || code > 50) return 0;
  return kRows[code - 16];
}

// The character of a digit or mark key, else 0.
char MarkOf(int code) {
  if (code >= 2 && code <= 10) return static_cast<char>('1' + code - 2);
  switch (code) {
    case 11: return '0';
    case kKeySpace: return ' ';
    case kKeyComma: return ',';
    case kKeyFullStop: return '.';
    case kKeyHyphen: return '-';
    default: return 0;
  }
}

// The panels of the Clonkit panel's controls, as a layout watch names them:
// the panel itself (its slots, a name entry, or the recorded runs) and the
// boxes that show over it while the pointer is on a slot or a run.
constexpr const char* kPanel = "clonkit panel";
constexpr const char* kDetails = "slot details";
constexpr const char* kRunHint = "run hint";

void Backdrop(FrontEnd& fe, int x, int y, int w, int h) {
  SetBobPosition(&fe.textBackdrop, S(x), S(y));
  DrawBobScaled(&fe.textBackdrop, S(w), S(h), gBackBuffer, 0);
}

void Text(FrontEnd& fe, const char* text, int x, int y, int size, bool highlight = false,
          const char* panel = kPanel) {
  fe.font.DrawText(text, S(x), S(y), S(size), 1, highlight ? 3 : 1, 0);
  NoteFontText(fe.font, text, S(x), S(y), S(size), panel);
}

// A name (as long as nineteen letters) in the room it has: drawn smaller,
// or cut, rather than run under what follows it.
void Name(FrontEnd& fe, const char* name, int x, int y, int size, int room, bool highlight = false) {
  const FittedName fit = FitRaceName(fe.font, name, S(size), S(room));
  char shown[64];
  std::snprintf(shown, sizeof shown, "%.*s", fit.length, name ? name : "");
  fe.font.DrawText(shown, S(x), S(y), fit.size, 1, highlight ? 3 : 1, 0);
  NoteFontText(fe.font, shown, S(x), S(y), fit.size, kPanel);
}

void Wrapped(FrontEnd& fe, const char* text, int x, int y, int size, int width, const char* panel = kPanel) {
  fe.font.DrawWrapped(text, S(x), S(y), S(size), S(width), 1);
  NoteFontWrapped(fe.font, text, S(x), S(y), S(size), S(width), panel);
}

// A value with two decimals (a minus sign before a negative one), or a whole number.
void Decimal(FrontEnd& fe, float value, int x, int y, int size, const char* panel = kPanel) {
  fe.font.DrawDecimal(value, S(x), S(y), S(size), 1, 2, 1, 0);
  if (ControlWatchOn()) {
    char text[48];
    FormatDecimal(value, 2, text, sizeof text);
    Rect box = FontTextBox(fe.font, text, S(x), S(y), S(size));
    if (value < 0.0f) box.left -= 8;  // the minus sign stands before the digits
    NoteControl(text, panel, box);
  }
}

void Whole(FrontEnd& fe, uint32_t value, int x, int y, int size, const char* panel = kPanel) {
  const int shown = static_cast<int>(std::min<uint32_t>(value, INT32_MAX));
  fe.font.DrawNumber(shown, S(x), S(y), S(size), 1);
  NoteFontNumber("number", fe.font, shown, S(x), S(y), S(size), 1, panel);
}

// A slot icon, pulsing while the pointer is over it.
void Icon(BOB& icons, int frame, int x, int y, bool highlight) {
  if (!icons.state || frame >= icons.numFrames) return;
  icons.currFrame = frame;
  SetBobPosition(&icons, S(x), S(y));
  NoteBob(frame == 0 ? "delete icon" : "target icon", icons, kPanel);
  if (!highlight) {
    DrawBob(&icons, gBackBuffer);
    return;
  }
  const Rect dst{icons.x, icons.y, icons.x + icons.width, icons.y + icons.height};
  const Rect src{0, 0, icons.width, icons.height};
  BlitBobAlpha(&icons, gBackBuffer, dst, src, 1, 1);
}

// A slot's icon (frame 0 delete, 1 target), drawn only for a used slot.
// Hovering shows its hint bubble (firstHint + slot) and hides the other two
// of its kind; true on a click, which also hides the hint.
bool SlotIcon(BOB& icons, int frame, int x, int y, bool used, int firstHint, int slot) {
  static const char* const kNames[2][3] = {{"delete icon 1", "delete icon 2", "delete icon 3"},
                                           {"target icon 1", "target icon 2", "target icon 3"}};
  const char* name = kNames[frame == 0 ? 0 : 1][std::clamp(slot, 0, 2)];
  // Drawn, lit and pressed in one box: the icon's cell where it is drawn
  // (40 x 19 without its art).
  const bool art = icons.state && frame < icons.numFrames;
  const Rect box{S(x), S(y), S(x) + (art ? icons.width : S(40)), S(y) + (art ? icons.height : S(19))};
  const bool over = used && BobOverlapsRect(&gPointerBob, box.left, box.top, box.Width(), box.Height()) != 0;
  if (used) Icon(icons, frame, x, y, over);
  if (used && art) NotePressable(name, kPanel, box);
  float* hints = gHintTimers + firstHint;
  if (!over) {
    hints[slot] = 500.0f;
    return false;
  }
  for (int k = 0; k < 3; ++k) hints[k] = k == slot ? 0.0f : 500.0f;
  if (!LeftClick()) return false;
  NotePressTaken(name, kPanel, box);
  gClickReady = 0;
  hints[slot] = 500.0f;
  return true;
}

// Writes the tournament record; a write that failed (a read-only record, one
// that could not be read at start, a full disk) is said on the error stream.
void SaveTournament() {
  if (!WriteTournamentSave()) plat::ReportWriteFailure("CKTournSave.ckt");
}

int LevelsDone(const TournamentSlot& slot) {
  const int levels = gBuiltinClonkitLevels < 0 ? 0
                     : gBuiltinClonkitLevels > kClonkitLevels ? kClonkitLevels
                                                              : gBuiltinClonkitLevels;
  int done = 0;
  for (int i = 0; i < levels; ++i) done += slot.levelDone[i] == 1;
  return done;
}

}  // namespace

void MenuScreens::ComputeTargetTotals() {
  for (int s = 0; s < 3; ++s) {
    const TournamentSlot& slot = gTournamentSave.slots[s];
    float total = 0.0f;
    for (int i = 0; i < 40; ++i) {
      if (slot.levelDone[i] == 1) total += SplitTime(gSplitTarget, i);
      if (slot.levelDone[i + 40] == 1) total += SplitTime(gSplitTarget, i + 40);
    }
    targetTotals[s] = total;
  }
}

void MenuScreens::StartClonkit(int style) {
  ResetClonkitScreens(gGameWorld);
  if (levelScenery) levelScenery->FreeLevel(0, -1);
  BuildBackdrop(0);
  if (arena) {
    arena->FreeBlockGraphics();
    arena->blockStyle = style;
    arena->LoadBlockGraphics(0);
    arena->screenState = ScreenClonkit;
  }
  gGameWorld.SelectGameType(67, 0);
  gClickReady = 0;
}

void MenuScreens::StartClonkitRun() {
  int style = plat::Random() % 6;
  if (style == 3) style = 4;
  StartClonkit(style);
}

void MenuScreens::RunClonkitPanel() {
  if (clonkitPanel < 1 || !frontEnd) return;
  FrontEnd& fe = *frontEnd;
  if (!Over(280, 80, 300, 380) && LeftClick()) {
    clonkitPanel = 0;
    gClickReady = 0;
    return;
  }
  if (clonkitPanel < 20) {
    Backdrop(fe, 280, 80, 320, 360);
    NotePanel(kPanel, UnionOf(Rect{S(280), S(80), S(600), S(440)}, BoxFrameExtent(S(280), S(80), 16, 18)),
              BoxFrameInterior(S(280), S(80), 16, 18));
    Text(fe, "---", 290, 90, 16);
    Wrapped(fe,
            "click clonkit to race the clock and try to get a top time. you can play any level, and "
            "have as many resets as you want. ",
            320, 90, 16, 290);
    Text(fe, "--- ", 290, 180, 16);
    Wrapped(fe,
            "in clonkit quorvel mode, your total time is kept while you play all the levels, and you "
            "can only reset in the first 5 seconds. ",
            320, 180, 16, 290);
    fe.menuFrame.DrawBox(S(280), S(80), 16, 18);
    if (clonkitPanel == 1) RunTournamentSlots();
    else RunNameEntry();
  } else {
    RunSplitTimeList();
  }
}

void MenuScreens::RunTournamentSlots() {
  FrontEnd& fe = *frontEnd;
  // "clonkit" is drawn, lit and pressed in its hover rectangle, grown to
  // hold its letters where they stand outside it.
  const Rect freeBox = TextControlBox(fe.font, "clonkit", S(300), S(280), S(28), Rect{S(300), S(280), S(600), S(302)});
  const bool overFree = BobOverlapsRect(&gPointerBob, freeBox.left, freeBox.top, freeBox.Width(), freeBox.Height()) != 0;
  NotePressable("clonkit", kPanel, freeBox);
  Text(fe, "clonkit", 300, 280, 28, overFree);
  if (overFree && LeftClick()) {
    NotePressTaken("clonkit", kPanel, freeBox);
    clonkitPanel = 0;
    StartClonkitRun();
    return;
  }
  int details = -1;
  for (int i = 0; i < 3; ++i) {
    TournamentSlot& slot = gTournamentSave.slots[i];
    const int y = 320 + 40 * i;
    const bool used = slot.inUse != 0;
    // The delete and target icons of a used slot, each with its hint.
    if (SlotIcon(slotIcons, 0, 550, y, used, 4, i)) {
      std::memset(&slot, 0, sizeof slot);
      SaveTournament();
      ComputeTargetTotals();
    }
    if (SlotIcon(slotIcons, 1, 480, y, slot.inUse != 0, 7, i)) {
      clonkitPanel = 20;
      ReadBonusLevel();
      return;
    }
    // The slot's name: its line, where the name is drawn, takes a press.
    static const char* const kSlots[3] = {"slot 1", "slot 2", "slot 3"};
    const bool overName = Over(300, y, 150, 19);
    const Rect nameLine{S(300), S(y), S(450), S(y + 19)};
    NotePressable(kSlots[i], kPanel, nameLine);
    // The name ends before the target icon at x 480.
    Name(fe, slot.inUse ? slot.name : "new quorvel", 300, y, 24, 175, overName);
    if (overName && slot.inUse) details = i;
    if (overName && LeftClick()) {
      NotePressTaken(kSlots[i], kPanel, nameLine);
      gClickReady = 0;
      gTournamentSlot = i;
      if (slot.inUse) {
        clonkitPanel = 0;
        gTournamentOn = 1;
        StartClonkitRun();
        return;
      }
      clonkitPanel = i + 2;
      // A free slot's name starts empty, whatever an abandoned entry or the
      // file left in it.
      std::memset(slot.name, 0, sizeof slot.name);
      gTournamentNameLength = 0;
    }
  }
  if (details < 0) return;
  const TournamentSlot& slot = gTournamentSave.slots[details];
  const int y = 350 + 40 * details;
  Backdrop(fe, 280, y, 300, 120);
  fe.menuFrame.DrawBox(S(280), S(y), 15, 6);
  NotePanel(kDetails, UnionOf(Rect{S(280), S(y), S(580), S(y + 120)}, BoxFrameExtent(S(280), S(y), 15, 6)),
            BoxFrameInterior(S(280), S(y), 15, 6));
  const char* labels[4] = {"total time", "split time", "levels done", "balls lost"};
  for (int r = 0; r < 4; ++r) {
    Text(fe, labels[r], 300, y + 10 + 25 * r, 16, false, kDetails);
    Text(fe, "---", 425, y + 10 + 25 * r, 16, false, kDetails);
  }
  const float total = std::isfinite(slot.totalTime) ? slot.totalTime : 0.0f;
  Decimal(fe, total, 460, y + 10, 20, kDetails);
  Decimal(fe, targetTotals[details] - total, 460, y + 35, 20, kDetails);
  Whole(fe, static_cast<uint32_t>(LevelsDone(slot)), 460, y + 60, 20, kDetails);
  Whole(fe, slot.ballsLost, 460, y + 85, 20, kDetails);
}

void MenuScreens::RunNameEntry() {
  FrontEnd& fe = *frontEnd;
  const int index = clonkitPanel - 2;
  if (index < 0 || index > 2) return;
  TournamentSlot& slot = gTournamentSave.slots[index];
  int& length = gTournamentNameLength;
  if (length < 0 || length > kNameChars) length = static_cast<int>(strnlen(slot.name, kNameChars));
  NoteTextFieldTyping();
  Text(fe, "please enter your name", 300, 300, 19);
  slot.name[length] = '\0';
  Name(fe, slot.name, 300, 330, 19, 290);

  bool letterDown = false;
  for (int code = 16; code <= 50; ++code) {
    if (!gKeyState[code]) continue;
    const char letter = LetterOf(code);
    if (letter) letterDown = true;
    if (letter && gLetterKeyReady) {
      gLetterKeyReady = 0;
      if (length < kNameChars) {
        slot.name[length++] = letter;
        slot.name[length] = '\0';
      }
    }
  }
  if (!letterDown) gLetterKeyReady = 1;
  for (int code = 0; code < 256; ++code) {
    const char mark = MarkOf(code);
    if (!mark || !gKeyState[code] || !gKeyReleased) continue;
    gKeyReleased = 0;
    if (length < kNameChars) {
      slot.name[length++] = mark;
      slot.name[length] = '\0';
    }
  }
  if (gKeyState[kKeyBackspace] && gKeyReleased && length > 0) {
    gKeyReleased = 0;
    slot.name[--length] = '\0';
  }
  if (gKeyState[kKeyReturn]) {
    slot.inUse = 1;
    SaveTournament();
    clonkitPanel = 0;
    gTournamentOn = 1;
    length = 0;
    StartClonkitRun();
  }
}

void MenuScreens::RunSplitTimeList() {
  FrontEnd& fe = *frontEnd;
  Backdrop(fe, 280, 80, 320, 360);
  fe.menuFrame.DrawBox(S(280), S(80), 16, 18);
  fe.menuFrame.DrawBox(S(280), S(80), 16, 2);
  NotePanel(kPanel, UnionOf(Rect{S(280), S(80), S(600), S(440)}, BoxFrameExtent(S(280), S(80), 16, 18)),
              BoxFrameInterior(S(280), S(80), 16, 18));
  Text(fe, "quorvel split times", 320, 90, 24);
  fe.menuFrame.DrawEdge(S(320), S(120), 16, 16, 1, 1);
  fe.menuFrame.DrawEdge(S(500), S(120), 16, 16, 1, 1);
  int hovered = -1;
  for (int i = 0; i < kSplitRuns; ++i) {
    const int y = 135 + 32 * i;
    char rank[16];
    std::snprintf(rank, sizeof rank, "%d.", i + 1);
    Text(fe, rank, 290, y, i == 9 ? 18 : 20);
    if (i < 9) fe.menuFrame.DrawEdge(S(280), S(y + 20), 16, 16, 1, 0);
    const SplitRun run = ReadSplitRun(i);
    if (run.used) {
      Name(fe, run.name, 328, y, 18, 180);  // ends before the time at x 515
      Decimal(fe, run.time, 515, y, 18);
      if (Over(280, y, 320, 20)) hovered = i;
    } else {
      Text(fe, "none", 328, y, 18);
    }
  }
  if (hovered >= 0) {
    const int y = 135 + 32 * hovered;
    Backdrop(fe, 320, y + 20, 180, 100);
    fe.menuFrame.DrawBox(S(320), S(y + 20), 9, 5);
    NotePanel(kRunHint, UnionOf(Rect{S(320), S(y + 20), S(500), S(y + 120)}, BoxFrameExtent(S(320), S(y + 20), 9, 5)),
              BoxFrameInterior(S(320), S(y + 20), 9, 5));
    Wrapped(fe, "click to select this time as your target time. or hit any key to go back. ", 325, y + 30, 16,
            180, kRunHint);
    if (LeftClick()) {
      gSplitTarget = hovered;
      gClickReady = 0;
      clonkitPanel = 1;
      ReadBonusLevel();
      ComputeTargetTotals();
      return;
    }
  }
  if (FindFirstHeldKey() != -1 && gKeyReleased) {
    clonkitPanel = 1;
    gKeyReleased = 0;
  }
}
