#pragma once
// The mixer's voices: what a caller asks of a voice (its control block) and
// what the audio thread plays (its render state), with the swap between the
// two and the summing loops.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Mixer.h"

namespace plat::audio {

// The frames of a stream, written by its feeder thread while a voice plays
// them. They sit in chunks of fixed size whose slots are made before the
// voice plays: a chunk is written before `ready` passes it, and `ready` is
// published with release order, so the voice reads only whole frames and
// nothing moves under it. A file keeps every chunk; a station reuses a ring
// of them, and its feeder waits while the ring is full.
struct Feed {
  static constexpr int64_t kChunkFrames = 16384;
  std::vector<std::unique_ptr<float[]>> chunks;
  bool ring = false;
  std::atomic<int64_t> ready{0};     // frames written
  std::atomic<bool> done{false};     // no more frames will come; `ready` is the length
  std::atomic<int64_t> estimate{-1};  // the length expected, -1 when unknown
  std::atomic<int64_t> readAt{0};    // where the voice has got to (the ring's reader)

  // The frames that may be asked for: the length once done, else the
  // expected length (or what is there, where nothing is expected).
  int64_t Extent() const {
    const bool finished = done.load(std::memory_order_acquire);
    const int64_t have = ready.load(std::memory_order_acquire);
    if (finished) return have;
    if (ring) return INT64_MAX;
    return std::max(have, estimate.load(std::memory_order_relaxed));
  }
  const float* At(int64_t frame, int channels) const {
    const size_t slot = static_cast<size_t>(frame / kChunkFrames) % chunks.size();
    return chunks[slot].get() + (frame % kChunkFrames) * channels;
  }
};

// A decoded sample, immutable while any voice may read it; a stream's frames
// come in through its feed instead.
struct SampleData {
  std::vector<float> pcm;  // interleaved
  int channels = 1;        // 1 or 2
  int64_t frames = 0;
  std::unique_ptr<Feed> feed;

  // The frames a position may be set to.
  int64_t Extent() const { return feed ? feed->Extent() : frames; }
};

// Written by callers (under the swap lock); the audio side reads it at the
// start of a block and writes back what it did at the end. Each request
// carries a generation, so a request made while a block is mixing is never
// overwritten by that block's report.
struct VoiceControl {
  bool used = false;
  uint32_t assignGen = 0;  // a new owner of the voice: the audio side starts afresh
  const SampleData* data = nullptr;
  bool loop = false;

  ChannelState state = ChannelState::Stopped;
  uint32_t stateGen = 0;
  int64_t posRequest = 0;
  uint32_t posGen = 0;
  bool volSlide = false;
  float volFrom = 1.0f, volTo = 1.0f;
  int64_t volFrames = 0;
  uint32_t volGen = 0;

  // Reported by the audio side (or set by the request that overrides them).
  int64_t pos = 0;
  float volume = 1.0f;
  bool sliding = false;
  bool ended = false;  // the sound ran to its end since it was last positioned
};

// Owned by the thread that mixes.
struct VoiceRender {
  bool active = false;
  uint32_t assignGen = 0;
  const SampleData* data = nullptr;
  bool loop = false;
  ChannelState state = ChannelState::Stopped;
  uint32_t stateGen = 0, posGen = 0, volGen = 0;
  int64_t pos = 0;
  bool ended = false;
  float volume = 1.0f;
  float slideStep = 0.0f;
  float slideTarget = 1.0f;
  int64_t slideLeft = 0;
};

// Takes the callers' requests into the render state (start of a block).
void TakeRequests(const VoiceControl& c, VoiceRender& r);
// Reports the render state back into the control block (end of a block).
void ReportBack(const VoiceRender& r, VoiceControl& c);
// Adds `frames` stereo frames of the voice into `acc` and advances it.
void MixVoice(VoiceRender& r, float* acc, int64_t frames);
// Clips the stereo accumulator into the output (-1..1).
void ClipInto(const float* acc, float* out, size_t floats);

}  // namespace plat::audio
