#pragma once
// Block skins: the seven Tumblix shapes drawn as whole-shape pictures of
// 120 x 100 pixels (one cell of margin on the left, 20-pixel cells), four
// rotations in three shimmer variants with two spin steps between rotations,
// laid out in the four sheet layouts the skin loader reads, plus the
// bitmap-set files that hold seven sheets in one file.
#include <filesystem>

// Writes "ZelArt/shapes/<style>/shape0..6.bmp" (with "half.txt", "double.txt"
// and "white.txt" markers where a style needs them), the folder-less
// "shape0..6.bmp" of the turned-copy layout and "ZelArt/shape0.shp",
// "ZelArt/shape3.shp". False when a file could not be written.
bool MakeBlockSkins(const std::filesystem::path& root);

// The side-game sprites loaded with the game objects: "s1.BMP", "s_flame.BMP",
// "ZelArt/BreakOut/ball1.BMP", "ZelArt/BreakOut/ball2.BMP", "cradle.bmp",
// "g_cradle.bmp" and "cr_cradle.bmp".
bool MakeSideGameSprites(const std::filesystem::path& root);
