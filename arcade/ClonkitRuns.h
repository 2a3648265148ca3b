#pragma once
// What the main menu reads of Clonkit's files: the tournament record written
// back after a change, and the split-time table of the bonus level
// "bo_level81.bol" (ten recorded runs with their per-level split times).
#include <cstddef>
#include <cstdint>

constexpr size_t kBrickLevelSize = 1006508;
constexpr int kSplitRuns = 10;
constexpr int kClonkitLevels = 80;

// The bonus level's image; a missing file leaves what it held.
extern uint8_t gBonusLevelImage[kBrickLevelSize];
extern int32_t gSplitTarget;  // the chosen target run, 0..9

// Reads "bo_level81.bol" over gBonusLevelImage (a short file as far as it
// goes); 1 when the file was there.
int ReadBonusLevel();

// A recorded run of the split-time table.
struct SplitRun {
  bool used = false;
  char name[256] = {};  // always terminated
  float time = 0.0f;    // 0 when the stored value is not a number
};
SplitRun ReadSplitRun(int run);
// The split time of a level (0..79) in a run; 0 outside the table or when
// the stored value is not a finite number.
float SplitTime(int run, int level);

// Writes gTournamentSave whole to "CKTournSave.ckt"; true when it was written,
// false (nothing written) when the write failed or the record on disk is
// read-only or could not be read at start.
bool WriteTournamentSave();
