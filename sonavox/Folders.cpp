#include "sonavox/Folders.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "sonavox/GameLink.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/View.h"

namespace sonavox {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct SongMarks {
  int32_t isFavorite, favoriteCount, playCount;
};

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

struct Probe {
  StationAnswer* answer;
  bool audio = false;
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  Probe* p = static_cast<Probe*>(user);
  const size_t n = size * count;
  const std::string line = Trim(std::string(data, n));
  const size_t colon = line.find(':');
  if (colon != std::string::npos && p->answer->http.size() < 200) {
    const std::string key = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    const std::string entry = key + ":" + value;
    const std::string lower = Lower(key);
    if (lower.rfind("icy-", 0) == 0) p->answer->icy.push_back(lower + ":" + value);
    p->answer->http.push_back(entry);
    if (lower == "content-type") {
      const std::string type = Lower(value);
      if (type.rfind("audio/", 0) == 0 || type.rfind("application/ogg", 0) == 0) p->audio = true;
    }
  }
  return n;
}

// The first bytes of the body end the probe: the station is never played.
size_t OnBody(char*, size_t, size_t, void*) { return 0; }

}  // namespace

void RescanKeepingSongMarks() {
  std::map<std::string, SongMarks> marks;
  for (const Playlist& p : gPlaylists)
    for (const Song& s : p.songs) marks.emplace(s.songPath, SongMarks{s.isFavorite, s.favoriteCount, s.playCount});
  RescanMusicFolders();
  if (marks.empty()) return;
  for (Playlist& p : gPlaylists)
    for (Song& s : p.songs)
      if (auto it = marks.find(s.songPath); it != marks.end()) {
        s.isFavorite = it->second.isFavorite;
        s.favoriteCount = it->second.favoriteCount;
        s.playCount = it->second.playCount;
      }
  WriteLibraryCacheJson();
}

AddResult AddMusicFolder(const std::string& text) {
  if (text.empty()) return AddResult::Nothing;
  if (text.size() > kMaxPathText) return AddResult::TooLong;
  const std::string key = Lower(text);
  for (const std::string& d : gMusicDirs)
    if (Lower(d) == key) return AddResult::Duplicate;
  gMusicDirs.push_back(text);
  return AddResult::Added;
}

bool ScanMusicFolders() {
  if (gMusicDirs.empty()) return false;
  rawMIDI = 50;
  rawMP3 = 50;
  rawTracker = 50;
  rawRadio = 20;
  gMusicFoldersInUse = 1;
  StopAllHandles();
  RescanKeepingSongMarks();
  SaveSettings();
  UpdateLibraryStats();
  ImportFavoriteMusicCif();
  MergeSongFavs(gSongFavTable.data(), static_cast<int32_t>(gSongFavTable.size()));
  gFullRedrawRequest = 1;
  StartMusic();
  return true;
}

bool DeleteMusicFolder(int32_t index) {
  gLinkPaused = 1;
  StopAllHandles();
  if (index < 0 || static_cast<size_t>(index) >= gMusicDirs.size()) return false;
  gMusicDirs.erase(gMusicDirs.begin() + index);
  RescanKeepingSongMarks();
  SaveSettings();
  UpdateLibraryStats();
  return true;
}

void ClearSoundFontFolder() {
  gSoundFontFolder.clear();
  WriteConfigJson();
}

void ClearGameFolder() {
  gGameFolder.clear();
  WriteConfigJson();
}

AddResult AddStation(const std::string& url) {
  if (url.empty()) return AddResult::Nothing;
  if (url.size() > kMaxPathText) return AddResult::TooLong;
  const std::string key = Lower(url);
  for (const Station& s : gStations)
    if (Lower(s.url) == key) return AddResult::Duplicate;
  gStations.push_back(Station{"", url, 0, 0});
  gStationCount = static_cast<int32_t>(gStations.size());
  return AddResult::Added;
}

bool DeleteStation(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= gStations.size()) return false;
  gStations.erase(gStations.begin() + index);
  gStationCount = static_cast<int32_t>(gStations.size());
  return true;
}

std::string StationLine(size_t index) {
  if (index >= gStations.size()) return "";
  return gStations[index].name + " - " + gStations[index].url;
}

bool ProbeStation(const std::string& url, StationAnswer& answer) {
  curl_global_init(CURL_GLOBAL_ALL);
  Probe probe{&answer};
  bool ok = false;
  if (CURL* curl = curl_easy_init()) {
    curl_slist* headers = curl_slist_append(nullptr, "Icy-MetaData: 1");
    // SHOUTcast servers answer "ICY 200 OK" for a status line.
    curl_slist* aliases = curl_slist_append(nullptr, "ICY 200 OK");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kStationTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kStationTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_HTTP09_ALLOWED, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_HTTP200ALIASES, aliases);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &probe);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    ok = (code == CURLE_OK || code == CURLE_WRITE_ERROR) && status >= 200 && status <= 299 &&
         (probe.audio || !answer.icy.empty());
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    curl_slist_free_all(aliases);
  }
  curl_global_cleanup();
  return ok;
}

void TestStation(size_t index, std::vector<std::string>& errors) {
  if (index >= gStations.size()) return;
  const std::string url = gStations[index].url;
  StationAnswer answer;
  if (!ProbeStation(url, answer)) {
    errors.push_back("Failed to load URL: " + url);
    return;
  }
  ApplyRadioTags(answer.icy.data(), answer.icy.size(), answer.http.data(), answer.http.size(), "");
  if (!gRadioName.empty()) gStations[index].name = gRadioName;
  else errors.push_back("Failed to get radio info for URL: " + url);
}

}  // namespace sonavox
