// Sound fonts: the initial choice, rotation, the choice by hand, the font
// test of a stream and the reload of the font list.
#include "sonavox/SoundFonts.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "musiccore/FontRotation.h"
#include "sonavox/Devices.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"

namespace sonavox {

int32_t gSoundFontIndex = 0;
// gMidiFont belongs to musicStream and gMidiFontNext to musicStreamNext; 0 means no font is held.
plat::AudioHandle gMidiFont = 0, gMidiFontNext = 0;
// The font index that rotation last gave each side, used to choose again when a stream turns out
// to have no font.
int32_t gMidiFontIndex = 0, gMidiFontNextIndex = 0;
int32_t gMidiSinceFontChange = 0;

namespace {

// Empty until the first rotation or SeedFontRotation, so a seed given beforehand is kept.
std::optional<std::mt19937> gRotationRng;

// The largest font loaded ahead at the start (a 148 MB General MIDI font is not).
constexpr uintmax_t kPreloadFontBytes = 32u << 20;

// The size must be at least 1, as the upper bound would otherwise fall below 0; the callers check
// for an empty list first.
int32_t DrawIndex(std::mt19937& rng, size_t size) {
  return std::uniform_int_distribution<int32_t>(0, static_cast<int32_t>(size) - 1)(rng);
}

// Clears the caller's handle too, so freeing the same side twice does nothing the second time.
void FreeFont(plat::AudioHandle& font) {
  if (font) AudioMixer().MidiFontFree(font);
  font = 0;
}

int FontErrorCode() { return static_cast<int>(plat::Mixer::LastError()); }

}  // namespace

void StepSoundFont(int delta) {
  const int32_t n = static_cast<int32_t>(gSoundFontFiles.size());
  if (n == 0) {
    ShowError("No soundfont files found.");
    return;
  }
  gSongChanged = 1;
  // The second modulo handles steps below 0: with 5 fonts, index 0 and delta -1, -1 + 5 gives
  // index 4.
  SelectSoundFont(((gSoundFontIndex + delta) % n + n) % n);
}


void SeedFontRotation(uint32_t seed) { gRotationRng.emplace(seed); }

void ChooseInitialSoundFont() {
  gSoundFontFiles = ListSoundFontFiles(gSoundFontFolder);
  if (gSoundFontFiles.empty()) {
    ShowError("No soundfont files found.");
    return;
  }
  // A local generator, so the start's draw takes nothing from the rotation's sequence.
  std::mt19937 rng{std::random_device{}()};
  const int32_t pick = DrawIndex(rng, gSoundFontFiles.size());
  gSoundFontCount = static_cast<int32_t>(gSoundFontFiles.size());
  // Fonts small enough to rotate are loaded once, now, so a rotation reuses them.
  for (const std::string& f : gSoundFontFiles) {
    // With the error code, a file that cannot be measured is skipped instead of throwing.
    std::error_code ec;
    if (std::filesystem::file_size(f, ec) <= kPreloadFontBytes && !ec) AudioMixer().MidiFontPreload(f);
  }
  if (!LoadMidiFont(gSoundFontFiles[static_cast<size_t>(pick)])) ShowError("Failed to load the selected soundfont.");
}

// Loads the new font before freeing the old one, so a failed load leaves the current font in
// place.
bool LoadMidiFont(const std::string& path) {
  plat::Mixer& mixer = AudioMixer();
  const plat::AudioHandle font = mixer.MidiFontInit(path);
  if (font == 0) return false;
  FreeFont(gMidiFont);
  gMidiFont = font;
  // Stream 0 stands for the default that new MIDI streams take over.
  mixer.MidiStreamSetFont(0, font);
  return true;
}

// Has two parts: when a change is due, one side gets a newly drawn font; after that, the current
// MIDI stream is checked for having a font at all. A failure in the first part returns before the
// check.
void RotateSoundFont() {
  if (!gRotationRng) gRotationRng.emplace(std::random_device{}());
  if (gMusicDirs.empty() || gSoundFontFiles.empty()) return;
  if (musiccore::FontChangeDue(gMidiSinceFontChange, songsBeforeSoundfontChange,
                               static_cast<int32_t>(gSoundFontFiles.size()))) {
    plat::Mixer& mixer = AudioMixer();
    const int32_t index = musiccore::FontIndexOf(DrawIndex(*gRotationRng, gSoundFontFiles.size()), gSoundFontCount);
    // Reset before the load, so a font that fails to load starts a new count instead of being
    // tried again at once.
    gMidiSinceFontChange = 0;
    gSoundFontIndex = index;
    const std::string& path = gSoundFontFiles[static_cast<size_t>(index)];
    const plat::AudioHandle font = mixer.MidiFontInit(path);
    if (font == 0) {
      std::printf("Error loading sound font from %s: %u\n", path.c_str(), static_cast<unsigned>(FontErrorCode()));
      return;
    }
    // The new song sits in musicStream when the toggle is 1 (it flips after).
    const bool main = musiccore::NewSongOnMainSide(gSideToggle);
    plat::AudioHandle& side = main ? gMidiFont : gMidiFontNext;
    // Sets the side's handle to 0, and it takes the new font only once the stream has accepted it.
    // On failure the new font is freed below and the side keeps no stale handle.
    FreeFont(side);
    (main ? gMidiFontIndex : gMidiFontNextIndex) = index;
    const plat::AudioHandle stream = main ? musicStream.load() : musicStreamNext.load();
    if (mixer.MidiStreamSetFont(stream, font)) {
      side = font;
    } else {
      std::printf(main ? "Error setting sound font for midiStream: %u\n"
                       : "Error setting sound font for midiStreamNext: %u\n",
                  static_cast<unsigned>(FontErrorCode()));
      mixer.MidiFontFree(font);
      if (main) RestartAudioEngine();
      else ReloadSoundFonts();
      return;
    }
  }
  // Applies only when this song and the one before are both of type 0. SelectSoundFont then
  // replaces the fonts of both sides, not just the one found without.
  if (gSongType == 0 && gPrevSongType == 0) {
    const bool main = gSideToggle != 0;
    const plat::AudioHandle stream = main ? musicStream.load() : musicStreamNext.load();
    if (!StreamHasSoundFont(stream)) SelectSoundFont(main ? gMidiFontIndex : gMidiFontNextIndex);
  }
}

// Gives both sides the same font file and returns 1, or 0 on failure. The old fonts are freed only
// after the new one has loaded, so an invalid index or a failed load changes nothing.
int SelectSoundFont(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(gSoundFontFiles.size())) {
    ShowError("Invalid sound font index.");
    return 0;
  }
  plat::Mixer& mixer = AudioMixer();
  const std::string& path = gSoundFontFiles[static_cast<size_t>(index)];
  const plat::AudioHandle font = mixer.MidiFontInit(path);
  if (font == 0) {
    ShowError("Failed to load the selected soundfont.");
    return 0;
  }
  FreeFont(gMidiFont);
  FreeFont(gMidiFontNext);
  gMidiFont = font;
  // The file is opened a second time so that each side has a handle of its own, which
  // RotateSoundFont can later replace separately.
  gMidiFontNext = mixer.MidiFontInit(path);
  if (musicStream) mixer.MidiStreamSetFont(musicStream, gMidiFont);
  if (musicStreamNext) mixer.MidiStreamSetFont(musicStreamNext, gMidiFontNext);
  gSoundFontIndex = index;
  return 1;
}

