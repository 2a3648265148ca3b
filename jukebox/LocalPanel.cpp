// What the jukebox panel of the game's own engine adds: the statistics block
// above the body, the sound-font row, the playlist step and the category
// path of a song.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/AlphaBlit.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "jukebox/SoundFonts.h"
#include "jukebox/PanelParts.h"
#include "jukebox/Playback.h"
#include "jukebox/SongChoice.h"
#include "jukebox/jukebox.h"
#include "platform/Files.h"
#include "platform/Mixer.h"

// Draws the sound-font strip and the statistics block at offsets from the shared panel position,
// steps through sound fonts and playlists, and shortens song paths for display. Nearly all state
// is global and shared with the playback and song-choice code, so the drawing reads whatever holds
// at that moment. A click on the strip goes from RunSoundFontRow to StepSoundFont, which swaps the
// font under both music streams. NextJukeboxPlaylist sets mode, folder and filter first and only
// then asks for the next song, which is chosen by them.
float gLastAppliedMusicVolume = 0.5f;
char gNowPlayingFolder[kNowPlayingFolderSize] = {};
int32_t gFavoritesCycleGame = 0;

namespace jbx {

namespace {

constexpr int kWhite = 0;

// Read afresh at each use, so everything placed from X() and Y() follows the panel when it moves.
int X() { return gJukeboxPanelPos[0]; }
int Y() { return gJukeboxPanelPos[1]; }

// The volume attribute of a handle in percent; 0 when it cannot be read.
int VolumePercent(uint32_t handle) {
  const float v = plat::GameMixer().Volume(handle);
  // Written as !(v >= 0) so that NaN fails along with negative values; the isfinite test then
  // stops infinity before the cast to int. The cast cuts rather than rounds: 0.756 reads as 75.
  if (handle == 0 || !(v >= 0.0f) || !std::isfinite(v)) return 0;
  return static_cast<int>(std::trunc(v * 100.0f));
}

// Frees the old fonts, moves the index one place with wrap-around and loads the font found there
// for both streams.
void StepSoundFont(bool forward) {
  plat::Mixer& mixer = plat::GameMixer();
  if (gMidiFontGame) mixer.MidiFontFree(gMidiFontGame);
  // After a successful step both handles hold the same font, so the comparison keeps it from being
  // freed twice.
  if (gMidiFontNextGame && gMidiFontNextGame != gMidiFontGame) mixer.MidiFontFree(gMidiFontNextGame);
  gMidiFontGame = 0;
  gMidiFontNextGame = 0;
  const int32_t count = std::min<int32_t>(gSoundFontCountGame, kMaxSoundFontsGame);
  if (count <= 0) return;
  int32_t index = gSoundFontIndexGame + (forward ? 1 : -1);
  // With 5 fonts, forward from 4 gives 5 and wraps to 0; back from 0 gives -1 and wraps to 4.
  if (index >= count) index = 0;
  if (index < 0) index = count - 1;
  gSoundFontIndexGame = index;
  char name[kSoundFontNameSize];
  std::snprintf(name, sizeof name, "%.*s", kSoundFontNameSize - 1, gSoundFontNamesGame[index]);
  const uint32_t font = mixer.MidiFontInit(plat::ResolvePath(std::string("ZelSound/SoundFonts/") + name));
  // The index has already moved, so when a font fails to load both handles stay 0 and the next
  // click goes on past it.
  if (font == 0) return;
  mixer.MidiStreamSetFont(gMusicStream, font);
  mixer.MidiStreamSetFont(gMusicStreamNext, font);
  gMidiFontGame = font;
  gMidiFontNextGame = font;
}

}  // namespace

// Shows only for MIDI (type 0) while MusicWord() is 1. Away from the pointer it draws the plain
// label and returns; under the pointer it adds a highlight, raises the label 3 pixels and takes
// clicks.
void RunSoundFontRow(const Look& look) {
  if (gSongType != 0 || MusicWord() != 1) return;
  char name[kSoundFontNameSize] = "";
  const int32_t index = gSoundFontIndexGame;
  if (index >= 0 && index < kMaxSoundFontsGame) {
    std::snprintf(name, sizeof name, "%.*s", kSoundFontNameSize - 1, gSoundFontNamesGame[index]);
  }
  char cut[kSoundFontNameSize], label[kSoundFontNameSize + 8];
  CutToFit(cut, name, 23);
  std::snprintf(label, sizeof label, "<< %s >>", cut);
  const Rect strip = SoundFontStripBox();
  NotePressable("sound-font strip", "jukebox panel", strip);
  if (!Over(strip.left, strip.top, strip.Width(), strip.Height())) {
    Text(label, X() + 55, Y() - 15, 222, 15, -11, look.text, TitleStripVeil(look));
    return;
  }
  LayerUnder(look, kColourB, kWhite, strip.left, strip.top, strip.Width(), strip.Height(), gJukeboxPanelAlpha);
  Text(label, X() + 55, Y() - 18, 222, 15, -11, kWhite, TitleStripVeil(look));
  if (gMouseReleased && (gMouseButtons[0] || gMouseButtons[1])) {
    // Cleared before stepping, so that code testing it later does not act on the same press. The
    // left button steps forward, the right one back, and both together forward.
    gMouseReleased = 0;
    NotePressTaken("sound-font strip", "jukebox panel", strip);
    StepSoundFont(gMouseButtons[0] != 0);
  }
}

// One row short of the body, where the seek slider's arrows begin.
Rect SoundFontStripBox() { return Rect{X() + 52, Y() - 20, X() + 52 + 178, Y() - 1}; }

void RunStatistics(const Look& look) {
  const int x = X(), y = Y() - 82;
  NoteShown(x, y, 230, 65);
  Layer(x, y, 230, 62, look.a, look.border, gJukeboxPanelAlpha);
  // Reaches 3 pixels below the 62-pixel box, to Y() - 17, and so passes under the top of the
  // sound-font strip at Y() - 20.
  Layer(x, y, 230, 65, look.backdrop, look.border, gJukeboxPanelAlpha2);
  DrawRoundedBox(gBackBuffer, x, y, 230, 62, look.backdrop, look.border, 35, 255, 10, 0, gAlphaBlitMethod);
  const int32_t songs = gMidiSongCountGame + gTrackerSongCountGame + gMp3SongCountGame;
  char line[128];
  if (Over(x + 4, Y() - 81, 230, 15)) {
    // With the pointer on this line it shows the size of the last pick list and its share of all
    // songs: 30 of 200 reads 15%. No songs gives 0, which avoids dividing by zero.
    std::snprintf(line, sizeof line, "Favs: %d | Songs: %d | %.0f%% | %d", gLastPickListSizeGame, songs,
                  songs == 0 ? 0.0 : gLastPickListSizeGame * 100.0 / songs, 0);
  } else {
    std::snprintf(line, sizeof line, "%d Favorite songs out of %d", gFavoriteSongCountGame, songs);
  }
  Text(line, x + 4, Y() - 81, 230, 15, -11, look.text);

  // An out-of-range song type falls back to 0, since it indexes the three tables below; their
  // order must stay MIDI, MP3, tracker.
  const int type = gSongType >= 0 && gSongType <= 2 ? gSongType : 0;
  static const char* const kSongs[3] = {"MIDI Songs: %d", "MP3 Songs:  %d", "MOD Songs:  %d"};
  static const char* const kPlaylists[3] = {"MIDI Playlist:%d", "MP3 Playlist: %d", "MOD Playlist: %d"};
  const int32_t counts[3] = {gMidiSongCountGame, gMp3SongCountGame, gTrackerSongCountGame};
  std::snprintf(line, sizeof line, kSongs[type], counts[type]);
  Text(line, x + 4, Y() - 69, 150, 15, -11, look.text);
  // Nothing keeps a per-type playlist count: it reads 0.
  std::snprintf(line, sizeof line, kPlaylists[type], 0);
  Text(line, x + 134, Y() - 69, 150, 15, -11, look.text);

  // The position is added only while it is behind the end of the history: 12 played at position 9
  // reads "Songs Played: 12 (9)".
  if (gHistoryPosGame < gHistoryCountGame) {
    std::snprintf(line, sizeof line, "Songs Played: %d (%d)", gHistoryCountGame, gHistoryPosGame);
  } else {
    std::snprintf(line, sizeof line, "Songs Played: %d", gHistoryCountGame);
  }
  Text(line, x + 4, Y() - 57, 150, 15, -11, look.text);
  // Tracker songs have their own pair of streams; MIDI and MP3 share the music pair.
  const bool tracker = gSongType == 2;
  std::snprintf(line, sizeof line, "V1: %d%%", VolumePercent(tracker ? gTrackerStream : gMusicStream));
  Text(line, x + 134, Y() - 57, 150, 15, -11, look.text);
  std::snprintf(line, sizeof line, "V2: %d%%", VolumePercent(tracker ? gTrackerStreamNext : gMusicStreamNext));
  Text(line, x + 184, Y() - 57, 150, 15, -11, look.text);

  if (type == 0) {
    std::snprintf(line, sizeof line, "S Font Cange Per Song: %d", gSongsPerSoundFontGame);
    Text(line, x + 4, Y() - 45, 150, 15, -11, look.text);
    RunIntSlider(50, x + 158, Y() - 36, 50, 0, 99, &gSongsPerSoundFontGame, 4);
  } else {
    Text(type == 1 ? "Song Path: ZelSound\\Mp3 Songs\\..." : "Song Path: ZelSound\\Tracker Songs\\...", x + 4,
         Y() - 45, 250, 15, -11, look.text);
  }
  char category[48];
  GetCategoryName(category, gJukeboxSongPath, 43);
  Text(category, x + 4, Y() - 33, 250, 15, -10, look.text);
}

}  // namespace jbx

