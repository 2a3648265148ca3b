#include "sonavox/Devices.h"

namespace sonavox {

std::vector<std::string> gSoundFontFiles;
int32_t gSoundFontCount = 0;
std::vector<std::string> gRadioPlaylistNames = {
    "Pexmora Radio", "Pexmora: Top 40: All Hits, All the Time", "Pexmora: Undiscovered Tracks"};
std::vector<std::string> gListEntries;

bool InitAudio() { return true; }

bool LoadMidiFont(const std::string&) { return true; }

void OpenControllers() {}

void CloseControllers() {}

void LoadTexture(const std::string&, bool) {}

void FreeTextures() {}

void ApplyColorScheme(int32_t) {}

}  // namespace sonavox
