// The song search that the main window's search box drives.
#include <cstring>

#include "sonavox/Library.h"

namespace sonavox {

char gSearchText[256] = "";
uint8_t gSearchOpen = 0;
std::vector<SearchResult> gSearchResults;
int32_t gSearchPickIndex = 0;
std::map<int, bool> gSearchKeyLatch;
bool gSearchKeys[256] = {};

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kSpace = 32;

// Adds one character while the text is shorter than 255, so the last of the 256 bytes is left for
// the terminator; a character beyond that is dropped.
void Append(char c) {
  const size_t length = std::strlen(gSearchText);
  if (length < 255) {
    gSearchText[length] = c;
    gSearchText[length + 1] = '\0';
  }
}

}  // namespace

void ReadSearchTyping() {
  static const int kKeys[] = {65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,
                              79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,
                              kBackspace, kEnter, kSpace};
  for (int key : kKeys) {
    if (!gSearchKeys[key]) {
      gSearchKeyLatch[key] = false;
      continue;
    }
    // A held key acts once: A kept down over three calls adds one letter, and the next needs a
    // call that finds the key up.
    if (gSearchKeyLatch[key]) continue;
    gSearchKeyLatch[key] = true;
    if (key >= 'A' && key <= 'Z') {
      Append(static_cast<char>(key));
      RebuildSearchResults();
    } else if (key == kBackspace) {
      const size_t length = std::strlen(gSearchText);
      if (length > 0) gSearchText[length - 1] = '\0';
      RebuildSearchResults();
    } else if (key == kEnter) {
      RebuildSearchResults();
      // Cleared only after the rebuild, so the finished search stays listed while the next one
      // starts from an empty text.
      gSearchText[0] = '\0';
    } else {
      Append(' ');
      RebuildSearchResults();
    }
  }
}

void RebuildSearchResults() {
  gSearchResults.clear();
  const std::string needle = LowerCaseString(gSearchText);
  char name[256];
  for (size_t p = 0; p < gPlaylists.size(); ++p) {
    const auto& songs = gPlaylists[p].songs;
    for (size_t s = 0; s < songs.size(); ++s) {
      // An empty search lists every song.
      bool hit = needle.empty();
      if (!hit) {
        SongNameFromPath(songs[s].songPath.c_str(), name);
        hit = LowerCaseString(name).find(needle) != std::string::npos ||
              LowerCaseString(songs[s].songPath).find(needle) != std::string::npos;
      }
      // A result is a pair of indices into gPlaylists, so it names the right song only while the
      // playlists keep their order.
      if (hit) gSearchResults.push_back({static_cast<int32_t>(p), static_cast<int32_t>(s)});
    }
  }
  gRedrawRequest = 1;
}

}  // namespace sonavox
