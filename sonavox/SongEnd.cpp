#include "sonavox/SongEnd.h"

#include <cmath>

#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/SongChoice.h"

namespace sonavox {

bool AutoAdvance() {
  UpdatePosition();
  if (gFadeRunning != 0) return false;
  const int position = static_cast<int>(gPositionSeconds);
  const int length = static_cast<int>(gLengthSeconds);
  // What is left of the play window, in whole seconds of the difference: a
  // window ending at 90 s is left in the first check above 89 s.
  const int remaining = static_cast<int>(gPlayEndTime - gPositionSeconds);
  const int remMinutes = remaining / 60, remSeconds = remaining % 60;
  const int posMinutes = position / 60, posSeconds = position % 60;
  if (gRadioPlaying) {
    const bool modeLeaves = gPlaylistMode == 1 || gPlaylistMode == 2 ||
                            (gPlaylistMode == 3 && gHistoryStep == 0 && (posSeconds > 30 || posMinutes != 0));
    if (modeLeaves && remMinutes == 0 && remSeconds <= 0) {
      PlayNextSong();
      return true;
    }
    return false;
  }
  if (gPlaylists.empty()) return false;
  if (gHistoryStep == 0 && (posSeconds > 5 || posMinutes != 0) && remMinutes <= 0 && remSeconds >= -2 &&
      remSeconds <= 0) {
    PlayNextSong();
    return true;
  }
  if (position >= length && position != -1) {
    PlayNextSong();
    return true;
  }
  return false;
}

}  // namespace sonavox
