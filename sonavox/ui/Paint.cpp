/*
 * Draws the whole main window in one pass and records the boxes of its controls. PaintMainWindow
 * puts its cairo context into gBackDC, which the helpers draw through, paints the background,
 * picks one of four views for the large panel (search, settings overview, now playing, library
 * list), then draws the bars, buttons and controllers. Positions are given in design units and
 * scaled to the window. The boxes of cells, bars and buttons go into globals such as gCellBoxes
 * and gControlBoxes. NowPlaying also changes state: a volume notice asks for a redraw and arms its
 * timer.
 */
#include "sonavox/ui/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "sonavox/Controllers.h"
#include "sonavox/Devices.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/SongChoice.h"
#include "sonavox/View.h"
#include "sonavox/ui/SkinDraw.h"

namespace sonavox::ui {

std::function<void()> gArmVolumeNoticeTimer;

namespace {

struct MinSec {
  int minutes = 0, seconds = 0;
};
// The fraction is cut off, not rounded: 125.9 gives 2 minutes and 5 seconds.
MinSec Split(double seconds) {
  const int whole = static_cast<int>(seconds);
  return {whole / 60, whole % 60};
}

bool SongsExist() {
  for (const Playlist& p : gPlaylists)
    if (!p.songs.empty()) return true;
  return false;
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Uses MinScale() instead of the x or y factor, so that one size serves both directions in a
// window stretched one way.
int Font(int units) { return static_cast<int>(units * MinScale()); }

HitBox Glyph(int glyph, float x, float y, float w, float h, int font, Rgb color) {
  const HitBox b = DesignBox(x, y, w, h);
  return DrawButtonGlyph(gBackDC, b.x, b.y, b.width, b.height, Font(font), color, glyph);
}

// The centre is scaled by each axis on its own, while the size follows Font(20) alone, so the
// button stays round in a stretched window.
HitBox Round(float cx, float cy, int glyph, Rgb fill, Rgb outline) {
  return DrawRoundButton(static_cast<int>(cx * gScaleX), static_cast<int>(cy * gScaleY), Font(20), fill, outline,
                         glyph, Font(1));
}

void BigRoundedPanel(const HitBox& big) {
  DrawRoundedPanel(gBackDC, big.x, big.y, big.width, big.height, static_cast<int>(20 * gScaleX), TextColor(),
                   static_cast<int>(gScaleX), LcdColor(), textureAlpha);
}

// Cells fill row by row in two columns: index 3 is row 1, column 1, thus x 247 and y 29. The box
// is stored even for an empty text.
void Cell(int index, const std::string& text) {
  const int row = index / 2, column = index % 2;
  gCellBoxes[index] = DrawLcdPanel(gBackDC, text, 13.0f + 234.0f * column, 15.0f + 14.0f * row, 232, 12,
                                   textureAlpha, TextColor(), LcdColor(), TextColor());
}

void SearchView(const HitBox& big) {
  const Rgb text = TextColor(), lcd = LcdColor();
  const int32_t results = static_cast<int32_t>(gSearchResults.size());
  if (gSearchText[0] == '\0' || gSearchText[0] == ' ')
    DrawScaledText("Type in a song name.", 2, 12, 490, 85, 26, false, text, text, lcd);
  else if (results == 0)
    DrawScaledText("No song found.", 2, 12, 490, 85, 26, false, text, text, lcd);
  else
    BigRoundedPanel(big);
  if (gSearchText[0] == '\0') return;
  for (int cell = 0; cell < 10; ++cell) {
    // Page -1 is the first page of results, so the cells show results 0 to 9 there and 10 to 19 on
    // page 0. A page below -1 gives negative numbers, which are skipped.
    const int32_t index = 10 * (gListPage + 1) + cell;
    if (index < 0) continue;
    if (index >= results) break;
    const SearchResult& r = gSearchResults[static_cast<size_t>(index)];
    std::string name;
    // A result holds only numbers into gPlaylists. Both are checked, so one that does not fit
    // draws an empty cell and does not read out of range.
    if (r.playlistIndex >= 0 && r.playlistIndex < static_cast<int32_t>(gPlaylists.size())) {
      const auto& songs = gPlaylists[static_cast<size_t>(r.playlistIndex)].songs;
      if (r.songIndex >= 0 && r.songIndex < static_cast<int32_t>(songs.size()))
        name = SongNameFromPath(songs[static_cast<size_t>(r.songIndex)].songPath);
    }
    Cell(cell, name);
  }
}

void SettingsOverview(const HitBox& big) {
  BigRoundedPanel(big);
  const Rgb text = TextColor(), background = BackgroundColor();
  char label[64];
  auto label_at = [&](float x, float y, float w) {
    DrawTextBox(gBackDC, label, x, y, w, 15, 14, 0, true, true, 0, true, false, text, text);
  };
  if (gListPage == -1) {
    const int32_t weights[5] = {rawMIDI, rawMP3, rawTracker, rawFav, rawRadio};
    const char* formats[5] = {"MIDI: %.1f%%", "MP3: %.1f%%", "tracker: %.1f%%", "Favorite: %.1f%%",
                              "Internet Radio: %.1f%%"};
    double sum = 0;
    for (int32_t w : weights) sum += w;
    // The bar shows the raw weight out of 100, the label its share of the sum. With weights 100,
    // 50, 50, 0 and 0 the first bar is full but reads 50.0%.
    for (int k = 0; k < 5; ++k) {
      gBarBoxes[k] = DrawLevelBar(17.0f + 13.0f * k, background, text, weights[k] / 100.0f);
      // All five at 0: each shows 0 %.
      std::snprintf(label, sizeof label, formats[k], sum > 0 ? weights[k] / sum * 100.0 : 0.0);
      label_at(15, 16.0f + 13.0f * k, 150);
    }
    return;
  }
  const int32_t values[5] = {songPlayDurationMin, songPlayDurationMax, iSongPlayDurationMin, iSongPlayDurationMax,
                             FADE_DURATION_MS};
  const char* formats[5] = {"Min (sec): %d", "Max (sec): %d", "iRado Min (sec): %d", "iRadio Max (sec): %d",
                            "Fade (sec): %d"};
  for (int k = 0; k < 5; ++k) {
    // The first four values are in seconds with 600 as a full bar; the fade is in milliseconds, so
    // 5000 fills a quarter of its bar and reads 5.
    const float maximum = k == 4 ? 20000.0f : 600.0f;
    gBarBoxes[5 + k] = DrawLevelBar(17.0f + 13.0f * k, background, text, static_cast<float>(values[k]) / maximum);
    std::snprintf(label, sizeof label, formats[k], k == 4 ? values[k] / 1000 : values[k]);
    label_at(10, 14.0f + 13.0f * k, 200);
  }
}

struct Times {
  MinSec position, length, end, remaining;
  float channelVolume = 0;
};

// Radio goes before songs, and songs before the hint to add music. A volume notice replaces the
// title in the first two cases only; with neither, the notice flags have no effect here.
void NowPlaying(const HitBox& big, const Times& t) {
  const Rgb text = TextColor(), lcd = LcdColor();
  const bool songs = SongsExist();
  const bool notice = gVolumeUpLatch || gVolumeDownLatch || gVolumeNotice;
  std::string big_text;
  bool showsNotice = false;
  if (gRadioPlaying) {
    if (notice) {
      big_text = Format("%.2f", volumeLevel);
      showsNotice = true;
    } else {
      big_text = gRadioTitle;
    }
  } else if (songs) {
    if (notice) {
      big_text = Format(gVolumeState == 2 ? "High Vol: %.2f" : gVolumeState == 1 ? "Low Vol: %.2f" : "Current Vol: %.2f",
                        volumeLevel);
      showsNotice = true;
    } else {
      big_text = gSongTitle;
    }
  } else {
    big_text = "Add music to the library";
  }
  // The notice has to vanish without further input, so another draw is requested.
  // gVolumeNoticeTimer lets the timer be armed once and not again at every repaint while the
  // notice stands.
  if (showsNotice) {
    gRedrawRequest = 1;
    if (!gVolumeNoticeTimer) {
      gVolumeNoticeTimer = 1;
      if (gArmVolumeNoticeTimer) gArmVolumeNoticeTimer();
    }
  }
  DrawScaledText(big_text, 2, 12, 490, 85, 26, false, text, text, lcd);
  // The title lines are built when the song changes (and on timer 1), not
  // here: a window that is never drawn still tells the game the right folder.
  DrawTextBox(gBackDC, gFolderLine, 9, 14, 465, 50, 16, 0, true, false, 0, false, true, text, text);
  // A paused link hides the hearts in both modes, but the time line below only for songs.
  if (!gLinkPaused) {
    const int x = big.x + static_cast<int>(5 * gScaleX);
    const int y = big.y + big.height - static_cast<int>((IsLargeWindow() ? 18 : 22) * gScaleY);
    if (gRadioPlaying) {
      if (const Station* s = PlayingStation()) gHeartBoxes[1] = DrawSymbols(gBackDC, x, y, text, s->favoriteCount);
    } else if (songs) {
      const Song* song = CurrentSong();
      gHeartBoxes[0] = DrawSymbols(gBackDC, x, y, text, song ? song->favoriteCount : 0);
    }
  }
  char line[200] = "";
  if (gRadioPlaying) {
    std::snprintf(line, sizeof line, "Time: %02d:%02d  Fade Out in: %02d:%02d | %02d:%02d Vol: %.2f", t.position.minutes,
                  t.position.seconds, t.remaining.minutes, t.remaining.seconds, t.end.minutes, t.end.seconds,
                  t.channelVolume);
  } else if (songs && !gLinkPaused) {
    const Song* song = CurrentSong();
    std::snprintf(line, sizeof line,
                  "Time: %02d:%02d / %02d:%02d  Fade Out: %02d:%02d | %02d:%02d  Play Count: %d Vol: %.2f",
                  t.position.minutes, t.position.seconds, t.length.minutes, t.length.seconds, t.remaining.minutes,
                  t.remaining.seconds, t.end.minutes, t.end.seconds, song ? song->playCount : 0, t.channelVolume);
  }
  if (IsLargeWindow())
    DrawTextBox(gBackDC, line, 2, 74, 490, 50, 14, 0, true, false, 1, false, true, text, text);
  else if (songs)
    DrawTextBox(gBackDC, line, 2, 69, 490, 50, 14, 0, true, false, 1, false, true, text, text);
  const int glyph7 = gVolumeState == 2 ? 22 : gVolumeState == 1 ? 23 : 44;
  gControlBoxes[7] = Glyph(glyph7, 470, 82, 15, 10, 20, text);
}

void LibraryList(const HitBox& big) {
  BigRoundedPanel(big);
  for (int cell = 0; cell < 10; ++cell) {
    // Page 2, cell 3 shows entry 23. The last page may be short: the loop ends at ListEntryCount()
    // and leaves the other cells undrawn.
    const int32_t index = 10 * gListPage + cell;
    if (index < 0) continue;
    if (index >= ListEntryCount()) break;
    Cell(cell, gListEntries[static_cast<size_t>(index)]);
  }
}

void SeekBar() {
  const HitBox bar = DesignBox(3, 2, 490, 5);
  cairo_t* cr = gBackDC;
  const Rgb text = TextColor(), lcd = LcdColor(), background = BackgroundColor();
  auto fill = [&](int x, int y, int w, int h, Rgb c) {
    if (w <= 0 || h <= 0) return;
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
  };
  fill(bar.x, bar.y, bar.width, bar.height, text);
  // Radio progress is measured against the planned end of play, song progress against the song's
  // length. The min() below holds the fill inside the bar when the position runs past the total.
  const double total = gRadioPlaying ? gPlayEndTime : gLengthSeconds;
  if (total > 0 && gPositionSeconds > 0)
    fill(bar.x, bar.y, static_cast<int>(bar.width * std::min(1.0, gPositionSeconds / total)), bar.height, lcd);
  if (!gRadioPlaying && SongsExist() && gLengthSeconds > 0) {
    const int w = static_cast<int>(2 * gScaleX);
    // Marks where play starts and ends, centred on their position: in a 200-second song, a start
    // at 50 on a bar 980 pixels wide lies 245 pixels in.
    for (double at : {gStartPosition, gPlayEndTime}) {
      const int x = bar.x + static_cast<int>(bar.width * at / gLengthSeconds);
      fill(x - w / 2, bar.y, w, bar.height, background);
    }
  }
}

void VolumeBar() {
  const HitBox box = DesignBox(493, 2, 6, 95);
  gVolumeBarRect = {box.x, box.y, box.x + box.width, box.y + box.height};
  cairo_t* cr = gBackDC;
  auto fill = [&](int x, int y, int w, int h, Rgb c) {
    if (w <= 0 || h <= 0) return;
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
  };
  const int bottom = box.y + box.height;
  // A volume from MusicSettings.json or the game's "VOL" may be any number:
  // the bar shows it held to 0..1.
  const auto filled = [&](float volume) {
    // NaN and infinity count as 0: clamp() would let NaN through, and converting that to int is
    // undefined. At height 200, a volume of 0.25 fills 50 pixels.
    return static_cast<int>(box.height * (std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f));
  };
  fill(box.x, box.y, box.width, box.height, TextColor());
  const int top = bottom - filled(volumeLevel);
  fill(box.x, top, box.width, bottom - top, LcdColor());
  for (float preset : {lowVolume, highVolume}) {
    const int y = bottom - filled(preset);
    fill(box.x, y, box.width, static_cast<int>(2 * MinScale()), BackgroundColor());
  }
}

}  // namespace

void PaintMainWindow(cairo_t* cr) {
  // The helpers draw through this global, so it must be set before the first of them runs; it is
  // cleared at the end because the context belongs to the caller.
  gBackDC = cr;
  const Rgb text = TextColor(), lcd = LcdColor(), background = BackgroundColor();
  cairo_save(cr);
  cairo_set_source_rgb(cr, background.r / 255.0, background.g / 255.0, background.b / 255.0);
  cairo_paint(cr);
  TileTexture(cr, 0, 0, 0, gClientWidth, gClientHeight, bkTextureAlpha, true);

  const HitBox big{static_cast<int>(2 * gScaleX), static_cast<int>(12 * gScaleY), static_cast<int>(490 * gScaleX),
                   static_cast<int>(85 * gScaleY)};
  Times t;
  t.position = Split(gPositionSeconds);
  t.length = Split(gLengthSeconds);
  t.end = Split(gPlayEndTime);
  t.remaining = Split(gPlayEndTime - gPositionSeconds);
  const float volume = AudioMixer().Volume(gCurrentChannel);
  t.channelVolume = volume < 0 ? 0.0f : volume;

  // An open search wins over the other views, then the settings overview at whatever page; only
  // then does page -1 mean now playing and another page the list.
  if (gSearchOpen) SearchView(big);
  else if (gListView == 1) SettingsOverview(big);
  else if (gListPage == -1) NowPlaying(big, t);
  else LibraryList(big);

  SeekBar();
  VolumeBar();

  DrawRoundedPanel(cr, static_cast<int>(195 * gScaleX), static_cast<int>(120 * gScaleY), static_cast<int>(100 * gScaleX),
                   static_cast<int>((IsLargeWindow() ? 28 : 30) * gScaleY), static_cast<int>(20 * gScaleX), text,
                   static_cast<int>(gScaleX), lcd, textureAlpha);
  DrawScaledText(gSearchOpen ? gSearchText : gTitleText, 90, 105, 300, 30, 15, true, text, text, lcd);

  gControlBoxes[0] = Glyph(0, 246, 135, 15, 10, 15, text);
  gControlBoxes[1] = Glyph(1, 263, 135, 15, 10, 15, text);
  gControlBoxes[2] = Glyph(2, 212, 135, 15, 10, 15, text);
  // Without shuffle, glyph 7 is drawn first at the same spot as glyph 6. Its box is not stored, as
  // the next call covers the same place.
  if (!gShuffle) Glyph(7, 229, 135, 15, 10, 15, text);
  gControlBoxes[3] = Glyph(6, 229, 135, 15, 10, 15, text);
  gControlBoxes[4] = Round(75, 115, 9, lcd, text);
  gControlBoxes[5] = Round(405, 115, 8, lcd, text);
  gControlBoxes[13] = Glyph(43, 95, 125, 15, 10, 10, text);
  gControlBoxes[14] = Glyph(45, 370, 125, 15, 10, 10, text);

  if (gRadioPlaying) {
    Glyph(16, 368, 106, 15, 10, 15, text);
  } else if (SongsExist() && !gLinkPaused) {
    bool radioMode = false;
    if (gActivePlaylist >= 0 && gActivePlaylist < static_cast<int32_t>(gPlaylists.size()))
      radioMode = gPlaylists[static_cast<size_t>(gActivePlaylist)].iRadioMode != 0;
    gControlBoxes[6] = Glyph(radioMode ? 16 : 10, 368, 106, 15, 10, 15, text);
  }

  // Slots run leftwards, 20 units apart: slot 2 is drawn at x 308. An empty slot leaves a gap, and
  // a controller whose name matches nothing below keeps the text color.
  for (int i = 0; i < kMaxControllers; ++i) {
    if (!gControllers[i]) continue;
    const std::string& name = gControllerNames[i];
    Rgb color = text;
    if (name.find("Xbox") != std::string::npos) color = {16, 124, 16};
    else if (name.find("DualSense") != std::string::npos || name.find("DualShock") != std::string::npos)
      color = {0, 56, 135};
    gControllerBoxes[i] = Glyph(11, 348.0f - 20.0f * i, 106, 15, 10, 15, color);
  }

  DrawTextBox(cr, Format("%.1f", DialValue()), 95, 108, 100, 28, 13, 0, true, false, 0, false, true, text, text);
  if (gSearchOpen) {
    char found[48];
    std::snprintf(found, sizeof found, "Songs found %d", static_cast<int>(gSearchResults.size()));
    DrawTextBox(cr, found, 90, 126, 300, 28, 12, 0, true, false, 1, false, true, text, text);
  }

  const int side = static_cast<int>(15 * MinScale());
  // The first four boxes become squares with their top left corner kept. This must come after they
  // are drawn, since each Glyph call above overwrites its box.
  for (int c = 0; c < 4; ++c) gControlBoxes[c] = {gControlBoxes[c].x, gControlBoxes[c].y, side, side};
  gControlBoxes[8] = Glyph(31, 150, 85, 15, 10, 15, text);
  gControlBoxes[9] = Glyph(41, 240, 85, 15, 10, 15, text);
  gControlBoxes[10] = Glyph(32, 330, 85, 15, 10, 15, text);
  if (gListView == 1 || gListPage == -1) gControlBoxes[11] = Glyph(42, 467, 15, 18, 10, 15, text);
  gControlBoxes[12] = Round(485, 140, 26, text, lcd);
  cairo_restore(cr);
  gBackDC = nullptr;
}

}  // namespace sonavox::ui
