#pragma once
// What the option dialogs do, apart from their windows: the number fields'
// reading and arrow steps, the thousands text, the Radio Option and Favorite
// Options fields, the Visual Options colour and opacity rules and the Hotkey
// Options rows. The windows (sonavox/ui) only show and forward.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sonavox {

// "1,234,567", "-1,234", "0". The buffer form copies with its terminator
// when the buffer is large enough (50 bytes always are), else writes "".
std::string FormatThousands(int32_t value);
void FormatThousands(int32_t value, char* out, size_t size);

// A number field's text as a number: its leading digits, saturating at the
// largest 32-bit value, so a long number never wraps; empty reads 0.
int32_t ReadFieldNumber(const std::string& text);
// One arrow step from the field's number: +1 or -1, held within 0..max.
int32_t SpinStep(int32_t value, int32_t delta, int32_t max);

// Radio Option: twelve fields in table order.
struct RadioField {
  const char* label;  // with "%.1f%%" for the five ratios
  int32_t editId, spinId;
  int32_t x, y;
  int32_t max;
  int32_t* setting;
  int32_t ratio;  // 1 for the five ratios
};
constexpr int kRadioFieldCount = 12;
constexpr int kRadioFadeField = 6;
extern const RadioField kRadioFields[kRadioFieldCount];
// The value a field opens with (the cross-fade in whole seconds).
int32_t RadioFieldOpenValue(int field);
// The painted label of a field, with the ratio's share of the five (0.0 for
// all five when they add up to 0).
std::string RadioFieldLabel(int field);
// A field's text changed: its setting follows at once (not the cross-fade).
void RadioFieldChanged(int field, const std::string& text);
// Exit or the close box: the six first fields read again and the cross-fade
// taken as seconds x 1000 (saturating).
void RadioDialogClosing(const std::vector<std::string>& texts);

// Favorite Options: the favourite count of what plays (a station while one
// plays, else the current song); null when there is none (empty library,
// an index outside its list).
int32_t* CurrentFavoriteCount();
int32_t CurrentFavoriteCountValue();  // 0 when there is none
// The count field changed: count and favourite mark of what plays; nothing
// when nothing plays.
void FavoriteCountChanged(const std::string& text);
const char* FavoriteModeCaption(int32_t filter);
// The mode button: the filter's next value and its playlist mode.
void CycleFavoriteMode();
void ClearAllFavorites();
// The title box: the song title, or the station's stream title.
std::string FavoriteTitleText();

// Visual Options.
struct VisualField {
  int32_t editId, spinId;
  int32_t x, y;
  int32_t* setting;
};
constexpr int kVisualFieldCount = 12;
constexpr int kWindowAlphaField = 9;
extern const VisualField kVisualFields[kVisualFieldCount];
// The first named colour equal to (r, g, b) as bytes, else -1.
int SelectPaletteColor(int32_t r, int32_t g, int32_t b);
// The first scheme whose three colours equal the nine colour settings, else -1.
int MatchColorScheme();
// A field changed. Colours and texture alphas: the setting (empty reads 0)
// and a full repaint asked; the window alpha only when the field holds a
// number, raised to 80; true then, with the alpha to give the main window.
bool VisualFieldChanged(int field, const std::string& text, int32_t& windowAlphaOut);
// The caption of the auto-borderless button at opening and after a click.
std::string AutoBorderlessCaption(bool opening);
void ToggleAutoBorderless();
// "Random Color Scheme": switches randomColorPlayer; when it became 1, a
// scheme is drawn (returned) and applied; else -1.
int ToggleRandomColorScheme();
std::string RandomSchemeCaption();

// Hotkey Options: the fifteen keyboard rows, then the toggle row.
struct HotkeyRow {
  const char* label;
  int32_t y;
  int32_t binding;
  int32_t keyId, comboId, ctrlId, altId, shiftId;
};
constexpr int kHotkeyKeyRows = 15;
extern const HotkeyRow kHotkeyRows[kHotkeyKeyRows + 1];
// A controller choice of a row's combo (item data as FillButtonCombo gives).
void ApplyControllerChoice(int32_t binding, int32_t data, bool toggleRow);
// The setting rows' number fields by spin id (172, 173, 188, 189).
struct HotkeySpin {
  int32_t spinId, editId;
  int32_t x, y, width, max;
};
extern const HotkeySpin kHotkeySpins[4];
int32_t HotkeySpinOpenValue(int spin);
// One arrow step from the field's typed number: the new field value, and
// the setting takes it (the volumes as percent / 100).
int32_t HotkeySpinStep(int spin, const std::string& text, int32_t delta);
// The Off/On pairs: pair 0 useRumble, pair 1 useRumbleToggle. A click on a
// box that is now checked (or not): the setting after it.
bool RumbleBoxClicked(int pair, bool onBox, bool nowChecked);
bool RumbleSetting(int pair);
// Save: the rows' modifier boxes into the bindings, the file written, the
// hotkeys registered again. False when the file could not be written.
struct RowModifiers {
  bool ctrl = false, alt = false, shift = false;
};
bool SaveHotkeyDialog(const std::vector<RowModifiers>& rows);
// The painted controller lines and where the pressed-button line stands.
std::string ControllerCountLine();
std::string ControllerLine(int i);
std::string PressedButtonLine();
int32_t PressedButtonLineY();

}  // namespace sonavox
