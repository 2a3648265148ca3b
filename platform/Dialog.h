#pragma once
#include <string>
#include <string_view>

namespace plat {

// A modal message box captioned `caption` with the text (Windows-1252); with no
// display the same text goes to standard error. A text too wide for one line
// of the box is wrapped (MessageBoxLines), so that the box fits an
// 800-pixel-wide screen.
void ShowMessageBox(std::string_view caption, std::string_view text);
inline void ShowError(std::string_view text) { ShowMessageBox("Error", text); }

// The widest line a message box holds, in pixels of its face as
// MeasureMessageText measures it: room to spare on an 800-pixel screen for
// the box's margins and for a face wider than the one measured.
constexpr int kMessageLineWidth = 600;
// The lines the box shows the text in, joined by '\n': each line of the text
// broken at the blanks (a word too long for a line of its own after a '/' or
// '\', or where it reaches the line's end) into lines no wider than
// kMessageLineWidth.
std::string MessageBoxLines(std::string_view text);
// The width of a line of the box's text: the 12-point face the box asks the
// X server for, measured as "Arial" (Helvetica's metric twin) at its size
// on a 100-dpi screen, the larger of the two sizes the server offers.
int MeasureMessageText(std::string_view line);
// The width of the box that shows the text, by the box's own rule: the widest
// of its lines (wrapped as above) with a margin of a line's height on each
// side, never narrower than 200 pixels.
int MessageBoxWidth(std::string_view text);

}  // namespace plat
