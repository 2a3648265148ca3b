#pragma once
// Whole-sound decoding through FFmpeg: a file image in memory becomes
// interleaved float frames at the mixer's rate.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Mixer.h"

namespace plat::audio {

struct DecodedSound {
  std::vector<float> pcm;  // interleaved, `channels` floats per frame
  int channels = 0;        // 1 or 2
  int64_t frames = 0;
};

// Decodes the image to `rate` frames per second, as one channel when `mono`
// or when the source has one, else as two. More than `maxFrames` frames, a
// container other than WAV, MP3, FLAC, Ogg or MP4/M4A (or AIFF), or a sound
// with nothing in it fails. Never trusts a header: every count is checked.
AudioError DecodeSound(const uint8_t* data, size_t size, int rate, bool mono,
                       int64_t maxFrames, DecodedSound* out);

}  // namespace plat::audio
