// The engine state the panels read: nothing plays and no font is listed
// until the engine fills them.
#include "jukebox/PanelEngine.h"

uint32_t gCurrentChannelGame = 0;
uint32_t gMusicStreamNext = 0, gTrackerStream = 0, gTrackerStreamNext = 0;
char gSoundFontNamesGame[kSoundFontSlots][kSoundFontNameSize] = {};
int32_t gSoundFontCountGame = 0, gSoundFontIndexGame = 0;
uint32_t gMidiFontGame = 0, gMidiFontNextGame = 0;
