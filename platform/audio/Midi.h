#pragma once
// MIDI songs: their length by the tempo map, and their sound through
// FluidSynth with a sound font.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Mixer.h"
#include "platform/audio/Decoder.h"

namespace plat::audio {

// True when the image starts like a standard MIDI file ("MThd", or a RIFF
// RMID around one).
bool LooksLikeMidi(const uint8_t* data, size_t size);

// The song's length in seconds from its tempo map: the latest event of any
// track, with the tempo changes of every track applied. Cut or garbage files
// fail (FileFormat); every count is checked against the image.
AudioError MidiLength(const uint8_t* data, size_t size, double* seconds);

// Renders the song through a fresh synthesizer with the font at `fontPath`
// (none when empty: silence of the song's length) to exactly its length.
AudioError RenderMidi(const uint8_t* data, size_t size, const std::string& fontPath, int rate,
                      int64_t maxFrames, DecodedSound* out);

// True when FluidSynth accepts the file as a sound font.
bool FontLoads(const std::string& fontPath);

}  // namespace plat::audio
