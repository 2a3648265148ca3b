#pragma once
// Sonavox's side of the file link with the game, as far as the start-up and the
// save-all step need it today.
#include <string>

namespace sonavox {

// Writes the word ("yes" or "no") alone into gGameFolder + "/MusicRunning.txt".
void WriteMusicRunningTxt(const std::string& word);
// gSongFavTable = one record per favourite song of the library, in order.
void BuildSongFavTable();
// Will publish the library, favourites, music folders and sound-font folder for the game.
void WriteGameFolderFiles();
// Will mark as favourites the songs that the favourites table names.
void MergeSongFavs();

}  // namespace sonavox
