#pragma once
// The game-mode ranking screens: the viewer's choice and the name entry's
// flags, kept for the whole run, and the pieces both screens draw from.
#include <cstddef>
#include <cstdint>

#include "scores/GameModeRankings.h"

extern int32_t gRankingViewMode;       // the viewer's mode, 1..6
extern int32_t gRankingViewScrolling;  // its scrolling table, 0..2 (modes 1-3)
extern int32_t gRankingViewChallenge;  // its challenge table, 0..9 (modes 4-6)
extern uint32_t gRankingViewFirst;     // the viewer has not been shown yet this run
extern uint32_t gRankingNameArmed;     // the next name entry inserts its row first
extern uint32_t gRankingNameTyping;    // the entry's name is being typed

// The lines an entry's four players cleared together.
int32_t RankingLines(const RankingEntry& entry);
// The ten entries of a mode's table (scrolling table for modes 1-3,
// challenge table for 4-6); nullptr for another mode.
const RankingEntry* RankingViewTable(int mode, int scrolling, int challenge);
// The viewer's title: the game type's name for modes 1-3; a challenge
// list's name, or "Ultimate %d", "Time %d", "Lines %d" while it has none.
void RankingViewTitle(int mode, int challenge, char* out, size_t size);
// The end of a game found a rank for its team result: the name entry that
// follows inserts it.
void ArmRankingNameEntry();
// The detailed table view (screen 10) has no close button of its own: Esc
// or the controller's Esc goes back to the screen that opened it.
class FrontEnd;
void LeaveDetailedView(FrontEnd& fe);
