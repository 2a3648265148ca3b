// The results of a finished Clonkit level: the rank in the level's tables,
// the name entry, the level file written again with the entry and the
// moments its bricks fell, and the closing of a finished tournament.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "arcade/ClonkitRuns.h"
#include "arcade/Tournament.h"
#include "arcade/boards/BrickLevel.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/TextEntry.h"
#include "platform/Files.h"
#include "tumblix/Arena.h"

// Carries a finished level from its time to a stored table entry. FindClonkitRank picks the row;
// ShowClonkitResults then runs once per frame, returning 1 while the screen stays up and 0 when it
// is left. Its first frame opens the row through InsertClonkitScore and puts back the remembered
// name, later frames edit that name, and Enter or gPadEscape hands it to StoreEntry. Both ways out
// set gResultsFirstFrame to 1 again, since without that the next result would find no row opened.
// The text is built apart from the drawing, in the two functions that fill line arrays.
int32_t gNameCursor = 0;
char gRememberedName[256] = {};
int32_t gRememberedNameLength = 0;
uint32_t gRememberedNameSet = 0;
uint32_t gResultsFirstFrame = 1;
// 1 lets the next letter in; typing one clears it until no key from code 16 to 50 is held.
uint32_t gLetterLatch = 1;

namespace {

// The terminator may land at index 19, so the name array needs at least 20 bytes.
constexpr int kMaxNameLength = 19;
constexpr int kDikMinus = 0x0C, kDikBack = 0x0E, kDikEnter = 0x1C, kDikComma = 0x33,
              kDikPeriod = 0x34, kDikSpace = 0x39;

// The three letter rows of the keyboard; the gaps between them hold keys such as Enter (28) that
// must not type a letter.
bool IsLetterKey(int code) {
  return (code >= 16 && code <= 25) || (code >= 30 && code <= 38) || (code >= 44 && code <= 50);
}

bool RecordLevel() { return gClonkit.clonkitLevel == kRecordLevel; }

// A slot number outside 0 to 2 falls to the nearest slot, so the index stays within the array.
TournamentSlot& Slot() { return gTournamentSave.slots[std::clamp(gTournamentSlot, 0, 2)]; }

// Keeps the name terminated after each character; at 19 characters further ones are dropped.
void AddCharacter(char c) {
  if (gNameCursor < 0) gNameCursor = 0;
  if (gNameCursor >= kMaxNameLength) return;
  gClonkit.resultEntry.name[gNameCursor++] = c;
  gClonkit.resultEntry.name[gNameCursor] = 0;
}

// The keys of the name entry: a letter per press (the letter latch), the
// other characters and Backspace with the key-released latch.
void TypeName() {
  NoteTextFieldTyping();
  bool letterHeld = false;
  for (int code = 16; code <= 50; ++code)
    if (gKeyState[code]) letterHeld = true;
  if (gLetterLatch == 1) {
    // The lowest held code wins, so one frame adds at most one letter.
    for (int code = 16; code <= 50; ++code) {
      if (!IsLetterKey(code) || !gKeyState[code]) continue;
      gLetterLatch = 0;
      AddCharacter(static_cast<char>(ScanCodeToLetter(code)));
      break;
    }
  }
  if (!letterHeld) gLetterLatch = 1;
  if (!gKeyReleased) return;
  char typed = 0;
  // Codes 2 to 10 are the digits 1 to 9 and 11 is 0: code 4 gives '1' + 4 - 2, which is '3'.
  for (int code = 2; code <= 11 && !typed; ++code)
    if (gKeyState[code]) typed = code == 11 ? '0' : static_cast<char>('1' + code - 2);
  if (!typed && gKeyState[kDikSpace]) typed = ' ';
  if (!typed && gKeyState[kDikComma]) typed = ',';
  if (!typed && gKeyState[kDikPeriod]) typed = '.';
  if (!typed && gKeyState[kDikMinus]) typed = '-';
  // Clearing gKeyReleased uses up the press, so a held key does not repeat in the next frame. A
  // character goes before Backspace when both are held.
  if (typed) {
    gKeyReleased = 0;
    AddCharacter(typed);
  } else if (gKeyState[kDikBack]) {
    gKeyReleased = 0;
    if (gNameCursor > 0) gClonkit.resultEntry.name[--gNameCursor] = 0;
  }
}

// Empties the running tournament slot and writes the tournament file whole.
void CloseTournamentSlot() {
  std::memset(&Slot(), 0, sizeof(TournamentSlot));
  if (!WriteTournamentSave()) plat::ReportWriteFailure(plat::ResolvePath("CKTournSave.ckt"));
}

// Expects InsertClonkitScore to have opened row `rank` already, because it overwrites that row
// without shifting anything.
void StoreEntry(int rank) {
  ClonkitState& k = gClonkit;
  BrickLevel& image = k.brickLevel;
  std::memcpy(gRememberedName, k.resultEntry.name, sizeof k.resultEntry.name);
  gRememberedName[std::clamp(gNameCursor, 0, kMaxNameLength)] = 0;
  gRememberedNameLength = std::clamp(gNameCursor, 0, kMaxNameLength);
  gRememberedNameSet = 1;
  // Sends the record level down the perfect branch below; its lost balls come from the tournament
  // slot instead.
  if (RecordLevel()) k.ballsLost = 0;
  gResultsFirstFrame = 1;
  k.resultEntry.used = 1;
  k.resultEntry.name[sizeof k.resultEntry.name - 1] = 0;
  if (k.ballsLost != 0) {
    k.menuTopTen[1][rank] = k.resultEntry;
    image.ballDownTimes[rank].filled = 1;
    std::memcpy(image.ballDownTimes[rank].fallTime, k.brickFallTimes, sizeof k.brickFallTimes);
    // InsertClonkitScore moved the rows of the menu's table but not those of the image's, so the
    // whole table is copied to bring the file's copy in line with the fall times.
    std::copy(k.menuTopTen[1], k.menuTopTen[1] + kTopTen, image.ballDownTable);
  } else {
    k.menuTopTen[0][rank] = k.resultEntry;
    image.perfectTimes[rank].filled = 1;
    std::memcpy(image.perfectTimes[rank].fallTime, k.brickFallTimes, sizeof k.brickFallTimes);
    std::copy(k.menuTopTen[0], k.menuTopTen[0] + kTopTen, image.perfectTable);
    // The record level uses its ball-down data as extra storage for the same rank: the 80 splits
    // go in as 40 pairs, so L = 3 holds splits 3 and 43, and the ball-down time holds the
    // tournament's lost balls.
    if (RecordLevel()) {
      const TournamentSlot& slot = Slot();
      for (int L = 0; L < 40; ++L) {
        image.ballDownTimes[rank].fallTime[L][0] = slot.splits[L];
        image.ballDownTimes[rank].fallTime[L][1] = slot.splits[40 + L];
      }
      k.menuTopTen[1][rank].time = static_cast<float>(slot.ballsLost);
      std::copy(k.menuTopTen[1], k.menuTopTen[1] + kTopTen, image.ballDownTable);
    }
  }
  // A failed write is reported; the entry stays in the tables for the run.
  const std::string file = BrickLevelFile(k.clonkitLevel, gTournamentOn == 1);
  gArena.SaveBrickLevel(image, file.c_str());
  std::memset(k.resultEntry.name, 0, sizeof k.resultEntry.name);
  gNameCursor = 0;
  k.clonkitLevelState = 0;
  // Has to come last, since the splits and lost balls above are read from the slot this empties.
  if (RecordLevel()) CloseTournamentSlot();
}

void TimeBehind(const LevelScoreEntry* table, char* out, size_t size) {
  const float behind = gStopwatchMinutes[0] - table[0].time;
  char text[48];
  FormatDecimal(std::isfinite(behind) ? std::fabs(behind) : 0.0f, 1, text, sizeof text);
  std::snprintf(out, size, "%s back", text);
}

}  // namespace

