#pragma once
// The checkers pictures: the pieces ("checkers.bmp": 2 x 2 cells of 60 x 60
// with one-pixel lines, black man and king on the first row, red on the
// second, pure red around them as the key), the 8 x 8 board
// ("chs_board.bmp", 496 x 496) and the 6 x 5 board ("mini_board.bmp",
// 312 x 376); the boards' squares start 3 pixels in from the left and 2
// (8 x 8) or 3 (6 x 5) from the top, as the game places them.
#include <filesystem>

#include "tools/assetmaker/FrontEndArt.h"

ArtPicture DrawCheckersPieces();
ArtPicture DrawCheckersBoard(int columns, int rows, int width, int height, int left, int top);

// Writes the three pictures at the run folder's root; false when one could
// not be written.
bool MakeCheckersArt(const std::filesystem::path& root);
