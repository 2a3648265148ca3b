#pragma once
// The jukebox song list: the library a page at a time under the panel; a row
// clicked plays that song (through Sonavox, or by a play request to the
// game's own engine).
#include <cstdint>

// A pending play request: the folder and song of the row, taken by the next
// song change.
extern uint32_t gPlayRequestPending;
extern int32_t gPlayRequestFolder, gPlayRequestSong;

// Draws and handles the list for one frame, with the search text (empty:
// the list by pages, all songs or the favourites).
void RunSongList(const char* searchText);

// What the list showed in its last call: the rows drawn, the page count of
// the middle box ("page of pages") and whether the page was full (the next
// button and the filter toggle act only then).
struct SongListShown {
  int32_t rows = 0;
  int64_t pages = 0;
  bool full = true;
};
extern SongListShown gSongListShown;
