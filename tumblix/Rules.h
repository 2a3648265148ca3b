#pragma once
// Process-wide state of the Tumblix rules: spawning, landing and scoring.
#include <cstdint>

extern uint32_t gPlayPaused;  // set while a game mode changes stage: no spawns
extern uint32_t gSkipCount;   // consecutive shapes skipped by the spawn rating

class PlayerSeat;

// The start of a game for one seat: both records cleared, then the
// previous-landing stamps of both records set to the counter, so that the
// first landing of the game is timed from the start.
void StampGameStart(PlayerSeat& seat);

class Arena;
class Player;

// Row triggers of the rules are compared with the trigger plus this margin:
// 10 rows in scrolling arenas (more than 28 rows), else 0.
int RowMargin(const Arena& arena);

// Rumbles the controller of a person's seat for a landing or a clear: only
// while play is not left and the game type wants rumble.
void RumbleLanding(const Player& shape, int strength, uint32_t durationMs);

// Starts the shatter effect of grid cell (row, column) with the block
// picture of its value, where the cell lies in the effect pool.
void StartCellShatter(Arena& arena, int row, int column, int32_t value, float strength, int kind);

// A block moved from one grid row to another in its column takes its
// drawing record (sprite, animation and state) with it; cells beyond the
// records have none.
void MoveCellRecord(int fromRow, int toRow, int column);

// Periods of turn-based play, in frame units. The key repeat of sideways
// moves is 11 - trunc(X Sensitivity) and the turn repeat trunc(14 - Spin
// Sensitivity); the fall beat of the frame comes when its step counter
// (which grows by 2 a step) is a multiple of 2 x (11 - trunc(Active Speed)).
// Where a formula reaches zero or below, play repeats on every frame unit
// (every step) instead of dividing by nothing.
int SideRepeatPeriod(float xSensitivity);
int SpinRepeatPeriod(float spinSensitivity);
int TurnBasedFallPeriod(float activeSpeed);
