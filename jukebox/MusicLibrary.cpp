#include "jukebox/MusicLibrary.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <climits>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>


#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "common/FrameState.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"
#include "platform/StopRequest.h"
#include "platform/Window.h"

std::vector<std::string> gMusicFolders;
std::vector<SongFav> gSongFavs;
float gSlowMusicScanSeconds = 3.0f;

namespace {

constexpr const char* kMusicPathsFile = "MusicPaths.txt";
constexpr const char* kCacheFile = "MusicLibraryCache.txt";
constexpr const char* kSongFavsFile = "SongFavs.txt";
constexpr const char* kDefaultFolders[] = {"ZelSound/MIDI Songs", "ZelSound/Mp3 Songs",
                                           "ZelSound/Tracker Songs"};
// The largest library file read; a longer one reads as cut there.
constexpr size_t kMaxLibraryFileBytes = size_t{256} << 20;
// A line of the favourites file this long or longer ends its reading.
constexpr size_t kMaxSongFavLine = 1024;
// Folders nested deeper than this are not entered.
constexpr int kMaxFolderDepth = 32;

std::optional<std::string> ReadTextFile(const char* name, bool* cut = nullptr) {
  auto bytes = plat::ReadFileBytes(plat::ResolvePath(name), kMaxLibraryFileBytes + 1);
  if (!bytes) return std::nullopt;
  if (cut) *cut = bytes->size() > kMaxLibraryFileBytes;
  if (bytes->size() > kMaxLibraryFileBytes) bytes->resize(kMaxLibraryFileBytes);
  return std::string(bytes->begin(), bytes->end());
}

// Lists a folder (`real`: where it is on disk), or says on the error
// stream why it cannot (`path`: as the folder list names it); the first such
// folder of a scan is noted: the library then lacks its songs.
bool ListOrSay(const std::string& path, const std::string& real, std::vector<plat::FolderEntry>* entries) {
  std::error_code ec;
  if (plat::ListFolder(real, entries, &ec)) return true;
  std::fprintf(stderr, "Error opening directory: %s\nError code: %d\n", path.c_str(), ec.value());
  if (!gMusicLibrary.unlistedFolder) gMusicLibrary.unlistedFolder = path;
  return false;
}

// One walk of a folder tree. The guard keeps it on the file system of the
// listed music folder and out of the system's own folders, and lets each
// real folder in once, so that a link back up the tree (or two) adds
// nothing; the walk ends early when the program is asked to stop.
struct TreeWalk {
  MusicFolder& folder;
  plat::FolderWalkGuard& guard;
  bool stopped = false;
};

// `path` is the folder as the songs' paths name it (the music folder as
// listed, then the names found), `real` where it is on disk (the music
// folder's name resolved once, without regard to case).
void ScanTree(const std::string& path, const std::string& real, TreeWalk& walk, int depth) {
  if (walk.stopped || plat::StopRequested()) {
    walk.stopped = true;
    return;
  }
  std::vector<plat::FolderEntry> entries;
  if (!ListOrSay(path, real, &entries)) return;
  if (const int delay = plat::ScanDelayMs()) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  for (const plat::FolderEntry& e : entries) {
    const std::string full = path + "/" + e.name;
    if (e.isFolder) {
      const std::string fullReal = real + "/" + e.name;
      if (depth < kMaxFolderDepth && walk.guard.Enter(fullReal)) ScanTree(full, fullReal, walk, depth + 1);
      if (walk.stopped) return;
      continue;
    }
    const size_t dot = e.name.rfind('.');
    if (dot == std::string::npos) continue;
    std::string ext = e.name.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int32_t type = MusicTypeOfFile(ext);
    if (type < 0) continue;
    JukeboxSong song;
    song.path = full;
    song.musicType = type;
    walk.folder.songs.push_back(std::move(song));
  }
}

// A top folder of a music folder (entered already) and its whole tree, by
// the music folder's guard: a folder any walk of the music folder entered
// before adds nothing.
void ScanTopFolder(const std::string& path, const std::string& real, MusicFolder& folder,
                   plat::FolderWalkGuard& guard) {
  TreeWalk walk{folder, guard, false};
  ScanTree(path, real, walk, 0);
  if (walk.stopped) gMusicLibrary.scanStopped = true;
}

// The folders the last rebuild entered and how long it took.
size_t gScanFolders = 0;

// The lines of MusicPaths.txt that name folders. A line holding a NUL byte
// names none (the system would read the path only up to it) and is left out,
// said once for the file.
std::vector<std::string> MusicPathLines(const std::string& text, const char* fileName) {
  std::vector<std::string> lines;
  int refused = 0;
  for (std::string_view line : plat::SplitTextLines(text)) {
    if (line.find('\0') != std::string_view::npos) {
      ++refused;
      continue;
    }
    lines.emplace_back(line);
  }
  if (refused > 0) {
    std::fprintf(stderr, "%s: %d line%s holding a NUL byte name%s no folder and %s left out.\n", fileName, refused,
                 refused == 1 ? "" : "s", refused == 1 ? "s" : "", refused == 1 ? "is" : "are");
  }
  return lines;
}

// A token of the favourites file as a decimal number read from its start
// (an optional sign, then digits); anything else reads as 0.
int32_t TokenNumber(std::string_view token) {
  const std::string text(token);
  errno = 0;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// Whether a token of the favourites file is a number as the file's writers
// write them: an optional sign, then a digit.
bool IsNumberToken(std::string_view token) {
  size_t at = 0;
  if (at < token.size() && (token[at] == '-' || token[at] == '+')) ++at;
  return at < token.size() && std::isdigit(static_cast<unsigned char>(token[at]));
}

// The file name a favourite record names (empty when none).
std::string_view FavFileName(const SongFav& fav) {
  return plat::FileNameOfLinkPath(std::string_view(fav.songPath, strnlen(fav.songPath, sizeof fav.songPath)));
}

}  // namespace

int32_t MusicTypeOfFile(std::string_view ext) {
  if (ext == ".midi" || ext == ".mid") return 0;
  if (ext == ".mp3" || ext == ".m4a" || ext == ".flac") return 1;
  if (ext == ".mod" || ext == ".xm" || ext == ".s3m" || ext == ".it" || ext == ".mtm") return 2;
  return -1;
}

void ReadMusicPaths(std::vector<std::string>& list, const char* fileName) {
  const auto text = ReadTextFile(fileName);
  if (!text) return;
  for (std::string& line : MusicPathLines(*text, fileName)) list.push_back(std::move(line));
}

void LoadMusicPaths() {
  std::vector<std::string> lines;
  ReadMusicPaths(lines, kMusicPathsFile);
  const bool named = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
  if (named) {
    for (std::string& line : lines) gMusicFolders.push_back(std::move(line));
  } else {
    for (const char* f : kDefaultFolders) gMusicFolders.emplace_back(f);
  }
  RebuildMusicLibrary();
}

void RebuildMusicLibrary() {
  gMusicLibrary.folders.clear();
  gMusicLibrary.scanStopped = false;
  gMusicLibrary.unlistedFolder.reset();
  gScanFolders = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& root : gMusicFolders) {
    if (root.empty()) continue;  // an empty line of MusicPaths.txt names no folder
    std::vector<MusicFolder> found = ScanSongFolder(root);
    for (MusicFolder& f : found) gMusicLibrary.folders.push_back(std::move(f));
    if (gMusicLibrary.scanStopped) break;
  }
  if (gMusicLibrary.scanStopped) {
    std::fprintf(stderr, "The music scan was stopped before its end: the program is closing.\n");
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (seconds >= gSlowMusicScanSeconds) {
    // Said once for the whole folder list: on the notice line, and with the
    // count of folders on the error stream.
    std::fprintf(stderr,
                 "The music scan took %.1f s over %zu folders: the folders that MusicPaths.txt names are large, and "
                 "a shorter list starts the game sooner.\n",
                 seconds, gScanFolders);
    char text[kNoticeTextSize];
    std::snprintf(text, sizeof text, "The music scan took %.0f s (MusicPaths.txt)", seconds);
    ShowNotice(text, 430, 3, 360, 20, -14, 500.0f);
  }
}

std::vector<MusicFolder> ScanSongFolder(const std::string& root) {
  std::vector<MusicFolder> result;
  std::vector<plat::FolderEntry> entries;
  const std::string real = plat::ResolvePath(root);
  if (!ListOrSay(root, real, &entries)) return result;
  plat::FolderWalkGuard guard(real);
  std::string why;
  if (!guard.RootUsable(&why)) {
    std::fprintf(stderr, "The music folder %s is not scanned: %s.\n", root.c_str(), why.c_str());
    return result;
  }
  const bool stoppedBefore = gMusicLibrary.scanStopped;
  // Every top folder is entered before any is walked, so that a link in one
  // top folder's tree to another adds nothing there: each is a folder of
  // its own. One the guard refuses (a second link to one folder, a link to
  // a folder that holds the music folder) gives nothing.
  std::vector<bool> entered(entries.size(), false);
  for (size_t i = 0; i < entries.size(); ++i)
    entered[i] = entries[i].isFolder && guard.Enter(real + "/" + entries[i].name);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entered[i]) continue;  // files directly in a music folder are no songs
    const plat::FolderEntry& e = entries[i];
    MusicFolder folder;
    folder.name = e.name;
    ScanTopFolder(root + "/" + e.name, real + "/" + e.name, folder, guard);
    if (gMusicLibrary.scanStopped && !stoppedBefore) break;
    if (folder.songs.empty()) continue;
    folder.songCount = static_cast<int32_t>(folder.songs.size());
    result.push_back(std::move(folder));
  }
  gScanFolders += guard.EnteredCount() + 1;
  return result;
}

