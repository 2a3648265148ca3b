// The song list's request to the engine. Until the list is drawn, no row
// asks for a song.
#include "jukebox/SongList.h"

uint32_t gPlayRequestPending = 0;
int32_t gPlayRequestFolder = 0, gPlayRequestSong = 0;
