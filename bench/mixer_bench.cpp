// The mixer's work for one second of sound: 32 voices (mono and stereo, some
// sliding their volume) summed and clipped into 44.1 kHz stereo, measured
// beside a plain loop that sums the same 32 buffers at fixed volumes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "platform/Mixer.h"
#include "tools/WavWriter.h"

namespace {

constexpr int kRate = 44100;
constexpr int kVoices = 32;

// One second of a tone per voice; every second voice stereo.
std::vector<float> Tone(int voice) {
  const int channels = voice % 2 ? 2 : 1;
  std::vector<float> s(static_cast<size_t>(kRate) * channels);
  for (int i = 0; i < kRate; ++i) {
    const float v = 0.2f * std::sin(6.2831853f * (110.0f + 37.0f * voice) * i / kRate);
    for (int c = 0; c < channels; ++c) s[static_cast<size_t>(i) * channels + c] = v;
  }
  return s;
}

void BM_Mixer32VoicesOneSecond(benchmark::State& st) {
  plat::Mixer mixer;
  mixer.Open({.rate = kRate, .manualStep = true});
  std::vector<plat::AudioHandle> channels;
  for (int v = 0; v < kVoices; ++v) {
    const auto image = wav::Encode16(kRate, v % 2 ? 2 : 1, Tone(v));
    const plat::AudioHandle s =
        mixer.LoadSampleFromMemory(image.data(), image.size(), 1, plat::kSampleLoop);
    const plat::AudioHandle c = mixer.GetChannel(s);
    mixer.SetVolume(c, 0.3f + 0.02f * v);
    mixer.Play(c, true);
    channels.push_back(c);
  }
  std::vector<float> out(2 * kRate);
  int round = 0;
  for (auto _ : st) {
    for (int v = 0; v < 4; ++v) mixer.SlideVolume(channels[v], (round + v) % 2 ? 0.2f : 0.9f, 500);
    mixer.Render(out.data(), kRate);
    benchmark::DoNotOptimize(out.data());
    ++round;
  }
  st.SetItemsProcessed(st.iterations() * kRate * kVoices);
}
BENCHMARK(BM_Mixer32VoicesOneSecond)->Unit(benchmark::kMicrosecond);

// The reference: the same 32 buffers summed at fixed volumes in plain loops,
// with no voice state, and clipped once.
void BM_PlainSum32VoicesOneSecond(benchmark::State& st) {
  std::vector<std::vector<float>> tones;
  for (int v = 0; v < kVoices; ++v) tones.push_back(Tone(v));
  std::vector<float> acc(2 * kRate), out(2 * kRate);
  for (auto _ : st) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (int v = 0; v < kVoices; ++v) {
      const float vol = 0.3f + 0.02f * v;
      const float* src = tones[v].data();
      if (v % 2) {
        for (int i = 0; i < 2 * kRate; ++i) acc[i] += src[i] * vol;
      } else {
        for (int i = 0; i < kRate; ++i) {
          acc[2 * i] += src[i] * vol;
          acc[2 * i + 1] += src[i] * vol;
        }
      }
    }
    for (int i = 0; i < 2 * kRate; ++i) out[i] = std::clamp(acc[i], -1.0f, 1.0f);
    benchmark::DoNotOptimize(out.data());
  }
  st.SetItemsProcessed(st.iterations() * kRate * kVoices);
}
BENCHMARK(BM_PlainSum32VoicesOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, {{"BM_Mixer32VoicesOneSecond", "BM_PlainSum32VoicesOneSecond"}},
      [](const bench::Times& t) {
        // Times are in microseconds: one second of sound is 1e6 of them.
        const auto m = t.find("BM_Mixer32VoicesOneSecond");
        if (m != t.end()) {
          std::printf("one second of 32 voices mixes in %.2f%% of a second\n", m->second / 1e4);
        }
      });
}
