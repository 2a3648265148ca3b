#pragma once
// What the information dialogs show: the Song Information lines, its
// "Clear Song History", and the About texts.
#include <string>
#include <vector>

namespace sonavox {

// The eight painted lines of Song Information, in order. The type counts are
// those of the last UpdateLibraryStats; the song sum, history, sound font and
// song are read now.
std::vector<std::string> SongInfoLines();
void ClearSongHistory();

// The About dialog's two texts.
std::string AboutText();
std::string AboutClosingText();

}  // namespace sonavox
