// The high-score tables read at start-up: every name ends inside its field.
#include <cstring>

#include "common/DataFiles.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Zeroed once at program start; Run does not clear it between inputs.
HighScoreEntry gTable[kHighScoreEntries];

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  fuzz::WriteFile("hs/HighScore.zel", data, size);
  fuzz::WriteFile("hs/MiniHighScore.zel", data, size);
  fuzz::WriteFile("hs/HighScoreTr.zel", data, size);
  DataFiles files;
  // A braced list is evaluated left to right, so the three loads fill the one table in this order.
  const int counts[3] = {files.LoadHighScores("hs/HighScore.zel", gTable),
                         files.LoadMiniHighScores("hs/MiniHighScore.zel", gTable),
                         files.LoadRacingHighScores(gTable)};
  for (int n : counts) {
    if (n < 0 || n > kHighScoreEntries) __builtin_trap();
  }
  for (const HighScoreEntry& e : gTable) {
    // strnlen gives the full field size when it meets no NUL, so equality means an unended name.
    if (strnlen(e.name, sizeof e.name) == sizeof e.name) __builtin_trap();
  }
}

std::vector<fuzz::Bytes> Seeds() {
  HighScoreEntry two[2] = {};
  std::strcpy(two[0].name, "ada");
  std::strcpy(two[1].name, "zed");
  const auto* p = reinterpret_cast<const uint8_t*>(two);
  // The second seed is the first 300 bytes of the same image, a file cut short.
  return {fuzz::Bytes(p, p + sizeof two), fuzz::Bytes(p, p + 300)};
}

}  // namespace

PEXMORA_FUZZ_TARGET(score_tables, Run, Seeds);
