// The four tab pages under an expanded jukebox panel: Volume, Radio,
// Visuals and Favorites, with the Radio row above the tabs. The remote panel
// sends each change to Sonavox (and its call ends there); the local panel
// writes the engine's own settings.
#include <cstdio>
#include <string>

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
#include "options/SearchText.h"
#include "platform/Mixer.h"

namespace jbx {

namespace {

// Codes that TextButtonColour turns into a colour, not colour values themselves: SchemeColours
// pairs 0 with its white border (scheme 5) and 1 with its black one (scheme 0).
constexpr int kWhite = 0, kBlack = 1;

int X() { return gJukeboxPanelPos[0]; }
int Y() { return gJukeboxPanelPos[1]; }

// Sends the word and its number as one line, "rawFav 20" for example. The result is true whatever
// happens, so that a row can return it straight on as "a command went out".
bool SendInt(const char* word, int32_t value) {
  SendCompanionCommand(std::string(word) + " " + std::to_string(value));
  return true;
}

// A label and its int slider; true when the remote panel sent the change.
bool IntRow(const Look& look, const char* label, int ly, int lw, int slot, int sx, int sy, int sw, int32_t min,
            int32_t max, int32_t* value, const char* word, bool local) {
  // The caller formats the label before the slider runs, so a value changed here shows in the text
  // at the next draw.
  Text(label, X() + 4, Y() + ly, lw, 15, -11, look.text);
  const int report = RunIntSlider(slot, X() + sx, Y() + sy, sw, min, max, value, 4);
  // The slider has already written the new number through `value`. A local row, or one with a null
  // word, therefore has nothing left to do and reports false.
  if (report == kSliderChanged && word && !local) return SendInt(word, *value);
  return false;
}


// Draws the music volume and then the effects volume. The remote panel moves Sonavox's figure in
// gSongInfo and sends it, and that return skips the effects row for this call.
bool VolumePage(const Look& look, bool local) {
  float* volume = local ? &gMusicVolume : &gSongInfo.volume;
  char label[96];
  std::snprintf(label, sizeof label, "Volume: %.2f%%", static_cast<double>(*volume) * 100.0);
  Text(label, X() + 4, Y() + 85, 100, 15, -11, look.text);
  // The music slider reaches 1.2, so the label can read 120.00%, while the effects slider below
  // stops at 1.0.
  if (RunFloatSlider(25, X() + 110, Y() + 95, 100, 0.0f, 1.2f, volume, 4) == kSliderChanged && !local) {
    char line[64];
    std::snprintf(line, sizeof line, "VOL %g", static_cast<double>(*volume));
    SendCompanionCommand(line);
    return true;
  }
  std::snprintf(label, sizeof label, "Effects Vol: %f", static_cast<double>(gMasterVolume));
  Text(label, X() + 4, Y() + 100, 85, 15, -11, look.text);
  // This is the game's own volume on both panels, so a change to it sends nothing.
  RunFloatSlider(15, X() + 110, Y() + 110, 100, 0.0f, 1.0f, &gMasterVolume, 4);
  return false;
}

// Each row works through a pointer chosen once here, so the code below is the same for both
// panels. gSongTypeWeights starts with the favourites, which puts a song type's weight one above
// its MusicTypeOfFile number: MIDI is type 0 and weight 1, MP3 type 1 and weight 2, tracker type 2
// and weight 3.
bool RadioPage(const Look& look, bool local) {
  int32_t* songMax = local ? &gSongPlayMax : &gSongInfo.songPlayDurationMax;
  int32_t* songMin = local ? &gSongPlayMin : &gSongInfo.songPlayDurationMin;
  int32_t* fade = local ? &gFadeDurationMs : &gSongInfo.FADE_DURATION_MS;
  int32_t* midi = local ? &gSongTypeWeights[1] : &gSongInfo.rawMIDI;
  int32_t* tracker = local ? &gSongTypeWeights[3] : &gSongInfo.rawTracker;
  int32_t* mp3 = local ? &gSongTypeWeights[2] : &gSongInfo.rawMP3;
  int32_t* fav = local ? &gSongTypeWeights[0] : &gSongInfo.rawFav;
  char label[96];
  // The limits are in seconds: the slider's top of 500 reads 08:20.
  std::snprintf(label, sizeof label, "Song Max: %02d:%02d", *songMax / 60, *songMax % 60);
  if (IntRow(look, label, 100, 95, 64, 130, 110, 80, 0, 500, songMax, "songPlayDurationMax", local)) return true;
  std::snprintf(label, sizeof label, "Song Min: %02d:%02d", *songMin / 60, *songMin % 60);
  if (IntRow(look, label, 85, 95, 51, 130, 95, 80, 0, 500, songMin, "songPlayDurationMin", local)) return true;
  // The fade is held in milliseconds and the division drops the rest, so 2999 reads as 2 sec.
  std::snprintf(label, sizeof label, "Fade: %d sec", *fade / 1000);
  if (IntRow(look, label, 115, 115, 1, 130, 125, 80, 0, 20000, fade, "FADE_DURATION_MS", local)) return true;
  struct Weight {
    const char* format;
    int32_t* value;
    int ly, slot, sy;
    const char* word;
  } const weights[4] = {{"MIDI: %.1f%% (%d)", midi, 130, 57, 140, "rawMidi"},
                        {"Tracker: %.1f%% (%d)", tracker, 145, 58, 155, "rawTracker"},
                        {"MP3: %.1f%% (%d)", mp3, 160, 59, 170, "rawMP3"},
                        {"FAV: %.1f%% (%d)", fav, 175, 60, 185, "rawFav"}};
  // A local slider moved in one row changes the sum for the rows below it in the same pass.
  for (const Weight& w : weights) {
    // The shares: four weights for the game's engine, five (with the
    // stations) for Sonavox; the sum is taken for each row as it is drawn.
    const double sum = local ? static_cast<double>(*midi) + *tracker + *mp3 + *fav
                             : static_cast<double>(gSongInfo.rawFav) + gSongInfo.rawRadio + gSongInfo.rawMP3 +
                                   gSongInfo.rawTracker + gSongInfo.rawMIDI;
    // With MIDI 20, tracker 10, MP3 40 and favourites 10 the local sum is 80 and MP3 reads 50.0%.
    // With a station weight of 20 as well, Sonavox's sum is 100 and MP3 reads 40.0%.
    const LabelText text = WeightLabel(w.format, *w.value, sum);
    if (IntRow(look, text.text, w.ly, 115, w.slot, 130, w.sy, 80, 0, 100, w.value, w.word, local)) return true;
  }
  return false;
}

// These settings belong to the game's panel even when it is the remote one, so the rows pass a
// null word and `local` true. The look was taken before the page runs, so new colours show once
// TakeLook is called again.
void VisualsPage(const Look& look) {
  char label[64];
  std::snprintf(label, sizeof label, "--Alpha: %d", gJukeboxPanelAlpha);
  IntRow(look, label, 100, 75, 66, 110, 110, 100, 10, 255, &gJukeboxPanelAlpha, nullptr, true);
  std::snprintf(label, sizeof label, "Animation: %.0f", static_cast<double>(gJukeboxAnimationSpeed));
  Text(label, X() + 4, Y() + 145, 75, 15, -11, look.text);
  RunFloatSlider(28, X() + 110, Y() + 155, 100, 0.0f, 100.0f, &gJukeboxAnimationSpeed, 4);
  std::snprintf(label, sizeof label, "Text Color: %d", gJukeboxTextScheme);
  IntRow(look, label, 85, 75, 56, 110, 95, 100, 0, 5, &gJukeboxTextScheme, nullptr, true);
  std::snprintf(label, sizeof label, "Backdrop: %d", gJukeboxBackdrop);
  // The range must match the 15 entries of kBackdrops; BackdropColour gives 0 for an index outside
  // them.
  IntRow(look, label, 115, 75, 46, 110, 125, 100, 0, 14, &gJukeboxBackdrop, nullptr, true);
  std::snprintf(label, sizeof label, "--Alpha: %d", gJukeboxPanelAlpha2);
  IntRow(look, label, 130, 105, 44, 110, 140, 100, 0, 255, &gJukeboxPanelAlpha2, nullptr, true);
}

// The panel's name in the press record.
constexpr const char* kPressPanel = "jukebox panel";

// A Favorites row (`name` in the press record): true when clicked. Its one
// box is drawn, lit under the pointer and pressed in.
bool FavRow(const Look& look, const char* name, int rowY, const char* label) {
  const Rect box{X(), Y() + rowY, X() + 230, Y() + rowY + 15};
  NotePressable(name, kPressPanel, box);
  const bool hover = Over(box.left, box.top, box.Width(), box.Height());
  if (hover) {
    LayerUnder(look, kColourB, kWhite, X(), Y() + rowY, 230, 15, gJukeboxPanelAlpha);
    TextCentred(label, X(), Y() + rowY + 1, 230, 20, -11, kWhite);
  } else {
    TextCentred(label, X(), Y() + rowY + 1, 230, 15, -11, look.text);
    Layer(X(), Y() + rowY, 230, 15, 0, look.border, 15);
  }
  // Clicked uses up the mouse release, so where the pointer touches two neighbouring rows, the one
  // run first takes the press and the other gets none.
  if (!Clicked(box.left, box.top, box.Width(), box.Height())) return false;
  NotePressTaken(name, kPressPanel, box);
  return true;
}

// Takes the type numbers of MusicTypeOfFile. An unknown type gives 0, which the caller must check
// before dividing by it.
int32_t SongsOfType(int32_t type) {
  switch (type) {
    case 0: return gMidiSongCountGame;
    case 1: return gMp3SongCountGame;
    case 2: return gTrackerSongCountGame;
    default: return 0;
  }
}

bool FavoritesPage(const Look& look, bool local) {
  // Null when the folder or song index is out of range, so each use below tests it first.
  JukeboxSong* song = CurrentLibrarySong();
  if (local || MusicTypeWord() == 1) {
    char label[96];
    if (local) {
      const int32_t count = song ? song->favoriteCount : 0;
      const int32_t of = SongsOfType(gSongType);
      // A count of 5 among 200 songs of the type reads 2.50%.
      std::snprintf(label, sizeof label, "Favs # %d (%.2f%%)", count, of == 0 ? 0.0 : count * 100.0 / of);
      Text(label, X() + 4, Y() + 90, 230, 15, -11, look.text);
      if (song && RunIntSlider(56, X() + 145, Y() + 100, 65, 0, 500, &song->favoriteCount, 4) == kSliderChanged) {
        // The mark follows the count: dragging to 0 clears it, and 1 or more sets it.
        song->isFavorite = song->favoriteCount >= 1 ? 1 : 0;
      }
    } else {
      std::snprintf(label, sizeof label, "Favs # %d ", gSongInfo.favoriteCount);
      if (IntRow(look, label, 90, 230, 56, 145, 100, 65, 0, 500, &gSongInfo.favoriteCount, "favoriteCount", false)) {
        return true;
      }
    }
    const bool favourite = song && song->isFavorite != 0;
    // The row is tested before `song`, so it is drawn and takes its click even when no song is
    // current.
    if (FavRow(look, "favourite row", 110, favourite ? "<< Unfavorite Song >>" : "<< Set as Favorite >>") && song) {
      song->isFavorite = (song->isFavorite + 1) % 2;
      // Clearing the mark clears the count too. Setting it leaves the count alone, so a song can
      // be a favourite with a count of 0.
      if (song->isFavorite == 0) song->favoriteCount = 0;
    }
  }
  const char* mode = gFavoritesCycleGame == 1   ? "<< Playing Favorite Songs Only >>"
                     : gFavoritesCycleGame == 0 ? "<< Playing All Songs >>"
                                                : "<< No Favorite Songs Allowed >>";
  if (FavRow(look, "favourites mode row", 125, mode)) {
    if (!local) {
      SendCompanionCommand("favoritesOnly");
      return true;
    }
    gFavoritesCycleGame = (gFavoritesCycleGame + 1) % 3;
    // Cycle 0, 1, 2 (all, favourites, none) becomes playlist mode 1, 2, 3, the numbers RunRadioRow
    // labels. From 2 the cycle returns to 0 and the mode to 1. The three variables must change
    // together.
    gPlaylistModeGame = gFavoritesCycleGame + 1;
    gFavoritesFilterGame = gFavoritesCycleGame;
  }
  if (FavRow(look, "song search row", 140, gSongListOpen == 1 ? "<< Close Search Box >>" : "<< Find Favorite Song >>")) {
    // Opening and closing both start from an empty search and put the history position at its end.
    gSongListOpen = gSongListOpen ? 0 : 1;
    gSearchText[0] = 0;
    gHistoryPosGame = gHistoryCountGame;
  }
  return false;
}

}  // namespace

// The format must take a double and then an int, in that order, since snprintf cannot check it
// here. A sum of 0 gives 0.0% instead of a division by zero.
LabelText WeightLabel(const char* format, int32_t weight, double sum) {
  LabelText label;
  std::snprintf(label.text, sizeof label.text, format, sum == 0.0 ? 0.0 : weight / sum * 100.0, weight);
  return label;
}

// True means that a command was sent. A local click changes the playlist at once and still returns
// false.
bool RunRadioRow(const Look& look, PanelState& panel, bool local) {
  if (*panel.tab != 1) return false;
  const int32_t mode = local ? gPlaylistModeGame : gSongInfo.playlistMode;
  char name[64];
  if (local) {
    CutToFit(name, gNowPlayingFolder, 36);
  } else {
    char cut[256];
    // A title longer than the buffer is cut to 255 bytes before CutToFit sees it.
    std::snprintf(cut, sizeof cut, "%s", gSongInfo.title2.c_str());
    CutToFit(name, cut, 36);
  }
  char label[96] = "";
  switch (mode) {
    case 1: std::snprintf(label, sizeof label, "<<Pexmora Radio>>"); break;
    case 2: std::snprintf(label, sizeof label, "<<Top 40: All Hits, All the Time>>"); break;
    case 3: std::snprintf(label, sizeof label, "<<Undiscovered Tracks>>"); break;
    case 0:
    case 4: std::snprintf(label, sizeof label, "<<%s>>", name); break;
    default: break;
  }
  // The strip's one box: drawn, lit under the pointer and pressed in.
  const Rect strip{X(), Y() + 193, X() + 230, Y() + 210};
  NoteShown(strip.left, strip.top, strip.Width(), strip.Height());
  NotePressable("playlist strip", kPressPanel, strip);
  Layer(strip.left, strip.top, strip.Width(), strip.Height(), look.a, look.border, gJukeboxPanelAlpha);
  // The second alpha may go below zero: a setting of 30 gives -10, which Layer clamps to 0.
  Layer(strip.left, strip.top, strip.Width(), strip.Height(), look.backdrop, look.border, gJukeboxPanelAlpha2 - 40);
  if (!Over(strip.left, strip.top, strip.Width(), strip.Height())) {
    Text(label, X() + 4, Y() + 194, 222, 15, -11, look.text);
    return false;
  }
  // The tint is worked out from the pixels already in the back buffer, so this box has to come
  // after the two above.
  LayerUnder(look, kColourC, kBlack, strip.left, strip.top, strip.Width(), strip.Height(), gJukeboxPanelAlpha);
  Text(label, X() + 4, Y() + 194, 222, 15, -11, kBlack);
  if (!Clicked(strip.left, strip.top, strip.Width(), strip.Height())) return false;
  NotePressTaken("playlist strip", kPressPanel, strip);
  gJukeboxAllTypes = 0;
  if (!local) {
    SendCompanionCommand("NEXT_PLAYLIST");
    return true;
  }
  // The panel leaves a walk through the history first.
  if (gHistoryPosGame < gHistoryCountGame) gHistoryPosGame = gHistoryCountGame;
  NextJukeboxPlaylist();
  return false;
}

bool RunTabStrip(const Look& look, PanelState& panel) {
  // Each tab's one box: drawn, lit under the pointer and pressed in.
  struct Tab {
    const char* label;
    int labelX;
    // Each box starts where the one before ends (0 + 45 = 45, 45 + 42 = 87, 87 + 50 = 137), so a
    // changed width moves all later tabs and the dividers drawn at 87, 137 and 194.
    int bx, bw;
  } static const kTabs[4] = {{"Volume", 4, 0, 45}, {"Radio", 54, 45, 42}, {"Visuals", 94, 87, 50},
                             {"Favorites", 144, 137, 57}};
  // Read before the loop, so a click below moves the highlight at the next call. A tab outside 0
  // to 3 highlights none.
  const int selected = *panel.tab;
  if (selected >= 0 && selected <= 3) {
    const Tab& t = kTabs[selected];
    LayerApart(look, kColourB, look.text, X() + t.bx, Y() + 73, t.bw, 12, gJukeboxPanelAlpha);
  }
  for (int k = 0; k < 4; ++k) {
    const Tab& t = kTabs[k];
    const Rect box{X() + t.bx, Y() + 73, X() + t.bx + t.bw, Y() + 85};
    NotePressable(t.label, kPressPanel, box);
    if (Over(box.left, box.top, box.Width(), box.Height())) {
      LayerUnder(look, kColourB, kWhite, box.left, box.top, box.Width(), box.Height(), gJukeboxPanelAlpha);
      TabText(t.label, X() + t.labelX, Y() + 73, 70, 15, -10, kWhite);
      if (Clicked(box.left, box.top, box.Width(), box.Height())) {
        NotePressTaken(t.label, kPressPanel, box);
        *panel.tab = k;
      }
    } else {
      TabText(t.label, X() + t.labelX, Y() + 73, 70, 15, -10, look.text);
    }
  }
  // The lines come last, so that no tab's box covers them.
  DrawBar(X(), Y() + 85, 230, 1, look.border, 0, 255);
  for (int x : {87, 137, 194}) DrawBar(X() + x, Y() + 73, 12, 1, look.border, 1, 255);
  return false;
}

// Runs one page per call, which lets the Visuals and Favorites pages share slider slot 56. True
// means the page sent a command; an unknown tab draws nothing.
bool RunTabPage(const Look& look, PanelState& panel, bool local) {
  switch (*panel.tab) {
    case 0: return VolumePage(look, local);
    case 1: return RadioPage(look, local);
    case 2: VisualsPage(look); return false;
    case 3: return FavoritesPage(look, local);
    default: return false;
  }
}

void ApplyLocalVolume() {
  // An exact comparison is enough, because the remembered value is a plain copy of the volume.
  if (gMusicVolume == gLastAppliedMusicVolume) return;
  if (gCurrentChannelGame != 0) plat::GameMixer().SetVolume(gCurrentChannelGame, gMusicVolume);
  // Noted even when no channel plays, so a channel that starts later gets its volume from here
  // only after gMusicVolume changes again.
  gLastAppliedMusicVolume = gMusicVolume;
}

}  // namespace jbx
