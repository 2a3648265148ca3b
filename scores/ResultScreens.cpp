// The result screens of a finished game: a result ranked against its table,
// the ten-row tables with the pending result at its rank, and the statistics
// card of one player or of all players together.
//
// First form: a ranked result is shown at its rank until Return (or the
// table's "close") ends the screen; the name entry that stores it, the
// table files' writing, the game-mode rankings of the game-type image, the
// title shapes and the table pictures come with the rest of the score
// keeping.
#include <algorithm>
#include <cstdio>

#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "options/MenuScreens.h"
#include "scores/ScoreTables.h"
#include "tumblix/Arena.h"

namespace {

constexpr int kTableRows = 10;
constexpr int kDikReturn = 0x1C;

const uint16_t kPanelFill = PackColor(3, 5, 9);
const uint16_t kPanelRim = PackColor(18, 22, 28);
const uint16_t kRowLight = PackColor(10, 14, 22);

int S(int v) { return static_cast<int>(v * gUiScale); }

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

// The first rank whose entry scores lower than the result; an equal score
// goes below the entries it equals.
int RankIn(const HighScoreEntry* table, int32_t score) {
  for (int k = 0; k < kTableRows; ++k) {
    if (table[k].stats.totalScore < score) return k;
  }
  return -1;
}

HighScoreEntry* GameTypeBank(FrontEnd& fe) {
  return fe.officialRules == 1 ? fe.scoreTables : fe.modifiedScoreTables;
}

// Table t of a bank of `entries`, or nullptr outside it.
HighScoreEntry* Table(HighScoreEntry* bank, int entries, int t) {
  if (t < 0 || (t + 1) * kTableRows > entries) return nullptr;
  return bank + t * kTableRows;
}

BoxFrameItem* Item(BoxFrames& frames, int n) {
  return n >= 0 && n < BoxFrames::kItems ? frames.items[n] : nullptr;
}

uint32_t Done(BoxFrames& frames, int n) {
  const BoxFrameItem* item = Item(frames, n);
  return item ? item->done : 1;  // a frame never laid out does not hold the contents back
}

void Grow(BoxFrames& frames, int from, int to) {
  for (int n = from; n <= to; ++n) frames.DrawGrowingEdge(Item(frames, n));
}

// The table frame grows from its left edge through the outer edges and the
// ten rows to the three column edges.
void GrowTableFrame(BoxFrames& t) {
  if (Done(t, 13) == 1) Grow(t, 14, 16);
  if (Done(t, 0) == 1) Grow(t, 1, 2);
  if (Done(t, 2) == 1) Grow(t, 3, 3);
  if (Done(t, 3) == 1) Grow(t, 4, 13);
  Grow(t, 0, 0);
}

// A label that lights up under the pointer; true when it was clicked.
bool Link(FrontEnd& fe, const char* text, int x, int y, int size) {
  const int w = fe.font.MeasureText(text, S(size));
  const bool over = Over(S(x), S(y), w, S(size));
  fe.font.DrawText(text, S(x), S(y), S(size), 1, over ? 3 : 1, 0);
  return over && gClickReady && (gMouseButtons[0] || gMouseButtons[1]);
}

// A name at size 25, made smaller until it measures under 180 pixels.
void DrawName(FrontEnd& fe, const char* name, int y) {
  int size = S(25);
  while (size > 6 && fe.font.MeasureText(name, size) >= 180) --size;
  fe.font.DrawText(name, S(75), S(y), size, 1, 1, 0);
}

// Ten rows of a table; with a pending rank the pending result stands at
// that row, highlighted, and the rows below it move down by one.
void DrawTableRows(FrontEnd& fe, const HighScoreEntry* table, int pendingRank) {
  for (int k = 0; k < kTableRows; ++k) {
    const int y = 100 + 50 * k;
    const HighScoreEntry* entry = nullptr;
    const char* name = "";
    if (k == pendingRank) {
      fe.DrawPanel(S(24), S(y - 16), S(514), S(46), kRowLight, kPanelRim, 150, 0);
      entry = &fe.pendingEntry;
      name = "new result";
    } else if (table) {
      entry = &table[pendingRank >= 0 && k > pendingRank ? k - 1 : k];
      name = entry->name;
    }
    fe.font.DrawNumber(k + 1, k == 9 ? 25 : 35, y, 30, 1);
    DrawName(fe, name, y);
    if (!entry) continue;
    const int32_t score = entry->stats.totalScore, lines = entry->stats.totalLines;
    fe.font.DrawNumber(score, 310, y, score >= 100000000 ? 23 : (score >= 10000000 ? 28 : 30), 1);
    fe.font.DrawNumber(lines, 450, y, lines >= 1000000 ? 22 : (lines >= 100000 ? 25 : 30), 1);
  }
}

void DrawTableBackdrop(FrontEnd& fe) { fe.DrawPanel(S(20), S(20), S(520), S(555), kPanelFill, kPanelRim, 170, 0); }

// Leaves a table screen: the results are done, and the screen that showed
// the table is shown again.
void CloseTable(FrontEnd& fe) {
  fe.scoreEntryState = 0;
  fe.newEntryRank = -1;
  fe.highlightRow = -1;
  fe.tableMayClose = 0;
  fe.resultsFinished = 1;
  if (fe.arena && fe.tableReturnScreen != 0) fe.arena->screenState = fe.tableReturnScreen;
}

// One frame of a table: the frame grows, then the contents show; Return
// confirms a pending result, "close" closes a table without one. True when
// the table closed.
bool RunTable(FrontEnd& fe, const HighScoreEntry* table, const char* title) {
  BoxFrames& frame = fe.tableFrame;
  BoxFrameItem* last = Item(frame, 16);
  const bool shown = last && last->done != 0;
  if (shown) {
    DrawTableBackdrop(fe);
    last->done = 2;
  }
  GrowTableFrame(frame);
  if (!shown && last) return false;
  const bool pending = fe.scoreEntryState == 2 && fe.newEntryRank >= 0 && fe.newEntryRank < kTableRows;
  if (title) fe.font.DrawText(title, S(60), S(35), S(30), 1, 1, 0);
  DrawTableRows(fe, table, pending ? fe.newEntryRank : -1);
  if (pending) {
    fe.font.DrawText("return", S(560), S(100 + 50 * fe.newEntryRank), S(22), 1, 1, 0);
    if (gKeyState[kDikReturn]) {
      CloseTable(fe);
      return true;
    }
    return false;
  }
  if (fe.scoreEntryState == 0 && Link(fe, "close", 560, 35, 24)) {
    CloseTable(fe);
    return true;
  }
  return false;
}

const char* GameTypeTitle(int t) { return t >= 0 && t < 71 ? gGameTypeNames[t] : nullptr; }

// The statistics card: its labels and where each value stands.
struct CardLabel {
  const char* text;
  int x, y, size;
};
constexpr CardLabel kCardLabels[] = {
    {"time bonus", 25, 88, 21}, {"speed bonus", 210, 88, 21}, {"shape score", 370, 88, 21},
    {" total", 520, 88, 25},    {"total", 670, 225, 19},      {"amount", 25, 265, 18},
    {"lines", 25, 295, 20},     {"score", 25, 325, 20},       {"errors", 25, 355, 19},
    {"time", 25, 385, 20},      {"singles", 27, 420, 24},     {"doubles", 27, 450, 24},
    {"triples", 27, 480, 24},   {"plexorns", 25, 510, 22},    {"total ", 27, 540, 26},
};

int BySize(int32_t v, int32_t limit, int below, int above) { return v >= limit ? above : below; }

// Minutes and seconds of a time in seconds.
void DrawMinutes(FrontEnd& fe, float seconds, int x, int y, int size) {
  fe.font.DrawDecimal(seconds / 60.0f, x, y, size, 1, 0, 0, 0);
}

void DrawCardValues(FrontEnd& fe, const PlayerStatsRecord& r) {
  BitmapFont& f = fe.font;
  const int32_t timeBonus = static_cast<int32_t>(r.timeBonusSum);
  const int32_t speedBonus = static_cast<int32_t>(r.speedBonusSum);
  f.DrawNumber(timeBonus, 40, 120, BySize(timeBonus, 10000000, 30, 27), 1);
  f.DrawNumber(speedBonus, 220, 120, BySize(speedBonus, 10000000, 30, 27), 1);
  f.DrawNumber(static_cast<int32_t>(r.shapeScoreSum), 380, 120, 30, 1);
  f.DrawNumber(r.totalScore, 535, 120, 32, 1);
  float seconds = 0.0f;
  for (int s = 0; s < 7; ++s) {
    const int x = 120 + 80 * s;
    f.DrawNumber(r.shapeLandings[s], x, 265, BySize(r.shapeLandings[s], 100000, 22, 19), 1);
    f.DrawNumber(r.shapeLines[s], x, 295, BySize(r.shapeLines[s], 100000, 22, 19), 1);
    const int32_t score = r.shapeScore[s];
    const int scoreSize = score < 1000000 ? 19 : (score < 10000000 ? 17 : 15);
    f.DrawNumber(score, score < 1000000 ? 115 + 80 * s : 113 + 80 * s, 325, scoreSize, 1);
    f.DrawNumber(r.shapeErrors[s], x, 355, BySize(r.shapeErrors[s], 100000, 22, 19), 1);
    const float minutes = r.shapeSeconds[s] / 60.0f;
    DrawMinutes(fe, r.shapeSeconds[s], x, 385, minutes < 100.0f ? 20 : (minutes < 1000.0f ? 17 : 14));
    seconds += r.shapeSeconds[s];
  }
  f.DrawNumber(r.landings, 680, 265, BySize(r.landings, 1000000, 23, 19), 1);
  f.DrawNumber(r.totalLines, 680, 295, BySize(r.totalLines, 1000000, 23, 19), 1);
  f.DrawNumber(r.totalScore, 680, 325,
               r.totalScore < 10000000 ? 19 : (r.totalScore < 100000000 ? 18 : 13), 1);
  f.DrawNumber(r.errors, 680, 355, BySize(r.errors, 1000000, 23, 19), 1);
  const float minutes = seconds / 60.0f;
  DrawMinutes(fe, seconds, 680, 385, minutes < 1000.0f ? 20 : (minutes < 10000.0f ? 18 : 15));
  const int32_t clears[5] = {r.singles, r.doubles, r.triples, r.plexorns, r.totalLines};
  for (int i = 0; i < 5; ++i) {
    const int32_t v = clears[i];
    f.DrawNumber(v, 200, 420 + 30 * i, v < 10000 ? 25 : (v < 100000 ? 20 : 16), 1);
  }
}

// The card frame grows from its left edge through the outer edges and the
// four rows to the dividers.
void GrowCardFrame(BoxFrames& c) {
  if (Done(c, 7) == 1) Grow(c, 8, 10);
  if (Done(c, 17) == 1) Grow(c, 19, 20);
  if (Done(c, 10) == 1) Grow(c, 11, 18);
  if (Done(c, 0) == 1) Grow(c, 1, 2);
  if (Done(c, 2) == 1) Grow(c, 3, 3);
  if (Done(c, 3) == 1) {
    Grow(c, 4, 7);
    if (BoxFrameItem* seventh = Item(c, 7)) seventh->done = 1;
  }
  Grow(c, 0, 0);
}

}  // namespace

