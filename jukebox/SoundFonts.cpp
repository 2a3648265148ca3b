/*
 * Fills a fixed table with the .sf2 names of one folder, then draws from it to put a new font on
 * the MIDI stream of the song just started. The listing has to run before a swap can happen, since
 * a count of 0 means no change is ever due. Each of the two streams has its own font handle, so
 * replacing one leaves the font of the other, possibly still fading, alone.
 */
#include "jukebox/SoundFonts.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "musiccore/FontRotation.h"
#include "platform/Files.h"
#include "platform/Mixer.h"
#include "platform/Random.h"

char gSoundFontNamesGame[kMaxSoundFontsGame][kSoundFontNameSize] = {};
int32_t gSoundFontCountGame = 0, gSoundFontIndexGame = 0;
uint32_t gMidiFontGame = 0, gMidiFontNextGame = 0;
int32_t gMidiSinceFontChangeGame = 0;

namespace {

// Case is ignored, so "A.SF2" counts; the length test keeps the subtraction below from wrapping.
bool IsFontName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".sf2";
}

// Zeroes the handle through the reference, so a second call does nothing.
void FreeFont(uint32_t& font) {
  if (font != 0) plat::GameMixer().MidiFontFree(font);
  font = 0;
}

}  // namespace

void ListSoundFonts() {
  std::memset(gSoundFontNamesGame, 0, sizeof gSoundFontNamesGame);
  gSoundFontCountGame = 0;
  for (const plat::FolderEntry& e : plat::ListFolder(plat::ResolvePath(kSoundFontFolderGame))) {
    if (gSoundFontCountGame >= kMaxSoundFontsGame) break;
    if (e.isFolder || !IsFontName(e.name)) continue;
    std::snprintf(gSoundFontNamesGame[gSoundFontCountGame], kSoundFontNameSize, "%s", e.name.c_str());
    ++gSoundFontCountGame;
  }
}

void SoundFontPathGame(int32_t index, char* out, int size) {
  if (size <= 0) return;
  // An index outside the table gives the folder path with a bare trailing slash.
  const char* name = index >= 0 && index < kMaxSoundFontsGame ? gSoundFontNamesGame[index] : "";
  std::snprintf(out, static_cast<size_t>(size), "%s/%s", kSoundFontFolderGame, name);
}

void SwapSoundFont() {
  if (!musiccore::FontChangeDue(gMidiSinceFontChangeGame, gSongsPerSoundFontGame, gSoundFontCountGame)) return;
  // Reset before loading: after a failed load the old font stays and a full count must pass before
  // the next try.
  gMidiSinceFontChangeGame = 0;
  const int32_t index = musiccore::FontIndexOf(plat::Random() % gSoundFontCountGame, gSoundFontCountGame);
  gSoundFontIndexGame = index;
  // Room for the 19-character folder, the slash, a 255-character name and the terminator: 276 of
  // 288 bytes.
  char path[kSoundFontNameSize + 32];
  SoundFontPathGame(index, path, static_cast<int>(sizeof path));
  plat::Mixer& mixer = plat::GameMixer();
  const uint32_t font = mixer.MidiFontInit(plat::ResolvePath(path));
  if (font == 0) {
    std::printf("Error loading sound font from %s: %u\n", path, static_cast<unsigned>(plat::Mixer::LastError()));
    return;
  }
  // The new song sits in gMusicStream when the side is 1 (it flips after).
  const bool main = musiccore::NewSongOnMainSide(gJukeboxSide);
  uint32_t& side = main ? gMidiFontGame : gMidiFontNextGame;
  // Leaves the side at 0, so a failure below keeps no handle to a freed font.
  FreeFont(side);
  const uint32_t stream = main ? gMusicStream : gMusicStreamNext;
  if (!mixer.MidiStreamSetFont(stream, font)) {
    std::printf(main ? "Error setting sound font for midiStream: %u\n" : "Error setting sound font for midiStreamNext: %u\n",
                static_cast<unsigned>(plat::Mixer::LastError()));
    mixer.MidiFontFree(font);
    return;
  }
  side = font;
  // The main font is also the default of the MIDI streams to come.
  if (main) mixer.MidiStreamSetFont(0, font);
}

void FreeSoundFontsGame() {
  FreeFont(gMidiFontGame);
  FreeFont(gMidiFontNextGame);
}
