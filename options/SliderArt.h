#pragma once
// The sliders' records are the option tiles: preparing them is a build of
// the tiles (options/OptionTiles.h).

// Builds every tile and pool slot (FrontEnd::BuildOptionTiles).
void PrepareSliders();
// Releases the tiles' sprites and the shared ones.
void ReleaseSliders();
