#pragma once
// The score overlays that play shows over its screen: the scoring details
// of one player (or the totals) and the game-mode rankings.
#include <cstddef>
#include <cstdint>

#include "engine/PlayerStats.h"

// Whose scoring details show: 0..3 a player, 4 the totals.
extern int32_t gScoringDetailsPlayer;
// Word 123 of the game-type settings (the picture blends) as it was when the
// scoring details opened over play; put back when they close.
extern uint32_t gSavedPictureBlends;

// The scoring details' state kept for the whole run.
extern char gScoringPlayerNames[4][128];  // the labels of players 1-4, never stored
extern uint32_t gScoringNameEditing;      // 1 while a label is being typed
extern uint32_t gScoringCountRows;        // 1 the count rows, 0 the ratio rows
extern uint32_t gScoringDetailsEntry;     // the first frame's step is still to run
extern uint32_t gPictureEffectsOn;        // 0 while the scoring details are up

// A row's label in the count (1) or ratio (0) rows, 0..12.
const char* ScoringRowLabel(int countRows, int row);
// The text of one cell: row 0..12 of the count (1) or ratio (0) rows,
// column 0..6 a shape kind, 7 the totals.
void ScoringCellText(const ScoringDetails& details, int countRows, int row, int column, char* out,
                     size_t size);
// A stored start time (the nine struct tm fields) as "%Y-%m-%d %I:%M %p".
void FormatStartTime(const int32_t fields[9], char* out, size_t size);
