#pragma once
// Writes .WAV files: 16-bit PCM or 8-bit unsigned PCM, from float samples in
// -1..1 (clipped) or from raw sample bytes. Used by the asset maker and by
// tests that need sound fixtures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace wav {

inline void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(x & 0xFF);
  v.push_back(x >> 8);
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back((x >> (8 * i)) & 0xFF);
}
inline void PutTag(std::vector<uint8_t>& v, const char* tag) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(tag[i]));
}

// A RIFF WAVE file around `data` (already in the sample format given).
inline std::vector<uint8_t> Wrap(int rate, int channels, int bits, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> f;
  f.reserve(44 + data.size() + 1);
  const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
  PutTag(f, "RIFF");
  Put32(f, static_cast<uint32_t>(36 + data.size() + (data.size() & 1)));
  PutTag(f, "WAVE");
  PutTag(f, "fmt ");
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, static_cast<uint16_t>(channels));
  Put32(f, static_cast<uint32_t>(rate));
  Put32(f, static_cast<uint32_t>(rate) * blockAlign);
  Put16(f, static_cast<uint16_t>(blockAlign));
  Put16(f, static_cast<uint16_t>(bits));
  PutTag(f, "data");
  Put32(f, static_cast<uint32_t>(data.size()));
  f.insert(f.end(), data.begin(), data.end());
  if (data.size() & 1) f.push_back(0);  // chunks are padded to an even size
  return f;
}

inline int16_t ToS16(float x) {
  return static_cast<int16_t>(std::lrint(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

// 16-bit PCM from interleaved float samples.
inline std::vector<uint8_t> Encode16(int rate, int channels, const std::vector<float>& samples) {
  std::vector<uint8_t> data;
  data.reserve(samples.size() * 2);
  for (float s : samples) Put16(data, static_cast<uint16_t>(ToS16(s)));
  return Wrap(rate, channels, 16, data);
}

// 16-bit PCM from raw sample values.
inline std::vector<uint8_t> Encode16(int rate, int channels, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> data;
  data.reserve(samples.size() * 2);
  for (int16_t s : samples) Put16(data, static_cast<uint16_t>(s));
  return Wrap(rate, channels, 16, data);
}

}  // namespace wav
