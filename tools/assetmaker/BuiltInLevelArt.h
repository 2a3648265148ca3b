#pragma once
// The built-in levels' art: "ZelArt/level0" (a dusk sky over hills, the
// arena column, the small blinking lights and 14 arena frames),
// "ZelArt/level1" (a waterfall between stone walls), "ZelArt/level2" (the
// star level's stars and foreground), "ZelArt/level3" (the cave's frame and
// torches) and the four lava texture sets of six textures each.
#include <filesystem>

// Writes every picture; false when one could not be written.
bool MakeBuiltInLevelArt(const std::filesystem::path& root);
