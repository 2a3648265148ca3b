// The playback engine as far as it goes today: the choice of what would play.
#include "sonavox/Playback.h"

#include "sonavox/SongChoice.h"

namespace sonavox {

int32_t gSongType = 0;
int32_t gPrevSongType = 0;
std::string gRadioName;
std::string gRadioGenre;
std::string gCurrentSongPath;

void StartMusic() { ChooseNextSong(); }

void PlayNextSong() { ChooseNextSong(); }

void FreeAudio() {}

void StopAllHandles() {}

void ResetPlayback() {
  gSongType = gPrevSongType = 0;
  gRadioName.clear();
  gRadioGenre.clear();
  gCurrentSongPath.clear();
}

}  // namespace sonavox
