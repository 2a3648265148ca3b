// The game's side of the file link with Sonavox: whether it plays, the "no"
// of every exit, the commands the panels send and what Sonavox plays.
#include <cstdio>
#include <string>

#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "platform/Files.h"

uint8_t gOwnMusicEngine = 1;

namespace {
constexpr const char* kMusicRunningFile = "MusicRunning.txt";
constexpr const char* kCommandsFile = "commands.txt";
// songInfo.txt is the fixed block and two titles: anything longer reads as cut
// here, so a damaged length never makes the reader take more memory.
constexpr size_t kMaxSongInfoBytes = 1 << 16;
}  // namespace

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

void SendCompanionCommand(const std::string& line) {
  // A command that cannot be written is lost without a word: nobody may read it.
  const std::string text = line + "\r\n";
  plat::WriteFileAtomic(kCommandsFile, text.data(), text.size(), false);
}

int ReadSongInfo(SongInfoRecord* record, const char* fileName) {
  const auto data = plat::ReadFileBytes(fileName, kMaxSongInfoBytes);
  if (!data) {
    std::fprintf(stderr, "Unable to open file for reading: %s\n", fileName);
    return 0;
  }
  return plat::DecodeSongInfo(data->data(), data->size(), *record) ? 1 : 0;
}
