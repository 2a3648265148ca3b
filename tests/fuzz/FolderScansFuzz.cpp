// The start-up's scans of the user's folders: the input is a list of
// entries, one per line, each a path below the run folder (a trailing '/'
// makes a folder), the rest of the input after a NUL being every file's
// content. The scans list them into their fixed tables.
#include <string>

#include "common/AssetScans.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Keeps a path inside the run folder: no ".." part and no leading '/'.
std::string Tame(std::string path) {
  std::string out;
  size_t at = 0;
  while (at <= path.size()) {
    size_t next = path.find('/', at);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(at, next - at);
    if (!part.empty() && part != "." && part != "..") out += (out.empty() ? "" : "/") + part;
    at = next + 1;
  }
  return out;
}

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string list = input.substr(0, nul);
  const std::string content = nul == std::string::npos ? std::string() : input.substr(nul + 1);
  size_t at = 0;
  for (int made = 0; at < list.size() && made < 64; ++made) {
    size_t end = list.find('\n', at);
    if (end == std::string::npos) end = list.size();
    const std::string line = list.substr(at, end - at);
    at = end + 1;
    const std::string path = Tame(line);
    if (path.empty() || path.size() > 200) continue;
    if (line.back() == '/') {
      fuzz::WriteFile(path + "/.keep", nullptr, 0);
    } else {
      fuzz::WriteFile(path, reinterpret_cast<const uint8_t*>(content.data()), content.size());
    }
  }
  ScanShapeSets();
  ScanLevelSets();
  ScanCardforgeGames();
  ScanUserLevelsAndSpaceArt();
  if (gUserLevelCount > kMaxUserLevels || gCardforgeGameCount > kMaxCardforgeGames ||
      gBlockStyleCount > kMaxBlockStyles) {
    __builtin_trap();
  }
}

fuzz::Bytes Text(const std::string& s) { return fuzz::Bytes(s.begin(), s.end()); }

std::vector<fuzz::Bytes> Seeds() {
  std::string cardforge = "cardforge/Solo/Solo.cgm\ncardforge/Solo/second.CGM\ncardforge/Pairs/a.cgm";
  cardforge.push_back('\0');
  cardforge.append(20, 'x');
  cardforge += "Solitaire";
  return {
      Text("userbo/one.bol\nuserbo/Two.BOL\nzelart/space scene/nebulas/n1.bmp\n"
           "zelart/space scene/stars/s.bmp\nzelart/space scene/starfield/f.bmp\n"
           "zelart/space scene/fullsf/g.bmp"),
      Text(cardforge),
      Text("zelart/shapes/Glass/half.txt\nzelart/shapes/Wide/double.txt\nzelart/shapes/Snow/white.txt\n"
           "zelart/my levels/Hill/a.txl\nzelart/my levels/Hill/level.wav\nzelart/level edit/levelinfo.txl"),
  };
}

}  // namespace

PEXMORA_FUZZ_TARGET(folder_scans, Run, Seeds);
