/*
 * Carries the option dialogs' values between field texts and the shared settings, and builds the
 * captions and labels they show. Typed numbers go through ReadFieldNumber, so blank or overlong
 * input still gives a usable value. The tables tie a row's control ids and position to its setting
 * or binding, and callers pass the row's index. Changes reach the settings as they are made,
 * except the cross-fade, which waits for RadioDialogClosing, and the hotkey modifiers, which wait
 * for SaveHotkeyDialog.
 */
#include "sonavox/Dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/Random.h"
#include "sonavox/Controllers.h"
#include "sonavox/Hotkeys.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/Skin.h"
#include "sonavox/SongChoice.h"
#include "sonavox/View.h"

namespace sonavox {
namespace {

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// The format must take one double, as the ratio labels do. Text beyond 127 characters is cut.
std::string Printf(const char* format, double value) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

}  // namespace

// Digits are taken lowest first and the result is turned round at the end, so commas can be placed
// by counting from the right: 1234567 builds "765,432,1" and returns "1,234,567".
std::string FormatThousands(int32_t value) {
  // The magnitude as 64 bits, so the smallest value has one too.
  int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
  std::string reversed;
  int position = 0;
  // The body runs at least once so that 0 gives "0" and not an empty text.
  do {
    if (position > 0 && position % 3 == 0) reversed.push_back(',');
    reversed.push_back(static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
    ++position;
  } while (magnitude > 0);
  if (value < 0) reversed.push_back('-');
  return std::string(reversed.rbegin(), reversed.rend());
}

void FormatThousands(int32_t value, char* out, size_t size) {
  if (!out || size == 0) return;
  const std::string text = FormatThousands(value);
  // The terminator counts too: "-1,234" needs 7 bytes. A text that does not fit is dropped whole,
  // since a cut one would read as a different number.
  if (text.size() + 1 > size) {
    out[0] = '\0';
    return;
  }
  std::memcpy(out, text.c_str(), text.size() + 1);
}

int32_t ReadFieldNumber(const std::string& text) {
  int64_t n = 0;
  for (char c : text) {
    // A sign is no digit, so "-5" reads 0, while "12a" reads 12.
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    // Checked after each digit, so n is below the 32-bit limit before it is multiplied again and
    // the 64-bit value cannot overflow.
    if (n >= kMaxInt) return kMaxInt;
  }
  return static_cast<int32_t>(n);
}

int32_t SpinStep(int32_t value, int32_t delta, int32_t max) {
  // Added in 64 bits, so a step up from the largest value does not wrap. A value already above max
  // is pulled down to it: 1500 with delta -1 and max 1000 gives 1000.
  const int64_t next = static_cast<int64_t>(value) + delta;
  return static_cast<int32_t>(std::clamp<int64_t>(next, 0, std::max(0, max)));
}

// ---- Radio Option ----

const RadioField kRadioFields[kRadioFieldCount] = {
    {"Raw MIDI Value: %.1f%%", 1001, 1002, 200, 10, 100, &rawMIDI, 1},
    {"Raw MP3 Value: %.1f%%", 1003, 1004, 480, 10, 100, &rawMP3, 1},
    {"Raw Tracker Value: %.1f%%", 1005, 1006, 200, 40, 100, &rawTracker, 1},
    {"Raw Favorite Value: %.1f%%", 1007, 1008, 480, 40, 100, &rawFav, 1},
    {"Min Song Time: (secs)", 1009, 1010, 200, 70, 1000, &songPlayDurationMin, 0},
    {"Max Song Time: (secs)", 1011, 1012, 480, 70, 1000, &songPlayDurationMax, 0},
    {"Cross Fade Time: ", 1013, 1014, 200, 100, 20, &FADE_DURATION_MS, 0},
    {"Sound Font Change\\Song: ", 1017, 1018, 480, 100, 20, &songsBeforeSoundfontChange, 0},
    {"Min iRadio Time: (secs)", 1019, 1020, 200, 130, 1000, &iSongPlayDurationMin, 0},
    {"Max iRadio Time: (secs)", 1021, 1022, 480, 130, 1000, &iSongPlayDurationMax, 0},
    {"Raw iRadio Value: %.1f%%", 1023, 1024, 200, 160, 100, &rawRadio, 1},
    {"Song Repeat Interval:", 1025, 1026, 480, 160, 100, &historyDepth, 0},
};

// The fade is stored in milliseconds and shown in whole seconds, rounded down: 5500 opens as 5.
int32_t RadioFieldOpenValue(int field) {
  if (field < 0 || field >= kRadioFieldCount) return 0;
  const int32_t v = *kRadioFields[field].setting;
  return field == kRadioFadeField ? v / 1000 : v;
}

std::string RadioFieldLabel(int field) {
  if (field < 0 || field >= kRadioFieldCount) return "";
  const RadioField& f = kRadioFields[field];
  if (!f.ratio) return f.label;
  // Summed as double because five large settings could overflow 32 bits. With ratios 10, 20, 30,
  // 40 and 0, the MP3 label shows 20.0%. Changing one ratio alters the share in the other four
  // labels as well.
  const double sum = static_cast<double>(rawMIDI) + rawMP3 + rawTracker + rawFav + rawRadio;
  const double share = sum == 0 ? 0.0 : *f.setting * 100.0 / sum;
  return Printf(f.label, share);
}

void RadioFieldChanged(int field, const std::string& text) {
  // The fade field is typed in seconds, so storing its number directly would turn 5 seconds into 5
  // milliseconds; RadioDialogClosing scales it instead.
  if (field < 0 || field >= kRadioFieldCount || field == kRadioFadeField) return;
  *kRadioFields[field].setting = ReadFieldNumber(text);
}

void RadioDialogClosing(const std::vector<std::string>& texts) {
  // The texts must come in table order, one for each field. With fewer, no setting is touched.
  if (texts.size() < static_cast<size_t>(kRadioFieldCount)) return;
  for (int i = 0; i < 6; ++i) *kRadioFields[i].setting = ReadFieldNumber(texts[static_cast<size_t>(i)]);
  // Multiplied in 64 bits and then capped: 3000000 seconds would be 3000000000 ms, which is stored
  // as 2147483647.
  const int64_t fade = static_cast<int64_t>(ReadFieldNumber(texts[kRadioFadeField])) * 1000;
  FADE_DURATION_MS = static_cast<int32_t>(std::min<int64_t>(fade, kMaxInt));
}

// ---- Favorite Options ----

int32_t* CurrentFavoriteCount() {
  // While the radio plays, a bad station index gives null and does not fall back to the song. The
  // pointer leads into the station or song list, so it must not be kept across a change to that
  // list.
  if (gRadioPlaying) {
    if (gStationIndex < 0 || static_cast<size_t>(gStationIndex) >= gStations.size()) return nullptr;
    return &gStations[static_cast<size_t>(gStationIndex)].favoriteCount;
  }
  if (gCurrentPlaylist < 0 || static_cast<size_t>(gCurrentPlaylist) >= gPlaylists.size()) return nullptr;
  Playlist& p = gPlaylists[static_cast<size_t>(gCurrentPlaylist)];
  if (gCurrentSong < 0 || static_cast<size_t>(gCurrentSong) >= p.songs.size()) return nullptr;
  return &p.songs[static_cast<size_t>(gCurrentSong)].favoriteCount;
}

int32_t CurrentFavoriteCountValue() {
  const int32_t* count = CurrentFavoriteCount();
  return count ? *count : 0;
}

void FavoriteCountChanged(const std::string& text) {
  int32_t* count = CurrentFavoriteCount();
  if (!count) return;
  const int32_t v = ReadFieldNumber(text);
  *count = v;
  // A non-null count means CurrentFavoriteCount has already checked these same indices, so they
  // are used here without another check. The mark follows the count: 3 sets it, and an emptied
  // field reads 0 and clears it.
  if (gRadioPlaying) {
    gStations[static_cast<size_t>(gStationIndex)].favorite = v > 0 ? 1 : 0;
  } else {
    gPlaylists[static_cast<size_t>(gCurrentPlaylist)].songs[static_cast<size_t>(gCurrentSong)].isFavorite =
        v >= 1 ? 1 : 0;
  }
}

const char* FavoriteModeCaption(int32_t filter) {
  switch (filter) {
    case 1: return "Favorites Only";
    case 2: return "No Favorites Allowed";
    default: return "All Songs";
  }
}

// Filters 0, 1 and 2 go with playlist modes 1, 2 and 3, so the two must be set together. From
// filter 2 the next is 0, with mode 1.
void CycleFavoriteMode() {
  // A filter outside 0..2 (never set so here) starts the cycle again.
  gFavoriteFilter = ((gFavoriteFilter % 3 + 3) % 3 + 1) % 3;
  gPlaylistMode = gFavoriteFilter + 1;
}

void ClearAllFavorites() {
  for (Station& s : gStations) s.favorite = s.favoriteCount = 0;
  for (Playlist& p : gPlaylists) {
    p.isFavorite = p.favoriteCount = 0;
    for (Song& song : p.songs) song.isFavorite = song.favoriteCount = 0;
  }
  // The totals and tables are reset along with the items' own marks, so that they do not outlive
  // them.
  gWeightedCount = 0;
  gFavoriteSongCount = 0;
  gSongFavTable.clear();
  gKeptSongFavs.clear();
}

std::string FavoriteTitleText() { return gRadioPlaying ? gRadioTitle : gSongTitle; }

// ---- Visual Options ----

const VisualField kVisualFields[kVisualFieldCount] = {
    {2006, 2000, 45, 35, &textR},   {2007, 2001, 45, 60, &textG},   {2008, 2002, 45, 85, &textB},
    {2009, 2003, 245, 35, &bkGrR},  {2010, 2004, 245, 60, &bkGrG},  {2011, 2005, 245, 85, &bkGrB},
    {2015, 2012, 445, 35, &songR},  {2016, 2013, 445, 60, &songG},  {2017, 2014, 445, 85, &songB},
    {2019, 2018, 275, 175, &windowAlpha}, {2021, 2020, 275, 200, &textureAlpha},
    {2023, 2022, 275, 225, &bkTextureAlpha},
};

// Only the low byte of each part counts, so a red of 256 matches a palette red of 0. If two names
// share a colour, the lower index is returned.
int SelectPaletteColor(int32_t r, int32_t g, int32_t b) {
  // Compared as a colour of three bytes, as the settings are drawn.
  const uint32_t want = (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
  for (size_t i = 0; i < gNamedColors.size(); ++i) {
    const NamedColor& c = gNamedColors[i];
    if (static_cast<uint32_t>((c.r & 0xFF) | (c.g & 0xFF) << 8 | (c.b & 0xFF) << 16) == want) return static_cast<int>(i);
  }
  return -1;
}

int MatchColorScheme() {
  // An empty first name means the schemes have not been filled in yet, and comparing before that
  // would match against blank entries.
  if (gColorSchemes[0].name.empty()) InitColorSchemes();
  for (int i = 0; i < kSchemeCount; ++i) {
    const ColorScheme& s = gColorSchemes[i];
    // Whole values are compared here, not bytes as in SelectPaletteColor, so a setting of 256 does
    // not match a scheme's 0.
    if (s.text.r == textR && s.text.g == textG && s.text.b == textB && s.background.r == bkGrR &&
        s.background.g == bkGrG && s.background.b == bkGrB && s.lcd.r == songR && s.lcd.g == songG &&
        s.lcd.b == songB)
      return i;
  }
  return -1;
}

bool VisualFieldChanged(int field, const std::string& text, int32_t& windowAlphaOut) {
  if (field < 0 || field >= kVisualFieldCount) return false;
  if (field == kWindowAlphaField) {
    // A field emptied in the middle of typing keeps the present opacity; read as 0 it would jump
    // to 80. A typed 5 gives 80 and 200 stays 200. windowAlphaOut is written only when true is
    // returned.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    windowAlpha = std::max(ReadFieldNumber(text), 80);
    windowAlphaOut = windowAlpha;
    return true;
  }
  *kVisualFields[field].setting = ReadFieldNumber(text);
  gFullRedrawRequest = 1;
  return false;
}

std::string AutoBorderlessCaption(bool opening) {
  if (opening) return borderlessAuto ? "Auto Borderless: On" : "Auto Borderless: Off";
  return borderlessAuto ? "Auto Borderless: ON" : "Auto Borderless: OFF";
}

void ToggleAutoBorderless() { borderlessAuto = borderlessAuto ? 0 : 1; }

int ToggleRandomColorScheme() {
  randomColorPlayer = randomColorPlayer ? 0 : 1;
  // Switching off draws no scheme and leaves the present colours in place.
  if (!randomColorPlayer) return -1;
  const int i = static_cast<int>(plat::Random() % kSchemeCount);
  ApplyColorScheme(i);
  return i;
}

std::string RandomSchemeCaption() {
  return randomColorPlayer ? "Random Radio Color: ON" : "Random Radio Color: OFF";
}

// ---- Hotkey Options ----

const HotkeyRow kHotkeyRows[kHotkeyKeyRows + 1] = {
    {"Next Song:", 30, 0, 101, 102, 103, 104, 105},
    {"Previous Song:", 60, 1, 107, 108, 109, 110, 111},
    {"Play\\Pause:", 90, 2, 112, 113, 114, 115, 116},
    {"Stop\\Start Music:", 120, 3, 117, 118, 119, 120, 121},
    {"Volume Toggle:", 150, 4, 122, 123, 124, 125, 126},
    {"Next Sound Font:", 180, 5, 127, 128, 129, 130, 131},
    {"Previous Sound Font:", 210, 6, 132, 133, 134, 135, 136},
    {"Favorite Count Up:", 240, 7, 137, 138, 139, 140, 141},
    {"Favorite Count Down:", 270, 8, 142, 143, 144, 145, 146},
    {"Quit:", 300, 9, 147, 148, 149, 150, 151},
    {"Volume Up:", 330, 11, 155, 156, 157, 158, 159},
    {"Volume Down:", 360, 12, 160, 161, 162, 163, 164},
    {"Music Home Button:", 390, 13, 165, 166, 167, 168, 169},
    {"Next Radio Station", 420, 14, 176, 177, 178, 179, 180},
    {"Previous Radio Station:", 450, 15, 181, 182, 183, 184, 185},
    {"Joysitck Toggle:", 480, kToggleBinding, 0, 152, 0, 0, 0},
};

// Item data -1 means no control, 1 to 21 are buttons 0 to 20, 22 is axis 4 and anything higher is
// axis 5. Data of 0 or below -1 changes nothing, nor does a binding outside the list.
void ApplyControllerChoice(int32_t binding, int32_t data, bool toggleRow) {
  if (binding < 0 || static_cast<size_t>(binding) >= gHotkeyBindings.size()) return;
  HotkeyBinding& b = gHotkeyBindings[static_cast<size_t>(binding)];
  if (toggleRow) {
    // The toggle row offers buttons only; a trigger item leaves it as it was.
    if (data == -1) b.gameControllerButton = -1;
    else if (data >= 1 && data <= 21) b.gameControllerButton = data - 1;
    return;
  }
  // A keyboard row's binding holds a button or a trigger, not both, so choosing one sets the other
  // to -1. Data 1 gives button 0 and no trigger.
  if (data == -1) {
    b.gameControllerButton = -1;
    b.gameControllerTrigger = -1;
  } else if (data >= 1 && data <= 21) {
    b.gameControllerButton = data - 1;
    b.gameControllerTrigger = -1;
  } else if (data == 22) {
    b.gameControllerTrigger = 4;
    b.gameControllerButton = -1;
  } else if (data > 22) {
    b.gameControllerTrigger = 5;
    b.gameControllerButton = -1;
  }
}

// The order is fixed by the switches in HotkeySpinOpenValue and HotkeySpinStep: low volume, high
// volume, rumble time, toggle rumble time.
const HotkeySpin kHotkeySpins[4] = {
    {172, 174, 200, 510, 50, 100},
    {173, 175, 350, 510, 50, 100},
    {188, 190, 350, 540, 55, 5000},
    {189, 191, 350, 570, 55, 5000},
};

int32_t HotkeySpinOpenValue(int spin) {
  switch (spin) {
    case 0: return static_cast<int32_t>(lowVolume * 100);
    case 1: return static_cast<int32_t>(highVolume * 100);
    case 2: return rumbleTime;
    case 3: return rumbleTimeToggle;
    default: return 0;
  }
}

int32_t HotkeySpinStep(int spin, const std::string& text, int32_t delta) {
  if (spin < 0 || spin >= 4) return 0;
  // The step starts from the typed text, not the stored setting, so a number typed just before the
  // arrow click counts. For a volume, 99 with delta 1 gives 100 and stores 1.0; another step up
  // stays at 100.
  const int32_t v = SpinStep(ReadFieldNumber(text), delta, kHotkeySpins[spin].max);
  switch (spin) {
    case 0: lowVolume = v / 100.0f; break;
    case 1: highVolume = v / 100.0f; break;
    case 2: rumbleTime = v; break;
    default: rumbleTimeToggle = v; break;
  }
  return v;
}

bool RumbleBoxClicked(int pair, bool onBox, bool nowChecked) {
  bool& setting = pair == 0 ? useRumble : useRumbleToggle;
  // The two boxes are opposites, so a click on Off is read inverted: ticking Off gives false, and
  // unticking it gives true.
  setting = onBox ? nowChecked : !nowChecked;
  return setting;
}

bool RumbleSetting(int pair) { return pair == 0 ? useRumble : useRumbleToggle; }

bool SaveHotkeyDialog(const std::vector<RowModifiers>& rows) {
  // Only the keyboard rows have modifier boxes, so the toggle row is left out. If fewer rows are
  // passed, the remaining bindings keep their modifiers.
  for (int i = 0; i < kHotkeyKeyRows && static_cast<size_t>(i) < rows.size(); ++i) {
    // Row and binding numbers differ further down the table: row 10 is binding 11. Indexing the
    // bindings by row would change the wrong action.
    const size_t b = static_cast<size_t>(kHotkeyRows[i].binding);
    if (b >= gHotkeyBindings.size()) continue;
    gHotkeyBindings[b].ctrl = rows[static_cast<size_t>(i)].ctrl;
    gHotkeyBindings[b].alt = rows[static_cast<size_t>(i)].alt;
    gHotkeyBindings[b].shift = rows[static_cast<size_t>(i)].shift;
  }
  const bool written = WriteHotkeyConfig(gHotkeyBindings, BaseFile("hotkeyConfig.json"));
  // The old hotkeys are removed before the new ones are registered, so that a changed combination
  // does not stay in force. This happens even if the file could not be written, so the new
  // bindings still work in this run.
  UnregisterAllHotkeys();
  // Key 0 names no key here, so such a binding has nothing to register.
  if (gRegisterHotkey)
    for (size_t i = 0; i < gHotkeyBindings.size() && i < static_cast<size_t>(kBindingCount); ++i)
      if (gHotkeyBindings[i].vkKey != 0) gRegisterHotkey(static_cast<int>(i), gHotkeyBindings[i]);
  return written;
}

std::string ControllerCountLine() {
  return "Number of Game Contorllers Detected " + std::to_string(gControllerCount);
}

std::string ControllerLine(int i) {
  if (i < 0 || i >= kMaxControllers) return "";
  return "Controller 1: " + gControllerNames[i];
}

std::string PressedButtonLine() {
  // Appending a null pointer to a string is undefined, so a missing name becomes empty text.
  return std::string("Current Joystick 1 Buton Pressed: ") + (gPressedButtonName ? gPressedButtonName : "");
}

// The line moves down 20 for each controller: two controllers put it at 660. The clamp keeps it
// between 620 and 780.
int32_t PressedButtonLineY() { return 620 + 20 * std::clamp(gControllerCount, 0, kMaxControllers); }

}  // namespace sonavox
