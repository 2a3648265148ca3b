#include "platform/FileNames.h"

#include <cstring>

namespace plat {

namespace {

bool Kept(char c) {
  static constexpr char kNotInNames[] = "<>:\"/\\|?*";
  if (static_cast<signed char>(c) < 32) return false;  // control characters and bytes 128..255
  return c != 127 && std::strchr(kNotInNames, c) == nullptr;
}

bool Trimmed(char c) { return c == ' ' || c == '.'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Trimmed(s.front())) s.remove_prefix(1);
  while (!s.empty() && Trimmed(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string CleanFileName(std::string_view typed) {
  std::string kept;
  kept.reserve(typed.size());
  for (char c : typed)
    if (Kept(c)) kept += c;
  std::string_view name = Trim(kept);
  if (name.size() > kMaxCleanNameLength) name = Trim(name.substr(0, kMaxCleanNameLength));
  return std::string(name);
}

}  // namespace plat
