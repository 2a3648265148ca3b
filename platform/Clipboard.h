#pragma once
// The system clipboard as Windows-1252 text. Without a window (headless) the
// program keeps a clipboard of its own, so pasting still works in tests.
#include <string>
#include <string_view>

namespace plat {

// The clipboard's text, converted to Windows-1252; false when the clipboard
// can not be read or holds no text.
bool GetClipboardText(std::string* out);
bool SetClipboardText(std::string_view cp1252);

}  // namespace plat
