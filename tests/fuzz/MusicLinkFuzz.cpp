// The music link files as the game reads them at start-up and while
// Sonavox plays: "MusicPaths.txt" (then the scan of the folders it names),
// "MusicLibraryCache.txt", "SongFavs.txt" and "songInfo.txt". The first byte
// of the input chooses the file, the rest is its content; a small music
// folder lies beside it. The library is built, its favourites applied and
// both files written back as the exit writes them. Whatever the files hold,
// the scan ends, each folder's song count matches its songs, and every
// favourite's path is ended. (Lines of MusicPaths.txt are kept inside the
// run folder: a leading '/' and ".." parts are dropped, NUL bytes kept.)
#include <algorithm>
#include <cstring>
#include <string>

#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "jukebox/jukebox.h"
#include "platform/StopRequest.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Each line kept inside the run folder.
std::string Tame(const std::string& text) {
  std::string out, line;
  const auto flush = [&] {
    std::string kept;
    size_t at = 0;
    while (at <= line.size()) {
      size_t next = line.find('/', at);
      if (next == std::string::npos) next = line.size();
      const std::string part = line.substr(at, next - at);
      if (!part.empty() && part != "..") kept += (kept.empty() ? "" : "/") + part;
      at = next + 1;
    }
    out += kept;
    line.clear();
  };
  for (char c : text) {
    if (c == '\n') {
      flush();
      out += '\n';
    } else {
      line += c;
    }
  }
  flush();
  return out;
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
