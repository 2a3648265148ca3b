#pragma once
// A game mode's record: the stage sequence of a challenge or built-in
// Quorvel, its goal and where the running mode stands.
#include <cstdint>

struct GameModeRecord {
  int32_t goalKind;         // 0 ten cleared lines a stage, 1 landings of the first seat
  int32_t firstPass[35];    // game types of the first pass, stage by stage
  int32_t loop[10];         // game types played over and over after the first pass
  int32_t stage;            // current stage, 0 based
  int32_t stageStart;       // line total or landing count when the stage began
  int32_t firstPassLength;
  int32_t loopLength;       // 0 = no loop
  int32_t transitions[40];  // stages that clear the arena and play a transition
  int32_t transitionCount;
  int32_t landingsGoal;     // landings a stage lasts (goal kind 1)
  int32_t randomGoal;       // 1: the landings goal is redrawn as 1..3 at every change
};
static_assert(sizeof(GameModeRecord) == 93 * 4, "a game-mode record is 93 words");

constexpr int kModeRecordCount = 24;

// The record slot of game mode `mode` (0..22, 100), or -1 for a mode that
// has no record.
int ModeRecordSlot(int mode);

// The game-list entry that list entry 34 selects with a sub-index (a game
// mode): 34..42 for modes 0..8, 43..55 for modes 10..22, 32 for the ghost
// mode 100; -1 for any other, which leaves the selected entry as it was.
int ModeListEntry(int subIndex);

// The start-switch game type of a game-list entry that names one (0..31,
// 33, 56, 57); -1 for any other entry.
int GameListType(int entry);

// The quick game's pick of a Tumblix game: a game-list entry and sub-index
// for SelectGameType, never a challenge without a record.
int DrawQuickTumblixGame(int* entry, int* subIndex);
