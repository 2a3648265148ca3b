#pragma once
// What the start-up brings up beside the library and settings: the audio
// library, the sound fonts, the game controllers, the textures and colour
// schemes and the main window's library list. Each is here in the form the
// start-up and the save-all step call today.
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

// Game controllers (up to 8).
void OpenControllers();
void CloseControllers();

// Textures and colour schemes.
void LoadTexture(const std::string& name, bool lcdPanel);
void FreeTextures();
void ApplyColorScheme(int32_t scheme);

// The main window's library list.
extern std::vector<std::string> gRadioPlaylistNames;
extern std::vector<std::string> gListEntries;

}  // namespace sonavox
