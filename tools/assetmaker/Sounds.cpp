// The game's sound effects, made from enveloped tones, sweeps and filtered
// noise at 44.1 kHz, 16-bit mono. Every one-shot rises from silence and dies
// back into it; every loop is built from parts that repeat a whole number of
// times over the loop, so its end runs into its start without a seam.
#include "tools/assetmaker/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/WavWriter.h"
#include "tools/assetmaker/AssetFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Wave = std::vector<float>;

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// A small deterministic noise source (xorshift), -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / 8388607.5f - 1.0f;
  }

 private:
  uint32_t state_;
};

// A state-variable filter: low-pass and band-pass outputs of one input.
struct Svf {
  double low = 0, band = 0;
  void Step(double in, double freq, double q) {
    const double f = 2.0 * std::sin(kPi * std::min(freq, kRate / 6.0) / kRate);
    low += f * band;
    const double high = in - low - band / q;
    band += f * high;
  }
};

// A raised-cosine edge: 0 at x <= 0, 1 at x >= 1, smooth in between.
double Smooth(double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return 0.5 - 0.5 * std::cos(kPi * x);
}

// Attack and release edges around a body: silence at both ends.
double Edges(int i, int n, double attack, double release) {
  const double t = static_cast<double>(i) / kRate;
  const double left = static_cast<double>(n - 1 - i) / kRate;
  return Smooth(t / attack) * Smooth(left / release);
}

void Normalise(Wave& w, float peak) {
  float top = 0;
  for (float s : w) top = std::max(top, std::fabs(s));
  if (top <= 0) return;
  const float k = peak / top;
  for (float& s : w) s *= k;
}

// Filtered noise that repeats every n samples: the filter runs round the ring
// three times and the last pass is kept, so its state at the end matches the
// start (the leftover of the first pass has died away by then).
Wave RingNoise(int n, uint32_t seed, double freq, double q, bool bandPass) {
  Noise noise(seed);
  std::vector<float> white(n);
  for (float& s : white) s = noise.Next();
  Wave out(n);
  Svf f;
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < n; ++i) {
      f.Step(white[i], freq, q);
      out[i] = static_cast<float>(bandPass ? f.band : f.low);
    }
  }
  return out;
}

// Soft slide: a band of noise sweeping down with a quiet gliding tone.
Wave MakeSlide() {
  const int n = Frames(0.30);
  Wave w(n);
  Noise noise(11);
  Svf f;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / n;
    const double centre = 2600.0 * std::pow(600.0 / 2600.0, x);
    f.Step(noise.Next(), centre, 2.5);
    phase += kTwoPi * (520.0 - 190.0 * x) / kRate;
    const double body = f.band * 1.4 + 0.18 * std::sin(phase);
    w[i] = static_cast<float>(body * Edges(i, n, 0.015, 0.16) * (1.0 - 0.5 * x));
  }
  Normalise(w, 0.6f);
  return w;
}

// A bell partial: a sine with a few quieter overtones and an exponential decay.
double Bell(double t, double freq, double decay) {
  if (t < 0) return 0;
  const double env = std::exp(-t / decay) * Smooth(t / 0.004);
  return env * (std::sin(kTwoPi * freq * t) + 0.35 * std::sin(kTwoPi * 2.0 * freq * t) +
                0.12 * std::sin(kTwoPi * 3.01 * freq * t) * std::exp(-t / 0.08));
}

// A line cleared: three bright rising bell notes and a glint of high noise.
Wave MakeLine() {
  const int n = Frames(0.70);
  Wave w(n);
  const double notes[] = {783.99, 987.77, 1174.66};
  Noise noise(23);
  Svf f;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double s = 0;
    for (int k = 0; k < 3; ++k) s += Bell(t - 0.065 * k, notes[k], 0.16 + 0.05 * k);
    f.Step(noise.Next(), 7000.0, 1.5);
    s += 0.25 * f.band * std::exp(-t / 0.05);
    w[i] = static_cast<float>(s * Edges(i, n, 0.002, 0.12));
  }
  Normalise(w, 0.65f);
  return w;
}

