// The jukebox panel that floats over a screen. Until the jukebox screens are
// built it has nothing to show and takes no input.
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"

int RunJukeboxPanel(int) { return 1; }

uint32_t gSongSearchOpen = 0;