int FrontEnd::QualifyGameTypeResult(PlayerStatsRecord stats, int) {
  const int t = gTableGameType;
  const HighScoreEntry* table = Table(GameTypeBank(*this), kHighScoreEntries, t);
  const int rank = table ? RankIn(table, stats.totalScore) : -1;
  if (rank >= 0) {
    newEntryRank = rank;
    scoreEntryState = 2;
    pendingEntry.stats = stats;
  } else {
    newEntryRank = -1;
  }
  // The table screen opens on the table just played.
  if (table) selectedGameType = static_cast<uint32_t>(t);
  return rank;
}

int FrontEnd::QualifyMiniResult(PlayerStatsRecord stats) {
  const HighScoreEntry* table =
      Table(miniScoreTables, kMiniHighScoreEntries, static_cast<int>(miniTableIndex));
  const int rank = table ? RankIn(table, stats.totalScore) : -1;
  if (rank >= 0) {
    newEntryRank = rank;
    scoreEntryState = 2;
    pendingEntry.stats = stats;
  } else {
    newEntryRank = -1;
  }
  return rank;
}

void FrontEnd::ShowGameTypeTable(int) {
  // The statistics card closed: the table comes back at once (its frame is
  // laid out anew and grows again).
  if (scoreEntryState == 4) {
    LayoutTableFrame();
    scoreEntryState = 0;
  }
  const int t = static_cast<int>(selectedGameType);
  RunTable(*this, Table(GameTypeBank(*this), kHighScoreEntries, t), GameTypeTitle(t));
}