// Returns the first row the time may take, or -1 for a null table or one full of times at least as
// good. Times up to 0.1 and non-finite ones count as empty rows. A tie ranks below the older
// entry: with rows 2.0, 3.0 and 0, a time of 3.0 gets row 2 and 2.5 gets row 1.
int FindClonkitRank(const LevelScoreEntry* table, float time) {
  if (!table) return -1;
  for (int i = 0; i < kTopTen; ++i) {
    const float t = table[i].time;
    if (!(std::isfinite(t) && t <= time && t > 0.1f)) return i;
  }
  return -1;
}

// Moves the rows from `rank` down by one and drops the last; a rank outside the table changes
// nothing. Row `rank` keeps its old content until StoreEntry fills it. Calling this twice for one
// result would push out a second entry.
void InsertClonkitScore(int rank) {
  if (rank < 0 || rank >= kTopTen) return;
  ClonkitState& k = gClonkit;
  auto shift = [rank](LevelScoreEntry* table, BrickTimes* times) {
    // Runs from the bottom so that each row is copied before it is overwritten: for rank 7, row 8
    // goes to 9, then 7 to 8.
    for (int i = kTopTen - 1; i > rank; --i) {
      table[i] = table[i - 1];
      times[i] = times[i - 1];
    }
  };
  // The record level spreads one entry over both tables, so both must shift together to keep the
  // ranks matched.
  const bool both = RecordLevel();
  if (both || k.ballsLost == 0) shift(k.menuTopTen[0], k.brickLevel.perfectTimes);
  if (both || k.ballsLost != 0) shift(k.menuTopTen[1], k.brickLevel.ballDownTimes);
}

