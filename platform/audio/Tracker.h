#pragma once
// Tracker modules rendered through libopenmpt to interleaved stereo floats.
#include <cstddef>
#include <cstdint>

#include "platform/Mixer.h"
#include "platform/audio/Decoder.h"

namespace plat::audio {

// Renders the module image once through (no repeat) at `rate`. A module
// longer than `maxFrames`, one libopenmpt refuses, or one with no sound
// fails.
AudioError RenderModule(const uint8_t* data, size_t size, int rate, int64_t maxFrames,
                        DecodedSound* out);

}  // namespace plat::audio
