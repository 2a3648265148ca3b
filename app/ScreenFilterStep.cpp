// The frame's full-screen filter: while "Filter" (word 124) and a filter
// number (word 126) are set, the finished picture passes through that
// filter with the Arena's filter colour; after a play step, word 125 draws
// the playfield (1 or 3) and the falling shapes (2 or 3) again unfiltered
// on top.
#include "app/RunFrame.h"
#include "app/ScreenPress.h"
#include "app/Statics.h"
#include "engine/ColorMath.h"
#include "engine/Input.h"
#include "engine/filters/ScreenFilters.h"
#include "tumblix/Player.h"

void RunScreenFilter() {
  GameTypeSettings* s = gArena.settings;
  if (!s || s->filter <= 0 || s->screenFilter <= 0) return;
  FilterBackBuffer(s->screenFilter, PackEmitterColor(gArena.filterColor));
  if (gArenaStepped && s->filterOverlay > 0) {
    // The redraw sees word 125 as 0, so that nothing is left out of it.
    const int32_t overlay = s->filterOverlay;
    s->filterOverlay = 0;
    if (overlay == 1 || overlay == 3) gArena.Draw(nullptr, 1, 0, 0, 0);
    if (overlay == 2 || overlay == 3) {
      for (Player* p : gGameWorld.players) {
        if (p && p->hasShape) p->DrawShape(nullptr, 0, 0, 0);
      }
    }
    s->filterOverlay = overlay;
  }
  if (gPadPointerActive || PointerPanelRan()) gFrontEnd.RunControllerPointer(1);
}