int ShowClonkitResults(int rank) {
  ClonkitState& k = gClonkit;
  const bool ranked = rank >= 0 && rank < kTopTen;
  if (gResultsFirstFrame == 1) {
    gResultsFirstFrame = 0;
    if (RecordLevel()) k.ballsLost = 0;
    InsertClonkitScore(ranked ? rank : -1);
    std::memset(k.resultEntry.name, 0, sizeof k.resultEntry.name);
    gNameCursor = 0;
    if (gRememberedNameSet == 1) {
      const int length = std::clamp(gRememberedNameLength, 0, kMaxNameLength);
      std::memcpy(k.resultEntry.name, gRememberedName, static_cast<size_t>(length));
      k.resultEntry.name[length] = 0;
      // Typing goes on after the copied name: the cursor stands at its end.
      gNameCursor = static_cast<int32_t>(std::strlen(k.resultEntry.name));
    }
  }
  if (ranked) {
    TypeName();
    if (gKeyState[kDikEnter] || gPadEscape) {
      gPadEscape = 0;
      StoreEntry(rank);
      return 0;
    }
  } else if ((FindFirstHeldKey() != -1 && gKeyReleased) || gPadEscape) {
    gPadEscape = 0;
    if (RecordLevel()) CloseTournamentSlot();
    gNameCursor = 0;
    gResultsFirstFrame = 1;
    k.clonkitLevelState = 0;
    // Uses up the key press, so that it does not also count as a fresh one afterwards.
    gKeyReleased = 0;
    return 0;
  }

  // Drawn in the menu's list panel.
  BitmapFont& font = gFrontEnd.font;
  char lines[16][64];
  const int count = ClonkitResultLines(rank, lines, 16);
  const float u = gUiScale > 0.0f ? gUiScale : 1.0f;
  const auto S = [u](float v) { return static_cast<int>(v * u); };
  // Leaves out the last line, which is drawn below in its own size and colour.
  for (int i = 0; i + 1 < count; ++i)
    font.DrawText(lines[i], S(655), S(90.0f + 22.0f * static_cast<float>(i)), S(16), 1, 1, 0);
  // The typed name, smaller until it fits 100 pixels.
  if (count > 0) {
    int size = static_cast<int>(22.0f * u);
    while (size > 1 && font.MeasureText(lines[count - 1], size) > 100) --size;
    font.DrawText(lines[count - 1], S(655), S(90.0f + 22.0f * static_cast<float>(count - 1)), size, 1, 3, 0);
  }
  return 1;
}

