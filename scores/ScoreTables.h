#pragma once
// Which high-score table the running game's results go to, and the
// statistics files that stand beside the game-type tables of several players.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/FrontEnd.h"

// The game-list entry whose high-score table is used; the game-type
// selection keeps it in step with the selected game.
extern int32_t gTableGameType;

// The game-type tables of the list (0..57) and the tables each bank holds.
constexpr int kGameTypeTables = 58;
constexpr int kBankTables = 80;
constexpr int kRacingTables = 60;
constexpr int kMiniTables = 60;
constexpr int kTableRows = 10;

// The statistics file of a game-type table: its letters ("A" .. "Z", "A1",
// "C1" .. "C12") and the players a rank holds (2, 3 or 4). A table without
// a file has no letters and 0 players.
struct StatsFileKind {
  const char* letters = nullptr;
  int players = 0;
};
StatsFileKind StatsFileLetters(int table);
// "hs/Stats<L>.zel" under official rules (1), else "hs/Stats<L>O.zel";
// empty for a table without a file.
std::string StatsFilePath(int table, uint32_t official);
// The front end's working copy of a statistics file of 2, 3 or 4 players a
// rank (10 x players records); null for another count.
PlayerStatsRecord* StatsFileBuffer(FrontEnd& fe, int players);
// Every file the score tables write ("hs/..."), for the start-up's sweep of
// temporaries a killed write left behind.
std::vector<std::string> ScoreFileNames();
// The bank of game-type tables that a rules flag chooses: 1 the official
// bank, any other value the modified-rules bank.
HighScoreEntry* GameTypeBank(FrontEnd& fe, uint32_t official);
// The titles the table screens show: the 58 game types of the list, the 44
// Veloxa tracks and the six Spindrel tables; null beyond each list.
const char* GameTypeTableTitle(int table);
const char* RacingTableTitle(int track);
const char* MiniTableTitle(int table);
// The sizes of a table's score and lines numbers: big numbers drawn smaller.
int ScoreColumnSize(int32_t score);
int LinesColumnSize(int32_t lines);
// The labels and figures of a statistics card for one record.
// timeTotal, when given, is the total of the time row in seconds (the pause
// card adds the shapes' times up in its own order).
void DrawStatsCardBody(BitmapFont& font, const PlayerStatsRecord& record, int raw,
                       const float* timeTotal = nullptr);
// The player the per-player statistics view shows (the entry's combined
// record when it equals the table's player count).
int32_t StatsCardView();
// The row a table card shows: 0 the entry card, else the per-player view.
int32_t StatsCardRow(int card);

// The browser of all tables: 72 list items (0..55 game types of the
// official bank, 56..65 Veloxa tracks 0..9, 66..71 Spindrel tables 0..5).
constexpr int kBrowserItems = 72;
constexpr int kBrowserFirstTrack = 56;
constexpr int kBrowserFirstMini = 66;
constexpr int kBrowserLastTop = 66;  // the list's top item goes no further
enum class BrowserKind { None, GameType, Track, Mini };
struct BrowserTable {
  BrowserKind kind = BrowserKind::None;
  const HighScoreEntry* entries = nullptr;  // the ten entries of the item's table
};
BrowserTable BrowserTableOf(FrontEnd& fe, int item);
// The rows shown filled: up to the first whose key is under the threshold
// (a score under 10, a time under 0.15).
int BrowserFilledRows(const BrowserTable& table);
// What the browser keeps between frames.
struct BrowserState {
  int32_t listTop = 0;   // 0..66
  int32_t selected = 0;  // 0..71
  uint32_t firstVisit = 1;
  float offset = 0.0f;   // pixels the list has moved toward the next row
  uint32_t scrollUp = 0, scrollDown = 0;
  uint32_t paging = 0;
  int32_t pageTarget = 0;
  float carried = 0.0f;  // the fraction of a scroll step left from the last frame
};
extern BrowserState gBrowser;
// Where and how large a card draws a shape's score: smaller from a million.
struct ShapeScoreCell {
  int x, size;
};
ShapeScoreCell ShapeScoreCellOf(int32_t score, int shape);
