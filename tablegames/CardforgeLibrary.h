#pragma once
// Stepping through the Cardforge game library that the start-up scan lists
// (common/AssetScans.h): the editors hub and the Cardforge player show the
// current game of the current folder.
#include <cstdint>

// The folder whose current game the Cardforge screens show.
extern int32_t gCardforgeFolder;

// Steps the list: the next or previous folder, the next game (past a
// folder's last game on to the next folder's first) or the previous game
// (stopping at the folder's first). Returns 1, 0 when the library is empty.
int StepCardforgeGame(int nextFolder, int previousFolder, int nextGame, int previousGame);
