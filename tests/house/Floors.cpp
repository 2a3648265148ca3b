/*
 * Checks the layering of the source tree by reading its quoted includes. FindClimbs gathers the
 * source files under the folders of a fixed table, takes each include line apart, and reduces both
 * the file and the included path to table folders with FolderOf. Why then compares their houses
 * and floors and returns a reason, or an empty string when the include is allowed. Describe turns
 * a finding into one line of text.
 */
#include "tests/house/Floors.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace house {

namespace {

// Each source folder's house and floor, ground up. The platform layer is the
// ground of both programs.
struct Place {
  // Empty for ground that both programs share.
  const char* house;
  int floor;
};
const std::map<std::string, Place>& Places() {
  static const std::map<std::string, Place> places = {
      {"platform", {"", 0}},
      // What both programs' music engines share: above the platform layer,
      // below both houses' floors that play music.
      {"musiccore", {"", 1}},
      {"engine", {"pexmora", 1}},
      {"common", {"pexmora", 2}},
      {"tumblix", {"pexmora", 3}},
      {"scores", {"pexmora", 3}},
      {"options", {"pexmora", 3}},
      {"scenery", {"pexmora", 3}},
      {"tablegames", {"pexmora", 3}},
      {"arcade", {"pexmora", 3}},
      {"jukebox", {"pexmora", 3}},
      {"app", {"pexmora", 4}},
      {"sonavox", {"sonavox", 1}},
      {"sonavox/ui", {"sonavox", 2}},
  };
  return places;
}

// Folders beside the house: they may include anything, nothing includes them.
bool IsBeside(const std::string& folder) {
  return folder == "tests" || folder == "bench" || folder == "tools";
}

std::string Why(const std::string& from, const std::string& to) {
  // Asked first: these folders have no entry in the table, so the lookup below would let them
  // pass.
  if (IsBeside(to)) return "reaches out of the house into " + to;
  const auto f = Places().find(from);
  const auto t = Places().find(to);
  if (t == Places().end()) return "";  // a header of the same folder or of a library
  // f is used unchecked, so from must be a key of Places(); FindClimbs passes folders it walked
  // from that table.
  const Place a = f->second, b = t->second;
  if (b.house[0] != '\0' && a.house[0] != '\0' && std::string(a.house) != b.house) {
    return "crosses from " + std::string(a.house) + "'s " + from + " into " + b.house + "'s " + to;
  }
  // Shared code may not include a house's at any floor: musiccore into engine is refused though
  // both are on floor 1.
  if (b.house[0] != '\0' && a.house[0] == '\0') return "climbs from " + from + " to " + to;
  // Equal floors may include each other: options into scenery (3 and 3) passes, scenery into app
  // (3 and 4) does not.
  if (b.floor > a.floor) return "climbs from " + from + " to " + to;
  return "";
}

// The path of a `#include "..."` line (blanks allowed around the '#').
bool QuotedInclude(const std::string& line, std::string* path) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return false;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || line[i] != '"') return false;
  const size_t end = line.find('"', i + 1);
  if (end == std::string::npos) return false;
  *path = line.substr(i + 1, end - i - 1);
  return true;
}

}  // namespace

std::string FolderOf(const std::string& relativePath) {
  // Tested before the cut at the first slash, which would turn "sonavox/ui/x.h" into "sonavox" and
  // lose its higher floor.
  if (relativePath.rfind("sonavox/ui/", 0) == 0) return "sonavox/ui";
  const auto slash = relativePath.find('/');
  return slash == std::string::npos ? std::string() : relativePath.substr(0, slash);
}

std::vector<Climb> FindClimbs(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const auto& [folder, place] : Places()) {
    (void)place;
    const fs::path dir = root / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    // The error_code forms do not throw on a folder that fails to open; an error ends the walk of
    // that folder.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const std::string ext = it->path().extension().string();
      if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc") continue;
      files.push_back(fs::relative(it->path(), root).generic_string());
    }
  }
  // Files under sonavox/ui are met twice, through "sonavox" and through their own entry. Sorting
  // puts the doubles side by side, as unique needs, and keeps the report's order steady.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());

  std::vector<Climb> climbs;
  for (const std::string& file : files) {
    const std::string from = FolderOf(file);
    std::ifstream in(root / file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::string include;
      if (!QuotedInclude(text, &include)) continue;
      const std::string why = Why(from, FolderOf(include));
      if (!why.empty()) climbs.push_back(Climb{file, line, include, why});
    }
  }
  return climbs;
}

std::string Describe(const Climb& climb) {
  return climb.file + ":" + std::to_string(climb.line) + ": #include \"" + climb.include + "\" " +
         climb.why;
}

}  // namespace house
