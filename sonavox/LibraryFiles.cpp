#include "sonavox/LibraryFiles.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <set>

#include "platform/Files.h"
#include "platform/MusicLink.h"
#include "sonavox/GameLink.h"
#include "sonavox/Json.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"

namespace sonavox {

const std::vector<NamedColor> gNamedColors = {
    {"Black", 0, 0, 0},           {"White", 255, 255, 255},       {"ClassicBlueLCD", 0, 0, 128},
    {"DarkGreenLCD", 0, 128, 0},  {"BlueLCD", 0, 0, 255},         {"GreenLCD", 0, 255, 0},
    {"RedLCD", 255, 0, 0},        {"CyanLCD", 0, 255, 255},       {"MagentaLCD", 255, 0, 255},
    {"PurpleLCD", 128, 0, 128},   {"AmberLCD", 255, 191, 0},      {"Leather", 139, 69, 19},
    {"Wood", 139, 90, 43},        {"Metal", 128, 128, 128},       {"CarbonFiber", 35, 35, 35},
    {"Brushed Steel", 192, 192, 192}, {"Walnut", 92, 51, 23},     {"Mahogany", 103, 1, 1},
    {"Midnight Blue", 0, 51, 102}, {"Racing Red", 200, 0, 0},     {"Electric Lime", 204, 255, 0},
    {"Tungsten", 50, 50, 50},     {"Ice Blue", 153, 255, 255},    {"Yellow", 255, 255, 0},
    {"Orange", 255, 165, 0},      {"Brown", 165, 42, 42},         {"Gold", 255, 215, 0},
    {"Pink", 255, 192, 203},      {"Indigo", 75, 0, 130},
};

namespace {

// What the top of a document must be.
enum class Top { List, Object, ListOrNull, ObjectOrNull };

// Reads a document whose top is of the given kind (null, which the writers
// leave for an empty list, is taken where the kind allows it). A file that
// holds no JSON, or JSON of another kind, gives no document and stays at
// its name until a successor is written whole, which keeps it beside
// (KeepAsideWhenReplaced); `refused`, when given, says so. False when there
// is none to take.
bool ReadOrKeep(const std::string& path, Json& document, Top top, const char* missingText,
                bool* refused = nullptr) {
  const JsonRead read = ReadJsonFile(path, document);
  if (read == JsonRead::Missing) {
    if (missingText) std::cerr << missingText << path << "\n";
    return false;
  }
  if (read == JsonRead::Bad) {
    KeepAsideWhenReplaced(path, "not JSON");
    if (refused) *refused = true;
    return false;
  }
  const bool nullTaken = top == Top::ListOrNull || top == Top::ObjectOrNull;
  const bool list = top == Top::List || top == Top::ListOrNull;
  if ((nullTaken && document.is_null()) || (list ? document.is_array() : document.is_object())) {
    plat::ForgetKeepAside(path);
    return true;
  }
  KeepAsideWhenReplaced(path, list ? "not a JSON list" : "not a JSON object");
  if (refused) *refused = true;
  return false;
}

const Json kNoElements = Json::array();

// Whether a value holds entries: a list or an object with something in it.
bool HoldsEntries(const Json& value) { return (value.is_array() || value.is_object()) && !value.empty(); }

// The entries an object holds under members other than the known ones (its
// list under another name, or beside it).
int EntriesElsewhere(const Json& object, std::initializer_list<const char*> known) {
  if (!object.is_object()) return 0;
  int entries = 0;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; })) continue;
    if (HoldsEntries(it.value())) entries += static_cast<int>(it.value().size());
  }
  return entries;
}

// Whether a value holds entries `levels` lists or objects deep; never looks
// deeper than that, however deep the document nests.
bool NestsEntries(const Json& value, int levels) {
  if (levels <= 0) return true;
  if (!HoldsEntries(value)) return false;
  return std::any_of(value.begin(), value.end(), [&](const Json& e) { return NestsEntries(e, levels - 1); });
}

