/*
 * Turns the music player's state into bytes or text and back. The song info is binary: two titles
 * with their lengths in front, then a fixed block that is written whole but read field by field.
 * The library cache and the favourites are text with CRLF line ends, and the cache is read back by
 * line position alone, so writer and parser must keep the same order. The two readers fill the
 * caller's object as they go, and what was read before a failure stays there.
 */
#include "platform/MusicLink.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// Little-endian on every machine the programs run on: the block is copied as
// it stands.
static_assert(sizeof(double) == 8 && sizeof(float) == 4);

// Lowest byte first whatever the machine: 0x0102 goes out as 02 01 00 00. GetU32 is its inverse.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A field added to the block needs a line here for sending and one in kBlockFields for receiving.
SongInfoBlock BlockOf(const SongInfoRecord& r) {
  SongInfoBlock b;
  b.positionSeconds = r.positionSeconds;
  b.lengthBytes = r.lengthBytes;
  b.lengthSeconds = r.lengthSeconds;
  b.positionBytes = r.positionBytes;
  b.volume = r.volume;
  b.favoriteCount = r.favoriteCount;
  b.FADE_DURATION_MS = r.FADE_DURATION_MS;
  b.rawFav = r.rawFav;
  b.rawMIDI = r.rawMIDI;
  b.rawMP3 = r.rawMP3;
  b.rawTracker = r.rawTracker;
  b.rawRadio = r.rawRadio;
  b.songsBeforeSoundfontChange = r.songsBeforeSoundfontChange;
  b.songPlayDurationMin = r.songPlayDurationMin;
  b.songPlayDurationMax = r.songPlayDurationMax;
  b.iSongPlayDurationMin = r.iSongPlayDurationMin;
  b.iSongPlayDurationMax = r.iSongPlayDurationMax;
  b.songIndex = r.songIndex;
  b.playlistIndex = r.playlistIndex;
  b.playEndTime = r.playEndTime;
  b.startPosition = r.startPosition;
  b.playlistMode = r.playlistMode;
  return b;
}

// One field of the block: where it lies and where it goes in the record.
struct BlockField {
  size_t offset;
  size_t width;
  void (*take)(SongInfoRecord&, const uint8_t*);
};

// Copies through memcpy because the titles before the block can have any length, so the field may
// lie unaligned.
template <typename T, T SongInfoRecord::*member>
void Take(SongInfoRecord& r, const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  r.*member = v;
}

// One name supplies both the offset in the block and the member of the record. A type that differs
// from the record's member does not compile.
#define PLAT_FIELD(type, name) \
  BlockField { offsetof(SongInfoBlock, name), sizeof(type), &Take<type, &SongInfoRecord::name> }

// The order counts when data is cut short: fields are taken from the top until one does not fit.
const BlockField kBlockFields[] = {
    PLAT_FIELD(double, positionSeconds),
    PLAT_FIELD(uint64_t, lengthBytes),
    PLAT_FIELD(double, lengthSeconds),
    PLAT_FIELD(uint64_t, positionBytes),
    PLAT_FIELD(float, volume),
    PLAT_FIELD(int32_t, favoriteCount),
    PLAT_FIELD(int32_t, FADE_DURATION_MS),
    PLAT_FIELD(int32_t, rawFav),
    PLAT_FIELD(int32_t, rawMIDI),
    PLAT_FIELD(int32_t, rawMP3),
    PLAT_FIELD(int32_t, rawTracker),
    PLAT_FIELD(int32_t, rawRadio),
    PLAT_FIELD(int32_t, songsBeforeSoundfontChange),
    PLAT_FIELD(int32_t, songPlayDurationMin),
    PLAT_FIELD(int32_t, songPlayDurationMax),
    PLAT_FIELD(int32_t, iSongPlayDurationMin),
    PLAT_FIELD(int32_t, iSongPlayDurationMax),
    PLAT_FIELD(int32_t, songIndex),
    PLAT_FIELD(int32_t, playlistIndex),
    PLAT_FIELD(double, playEndTime),
    PLAT_FIELD(double, startPosition),
    PLAT_FIELD(int32_t, playlistMode),
};
#undef PLAT_FIELD

// A title: its u32 length, then its bytes. False (the title untouched) when
// the bytes end first.
bool TakeTitle(const uint8_t* data, size_t size, size_t* pos, std::string* title) {
  // The position never passes the size, so these unsigned subtractions cannot wrap.
  if (size - *pos < 4) return false;
  const uint32_t length = GetU32(data + *pos);
  // Subtracting from what is left, rather than adding to the length, keeps a huge length from
  // overflowing. With 10 bytes left and a length of 7, 6 < 7 and the title is refused.
  if (size - *pos - 4 < length) return false;  // longer than what is left: a short read
  title->assign(reinterpret_cast<const char*>(data + *pos + 4), length);
  *pos += 4 + static_cast<size_t>(length);
  return true;
}

// A whole line as a decimal int32 (blanks around it allowed).
bool ParseInt32(std::string_view line, int32_t* out) {
  // strtoll needs a terminating zero, which a view into a larger text does not have.
  std::string text(line);
  const char* s = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(s, &end, 10);
  // Refuses a line without digits, then a value too big for long long, then one too big for int32.
  if (end == s || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Anything but blanks after the number fails the line, so "12x" is not read as 12.
  if (*end != '\0') return false;
  *out = static_cast<int32_t>(v);
  return true;
}

void PutLine(std::string& out, std::string_view text) {
  out.append(text);
  out.append("\r\n");
}

}  // namespace

