#include "sonavox/GameLink.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/Files.h"
#include "sonavox/Devices.h"
#include "sonavox/FileWrites.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/View.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/SongChoice.h"
#include "sonavox/SoundFonts.h"

#ifndef SONAVOX_GAME_PROGRAM
#define SONAVOX_GAME_PROGRAM "pexmora"
#endif

namespace sonavox {

uint8_t gLinkPaused = 0;
plat::SongInfoRecord gSongInfoRecord;
std::string gGameExePath;
std::string gGameProgramName = SONAVOX_GAME_PROGRAM;

namespace {

// A commands.txt is a line or a few; a longer file is read this far, and a
// longer line is no command.
constexpr size_t kMaxCommandsBytes = 1 << 16;
constexpr size_t kMaxCommandLine = 256;
constexpr size_t kMaxSongFavsBytes = size_t{64} << 20;

bool gTickRunning = false;

std::mutex gLaunchMutex;
std::condition_variable gLaunchDone;
int gLaunchedGames = 0;

std::string InGameFolder(const std::string& name) { return gGameFolder + "/" + name; }

// The file name after the last '/' or '\', lower-cased.
std::string FileKey(const std::string& path) { return LowerCaseString(std::string(plat::FileNameOfLinkPath(path))); }

// The words of a command line: blank-separated, leading blanks skipped.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at >= line.size()) break;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// An argument read as a stream reads a number from the start of its word;
// a word that does not start with one, a number out of range, or a float
// that is not finite is no number.
bool IntArgument(const std::vector<std::string>& words, size_t i, int32_t* out) {
  if (i >= words.size()) return false;
  const char* s = words[i].c_str();
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(s, &end, 10);
  if (end == s || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

bool FloatArgument(const std::vector<std::string>& words, size_t i, float* out) {
  if (i >= words.size()) return false;
  const char* s = words[i].c_str();
  char* end = nullptr;
  const float v = std::strtof(s, &end);
  if (end == s || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

std::vector<plat::LinkFolder> LinkFolders() {
  std::vector<plat::LinkFolder> folders;
  folders.reserve(gPlaylists.size());
  for (const Playlist& p : gPlaylists) {
    plat::LinkFolder f;
    f.name = p.albumName;
    f.iRadioMode = p.iRadioMode;
    f.favoriteCount = p.favoriteCount;
    f.isFavorite = p.isFavorite;
    f.songs.reserve(p.songs.size());
    for (const Song& s : p.songs) {
      f.songs.push_back(plat::LinkSong{s.songPath, s.isFavorite, s.playCount, s.favoriteCount, s.musicType});
    }
    folders.push_back(std::move(f));
  }
  return folders;
}

// A link file written whole; one that cannot be is skipped, and said once.
void WriteLinkFile(const std::string& path, const std::string& text) {
  WriteFileSaying(path, text, WriteWords::NotSaved);
}

void SetFavoriteCount(int32_t n) {
  if (gRadioPlaying) {
    if (gStationIndex >= 0 && static_cast<size_t>(gStationIndex) < gStations.size()) {
      gStations[static_cast<size_t>(gStationIndex)].favoriteCount = n;
    }
    return;
  }
  if (gCurrentPlaylist < 0 || static_cast<size_t>(gCurrentPlaylist) >= gPlaylists.size()) return;
  auto& songs = gPlaylists[static_cast<size_t>(gCurrentPlaylist)].songs;
  if (gCurrentSong < 0 || static_cast<size_t>(gCurrentSong) >= songs.size()) return;
  Song& song = songs[static_cast<size_t>(gCurrentSong)];
  song.favoriteCount = n;
  if (n < 1) song.isFavorite = 0;
}

void PlaySongOf(int32_t p, int32_t s) {
  if (p < 0 || static_cast<size_t>(p) >= gPlaylists.size()) return;
  if (s < 0 || static_cast<size_t>(s) >= gPlaylists[static_cast<size_t>(p)].songs.size()) return;
  gPlayRequestPlaylist = p;
  gPlayRequestSong = s;
  gPlayRequestPending = 1;
  PlayNextSong();
  gPlayRequestPending = 0;
}

void NextSoundFont() {
  if (gSoundFontFiles.empty()) {
    ShowError("No soundfont files found.");
  } else {
    gSongChanged = 1;
    const int32_t count = static_cast<int32_t>(gSoundFontFiles.size());
    SelectSoundFont(((gSoundFontIndex + 1) % count + count) % count);
  }
  gFullRedrawRequest = 1;
}

}  // namespace

void GameLinkTick() {
  if (gTickRunning || gLinkPaused || gTotalSongs <= 0 || gGameFolder.empty()) return;
  gTickRunning = true;
  PollGameCommands();
  FillSongInfo();
  WriteSongInfo("songInfo.txt");
  gTickRunning = false;
}

void PollGameCommands() {
  const std::string path = InGameFolder("commands.txt");
  const auto data = plat::ReadFileBytes(path, kMaxCommandsBytes);
  if (!data) return;
  const std::string text(data->begin(), data->end());
  // Emptied before the commands run, so that none runs twice.
  WriteFileSaying(path, "", WriteWords::NotSaved, false);
  for (std::string_view line : plat::SplitTextLines(text)) {
    if (line.size() > kMaxCommandLine) continue;
    HandleGameCommand(std::string(line));
  }
}

void HandleGameCommand(const std::string& line) {
  const std::vector<std::string> w = Words(line);
  if (w.empty()) return;
  const std::string& word = w[0];
  int32_t n = 0, m = 0;
  float f = 0.0f;
  if (word == "NEXT_SONG") {
    std::cout << "Next Song...\n";
    PlayNextSong();
  } else if (word == "POS") {
    if (!FloatArgument(w, 1, &f)) return;
    std::cout << "Change position to " << f << " seconds...\n";
    // A second the song has: one before its start or past its end (or any,
    // with nothing to seek in) is refused.
    const double length = AudioMixer().Length(gCurrentChannel);
    if (!(f >= 0.0f) || length < 0.0 || static_cast<double>(f) > length) {
      std::cerr << "Position " << f << " seconds is not within the song (" << std::max(length, 0.0)
                << " seconds): refused\n";
      return;
    }
    AudioMixer().SetPositionBytes(gCurrentChannel, plat::Mixer::SecondsToBytes(static_cast<double>(f)));
  } else if (word == "VOL") {
    if (!FloatArgument(w, 1, &f)) return;
    std::cout << "Change volume to " << f << "...\n";
    volumeLevel = f;
    ApplyVolume();
  } else if (word == "songPlayDurationMax") {
    if (IntArgument(w, 1, &n)) songPlayDurationMax = n;
  } else if (word == "songPlayDurationMin") {
    if (IntArgument(w, 1, &n)) songPlayDurationMin = n;
  } else if (word == "FADE_DURATION_MS") {
    if (IntArgument(w, 1, &n)) FADE_DURATION_MS = n;
  } else if (word == "rawMidi") {
    if (IntArgument(w, 1, &n)) rawMIDI = n;
  } else if (word == "rawTracker") {
    if (IntArgument(w, 1, &n)) rawTracker = n;
  } else if (word == "rawMP3") {
    if (IntArgument(w, 1, &n)) rawMP3 = n;
  } else if (word == "rawFav") {
    if (IntArgument(w, 1, &n)) rawFav = n;
  } else if (word == "favoriteCount") {
    if (IntArgument(w, 1, &n)) SetFavoriteCount(n);
  } else if (word == "PLAY_SONG") {
    if (IntArgument(w, 1, &n) && IntArgument(w, 2, &m)) PlaySongOf(n, m);
  } else if (word == "favoritesOnly") {
    gFavoriteFilter = (gFavoriteFilter + 1) % 3;
    gPlaylistMode = gFavoriteFilter + 1;
  } else if (word == "PREVIOUS_SONG") {
    if (gHistoryPosition > 0) {
      gHistoryStep = 2;
      --gHistoryPosition;
      PlayNextSong();
    }
  } else if (word == "SHUFFLE") {
    gShuffle = 1 - gShuffle;
    gFullRedrawRequest = 1;
  } else if (word == "NEXT_PLAYLIST") {
    NextPlaylistMode();
    gFullRedrawRequest = 1;
  } else if (word == "NEXT_SOUNDFONT") {
    NextSoundFont();
  }
}

void FillSongInfo() {
  plat::SongInfoRecord& r = gSongInfoRecord;
  r.title1 = gRadioPlaying ? gRadioTitle : gSongTitle;
  r.title2 = gRadioPlaying ? gRadioName : gFolderTitle;
  r.positionSeconds = gPositionSeconds;
  r.lengthBytes = gLengthBytes;
  r.lengthSeconds = gLengthSeconds;
  r.positionBytes = gPositionBytes;
  r.volume = gVolumeShown;
  r.favoriteCount = 0;
  if (gRadioPlaying) {
    if (gStationIndex >= 0 && static_cast<size_t>(gStationIndex) < gStations.size())
      r.favoriteCount = gStations[static_cast<size_t>(gStationIndex)].favoriteCount;
  } else if (gCurrentPlaylist >= 0 && static_cast<size_t>(gCurrentPlaylist) < gPlaylists.size()) {
    const auto& songs = gPlaylists[static_cast<size_t>(gCurrentPlaylist)].songs;
    if (gCurrentSong >= 0 && static_cast<size_t>(gCurrentSong) < songs.size())
      r.favoriteCount = songs[static_cast<size_t>(gCurrentSong)].favoriteCount;
  }
  r.FADE_DURATION_MS = FADE_DURATION_MS;
  r.rawFav = rawFav;
  r.rawMIDI = rawMIDI;
  r.rawMP3 = rawMP3;
  r.rawTracker = rawTracker;
  r.rawRadio = rawRadio;
  r.songsBeforeSoundfontChange = songsBeforeSoundfontChange;
  r.songPlayDurationMin = songPlayDurationMin;
  r.songPlayDurationMax = songPlayDurationMax;
  r.iSongPlayDurationMin = iSongPlayDurationMin;
  r.iSongPlayDurationMax = iSongPlayDurationMax;
  r.songIndex = gCurrentSong;
  r.playlistIndex = gCurrentPlaylist;
  r.playEndTime = gPlayEndTime;
  r.startPosition = gStartPosition;
  r.playlistMode = gPlaylistMode;
}

void WriteSongInfo(const std::string& name) {
  const std::string path = InGameFolder(name);
  const std::string bytes = plat::EncodeSongInfo(gSongInfoRecord);
  // Rewritten every 30 ms: whole for every reader, without a disk flush; a
  // failure (a full disk) is said once, not at every tick.
  WriteFileSaying(path, bytes, WriteWords::UnableTo, false);
}

void WriteMusicRunningTxt(const std::string& word) {
  const std::string path = InGameFolder("MusicRunning.txt");
  std::cerr << "Trying to write to: " << path << "\n";
  if (WriteFileSaying(path, word, WriteWords::FailedTo)) std::cerr << "File written successfully.\n";
}

void WriteGameFolderFiles() {
  // A library without a song (its file unreadable, its folders away) has
  // nothing to publish: an empty library or favourites file would only wipe
  // what the game keeps there.
  const bool anySong = LibraryHasSong();
  if (anySong) WriteLibraryCacheTxt(InGameFolder("MusicLibraryCache.txt"));
  BuildSongFavTable();
  if (anySong) WriteSongFavsTxt(InGameFolder("SongFavs.txt"));
  WriteMusicPathsTxt(InGameFolder("MusicPaths.txt"));
  WriteSoundFontsPathTxt(InGameFolder("SoundFontsPath.Txt"));
}

void WriteLibraryCacheTxt(const std::string& path) { WriteLinkFile(path, plat::FormatLibraryCache(LinkFolders())); }

void BuildSongFavTable() {
  gSongFavTable.clear();
  for (size_t i = 0; i < gPlaylists.size(); ++i) {
    const auto& songs = gPlaylists[i].songs;
    for (size_t j = 0; j < songs.size(); ++j) {
      const Song& s = songs[j];
      if (s.isFavorite == 0) continue;
      gSongFavTable.push_back(MakeSongFav(plat::SongFavType(s.musicType), static_cast<int32_t>(j),
                                          static_cast<int32_t>(i), s.favoriteCount, s.songPath));
    }
  }
  // The kept favourites whose songs are still away, as they were read.
  const std::set<std::string> keys = LibrarySongKeys();
  FavoritePaths paths(gSongFavTable);
  for (const SongFav& fav : gKeptSongFavs)
    if (keys.count(SongFavKey(fav)) == 0 && paths.Add(fav)) gSongFavTable.push_back(fav);
}

void WriteSongFavsTxt(const std::string& path) {
  // What the game keeps there for songs this library lacks stays. A file
  // with lines that are no record stays at its name until this one is
  // written whole, and then goes aside; a write that fails leaves it there
  // and says so.
  bool whole = true;
  const std::vector<SongFav> there = ReadSongFavsTxt(path, &whole);
  if (whole) plat::ForgetKeepAside(path);
  else KeepAsideWhenReplaced(path, "lines that name no song");
  std::vector<SongFav> table = gSongFavTable;
  const std::set<std::string> keys = LibrarySongKeys();
  FavoritePaths paths(table);
  for (const SongFav& fav : there) {
    const std::string key = SongFavKey(fav);
    if (!key.empty() && keys.count(key) == 0 && paths.Add(fav)) table.push_back(fav);
  }
  WriteFileSaying(path, plat::FormatSongFavs(table), WriteWords::NotSaved);
}

void WriteMusicPathsTxt(const std::string& path) {
  std::string text;
  for (const std::string& dir : gMusicDirs) text += dir + "\r\n";
  WriteLinkFile(path, text);
}

void WriteSoundFontsPathTxt(const std::string& path) { WriteLinkFile(path, gSoundFontFolder + "\r\n"); }

std::vector<SongFav> ReadSongFavsTxt(const std::string& path, bool* whole) {
  std::vector<SongFav> table;
  if (whole) *whole = true;
  const auto data = plat::ReadFileBytes(path, kMaxSongFavsBytes);
  if (!data) return table;
  const std::string text(data->begin(), data->end());
  // Line by line, as the game reads it: a line that is no record is passed
  // over, and the records after it are read all the same.
  for (std::string_view line : plat::SplitTextLines(text)) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;  // blank: no record, no fault
    const std::string copy(line);
    size_t at = 0;
    // A number as a stream reads it, blanks before it skipped.
    auto number = [&](int32_t* out) {
      while (at < copy.size() && (copy[at] == ' ' || copy[at] == '\t')) ++at;
      const char* s = copy.c_str() + at;
      char* end = nullptr;
      errno = 0;
      const long long v = std::strtoll(s, &end, 10);
      if (end == s || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
      at += static_cast<size_t>(end - s);
      *out = static_cast<int32_t>(v);
      return true;
    };
    int32_t type = 0, song = 0, list = 0, count = 0;
    if (!number(&type) || !number(&song) || !number(&list) || !number(&count)) {
      if (whole) *whole = false;
      continue;
    }
    if (at < copy.size()) ++at;  // the blank before the path
    const std::string rest = copy.substr(at);
    table.push_back(MakeSongFav(type, song, list, count, rest));
    // A record whose path has no file name names no song either.
    if (SongFavKey(table.back()).empty() && whole) *whole = false;
    // A path longer than a record holds: the record keeps its start, and
    // the reading ends with it.
    if (rest.size() > sizeof(SongFav{}.songPath) - 1) {
      if (whole) *whole = false;
      break;
    }
  }
  return table;
}

std::set<std::string> LibrarySongKeys() {
  std::set<std::string> keys;
  for (const Playlist& playlist : gPlaylists)
    for (const Song& song : playlist.songs) keys.insert(FileKey(song.songPath));
  return keys;
}

std::string SongFavKey(const SongFav& fav) {
  return FileKey(std::string(fav.songPath, strnlen(fav.songPath, sizeof fav.songPath)));
}

void MergeSongFavs(const SongFav* table, int32_t count) {
  if (count <= 0) return;
  // Each file key's songs: the first of each playlist that has one, in
  // playlist order, found once for the whole table.
  std::unordered_map<std::string, std::vector<std::pair<size_t, Song*>>> songsOfKey;
  for (size_t p = 0; p < gPlaylists.size(); ++p) {
    for (Song& song : gPlaylists[p].songs) {
      auto& songs = songsOfKey[FileKey(song.songPath)];
      if (songs.empty() || songs.back().first != p) songs.emplace_back(p, &song);
    }
  }
  // The table may be the kept list itself: it changes once the merge is done.
  std::unordered_set<std::string> found;
  std::vector<SongFav> missed;
  for (int32_t i = 0; i < count; ++i) {
    const std::string key = SongFavKey(table[i]);
    const auto it = songsOfKey.find(key);
    if (it != songsOfKey.end()) {
      for (const auto& [playlist, song] : it->second) {
        song->isFavorite = 1;
        song->favoriteCount = table[i].favoriteCount;
      }
      found.insert(key);
    } else {
      std::cout << "Could not find song: " << key << "\n";
      if (!key.empty()) missed.push_back(table[i]);
    }
  }
  // A favourite whose song is not here this time is kept for when it is.
  auto& kept = gKeptSongFavs;
  const auto foundNow = [&](const SongFav& k) { return found.count(SongFavKey(k)) != 0; };
  kept.erase(std::remove_if(kept.begin(), kept.end(), foundNow), kept.end());
  FavoritePaths paths(kept);
  for (const SongFav& fav : missed)
    if (paths.Add(fav)) kept.push_back(fav);
}

void MergeGameFavorites() {
  if (gGameFolder.empty()) return;
  const std::vector<SongFav> table = ReadSongFavsTxt(InGameFolder("SongFavs.txt"));
  MergeSongFavs(table.data(), static_cast<int32_t>(table.size()));
}

bool LibraryHasSong() {
  return std::any_of(gPlaylists.begin(), gPlaylists.end(), [](const Playlist& p) { return !p.songs.empty(); });
}

bool HoldsOwnFavorites() { return LibraryHasSong() || !gKeptSongFavs.empty(); }

void TakeGameFavoritesIntoScan(bool heldOwn) {
  if (!heldOwn && LibraryHasSong()) MergeGameFavorites();
}

void SyncGameFiles() {
  if (gGameFolder.empty()) return;
  WriteGameFolderFiles();
}

void LaunchGame() {
  if (gGameFolder.empty()) return;
  WriteGameFolderFiles();
  // The game reads this once at its start: a game started from here plays
  // nothing of its own while Sonavox plays.
  WriteMusicRunningTxt("yes");
  gGameExePath = InGameFolder(gGameProgramName);
  // A pipe that closes on exec tells whether the program could be started.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    std::cerr << "Error launching the game: " << std::strerror(errno) << "\n";
    return;
  }
  const std::string folder = gGameFolder, program = gGameExePath;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    int err = 0;
    if (::chdir(folder.c_str()) != 0) {
      err = errno;
    } else {
      char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
      ::execv(program.c_str(), argv);
      err = errno;
    }
    ssize_t written = ::write(report[1], &err, sizeof err);
    (void)written;
    ::_exit(127);
  }
  ::close(report[1]);
  if (pid < 0) {
    std::cerr << "Error launching the game: " << std::strerror(errno) << "\n";
    ::close(report[0]);
    return;
  }
  int err = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  {
    std::lock_guard<std::mutex> lock(gLaunchMutex);
    ++gLaunchedGames;
  }
  std::thread(WaitForGameExit, static_cast<int>(pid)).detach();
  if (got == static_cast<ssize_t>(sizeof err)) {
    std::cerr << "Error launching the game: " << std::strerror(err) << "\n";
  }
}

void WaitForGameExit(int processId) {
  int status = 0;
  while (::waitpid(processId, &status, 0) < 0 && errno == EINTR) {
  }
  std::lock_guard<std::mutex> lock(gLaunchMutex);
  --gLaunchedGames;
  gLaunchDone.notify_all();
}

void WaitForLaunchedGames() {
  std::unique_lock<std::mutex> lock(gLaunchMutex);
  gLaunchDone.wait(lock, [] { return gLaunchedGames == 0; });
}

void ResetGameLink() {
  gLinkPaused = 0;
  gSongInfoRecord = plat::SongInfoRecord{};
  gGameExePath.clear();
  gGameProgramName = SONAVOX_GAME_PROGRAM;
  gTickRunning = false;
  gFullRedrawRequest = 0;
}

}  // namespace sonavox
