#pragma once
// Game text is 8-bit Windows-1252; it becomes UTF-8 or Unicode only here, at the
// edge (window title, clipboard, fonts, file names shown by the system).
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The Unicode code point of one Windows-1252 byte (undefined bytes map to
// themselves, as Windows does).
char32_t Cp1252ToCodePoint(unsigned char c);
std::string Cp1252ToUtf8(std::string_view text);
// Characters Windows-1252 cannot hold become '?'; malformed UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace plat
