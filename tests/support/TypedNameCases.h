#pragma once
// The names a player may type where a name becomes a file name, and the file
// name each gives by the one rule of typed names (plat::CleanFileName): the
// one table that the rule's own test, the game's screens that take names
// and Sonavox's texture names are all held to.
#include <string>
#include <vector>

namespace typednames {

struct Case {
  const char* what;
  std::string typed;
  std::string file;     // the file name it gives; empty: it gives none and is refused
  std::string existing; // a file of the folder before the save (empty: none), as its stem
};

inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"blanks only", "  ", "", ""},
      {"dots only", "...", "", ""},
      {"blanks and dots", " . . ", "", ""},
      {"trailing blanks and dots", "hills  . ", "hills", ""},
      {"leading blanks and dots", " .hidden", "hidden", ""},
      {"only characters the rule removes", "<>:|?*\"", "", ""},
      {"a folder separator", "a/b", "ab", ""},
      {"250 characters", std::string(250, 'x'), std::string(200, 'x'), ""},
      {"a name that cleans like a saved one", "twin.", "twin", "twin"},
      {"a name that differs from a saved one only in case", "hILLS", "hILLS", "Hills"},
      {"a plain name", "Gold Rush 2", "Gold Rush 2", ""},
  };
  return cases;
}

}  // namespace typednames
