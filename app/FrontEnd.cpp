#include "app/FrontEnd.h"

uint32_t gPadEscape = 0;

void FrontEnd::ReleaseSurfaces() {}
void FrontEnd::ReleaseSprites() {}

// The option tiles, the pause frame and the statistics card draw nothing
// until the option screens and the statistics cards exist; the card then
// stays as it is.
void FrontEnd::BuildOptionTiles() {}
void FrontEnd::LayoutPauseFrame() {}
int FrontEnd::DrawPauseStats(PlayerStatsRecord, int) { return 1; }

int FrontEnd::RunArenaCameraOptions() {
  arenaCameraPanelOpen = 0;
  return 0;
}
