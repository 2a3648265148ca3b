// The music link files as the game reads them at start-up and while
// Sonavox plays: "MusicPaths.txt" (then the scan of the folders it names),
// "MusicLibraryCache.txt", "SongFavs.txt" and "songInfo.txt". The first byte
// of the input chooses the file, the rest is its content; a small music
// folder lies beside it. The library is built, its favourites applied and
// both files written back as the exit writes them. Whatever the files hold,
// the scan ends, each folder's song count matches its songs, and every
// favourite's path is ended. (Lines of MusicPaths.txt are kept inside the
// run folder: read as the loader reads them, with '\' as a separator, a
// leading '/' and ".." parts are dropped, NUL bytes kept. A folder the
// loader would still find outside it stops the run before any scan.)
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "jukebox/jukebox.h"
#include "jukebox/MusicLibrary.h"
#include "platform/Files.h"
#include "platform/MusicLink.h"
#include "platform/StopRequest.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

// Each line kept inside the run folder. The lines are split as the loader
// splits them (a '\r' before the '\n' is no part of the line) and '\' is a
// separator as it is to the loader, so that no line the loader reads can
// name the file system's root or climb out of the run folder, and make the
// scan of every later input crawl a large tree of the machine.
std::string Tame(const std::string& text) {
  std::string out;
  for (std::string_view line : plat::SplitTextLines(text)) {
    std::string kept;
    size_t at = 0;
    while (at <= line.size()) {
      size_t next = line.find_first_of("/\\", at);
      if (next == std::string_view::npos) next = line.size();
      const std::string_view part = line.substr(at, next - at);
      if (!part.empty() && part != "..") {
        if (!kept.empty()) kept += '/';
        kept += part;
      }
      at = next + 1;
    }
    out += kept;
    out += '\n';
  }
  return out;
}

// Stops the run when a folder the loader reads from MusicPaths.txt lies
// outside the run folder: the tamer above has let a way out through. (The
// run folder holds no links, so the paths are weighed as written.)
void CheckFoldersInside() {
  std::vector<std::string> lines;
  ReadMusicPaths(lines, "MusicPaths.txt");
  const fs::path home = fs::current_path().lexically_normal();
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const fs::path where = fs::absolute(plat::ResolvePath(line)).lexically_normal();
    const fs::path rel = where.lexically_relative(home);
    if (rel.empty() || *rel.begin() == "..") __builtin_trap();
  }
}

const char* const kFiles[] = {"MusicPaths.txt", "MusicLibraryCache.txt", "SongFavs.txt", "songInfo.txt"};

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  plat::ClearStopSignal();
  for (const char* song : {"music/Rock/a.mid", "music/Rock/deep/b.mp3", "music/Soul/c.xm",
                           "ZelSound/MIDI Songs/Classic/d.mid"})
    fuzz::WriteFile(song, reinterpret_cast<const uint8_t*>("x"), 1);
  const int which = size > 0 ? data[0] % 4 : 0;
  std::string content(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
  if (which == 0) content = Tame(content);
  fuzz::WriteFile(kFiles[which], reinterpret_cast<const uint8_t*>(content.data()), content.size());
  if (which == 0) CheckFoldersInside();
  if (which == 3) {
    SongInfoRecord record;
    ReadSongInfo(&record, "songInfo.txt");
    return;
  }
  gMusicLibrary = MusicLibrary{};
  gMusicFolders.clear();
  gSongFavs.clear();
  BuildMusicLibrary();
  for (const MusicFolder& f : gMusicLibrary.folders)
    if (f.songCount != static_cast<int32_t>(f.songs.size())) __builtin_trap();
  BuildSongFavs();
  for (const SongFav& fav : gSongFavs)
    if (std::memchr(fav.songPath, '\0', sizeof fav.songPath) == nullptr) __builtin_trap();
  WriteSongFavs("SongFavs.txt");
  WriteMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary);
  gMusicLibrary = MusicLibrary{};
  gMusicFolders.clear();
  gSongFavs.clear();
}

fuzz::Bytes File(uint8_t which, const std::string& text) {
  fuzz::Bytes b(text.size() + 1, which);
  std::copy(text.begin(), text.end(), b.begin() + 1);
  return b;
}

std::vector<fuzz::Bytes> Seeds() {
  SongInfoRecord info;
  info.title1 = "Song";
  info.title2 = "Folder";
  info.lengthSeconds = 200.0;
  info.positionSeconds = 12.5;
  return {
      File(0, "music\r\n"),
      File(0, std::string("music\0x\r\nmusic\r\n", 16)),
      File(1, "Rock\r\n0\r\n3\r\n1\r\n2\r\nmusic/Rock/a.mid\r\n1\r\n4\r\n2\r\n0\r\n"
              "music/Rock/deep/b.mp3\r\n0\r\n0\r\n0\r\n1\r\n"),
      File(2, "1 0 0 2 music/Rock/a.mid\r\n3 1 0 5 c.xm\r\n"),
      File(3, plat::EncodeSongInfo(info)),
  };
}

}  // namespace

PEXMORA_FUZZ_TARGET(music_link_files, Run, Seeds);
