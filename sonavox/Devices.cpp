/*
 * Holds the sound font and list data that other code shares, and opens the audio mixer on request.
 */
#include "sonavox/Devices.h"

#include "sonavox/Playback.h"

namespace sonavox {

std::vector<std::string> gSoundFontFiles;
int32_t gSoundFontCount = 0;
std::vector<std::string> gRadioPlaylistNames = {
    "Pexmora Radio", "Pexmora: Top 40: All Hits, All the Time", "Pexmora: Undiscovered Tracks"};
std::vector<std::string> gListEntries;

// A mixer already open counts as started, so calling again does not reopen it.
bool InitAudio() {
  plat::Mixer& mixer = AudioMixer();
  return mixer.IsOpen() || mixer.Open(gAudioOptions);
}

}  // namespace sonavox
