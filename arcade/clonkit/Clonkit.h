#pragma once
// Clonkit: the brick game played in the arena. The level set-up and the
// frame are GameWorld members (tumblix/GameWorld.h); this header gives the
// state and the steps the frame and the screen use.
#include "arcade/clonkit/ClonkitState.h"

class GameWorld;

// A new ball at row 29, column 14 moving up, with a random picture and its trail.
void ResetClonkitBall(GameWorld& w);
// Reports each level found not loadable once (or, when none could be
// loaded, says so once): the play frame and the screen call it, not the loader.
void ReportClonkitLoadFailures();
// True when no brick is left inside the outer frame of the field (rows
// 1..rows-2, columns 1..columns-2); an arena of fewer than 3 rows always is.
bool ClonkitLevelComplete();
// The rank a time reaches in a level table (0..9), or -1.
int FindClonkitRank(const LevelScoreEntry* table, float time);
// Records a finished tournament level in the running slot and writes
// "CKTournSave.ckt" whole; false when the write failed (it is reported).
bool RecordTournamentLevel(int level, float clock, int ballsLost);
