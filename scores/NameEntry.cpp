// The name entries of the game-type, Spindrel and Veloxa tables: the new
// entry takes its rank in the table (the entries below move down), the
// player types its name at the row, and Return stores it and writes the
// table's bank. Every result that qualifies starts an entry of its own
// (StartNameEntry), so an entry left unfinished keeps its unnamed row and
// the next result opens a gap of its own.
#include "scores/NameEntry.h"

#include <cstring>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/TextEntry.h"
#include "scores/EntryRecord.h"
#include "scores/ScoreTables.h"

NameTyping gGameTypeNameTyping;
NameTyping gMiniNameTyping;
NameTyping gRacingNewNameTyping;
NameTyping gRacingKeptNameTyping;
char gLastEnteredName[kMaxNameLength + 1] = {};
int32_t gLastEnteredNameLength = 0;
uint32_t gLastEnteredNameValid = 0;

namespace {

constexpr int kDikBackspace = 14, kDikReturn = 28;
constexpr int kFirstLetterKey = 16, kLastLetterKey = 50;

// The letter keys in the order they are tried: the top, middle and bottom
// letter rows.
constexpr int kLetterRows[3][2] = {{16, 25}, {30, 38}, {44, 50}};

struct MarkKey {
  int code;
  char mark;
};
constexpr MarkKey kMarks[] = {{57, ' '}, {51, ','}, {52, '.'}, {12, '-'}};

bool Down(int code) { return gKeyState[code] != 0; }

void Append(NameTyping& t, char* name, char c) { name[t.length++] = c; }

// The typed name at its row, smaller while it measures 180 pixels or more.
void DrawTypedName(FrontEnd& fe, const char* name, int rank) {
  int size = static_cast<int>(25 * gUiScale);
  while (size > 1 && fe.font.MeasureText(name, size) >= 180) --size;
  fe.font.DrawText(name, static_cast<int>(75 * gUiScale), static_cast<int>((50 * rank + 100) * gUiScale),
                   size, 1, 1, 0);
  NoteFontText(fe.font, name, static_cast<int>(75 * gUiScale), static_cast<int>((50 * rank + 100) * gUiScale), size,
               "table frame");
}

// In the frame in which the table's last edge completes, the new entry's
// score and lines stand at its row before the table draws every row.
void DrawPendingNumbers(FrontEnd& fe, int rank) {
  const BoxFrameItem* last = fe.tableFrame.items[16];
  if (!last || last->done != 1) return;
  const int y = 50 * rank + 100;
  fe.font.DrawNumber(fe.pendingEntry.stats.totalLines, 450, y, 30, static_cast<int>(fe.rawNumbers));
  fe.font.DrawNumber(fe.pendingEntry.stats.totalScore, 310, y, 30, static_cast<int>(fe.rawNumbers));
}

bool ValidRank(int rank) { return rank >= 0 && rank < kTableRows; }

}  // namespace

void StartNameEntry(NameTyping& typing, HighScoreEntry& pending) {
  typing.firstFrame = 1;
  typing.length = 0;
  std::memset(pending.name, 0, sizeof pending.name);
}

void StartRacingNameEntry(HighScoreEntry& pending) {
  StartNameEntry(gRacingNewNameTyping, pending);
  StartNameEntry(gRacingKeptNameTyping, pending);
}

bool TypeName(NameTyping& t, char* name) {
  NoteTextFieldTyping();
  bool letterDown = false;
  for (int code = kFirstLetterKey; code <= kLastLetterKey; ++code) letterDown |= Down(code);
  if (!letterDown) t.letterLatch = 1;

  for (const auto& row : kLetterRows) {
    for (int code = row[0]; code <= row[1]; ++code) {
      if (Down(code) && t.letterLatch && t.length < kMaxNameLength) {
        t.letterLatch = 0;
        Append(t, name, static_cast<char>(ScanCodeToLetter(code)));
      }
    }
  }
  for (int code = 2; code <= 11; ++code) {
    if (Down(code) && gKeyReleased && t.length < kMaxNameLength) {
      gKeyReleased = 0;
      Append(t, name, code == 11 ? '0' : static_cast<char>('1' + code - 2));
    }
  }
  if (Down(kDikBackspace) && gKeyReleased && t.length >= 1) {
    --t.length;
    name[t.length] = '\0';
    gKeyReleased = 0;
  }
  for (const MarkKey& m : kMarks) {
    if (Down(m.code) && gKeyReleased && t.length < kMaxNameLength) {
      gKeyReleased = 0;
      Append(t, name, m.mark);
    }
  }
  return Down(kDikReturn);
}

