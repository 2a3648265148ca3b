#include "scenery/Effects.h"

// The pixel particles are drawn by the particle code once it exists; until
// then an effect records where and how it was started and ends at its next
// update, so nothing is ever left flying.
int ShatterEffect::Start(const BOB*, int px, int py, const int32_t*, float s, int k, int sz) {
  x = px;
  y = py;
  strength = s;
  kind = k;
  size = sz;
  live = static_cast<uint32_t>(sz > 0 ? sz * sz : 0);
  ++starts;
  return 1;
}

int ShatterEffect::Update(const int32_t*) {
  live = 0;
  return 0;
}

void ShatterEffect::Reset() {
  live = 0;
  starts = 0;
}
