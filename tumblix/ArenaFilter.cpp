// The arena and the screen filter: the arena filter that passes the screen
// under the arena box through a filter of its own (words 519 and 520) on the
// play screen, and the play step's playfield left to the frame when the
// screen filter is to show it unfiltered (word 125).
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/filters/ScreenFilters.h"
#include "tumblix/Arena.h"

bool Arena::PlayfieldLeftToScreenFilter() const {
  const GameTypeSettings* s = settings;
  if (!s || !gArenaFilterPass) return false;
  return s->filter > 0 && (s->filterOverlay == 1 || s->filterOverlay == 3) && s->screenFilter > 0;
}

int Arena::ApplyArenaFilter(Surface* surface, int x0, int y0, int y1) {
  const GameTypeSettings* s = settings;
  if (!surface || !s || screenState != ScreenTumblixPlay || s->arenaFilterOn <= 0) return 0;
  // "Nothing" and numbers outside the catalogue leave the screen as it is.
  const int32_t filter = s->arenaFilter;
  if (filter < 1 || filter > 46) return 0;
  const int w = kArenaBoxWidth, h = y1 - y0;
  if (h <= 0) return 0;
  Surface*& scratch = look.filterScratch;
  if (scratch && (scratch->Width() != w || scratch->Height() != h)) {
    ReleaseSurface(scratch);
    scratch = nullptr;
  }
  if (!scratch) scratch = CreateOffscreenSurface(w, h, kSystemMemory, 0);
  if (!scratch) return 0;
  // What lies off the screen reads as black.
  scratch->Fill(0, nullptr);
  KeyedAlphaBlit(surface, scratch, Rect{x0, y0, x0 + w, y1}, Rect{0, 0, w, h}, 0, 0, 0, 0, 1);
  ApplyScreenFilter(filter, scratch, 0);
  surface->BlitAt(x0, y0, *scratch, nullptr, 0);
  return 1;
}