void ScanFolderTree(const std::string& path, MusicFolder& folder) {
  const std::string real = plat::ResolvePath(path);
  plat::FolderWalkGuard guard(real);
  if (!guard.RootUsable()) return;
  TreeWalk walk{folder, guard, false};
  ScanTree(path, real, walk, 0);
  if (walk.stopped) gMusicLibrary.scanStopped = true;
}

void ReadMusicLibraryCache(const char* fileName, MusicLibrary& library) {
  bool cut = false;
  const auto text = ReadTextFile(fileName, &cut);
  if (!text) return;
  if (!plat::ParseLibraryCache(*text, library.folders) || cut) library.damaged = true;
}

int WriteMusicLibraryCache(const char* fileName, MusicLibrary& library) {
  if (!library.loaded) return 0;
  if (library.scanStopped) {
    std::fprintf(stderr, "The music scan was stopped before its end: %s and %s are left as they are.\n", kCacheFile,
                 kSongFavsFile);
    return 0;
  }
  if (library.damaged) {
    std::fprintf(stderr,
                 "%s could not be read whole at start: it and %s are left as they are.\n",
                 kCacheFile, kSongFavsFile);
    return 0;
  }
  if (library.unlistedFolder) {
    // The cache takes the scan's place at every later start: written now,
    // it would keep that folder's songs out for good.
    std::fprintf(stderr,
                 "The music folder %s could not be listed at start: %s is not written, and the next start scans "
                 "the folders again.\n",
                 library.unlistedFolder->c_str(), kCacheFile);
    return 0;
  }
  const std::string path = plat::ResolvePath(fileName);
  if (!plat::WriteFileAtomic(path, plat::FormatLibraryCache(library.folders))) {
    plat::ReportWriteFailure(path);
    return 0;
  }
  return 1;
}