// With two folders, repeated calls go from all songs (mode 0, folder 0) to folder 1, then modes 1,
// 2 and 3, and back to mode 0, folder 0.
void NextJukeboxPlaylist() {
  switch (gPlaylistModeGame) {
    case 1:
      gPlaylistModeGame = 2;
      gFavoritesFilterGame = 1;
      break;
    case 2:
      gPlaylistModeGame = 3;
      gFavoritesFilterGame = 2;
      break;
    case 3:
      gPlaylistModeGame = 0;
      gPlaylistFolderGame = 0;
      gPlaylistSongGame = -1;
      break;
    case 0:
      ++gPlaylistFolderGame;
      gPlaylistSongGame = -1;
      if (gPlaylistFolderGame >= static_cast<int32_t>(gMusicLibrary.folders.size())) {
        gPlaylistFolderGame = 0;
        gPlaylistSongGame = -1;
        gPlaylistModeGame = 1;
        gFavoritesFilterGame = 0;
      }
      break;
    default: break;
  }
  PlayNextJukeboxSong();
}

// Empties out first, so a null path or a maximum below 3 leaves an empty string. "ZelSound/MIDI
// Songs/Games/a.mid" gives "Games/a.mid".
void GetCategoryName(char* out, const char* path, int maximum) {
  if (!out) return;
  out[0] = 0;
  if (!path || maximum < 3) return;
  const char* text = nullptr;
  for (const char* category : {"MIDI Songs", "Mp3 Songs", "Tracker Songs"}) {
    if (const char* at = std::strstr(path, category)) {
      text = at + std::strlen(category);
      // Stepped over only if present, so a path ending in the category name stays on its
      // terminator.
      if (*text) ++text;  // the separator
      break;
    }
  }
  char whole[256];
  std::snprintf(whole, sizeof whole, "%s", text ? text : path);
  const size_t length = std::strlen(whole);
  if (length > static_cast<size_t>(maximum)) {
    std::memcpy(out, whole, static_cast<size_t>(maximum - 3));
    // Four bytes take the terminator along. For a maximum of 43, 40 characters are kept and the
    // result is exactly 43 long.
    std::memcpy(out + maximum - 3, "...", 4);
  } else {
    std::memcpy(out, whole, length + 1);
  }
}
