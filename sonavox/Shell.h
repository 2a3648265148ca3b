#pragma once
// The program's life cycle: the folders every other file resolves against, the
// start-up that loads every file, and the save-all step that runs once when
// the program ends.
#include <cstdint>
#include <functional>
#include <string>

namespace sonavox {

extern std::string gBaseFolder;       // the working folder at start: home of the JSON files
extern std::string gGameFolder;       // the game folder: home of the link files
extern std::string gAppVersion;       // "1.0"
extern std::string gLibraryCacheName; // where musicLibraryCache.json is read and written
extern uint8_t gStartupDone;
extern uint8_t gMusicFoldersInUse;
extern float gVolumeShown;
extern std::string gSoundFontFolder;

// gBaseFolder + "/" + name.
std::string BaseFile(const std::string& name);
// The parent folder of the current working folder.
std::string GetParentFolder();

// How a failure the user must see is shown: the window sets a message box
// captioned "Error"; without one the text goes to the error stream.
extern std::function<void(const std::string&)> gShowError;
void ShowError(const std::string& text);

// The process-wide set-up before the start-up: seeds the shared 15-bit
// generator from the random device and sets gBaseFolder to the working folder.
void PrepareProcess();
// Removes the temporary files that writes killed before their rename left
// beside every file Sonavox writes (the base folder's and, once it is known,
// the game folder's), when they are a minute old. Runs at start-up and after
// every scan of the music folders. Returns how many were removed.
int RemoveStaleWriteLeftovers();
// Reads the hotkey bindings (base folder, then the bare name).
void ReadHotkeyBindings();
void RunStartUp();
// Saves every file and releases what the program holds. The first call does
// the work; later calls (a second quit path) return false and do nothing.
bool SaveAllAndShutdown();
// How many times the save-all step has run in this process (0 or 1).
int SaveAllCount();

// Every global of the program back to its start value (a fresh process).
void ResetProgramState();

}  // namespace sonavox