// Lengths count bytes, not characters. Titles of 3 and 5 bytes put the block at offset 4 + 3 + 4 +
// 5 = 16.
std::string EncodeSongInfo(const SongInfoRecord& record) {
  std::string out;
  out.reserve(8 + record.title1.size() + record.title2.size() + sizeof(SongInfoBlock));
  PutU32(out, static_cast<uint32_t>(record.title1.size()));
  out += record.title1;
  PutU32(out, static_cast<uint32_t>(record.title2.size()));
  out += record.title2;
  const SongInfoBlock block = BlockOf(record);
  out.append(reinterpret_cast<const char*>(&block), sizeof block);
  return out;
}

// Bytes after the last field are ignored, so a longer block still decodes.
bool DecodeSongInfo(const uint8_t* data, size_t size, SongInfoRecord& record) {
  size_t pos = 0;
  if (!TakeTitle(data, size, &pos, &record.title1)) return false;
  if (!TakeTitle(data, size, &pos, &record.title2)) return false;
  for (const BlockField& f : kBlockFields) {
    // Checked for each field, so a shortened block still delivers the fields ahead of the first
    // one that is cut off.
    if (size - pos < f.offset + f.width) return false;
    f.take(record, data + pos + f.offset);
  }
  return true;
}

// Five lines for a folder and five for each of its songs, so a folder with two songs takes 15. The
// count written is the size of the song list, not songCount. Names and paths must hold no line
// breaks, as these would shift every line after them.
std::string FormatLibraryCache(const std::vector<LinkFolder>& folders) {
  std::string out;
  for (const LinkFolder& f : folders) {
    PutLine(out, f.name);
    PutLine(out, std::to_string(f.iRadioMode));
    PutLine(out, std::to_string(f.favoriteCount));
    PutLine(out, std::to_string(f.isFavorite));
    PutLine(out, std::to_string(f.songs.size()));
    for (const LinkSong& s : f.songs) {
      PutLine(out, s.path);
      PutLine(out, std::to_string(s.isFavorite));
      PutLine(out, std::to_string(s.playCount));
      PutLine(out, std::to_string(s.favoriteCount));
      PutLine(out, std::to_string(s.musicType));
    }
  }
  return out;
}

// Folders are appended to what the vector already holds. Parsing stops at the first bad or absent
// line, since the lines after it could no longer be told apart.
bool ParseLibraryCache(std::string_view text, std::vector<LinkFolder>& folders) {
  const std::vector<std::string_view> lines = SplitTextLines(text);
  size_t at = 0;
  // Uses up its line even when the number is bad; the && chains below then stop, leaving the later
  // fields alone.
  auto number = [&](int32_t* out) { return at < lines.size() && ParseInt32(lines[at++], out); };
  while (at < lines.size()) {
    LinkFolder folder;
    folder.name = std::string(lines[at++]);
    int32_t count = 0;
    bool ok = number(&folder.iRadioMode) && number(&folder.favoriteCount) &&
              number(&folder.isFavorite) && number(&count);
    for (int32_t i = 0; ok && i < count; ++i) {
      if (at >= lines.size()) {
        ok = false;
        break;
      }
      LinkSong song;
      song.path = std::string(lines[at++]);
      ok = number(&song.isFavorite) && number(&song.playCount) && number(&song.favoriteCount) &&
           number(&song.musicType);
      // A song cut off in the middle is dropped, while the whole ones before it stay.
      if (ok) folder.songs.push_back(std::move(song));
    }
    // Promises no more songs than were read: a count of 5 with three whole songs gives 3, and a
    // negative count gives 0.
    folder.songCount = std::max<int32_t>(0, std::min<int32_t>(count, static_cast<int32_t>(folder.songs.size())));
    // The broken folder is kept as well, before the failure is reported.
    folders.push_back(std::move(folder));
    if (!ok) return false;
  }
  return true;
}

// Types outside 0..2, negative ones included, give 0.
int32_t SongFavType(int32_t musicType) {
  return musicType == 0 ? 1 : musicType == 1 ? 3 : musicType == 2 ? 4 : 0;
}

std::string FormatSongFavs(const std::vector<SongFav>& table) {
  std::string out;
  for (const SongFav& f : table) {
    out += std::to_string(f.songType) + ' ' + std::to_string(f.songIndex) + ' ' +
           std::to_string(f.plistIndex) + ' ' + std::to_string(f.favoriteCount) + ' ';
    // The path ends the line, so spaces in it cannot be mistaken for the separators between the
    // numbers. strnlen stops at the array's end when the path fills it without a terminator.
    PutLine(out, std::string_view(f.songPath, strnlen(f.songPath, sizeof f.songPath)));
  }
  return out;
}

// The views point into the given text, which must outlive them. Empty lines inside are kept, but a
// final line break starts no further line: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = next;
  }
  return lines;
}

// Either slash separates, whichever comes last: "a/b\c.mp3" gives "c.mp3". A path ending in a
// separator gives an empty name.
std::string_view FileNameOfLinkPath(std::string_view path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace plat
