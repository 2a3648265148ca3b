// The sprites that the start-up creates for the arena, the menus, the screen
// transitions (the engine's own) and the filters; their owners draw into them.
#include "app/Startup.h"
#include "engine/Bitmap.h"
#include "engine/Display.h"
#include "engine/Transition.h"
#include "engine/filters/ScreenFilters.h"

BOB gCircleBob;
BOB gArenaPanelBobs[3];
BOB gSidePanelBobs[3];
BOB gSmallKeyBob;
BOB gPreviewBob;
BOB gBackdropBob;
BOB gWidePanelBob;
BOB gKeyedScreenBob;
BOB gLastWorkBob;

namespace {
constexpr uint32_t kAttr = BobAttrSingleFrame | BobAttrVisible;
// One frame gives kAttr and more than one gives the multi-frame attributes, so the frame count
// alone decides the kind of sprite. Each starts at 0, 0 in system memory with 16-bit pixels.
void Make(BOB* bob, int w, int h, uint16_t key, int frames = 1) {
  CreateBob(bob, 0, 0, w, h, frames, frames > 1 ? BobAttrMultiFrame | BobAttrVisible : kAttr,
            kSystemMemory, key, 16);
}
}  // namespace

void CreateStartupSprites() {
  Make(&gCircleBob, 20, 20, 0);
  // Without the picture the circle keeps its frame as created and the start-up goes on; the
  // scratch bitmap is unloaded on both paths.
  if (LoadBitmapFile(&gScratchBitmap, "aa_circle.BMP")) {
    LoadBobFrame(&gCircleBob, &gScratchBitmap, 0, 0, 0, kBobAbsoluteMode);
  }
  UnloadBitmapFile(&gScratchBitmap);
  for (BOB& b : gArenaPanelBobs) Make(&b, 280, 600, 0);
  const int heights[3] = {551, 554, 748};
  for (int i = 0; i < 3; ++i) Make(&gSidePanelBobs[i], 276, heights[i], 0);
  Make(&gSmallKeyBob, 20, 20, 0);
  Make(&gPreviewBob, 120, 100, 0xFF);
  Make(&gBackdropBob, 800, 600, 0xFF);
  Make(&gWidePanelBob, 277, 600, 0xFF);
  Make(&gKeyedScreenBob, 800, 600, 0xFF);
  Make(&gScreenBob, 800, 600, 0xF81F, 2);
  Make(&gTransitionZoomBob, 800, 600, 0, 2);
}

void CreateFilterSprites() {
  Make(&gFilterBob, 800, 600, 0);
  Make(&gLastWorkBob, 800, 600, 0);
}

// Takes down what both create functions made, including the three sprites that belong to the
// engine. A sprite added to either function needs its entry here too.
void FreeStartupSprites() {
  for (BOB* b : {&gCircleBob, &gSmallKeyBob, &gPreviewBob, &gBackdropBob, &gWidePanelBob,
                 &gKeyedScreenBob, &gScreenBob, &gTransitionZoomBob, &gFilterBob, &gLastWorkBob}) {
    DestroyBob(b);
  }
  for (BOB& b : gArenaPanelBobs) DestroyBob(&b);
  for (BOB& b : gSidePanelBobs) DestroyBob(&b);
}
