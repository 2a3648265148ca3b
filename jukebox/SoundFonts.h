#pragma once
// The game's sound fonts: the .sf2 files of "ZelSound/SoundFonts", one font
// handle for each of the two MIDI streams, and a freshly drawn font every so
// many MIDI songs.
#include <cstdint>

constexpr int kMaxSoundFontsGame = 100;
constexpr int kSoundFontNameSize = 256;
constexpr const char* kSoundFontFolderGame = "ZelSound/SoundFonts";

// File names only (cut to 255 characters), sorted by name.
extern char gSoundFontNamesGame[kMaxSoundFontsGame][kSoundFontNameSize];
extern int32_t gSoundFontCountGame, gSoundFontIndexGame;
// The fonts on gMusicStream and gMusicStreamNext; gMidiFontGame is also the
// default font of MIDI streams made from now on.
extern uint32_t gMidiFontGame, gMidiFontNextGame;
// MIDI songs started since the last change of font.
extern int32_t gMidiSinceFontChangeGame;

// Empties the table and lists the folder's .sf2 files, at most 100.
void ListSoundFonts();
// After a MIDI song has started: when the count has reached the setting
// (not 0), a font drawn at random goes on the new song's stream.
void SwapSoundFont();
// The path of listed font `index`.
void SoundFontPathGame(int32_t index, char* out, int size);
// Frees both font handles.
void FreeSoundFontsGame();