void FrontEnd::ShowMiniTable(int mode) {
  if (mode != 0) return;
  const int t = static_cast<int>(miniTableIndex);
  RunTable(*this, Table(miniScoreTables, kMiniHighScoreEntries, t), GameTypeTitle(66 + t));
}

// The game-mode ranking has no table to enter a name into yet: the result
// screens are done at once.
void FrontEnd::EnterRankingName(int) { resultsFinished = 1; }

int FrontEnd::DrawPlayerStatsPanels(PlayerStatsRecord stats, int player, uint32_t interactive) {
  BoxFrames& card = statsCardFrame;
  const bool shown = Done(card, 20) == 1;
  if (shown) DrawPanel(S(20), S(20), S(740), S(555), kPanelFill, kPanelRim, 170, 0);
  GrowCardFrame(card);
  if (!shown) return -1;

  static const char* const kHeadings[5] = {"total", "player one", "player two", "player three", "player four"};
  if (interactive && player >= -1 && player <= 3) font.DrawText(kHeadings[player + 1], 235, 38, 42, 3, 1, 0);
  for (const CardLabel& l : kCardLabels) font.DrawText(l.text, l.x, l.y, l.size, 1, 1, 0);
  DrawCardValues(*this, stats);

  // The card's two buttons: the next player (or the totals) and close.
  const bool next = Link(*this, "next", 120, 40, 24);
  const bool close = Link(*this, "close", 660, 40, 24);
  if (!interactive) return -1;
  if (close) {
    // The table comes next, with the arena games' menu open over it.
    scoreEntryState = 4;
    inGameMenuOpen = 1;
    LayoutCardGameFrame(4);
    gClickReady = 0;
    gMouseReleased = 0;
    return 0;
  }
  if (next) {
    gClickReady = 0;
    return -2;
  }
  return -1;
}