// A cartoon laugh: five "ha" syllables falling in pitch, a buzzing voice
// through two vowel resonances, with a breath of noise.
Wave MakeLaugh() {
  const int n = Frames(0.95);
  Wave w(n, 0.0f);
  Noise noise(37);
  const int syllables = 5;
  const double step = 0.17, length = 0.12;
  for (int k = 0; k < syllables; ++k) {
    const int start = Frames(0.02 + k * step);
    const int len = Frames(length + (k == syllables - 1 ? 0.06 : 0.0));
    const double pitch0 = 340.0 - 22.0 * k;
    Svf f1, f2;
    double phase = 0;
    for (int j = 0; j < len && start + j < n; ++j) {
      const double x = static_cast<double>(j) / len;
      const double pitch = pitch0 * (1.0 - 0.12 * x);
      phase += kTwoPi * pitch / kRate;
      // A band-limited buzz: the harmonics below 4 kHz, falling off.
      double buzz = 0;
      for (int h = 1; h * pitch < 4000.0; ++h) buzz += std::sin(h * phase) / h;
      const double src = buzz + 0.3 * noise.Next();
      f1.Step(src, 820.0, 6.0);
      f2.Step(src, 1250.0, 7.0);
      const double env = Smooth(x / 0.15) * Smooth((1.0 - x) / 0.45);
      w[start + j] += static_cast<float>((f1.band + 0.7 * f2.band) * env);
    }
  }
  for (int i = 0; i < n; ++i) w[i] *= static_cast<float>(Edges(i, n, 0.002, 0.02));
  Normalise(w, 0.6f);
  return w;
}

// A landing: a low thump falling in pitch with a short soft knock of noise.
Wave MakeLanding() {
  const int n = Frames(0.24);
  Wave w(n);
  Noise noise(41);
  Svf f;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double freq = 55.0 + 95.0 * std::exp(-t / 0.035);
    phase += kTwoPi * freq / kRate;
    f.Step(noise.Next(), 900.0, 0.8);
    const double s = std::sin(phase) * std::exp(-t / 0.07) + 0.8 * f.low * std::exp(-t / 0.018);
    w[i] = static_cast<float>(s * Edges(i, n, 0.002, 0.06));
  }
  Normalise(w, 0.75f);
  return w;
}

// The shape spinning, a loop of half a second: a whirring tone that wobbles
// four times and swings its pitch twice per loop, over a ring of wind.
Wave MakeSpin() {
  const int n = kRate / 2;
  Wave wind = RingNoise(n, 53, 1800.0, 1.2, true);
  Wave w(n);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Every frequency is a whole number of cycles in 0.5 s.
    const double vib = 0.9 * std::sin(kTwoPi * 4.0 * t);
    const double tone = std::sin(kTwoPi * 220.0 * t + vib) + 0.45 * std::sin(kTwoPi * 440.0 * t + 2 * vib) +
                        0.2 * std::sin(kTwoPi * 662.0 * t + 3 * vib);
    const double wobble = 0.65 + 0.35 * std::cos(kTwoPi * 8.0 * t);
    w[i] = static_cast<float>(tone * wobble * 0.6 + wind[i] * 0.9 * (0.5 + 0.5 * std::cos(kTwoPi * 2.0 * t)));
  }
  Normalise(w, 0.45f);
  return w;
}

// A shape wrapping round the arena's edge, a loop of half a second: two close
// high tones beating three times per loop with a slow sweep and an octave.
Wave MakeWrap() {
  const int n = kRate / 2;
  Wave w(n);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double sweep = 1.2 * std::sin(kTwoPi * 2.0 * t);
    const double s = std::sin(kTwoPi * 880.0 * t + sweep) + std::sin(kTwoPi * 886.0 * t + sweep) +
                     0.3 * std::sin(kTwoPi * 1320.0 * t + 1.5 * sweep) + 0.5 * std::sin(kTwoPi * 440.0 * t);
    w[i] = static_cast<float>(s * (0.75 + 0.25 * std::cos(kTwoPi * 6.0 * t)));
  }
  Normalise(w, 0.4f);
  return w;
}

