#pragma once
// What the jukebox panels read of the game's engine and do to it: the
// playing channel, the stream pairs and the sound fonts. Until the engine
// plays, no channel plays and no sound font is listed.
#include <cstdint>

// The channel of the song now playing (0 none).
extern uint32_t gCurrentChannelGame;
// The A/B pairs: the MIDI/MP3 pair (gMusicStream is the engine's) and the
// tracker pair.
extern uint32_t gMusicStreamNext, gTrackerStream, gTrackerStreamNext;
// The listed sound fonts, their number and the current one.
constexpr int kSoundFontSlots = 100;
constexpr int kSoundFontNameSize = 256;
extern char gSoundFontNamesGame[kSoundFontSlots][kSoundFontNameSize];
extern int32_t gSoundFontCountGame, gSoundFontIndexGame;
// The sound fonts held for gMusicStream and gMusicStreamNext (0 none).
extern uint32_t gMidiFontGame, gMidiFontNextGame;
