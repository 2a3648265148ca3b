// The run-length coding of game-type and Quorvel files: (count, value)
// pairs with counts 1 to 255, in the order of the bytes they stand for.
#include <algorithm>
#include <cstring>

#include "tumblix/GameTypeImage.h"

std::vector<uint8_t> RleEncode(const uint8_t* source, size_t length) {
  std::vector<uint8_t> out;
  if (!source || length == 0) return out;
  // Room for the worst case (no two neighbours alike) up to a full image's
  // worth, so that coding an image never grows the buffer more than once.
  out.reserve(std::min(length, kGameTypeImageSize) * 2);
  size_t i = 0;
  while (i < length) {
    const uint8_t value = source[i];
    size_t run = 1;
    const size_t most = std::min<size_t>(255, length - i);
    // A long run of one value is found a word at a time.
    while (run + 8 <= most) {
      uint64_t word;
      std::memcpy(&word, source + i + run, 8);
      if (word != 0x0101010101010101ull * value) break;
      run += 8;
    }
    while (run < most && source[i + run] == value) ++run;
    out.push_back(static_cast<uint8_t>(run));
    out.push_back(value);
    i += run;
  }
  return out;
}

std::vector<uint8_t> RleDecode(const uint8_t* coded, size_t length, size_t limit) {
  std::vector<uint8_t> out;
  if (!coded) return out;
  // The output's size is known before a byte is written: a first pass adds
  // the counts and refuses a coding that makes more than the limit.
  const size_t pairs = length / 2;
  size_t total = 0;
  for (size_t p = 0; p < pairs; ++p) {
    total += coded[2 * p];
    if (total > limit) return {};
  }
  if (total == 0) return out;
  out.resize(total);
  uint8_t* o = out.data();
  for (size_t p = 0; p < pairs; ++p) {
    const uint8_t count = coded[2 * p];
    std::memset(o, coded[2 * p + 1], count);
    o += count;
  }
  return out;
}
