#include "common/FrontEnd.h"

#include "engine/AlphaBlit.h"
#include "engine/Panels.h"
#include "platform/Random.h"

BOB gPadPointerBob;
BOB gPadPointerBigBob;
SpriteInstance gPointerSprite;
Surface* gPadPointerLens = nullptr;  // made by the controller pointer on its first run

void FrontEnd::StartUp() {
  bgStepInterval = static_cast<uint64_t>(plat::Random() % 30) * 1000;
  gPanelBob = &panelBob;  // the panels of every screen draw with this sprite
}

FrontEnd::~FrontEnd() {
  // A second front end (one a test makes) hands the panels back to the
  // program's own when it goes.
  if (gPanelBob == &panelBob) gPanelBob = this == &gFrontEnd ? nullptr : &gFrontEnd.panelBob;
}

int FrontEnd::DrawPanel(int x, int y, int width, int height, uint16_t fill, uint16_t border,
                        int alpha, int borderMode) {
  const int raised = alpha <= 20 ? 20 : alpha;
  return DrawRoundedBox(gBackBuffer, x, y, width, height, fill, border, alpha,
                        borderMode == 0 ? 255 : raised, 10, 1, gAlphaBlitMethod);
}
