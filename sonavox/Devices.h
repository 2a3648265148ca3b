#pragma once
// What the start-up brings up beside the library and settings: the audio
// library, the sound fonts and the main window's library list.
#include <cstdint>
#include <string>
#include <vector>

namespace sonavox {

// Audio library: true when it started.
bool InitAudio();

// Sound fonts.
extern std::vector<std::string> gSoundFontFiles;
extern int32_t gSoundFontCount;
// True when the font could be made the default font of new MIDI streams.
bool LoadMidiFont(const std::string& path);

// The main window's library list.
extern std::vector<std::string> gRadioPlaylistNames;
extern std::vector<std::string> gListEntries;

}  // namespace sonavox
