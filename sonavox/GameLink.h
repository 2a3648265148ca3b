#pragma once
// Sonavox's side of the file link with the game, as far as the start-up and the
// save-all step need it today.
#include <cstdint>
#include <string>

#include "sonavox/Library.h"

namespace sonavox {

// Writes the word ("yes" or "no") alone into gGameFolder + "/MusicRunning.txt".
void WriteMusicRunningTxt(const std::string& word);
// gSongFavTable = one record per favourite song of the library, in order.
void BuildSongFavTable();
// Will publish the library, favourites, music folders and sound-font folder for the game.
void WriteGameFolderFiles();
// Marks as favourites (with the record's count) the songs whose file name,
// without regard to case, is that of a record: the first such song of each
// playlist. A record that finds no song is said on standard output.
void MergeSongFavs(const SongFav* table, int32_t count);

}  // namespace sonavox
