#pragma once
// What the Folder Information and Internet Folder Information dialogs do:
// music folders added, scanned and deleted with the library's marks, counts
// and play counts carried over the rescan; the sound-font and game folders
// cleared; stations added, deleted and tested.
#include <cstdint>
#include <string>
#include <vector>

namespace sonavox {

enum class AddResult { Nothing, Duplicate, TooLong, Added };
// The longest folder or address taken.
constexpr size_t kMaxPathText = 259;

// "Add Directory": empty text adds nothing; a folder already listed (case
// ignored) or longer than 259 characters is refused.
AddResult AddMusicFolder(const std::string& text);
// "Scan": with at least one folder, the ratios 50, 50, 50 and 20, a rescan
// keeping what the library knew of each song, the settings saved, the
// favourites table applied, and a new song started. False with no folder.
bool ScanMusicFolders();
// "Delete Path": the link paused and the music stopped; with a folder index
// in the list, that folder removed and the library rescanned the same way
// (the music is not restarted). False without a valid index.
bool DeleteMusicFolder(int32_t index);
// The "Clear" buttons: the folder emptied and config.json written at once.
void ClearSoundFontFolder();
void ClearGameFolder();
// The rescan of gMusicDirs with every song's favourite mark, favourite
// count and play count carried over by path.
void RescanKeepingSongMarks();

// "Add URL": like AddMusicFolder, over the stations' addresses.
AddResult AddStation(const std::string& url);
// "Delete URL": false without a valid index.
bool DeleteStation(int32_t index);
// A station's list line: name + " - " + url.
std::string StationLine(size_t index);

// Tests station i: opens it through the mixer (blocking, within the mixer's
// time-out, never played), renames it from its "icy-name"; the messages the
// test gives (each to be shown in turn) are appended.
void TestStation(size_t index, std::vector<std::string>& errors);

}  // namespace sonavox
