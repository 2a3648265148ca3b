#pragma once
// The mixer's voices: what a caller asks of a voice (its control block) and
// what the audio thread plays (its render state), with the swap between the
// two and the summing loops.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Mixer.h"

namespace plat::audio {

// A decoded sample, immutable while any voice may read it.
struct SampleData {
  std::vector<float> pcm;  // interleaved
  int channels = 1;        // 1 or 2
  int64_t frames = 0;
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
