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
void DrawStatsCardBody(BitmapFont& font, const PlayerStatsRecord& record, int raw);
// The player the per-player statistics view shows (the entry's combined
// record when it equals the table's player count).
int32_t StatsCardView();
// The row a table card shows: 0 the entry card, else the per-player view.
int32_t StatsCardRow(int card);