// A file refused by its reader: one that Sonavox writes again (`rewritten`)
// stays at its name until its successor is written whole, which keeps it
// beside; another is said and nothing is taken from it.
void Refuse(const std::string& path, const std::string& why, bool rewritten) {
  if (rewritten)
    KeepAsideWhenReplaced(path, why);
  else
    std::cerr << path << ": " << why << "; nothing is taken from it\n";
}

// The elements of a list: a member of an object, or the document itself;
// null or a missing member read as no elements.
const Json* ListOf(const Json& document, const char* key) {
  const Json* list = &document;
  if (key) {
    if (!document.is_object()) return &kNoElements;
    const auto it = document.find(key);
    if (it == document.end()) return &kNoElements;
    list = &*it;
  }
  return list->is_array() ? list : &kNoElements;
}

// The elements of the list a file's document (an object, or null) holds
// under the key. A document of another kind, an object that holds something
// else there, or one that lacks the member while it holds others (a member
// misnamed), is JSON of another shape: it is refused as a file that cannot
// be read (Refuse; `refused` says so) and gives no elements. Null and {} are
// the empty list. The entries the object holds under other members (the
// list beside a null one under its own name) are added to `leftOut`: the
// caller judges the file by what it gave.
const Json* TopListOf(const Json& document, const char* key, const std::string& path, bool rewritten,
                      bool* refused, int* leftOut) {
  if (document.is_null()) return &kNoElements;
  if (!document.is_object()) {
    Refuse(path, "not a JSON object", rewritten);
    *refused = true;
    return &kNoElements;
  }
  const auto it = document.find(key);
  if (it == document.end() ? document.empty() : (it->is_array() || it->is_null())) {
    *leftOut += EntriesElsewhere(document, {key});
    return ListOf(document, key);
  }
  Refuse(path, std::string("no list of \"") + key + "\"", rewritten);
  *refused = true;
  return &kNoElements;
}

std::string Entries(int n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// What a file's list gave: entries of the wrong shape that were left out are
// said. A file that Sonavox writes again (`rewritten`) is then kept beside
// once its successor is written whole, so that they are not lost. Returns
// true when nothing but such entries was found: the file is refused as one
// that cannot be read (`nothing` says what it lacks; Refuse).
bool SayLeftOut(const std::string& path, int skipped, int read, bool rewritten, const char* nothing) {
  if (skipped <= 0) return false;
  if (read <= 0) {
    Refuse(path, std::string(nothing) + ", " + Entries(skipped) + " of the wrong shape", rewritten);
    return true;
  }
  const std::string said = Entries(skipped) + " of the wrong shape left out";
  if (rewritten)
    KeepAsideWhenReplaced(path, said);
  else
    std::cerr << path << ": " << said << "\n";
  return false;
}

}  // namespace

int32_t ReadFavoriteCountValue(const Json& object, int32_t fallback) {
  int32_t value = fallback;
  return MemberInt(object, "favoriteCount", value) ? value : fallback;
}

int32_t ReadFavoriteValue(const Json& object, int32_t fallback) {
  int32_t value = fallback;
  return MemberInt(object, "favorite", value) ? value : fallback;
}

namespace {

// Whether the library file at its name held songs, whatever their shape: it
// holds entries four lists or objects deep (an entry of a playlist's list,
// under any name), or it is there and no JSON. A library without a song
// nests three deep at most: playlists with empty song lists.
bool LibraryFileHeldSongs(const std::string& path) {
  Json document;
  const JsonRead read = ReadJsonFile(path, document);
  return read == JsonRead::Bad || (read == JsonRead::Read && NestsEntries(document, 4));
}

}  // namespace