int FrontEnd::EnterGameTypeName(int rank) {
  if (!ValidRank(rank) || selectedGameType >= static_cast<uint32_t>(kBankTables)) return 1;
  NameTyping& t = gGameTypeNameTyping;
  const uint32_t rules = officialRules;
  HighScoreEntry* bank = GameTypeBank(*this, rules);
  HighScoreEntry& entry = bank[selectedGameType * kTableRows + rank];
  if (t.firstFrame) {
    t.firstFrame = 0;
    HighScoreEntry rowsBefore[kTableRows];
    std::memcpy(static_cast<void*>(rowsBefore), bank + selectedGameType * kTableRows, sizeof rowsBefore);
    ShiftGameTypeTable(rank);
    font.FreeTextImages();
    DrawTableHeadings(0);
    entry = pendingEntry;
    highlightRow = rank;
    // The bank and its statistics file take the new row at once, together:
    // an entry that is never confirmed keeps its unnamed row on disk with
    // its players' records beside it, and every later save of the bank
    // finds the statistics file in step with its rows. A run cut short
    // between the two writes leaves the entry's record, from which the next
    // start finishes them.
    SaveNewGameTypeRow(*this, rank, rules, rowsBefore);
    if (gLastEnteredNameValid && gLastEnteredNameLength > 0) {
      const int n = gLastEnteredNameLength < kMaxNameLength ? gLastEnteredNameLength : kMaxNameLength;
      std::memcpy(pendingEntry.name, gLastEnteredName, static_cast<size_t>(n));
      t.length = n;
    }
  }

  const bool confirm = TypeName(t, pendingEntry.name) || gPadEscape;
  if (!confirm) {
    DrawTypedName(*this, pendingEntry.name, rank);
    DrawPendingNumbers(*this, rank);
    return 1;
  }

  gPadEscape = 0;
  std::memset(gLastEnteredName, 0, sizeof gLastEnteredName);
  std::memcpy(gLastEnteredName, pendingEntry.name, static_cast<size_t>(t.length));
  gLastEnteredNameLength = t.length;
  gLastEnteredNameValid = 1;
  tableViewSwitchPending = 1;
  scoreEntryState = 0;
  t.firstFrame = 1;
  entry = pendingEntry;
  font.FreeTextImages();
  DrawTableHeadings(0);
  dataFiles.SaveHighScores(bank, rules);
  std::memset(pendingEntry.name, 0, sizeof pendingEntry.name);
  highlightRow = -1;
  t.length = 0;
  newEntryRank = rank;
  scoreEntryState = 1;
  LayoutTableFrame();
  return 1;
}

int FrontEnd::EnterMiniName(int rank) {
  if (!ValidRank(rank) || miniTableIndex >= static_cast<uint32_t>(kMiniTables)) return 1;
  NameTyping& t = gMiniNameTyping;
  HighScoreEntry& entry = miniScoreTables[miniTableIndex * kTableRows + rank];
  if (t.firstFrame) {
    t.firstFrame = 0;
    ShiftMiniTable(rank);
    font.FreeTextImages();
    DrawTableHeadings(2);
    entry = pendingEntry;
    highlightRow = rank;
  }
  if (!TypeName(t, pendingEntry.name)) {
    DrawTypedName(*this, pendingEntry.name, rank);
    DrawPendingNumbers(*this, rank);
    return 1;
  }
  scoreEntryState = 0;
  t.firstFrame = 1;
  entry = pendingEntry;
  font.FreeTextImages();
  DrawTableHeadings(2);
  dataFiles.SaveMiniHighScores(miniScoreTables);
  std::memset(pendingEntry.name, 0, sizeof pendingEntry.name);
  highlightRow = -1;
  t.length = 0;
  scoreEntryState = 1;
  LayoutTableFrame();
  tableMayClose = 1;
  return 1;
}

namespace {

// Return on a Veloxa entry: the entry stored again with its name, the bank
// written.
void ConfirmRacingName(FrontEnd& fe, NameTyping& t, HighScoreEntry& entry) {
  fe.racingEntryState = 0;
  fe.racingNameDone = 1;
  t.firstFrame = 1;
  entry = fe.pendingEntry;
  fe.font.FreeTextImages();
  fe.DrawTableHeadings(1);
  fe.dataFiles.SaveRacingHighScores(fe.racingScoreTables);
  std::memset(fe.pendingEntry.name, 0, sizeof fe.pendingEntry.name);
  fe.highlightRow = -1;
  t.length = 0;
  fe.racingNewRank = -1;
}

}  // namespace

int FrontEnd::EnterRacingNameShifted() {
  const int rank = racingNewRank;
  if (!ValidRank(rank) || racingTableIndex < 0 || racingTableIndex >= kRacingTables) return 1;
  NameTyping& t = gRacingNewNameTyping;
  HighScoreEntry& entry = racingScoreTables[racingTableIndex * kTableRows + rank];
  if (t.firstFrame) {
    t.firstFrame = 0;
    ShiftRacingTable(rank);
    font.FreeTextImages();
    DrawTableHeadings(1);
    entry = pendingEntry;
    highlightRow = rank;
  }
  if (!TypeName(t, pendingEntry.name)) {
    DrawTypedName(*this, pendingEntry.name, rank);
    return 1;
  }
  ConfirmRacingName(*this, t, entry);
  return 1;
}

int FrontEnd::EnterRacingName(int rank) {
  if (!ValidRank(rank) || racingTableIndex < 0 || racingTableIndex >= kRacingTables) return 1;
  NameTyping& t = gRacingKeptNameTyping;
  HighScoreEntry& entry = racingScoreTables[racingTableIndex * kTableRows + rank];
  if (t.firstFrame) {
    t.firstFrame = 0;
    font.FreeTextImages();
    DrawTableHeadings(1);
    pendingEntry = entry;
    std::memset(pendingEntry.name, 0, sizeof pendingEntry.name);
    highlightRow = rank;
  }
  if (!TypeName(t, pendingEntry.name)) {
    DrawTypedName(*this, pendingEntry.name, rank);
    return 1;
  }
  ConfirmRacingName(*this, t, entry);
  return 1;
}
