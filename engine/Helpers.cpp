/*
 * Formats numbers and titles into the caller's buffers, copies and searches strings, draws random
 * values and computes shape offsets for the previews. The formatters never write past the given
 * size and end their output with a terminator. ContainsNoCase builds on the two allocating copies
 * and frees them itself, while other callers own what those return. The random pickers all draw
 * from plat::Random.
 */
#include "engine/Helpers.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/Random.h"

void FormatThousands(int32_t value, char* out, size_t size) {
  if (!out || size == 0) return;
  // The magnitude in 64 bits, so that the smallest i32 has one too. Built
  // in buffers of its own (the HUD formats its score every frame).
  const int64_t v = value;
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(v < 0 ? -v : v));
  char grouped[40];
  size_t g = 0;
  if (v < 0) grouped[g++] = '-';
  for (int i = 0; i < n; ++i) {
    // A comma goes in wherever the digits left are a multiple of three: for 1234567, n is 7, so
    // commas precede i = 1 and i = 4.
    if (i > 0 && (n - i) % 3 == 0) grouped[g++] = ',';
    grouped[g++] = digits[i];
  }
  const size_t length = std::min(g, size - 1);
  std::memcpy(out, grouped, length);
  out[length] = '\0';
}

void GetBaseName(const char* path, char* out, int size, int displayLength) {
  if (!out || size <= 0) return;
  if (!path) {
    out[0] = '\0';
    return;
  }
  // The title is made in a buffer of its own (the name may be made from a
  // path in the same memory), of 1,024 characters at most.
  const std::string_view p(path);
  const size_t slash = p.find_last_of("\\/");
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  size_t end = p.find_last_of('.');
  // A last dot that lies before the name belongs to a folder: in "a.b/song" the dot is at 1 and
  // the name starts at 4, so the whole name is kept.
  if (end == std::string_view::npos || end < start) end = p.size();
  constexpr size_t kMost = 1024;
  char title[kMost + 1];
  size_t length = 0;
  bool upperNext = true;
  const size_t limit = std::min(static_cast<size_t>(size - 1), kMost);
  const auto add = [&](char c) {
    if (length < limit) title[length++] = c;
  };
  for (size_t i = start; i < end; ++i) {
    if (length >= limit) break;
    // Characters are still left here, so the title is cut short. With displayLength 10 it stops
    // once 7 are written and gains ".." if the buffer has room for both dots and the terminator.
    if (static_cast<int>(length) >= displayLength - 3) {
      if (static_cast<int>(length) < size - 4) {
        add('.');
        add('.');
      }
      break;
    }
    char c = p[i];
    if (c == '_') {
      add(' ');
      upperNext = true;
      continue;
    }
    // In "bigRedDog_two" the b is raised, R and D each get a space before them, and the underscore
    // becomes a space that raises the t. A run of capitals is split too: "ABC" gives "A B C".
    if (upperNext) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      upperNext = false;
    } else if (std::isupper(static_cast<unsigned char>(c)) && length > 0 && title[length - 1] != ' ') {
      add(' ');
      if (length >= limit) break;
    }
    add(c);
  }
  std::memcpy(out, title, length);
  out[length] = '\0';
}

int CopyStringIfFits(char* destination, const char* source, int size) {
  if (!destination || size <= 0) return 0;
  const size_t length = source ? std::strlen(source) : 0;
  // The terminator counts towards the size. A null source is treated as empty and returns 1.
  if (length + 1 <= static_cast<size_t>(size)) {
    std::memcpy(destination, source ? source : "", length + 1);
    return static_cast<int>(length + 1);
  }
  if (size < 3) {
    destination[0] = '\0';
    return 0;
  }
  // Fills the buffer exactly: with size 10, 7 characters, two dots and the terminator.
  std::memcpy(destination, source, static_cast<size_t>(size - 3));
  std::memcpy(destination + size - 3, "..", 3);
  return 0;
}

