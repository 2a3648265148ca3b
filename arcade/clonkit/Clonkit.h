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
// The rank a time reaches in a level table (0..9), or -1. An entry counts as
// better while its time is at most `time` and above 0.1 (0.1 or less, or a
// time that is not a number, is an empty slot), so an equal time ranks below.
int FindClonkitRank(const LevelScoreEntry* table, float time);
// Makes room at `rank` (0..9; -1 does nothing) in the working table of the
// finished level (perfect with no ball lost, else ball-down): entries and
// their brick-time records move down one, the last drops out. The record
// level moves both tables and both record sets.
void InsertClonkitScore(int rank);
// One frame of the results screen of a finished level: the name entry, the
// save of the level file with the entry and its brick times, and for the
// record level the closing of the tournament slot. 1 while it stays, 0 when
// it is over (clonkitLevelState is then 0).
int ShowClonkitResults(int rank);
// The lines the results screen shows for `rank`, top to bottom.
int ClonkitResultLines(int rank, char lines[][64], int capacity);
// The tournament level-complete panel; returns 1.
int DrawClonkitLevelComplete();
// Its lines: label and value text, top to bottom.
int ClonkitLevelCompleteLines(char lines[][64], int capacity);

// Puts `level` into the current place of the level order (swapping it with
// the level there, searched over the whole order) and starts it with the
// clock paused; 0 when the order does not hold it (nothing changes).
int SwapClonkitLevel(GameWorld& w, int level);
// The first page of the level select: the first level shown for the current
// level, and the levels of the three previews (-1 where there is none, when
// fewer than three levels exist in all).
int FirstPreviewPage(int current, int total, int shown[3]);
// One playback step: Up and Down change the speed (1..12); every inner brick
// whose recorded fall time, divided by the speed, has passed on the level
// clock bursts. When none is left the playback ends, the level is loaded
// again and the clock paused.
void RunClonkitPlayback(GameWorld& w);
// Ends a running playback: the level is loaded again, the clock paused.
void StopClonkitPlayback(GameWorld& w);
extern int32_t gPlaybackSpeed;  // 1..12, kept for the whole run

// The results screen's name entry.
extern int32_t gNameCursor;              // characters typed, 0..19
extern char gRememberedName[256];        // the name last entered
extern int32_t gRememberedNameLength;
extern uint32_t gRememberedNameSet;
extern uint32_t gResultsFirstFrame;      // 1: the next frame starts a new results screen
extern uint32_t gLetterLatch;            // 1: no letter key held since one was taken
// Records a finished tournament level in the running slot and writes
// "CKTournSave.ckt" whole; false when the write failed (it is reported).
bool RecordTournamentLevel(int level, float clock, int ballsLost);

// The time, best-split and tournament-split panels of play at `clock`
// minutes. For the split picture (`picture` not 0) the clock is the last
// reading, the best split needs a first perfect entry, and the record
// level's total stands alone once the level's time is in it.
void DrawClonkitPanels(float clock, bool recordLevel, int picture);

// One frame of the Clonkit menu: the code of the lit button (0..6), 7 when
// a top-ten row was clicked, 4 when a finished tournament asks to leave,
// else -1. While a level's results show, they run in place of the list.
int RunClonkitMenu(GameWorld& w, int flag);
// The front end's backdrop tile over the whole screen.
void DrawTiledBackdrop();
// The menu button whose hover rectangle holds (x, y), or -1.
int ClonkitMenuButtonAt(int x, int y);
// The control of the menu whose code (as RunClonkitMenu answered it) the
// screen acts on took the press, for the press record (7: the top-ten row
// chosen for playback).
void NoteClonkitMenuPress(int code);
extern uint32_t gTopTenShowTimes;     // 0 the list shows names, 1 times
extern float gTopTenFlipClock;        // frame units since the last flip
extern uint32_t gClonkitForceResult;  // 1: the handler acts without a click

// The split transition: mode 2 shrinks the level's picture into the menu
// (capturing its backdrop), mode 1 grows it back and frees the backdrop;
// with `release` not 0 it only frees. 0 when no surface could be made (the
// transition is skipped).
int ShowClonkitSplits(GameWorld& w, int mode, int release);
void ReleaseClonkitBackdrop();
// A new Clonkit game starts in play, whatever screen the last one was left
// on: no playback, no split picture, no level-select previews.
void ResetClonkitScreens(GameWorld& w);
extern int32_t gClonkitSplitSteps;  // presented steps of the last transition

// One frame of the level select; 0 when it is left ("exit", "select", Esc or
// the controller's Esc), else 1. With `release` not 0 it frees its previews.
int RunClonkitLevelSelect(GameWorld& w, int release);
extern uint32_t gLevelSelectState;  // 0 no previews, 1 first render pending, 2 running
extern int32_t gPreviewFirst;       // the level in preview slot 0
extern int32_t gSelectedLevel;      // the level of the large preview
