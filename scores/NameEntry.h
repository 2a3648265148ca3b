#pragma once
// The name entries of the score tables: a name of at most 19 characters
// typed into the entry of a new result, one frame at a time.
#include <cstdint>

#include "engine/PlayerStats.h"

struct HighScoreEntry;

constexpr int kMaxNameLength = 19;

// What one name entry keeps between frames: the characters typed (the
// cursor), whether its next frame is its first, and the latch that lets one
// letter in per press.
struct NameTyping {
  int32_t length = 0;
  uint32_t firstFrame = 1;
  uint32_t letterLatch = 1;
};

// The four entries: the game-type table, the Spindrel table, the Veloxa
// table's new entry and its kept entry.
extern NameTyping gGameTypeNameTyping;
extern NameTyping gMiniNameTyping;
extern NameTyping gRacingNewNameTyping;
extern NameTyping gRacingKeptNameTyping;

// The last name confirmed in a game-type table, offered to the next one.
extern char gLastEnteredName[kMaxNameLength + 1];
extern int32_t gLastEnteredNameLength;
extern uint32_t gLastEnteredNameValid;

// A result that qualifies starts an entry of its own, whatever way the last
// entry was left (named, or left unfinished for a menu, the statistics
// cards or a new game): its first frame is still to come (the table opens
// its gap and the row is written there), the pending name is empty and
// nothing is typed.
void StartNameEntry(NameTyping& typing, HighScoreEntry& pending);
// The same for a Veloxa result, for whichever of the track table's two
// entries names it.
void StartRacingNameEntry(HighScoreEntry& pending);

// One frame of typing into a name field that was cleared before typing
// began: letters (one per press), digits, space, comma, period and minus
// append, Backspace removes the last. True while Return is down.
bool TypeName(NameTyping& typing, char* name);

// Records of ranks 8 down to rank of a statistics buffer with `players`
// records a rank move one rank down; nothing above rank 8.
void ShiftStatsRanks(int rank, int players, PlayerStatsRecord* buffer);
