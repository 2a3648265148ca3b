#pragma once
// The card table's pictures: the sheet of 52 card faces with the card back
// and a blank card ("card_temp.bmp" at the run folder's root), the marble
// table and stack textures, and the dominoes table with its exit button and
// divider line.
#include <filesystem>

#include "tools/assetmaker/FrontEndArt.h"

// The card sheet: 13 x 5 cells of 60 x 100 with one-pixel lines between and
// around them (794 x 506). Rows 0..3 hold clubs, diamonds, hearts, spades from
// the ace to the king; row 4 holds the back at column 0 and a blank card at
// column 2. Corners outside the rounded card are black, the sprites' key.
ArtPicture DrawCardSheet();
// The green marble of the card tables (800 x 600) and of the stacks (512 x 512).
ArtPicture DrawMarbleTable();
ArtPicture DrawMarbleStack();
// The dominoes table (800 x 600): dark walnut with a felt inlay.
ArtPicture DrawDominoesTable();

// Writes every card-table picture under the run folder; false when one could
// not be written.
bool MakeCardArt(const std::filesystem::path& root);
