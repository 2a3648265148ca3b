#include "jukebox/jukebox.h"

#include <cstdio>
#include <string>

#include "platform/Files.h"


namespace {
constexpr const char* kMusicRunningFile = "MusicRunning.txt";
}

bool IsCompanionRunning() {
  const auto data = plat::ReadFileBytes(plat::ResolvePath(kMusicRunningFile), 4096);
  if (!data) {
    std::fprintf(stderr, "Unable to open MusicRunning.txt for reading.\n");
    return false;
  }
  std::string line(data->begin(), data->end());
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line == "yes";
}

int WriteMusicRunningFlag(const char* text) {
  return plat::WriteFileAtomic(plat::ResolvePath(kMusicRunningFile), std::string(text)) ? 1 : 0;
}

int BuildSongFavs() { return 1; }

int WriteSongFavs(const char*) { return gMusicLibrary.loaded ? 1 : 0; }

int WriteMusicLibraryCache(const char*, MusicLibrary& library) { return library.loaded ? 1 : 0; }


