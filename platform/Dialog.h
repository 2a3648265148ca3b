#pragma once
#include <string_view>

namespace plat {

// A modal message box captioned `caption` with the text (Windows-1252); with no
// display the same text goes to standard error.
void ShowMessageBox(std::string_view caption, std::string_view text);
inline void ShowError(std::string_view text) { ShowMessageBox("Error", text); }

}  // namespace plat
