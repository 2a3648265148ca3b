#pragma once
// Stepping through the Cardforge game library that the start-up scan lists
// (common/AssetScans.h): the editors hub and the Cardforge player show the
// current game of the current folder.
#include <cstdint>

// The folder whose current game the Cardforge screens show.
extern int32_t gCardforgeFolder;

// Steps the library, in this order: the next game (past a folder's last on
// to the next folder's first), the previous game (before a folder's first to
// the previous folder's last), the next folder or the previous folder (each
// on to its first game), both ends joined. With no folder nothing changes.
// Returns 1.
int StepCardforgeGame(int nextFolder, int previousFolder, int nextGame, int previousGame);
