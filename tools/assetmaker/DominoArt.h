#pragma once
// The dominoes' pictures: the bones standing and lying, the face-down bone,
// the pass/draw button and the players bar; the sprites are keyed on pure black (0, 0, 0), the colour the
// game keys every sprite of the dominoes table on.
#include <filesystem>

#include "tools/assetmaker/FrontEndArt.h"

// 28 columns by 2 rows of 40 x 60 cells with one-pixel lines (1,149 x 123):
// column i is bone i of the double-six list; row 0 shows its first (lower)
// pip on top, row 1 its second pip on top.
ArtPicture DrawStandingBones();
// 2 columns by 29 rows of 60 x 40 cells (123 x 1,190): row i is bone i,
// column 0 with its first pip on the left, column 1 with its second pip on
// the left; column 0 of row 28 is the face-down bone.
ArtPicture DrawLyingBones();
// 1 column by 2 rows of 128 x 35 cells (130 x 73): "pass" above "draw".
ArtPicture DrawDominoButtons();

// The players bar of the scores (660 x 68): "PLAYER 1" .. "PLAYER 5" above
// the places of their scores.
ArtPicture DrawPlayersBar();

// Writes the four pictures under "ZelArt/dominos/"; false when one could
// not be written.
bool MakeDominoArt(const std::filesystem::path& root);
