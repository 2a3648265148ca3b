#pragma once
// Stops the eight sound-effect channels of the arena games.
void StopEffectChannels();
