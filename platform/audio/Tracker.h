#pragma once
// Tracker modules rendered through libopenmpt as they play.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Mixer.h"
#include "platform/audio/Source.h"

namespace plat::audio {

// Opens the module image for playing once through (no repeat) at `rate`, to
// the exact length its order list gives. A module libopenmpt refuses, one
// longer than `maxFrames`, or one of no length fails here.
AudioError OpenModuleSource(const uint8_t* data, size_t size, int rate, int64_t maxFrames,
                            std::unique_ptr<Source>* out);

}  // namespace plat::audio
