// The sound decoder, as the mixer runs it on a file image: any bytes either
// load as a sound within the bounds or fail with an error; never a crash.
#include "platform/Mixer.h"
#include "tests/Mp3Frames.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tools/WavWriter.h"

namespace {

void Run(const uint8_t* data, size_t size) {
  static plat::Mixer* mixer = [] {
    auto* m = new plat::Mixer;  // lives as long as the process
    plat::MixerOptions options;
    options.forceNull = true;
    options.manualStep = true;
    m->Open(options);
    return m;
  }();
  for (uint32_t flags : {0u, static_cast<uint32_t>(plat::kSampleMono)}) {
    const plat::AudioHandle s = mixer->LoadSampleFromMemory(data, size, 1, flags);
    if (s != 0) mixer->FreeSample(s);
  }
}

std::vector<fuzz::Bytes> Seeds() {
  std::vector<int16_t> ramp(64);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i * 500 - 16000);
  return {
      wav::Encode16(22050, 1, ramp),
      wav::Encode16(48000, 2, ramp),
      wav::Wrap(11025, 1, 8, fuzz::Bytes(40, 0x90)),
      mp3::Frames({{44100, false, 2}, {44100, true, 1}}),
      mp3::Frames({{48000, true, 1}, {32000, false, 1}}),
  };
}

}  // namespace

PEXMORA_FUZZ_TARGET(sound_decoder, Run, Seeds);