// Returns how many lines were filled, at most `capacity`, each cut to 63 characters. The name
// comes last, except for an unranked result on an ordinary level, which returns before it.
int ClonkitResultLines(int rank, char lines[][64], int capacity) {
  const ClonkitState& k = gClonkit;
  int n = 0;
  auto add = [&](const char* text) {
    if (n < capacity) std::snprintf(lines[n++], 64, "%.63s", text);
  };
  char buffer[64];
  const bool ranked = rank >= 0 && rank < kTopTen;
  auto rankLines = [&] {
    add("enter your");
    add("name.");
    add("you ranked");
    add("number");
    std::snprintf(buffer, sizeof buffer, "%d", rank + 1);
    add(buffer);
  };
  if (RecordLevel()) {
    add("quorvel");
    add("results ");
    if (ranked) {
      rankLines();
    } else {
      add("hit any key");
      add("to continue");
      add("you did not");
      add("rank");
    }
    // Also true for -1, so an unranked time is told its gap too; first place has nobody ahead to
    // measure against.
    if (rank != 0) {
      TimeBehind(k.brickLevel.perfectTable, buffer, sizeof buffer);
      add(buffer);
    }
  } else if (!ranked) {
    add("sorry..");
    add("hit any key");
    add("to continue.");
    add("you did not");
    add("rank");
    TimeBehind(k.brickLevel.perfectTable, buffer, sizeof buffer);
    add(buffer);
    return n;
  } else if (k.ballsLost == 0) {
    add("congrats..");
    rankLines();
    if (rank != 0) {
      TimeBehind(k.brickLevel.perfectTable, buffer, sizeof buffer);
      add(buffer);
    }
  } else {
    std::snprintf(buffer, sizeof buffer, "%d%s", k.ballsLost, k.ballsLost == 1 ? " ball down," : " balls down");
    add(buffer);
    rankLines();
    if (rank != 0) {
      TimeBehind(k.brickLevel.ballDownTable, buffer, sizeof buffer);
      add(buffer);
    }
  }
  char name[sizeof k.resultEntry.name];
  std::memcpy(name, k.resultEntry.name, sizeof name);
  name[kMaxNameLength] = 0;
  add(name);
  return n;
}

int ClonkitLevelCompleteLines(char lines[][64], int capacity) {
  const ClonkitState& k = gClonkit;
  const TournamentSlot& slot = Slot();
  int n = 0;
  char a[32], b[48];
  // Puts the minus sign on separately because the number is formatted from its absolute value.
  // `out` must hold 32 bytes.
  auto time = [](float v, char* out) {
    char text[28];
    FormatDecimal(std::isfinite(v) ? std::fabs(v) : 0.0f, 1, text, sizeof text);
    std::snprintf(out, 32, "%s%s", std::isfinite(v) && v < 0.0f ? "-" : "", text);
  };
  auto add = [&](const char* label, const char* value) {
    if (n < capacity) std::snprintf(lines[n++], 64, "%s%s%s", label, value ? " -- " : "", value ? value : "");
  };
  std::snprintf(b, sizeof b, "level %d of 80 complete", 81 - k.tournamentLevelCount);
  // The count runs downwards: 80 shows as level 1 and 1 as level 80.
  add(b, nullptr);
  time(slot.totalTime, a);
  add("total time", a);
  // Positive when the total is ahead of the summed references: 10 + 3 against 12.5 gives 0.5.
  time((k.splitReferenceSum + k.splitReference) - slot.totalTime, a);
  add("split time", a);
  std::snprintf(a, sizeof a, "%u", slot.ballsLost);
  add("balls lost", a);
  // The record level is measured by how much the slot's total grew since its start, other levels
  // by the stopwatch. A reference of 3.0 and a stopwatch of 3.4 give -0.4, shown as lost.
  const float gain = RecordLevel() ? k.splitReference - (slot.totalTime - k.slotTotalAtStart)
                                   : k.splitReference - gStopwatchMinutes[0];
  time(gain, a);
  add(gain <= 0.0f ? "you lost" : "you gained", a);
  return n;
}

int DrawClonkitLevelComplete() {
  char lines[8][64];
  const int count = ClonkitLevelCompleteLines(lines, 8);
  const float u = gUiScale > 0.0f ? gUiScale : 1.0f;
  for (int i = 0; i < count; ++i)
    gFontA.DrawText(lines[i], static_cast<int>(180 * u), static_cast<int>((200 + 30 * i) * u),
                    static_cast<int>((i == 0 ? 24 : 20) * u), 0, 0, 0);
  return 1;
}
