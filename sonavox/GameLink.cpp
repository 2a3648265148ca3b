#include "sonavox/GameLink.h"

#include <cstring>
#include <iostream>

#include "platform/Files.h"
#include "sonavox/Library.h"
#include "sonavox/Shell.h"

namespace sonavox {

void WriteMusicRunningTxt(const std::string& word) {
  const std::string path = gGameFolder + "/MusicRunning.txt";
  std::cerr << "Trying to write to: " << path << "\n";
  if (plat::WriteFileAtomic(path, word))
    std::cerr << "File written successfully.\n";
  else
    std::cerr << "Failed to open " << path << " for writing. (" << plat::LastFileError() << ")\n";
}

void BuildSongFavTable() {
  gSongFavTable.clear();
  for (size_t i = 0; i < gPlaylists.size(); ++i) {
    const auto& songs = gPlaylists[i].songs;
    for (size_t j = 0; j < songs.size(); ++j) {
      const Song& s = songs[j];
      if (s.isFavorite == 0) continue;
      const int32_t type = s.musicType == 0 ? 1 : s.musicType == 1 ? 3 : s.musicType == 2 ? 4 : 0;
      gSongFavTable.push_back(MakeSongFav(type, static_cast<int32_t>(j), static_cast<int32_t>(i),
                                          s.favoriteCount, s.songPath));
    }
  }
}

void WriteGameFolderFiles() { BuildSongFavTable(); }

namespace {

// The file name after the last '/' or '\', lower-cased.
std::string FileKey(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return LowerCaseString(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

void MergeSongFavs(const SongFav* table, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const std::string key = FileKey(std::string(table[i].songPath, strnlen(table[i].songPath, sizeof table[i].songPath)));
    bool found = false;
    for (Playlist& playlist : gPlaylists) {
      for (Song& song : playlist.songs) {
        if (FileKey(song.songPath) != key) continue;
        song.isFavorite = 1;
        song.favoriteCount = table[i].favoriteCount;
        found = true;
        break;
      }
    }
    if (!found) std::cout << "Could not find song: " << key << "\n";
  }
}

}  // namespace sonavox
