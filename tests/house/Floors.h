#pragma once
// The floors of the house, read off the source tree: every `#include "..."`
// of a source folder may name a header of its own floor or of a floor below,
// never one above, never one of the other program's house, and never a file
// of the tests, benchmarks or tools.
#include <filesystem>
#include <string>
#include <vector>

namespace house {

// One include that breaks the rule.
struct Climb {
  std::string file;     // relative to the tree's root, with '/'
  int line = 0;         // 1-based
  std::string include;  // the text between the quotes
  std::string why;      // "climbs from engine to app", ...
};

// The folder of the tree that a file or an include belongs to: "sonavox/ui",
// or the first part of the path ("engine", "tumblix", ...).
std::string FolderOf(const std::string& relativePath);

// Every climbing include of the source folders under `root`, in file order.
std::vector<Climb> FindClimbs(const std::filesystem::path& root);

// "engine/Panels.cpp:7: #include "app/RunFrame.h" climbs from engine to app".
std::string Describe(const Climb& climb);

}  // namespace house
