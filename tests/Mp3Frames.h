#pragma once
// MPEG-1 Layer III images made frame by frame, for sounds whose frames change
// their channel count or rate partway, as a damaged or spliced file does.
// Every frame is silent: a header, zero side information and zero main data
// (1,152 samples of silence per frame, at 128 kbit/s).
#include <cstdint>
#include <vector>

namespace mp3 {

struct Run {
  int rate;    // 44100, 48000 or 32000
  bool mono;   // single channel, else stereo
  int frames;  // frames of this kind, one after another
};

constexpr int kSamplesPerFrame = 1152;

inline std::vector<uint8_t> Frames(const std::vector<Run>& runs) {
  std::vector<uint8_t> image;
  for (const Run& run : runs) {
    const int rateIndex = run.rate == 48000 ? 1 : run.rate == 32000 ? 2 : 0;
    const size_t size = static_cast<size_t>(144 * 128000 / run.rate);
    for (int f = 0; f < run.frames; ++f) {
      const size_t at = image.size();
      image.resize(at + size, 0);
      image[at + 0] = 0xFF;
      image[at + 1] = 0xFB;                                      // MPEG-1, Layer III, no CRC
      image[at + 2] = static_cast<uint8_t>(0x90 | rateIndex << 2);  // 128 kbit/s, no padding
      image[at + 3] = run.mono ? 0xC0 : 0x00;                    // single channel or stereo
    }
  }
  return image;
}

}  // namespace mp3