void WriteLibraryCacheFile() {
  Json document;
  int written = 0;
  for (const Playlist& playlist : gPlaylists) {
    Json p = Json::object();
    p["albumName"] = TextToJson(playlist.albumName);
    p["iRadioMode"] = playlist.iRadioMode;
    p["favoriteCount"] = playlist.favoriteCount;
    p["isFavorite"] = playlist.isFavorite;
    Json songs = Json::array();
    for (const Song& song : playlist.songs) {
      if (!IsValidUtf8(song.songPath)) {
        std::cerr << "musicLibraryCache.json: a song path that is not UTF-8 is not stored: "
                  << song.songPath << "\n";
        continue;
      }
      songs.push_back({{"favoriteCount", song.favoriteCount},
                       {"isFavorite", song.isFavorite},
                       {"musicType", song.musicType},
                       {"playCount", song.playCount},
                       {"songPath", song.songPath}});
      ++written;
    }
    p["songs"] = std::move(songs);
    document["playlists"].push_back(std::move(p));
  }
  // A library file that could not be read stays until a library with songs
  // takes its place: one without (a scan of folders that are away, or cut
  // short) would leave "null", which reads as an empty library and no
  // reason to scan again. And whatever the reason a run ends without a
  // song, a file that held songs is kept beside before "null" takes its
  // place.
  if (written == 0 && plat::KeepAsidePending(gLibraryCacheName)) {
    std::cerr << "The library has no song: " << gLibraryCacheName
              << " could not be read and is left as it is, and the next start scans the music folders again\n";
  } else {
    if (written == 0 && LibraryFileHeldSongs(gLibraryCacheName))
      KeepAsideWhenReplaced(gLibraryCacheName, "held songs, and the library written in its place has none");
    WriteJsonFile(gLibraryCacheName, document, WriteWords::NotSaved);
  }
}

void WriteLibraryCacheJson() {
  WriteLibraryCacheFile();
  SaveSettings();
}

std::vector<Playlist> ReadLibraryCacheJson(bool* unreadable) {
  std::vector<Playlist> list;
  Json document;
  if (unreadable) *unreadable = false;
  if (!ReadOrKeep(gLibraryCacheName, document, Top::ObjectOrNull, nullptr, unreadable)) {
    // Something in its place that cannot be read as a file (a folder, a
    // named pipe, no read permission; the file layer said so) is no missing
    // library either: the music folders are scanned again.
    if (unreadable && plat::ReadRefused(gLibraryCacheName)) *unreadable = true;
    return list;
  }
  bool refused = false;
  int skipped = 0, songs = 0, counted = 0;
  const Json& playlists = *TopListOf(document, "playlists", gLibraryCacheName, true, &refused, &skipped);
  for (const Json& p : playlists) {
    Playlist playlist;
    if (!MemberText(p, "albumName", playlist.albumName)) {
      ++skipped;
      continue;
    }
    MemberInt(p, "favoriteCount", playlist.favoriteCount);
    MemberInt(p, "iRadioMode", playlist.iRadioMode);
    MemberInt(p, "isFavorite", playlist.isFavorite);
    // A playlist may lack its songs; entries under a member it does not
    // have (its songs misnamed, "Songs"), or songs that are an object, are
    // left out.
    skipped += EntriesElsewhere(p, {"albumName", "favoriteCount", "iRadioMode", "isFavorite", "songs"});
    if (const auto it = p.find("songs"); it != p.end() && it->is_object()) skipped += static_cast<int>(it->size());
    for (const Json& s : *ListOf(p, "songs")) {
      Song song;
      if (!s.is_object() || !s.contains("songPath") || !s["songPath"].is_string() ||
          !MemberInt(s, "favoriteCount", song.favoriteCount) ||
          !MemberInt(s, "isFavorite", song.isFavorite) || !MemberInt(s, "musicType", song.musicType) ||
          !MemberInt(s, "playCount", song.playCount)) {
        ++skipped;
        continue;
      }
      song.songPath = s["songPath"].get<std::string>();
      // A song whose path names no file (empty, or no file name after its
      // last separator) is no song of the library either: left out, as a
      // favourite that names no song is.
      if (plat::FileNameOfLinkPath(song.songPath).empty()) {
        ++skipped;
        continue;
      }
      if (IsCountedType(song.musicType)) ++counted;
      playlist.songs.push_back(std::move(song));
      ++songs;
    }
    playlist.songCount = static_cast<int32_t>(playlist.songs.size());
    list.push_back(std::move(playlist));
  }
  // The file is judged as a whole, not playlist by playlist: one that held
  // playlists or songs but gives no song Sonavox counts (none could be read,
  // the songs are all under another name, every one is of a music type it
  // does not play) is no empty library. Like a file that holds no JSON, it
  // is refused, and the music folders are scanned again.
  bool nothing = refused;
  if (!nothing && counted == 0 && (skipped > 0 || !list.empty())) {
    nothing = true;
    std::string why = songs > 0 ? "no song of a music type it plays (MIDI, MP3 or tracker) among its " +
                                      std::to_string(songs) + (songs == 1 ? " song" : " songs")
                                : std::string("no song it could read");
    if (skipped > 0)
      why += ", " + Entries(skipped) + " of the wrong shape";
    else if (songs == 0)
      why += " in its " + std::to_string(list.size()) + (list.size() == 1 ? " playlist" : " playlists");
    KeepAsideWhenReplaced(gLibraryCacheName, why);
  } else if (!nothing) {
    SayLeftOut(gLibraryCacheName, skipped, songs, true, "no song it could read");
  }
  if (nothing) {
    if (unreadable) *unreadable = true;
    list.clear();
  }
  return list;
}

