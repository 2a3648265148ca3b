// The song list under the jukebox panel: the library a page at a time (all
// songs, the favourites, or the songs matching the search text), the playing
// song's row marked, and a clicked row played. The library does not change
// during a run, so each song's display name, category path and lower-case
// texts are made once and kept; the matches of a search text are kept until
// the text changes.
#include "jukebox/SongList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/FrameState.h"
#include "common/ScreenStates.h"
#include "engine/AlphaBlit.h"
#include "engine/Display.h"
#include "engine/Helpers.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/PanelParts.h"
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "tumblix/Arena.h"

uint32_t gPlayRequestPending = 0;
int32_t gPlayRequestFolder = 0, gPlayRequestSong = 0;
int32_t gSongListRows = 15;
SongListShown gSongListShown;

namespace {

using namespace jbx;

constexpr uint16_t kListFill = 0x0841, kWhite565 = 0xFFFF;
constexpr int kWhite = 0;

struct SongNames {
  std::string display;   // GetBaseName at 47
  std::string category;  // GetCategoryName at 45
  std::string lowerDisplay, lowerPath;
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What tells one library from another: its shape and the first and last
// path of each folder.
struct Signature {
  std::vector<size_t> values;
};

// The signature's values of a library, one after another, each handed to
// `take` (false stops them).
template <class Take>
void SignatureValues(const MusicLibrary& library, Take take) {
  std::hash<std::string> hash;
  if (!take(library.folders.size())) return;
  for (const MusicFolder& f : library.folders) {
    if (!take(f.songs.size()) || !take(reinterpret_cast<size_t>(f.songs.data())) ||
        !take(f.songs.empty() ? 0 : hash(f.songs.front().path) ^ (hash(f.songs.back().path) << 1))) {
      return;
    }
  }
}

Signature SignatureOf(const MusicLibrary& library) {
  Signature s;
  s.values.reserve(library.folders.size() * 4 + 1);
  SignatureValues(library, [&s](size_t v) {
    s.values.push_back(v);
    return true;
  });
  return s;
}

// Whether the library has the signature, read without making one (the list
// looks every frame).
bool HasSignature(const MusicLibrary& library, const Signature& signature) {
  size_t k = 0;
  bool same = true;
  SignatureValues(library, [&](size_t v) {
    same = k < signature.values.size() && signature.values[k++] == v;
    return same;
  });
  return same && k == signature.values.size();
}

struct NameCache {
  Signature signature;
  bool built = false;
  std::vector<std::vector<SongNames>> names;
  std::string search;  // the text the matches are for
  bool searched = false;
  std::vector<SongRef> matches;
};
NameCache gNames;

// The songs a folder shows: its song count held to the songs read.
int32_t SongsIn(const MusicFolder& f) {
  return std::clamp<int32_t>(f.songCount, 0, static_cast<int32_t>(f.songs.size()));
}

void KeepNamesCurrent() {
  if (gNames.built && HasSignature(gMusicLibrary, gNames.signature)) return;
  gNames = NameCache{};
  gNames.signature = SignatureOf(gMusicLibrary);
  gNames.built = true;
  gNames.names.resize(gMusicLibrary.folders.size());
  for (size_t f = 0; f < gMusicLibrary.folders.size(); ++f) {
    const MusicFolder& folder = gMusicLibrary.folders[f];
    auto& names = gNames.names[f];
    names.resize(folder.songs.size());
    for (size_t s = 0; s < folder.songs.size(); ++s) {
      char display[256], category[48];
      GetBaseName(folder.songs[s].path.c_str(), display, sizeof display, 47);
      GetCategoryName(category, folder.songs[s].path.c_str(), 45);
      names[s].display = display;
      names[s].category = category;
      names[s].lowerDisplay = Lower(display);
      names[s].lowerPath = Lower(folder.songs[s].path);
    }
  }
}

// The matches of the text, by the rule of the title search: an empty text,
// or one starting with a blank or '_', matches every song; otherwise the
// lower-case text within the lower-case display name or path.
const std::vector<SongRef>& MatchesOf(const char* text) {
  if (gNames.searched && gNames.search == text) return gNames.matches;
  gNames.search = text;
  gNames.searched = true;
  gNames.matches.clear();
  const bool every = text[0] == 0 || text[0] == ' ' || text[0] == '_';
  const std::string word = Lower(text);
  for (size_t f = 0; f < gMusicLibrary.folders.size(); ++f) {
    const int32_t n = SongsIn(gMusicLibrary.folders[f]);
    for (int32_t s = 0; s < n; ++s) {
      const SongNames& names = gNames.names[f][s];
      if (every || names.lowerDisplay.find(word) != std::string::npos ||
          names.lowerPath.find(word) != std::string::npos) {
        gNames.matches.push_back({static_cast<int32_t>(f), s});
      }
    }
  }
  return gNames.matches;
}

// The list's name in the press record.
constexpr const char* kPressPanel = "song list";
const char* const kRowNames[16] = {"song row 1",  "song row 2",  "song row 3",  "song row 4",
                                   "song row 5",  "song row 6",  "song row 7",  "song row 8",
                                   "song row 9",  "song row 10", "song row 11", "song row 12",
                                   "song row 13", "song row 14", "song row 15", "song row"};

// One row; true when the call ends (a command went to Sonavox).
bool Row(const Look& colours, int x0, int k, int32_t f, int32_t s) {
  const int y = 35 + 30 * k;
  const char* name = kRowNames[std::clamp(k, 0, 15)];
  // The row's one box: drawn, lit under the pointer and pressed in.
  const Rect box{x0, y, x0 + 235, y + 25};
  NotePressable(name, kPressPanel, box);
  const bool hover = Over(box.left, box.top, box.Width(), box.Height());
  if (Clicked(box.left, box.top, box.Width(), box.Height())) {
    NotePressTaken(name, kPressPanel, box);
    if (!gOwnMusicEngine) {
      SendCompanionCommand("PLAY_SONG " + std::to_string(f) + " " + std::to_string(s));
      return true;
    }
    gPlayRequestPending = 1;
    gPlayRequestFolder = f;
    gPlayRequestSong = s;
    PlayNextJukeboxSong();
    gPlayRequestPending = 0;
  }
  const bool playing = f == gSongInfo.playlistIndex && s == gSongInfo.songIndex;
  const int alpha = hover ? 200 : 120;
  const uint16_t fill = Under(colours, playing ? kColourC : kColourD, kWhite, x0, y, 235, 25, alpha, PanelTextShare());
  DrawRoundedBox(gBackBuffer, x0, y, 235, 25, fill, kWhite565, alpha, 255, 0, 1, gAlphaBlitMethod);
  const SongNames& names = gNames.names[f][s];
  Text(names.display.c_str(), x0 + 3, y + 1, 235, 25, -11, kWhite);
  Text(names.category.c_str(), x0 + 3, y + 12, 235, 25, -10, kWhite);
  DrawRoundedBox(gBackBuffer, x0, y, 235, 25, kListFill, kWhite565, 20, 255, 0, 1, gAlphaBlitMethod);
  return false;
}

void Box(int x, int y, int w, int h, uint16_t fill, int alpha) {
  DrawRoundedBox(gBackBuffer, x, y, w, h, fill, kWhite565, alpha, 255, 0, 1, gAlphaBlitMethod);
}

// A box of the page strip in colour C or E, written on in white.
void StripBox(const Look& colours, CycleColour which, int x, int y, int w, int h, int alpha) {
  Box(x, y, w, h, Under(colours, which, kWhite, x, y, w, h, alpha, PanelTextShare()), alpha);
}

}  // namespace

void RunSongList(const char* searchText) {
  if (!searchText) searchText = "";
  // Colours C, D and E as the cycles hold them; every box of the list is
  // written on in white and takes its tint from what lies under it.
  Look colours;
  TakeCycleRgb(colours.cycle);
  AdvanceCycles();
  KeepNamesCurrent();

  const int32_t rows = std::clamp<int32_t>(gSongListRows, 1, 15);
  const auto& folders = gMusicLibrary.folders;
  const int32_t folderCount = static_cast<int32_t>(folders.size());

  // The page of the playing song, when asked and nothing else decides the page.
  if (gSearchTyping == 0 && searchText[0] == 0 && gSongListJumpRequest == 1 && gSongListFavoritesOnly == 0) {
    gSongListJumpRequest = 0;
    int64_t n = gSongInfo.songIndex;
    for (int32_t f = 0; f < gSongInfo.playlistIndex && f < folderCount; ++f) n += SongsIn(folders[f]);
    gSongListPage = static_cast<int32_t>(std::clamp<int64_t>(n / rows, 0, INT32_MAX));
  }

  const int x0 = gArena.screenState == ScreenMainMenu ? gJukeboxPanelPos[0] - 240 : 10;
  Box(x0, 35, 235, 30 * rows, kListFill, 120);
  NoteShown(x0, 35, 235, 30 * rows + 60);

  gSongListShown = {};
  const int64_t first = static_cast<int64_t>(rows) * std::max(gSongListPage, 0);
  int drawn = 0;
  int64_t pages = 0;
  bool full = true;
  if (searchText[0] == 0) {
    int64_t n = 0, total = 0;
    for (int32_t f = 0; f < folderCount && n < first + rows; ++f) {
      const int32_t count = SongsIn(folders[f]);
      for (int32_t s = 0; s < count && n < first + rows; ++s) {
        if (gSongListFavoritesOnly && folders[f].songs[s].isFavorite == 0) continue;
        if (n >= first) {
          if (Row(colours, x0, drawn, f, s)) return;
          ++drawn;
        }
        ++n;
      }
    }
    if (gSongListFavoritesOnly) {
      for (const MusicFolder& folder : folders) {
        for (int32_t s = 0; s < SongsIn(folder); ++s) total += folder.songs[s].isFavorite != 0;
      }
    } else {
      total = gSongCountTotal;
    }
    pages = (total + rows - 1) / rows;
  } else {
    const std::vector<SongRef>& matches = MatchesOf(searchText);
    const int64_t size = static_cast<int64_t>(matches.size());
    for (int64_t i = first; i < size && drawn < rows; ++i) {
      if (Row(colours, x0, drawn, matches[i].folder, matches[i].song)) return;
      ++drawn;
    }
    full = drawn == rows;
    const int64_t seen = full ? first + rows : size;
    pages = (seen + rows - 1) / rows;
  }

  gSongListShown = {drawn, pages, full};

  // The page strip: "previous", the page count and "next" side by side,
  // each in its one box, drawn, lit under the pointer and pressed in.
  const int y1 = 35 + 30 * rows, y2 = y1 + 20, y3 = y1 + 40;
  const Rect previousBox{x0, y1, x0 + 78, y1 + 20}, nextBox{x0 + 156, y1, x0 + 235, y1 + 20};
  const auto over = [](const Rect& r) { return Over(r.left, r.top, r.Width(), r.Height()); };
  const auto clicked = [](const Rect& r) { return Clicked(r.left, r.top, r.Width(), r.Height()); };
  const bool overPrevious = over(previousBox);
  const bool overNext = full && over(nextBox);
  const int idle = overPrevious || overNext ? 230 : 170;
  if (gSongListPage < 1) {
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "<< 1 <<");
  } else {
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "<< %d <<", gSongListPage);
  }
  StripBox(colours, overPrevious ? kColourC : kColourE, x0, y1, 78, 20, overPrevious ? 180 : 170);
  TextCentred(gTextBuffer, x0, y1 + 3, 78, 20, -13, kWhite);
  NotePressable("previous page", kPressPanel, previousBox);
  if (clicked(previousBox)) {
    NotePressTaken("previous page", kPressPanel, previousBox);
    gSongListPage = std::max(gSongListPage - 1, 0);
  }

  std::snprintf(gTextBuffer, sizeof gTextBuffer, ">> %d >>", gSongListPage + 2);
  StripBox(colours, overNext ? kColourC : kColourE, x0 + 156, y1, 79, 20, overNext ? 180 : idle);
  TextCentred(gTextBuffer, x0 + 156, y1 + 3, 79, 20, -13, kWhite);
  if (full) NotePressable("next page", kPressPanel, nextBox);
  if (full && clicked(nextBox) && gSongListPage < INT32_MAX - 2) {
    NotePressTaken("next page", kPressPanel, nextBox);
    ++gSongListPage;
  }

  std::snprintf(gTextBuffer, sizeof gTextBuffer, "%d of %lld", gSongListPage + 1, static_cast<long long>(pages));
  StripBox(colours, kColourE, x0 + 78, y1, 78, 20, idle);
  TextCentred(gTextBuffer, x0 + 78, y1 + 4, 78, 20, -11, kWhite);

  StripBox(colours, kColourE, x0, y2, 235, 20, idle);
  std::snprintf(gTextBuffer, sizeof gTextBuffer, "# Of Songs: %d", rows);
  Text(gTextBuffer, x0 + 3, y2 + 2, 235, 20, -13, kWhite);
  RunIntSlider(62, x0 + 125, y2 + 12, 80, 1, 15, &gSongListRows, 4);

  const bool overFilter = full && Over(x0, y3, 235, 20);
  StripBox(colours, overFilter ? kColourC : kColourE, x0, y3, 235, 20, overFilter ? 180 : idle);
  TextCentred(gSongListFavoritesOnly == 1 ? "<< Favorite Songs Only >>" : "<< All Songs >>", x0, y3 + 3, 235, 20,
              -13, kWhite);
  if (full) NotePressable("song filter", kPressPanel, Rect{x0, y3, x0 + 235, y3 + 20});
  if (full && Clicked(x0, y3, 235, 20)) {
    NotePressTaken("song filter", kPressPanel, Rect{x0, y3, x0 + 235, y3 + 20});
    gSongListFavoritesOnly = gSongListFavoritesOnly ? 0 : 1;
    gSongListPage = 0;
  }
}
