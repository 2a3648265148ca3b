#include "tumblix/Sound.h"

#include "tumblix/Arena.h"

// No effect channel plays until the arena sounds are loaded; then this stops
// each of the eight.
void StopEffectChannels() {}

// No effect is loaded yet: there is no request to play and no volume to set.
void Arena::ProcessSoundRequests() {}
void Arena::ApplyMasterVolume() {}
