#pragma once
// The records of the arena sounds. Game logic never plays a sound: it writes a
// request (1 start, 2 stop) into a sound-request word of the game-type
// settings, or into Arena::ambientRequest, and the Arena's dispatcher serves
// the requests once per frame.
#include <cstdint>

// A looping sound that may be started and stopped.
struct SoundChannelRecord {
  uint32_t sample;       // 0 when the load failed or nothing is loaded
  uint32_t channel;      // the channel started last
  uint32_t channels[10]; // channels started and not yet stopped
  int32_t channelCount;  // entries of channels in use, 0..10
};

// The eight volumes before the master volume (spin, landing, laugh, wrap,
// line, slide, game over, level ambient).
extern float gSavedEffectVolume[8];

// Stops the spin and wrap sounds of the four shapes (not the single sounds,
// not the ambient sound).
void StopEffectChannels();
