#pragma once
// Sonavox's side of the file link with the game: the 30 ms exchange (the
// game's commands carried out, songInfo.txt rewritten), the library files
// published for the game, the game's favourites taken in, and the launch of
// the game. Every file lies in gGameFolder; the formats are the shared ones
// of platform/MusicLink.h.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/MusicLink.h"
#include "sonavox/Library.h"

namespace sonavox {

// Set while the link is paused (the folder dialogs set it); the exchange
// then rests.
extern uint8_t gLinkPaused;
// The record FillSongInfo fills and WriteSongInfo writes.
extern plat::SongInfoRecord gSongInfoRecord;
// The game program's path, set by LaunchGame.
extern std::string gGameExePath;
// The game program's file name in the game folder (a build setting).
extern std::string gGameProgramName;

// One tick of the window's 30 ms timer: the commands, then the record. Does
// nothing while paused, without songs or without a game folder, and nothing
// when it is entered again from within itself.
void GameLinkTick();
// Carries out every line of commands.txt and leaves the file empty; a
// missing file is left missing.
void PollGameCommands();
// One command line of the game; unknown or malformed lines do nothing.
void HandleGameCommand(const std::string& line);
void FillSongInfo();
// Writes gSongInfoRecord to gGameFolder + "/" + name.
void WriteSongInfo(const std::string& name);

// Writes the word ("yes" or "no") alone into gGameFolder + "/MusicRunning.txt".
void WriteMusicRunningTxt(const std::string& word);
// Publishes the library, favourites, music folders and sound-font folder. A
// library without a song publishes neither library nor favourites: an empty
// file would only wipe what the game keeps there.
void WriteGameFolderFiles();
void WriteLibraryCacheTxt(const std::string& path);
// gSongFavTable = one record per favourite song of the library, in order,
// then the kept favourites (gKeptSongFavs) whose song the library lacks.
void BuildSongFavTable();
// Writes gSongFavTable, and after it every record of the file already there
// whose song the library lacks and the table does not name (the game keeps
// such favourites there while their songs are away). A file there with a
// line that is no record of a song (ReadSongFavsTxt's `whole`) is kept aside
// ("SongFavs.txt.unreadable") once the new one is written whole.
void WriteSongFavsTxt(const std::string& path);
void WriteMusicPathsTxt(const std::string& path);
void WriteSoundFontsPathTxt(const std::string& path);
// The records of a SongFavs.txt (empty when it cannot be read). `whole`, when
// given, says whether every line was a record of a song (blanks and line
// ends aside): false for a line that is no record, or a record whose path
// has no file name, and when the reading stopped before the end.
std::vector<SongFav> ReadSongFavsTxt(const std::string& path, bool* whole = nullptr);
// Marks as favourites (with the record's count) the songs whose file name,
// without regard to case, is that of a record: the first such song of each
// playlist. A record that finds no song is said on standard output and kept
// (gKeptSongFavs); one that finds a song is kept no longer.
void MergeSongFavs(const SongFav* table, int32_t count);
// The file names of the library's songs, lower-cased, as MergeSongFavs
// matches them; and the key of a favourite record.
std::set<std::string> LibrarySongKeys();
std::string SongFavKey(const SongFav& fav);
// "Merge Favorites": the game's SongFavs.txt merged into the library.
void MergeGameFavorites();
// Whether the library has a song (of any music type).
bool LibraryHasSong();
// Whether Sonavox holds favourites of its own: a library with a song (its
// marks, and the songs left unmarked, are the player's) or favourites kept
// for songs that are away. Without either, the game's SongFavs.txt is the
// one record of the player's favourites.
bool HoldsOwnFavorites();
// After a scan made the library anew: when Sonavox held no favourite of its
// own before it (`heldOwn`, HoldsOwnFavorites then), the game's favourites
// go on the songs found (MergeGameFavorites), before the library is saved
// or published, so that no publication writes the unmarked songs over the
// game's marks. A scan that found no song takes nothing; a later one will.
void TakeGameFavoritesIntoScan(bool heldOwn);
// "Sync Music Library": the game-folder files written anew.
void SyncGameFiles();
// "Play Pexmora ": publishes the files, writes "yes" into MusicRunning.txt
// and starts the game as a plain child process in the game folder; a thread
// waits for it to end. A failed start is said on the error stream.
void LaunchGame();
// Waits for the launched game (its process id) to end and reaps it.
void WaitForGameExit(int processId);
// Waits until every launched game has ended (the shutdown and tests).
void WaitForLaunchedGames();

void ResetGameLink();

}  // namespace sonavox
