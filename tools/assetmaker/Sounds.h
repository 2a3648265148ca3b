#pragma once
// The game's sound effects and the level ambient loop, synthesised.
#include <filesystem>

// Writes every sound under the run folder; false when one could not be written.
bool MakeSounds(const std::filesystem::path& root);
