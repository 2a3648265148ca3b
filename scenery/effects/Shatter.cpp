// Cells crumbling into splinters.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Bob.h"
#include "engine/FrameTiming.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/Effects.h"
#include "scenery/effects/ParticleSystem.h"

namespace {
float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }
float Unit() { return static_cast<float>(EffectRandom()) / 32767.0f; }
}  // namespace

uint64_t gShatterStarts = 0;

namespace {

// The splinter buffers of effects that have stopped, kept for the next
// effects to start (a buffer is an effect's own only while its splinters
// fly): the effects of play take memory only while more fly at once than
// ever flew before. The list has room for every effect of an arena.
std::vector<std::vector<ShatterPixel>>& Spares() {
  static std::vector<std::vector<ShatterPixel>> spares = [] {
    std::vector<std::vector<ShatterPixel>> list;
    list.reserve(kShatterSpareLimit);
    return list;
  }();
  return spares;
}

// The buffer given back to the spares (kept by the effect when the list is
// full).
void GiveBack(std::vector<ShatterPixel>& pixels) {
  std::vector<std::vector<ShatterPixel>>& spares = Spares();
  if (pixels.capacity() == 0 || spares.size() >= spares.capacity()) return;
  spares.push_back(std::move(pixels));
  pixels = {};
}

// `pixels` made n x n cleared slots: in its own memory when that holds them,
// else in a spare buffer that does (the smallest one), else in memory made
// for it.
void TakeCleared(std::vector<ShatterPixel>& pixels, size_t count) {
  if (pixels.capacity() < count) {
    std::vector<std::vector<ShatterPixel>>& spares = Spares();
    auto best = spares.end();
    for (auto it = spares.begin(); it != spares.end(); ++it) {
      if (it->capacity() >= count && (best == spares.end() || it->capacity() < best->capacity())) best = it;
    }
    if (best != spares.end()) {
      GiveBack(pixels);
      pixels = std::move(*best);
      *best = std::move(spares.back());
      spares.pop_back();
    }
  }
  pixels.assign(count, ShatterPixel{});
}

}  // namespace

void ReserveShatterBuffers(int count, int n) {
  const size_t side = static_cast<size_t>(std::clamp(n, 0, kShatterSide));
  std::vector<std::vector<ShatterPixel>>& spares = Spares();
  size_t fitting = 0;
  for (const std::vector<ShatterPixel>& b : spares) fitting += b.capacity() >= side * side ? 1 : 0;
  for (; static_cast<int>(fitting) < count && spares.size() < spares.capacity(); ++fitting) {
    spares.emplace_back().reserve(side * side);
  }
}

int ShatterEffect::Start(const BOB* sprite, int px, int py, const int32_t* words, float rate, int k, int n) {
  int chance = 100;
  if (k == kShatterDrift) {
    rate = std::min(rate, 20.0f);
    chance = static_cast<int>(rate * 0.05f * 79.0f + 1.0f);
  }
  n = std::clamp(n, 0, kShatterSide);
  if (words) {
    std::copy(words, words + 10, view);
    std::copy(words, words + 10, previousView);
  }
  // The photograph (rows of 50); a sprite that cannot be photographed
  // breaks up as black.
  static uint16_t picture[kShatterSide * kShatterSide];
  std::memset(picture, 0, sizeof picture);
  if (sprite) CaptureBobPixels50(sprite, picture);
  // An effect whose count was cleared, or one of another size, has nothing
  // in flight any more.
  if (live == 0 || n != size || pixels.size() != static_cast<size_t>(n) * n) {
    TakeCleared(pixels, static_cast<size_t>(n) * n);
  }
  x = px;
  y = py;
  size = n;
  kind = k;
  strength = rate;
  active = 1;
  ++starts;
  ++gShatterStarts;
  uint32_t count = 0;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      ShatterPixel& p = *Slot(r, c);
      if (p.active) {
        ++count;
        continue;
      }
      if (EffectRandom() % 100 > chance) continue;
      p.active = 1;
      p.figureSize = 3;
      p.alpha = 255;
      p.colour = picture[r * kShatterSide + c];
      p.x = static_cast<float>(px + c);
      p.y = static_cast<float>(py + r);
      p.angle = static_cast<float>(EffectRandom() % 360);
      p.form = static_cast<uint8_t>(EffectRandom() % 6);
      p.shapeIndex = 0;
      if (k == kShatterFall) {
        p.vx = -2.0f + 4.0f * Unit();
        p.vy = 3.0f + 2.0f * Unit();
      } else {
        p.vx = -0.1f + 0.2f * Unit();
        p.vy = 1.0f + 1.0f * Unit();
      }
      p.life = 10.0f + 30.0f * Unit();
      ++count;
    }
  }
  live = count;
  if (!count) {
    active = 0;
    GiveBack(pixels);
  }
  return 1;
}

int ShatterEffect::Update(const int32_t* words) {
  if (words) std::copy(words, words + 10, view);
  const float f = Factor();
  const float shift = static_cast<float>((view[1] - previousView[1]) * size + (view[3] - previousView[3]));
  uint32_t count = 0;
  for (ShatterPixel& p : pixels) {
    if (!p.active) continue;
    p.life -= 1.0f / f;
    if (p.life >= 0.0f) {
      p.x += p.vx / f;
      p.y += p.vy / f - shift;
      ++count;
    } else {
      p.active = 0;
    }
  }
  std::copy(view, view + 10, previousView);
  live = count;
  if (!count) {
    active = 0;
    GiveBack(pixels);
  }
  return static_cast<int>(count);
}

void ShatterEffect::Draw(Surface* surface) {
  if (!live) return;
  Surface* s = surface ? surface : gBackBuffer;
  int32_t pitch = 0;
  uint16_t* px = LockSurface(s, &pitch);
  if (!px) return;
  static constexpr int kForms[6][3][2] = {
      {{0, 0}, {1, 0}, {2, 0}},  {{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {0, 1}, {1, 1}},
      {{0, 0}, {0, 1}, {-1, 1}}, {{0, 0}, {1, 0}, {1, -1}}, {{0, 0}, {1, 0}, {1, 1}},
  };
  for (const ShatterPixel& p : pixels) {
    if (!p.active) continue;
    const int ax = static_cast<int>(p.x), ay = static_cast<int>(p.y);
    for (const auto& d : kForms[p.form % 6]) PlotBlend565(ax + d[0], ay + d[1], p.colour, px, pitch, 255);
  }
  UnlockSurface(s);
}

void ShatterEffect::Reset() {
  GiveBack(pixels);
  pixels.clear();
  pixels.shrink_to_fit();
  active = 0;
  live = 0;
  starts = 0;
}
