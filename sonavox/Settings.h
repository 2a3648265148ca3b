#pragma once
// Sonavox's user settings: the 37 live variables named like the keys of
// MusicSettings.json, the mirror through which that file is read and written,
// and the import of the older favourites file favoriteMusic.zif.
#include <cstdint>
#include <string>
#include <vector>

namespace sonavox {

// The live settings, with their start values.
extern std::vector<std::string> gMusicDirs;   // directoryPaths
extern float volumeLevel;
extern int32_t songPlayDurationMin;
extern int32_t songPlayDurationMax;
extern int32_t FADE_DURATION_MS;
extern int32_t rawFav;
extern int32_t rawMIDI;
extern int32_t rawMP3;
extern int32_t rawTracker;
extern int32_t rawRadio;
extern int32_t songsBeforeSoundfontChange;
extern int32_t iSongPlayDurationMin;
extern int32_t iSongPlayDurationMax;
extern int32_t historyDepth;
extern int32_t textR, textG, textB;
extern int32_t bkGrR, bkGrG, bkGrB;
extern int32_t songR, songG, songB;
extern int32_t windowAlpha;
extern int32_t textureAlpha;
extern int32_t bkTextureAlpha;
extern std::string gBackgroundTextureName;  // currentBkTextureName
extern std::string gLcdTextureName;         // currentLCDTextureName
extern int32_t randomColorPlayer;
extern int32_t borderlessAuto;
extern float lowVolume;
extern float highVolume;
extern bool useRumble;
extern int32_t rumbleTime;
extern bool useRumbleToggle;
extern int32_t rumbleTimeToggle;
extern bool versionCheck;

// One copy of every setting, in the order the file is read and written.
struct SettingsMirror {
  std::vector<std::string> directoryPaths;
  float volumeLevel = 0;
  int32_t songPlayDurationMin = 0, songPlayDurationMax = 0, FADE_DURATION_MS = 0;
  int32_t rawFav = 0, rawMIDI = 0, rawMP3 = 0, rawTracker = 0;
  int32_t songsBeforeSoundfontChange = 0;
  int32_t textR = 0, textG = 0, textB = 0;
  int32_t bkGrR = 0, bkGrG = 0, bkGrB = 0;
  int32_t songR = 0, songG = 0, songB = 0;
  int32_t windowAlpha = 0;
  float lowVolume = 0, highVolume = 0;
  bool useRumble = false;
  int32_t textureAlpha = 0, rumbleTime = 0, rumbleTimeToggle = 0;
  bool useRumbleToggle = false;
  int32_t rawRadio = 0, iSongPlayDurationMin = 0, iSongPlayDurationMax = 0;
  int32_t randomColorPlayer = 0, borderlessAuto = 0;
  std::string currentBkTextureName, currentLCDTextureName;
  int32_t bkTextureAlpha = 0, historyDepth = 0;
  bool versionCheck = false;
};
extern SettingsMirror gSettingsMirror;

// Puts every live setting back to its start value.
void ResetSettings();

// 1 when the file was opened (and then read and applied), 0 when it could not
// be opened. A file that holds no JSON object, or an object of members among
// which not one setting could be read (every key misnamed), changes nothing
// and is kept aside once the settings are saved; a key that is missing or of
// another type keeps the live value. A file whose settings are taken while
// some of its members are not (of another type, or of a name that is no
// setting) is kept aside too once the settings are saved, so that those
// members are not lost to Sonavox's values. Each is said once on the error
// stream.
int ReadMusicSettingsJson(const std::string& path);
// Whether the last ReadMusicSettingsJson opened the file but took no folder
// list from it (no JSON object, or "directoryPaths" missing or no list of
// texts): the music folders are then lost, not none.
extern bool gMusicDirsUnread;
// Writes the mirror as the file; a failed write is said on the error stream.
void WriteMusicSettingsJson(const SettingsMirror& mirror, const std::string& path);
// Mirror -> live variables.
void ApplySettings();
// Live variables -> mirror -> gBaseFolder + "/MusicSettings.json". Before the
// start-up has read the stored settings (gSettingsLoaded clear) it writes
// nothing, so that a scan made earlier never replaces the stored file with
// start values.
void SaveSettings();
extern bool gSettingsLoaded;

// Replaces gSongFavTable by the groups of gBaseFolder + "/favoriteMusic.zif";
// the groups and lines that give no favourite are said.
void ImportFavoriteMusicCif();

}  // namespace sonavox