void ReadSongFavs(const char* fileName) {
  const auto text = ReadTextFile(fileName);
  if (!text) return;
  gSongFavs.clear();
  gMusicLibrary.favLineNamesSong.clear();
  gMusicLibrary.favLinesRefused = 0;
  SongFav record{};
  for (std::string_view line : plat::SplitTextLines(*text)) {
    if (line.size() >= kMaxSongFavLine) {
      ++gMusicLibrary.favLinesRefused;  // it and every line after it are not read
      break;
    }
    int32_t* fields[] = {&record.songType, &record.songIndex, &record.plistIndex, &record.favoriteCount};
    size_t at = 0;
    bool allFour = true;
    bool numbers = true;
    for (int32_t* field : fields) {
      while (at < line.size() && line[at] == ' ') ++at;
      if (at >= line.size()) {
        allFour = false;  // the line lacks this token: the field keeps its value
        break;
      }
      const size_t end = std::min(line.find(' ', at), line.size());
      *field = TokenNumber(line.substr(at, end - at));
      numbers = numbers && IsNumberToken(line.substr(at, end - at));
      at = end;
    }
    if (allFour && at < line.size() && at + 1 < line.size()) {
      const std::string_view path = line.substr(at + 1, sizeof record.songPath - 1);
      std::memset(record.songPath, 0, sizeof record.songPath);
      std::memcpy(record.songPath, path.data(), path.size());
    }
    gSongFavs.push_back(record);
    // A line of blanks alone repeats the record before it and is no fault;
    // any other line names a song only as the file's own lines do.
    const bool blank = line.find_first_not_of(' ') == std::string_view::npos;
    const bool namesSong = !blank && numbers && !FavFileName(record).empty();
    gMusicLibrary.favLineNamesSong.push_back(namesSong);
    if (!blank && !namesSong) ++gMusicLibrary.favLinesRefused;
  }
}

std::string FileNameOfPath(std::string_view path) { return std::string(plat::FileNameOfLinkPath(path)); }

