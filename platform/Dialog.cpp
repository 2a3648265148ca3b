#include "Dialog.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Encoding.h"
#include "Text.h"
#include "Window.h"

namespace plat {

namespace {

// The box's face: 12 points on a 100-dpi screen, 17 pixels to the em.
TextStyle MessageStyle() {
  TextStyle style;
  style.face = "Arial";
  style.height = -17;
  style.weight = 400;
  return style;
}

// Without a font, every character is taken as wide as the widest of a
// 12-point face.
constexpr int kCharWidthWithoutFont = 12;
// The box's lines are a line's height apart: its cell and two pixels.
constexpr int kLineHeightWithoutFont = 22;
constexpr int kNarrowestBox = 200;

int LineHeight() {
  int width = 0, height = 0;
  if (!MeasureText("Ag", MessageStyle(), &width, &height)) return kLineHeightWithoutFont;
  return height + 2;
}

bool Fits(std::string_view line) { return MeasureMessageText(line) <= kMessageLineWidth; }

// The longest start of a word that fits a line: up to its last '/' or '\'
// that fits, else as many characters as fit (one at least).
size_t FittingPart(std::string_view word) {
  size_t chars = 1;
  while (chars < word.size() && Fits(word.substr(0, chars + 1))) ++chars;
  if (chars >= word.size()) return word.size();
  const size_t separator = word.substr(0, chars).find_last_of("/\\");
  return separator != std::string_view::npos && separator > 0 ? separator + 1 : chars;
}

// One line of the text (no '\n' in it) broken into lines that fit: at the
// blanks between words, which a break drops; a word too long for a line of
// its own is cut into parts that fit.
void WrapLine(std::string_view line, std::vector<std::string>& out) {
  std::string current;
  bool first = true;  // the line's own start keeps its blanks
  size_t at = 0;
  for (;;) {
    const size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;  // blanks at the end show nothing
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    const std::string blanks(line.substr(at, start - at));
    std::string_view word = line.substr(start, end - start);
    at = end;
    const std::string candidate = (current.empty() && !first ? std::string() : current + blanks) + std::string(word);
    first = false;
    if (Fits(candidate)) {
      current = candidate;
      continue;
    }
    if (!current.empty()) out.push_back(current);
    while (!Fits(word)) {
      const size_t part = FittingPart(word);
      out.emplace_back(word.substr(0, part));
      word.remove_prefix(part);
    }
    current = std::string(word);
  }
  out.push_back(current);
}

std::vector<std::string> WrappedLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    WrapLine(line, lines);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return lines;
}

}  // namespace

int MeasureMessageText(std::string_view line) {
  int width = 0;
  if (!MeasureText(line, MessageStyle(), &width, nullptr)) return static_cast<int>(line.size()) * kCharWidthWithoutFont;
  return width;
}

std::string MessageBoxLines(std::string_view text) {
  std::string joined;
  for (const std::string& line : WrappedLines(text)) {
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  return joined;
}

int MessageBoxWidth(std::string_view text) {
  int widest = 0;
  for (const std::string& line : WrappedLines(text)) widest = std::max(widest, MeasureMessageText(line));
  return std::max(kNarrowestBox, widest + 2 * LineHeight());
}

void ShowMessageBox(std::string_view caption, std::string_view text) {
  const std::string c = Cp1252ToUtf8(caption);
  if (!IsHeadless()) {
    const std::string lines = Cp1252ToUtf8(MessageBoxLines(text));
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c.c_str(), lines.c_str(), nullptr) == 0) return;
  }
  std::fprintf(stderr, "%s: %s\n", c.c_str(), Cp1252ToUtf8(text).c_str());
}

}  // namespace plat
