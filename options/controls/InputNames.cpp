// The display names of bindings: keys by scan code, controller inputs with
// the controller layer's own words, mouse buttons and motions.
#include <cstdio>

#include "engine/GameControllers.h"
#include "options/MenuScreens.h"
#include "platform/Controller.h"

namespace {

// Names by DirectInput scan code; codes without an entry are null.
struct KeyName {
  int code;
  const char* name;
};
// Rows can stand in any order because the lookup compares codes and never indexes by position.
// Codes left out, such as 70, simply find no match.
constexpr KeyName kKeyNames[] = {
    {0, "UNDEFINED"},   {2, "1"},          {3, "2"},           {4, "3"},
    {5, "4"},           {6, "5"},          {7, "6"},           {8, "7"},
    {9, "8"},           {10, "9"},         {11, "0"},          {12, "MINUS"},
    {13, "EQUAL SIGN"}, {14, "BACKSPACE"}, {15, "TAB"},        {16, "Q"},
    {17, "W"},          {18, "E"},         {19, "R"},          {20, "T"},
    {21, "Y"},          {22, "U"},         {23, "I"},          {24, "O"},
    {25, "P"},          {26, "LEFT BRACKET"}, {27, "RIGHT BRACKET"}, {28, "ENTER"},
    {29, "LEFT CONTROL"}, {30, "A"},       {31, "S"},          {32, "D"},
    {33, "F"},          {34, "G"},         {35, "H"},          {36, "J"},
    {37, "K"},          {38, "L"},         {39, "SEMI COLON"}, {40, "SINGLE QUOTE"},
    {41, "ACCENT"},     {42, "LEFT SHIFT"}, {43, "BACK SLASH"}, {44, "Z"},
    {45, "X"},          {46, "C"},         {47, "V"},          {48, "B"},
    {49, "N"},          {50, "M"},         {51, "COMA"},       {52, "PERIOD"},
    {53, "SLASH"},      {54, "RIGHT SHIFT"}, {55, "STAR"},     {56, "LEFT ALT"},
    {57, "SPACE"},      {58, "CAP LOCK"},  {59, "F1"},         {60, "F2"},
    {61, "F3"},         {62, "F4"},        {63, "F5"},         {64, "F6"},
    {65, "F7"},         {66, "F8"},        {67, "F9"},         {68, "F10"},
    {69, "NUM LOCK"},   {71, "NUM PAD 7"}, {72, "NUM PAD 8"},  {73, "NUM PAD 9"},
    {74, "NUM PAD MINUS "}, {75, "NUM PAD 4"}, {76, "NUM PAD 5"}, {77, "NUM PAD 6"},
    {78, "NUM PAD PLUS"}, {79, "NUM PAD 1"}, {80, "NUM PAD 2"}, {81, "NUM PAD 3"},
    {82, "NUM PAD 0"},  {83, "NUM PAD PERIOD"}, {87, "F11"},   {88, "F12"},
    {156, "NUM PAD ENTER"}, {157, "RIGHT CONTROL"}, {181, "NUM PAD SLASH"}, {184, "RIGHT ALT"},
    {199, "HOME"},      {200, "UP"},       {201, "PAGE UP"},   {203, "LEFT"},
    {205, "RIGHT"},     {207, "END"},      {208, "DOWN"},      {209, "PAGE DOWN"},
    {210, "INSERT"},    {211, "DELETE"},
};
// Stops the build when a row is added or lost without this count being changed too.
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == 98);

// Passing null to a %s is undefined, so a missing word from the controller layer becomes an empty
// text.
const char* Text(const char* s) { return s ? s : ""; }

}  // namespace

// Scans from the top and returns the first match, so a duplicate code lower down would never be
// reached. Code 0, which CaptureInput stores when Esc clears a binding, yields "UNDEFINED". The
// result points at a string literal and stays valid.
const char* KeyNameOf(int32_t code) {
  for (const KeyName& k : kKeyNames) {
    if (k.code == code) return k.name;
  }
  return nullptr;
}

