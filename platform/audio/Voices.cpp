#include "platform/audio/Voices.h"

#include <algorithm>

namespace plat::audio {

void TakeRequests(const VoiceControl& c, VoiceRender& r) {
  if (!c.used) {
    r.active = false;
    r.data = nullptr;
    return;
  }
  if (!r.active || r.assignGen != c.assignGen) {
    r = VoiceRender{};
    r.active = true;
    r.assignGen = c.assignGen;
    r.stateGen = c.stateGen - 1;  // every request is new to a new owner
    r.posGen = c.posGen - 1;
    r.volGen = c.volGen - 1;
  }
  r.data = c.data;
  r.loop = c.loop;
  const int64_t frames = r.data ? r.data->Extent() : 0;
  if (r.posGen != c.posGen) {
    r.pos = std::clamp<int64_t>(c.posRequest, 0, frames);
    r.posGen = c.posGen;
    r.ended = false;
  }
  if (r.stateGen != c.stateGen) {
    r.state = c.state;
    r.stateGen = c.stateGen;
  }
  if (r.volGen != c.volGen) {
    r.volGen = c.volGen;
    if (c.volSlide && c.volFrames > 0) {
      r.volume = c.volFrom;
      r.slideTarget = c.volTo;
      r.slideLeft = c.volFrames;
      r.slideStep = (c.volTo - c.volFrom) / static_cast<float>(c.volFrames);
    } else {
      r.volume = c.volTo;
      r.slideLeft = 0;
    }
  }
}

void ReportBack(const VoiceRender& r, VoiceControl& c) {
  if (!c.used || !r.active || c.assignGen != r.assignGen) return;
  if (c.posGen == r.posGen) {
    c.pos = r.pos;
    c.ended = r.ended;
  }
  if (c.stateGen == r.stateGen) c.state = r.state;  // a sound that ran out
  if (c.volGen == r.volGen) {
    c.volume = r.volume;
    c.sliding = r.slideLeft > 0;
  }
}

namespace {

// The summing loops: one source channel or two, a fixed volume or a ramp.
void AddMono(const float* __restrict src, float* __restrict acc, int64_t n, float vol) {
  for (int64_t i = 0; i < n; ++i) {
    const float v = src[i] * vol;
    acc[2 * i] += v;
    acc[2 * i + 1] += v;
  }
}

void AddStereo(const float* __restrict src, float* __restrict acc, int64_t n, float vol) {
  for (int64_t i = 0; i < 2 * n; ++i) acc[i] += src[i] * vol;
}

// A block is at most a few thousand frames: 32-bit counters let the ramps vectorise.
void AddMonoRamp(const float* __restrict src, float* __restrict acc, int32_t n, float vol, float step) {
  for (int32_t i = 0; i < n; ++i) {
    const float v = src[i] * (vol + step * static_cast<float>(i));
    acc[2 * i] += v;
    acc[2 * i + 1] += v;
  }
}

void AddStereoRamp(const float* __restrict src, float* __restrict acc, int32_t n, float vol, float step) {
  for (int32_t i = 0; i < n; ++i) {
    const float g = vol + step * static_cast<float>(i);
    acc[2 * i] += src[2 * i] * g;
    acc[2 * i + 1] += src[2 * i + 1] * g;
  }
}

}  // namespace

void MixVoice(VoiceRender& r, float* acc, int64_t frames) {
  if (!r.active || r.state != ChannelState::Playing) return;
  const SampleData* d = r.data;
  Feed* feed = d ? d->feed.get() : nullptr;
  if (!d || (!feed && d->frames <= 0)) {
    r.state = ChannelState::Stopped;
    r.pos = 0;
    return;
  }
  const int ch = d->channels;
  // Each pass ends at the block's end, the sound's end, the slide's end or a
  // chunk's end, so the loop runs a few times per block at most.
  while (frames > 0) {
    // What may be read now: done is read before ready, so a finished feed's
    // count is final.
    const bool final = feed ? feed->done.load(std::memory_order_acquire) : true;
    const int64_t end = feed ? feed->ready.load(std::memory_order_acquire) : d->frames;
    if (r.pos >= end) {
      if (!final) break;  // the feeder has not caught up: silence, the position waits
      r.pos = 0;
      r.ended = true;
      if (!r.loop || end == 0) {
        r.state = ChannelState::Stopped;
        break;
      }
      continue;
    }
    int64_t n = std::min(frames, end - r.pos);
    if (feed) n = std::min(n, Feed::kChunkFrames - r.pos % Feed::kChunkFrames);
    const bool sliding = r.slideLeft > 0;
    if (sliding) n = std::min(n, r.slideLeft);
    const float* src = feed ? feed->At(r.pos, ch) : d->pcm.data() + r.pos * ch;
    if (sliding) {
      if (ch == 1) {
        AddMonoRamp(src, acc, static_cast<int32_t>(n), r.volume, r.slideStep);
      } else {
        AddStereoRamp(src, acc, static_cast<int32_t>(n), r.volume, r.slideStep);
      }
      r.slideLeft -= n;
      r.volume = r.slideLeft == 0 ? r.slideTarget : r.volume + r.slideStep * static_cast<float>(n);
    } else if (ch == 1) {
      AddMono(src, acc, n, r.volume);
    } else {
      AddStereo(src, acc, n, r.volume);
    }
    r.pos += n;
    acc += 2 * n;
    frames -= n;
    if (r.pos >= end && final) {
      r.pos = 0;
      r.ended = true;
      if (!r.loop) {
        r.state = ChannelState::Stopped;
        break;
      }
    }
  }
  if (feed) feed->readAt.store(r.pos, std::memory_order_release);
}

void ClipInto(const float* acc, float* out, size_t floats) {
  for (size_t i = 0; i < floats; ++i) out[i] = std::clamp(acc[i], -1.0f, 1.0f);
}

}  // namespace plat::audio
