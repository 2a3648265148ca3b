#pragma once
// The glyph sheet of the bitmap fonts and the box-frame edge tiles.
#include <filesystem>

// Writes "alph3.bmp" and "line.BMP" under the run folder; false when the
// glyph face cannot be opened or a file cannot be written.
bool MakeGlyphs(const std::filesystem::path& root);
