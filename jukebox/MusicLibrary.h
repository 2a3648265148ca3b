#pragma once
// The game's copy of the music library: its folders and songs, where they come
// from at start (MusicPaths.txt and a scan, or MusicLibraryCache.txt), the
// favourite marks of SongFavs.txt, and both files written back at exit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MusicLink.h"

using JukeboxSong = plat::LinkSong;  // path, isFavorite, playCount, favoriteCount, musicType
using MusicFolder = plat::LinkFolder;  // name, songs, songCount, iRadioMode, favoriteCount, isFavorite
using SongFav = plat::SongFav;

struct MusicLibrary {
  std::vector<MusicFolder> folders;
  // Whether the library was built this run. A library that never was is not
  // written back, so the companion's files stay as they are.
  bool loaded = false;
  // Whether MusicLibraryCache.txt stopped being readable before its end: the
  // library then lacks what the file held after that point, and the exit
  // leaves both shared files as they are. A stopped scan (below) sets it too.
  bool damaged = false;
  // Whether the last scan was stopped before its end (the program was asked
  // to close while it ran): what it found is incomplete.
  bool scanStopped = false;
  // A music folder of the list that the scan could not list (a disk not
  // mounted, a folder renamed for a day): the library lacks its songs, so
  // the exit does not write it as the cache, which would take every later
  // scan's place; the next start scans again. (An optional rather than a
  // string: the library is built at compile time (constinit), and clang
  // cannot make an empty std::string of GCC 12's library there.)
  std::optional<std::string> unlistedFolder;
  // The favourites of SongFavs.txt that name a song this library lacks (its
  // disk away, its folder renamed): written back at exit as they were read,
  // after the library's own, so that their songs are marked again once back.
  std::vector<SongFav> keptFavs;
  // Per record of gSongFavs as ReadSongFavs read it: whether its line named
  // a song in the file's own form (its numbers numbers, a file name after
  // them). Only such records are kept.
  std::vector<bool> favLineNamesSong;
  // The lines of SongFavs.txt read at start that name no song (cut short,
  // garbage), a line too long to read counted too: the file stays at its
  // name until the exit has written a new one whole, and then goes aside
  // (plat::KeepAsideBeforeWriting).
  int favLinesRefused = 0;
};

extern MusicLibrary gMusicLibrary;
extern std::vector<std::string> gMusicFolders;
extern std::vector<SongFav> gSongFavs;

// The start: the folder list and its scan, then the cache in its place when
// the file is there, the favourites applied and the library counted. Runs
// once a run: later calls do nothing.
void BuildMusicLibrary();
void LoadMusicPaths();
void ReadMusicPaths(std::vector<std::string>& list, const char* fileName);
// The scans list each real folder of a music folder once, across all its
// top folders (a link back up the tree, or to another top folder, adds
// nothing), never follow a link to a folder that holds the music folder
// ("/", its parent: the whole tree again and more), stay on the file system of the listed music folder (a disk
// mounted below it is scanned only when listed itself), never enter the
// system's own folders (proc, sys, dev: plat::FolderWalkGuard), and end
// early when the program is asked to stop (plat::StopRequested), setting
// gMusicLibrary.scanStopped. A listed folder of the system is not scanned
// (said on the error stream).
std::vector<MusicFolder> ScanSongFolder(const std::string& root);
void ScanFolderTree(const std::string& path, MusicFolder& folder);
// 0 MIDI (".midi", ".mid"), 1 MP3 (".mp3", ".m4a", ".flac"), 2 tracker
// (".mod", ".xm", ".s3m", ".it", ".mtm"), else -1; compared exactly.
int32_t MusicTypeOfFile(std::string_view extension);
// Empties the library and appends the scan of every music folder. A scan of
// the whole list that takes gSlowMusicScanSeconds or longer is said once, on
// the notice line and on the error stream.
void RebuildMusicLibrary();
extern float gSlowMusicScanSeconds;  // 3 s
void ReadMusicLibraryCache(const char* fileName, MusicLibrary& library);
int WriteMusicLibraryCache(const char* fileName, MusicLibrary& library);
// The records of the favourites file into gSongFavs, one a line; the lines
// that name no song are counted in gMusicLibrary.favLinesRefused.
void ReadSongFavs(const char* fileName);
// Marks the songs gSongFavs names; the records that mark none and named a
// song go to gMusicLibrary.keptFavs.
void ApplySongFavs();
std::string FileNameOfPath(std::string_view path);
// gSongFavs = one record per favourite song of the library, then the kept
// ones as they were read.
int BuildSongFavs();
// Writes gSongFavs; a file whose lines named no song at start goes aside
// ("SongFavs.txt.unreadable", then ".2", ...) once the new one is whole, and
// that is said; a failed write leaves it where it is and says so.
int WriteSongFavs(const char* fileName);
