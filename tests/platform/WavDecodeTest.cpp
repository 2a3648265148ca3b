// Sound effects in WAV files decode to exactly their samples, the short ones
// and the long ones whose stream search reads only the first packet.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio/Decoder.h"

namespace {
namespace PEXMORA_UNITY_ID {

// A 16-bit PCM WAV image of `frames` frames of `channels` channels at `rate`,
// sample k of the image being Sample(k).
int16_t Sample(int64_t k) { return static_cast<int16_t>((k * 7919) % 65536 - 32768); }

std::vector<uint8_t> MakeWav(int64_t frames, int channels, int rate) {
  const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
  std::vector<uint8_t> w;
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto put16 = [&](uint16_t v) { w.push_back(static_cast<uint8_t>(v)), w.push_back(static_cast<uint8_t>(v >> 8)); };
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  put32(36 + data);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(1);
  put16(static_cast<uint16_t>(channels));
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate * channels * 2));
  put16(static_cast<uint16_t>(channels * 2));
  put16(16);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put32(data);
  for (int64_t k = 0; k < frames * channels; ++k) put16(static_cast<uint16_t>(Sample(k)));
  return w;
}

TEST(WavDecode, EffectsDecodeToExactlyTheirSamples) {
  const struct {
    int64_t frames;
    int channels;
  } cases[] = {{100, 2}, {1000, 1}, {60000, 2}, {250000, 1}};
  for (const auto& c : cases) {
    const std::vector<uint8_t> wav = MakeWav(c.frames, c.channels, 44100);
    plat::audio::DecodedSound out;
    ASSERT_EQ(plat::audio::DecodeSound(wav.data(), wav.size(), 44100, c.channels == 1, 10 * 44100, &out),
              plat::AudioError::None)
        << c.frames << " frames";
    ASSERT_EQ(out.channels, c.channels);
    ASSERT_EQ(out.frames, c.frames);
    ASSERT_EQ(out.pcm.size(), static_cast<size_t>(c.frames * c.channels));
    for (int64_t k = 0; k < c.frames * c.channels; ++k) {
      ASSERT_EQ(out.pcm[k], static_cast<float>(Sample(k)) / 32768.0f) << "sample " << k << " of " << c.frames;
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
