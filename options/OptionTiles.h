#pragma once
// The option tiles: the 209 slider records of gOptionTiles (engine/Slider.h)
// built, bound and coloured by FrontEnd::BuildOptionTiles.
#include <cstdint>

#include "engine/Slider.h"

class Arena;

// 1 once the tiles have been built (the next build releases their sprites
// first); 1 until the four shared sprites exist.
extern uint32_t gOptionTilesBuilt;
extern uint32_t gOptionTileArtPending;
// What the pool slots point at until a runner binds them.
extern int32_t gSliderDummyInt;
extern float gSliderDummyFloat;
// The tiles whose sprites could not be made at the last build (they are
// left unbound and draw nothing).
extern int32_t gOptionTilesSkipped;

// The four sprites every tile shares: the end buttons, the track edge and
// the track body.
struct OptionTileArt {
  BOB* rightCap;
  BOB* leftCap;
  BOB* edge;
  BOB* track;
};
OptionTileArt SharedTileArt();

// Fills the fixed tile `slot` (0..98) from the catalogue: kind, binding,
// range, place, size, caption mode and colour. Targets are read from
// `arena` and its settings record; without them the tile keeps the int pool
// default binding. Colours of the grouped slots come from `groupBase`.
void FillCatalogueTile(int slot, Arena* arena, OptionTile* tile, const int groupBase[3]);

// Releases every tile's own sprites and the shared ones; the next build
// starts as the first.
void ReleaseOptionTiles();
