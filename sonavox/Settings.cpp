/*
 * Moves the settings between a JSON file and the live variables, and imports a favorites table
 * from a line-based text file. A read starts a mirror from the live values, overwrites what the
 * file gives and then applies the mirror; a save goes the other way, from live values to mirror to
 * file. The key tables drive both directions, so a key has one spelling for reading and writing.
 * Saving does nothing until gSettingsLoaded is set, and a refused file leaves the live values as
 * they were.
 */
#include "sonavox/Settings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <iterator>

#include "platform/Files.h"
#include "sonavox/Json.h"
#include "sonavox/Library.h"
#include "sonavox/Shell.h"

namespace sonavox {

std::vector<std::string> gMusicDirs;
float volumeLevel = 0.5f;
int32_t songPlayDurationMin = 45;
int32_t songPlayDurationMax = 110;
int32_t FADE_DURATION_MS = 8000;
int32_t rawFav = 50;
int32_t rawMIDI = 50;
int32_t rawMP3 = 50;
int32_t rawTracker = 50;
int32_t rawRadio = 20;
int32_t songsBeforeSoundfontChange = 1;
int32_t iSongPlayDurationMin = 60;
int32_t iSongPlayDurationMax = 180;
int32_t historyDepth = 20;
int32_t textR = 255, textG = 255, textB = 255;
int32_t bkGrR = 35, bkGrG = 35, bkGrB = 35;
int32_t songR = 0, songG = 0, songB = 0;
int32_t windowAlpha = 255;
int32_t textureAlpha = 25;
int32_t bkTextureAlpha = 35;
std::string gBackgroundTextureName = "wood";
std::string gLcdTextureName = "cement";
int32_t randomColorPlayer = 0;
int32_t borderlessAuto = 0;
float lowVolume = 0.1f;
float highVolume = 0.8f;
bool useRumble = true;
int32_t rumbleTime = 500;
bool useRumbleToggle = true;
int32_t rumbleTimeToggle = 100;
bool versionCheck = true;

// The stop between file and live variables: a read fills it before ApplySettings copies it out,
// and SaveSettings refreshes it from the live values. A change made here alone is overwritten by
// the next save.
SettingsMirror gSettingsMirror;
// SaveSettings writes nothing while this is false. Reading the JSON file does not set it, so that
// is left to the caller.
bool gSettingsLoaded = false;
// Tells folders that could not be read from a list that is truly empty: "directoryPaths": []
// leaves it false, while a refused file or a list of empty paths sets it. A missing file leaves it
// false too.
bool gMusicDirsUnread = false;

namespace {

using M = SettingsMirror;

// Each row ties a JSON key to a mirror field through a member pointer, so one loop per kind can
// read or write the fields. A new setting needs a row here and its own line in MirrorOfLive,
// ApplySettings and ResetSettings.
struct IntKey { const char* key; int32_t M::*field; };
struct FloatKey { const char* key; float M::*field; };
struct BoolKey { const char* key; bool M::*field; };
struct TextKey { const char* key; std::string M::*field; };

// The keys by kind, in the order the reader takes them.
constexpr IntKey kIntKeys[] = {
    {"songPlayDurationMin", &M::songPlayDurationMin}, {"songPlayDurationMax", &M::songPlayDurationMax},
    {"FADE_DURATION_MS", &M::FADE_DURATION_MS}, {"rawFav", &M::rawFav}, {"rawMIDI", &M::rawMIDI},
    {"rawMP3", &M::rawMP3}, {"rawTracker", &M::rawTracker},
    {"songsBeforeSoundfontChange", &M::songsBeforeSoundfontChange},
    {"textR", &M::textR}, {"textG", &M::textG}, {"textB", &M::textB},
    {"bkGrR", &M::bkGrR}, {"bkGrG", &M::bkGrG}, {"bkGrB", &M::bkGrB},
    {"songR", &M::songR}, {"songG", &M::songG}, {"songB", &M::songB},
    {"windowAlpha", &M::windowAlpha}, {"textureAlpha", &M::textureAlpha},
    {"rumbleTime", &M::rumbleTime}, {"rumbleTimeToggle", &M::rumbleTimeToggle},
    {"iSongPlayDurationMin", &M::iSongPlayDurationMin}, {"iSongPlayDurationMax", &M::iSongPlayDurationMax},
    {"randomColorPlayer", &M::randomColorPlayer}, {"borderlessAuto", &M::borderlessAuto},
    {"bkTextureAlpha", &M::bkTextureAlpha}, {"historyDepth", &M::historyDepth},
    {"rawRadio", &M::rawRadio},
};
constexpr FloatKey kFloatKeys[] = {
    {"volumeLevel", &M::volumeLevel}, {"lowVolume", &M::lowVolume}, {"highVolume", &M::highVolume}};
constexpr BoolKey kBoolKeys[] = {
    {"useRumble", &M::useRumble}, {"useRumbleToggle", &M::useRumbleToggle},
    {"versionCheck", &M::versionCheck}};
constexpr TextKey kTextKeys[] = {
    {"currentBkTextureName", &M::currentBkTextureName},
    {"currentLCDTextureName", &M::currentLCDTextureName}};
// The tables hold 28 + 3 + 3 + 2 rows, and the 1 is directoryPaths, a list that is handled by
// hand. Adding or dropping a row stops the build until the count is changed as well.
static_assert(std::size(kIntKeys) + std::size(kFloatKeys) + std::size(kBoolKeys) +
                  std::size(kTextKeys) + 1 == 37,
              "MusicSettings.json holds 37 keys");

// Whether the name is one of the 37 keys of MusicSettings.json.
bool IsSettingsKey(const std::string& name) {
  const auto named = [&](const auto& keys) {
    return std::any_of(std::begin(keys), std::end(keys), [&](const auto& k) { return name == k.key; });
  };
  return name == "directoryPaths" || named(kIntKeys) || named(kFloatKeys) || named(kBoolKeys) || named(kTextKeys);
}

// Live variables -> a mirror.
SettingsMirror MirrorOfLive() {
  // The reader relies on this copy being complete: a setting not copied here would fall back to
  // the mirror's initial value whenever the file lacks its key.
  SettingsMirror m;
  m.directoryPaths = gMusicDirs;
  m.volumeLevel = volumeLevel;
  m.songPlayDurationMin = songPlayDurationMin;
  m.songPlayDurationMax = songPlayDurationMax;
  m.FADE_DURATION_MS = FADE_DURATION_MS;
  m.rawFav = rawFav;
  m.rawMIDI = rawMIDI;
  m.rawMP3 = rawMP3;
  m.rawTracker = rawTracker;
  m.songsBeforeSoundfontChange = songsBeforeSoundfontChange;
  m.textR = textR; m.textG = textG; m.textB = textB;
  m.bkGrR = bkGrR; m.bkGrG = bkGrG; m.bkGrB = bkGrB;
  m.songR = songR; m.songG = songG; m.songB = songB;
  m.windowAlpha = windowAlpha;
  m.lowVolume = lowVolume;
  m.highVolume = highVolume;
  m.useRumble = useRumble;
  m.textureAlpha = textureAlpha;
  m.rumbleTime = rumbleTime;
  m.rumbleTimeToggle = rumbleTimeToggle;
  m.useRumbleToggle = useRumbleToggle;
  m.rawRadio = rawRadio;
  m.iSongPlayDurationMin = iSongPlayDurationMin;
  m.iSongPlayDurationMax = iSongPlayDurationMax;
  m.randomColorPlayer = randomColorPlayer;
  m.borderlessAuto = borderlessAuto;
  // The two texture names are called differently on each side; the JSON keys follow the mirror's
  // names.
  m.currentBkTextureName = gBackgroundTextureName;
  m.currentLCDTextureName = gLcdTextureName;
  m.bkTextureAlpha = bkTextureAlpha;
  m.historyDepth = historyDepth;
  m.versionCheck = versionCheck;
  return m;
}

// "12abc" reads 12, "  -3" reads -3, "" reads 0; false for a line that does
// not begin with a number or whose number does not fit 32 bits.
bool ReadZifNumber(const std::string& line, int32_t& out) {
  // Handled apart because strtol takes nothing from an empty line, which the test below would
  // refuse.
  if (line.empty()) {
    out = 0;
    return true;
  }
  const char* start = line.c_str();
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number fail.
  errno = 0;
  const long value = std::strtol(start, &end, 10);
  // Both range tests are needed, as the width of long depends on the platform: 3000000000 gives
  // ERANGE where long has 32 bits, and is caught by the INT32_MAX test where it has 64.
  if (end == start || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

// Repeats the initial values of the definitions above, so a changed default has to be changed in
// both places. It also clears gSettingsLoaded, which stops saves until the flag is set again.
void ResetSettings() {
  gMusicDirs.clear();
  volumeLevel = 0.5f;
  songPlayDurationMin = 45;
  songPlayDurationMax = 110;
  FADE_DURATION_MS = 8000;
  rawFav = rawMIDI = rawMP3 = rawTracker = 50;
  rawRadio = 20;
  songsBeforeSoundfontChange = 1;
  iSongPlayDurationMin = 60;
  iSongPlayDurationMax = 180;
  historyDepth = 20;
  textR = textG = textB = 255;
  bkGrR = bkGrG = bkGrB = 35;
  songR = songG = songB = 0;
  windowAlpha = 255;
  textureAlpha = 25;
  bkTextureAlpha = 35;
  gBackgroundTextureName = "wood";
  gLcdTextureName = "cement";
  randomColorPlayer = 0;
  borderlessAuto = 0;
  lowVolume = 0.1f;
  highVolume = 0.8f;
  useRumble = true;
  rumbleTime = 500;
  useRumbleToggle = true;
  rumbleTimeToggle = 100;
  versionCheck = true;
  gSettingsMirror = SettingsMirror{};
  gSettingsLoaded = false;
  gMusicDirsUnread = false;
}

// Returns 0 only when the file is missing; 1 also covers a file that was refused, so the result
// does not tell whether settings were taken. The live settings change only in the ApplySettings
// call at the end, which the early returns skip.
int ReadMusicSettingsJson(const std::string& path) {
  Json document;
  const JsonRead read = ReadJsonFile(path, document);
  gMusicDirsUnread = false;
  if (read == JsonRead::Missing) {
    std::cerr << "Failed to open file for reading: " << path << "\n";
    return 0;
  }
  if (read == JsonRead::Bad || !document.is_object()) {
    KeepAsideWhenReplaced(path, std::string(read == JsonRead::Bad ? "not JSON" : "not a JSON object") +
                                    "; the settings keep their values");
    gMusicDirsUnread = true;
    return 1;
  }
  // Start from the live values, so that a key that is missing or of another
  // type keeps what Sonavox holds.
  gSettingsMirror = MirrorOfLive();
  std::string missing, ofAnotherType;
  int taken = 0, wrongType = 0;
  const auto member = [&](const char* key) -> const Json* {
    const auto it = document.find(key);
    return it == document.end() ? nullptr : &*it;
  };
  // A key not taken: missing, or there with a value of another type.
  const auto refuse = [&](const char* key) {
    // A missing key is only listed, while one that is there but not usable also counts in
    // wrongType. That count helps decide whether the file is kept aside, so a file that merely
    // lacks keys is not.
    std::string& list = member(key) ? ofAnotherType : missing;
    list += list.empty() ? "" : ", ";
    list += key;
    if (member(key)) ++wrongType;
  };

  // A folder path that is empty names no folder: it is left out, and a list
  // of nothing else gives no folders (the music folders are then lost, not
  // none).
  int emptyDirs = 0;
  // One element that is no string refuses the whole list. An empty array passes, since all_of is
  // true for no elements, and sets the folders to none.
  if (const Json* dirs = member("directoryPaths");
      dirs && dirs->is_array() &&
      std::all_of(dirs->begin(), dirs->end(), [](const Json& e) { return e.is_string(); })) {
    std::vector<std::string> named;
    for (const Json& e : *dirs) {
      if (e.get<std::string>().empty())
        ++emptyDirs;
      else
        named.push_back(TextFromJson(e.get<std::string>()));
    }
    // ["", "Music"] gives one folder and counts one empty path. [""] gives none, so the folders
    // held so far stay; it counts neither as taken nor as refused, and a file with nothing else in
    // it is turned down below.
    if (named.empty() && emptyDirs > 0) {
      gMusicDirsUnread = true;
    } else {
      gSettingsMirror.directoryPaths = std::move(named);
      ++taken;
    }
  } else {
    refuse("directoryPaths");
    gMusicDirsUnread = true;
  }
  for (const auto& k : kFloatKeys) {
    const Json* v = member(k.key);
    if (v && JsonToFloat(*v, gSettingsMirror.*k.field))
      ++taken;
    else
      refuse(k.key);
  }
  for (const auto& k : kIntKeys) {
    const Json* v = member(k.key);
    if (v && JsonToInt(*v, gSettingsMirror.*k.field))
      ++taken;
    else
      refuse(k.key);
  }
  for (const auto& k : kBoolKeys) {
    const Json* v = member(k.key);
    if (v && JsonToBool(*v, gSettingsMirror.*k.field))
      ++taken;
    else
      refuse(k.key);
  }
  for (const auto& k : kTextKeys) {
    const Json* v = member(k.key);
    if (v && JsonToText(*v, gSettingsMirror.*k.field))
      ++taken;
    else
      refuse(k.key);
  }
  // An object that holds members but not one setting Sonavox could read
  // (every key misnamed, or of another type) is refused as one that is no
  // object: the first save would otherwise put the start values in its place.
  if (taken == 0 && !document.empty()) {
    KeepAsideWhenReplaced(path, "not one setting it could read among its " + std::to_string(document.size()) +
                                    (document.size() == 1 ? " member" : " members") +
                                    "; the settings keep their values");
    gMusicDirsUnread = true;
    return 1;
  }
  // The settings it gives are taken. Members it does not take (of another
  // type, or of a name that is no setting) would be lost to the next save,
  // which writes Sonavox's values in their place: the file is kept beside
  // then, and that is said once, here.
  std::string noSetting;
  int misnamed = 0;
  for (auto it = document.begin(); it != document.end(); ++it) {
    // The match is exact, so a key that differs only in case, such as "TextR", counts as misnamed.
    if (IsSettingsKey(it.key())) continue;
    noSetting += noSetting.empty() ? "" : ", ";
    noSetting += it.key();
    ++misnamed;
  }
  // With textR refused for its type and an unknown key "colour", this is 2, and the message names
  // both in their own groups. Missing keys do not add to it.
  const int leftOut = wrongType + misnamed;
  if (leftOut > 0 || emptyDirs > 0) {
    std::string why;
    if (leftOut > 0) {
      why = std::to_string(leftOut) + (leftOut == 1 ? " member" : " members") + " left out (";
      if (!ofAnotherType.empty()) why += "of another type: " + ofAnotherType;
      if (!ofAnotherType.empty() && !noSetting.empty()) why += "; ";
      if (!noSetting.empty()) why += "no setting of that name: " + noSetting;
      why += "); the settings they would set keep their values";
      if (!missing.empty()) why += ", as do the missing ones: " + missing;
    }
    // The text may still be empty here, when empty folder paths are the only thing left out; the
    // separator is then dropped.
    if (emptyDirs > 0)
      why += (why.empty() ? "" : "; ") + std::to_string(emptyDirs) +
             (emptyDirs == 1 ? " music folder path that is empty, and names no folder, left out"
                             : " music folder paths that are empty, and name no folder, left out");
    KeepAsideWhenReplaced(path, why);
  } else {
    // Reached when every member of the file was taken, so a save loses nothing from it. Missing
    // keys are only reported.
    plat::ForgetKeepAside(path);
    if (!missing.empty()) std::cerr << path << ": missing, kept as they were: " << missing << "\n";
  }
  ApplySettings();
  return 1;
}

// Writes the whole set of keys, whatever the file held before. Texts and folders go through
// TextToJson, the counterpart of the TextFromJson that the reader uses for folders. If the mirror
// passed in differs from the live variables, its values for the five settings named below do not
// reach the file.
void WriteMusicSettingsJson(const SettingsMirror& mirror, const std::string& path) {
  Json document = Json::object();
  Json dirs = Json::array();
  for (const std::string& dir : mirror.directoryPaths) dirs.push_back(TextToJson(dir));
  document["directoryPaths"] = std::move(dirs);
  for (const auto& k : kIntKeys) document[k.key] = mirror.*k.field;
  for (const auto& k : kFloatKeys) document[k.key] = static_cast<double>(mirror.*k.field);
  for (const auto& k : kBoolKeys) document[k.key] = mirror.*k.field;
  for (const auto& k : kTextKeys) document[k.key] = TextToJson(mirror.*k.field);
  // These five come from the live variables, which hold the same values right
  // after SaveSettings.
  document["currentBkTextureName"] = TextToJson(gBackgroundTextureName);
  document["currentLCDTextureName"] = TextToJson(gLcdTextureName);
  document["bkTextureAlpha"] = bkTextureAlpha;
  document["historyDepth"] = historyDepth;
  document["versionCheck"] = versionCheck;
  WriteJsonFile(path, document, WriteWords::FailedToFile);
}

// The reverse of MirrorOfLive, and the two must cover the same fields: one missing here would be
// read from the file without taking effect, and the next save would write the old live value over
// it. Values are copied unchanged, with no range check.
void ApplySettings() {
  const SettingsMirror& m = gSettingsMirror;
  gMusicDirs = m.directoryPaths;
  volumeLevel = m.volumeLevel;
  songPlayDurationMin = m.songPlayDurationMin;
  songPlayDurationMax = m.songPlayDurationMax;
  FADE_DURATION_MS = m.FADE_DURATION_MS;
  rawFav = m.rawFav;
  rawMIDI = m.rawMIDI;
  rawMP3 = m.rawMP3;
  rawTracker = m.rawTracker;
  songsBeforeSoundfontChange = m.songsBeforeSoundfontChange;
  textR = m.textR; textG = m.textG; textB = m.textB;
  bkGrR = m.bkGrR; bkGrG = m.bkGrG; bkGrB = m.bkGrB;
  songR = m.songR; songG = m.songG; songB = m.songB;
  windowAlpha = m.windowAlpha;
  lowVolume = m.lowVolume;
  highVolume = m.highVolume;
  useRumble = m.useRumble;
  textureAlpha = m.textureAlpha;
  rumbleTime = m.rumbleTime;
  rumbleTimeToggle = m.rumbleTimeToggle;
  useRumbleToggle = m.useRumbleToggle;
  rawRadio = m.rawRadio;
  iSongPlayDurationMin = m.iSongPlayDurationMin;
  iSongPlayDurationMax = m.iSongPlayDurationMax;
  randomColorPlayer = m.randomColorPlayer;
  borderlessAuto = m.borderlessAuto;
  gBackgroundTextureName = m.currentBkTextureName;
  gLcdTextureName = m.currentLCDTextureName;
  bkTextureAlpha = m.bkTextureAlpha;
  historyDepth = m.historyDepth;
  versionCheck = m.versionCheck;
}

void SaveSettings() {
  // Until the settings count as loaded, the live variables may still hold their start values, and
  // a save would put those in place of the user's file.
  if (!gSettingsLoaded) return;
  gSettingsMirror = MirrorOfLive();
  WriteMusicSettingsJson(gSettingsMirror, BaseFile("MusicSettings.json"));
}

// Rebuilds gSongFavTable from groups of five lines: four numbers, then a path. The table is
// replaced, not added to, but a file that cannot be read leaves it untouched.
void ImportFavoriteMusicCif() {
  const std::string path = BaseFile("favoriteMusic.zif");
  const auto bytes = plat::ReadFileBytes(path, 64u << 20);
  if (!bytes) {
    std::cerr << "Failed to open favoriteMusic.zif for reading.\n";
    return;
  }
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : *bytes) {
    if (b == '\n') {
      // Drops the carriage return of a file with Windows line ends, which would otherwise become
      // part of the path.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      // A moved-from string has no guaranteed content, so it is emptied before the next line is
      // gathered.
      line.clear();
    } else {
      line += static_cast<char>(b);
    }
  }
  // Takes a last line that has no line break. A file that ends in a break adds no extra empty
  // line.
  if (!line.empty()) lines.push_back(std::move(line));

  gSongFavTable.clear();
  int dropped = 0, noPath = 0;
  for (size_t i = 0; i + 5 <= lines.size(); i += 5) {
    int32_t numbers[4] = {};
    bool good = true;
    // Reading stops at the first bad number. The whole group is then skipped, but the step stays
    // at five, so later groups keep their alignment.
    for (int k = 0; k < 4; ++k) good = good && ReadZifNumber(lines[i + k], numbers[k]);
    if (!good) {
      ++dropped;
      continue;
    }
    // The record holds the path up to its first NUL; a path that is empty
    // there drops its group.
    const std::string path = lines[i + 4].substr(0, lines[i + 4].find('\0'));
    if (path.empty()) {
      ++noPath;
      continue;
    }
    gSongFavTable.push_back(MakeSongFav(numbers[0], numbers[1], numbers[2], numbers[3], path));
  }
  if (dropped > 0)
    std::cerr << "favoriteMusic.zif: " << dropped << " group(s) with a line that is no number left out\n";
  if (noPath > 0) std::cerr << "favoriteMusic.zif: " << noPath << " group(s) without a path left out\n";
  size_t rest = 0;
  // Starts at the first line after the last whole group, 12 - 12 % 5 = 10 for 12 lines. Blank
  // lines are not counted, so trailing ones cause no message.
  for (size_t i = lines.size() - lines.size() % 5; i < lines.size(); ++i) rest += lines[i].empty() ? 0 : 1;
  if (rest > 0) std::cerr << "favoriteMusic.zif: " << rest << " line(s) after the last whole group left out\n";
  std::cout << "Favorites loaded from favoriteMusic.zif.\n";
}

}  // namespace sonavox
