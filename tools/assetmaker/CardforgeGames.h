#pragma once
// The Cardforge library's own games, laid into "cardforge/<folder>/".
#include <filesystem>

bool MakeCardforgeGames(const std::filesystem::path& root);