// Turns a binding's device and code into text in inputNameText. Each call overwrites that one
// buffer, so a caller that needs two names must copy the first before asking for the second. Text
// that does not fit is cut.
void MenuScreens::InputName(Binding b) {
  char* out = inputNameText;
  const size_t n = sizeof inputNameText;
  switch (b.device) {
    case 0:
    case BindingDeviceKeyboard: {
      // Every code gets a text of its own: a key the table does not name
      // (Scroll Lock, Pause, the system keys) shows its scan code.
      const char* name = KeyNameOf(b.code);
      if (name) {
        std::snprintf(out, n, "%s", name);
      } else {
        // CaptureInput accepts every scan code from 1 to 220, so unnamed ones do arrive here: code
        // 70 becomes "KEY 70".
        std::snprintf(out, n, "KEY %d", b.code);
      }
      return;
    }
    case 2:
    case BindingDeviceController: {
      // Stick directions come first. Both directions of one axis share its index, in the order
      // CaptureInput reads them: 0 and 1 for the left stick's X and Y, 2 and 3 for the right's.
      const char* stick = nullptr;
      int axis = -1;
      switch (b.code) {
        case PadLeftStickRight: stick = "Left Stick Right (%s)"; axis = 0; break;
        case PadLeftStickLeft: stick = "Left Stick Left (%s)"; axis = 0; break;
        case PadLeftStickDown: stick = "Left Stick Down (%s)"; axis = 1; break;
        case PadLeftStickUp: stick = "Left Stick Up (%s)"; axis = 1; break;
        case PadRightStickRight: stick = "Right Stick Right (%s)"; axis = 2; break;
        case PadRightStickLeft: stick = "Right Stick Left (%s)"; axis = 2; break;
        case PadRightStickDown: stick = "Right Stick Down (%s)"; axis = 3; break;
        case PadRightStickUp: stick = "Right Stick Up (%s)"; axis = 3; break;
        default: break;
      }
      if (stick) {
        // Here stick is itself the format string, so each literal assigned above must hold exactly
        // one %s and no other conversion.
        std::snprintf(out, n, stick, Text(plat::ControllerAxisText(axis)));
        return;
      }
      // Shoulders and the D-pad are mapped to the controller layer's button numbers, and its word
      // is shown without the "Button" suffix used further down. The D-pad numbers run up, down,
      // left, right from 11 to 14.
      int button = -1;
      switch (b.code) {
        case PadLeftShoulder: button = 9; break;
        case PadRightShoulder: button = 10; break;
        case PadDpadUp: button = 11; break;
        case PadDpadRight: button = 14; break;
        case PadDpadLeft: button = 13; break;
        case PadDpadDown: button = 12; break;
        // Triggers are axes and have no button number to look up, so their text is fixed and the
        // function returns at once.
        case PadLeftTrigger: std::snprintf(out, n, "Left Trigger"); return;
        case PadRightTrigger: std::snprintf(out, n, "Right Trigger"); return;
        default: break;
      }
      if (button >= 0) {
        std::snprintf(out, n, "%s", Text(plat::ControllerButtonText(button)));
        return;
      }
      // FirstPadInput adds kPadFurtherButtonOffset to buttons from kPadFirstFurtherButton up
      // before storing them. The offset is taken off again only inside that shifted range, because
      // lower codes are already plain button numbers.
      int number = b.code;
      if (number >= kPadFirstFurtherButton + kPadFurtherButtonOffset &&
          number <= kPadLastFurtherButton + kPadFurtherButtonOffset) {
        number -= kPadFurtherButtonOffset;
      }
      const char* word = plat::ControllerButtonText(number);
      // Null is tested here instead of going through Text, so that a button without a word still
      // gets a distinct name. That fallback prints the stored code, with any offset still in it,
      // not the reduced number.
      if (word) {
        std::snprintf(out, n, "%s Button", word);
      } else {
        std::snprintf(out, n, "Joy Btn %d", b.code);
      }
      return;
    }
    case 1:
    case BindingDeviceMouse:
      switch (b.code) {
        // The four motion codes must be matched before the default, which treats any other code as
        // a button number. CaptureInput stores buttons 0 to 2, so its first one reads "Mouse
        // Button0".
        case kMouseRight: std::snprintf(out, n, "Right X-AXIS on Mouse"); return;
        case kMouseLeft: std::snprintf(out, n, "Left X-AXIS on Mouse"); return;
        case kMouseDown: std::snprintf(out, n, "Down Y-AXIS on Mouse"); return;
        case kMouseUp: std::snprintf(out, n, "Up Y-AXIS on Mouse"); return;
        default: std::snprintf(out, n, "Mouse Button%d", b.code); return;
      }
    default:
      // A device the game does not know binds nothing.
      std::snprintf(out, n, "UNDEFINED");
      return;
  }
}