void WriteFavoriteJson(const std::string& path) {
  Json document;
  for (const SongFav& fav : gSongFavTable) {
    const std::string songPath(fav.songPath, strnlen(fav.songPath, sizeof fav.songPath));
    document["favorites"].push_back({{"favoriteCount", fav.favoriteCount},
                                     {"plistIndex", fav.plistIndex},
                                     {"songIndex", fav.songIndex},
                                     {"songPath", TextToJson(songPath)},
                                     {"songType", fav.songType}});
  }
  WriteJsonFile(path, document, WriteWords::FailedTo);
}

std::string FoldedFavoritePath(const SongFav& fav) {
  return LowerCaseString(std::string(fav.songPath, strnlen(fav.songPath, sizeof fav.songPath)));
}

bool SameFavoritePath(const SongFav& a, const SongFav& b) { return FoldedFavoritePath(a) == FoldedFavoritePath(b); }

FavoritePaths::FavoritePaths(const std::vector<SongFav>& list) {
  folded_.reserve(list.size());
  for (const SongFav& fav : list) folded_.insert(FoldedFavoritePath(fav));
}

bool FavoritePaths::Add(const SongFav& fav) { return folded_.insert(FoldedFavoritePath(fav)).second; }

namespace {

// The records of a favorite.json document, in file order; those of the wrong
// shape, those that name no song (no file name in their path) and those
// under another member are left out and said. Sonavox's own file (`own`),
// which it writes again, is then kept beside once its successor is written
// whole, as is one of another shape; of another file nothing is taken then.
std::vector<SongFav> FavoritesOf(const Json& document, const std::string& path, bool own) {
  std::vector<SongFav> favorites;
  int skipped = 0;
  bool refused = false;
  const Json* records = TopListOf(document, "favorites", path, own, &refused, &skipped);
  for (const Json& f : *records) {
    int32_t type = 0, song = 0, list = 0, count = 0;
    std::string songPath;
    if (!MemberInt(f, "favoriteCount", count) || !MemberInt(f, "plistIndex", list) ||
        !MemberInt(f, "songIndex", song) || !MemberText(f, "songPath", songPath) ||
        !MemberInt(f, "songType", type)) {
      ++skipped;
      continue;
    }
    SongFav fav = MakeSongFav(type, song, list, count, songPath);
    if (SongFavKey(fav).empty()) {
      ++skipped;
      continue;
    }
    favorites.push_back(fav);
  }
  if (!refused) SayLeftOut(path, skipped, static_cast<int>(favorites.size()), own, "no favourite it could read");
  return favorites;
}

// Appends the record unless the list names its path already (`paths`, the
// list's paths, grows with it).
void AppendNew(std::vector<SongFav>& list, FavoritePaths& paths, const SongFav& fav) {
  if (paths.Add(fav)) list.push_back(fav);
}

}  // namespace

