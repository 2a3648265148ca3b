#pragma once
// Sound decoding through FFmpeg: a file image in memory becomes interleaved
// float frames at the mixer's rate, whole or piece by piece; a song file or
// an internet station is decoded as it plays.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Mixer.h"
#include "platform/audio/Source.h"

namespace plat::audio {

struct DecodedSound {
  std::vector<float> pcm;  // interleaved, `channels` floats per frame
  int channels = 0;        // 1 or 2
  int64_t frames = 0;
};

// Decodes the image to `rate` frames per second, as one channel when `mono`
// or when the source has one, else as two. A plain PCM WAV already at `rate`
// is read directly, without loading FFmpeg, to the samples FFmpeg would give.
// More than `maxFrames` frames, a
// container other than WAV, MP3, FLAC, Ogg or MP4/M4A (or AIFF), or a sound
// with nothing in it fails. Never trusts a header: every count is checked.
AudioError DecodeSound(const uint8_t* data, size_t size, int rate, bool mono,
                       int64_t maxFrames, DecodedSound* out);

// Opens a sound file (by its resolved path) for decoding as it plays. The
// type is probed from the content; the header and the first packets are
// read here, so a file that is not a sound fails at once.
AudioError OpenFileSource(const std::string& path, int rate, std::unique_ptr<Source>* out);

// Opens an internet station (http:// or https://) asking for ICY metadata.
// The answer's head and the first packets are read here, within `timeoutMs`;
// `cancel`, when set, gives up at once (the source checks it while it plays
// too). A refused, silent or non-audio station fails.
AudioError OpenUrlSource(const std::string& url, int rate, int timeoutMs,
                         const std::atomic<bool>* cancel, std::unique_ptr<Source>* out);

}  // namespace plat::audio
