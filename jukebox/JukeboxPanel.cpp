// The jukebox panel that floats over a screen. Until the jukebox screens are
// built it has nothing to show and takes no input.
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"

int RunJukeboxPanel(int) { return 1; }

int32_t gJukeboxPanelAlpha = 145;
int32_t gJukeboxPanelAlpha2 = 175;
float gJukeboxAnimationSpeed = 0.0f;  // the start-up draws it
int32_t gJukeboxTextScheme = 0;
int32_t gJukeboxBackdrop = 0;
int32_t gJukeboxPanelPos[2] = {550, 125};

uint32_t gSongSearchOpen = 0;
