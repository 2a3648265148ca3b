#pragma once
// The Veloxa race's state that the race screens read and write: its
// stopwatch, the time spent paused, the result flag, the target it races
// against and the in-race menu.
#include <cstdint>

#include "common/DataFiles.h"

// The race's target: `targetPick` is the goal row of the track's top ten
// (-1 none) and `targetTime` the target pace in columns per second.
struct RaceRun {
  int64_t startCounter = 0;   // performance counter at the race's start
  int64_t pausedTicks = 0;    // counter ticks spent in the in-race menu
  uint32_t paused = 0;        // the in-race menu holds the race
  uint32_t resultQualified = 0;  // the race's result has been qualified
  // The target: a best-time entry (pick 0..9, -1 none) with its opponent
  // code and time, while `targetOn` is 1.
  uint32_t targetOn = 0;
  int32_t targetPick = -1;
  int32_t targetOpponent = 0;
  float targetTime = 0.0f;
};
extern RaceRun gRaceRun;

// The race's option cycled by the in-race menu (0..3).
extern int32_t gRaceOption;
// 0 none, 1 the racing tables are shown in the in-race menu, 2 the menu's
// answer is a table pick.
extern uint32_t gRaceTablesView;

// Clears the race's target.
void ClearRaceTarget();
// Races against best-time entry `pick` (opponent code and time in frames).
void SetRaceTarget(int pick, int32_t opponent, float frames);

// The race menu's words kept between frames: the slider's knob (and whether
// the held press has it), the table's names-or-times blink and its timer,
// the preview's carried fraction and the key label last clicked.
extern int32_t gRaceSliderX;
extern uint32_t gRaceKnobHeld;
extern int32_t gRaceTableBlink;
extern float gRaceTableBlinkTime;
extern float gRacePreviewCarry;
extern int32_t gRaceKeyPick;

// A top-ten entry holds a race when its time is finite and above 0.1.
bool RaceEntryFilled(const HighScoreEntry& entry);
