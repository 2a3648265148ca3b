#pragma once
// The files that keep the library between runs: musicLibraryCache.json,
// favorite.json, Song History.json, InternetStations.json, colors.json and
// config.json, and the built-in palette of named colours.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "sonavox/Json.h"
#include "sonavox/Library.h"

namespace sonavox {

struct NamedColor {
  std::string name;
  int32_t r = 0, g = 0, b = 0;
};
extern const std::vector<NamedColor> gNamedColors;  // the 29 built-in colours

struct ConfigPaths {
  std::string soundFontDirectoryPath;
  std::string pexmoraPath;
};

constexpr int kHistoryWriteLimit = 10000;

// A library without a song is not written over a file that could not be
// read (it stays for the next start to refuse and scan again), and a file
// that held songs goes aside before one without a song takes its place.
void WriteLibraryCacheJson();
// The library file alone, without the settings that WriteLibraryCacheJson
// saves after it.
void WriteLibraryCacheFile();
// `unreadable`, when given, says whether the file was there but could not be
// read, or held entries and gives no song Sonavox counts (JSON of another
// shape, every song lacking a member or naming no file, the songs under
// another name than "songs", every song of a music type other than MIDI,
// MP3 or tracker): it is then kept aside once a library with songs is
// written, and the library is empty. The file is judged as a whole: one
// playlist may lack its songs.
// A file from which some entries were left out (among them entries under a
// member a playlist does not have, and songs whose path is empty or ends in
// a separator) is kept aside when its successor is written.
std::vector<Playlist> ReadLibraryCacheJson(bool* unreadable = nullptr);
void WriteFavoriteJson(const std::string& path);
void ReadFavoriteJson(const std::string& path);
// The records of Sonavox's own favorite.json whose songs the library does not
// hold go to gKeptSongFavs (the library's marks stand for the others). A
// file that is no list of favourites, or one with records of the wrong shape
// or naming no song (left out), is kept aside: the shutdown writes it anew.
// Returns how many records it read (0 for a file missing or refused).
size_t ReadKeptFavorites(const std::string& path);
bool SameFavoritePath(const SongFav& a, const SongFav& b);
// A favourite's path as SameFavoritePath compares it: A-Z as a-z, every other
// byte as it is.
std::string FoldedFavoritePath(const SongFav& fav);

// The paths of a list of favourites, folded once each: whether a record of
// the same path (SameFavoritePath) is among them costs the same for a list
// of any length. Made for one operation over a list and kept beside it as
// records are added.
class FavoritePaths {
 public:
  explicit FavoritePaths(const std::vector<SongFav>& list);
  // Adds the record's path; false when a record of the same path was there.
  bool Add(const SongFav& fav);

 private:
  std::unordered_set<std::string> folded_;
};

void WriteHistoryJson(const std::string& path);
// Reads gHistory from the file and marks it to be saved at the exit
// (gHistoryToSave); true when it was read. A history of entries it could not
// read, or JSON of another shape, is refused (gHistory stays as it was) and
// kept beside once a successor is written, as a file that holds no JSON; so
// is one from which some entries were left out, once it is written again.
bool ReadHistoryJson(const std::string& path);
void WriteStationsJson(const std::string& path);
// Reads gStations; false when the file is missing. Stations of the wrong
// shape are left out, and the file is kept beside once it is written again;
// a list without one station it could read leaves gStations as it was.
bool ReadStationsJson(const std::string& path);
void WriteColorsJson(const std::vector<NamedColor>& list, const std::string& path);
// A list without one colour it could read leaves `list` as it was.
void ReadColorsJson(std::vector<NamedColor>& list, const std::string& path);
void WriteConfigJson();
// An object that holds members but neither folder is refused as one that is
// no object: said, and kept aside once config.json is written again. One
// that gives a folder while it holds members it does not take (a folder
// that is no string, a member of another name) gives the folder, and is
// kept aside, said, once config.json is written again.
ConfigPaths ReadConfigJson();

// The optional members of a station: the value when present, else the default.
int32_t ReadFavoriteCountValue(const Json& object, int32_t fallback);
int32_t ReadFavoriteValue(const Json& object, int32_t fallback);

}  // namespace sonavox
