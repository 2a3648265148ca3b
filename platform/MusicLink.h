#pragma once
// The files through which the game and its companion program Sonavox meet in
// the game folder: the now-playing record songInfo.txt, the library cache
// MusicLibraryCache.txt and the favourites SongFavs.txt. Both programs write
// and read them with the code here, so the layouts are given once.
//
// Text files end their lines in CR LF; readers also take LF.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// songInfo.txt: L1, title1, L2, title2 and then this fixed block of 112
// bytes, little-endian and without padding (B = 8 + L1 + L2 is where it
// starts).
#pragma pack(push, 1)
struct SongInfoBlock {
  double positionSeconds;
  uint64_t lengthBytes;
  double lengthSeconds;
  uint64_t positionBytes;
  float volume;
  int32_t favoriteCount;
  int32_t FADE_DURATION_MS;
  int32_t rawFav;
  int32_t rawMIDI;
  int32_t rawMP3;
  int32_t rawTracker;
  int32_t rawRadio;
  int32_t songsBeforeSoundfontChange;
  int32_t songPlayDurationMin;
  int32_t songPlayDurationMax;
  int32_t iSongPlayDurationMin;
  int32_t iSongPlayDurationMax;
  int32_t songIndex;
  int32_t playlistIndex;
  double playEndTime;
  double startPosition;
  int32_t playlistMode;
};
#pragma pack(pop)
static_assert(sizeof(SongInfoBlock) == 112);
static_assert(offsetof(SongInfoBlock, positionSeconds) == 0);
static_assert(offsetof(SongInfoBlock, lengthBytes) == 8);
static_assert(offsetof(SongInfoBlock, lengthSeconds) == 16);
static_assert(offsetof(SongInfoBlock, positionBytes) == 24);
static_assert(offsetof(SongInfoBlock, volume) == 32);
static_assert(offsetof(SongInfoBlock, favoriteCount) == 36);
static_assert(offsetof(SongInfoBlock, FADE_DURATION_MS) == 40);
static_assert(offsetof(SongInfoBlock, rawFav) == 44);
static_assert(offsetof(SongInfoBlock, rawMIDI) == 48);
static_assert(offsetof(SongInfoBlock, rawMP3) == 52);
static_assert(offsetof(SongInfoBlock, rawTracker) == 56);
static_assert(offsetof(SongInfoBlock, rawRadio) == 60);
static_assert(offsetof(SongInfoBlock, songsBeforeSoundfontChange) == 64);
static_assert(offsetof(SongInfoBlock, songPlayDurationMin) == 68);
static_assert(offsetof(SongInfoBlock, songPlayDurationMax) == 72);
static_assert(offsetof(SongInfoBlock, iSongPlayDurationMin) == 76);
static_assert(offsetof(SongInfoBlock, iSongPlayDurationMax) == 80);
static_assert(offsetof(SongInfoBlock, songIndex) == 84);
static_assert(offsetof(SongInfoBlock, playlistIndex) == 88);
static_assert(offsetof(SongInfoBlock, playEndTime) == 92);
static_assert(offsetof(SongInfoBlock, startPosition) == 100);
static_assert(offsetof(SongInfoBlock, playlistMode) == 108);

// What plays in Sonavox, as both programs hold it in memory: the two title
// lines and the fields of the fixed block, in its order.
struct SongInfoRecord {
  std::string title1;
  std::string title2;
  double positionSeconds = 0.0;
  uint64_t lengthBytes = 0;
  double lengthSeconds = 0.0;
  uint64_t positionBytes = 0;
  float volume = 0.0f;
  int32_t favoriteCount = 0;
  int32_t FADE_DURATION_MS = 0;
  int32_t rawFav = 0;
  int32_t rawMIDI = 0;
  int32_t rawMP3 = 0;
  int32_t rawTracker = 0;
  int32_t rawRadio = 0;
  int32_t songsBeforeSoundfontChange = 0;
  int32_t songPlayDurationMin = 0;
  int32_t songPlayDurationMax = 0;
  int32_t iSongPlayDurationMin = 0;
  int32_t iSongPlayDurationMax = 0;
  int32_t songIndex = 0;
  int32_t playlistIndex = 0;
  double playEndTime = 0.0;
  double startPosition = 0.0;
  int32_t playlistMode = 0;
};

// The bytes of songInfo.txt for the record.
std::string EncodeSongInfo(const SongInfoRecord& record);
// Reads the bytes into the record field by field. Where the bytes end before
// a field is whole, reading stops: the fields before keep their new values,
// that field and every later one (a title whose bytes are not all there, too)
// keep what they had. Returns true when every field was read.
bool DecodeSongInfo(const uint8_t* data, size_t size, SongInfoRecord& record);

// One song and one folder (a playlist) of MusicLibraryCache.txt.
struct LinkSong {
  std::string path;
  int32_t isFavorite = 0;
  int32_t playCount = 0;
  int32_t favoriteCount = 0;
  int32_t musicType = -1;  // 0 MIDI, 1 MP3, 2 tracker
};
struct LinkFolder {
  std::string name;
  std::vector<LinkSong> songs;
  int32_t songCount = 0;
  int32_t iRadioMode = 0;
  int32_t favoriteCount = 0;
  int32_t isFavorite = 0;
};

// The text of MusicLibraryCache.txt: per folder its name, iRadioMode,
// favoriteCount, isFavorite and the number of its songs, then per song its
// path, isFavorite, playCount, favoriteCount and musicType, a line each.
std::string FormatLibraryCache(const std::vector<LinkFolder>& folders);
// Appends the folders of the text. Reading ends at the first value that
// cannot be read (a damaged file): the folder being read is kept with the
// songs read so far, and the result is false. A folder's songCount is the
// count the file gives, held to the songs actually read.
bool ParseLibraryCache(std::string_view text, std::vector<LinkFolder>& folders);

// The favourite record both programs share (SongFavs.txt, favorite.json),
// little-endian, 276 bytes.
struct SongFav {
  int32_t songType;  // 1 MIDI, 3 MP3, 4 Tracker, 0 other
  int32_t songIndex;
  int32_t plistIndex;
  int32_t favoriteCount;
  char songPath[260];  // NUL-terminated, at most 259 characters
};
static_assert(sizeof(SongFav) == 276);
static_assert(offsetof(SongFav, songType) == 0);
static_assert(offsetof(SongFav, songIndex) == 4);
static_assert(offsetof(SongFav, plistIndex) == 8);
static_assert(offsetof(SongFav, favoriteCount) == 12);
static_assert(offsetof(SongFav, songPath) == 16);

// songType of a song's musicType: 0 -> 1, 1 -> 3, 2 -> 4, anything else 0.
int32_t SongFavType(int32_t musicType);
// The text of SongFavs.txt: a line per record, "songType songIndex plistIndex
// favoriteCount songPath".
std::string FormatSongFavs(const std::vector<SongFav>& table);

// The lines of a text file, CR LF or LF, the CR of each dropped; a last line
// without a line end counts, an empty text has no line.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// The file name of a path: the text after its last '/' or '\' (the whole
// path when it has neither).
std::string_view FileNameOfLinkPath(std::string_view path);

}  // namespace plat
