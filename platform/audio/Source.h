#pragma once
// A sound made piece by piece while it plays: a song file decoded by FFmpeg,
// an internet station, a MIDI song sounded by FluidSynth, a tracker module.
// A feeder thread asks it for frames; nothing else calls it meanwhile, but
// its tags may be read from any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace plat::audio {

struct StreamTags {
  std::vector<std::string> http;  // "name:value" lines of the HTTP answer
  std::vector<std::string> icy;   // its "icy-" lines
  std::string meta;               // the last ICY metadata block
};

class Source {
 public:
  virtual ~Source() = default;
  virtual int Channels() const = 0;  // 1 or 2
  // The length in frames at the mixer's rate: exact when Exact(), else the
  // container's estimate; -1 when there is none (a station).
  virtual int64_t Frames() const = 0;
  virtual bool Exact() const { return false; }
  // Appends the next frames (interleaved) to `out`; false at the end, or on a
  // failure that ends the sound.
  virtual bool Produce(std::vector<float>* out) = 0;
  // The tags a station sent so far; false for other sources.
  virtual bool Tags(StreamTags*) const { return false; }
  // Asks a Produce that waits on the network to give up at once (any thread).
  virtual void Cancel() {}
};

}  // namespace plat::audio
