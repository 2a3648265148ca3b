/*
 * Maps a table number to everything that hangs off it: the statistics file's name, the buffer that
 * fits its player count, the bank of entries and the title on screen. One list of lettered tables
 * drives the file side: the path builder looks a table up there, and the list of file names walks
 * the same rows, so a new row reaches both. The selected table number is the one variable held
 * here; the rest is constant data and lookups.
 */
#include "scores/ScoreTables.h"

int32_t gTableGameType = 0;

namespace {

struct LetteredTable {
  int table;
  const char* letters;
  int players;
};

// The letters become part of file names on disk, so changing a row's letters cuts that table off
// from files already written. Numbers that are skipped, such as 0 to 4 or 56, have no statistics
// file.
constexpr LetteredTable kLettered[] = {
    {5, "A", 2},   {6, "B", 3},   {7, "C", 4},   {12, "D", 2},  {13, "E", 2},  {14, "F", 2},
    {15, "G", 2},  {17, "H", 2},  {18, "I", 2},  {19, "J", 2},  {20, "K", 2},  {24, "L", 2},
    {27, "M", 2},  {28, "P", 4},  {29, "O", 4},  {33, "N", 2},  {34, "Q", 4},  {35, "R", 4},
    {36, "S", 4},  {37, "T", 4},  {38, "U", 4},  {39, "V", 4},  {40, "W", 4},  {41, "X", 4},
    {42, "Y", 4},  {43, "Z", 4},  {44, "C1", 4}, {45, "C2", 4}, {46, "C3", 4}, {47, "C4", 4},
    {48, "C5", 4}, {49, "C6", 4}, {50, "C7", 4}, {51, "C8", 4}, {52, "C9", 4}, {53, "C10", 4},
    {54, "C11", 4}, {55, "C12", 4}, {57, "A1", 2},
};

}  // namespace

StatsFileKind StatsFileLetters(int table) {
  for (const LetteredTable& t : kLettered) {
    if (t.table == table) return StatsFileKind{t.letters, t.players};
  }
  return {};
}

std::string StatsFilePath(int table, uint32_t official) {
  const StatsFileKind kind = StatsFileLetters(table);
  // This test must come before the path is built, because adding a null pointer to a std::string
  // is undefined.
  if (!kind.letters) return {};
  // Table 5 gives "hs/StatsA.zel" when official is 1 and "hs/StatsAO.zel" for any other value.
  return std::string("hs/Stats") + kind.letters + (official == 1 ? "" : "O") + ".zel";
}

PlayerStatsRecord* StatsFileBuffer(FrontEnd& fe, int players) {
  switch (players) {
    case 2: return fe.statsFileBuffers.twoPlayers;
    case 3: return fe.statsFileBuffers.threePlayers;
    case 4: return fe.statsFileBuffers.fourPlayers;
    // The 0 players of a table without a file end here too, so callers must be ready for null.
    default: return nullptr;
  }
}

std::vector<std::string> ScoreFileNames() {
  std::vector<std::string> names = {"hs/HighScore.zel", "hs/HighScoreNo.zel", "hs/MiniHighScore.zel",
                                    "hs/HighScoreTr.zel"};
  for (const LetteredTable& t : kLettered) {
    names.push_back(StatsFilePath(t.table, 1));
    names.push_back(StatsFilePath(t.table, 0));
  }
  return names;
}

// Returns the start of the bank; callers add table * kTableRows themselves, so table 3 begins at
// entry 30, and must check the range first.
HighScoreEntry* GameTypeBank(FrontEnd& fe, uint32_t official) {
  return official == 1 ? fe.scoreTables : fe.modifiedScoreTables;
}

namespace {

// The position is the table number, so a title inserted in the middle would rename every table
// after it.
constexpr const char* kGameTypeTitles[kGameTypeTables] = {
    "practice", "loner", "blitz", "super blitz ", "spinoff", "twos company ", "threes a crowd  ",
    "chaos", "classic", "assembly", "dog pile ", "mentor", "twins ", "double spinoff ",
    "double blitz ", "double dog pile  ", "assembly line ", "spinoff give n go", "blitz give n go",
    "dogpile give n go", "give n go", "two four one", "ba loner", "ba assembly", "slow poke",
    "even steven", "even steven spinoff", "four four two", "road block", "chaos give n go",
    "assembly blitz", "assembly spinoff", "ghost", "quads", "normal challenge",
    "scrolling challenge", "super challenge", "ultimate challenge", "loner challenge",
    "double challenge", "quads challenge", "ba challenge", "mentor challenge", "assembly chall",
    "normal quorvel", "ultimate quorvel", "scrolling quorvel", "super quorvel", "ba quorvel",
    "mentor quorvel", "loner quorvel", "doubles quorvel", "quads quorvel", "assembly quorvel",
    "ghost challenge", "ghost quorvel", "avalanche", "blizzard",
};

constexpr const char* kRacingTitles[44] = {
    "tunnel race", "mega space race", "mega tunnel race", "mixed tunnel race", "breakout race",
    "space race", "pro tunnel", "mega breakout race", "turbo race", "turbo tunnel race",
    "mixed race", "tunnel sprint", "mega space sprint", "mega tunnel sprint",
    "mixed tunnel sprint", "breakout sprint", "space sprint", "pro tunnel sprint",
    "mega breakout sprint", "turbo sprint", "turbo tunnel sprint", "mixed sprint",
    "special race", "double tunnel", "bounus race 1", "pro bounus race", "bounus race 2",
    "reverse tunnel", "reverse special", "reverse bounus", "reverse pro bonus",
    "reverse double tunnel", "half and half", "giant breakout", "giant tunnel", "giant space",
    "giant pro tunnel", "giant mixed tunnel", "giant mixed", "cpu generated sprint",
    "giant mega tunnel", "giant mega breakout", "giant mega pro", "giant bonus race",
};

constexpr const char* kMiniTitles[6] = {"beginner",  "clean up",    "up to two",
                                        "spindrel ", "the masters", "time bandits"};

}  // namespace

// A bank holds 80 tables but only 58 have titles, so a number valid for the bank, such as 60,
// still gives null.
const char* GameTypeTableTitle(int table) {
  return table >= 0 && table < kGameTypeTables ? kGameTypeTitles[table] : nullptr;
}

// The 44 repeats the array's size and must change with it.
const char* RacingTableTitle(int track) { return track >= 0 && track < 44 ? kRacingTitles[track] : nullptr; }

const char* MiniTableTitle(int table) { return table >= 0 && table < 6 ? kMiniTitles[table] : nullptr; }
