#pragma once
#include <filesystem>
#include <vector>

#include "arcade/boards/BrickLevel.h"

// The Clonkit levels "bo_level0.bol" .. "bo_level82.bol": 80 built-in levels,
// the results pictures 80 and 82 and the tournament record level 81.
bool MakeClonkitLevels(const std::filesystem::path& root);
// Level n as an image (also used by the tests of the maker).
void DrawClonkitLevel(int n, BrickLevel* level);
