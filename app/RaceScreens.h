#pragma once
#include <cstdint>

// The counter when the in-race menu opened, and the chooser's last answer.
extern int64_t gRacePauseStart;
extern int32_t gRaceMenuResult;
// The race screens of the dispatch: the race chooser with its live preview
// (29) and the race itself (13) with its keys and in-race menu.

void RaceMenuBlock();
// Players 0 and 1 take the race key sets (11 and 12), as every way into
// the race screens hands them over: before the race they drive is set up,
// so that its racers poll those keys from its first frame.
void TakeRaceKeysets();
void VeloxaRaceBlock();
// Leaves the race for the main menu: the two racers' part of the
// return-to-menu reset, the start game type (34, 3 unless `byMode`, which
// follows the menu's single or multi-player mode) and the racers' key sets.
void LeaveRace(bool byMode);