bool StreamHasSoundFont(plat::AudioHandle stream) {
  return AudioMixer().MidiStreamFontCount(stream) > 0;
}

// Reads the folder from the configuration again, so a changed path takes effect. Both fonts are
// freed first, so an empty folder or a failed load leaves both handles at 0. On success only the
// musicStream side receives a font.
void ReloadSoundFonts() {
  FreeFont(gMidiFont);
  FreeFont(gMidiFontNext);
  gSoundFontFiles = ListSoundFontFiles(ReadConfigJson().soundFontDirectoryPath);
  if (gSoundFontFiles.empty()) {
    ShowError("No soundfont files found.");
    return;
  }
  std::mt19937 rng{std::random_device{}()};
  const int32_t pick = DrawIndex(rng, gSoundFontFiles.size());
  gSoundFontCount = static_cast<int32_t>(gSoundFontFiles.size());
  const plat::AudioHandle font = AudioMixer().MidiFontInit(gSoundFontFiles[static_cast<size_t>(pick)]);
  if (font == 0) {
    ShowError("Failed to load the selected soundfont.");
    return;
  }
  gMidiFont = font;
  if (musicStream) AudioMixer().MidiStreamSetFont(musicStream, gMidiFont);
}

void FreeSoundFontHandles() {
  FreeFont(gMidiFont);
  FreeFont(gMidiFontNext);
}

// Drops the handles without freeing them, so FreeSoundFontHandles has to run first while fonts are
// loaded.
void ResetSoundFonts() {
  gSoundFontIndex = 0;
  gMidiFont = gMidiFontNext = 0;
  gMidiFontIndex = gMidiFontNextIndex = 0;
  gMidiSinceFontChange = 0;
  // The next rotation seeds itself from the random device unless SeedFontRotation is called before
  // it.
  gRotationRng.reset();
}

}  // namespace sonavox
