// The burst settings and their file.
#include "scenery/effects/ParticleSettings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Files.h"

int32_t gParticleTime[10] = {};
int32_t gParticleSize[10] = {};

int32_t ParticleSpanInUse(int index) {
  if (index < 0 || index >= 10) return 1;
  return gParticleTime[index] <= 0 ? 1 : gParticleTime[index];
}

int32_t ParticleDensityInUse() { return gParticleTime[2] < 10 ? 200 : gParticleTime[2]; }

int32_t ParticleSizeInUse(int index) { return index < 0 || index >= 10 ? 4 : gParticleSize[index]; }

bool SaveParticleSettings(std::string_view path) {
  // What a longer file holds past the settings stays (a file of any size is
  // read no further than a bound).
  constexpr size_t kKeepAtMost = 1 << 20;
  std::vector<uint8_t> bytes = plat::ReadFileBytes(path, kKeepAtMost).value_or(std::vector<uint8_t>{});
  if (bytes.size() < static_cast<size_t>(kParticleFileBytes)) bytes.resize(kParticleFileBytes);
  for (int i = 0; i < 20; ++i) {
    const uint32_t v = static_cast<uint32_t>(i < 10 ? gParticleTime[i] : gParticleSize[i - 10]);
    for (int b = 0; b < 4; ++b) bytes[static_cast<size_t>(i * 4 + b)] = static_cast<uint8_t>(v >> (8 * b));
  }
  return plat::WriteFileAtomic(path, bytes.data(), bytes.size());
}
