#pragma once
// The jukebox song list: a row clicked asks the engine for that song.
#include <cstdint>

// A pending play request: the folder and song of the row, taken by the next
// song change.
extern uint32_t gPlayRequestPending;
extern int32_t gPlayRequestFolder, gPlayRequestSong;