char* LowerCaseCopy(const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (!copy) return nullptr;
  for (size_t i = 0; i <= n; ++i) copy[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  return copy;
}

char* DuplicateString(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  // Just one underscore is dropped: "go__" becomes "go_".
  if (n > 0 && text[n - 1] == '_') --n;
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text, n);
  copy[n] = '\0';
  return copy;
}

int ContainsNoCase(const char* word, const char* text) {
  // No word, or one that starts with a space, matches every text. A lone "_" does so as well,
  // since DuplicateString leaves it empty. If memory runs out the answer is 0.
  if (!word || word[0] == '\0' || word[0] == ' ') return 1;
  char* duplicate = DuplicateString(word);
  char* lowerWord = duplicate ? LowerCaseCopy(duplicate) : nullptr;
  char* lowerText = LowerCaseCopy(text ? text : "");
  int found = 0;
  if (lowerWord && lowerText) {
    found = lowerWord[0] == '\0' || lowerWord[0] == '_' || std::strstr(lowerText, lowerWord) ? 1 : 0;
  }
  std::free(duplicate);
  std::free(lowerWord);
  std::free(lowerText);
  return found;
}

int RandomInRange(int a, int b) {
  // The ends may come in either order, and 64 bits keep hi - lo + 1 from overflowing over the full
  // int range. For 5 and 2 this is Random() % 4 + 2.
  const int64_t lo = a < b ? a : b, hi = a < b ? b : a;
  return static_cast<int>(plat::Random() % (hi - lo + 1) + lo);
}

int RandomBetweenTables(const int32_t (*tableA)[50], const int32_t (*tableB)[50], int row, int column) {
  // The row has no upper check here: the caller must pass one that exists in both tables.
  if (!tableA || !tableB || column < 0 || column >= 50 || row < 0) return 0;
  return RandomInRange(tableA[row][column], tableB[row][column]);
}

int RandomEnabledIndex(const int32_t (*table)[50], int row) {
  if (!table || row < 0) return -1;
  int enabled[26];
  int count = 0;
  // Only the first 26 of the 50 columns are candidates, and only a value of exactly 1 counts.
  for (int column = 0; column < 26; ++column) {
    if (table[row][column] == 1) enabled[count++] = column;
  }
  return count == 0 ? -1 : enabled[plat::Random() % count];
}

// The table needs seven rows. The casts cut towards zero: n = 20 gives (-9, 10) for rows 1 and 2
// and (10, 10) for rows 3 to 6.
void MakeShapeOffsets(int32_t (*table)[2], int n) {
  const double d = n;
  table[0][0] = 0;
  table[0][1] = 0;
  for (int s = 1; s <= 2; ++s) {
    table[s][0] = static_cast<int32_t>(0.5 - d / 2);
    table[s][1] = static_cast<int32_t>((d + 1) / 2);
  }
  for (int s = 3; s <= 6; ++s) {
    table[s][0] = static_cast<int32_t>((d + 1) / 2);
    table[s][1] = static_cast<int32_t>((d + 1) / 2);
  }
}

// For n = 20 the rows are (-20, -10), (-19, 0), (-29, 0), then (-10, 2) four times.
void MakeShapeOffsetsAlt(int32_t (*table)[2], int n) {
  const double d = n;
  table[0][0] = -static_cast<int32_t>(d + 0.5);
  table[0][1] = static_cast<int32_t>(-(d + 1) / 2);
  table[1][0] = static_cast<int32_t>(0.5 - d);
  table[1][1] = 0;
  table[2][0] = static_cast<int32_t>(0.5 - 1.5 * d);
  table[2][1] = 0;
  for (int s = 3; s <= 6; ++s) {
    table[s][0] = static_cast<int32_t>(-(d + 1) / 2);
    table[s][1] = static_cast<int32_t>(0.1 * d + 0.5);
  }
}

// The divisions leave no remainder: n = 15 gives 90 and 75.
void ScaleBoxSize(int32_t* pair, int n) {
  pair[0] = n * 120 / 20;
  pair[1] = n * 100 / 20;
}
