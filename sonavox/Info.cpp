/*
 * Builds the text of the information dialogs from the live library, history and sound font
 * globals, and empties the song history. SongInfoLines only reads that state and composes new
 * strings on each call, so its result goes stale as soon as the player moves on.
 */
#include "sonavox/Info.h"

#include <cstdint>
#include <filesystem>

#include "sonavox/Devices.h"
#include "sonavox/Dialogs.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/SongChoice.h"
#include "sonavox/SoundFonts.h"

namespace sonavox {

std::vector<std::string> SongInfoLines() {
  // Summed in 64 bits and then capped, so very large song counts cannot overflow the 32-bit number
  // that is formatted.
  int64_t sum = 0;
  for (const Playlist& p : gPlaylists) sum += p.songCount;
  const int32_t songs = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
  const int32_t playlists = static_cast<int32_t>(gPlaylists.size());
  std::string font;
  // With no valid index the font stays empty, but its line is still returned, so the lines after
  // it keep their places. Only the file name is shown: "fonts/a.sf2" gives "a.sf2".
  if (gSoundFontIndex >= 0 && static_cast<size_t>(gSoundFontIndex) < gSoundFontFiles.size())
    font = std::filesystem::path(gSoundFontFiles[static_cast<size_t>(gSoundFontIndex)]).filename().string();
  // Playlists count as local stations: 5 playlists and 12 internet stations show as 17. The
  // history position is stored from 0 and shown from 1, with the addition done in 64 bits.
  return {
      "Total Songs: " + FormatThousands(songs) + "  |  MIDI: " + FormatThousands(gMidiSongCount) +
          "  |  MP3: " + FormatThousands(gMp3SongCount) + "  |  Tracker: " + FormatThousands(gTrackerSongCount) +
          "  |  Fav: " + FormatThousands(gFavoriteSongCount),
      "Total Songs (with favorite count): " + FormatThousands(songs) + " (" + FormatThousands(gWeightedCount) + ")",
      "Radio Stations: " + std::to_string(static_cast<int64_t>(playlists) + gStationCount) +
          "  |  Local: " + std::to_string(playlists) + "  |  iRadio: " + std::to_string(gStationCount),
      "Song History: " + std::to_string(gHistoryCount) +
          "  |  Current Position: " + std::to_string(static_cast<int64_t>(gHistoryPosition) + 1),
      "Current Sound Font:",
      font,
      "Current Song:",
      gCurrentSongPath,
  };
}

// The three must change together: a position left above zero would let a step back point into an
// empty list. Only the history in memory is cleared here.
void ClearSongHistory() {
  gHistory.clear();
  gHistoryCount = 0;
  gHistoryPosition = 0;
}

// Ends with a colon, so the caller has to place something after it; AboutClosingText follows on
// with four line breaks that leave room.
std::string AboutText() {
  return "About Pexmora Radio\n\n"
         "Pexmora Radio is Pexmora's own music player: feature-rich and made to be customised, it plays MIDI "
         "songs through sound fonts, MP3, M4A and FLAC songs, tracker modules and internet stations, takes game "
         "controllers through SDL, and keeps the music moving at a fast pace, like an arcade game. It is made to "
         "play in the background while you play.\n\n"
         "The following files are saved by the program:\n"
         "1- colors.json (custom color settings)\n"
         "2- config.json (music directories)\n"
         "3- favorite.json (favorite songs information)\n"
         "4- musicLibraryCache.json (list of all songs)\n"
         "5- MusicSettings.json (Sonavox settings)\n"
         "6- Song History.json (listened song history)\n"
         "7- InternetStations.json (user-added internet radio station URLs)\n\n"
         "These files are saved in the folder Sonavox is started in.\n\n"
         "Sonavox needs no administrator rights: game controllers work for the user who runs it.\n\n"
         "     For more information, please visit:";
}

std::string AboutClosingText() {
  return "\n\n\n\nIf you have any questions or feedback, please don't hesitate to reach out to us through our "
         "website.\n\nThank you for using Pexmora Radio!";
}

}  // namespace sonavox