void ReadFavoriteJson(const std::string& path) {
  Json document;
  const JsonRead read = ReadJsonFile(path, document);
  if (read == JsonRead::Missing) {
    std::cerr << "Failed to open " << path << " for reading.\n";
    return;
  }
  if (read == JsonRead::Bad) {
    std::cerr << path << ": not JSON; left as it was\n";
    return;
  }
  FavoritePaths paths(gSongFavTable);
  for (const SongFav& fav : FavoritesOf(document, path, false)) AppendNew(gSongFavTable, paths, fav);
}

size_t ReadKeptFavorites(const std::string& path) {
  Json document;
  if (!ReadOrKeep(path, document, Top::ObjectOrNull, nullptr)) return 0;
  const std::set<std::string> keys = LibrarySongKeys();
  FavoritePaths paths(gKeptSongFavs);
  const std::vector<SongFav> favorites = FavoritesOf(document, path, true);
  for (const SongFav& fav : favorites)
    if (keys.count(SongFavKey(fav)) == 0) AppendNew(gKeptSongFavs, paths, fav);
  return favorites.size();
}

void WriteHistoryJson(const std::string& path) {
  Json document;
  const size_t n = gHistory.size();
  const size_t first = n > kHistoryWriteLimit ? n - kHistoryWriteLimit : 0;
  for (size_t i = first; i < n; ++i) {
    const HistoryEntry& e = gHistory[i];
    document["songs"].push_back(
        {{"plistIndex", e.plistIndex}, {"songIndex", e.songIndex}, {"songType", e.songType}});
  }
  WriteJsonFile(path, document, WriteWords::FailedTo);
}

bool ReadHistoryJson(const std::string& path) {
  Json document;
  const JsonRead read = ReadJsonFile(path, document);
  if (read == JsonRead::Missing) {
    std::cerr << "Failed to open " << path << " for reading.\n";
    return false;
  }
  if (read == JsonRead::Bad || !(document.is_object() || document.is_null())) {
    KeepAsideWhenReplaced(path, read == JsonRead::Bad ? "not JSON" : "not a JSON object");
    return false;
  }
  plat::ForgetKeepAside(path);
  bool refused = false;
  int skipped = 0;
  const Json& songs = *TopListOf(document, "songs", path, true, &refused, &skipped);
  std::vector<HistoryEntry> history;
  for (const Json& h : songs) {
    HistoryEntry e;
    if (!MemberInt(h, "plistIndex", e.plistIndex) || !MemberInt(h, "songIndex", e.songIndex) ||
        !MemberInt(h, "songType", e.songType)) {
      ++skipped;
      continue;
    }
    history.push_back(e);
  }
  if (refused || SayLeftOut(path, skipped, static_cast<int>(history.size()), true, "no entry it could read"))
    return false;
  gHistory = std::move(history);
  gHistoryToSave = true;
  gHistoryRead = true;
  return true;
}

void WriteStationsJson(const std::string& path) {
  Json document;
  for (const Station& s : gStations)
    document.push_back({{"favorite", s.favorite},
                        {"favoriteCount", s.favoriteCount},
                        {"name", TextToJson(s.name)},
                        {"url", TextToJson(s.url)}});
  WriteJsonFile(path, document, WriteWords::UnableTo);
}

bool ReadStationsJson(const std::string& path) {
  Json document;
  const JsonRead read = ReadJsonFile(path, document);
  if (read == JsonRead::Missing) {
    std::cerr << "Unable to open file for reading: " << path << "\n";
    return false;
  }
  if (read == JsonRead::Bad || !(document.is_array() || document.is_null())) {
    KeepAsideWhenReplaced(path, read == JsonRead::Bad ? "not JSON" : "not a JSON list");
    return true;
  }
  plat::ForgetKeepAside(path);
  std::vector<Station> stations;
  int skipped = 0;
  for (const Json& s : *ListOf(document, nullptr)) {
    Station station;
    if (!MemberText(s, "name", station.name) || !MemberText(s, "url", station.url)) {
      ++skipped;
      continue;
    }
    station.favorite = ReadFavoriteValue(s, 0);
    station.favoriteCount = ReadFavoriteCountValue(s, 0);
    stations.push_back(std::move(station));
  }
  // A list none of whose entries is a station is refused, as one that holds
  // no JSON: the stations stay as they were.
  if (!SayLeftOut(path, skipped, static_cast<int>(stations.size()), true, "no station it could read"))
    gStations = std::move(stations);
  return true;
}

