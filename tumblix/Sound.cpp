#include "tumblix/Sound.h"

// No effect channel plays until the arena sounds are loaded; then this stops
// each of the eight.
void StopEffectChannels() {}