void ApplySongFavs() {
  // Each song's file name, worked out once.
  std::vector<std::vector<std::string_view>> names(gMusicLibrary.folders.size());
  for (size_t i = 0; i < names.size(); ++i) {
    for (const JukeboxSong& s : gMusicLibrary.folders[i].songs) names[i].push_back(plat::FileNameOfLinkPath(s.path));
  }
  gMusicLibrary.keptFavs.clear();
  const std::vector<bool>& namesSong = gMusicLibrary.favLineNamesSong;
  for (size_t r = 0; r < gSongFavs.size(); ++r) {
    const SongFav& fav = gSongFavs[r];
    const std::string_view key = FavFileName(fav);
    bool found = false;
    for (size_t i = 0; i < names.size(); ++i) {
      const auto hit = std::find(names[i].begin(), names[i].end(), key);
      if (hit == names[i].end()) continue;
      JukeboxSong& song = gMusicLibrary.folders[i].songs[static_cast<size_t>(hit - names[i].begin())];
      song.isFavorite = 1;
      song.favoriteCount = fav.favoriteCount;
      found = true;
    }
    // A favourite whose song is not here this time is kept as it was read.
    if (!found && !key.empty() && (r >= namesSong.size() || namesSong[r])) gMusicLibrary.keptFavs.push_back(fav);
  }
}

int BuildSongFavs() {
  gSongFavs.clear();
  for (size_t i = 0; i < gMusicLibrary.folders.size(); ++i) {
    const auto& songs = gMusicLibrary.folders[i].songs;
    for (size_t j = 0; j < songs.size(); ++j) {
      const JukeboxSong& s = songs[j];
      if (s.isFavorite == 0) continue;
      SongFav fav{};
      fav.songType = plat::SongFavType(s.musicType);
      fav.songIndex = static_cast<int32_t>(j);
      fav.plistIndex = static_cast<int32_t>(i);
      fav.favoriteCount = s.favoriteCount;
      std::memcpy(fav.songPath, s.path.data(), std::min(s.path.size(), sizeof fav.songPath - 1));
      gSongFavs.push_back(fav);
    }
  }
  // The favourites whose songs were not found at start, as they were read.
  gSongFavs.insert(gSongFavs.end(), gMusicLibrary.keptFavs.begin(), gMusicLibrary.keptFavs.end());
  return 1;
}

int WriteSongFavs(const char* fileName) {
  // A library never built, or one whose cache was cut short, leaves the file
  // as it is (the cache writer says so). So does a library without a song
  // (an empty cache, or folders with nothing in them): it has no favourite
  // to write, and an empty file would wipe every mark Sonavox published.
  if (!gMusicLibrary.loaded || gMusicLibrary.damaged) return 0;
  const auto& folders = gMusicLibrary.folders;
  if (std::none_of(folders.begin(), folders.end(), [](const MusicFolder& f) { return !f.songs.empty(); })) return 0;
  // A file whose lines named no song at start goes aside, whole, only once
  // this one is written whole (the file layer says so): a write that fails
  // leaves it where it is.
  const std::string path = plat::ResolvePath(fileName);
  if (!plat::WriteFileAtomic(path, plat::FormatSongFavs(gSongFavs))) {
    plat::ReportWriteFailure(path);
    return 0;
  }
  return 1;
}

void BuildMusicLibrary() {
  if (gMusicLibrary.loaded) return;
  LoadMusicPaths();
  if (plat::ReadFileBytes(plat::ResolvePath(kCacheFile), 0)) {
    // The cache takes the scan's place, a stopped or short one too.
    gMusicLibrary.folders.clear();
    gMusicLibrary.scanStopped = false;
    gMusicLibrary.unlistedFolder.reset();
    ReadMusicLibraryCache(kCacheFile, gMusicLibrary);
  }
  // A library cut short by a stop is not written back: neither the songs it
  // lacks nor their favourite marks are lost.
  if (gMusicLibrary.scanStopped) gMusicLibrary.damaged = true;
  ReadSongFavs(kSongFavsFile);
  const std::string favs = plat::ResolvePath(kSongFavsFile);
  if (const int refused = gMusicLibrary.favLinesRefused) {
    std::fprintf(stderr, "%s: %d line%s name%s no song (cut short or damaged); %s.\n", kSongFavsFile, refused,
                 refused == 1 ? "" : "s", refused == 1 ? "s" : "", plat::KeepAsideBeforeWriting(favs).c_str());
  } else {
    plat::ForgetKeepAside(favs);
  }
  ApplySongFavs();
  CountMusicLibrary();
  gMusicLibrary.loaded = true;
}
