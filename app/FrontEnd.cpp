#include "app/FrontEnd.h"

#include "engine/AlphaBlit.h"
#include "engine/Panels.h"

uint32_t gPadEscape = 0;

#include "platform/Random.h"

FrontEnd::FrontEnd() { bgStepInterval = static_cast<uint64_t>(plat::Random() % 30) * 1000; }


int FrontEnd::DrawPanel(int x, int y, int width, int height, uint16_t fill, uint16_t border,
                        int alpha, int borderMode) {
  const int raised = alpha <= 20 ? 20 : alpha;
  return DrawRoundedBox(gBackBuffer, x, y, width, height, fill, border, alpha,
                        borderMode == 0 ? 255 : raised, 10, 1, gAlphaBlitMethod);
}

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