// Game over: four soft notes falling to a long low one with a slow vibrato.
Wave MakeGameOver() {
  const double notes[] = {392.00, 311.13, 261.63, 196.00};
  const double starts[] = {0.0, 0.28, 0.56, 0.84};
  const double lengths[] = {0.30, 0.30, 0.30, 0.85};
  const int n = Frames(1.75);
  Wave w(n, 0.0f);
  for (int k = 0; k < 4; ++k) {
    const int start = Frames(starts[k]);
    const int len = Frames(lengths[k]);
    double phase = 0;
    for (int j = 0; j < len && start + j < n; ++j) {
      const double t = static_cast<double>(j) / kRate;
      const double vib = k == 3 ? 1.0 + 0.012 * std::sin(kTwoPi * 5.0 * t) * Smooth(t / 0.3) : 1.0;
      phase += kTwoPi * notes[k] * vib / kRate;
      // A soft reed: odd harmonics, gently falling off.
      const double s = std::sin(phase) + 0.30 * std::sin(3 * phase) + 0.12 * std::sin(5 * phase) +
                       0.05 * std::sin(7 * phase);
      const double env = Smooth(t / 0.02) * Smooth((len - 1 - j) / (kRate * (k == 3 ? 0.6 : 0.08)));
      w[start + j] += static_cast<float>(s * env * (k == 3 ? 1.0 : 0.8));
    }
  }
  Normalise(w, 0.65f);
  return w;
}

// The level's ambient loop, four seconds: a quiet A-major pad whose voices
// swell and fade out of step, over soft air. Each voice and each swell runs a
// whole number of cycles in four seconds.
Wave MakeAmbient() {
  const int n = kRate * 4;
  Wave air = RingNoise(n, 71, 500.0, 0.7, false);
  Wave w(n);
  const double freqs[] = {110.0, 165.0, 220.0, 277.25, 330.0};
  const double swells[] = {0.25, 0.5, 0.25, 0.75, 0.5};
  const double offsets[] = {0.0, 1.3, 2.1, 0.7, 3.0};
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double s = 0;
    for (int k = 0; k < 5; ++k) {
      const double swell = 0.55 + 0.45 * std::sin(kTwoPi * swells[k] * t + offsets[k]);
      s += swell * (std::sin(kTwoPi * freqs[k] * t) + 0.2 * std::sin(kTwoPi * 2.0 * freqs[k] * t)) /
           (1.0 + 0.3 * k);
    }
    s += 2.0 * air[i] * (0.6 + 0.4 * std::sin(kTwoPi * 0.25 * t));
    w[i] = static_cast<float>(s);
  }
  Normalise(w, 0.35f);
  return w;
}

bool WriteWav(const fs::path& path, const Wave& w) {
  return WriteAssetFile(path, wav::Encode16(kRate, 1, w));
}

}  // namespace

// The level that owns the ambient loop: the editor level's folder, whose
// "level.wav" the level scan finds.
constexpr const char* kAmbientPath = "ZelArt/level edit/level.wav";

bool MakeSounds(const fs::path& root) {
  const fs::path fx = root / "ZelSound" / "effects";
  bool ok = true;
  ok = WriteWav(fx / "slide.wav", MakeSlide()) && ok;
  ok = WriteWav(fx / "line0.WAV", MakeLine()) && ok;
  ok = WriteWav(fx / "laugh.WAV", MakeLaugh()) && ok;
  ok = WriteWav(fx / "landing1.WAV", MakeLanding()) && ok;
  ok = WriteWav(fx / "spin.WAV", MakeSpin()) && ok;
  ok = WriteWav(fx / "wrap.WAV", MakeWrap()) && ok;
  ok = WriteWav(fx / "g_over.WAV", MakeGameOver()) && ok;
  ok = WriteWav(root / kAmbientPath, MakeAmbient()) && ok;
  return ok;
}
