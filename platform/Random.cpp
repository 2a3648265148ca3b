#include "Random.h"

namespace plat {

namespace {
RandomState gShared;
}

void SeedRandom(uint32_t seed) { gShared.state = seed; }
int Random() { return gShared.Next(); }

}  // namespace plat
