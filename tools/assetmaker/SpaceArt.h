#pragma once
// The space screens' art: the 14 tiny twinkling stars of the star layers and
// the pictures of the four space-scene folders (full-screen skies, starfields
// to compose over, single bright stars and soft nebulas).
#include <filesystem>

// Writes every picture; false when one could not be written.
bool MakeSpaceArt(const std::filesystem::path& root);
