#pragma once
// MIDI songs: their length by the tempo map, and their sound through
// FluidSynth with a sound font.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Mixer.h"
#include "platform/audio/Source.h"

namespace plat::audio {

// True when the image starts like a standard MIDI file ("MThd", or a RIFF
// RMID around one).
bool LooksLikeMidi(const uint8_t* data, size_t size);

// The song's length in seconds from its tempo map: the latest event of any
// track, with the tempo changes of every track applied. Cut or garbage files
// fail (FileFormat); every count is checked against the image.
AudioError MidiLength(const uint8_t* data, size_t size, double* seconds);

// A sound font held loaded: while one is held, FluidSynth's sample cache
// keeps the font's samples, so every synthesizer that loads the same file
// shares them instead of reading it again.
class FontHold {
 public:
  ~FontHold();
  // nullptr when FluidSynth does not accept the file as a sound font.
  static std::shared_ptr<FontHold> Load(const std::string& fontPath);

 private:
  FontHold();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A MIDI song (its image) sounded as it plays through a synthesizer of its
// own with the font at `fontPath` (none when empty: silence), to exactly its
// length by the tempo map. Cut or garbage songs fail here.
AudioError OpenMidiSource(std::vector<uint8_t>&& bytes, const std::string& fontPath, int rate,
                          int64_t maxFrames, std::unique_ptr<Source>* out);

}  // namespace plat::audio
