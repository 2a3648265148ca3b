// The frame's pass of its finished picture through a screen filter.
#include "engine/BobDraw.h"
#include "engine/filters/ScreenFilters.h"

BOB gFilterBob;

int FilterBackBuffer(int32_t filter, uint32_t extraColor) {
  Surface* frame = BobCurrentFrame(&gFilterBob);
  if (!gBackBuffer || !frame) return 0;
  KeyedAlphaBlit(gBackBuffer, frame, gScreenRect, gScreenRect, 0, 0, 0, 0, 1);
  const int result = ApplyScreenFilter(filter, frame, extraColor);
  FillSurface(gBackBuffer, 0, nullptr);
  DrawBobAlpha(&gFilterBob, gBackBuffer, 0, 0, 0);
  return result;
}
