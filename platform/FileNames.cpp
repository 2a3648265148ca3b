#include "platform/FileNames.h"

#include <cstring>

namespace plat {

namespace {

bool Kept(char c) {
  static constexpr char kNotInNames[] = "<>:\"/\\|?*";
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 32 && u != 127 && std::strchr(kNotInNames, c) == nullptr;
}

bool Trimmed(char c) { return c == ' ' || c == '.'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Trimmed(s.front())) s.remove_prefix(1);
  while (!s.empty() && Trimmed(s.back())) s.remove_suffix(1);
  return s;
}

// The length of the whole UTF-8 character at the start of `s` (2 to 4
// bytes), or 0 where no whole character starts there.
size_t Utf8CharacterAt(std::string_view s) {
  const unsigned char lead = static_cast<unsigned char>(s[0]);
  const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4                                  ? 4
                                                                                        : 0;
  if (length == 0 || s.size() < length) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
  return length;
}

// The longest start of `s` of at most `limit` bytes that ends between two
// characters.
std::string_view CutAt(std::string_view s, size_t limit) {
  if (s.size() <= limit) return s;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end);
}

}  // namespace

std::string CleanFileName(std::string_view typed) {
  std::string kept;
  kept.reserve(typed.size());
  for (size_t i = 0; i < typed.size();) {
    if (static_cast<unsigned char>(typed[i]) < 128) {
      if (Kept(typed[i])) kept += typed[i];
      ++i;
      continue;
    }
    // The system's file names are UTF-8: a whole character stays, a byte
    // that is none (a Windows-1252 letter on its own) is dropped.
    const size_t length = Utf8CharacterAt(typed.substr(i));
    if (length == 0) {
      ++i;
      continue;
    }
    kept.append(typed.substr(i, length));
    i += length;
  }
  std::string_view name = Trim(kept);
  if (name.size() > kMaxCleanNameLength) name = Trim(CutAt(name, kMaxCleanNameLength));
  return std::string(name);
}

}  // namespace plat
