#pragma once
// The game-type chooser lists: what each line of the single-player and
// multi-player lists hands to SelectGameType. The names of the lines are
// MenuScreens::nameTable entries (position p single-player, 140 + p
// multi-player), filled by MenuScreens::BuildGameTypeNames.
#include <cstdint>

// Positions of the single-player list; the challenges and Quorvels
// (36..57) are the same in both lists.
constexpr int kChooserPositions = 58;
// Positions 0..15 of the multi-player list hold its own game types.
constexpr int kMultiPlayerPositions = 16;
// First challenge position (shared by both lists).
constexpr int kFirstChallengePosition = 36;
// First nameTable entry of the multi-player list.
constexpr int kMultiPlayerNameBase = 140;

struct ChooserPick {
  int32_t entry = -1;     // list entry for SelectGameType
  int32_t subIndex = 0;   // sub-index (the game mode for entry 34)
};

// The pick at a chooser position; false (and `out` untouched) for a
// position missing from the list of that mode.
bool ChooserPickAt(int position, bool multiPlayer, ChooserPick* out);

// The chooser position of a game-list entry: entries 34..55 at positions
// 36..57 in both lists; in the single-player list every other Tumblix
// entry at its own position; in the multi-player list entry 0 at 0 and its
// fifteen other entries only while `clickReady` (a pick is being made).
// -1 where the entry has no position.
int ChooserPositionOf(int entry, bool multiPlayer, bool clickReady);