void WriteColorsJson(const std::vector<NamedColor>& list, const std::string& path) {
  Json document;
  for (const NamedColor& c : list)
    document.push_back({{"b", c.b}, {"g", c.g}, {"name", TextToJson(c.name)}, {"r", c.r}});
  WriteJsonFile(path, document, WriteWords::UnableTo);
}

void ReadColorsJson(std::vector<NamedColor>& list, const std::string& path) {
  Json document;
  if (!ReadOrKeep(path, document, Top::ListOrNull, "Unable to open file for reading: ")) return;
  std::vector<NamedColor> read;
  int skipped = 0;
  for (const Json& c : *ListOf(document, nullptr)) {
    NamedColor color;
    if (!MemberInt(c, "b", color.b) || !MemberInt(c, "g", color.g) ||
        !MemberText(c, "name", color.name) || !MemberInt(c, "r", color.r)) {
      ++skipped;
      continue;
    }
    read.push_back(std::move(color));
  }
  // colors.json is never written over once it is there: nothing to keep. A
  // list without one colour it could read leaves the list as it was.
  if (!SayLeftOut(path, skipped, static_cast<int>(read.size()), false, "no colour it could read"))
    list = std::move(read);
}

void WriteConfigJson() {
  const Json document = {{"pexmoraPath", TextToJson(gGameFolder)},
                         {"soundFontDirectoryPath", TextToJson(gSoundFontFolder)}};
  WriteJsonFile(BaseFile("config.json"), document, WriteWords::NotSaved);
}

ConfigPaths ReadConfigJson() {
  ConfigPaths paths;
  Json document;
  const std::string path = BaseFile("config.json");
  const JsonRead read = ReadJsonFile(path, document);
  if (read == JsonRead::Missing) return paths;
  if (read == JsonRead::Bad || !document.is_object()) {
    KeepAsideWhenReplaced(path, std::string(read == JsonRead::Bad ? "not JSON" : "not a JSON object") +
                                    "; no sound-font folder and no game folder from it");
    return paths;
  }
  // An object that holds members but gives neither folder (both misnamed,
  // or neither a string) is refused as one that is no object: its members
  // are not lost to the config.json the start-up writes.
  const bool game = MemberText(document, "pexmoraPath", paths.pexmoraPath);
  const bool fonts = MemberText(document, "soundFontDirectoryPath", paths.soundFontDirectoryPath);
  if (!game && !fonts && !document.empty()) {
    KeepAsideWhenReplaced(path, "neither \"pexmoraPath\" nor \"soundFontDirectoryPath\" among its " +
                                    std::to_string(document.size()) +
                                    (document.size() == 1 ? " member" : " members") +
                                    "; no sound-font folder and no game folder from it");
    return paths;
  }
  // A folder it gives is taken; a member it does not take (a folder that is
  // no string, a member of another name) would be lost to the next
  // config.json written: the file goes beside then, said once here.
  std::string leftOut;
  int count = 0;
  for (auto it = document.begin(); it != document.end(); ++it) {
    if ((it.key() == "pexmoraPath" && game) || (it.key() == "soundFontDirectoryPath" && fonts)) continue;
    leftOut += leftOut.empty() ? "" : ", ";
    leftOut += "\"" + it.key() + "\"" +
               (it.key() == "pexmoraPath" || it.key() == "soundFontDirectoryPath" ? " (not a string)" : "");
    ++count;
  }
  if (count > 0)
    KeepAsideWhenReplaced(path, std::to_string(count) + (count == 1 ? " member" : " members") + " left out: " +
                                    leftOut);
  else
    plat::ForgetKeepAside(path);
  return paths;
}

}  // namespace sonavox
