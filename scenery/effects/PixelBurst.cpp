// Pixel bursts: starting, moving, respawning and drawing the particles.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Bob.h"
#include "engine/FrameTiming.h"
#include "scenery/Bursts.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSettings.h"
#include "scenery/effects/ParticleSystem.h"

uint32_t gBurstPowered = 0;

namespace {

constexpr int kSlots = kBurstSide * kBurstSide;

float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }
int Rand() { return EffectRandom(); }
float Fraction() { return static_cast<float>(Rand() % 100) * 0.01f; }
float Sign() { return Rand() % 2 == 0 ? 1.0f : -1.0f; }
// rand() % m that never divides by zero (m below 1 reads as 1).
int RandBelow(int m) { return Rand() % std::max(m, 1); }
// A lifespan: the fraction is drawn first.
float Lifespan(int span, int base) {
  const float f = Fraction();
  return static_cast<float>(RandBelow(span) + base) + f;
}
// A uniform index below `count`, which may pass the generator's 15 bits.
int WideRandBelow(int count) {
  const uint32_t wide = static_cast<uint32_t>(Rand()) << 15 | static_cast<uint32_t>(Rand());
  return static_cast<int>(wide % static_cast<uint32_t>(std::max(count, 1)));
}

// The orders in which the four pixels of a particle's 2 x 2 block are
// drawn: position 0 (X, Y-1), 1 (X-1, Y-1), 2 (X-1, Y), 3 (X, Y).
constexpr int kOrders[2][3][4] = {{{0, 1, 2, 3}, {1, 3, 0, 2}, {2, 0, 3, 1}},
                                  {{0, 2, 3, 1}, {1, 0, 2, 3}, {2, 3, 1, 0}}};
constexpr int kDx[4] = {0, -1, -1, 0};
constexpr int kDy[4] = {-1, -1, 0, 0};

const int* PickOrder() {
  const int p = Rand() % 3;
  const int coin = Rand() % 2;
  return kOrders[coin][p];
}

}  // namespace

void PixelBurst::Reset() {
  active = 0;
  FreeRows();
}

void PixelBurst::FreeRows() {
  rowCount_ = 0;
  std::vector<BurstParticle>().swap(particles_);
  std::vector<uint16_t>().swap(picture_);
}

void PixelBurst::AllocateRows(int n) {
  n = std::clamp(n, 0, kBurstSide);
  particles_.assign(static_cast<size_t>(n) * kBurstSide, BurstParticle{});
  if (picture_.size() != static_cast<size_t>(kSlots)) picture_.assign(kSlots, 0);
  rowCount_ = n;
}

uint16_t PixelBurst::PictureAt(int r, int c) const {
  if (picture_.empty() || r < 0 || r >= kBurstSide || c < 0 || c >= kBurstSide) return 0;
  return picture_[static_cast<size_t>(r) * kBurstSide + c];
}

int PixelBurst::Start(BOB* sprite, int kind, int density, int n, int skipEmpty, int mode, int dx, int dy) {
  n = std::clamp(n, 0, kBurstSide);
  // 1. The lifespan range.
  int span = 80, base = 20;
  if (kind == 1) {
    span = ParticleSpanInUse(0);
    base = span < 20 ? 1 : 20;
  } else if (kind == 2) {
    span = 50;
    base = 10;
  } else if (kind == 6) {
    span = ParticleSpanInUse(1);
    base = 0;
  }
  // 2. The photograph; one that cannot be taken leaves the picture as it was.
  if (picture_.size() != static_cast<size_t>(kSlots)) picture_.assign(kSlots, 0);
  if (sprite) CaptureBobPixels50(sprite, picture_.data());
  // 3, 4. The kind the drawing goes by, and fresh rows.
  if (kind == 1 || kind == 6) burstKind = kind;
  std::vector<uint16_t> keep;
  keep.swap(picture_);
  FreeRows();
  picture_.swap(keep);
  AllocateRows(n);
  active = 1;

  const float signX = dx > 0 ? 1.0f : (dx < 0 ? -1.0f : 0.0f);
  const float signY = dy > 0 ? 1.0f : (dy < 0 ? -1.0f : 0.0f);
  if (kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6) {
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        BurstParticle& p = *Particle(r, c);
        if (skipEmpty && PictureAt(r, c) == 0) continue;
        p.x = static_cast<float>(c);
        p.y = static_cast<float>(r);
        float sx = Sign();
        int speed = Rand() % 200;
        if (mode == 1) {
          if (signX != 0.0f) sx = signX;
          if (Rand() % 10 == 0) sx = -sx;
          speed = Rand() % 320;
        }
        p.vx = static_cast<float>(speed) * 0.01f * sx;
        float sy = 1.0f;
        if (mode == 0) {
          speed = Rand() % 300 + 200;
        } else if (mode == 1) {
          sy = signY != 0.0f ? signY : Sign();
          if (Rand() % 10 == 0) sy = -sy;
          speed = Rand() % 320;
        } else {
          sy = Sign();
          speed = Rand() % 300 + 200;
        }
        p.vy = static_cast<float>(speed) * 0.01f * sy;
        if ((kind == 1 || kind == 2) && mode == 0) p.vy -= 1.0f;
        p.active = 1;
        p.kind = kind;
        p.age = 0.0f;
        p.lifespan = Lifespan(span, base);
      }
    }
  } else if (kind == 0) {
    // Rain: one particle in |d| becomes a drop; a divisor of 0 (densities
    // 28 to 32) makes none.
    int d = 10;
    if (density > 0) d = static_cast<int>(10.0f - static_cast<float>(density) / 3.0f);
    d = std::abs(d);
    if (d == 0) return 1;
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        if (Rand() % d != 0) continue;
        BurstParticle& p = *Particle(r, c);
        p.x = static_cast<float>(c);
        p.y = static_cast<float>(r);
        p.vx = 0.0f;
        p.vy = 1.0f + Fraction();
        p.kind = 0;
        p.age = 0.0f;
        p.lifespan = Lifespan(30, 20);
        p.active = 1;
      }
    }
  } else if (kind == 5) {
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        if (Rand() % 80 != 0 || PictureAt(r, c) == 0) continue;
        BurstParticle& p = *Particle(r, c);
        p.x = static_cast<float>(c);
        p.y = static_cast<float>(r);
        p.vx = 0.0f;
        p.vy = 1.0f + Fraction();
        p.kind = 5;
        p.age = 0.0f;
        p.lifespan = Lifespan(50, 30);
        p.anchorX = originX;
        p.anchorY = originY;
        p.active = 1;
      }
    }
    burstKind = 5;
  }
  return 1;
}

int PixelBurst::Update(int n) {
  if (rowCount_ == 0) {
    active = 0;
    return 0;
  }
  const float f = Factor();
  const int rows = std::clamp(n, 0, rowCount_), cols = std::clamp(n, 0, kBurstSide);
  int live = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      BurstParticle& p = *Particle(r, c);
      if (!p.active) continue;
      if (p.age > p.lifespan) {
        p.active = 0;
        continue;
      }
      p.x += p.vx / f;
      p.y += p.vy / f;
      p.age += 1.0f / f;
      ++live;
    }
  }
  int emitted = 0;
  if (burstKind == 5 && live < 370) {
    // The trail is re-emitted where the sprite is now, and stays there.
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        BurstParticle& p = *Particle(r, c);
        if (p.active || Rand() % 100 != 0 || PictureAt(r, c) == 0) continue;
        p.x = static_cast<float>(c);
        p.y = static_cast<float>(r);
        p.vx = -0.25f * dirX;
        p.vy = -0.25f * dirY;
        p.kind = 5;
        p.age = 0.0f;
        p.lifespan = Lifespan(35, 30);
        p.anchorX = originX;
        p.anchorY = originY;
        p.active = 1;
        ++emitted;
      }
    }
  }
  if (live == 0) {
    // A trail that has just re-emitted keeps running.
    if (burstKind == 5 && emitted > 0) return 0;
    active = 0;
    if (burstKind != 5) FreeRows();
    return 0;
  }
  return 1;
}

int PixelBurst::Draw(Surface* surface, int n) {
  if (!active) return 0;
  if (burstKind >= 10) n = kBurstSide;
  Surface* s = surface ? surface : gBackBuffer;
  if (!s || rowCount_ == 0) return 1;
  int32_t pitch = 0;
  uint16_t* px = LockSurface(s, &pitch);
  if (!px) return 1;
  int size = 1;
  if (burstKind == 1) size = ParticleSizeInUse(0);
  else if (burstKind == 6) size = ParticleSizeInUse(1);
  else if (burstKind >= 10) size = ParticleSizeInUse(2);
  const auto plot = [&](int x, int y, uint16_t colour) { PlotBlend565(x, y, colour, px, pitch, 255); };
  const int rows = std::clamp(n, 0, rowCount_), cols = std::clamp(n, 0, kBurstSide);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      BurstParticle& p = *Particle(r, c);
      if (!p.active) continue;
      const uint16_t colour = picture_[static_cast<size_t>(r) * kBurstSide + c];
      const int k = p.kind;
      if ((k >= 0 && k <= 4) || k == 6) {
        const int X = static_cast<int>(static_cast<float>(originX) + p.x);
        const int Y = static_cast<int>(static_cast<float>(originY) + p.y);
        if (X < 0 || X > 800 || Y < 0 || Y > 600) {
          p.active = 0;
          continue;
        }
        const int* order = PickOrder();
        bool draw[4] = {true, true, true, true};
        if (size == 1) {
          draw[1] = draw[2] = draw[3] = false;
        } else if (size == 2) {
          draw[Rand() % 2] = false;
          draw[2 + Rand() % 2] = false;
        } else if (size == 3) {
          draw[3] = false;
        }
        for (int i = 0; i < 4; ++i)
          if (draw[i]) plot(X + kDx[order[i]], Y + kDy[order[i]], colour);
      } else if (k == 5) {
        const int X = static_cast<int>(static_cast<float>(p.anchorX) + p.x);
        const int Y = static_cast<int>(static_cast<float>(p.anchorY) + p.y);
        plot(X, Y, colour);
        plot(X, Y - 1, colour);
        if (gBurstPowered) {
          plot(X + 1, Y, colour);
          plot(X + 1, Y - 1, colour);
        }
      } else if (k >= 10) {
        const int X = static_cast<int>(static_cast<float>(originX) + p.x);
        const int Y = static_cast<int>(static_cast<float>(originY) + p.y);
        int count = 0;
        if (k == 10) {
          count = 1 + (p.x < 90.0f && p.y > -90.0f) + (p.x < 60.0f && p.y > -60.0f) + (p.x < 30.0f && p.y > -30.0f);
        } else if (k == 12 || k == 13) {
          count = 1;
          count += p.age < static_cast<float>(Rand() % 10 + 5);
          count += p.age < static_cast<float>(Rand() % 20 + 15);
          count += p.age < 90.0f;
        } else if (k == 14) {
          count = 1 + (p.age < 10.0f) + (p.age < 30.0f) + (p.age < 60.0f);
        }
        if (count == 0) {
          plot(X, Y, colour);
          continue;
        }
        const int* order = PickOrder();
        bool draw[4] = {true, true, true, true};
        const int q = Rand() % 3;
        if (q == 0) draw[3] = false;
        else if (q == 1) draw[2] = false;
        else draw[2] = draw[3] = false;
        const int keep = size >= 1 && size <= 3 ? size : 4;
        for (int i = keep; i < 4; ++i) draw[i] = false;
        for (int i = 0; i < 4 && i < count; ++i)
          if (draw[i]) plot(X + kDx[order[i]], Y + kDy[order[i]], colour);
      }
      // Kinds 7, 8 and 9 draw nothing.
    }
  }
  UnlockSurface(s);
  return 1;
}

int PixelBurst::StartFromPoints(const uint16_t* colours, const uint16_t* xs, const uint16_t* ys, int count, int mode,
                                int cx, int cy) {
  FreeRows();
  active = 1;
  if (count <= 0 || !colours || !xs || !ys) return 1;  // nothing to show: no rows
  AllocateRows(kBurstSide);
  for (int i = 0; i < kSlots; ++i) {
    const int k = Rand() % count;
    picture_[static_cast<size_t>(i)] = colours[k];
    BurstParticle& p = particles_[static_cast<size_t>(i)];
    p.x = p.y = 0.0f;
    const int v = Rand() % 100;
    p.vx = static_cast<float>(v) * 0.01f * Sign();
    p.vy = static_cast<float>(v) * 0.01f - 1.0f;
    p.active = 0;
    p.kind = 10;
    p.lifespan = Lifespan(50, 30);
    p.age = Lifespan(50, 30);
    if (mode == 1) {
      p.anchorX = cx + static_cast<int>(Sign()) * (Rand() % 30);
      p.anchorY = cy + static_cast<int>(Sign()) * (Rand() % 5);
    } else {
      p.anchorX = xs[k];
      p.anchorY = ys[k];
    }
  }
  return 1;
}

int PixelBurst::StartFromPictureSample(const BOB* sprite, const uint16_t* picture800, int mode, int cx, int cy) {
  FreeRows();
  active = 1;
  if (!sprite || !picture800) return 1;
  // Every non-zero pixel of the photographed area; each slot draws one of
  // them, so a sparse picture costs no more than a full one.
  const int w = std::clamp(sprite->width, 0, 800), h = std::clamp(sprite->height, 0, 800);
  static std::vector<uint32_t> found;  // row << 16 | column
  found.clear();
  for (int y = 0; y < h; ++y) {
    const uint16_t* row = picture800 + static_cast<size_t>(y) * 800;
    for (int x = 0; x < w; ++x)
      if (row[x] != 0) found.push_back(static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(x));
  }
  if (found.empty()) return 1;  // nothing to show: no rows
  AllocateRows(kBurstSide);
  for (int i = 0; i < kSlots; ++i) {
    const uint32_t at = found[static_cast<size_t>(WideRandBelow(static_cast<int>(found.size())))];
    const int y = static_cast<int>(at >> 16), x = static_cast<int>(at & 0xFFFF);
    picture_[static_cast<size_t>(i)] = picture800[static_cast<size_t>(y) * 800 + x];
    BurstParticle& p = particles_[static_cast<size_t>(i)];
    p = BurstParticle{};
    if (mode == 1) {
      p.anchorX = cx + static_cast<int>(Sign()) * (Rand() % 30);
      p.anchorY = cy + static_cast<int>(Sign()) * (Rand() % 5);
    } else {
      p.anchorX = x;
      p.anchorY = y;
    }
  }
  return 1;
}

void CloneBurst(const PixelBurst* src, PixelBurst* dst, int variant) {
  if (!src || !dst || src == dst || src->rowCount_ == 0) return;
  if (dst->rowCount_ != kBurstSide) dst->AllocateRows(kBurstSide);
  const int ox = variant == 1 || variant == 3 ? 1 : 0;
  const int oy = variant == 2 || variant == 3 ? 1 : 0;
  for (int r = 0; r < kBurstSide; ++r) {
    for (int c = 0; c < kBurstSide; ++c) {
      const size_t i = static_cast<size_t>(r) * kBurstSide + c;
      dst->picture_[i] = src->PictureAt(r, c);
      BurstParticle& d = dst->particles_[i];
      const BurstParticle* s = src->Particle(r, c);
      d.active = 0;
      if (!s) continue;
      d.anchorX = s->anchorX + ox;
      d.anchorY = s->anchorY + oy;
      d.kind = s->kind;
    }
  }
  dst->burstKind = src->burstKind;
  dst->active = 1;
}

int PixelBurst::AdvanceParticles() {
  const float f = Factor();
  int live = 0;
  for (BurstParticle& p : particles_) {
    if (!p.active) continue;
    if (p.age > p.lifespan) {
      p.active = 0;
      continue;
    }
    p.x += p.vx / f;
    p.y += p.vy / f;
    p.age += 1.0f / f;
    ++live;
  }
  return live;
}

namespace {

// Speeds up `v` by `dv` per frame unit while `keep` holds.
void Accelerate(float& v, float dv, bool keep, float f) {
  if (keep) v += dv / f;
}

void Move(BurstParticle& p, float f) {
  p.x += p.vx / f;
  p.y += p.vy / f;
  p.age += 1.0f / f;
}

// The kind-12 respawn velocity (also the cluster kind 22's).
void Kind12Velocity(BurstParticle& p, int arg1, int arg2, int a, int b) {
  p.vx = (arg1 == 1 ? static_cast<float>(Rand() % 100) : static_cast<float>(RandBelow(b + 2) + 5)) * 0.01f * Sign();
  int L;
  if (arg2 == 1) {
    L = Rand() % 300 + 100;
    if (Rand() % 30 != 0) L = Rand() % 500;
  } else if (arg1 == 1) {
    L = RandBelow(a + 90) + 120;
    if (Rand() % 20 != 0) L = Rand() % 400;
  } else {
    L = RandBelow(a + 20) + 120;
    if (Rand() % 5 != 0) L = Rand() % 400;
  }
  p.vy = -static_cast<float>(L) * 0.01f;
}

}  // namespace

int PixelBurst::UpdateLevelBurst(int arg1, int arg2, int arg3) {
  if (rowCount_ == 0) return 0;
  const float f = Factor();
  const int kind = burstKind;
  const int amount = std::min(arg3, 3000);
  int a = static_cast<int>(static_cast<float>(amount) * 11.0f / 30.0f + 1.0f);
  int b = static_cast<int>(static_cast<float>(amount) * (kind == 13 ? 0.036667f : 0.15f) + 1.0f);
  if (kind == 10 && arg2 > 0) {
    a = static_cast<int>(static_cast<float>(arg2) * 0.1f + 1.0f);
    b = static_cast<int>(static_cast<float>(arg2) / 15.0f + 1.0f);
  }
  int count = 0;
  int arg2Now = arg2;  // kind 10: only until the first live particle is updated
  for (BurstParticle& p : particles_) {
    if (p.active) {
      if (p.age > p.lifespan) {
        p.active = 0;
      } else {
        switch (kind) {
          case 10:
            if (arg3 != 0) {
              Accelerate(p.vy, 0.1f, p.vy < 2.5f, f);
            } else {
              Accelerate(p.vx, 0.02f, p.vx > -1.0f && p.vx < 2.8f, f);
              Accelerate(p.vy, 0.01f, p.vy < 0.5f, f);
            }
            break;
          case 12:
            Accelerate(p.vy, 0.1f, p.vy <= 3.0f, f);
            Accelerate(p.vx, 0.01f, p.vx > -1.0f && p.vx < 1.5f, f);
            break;
          case 13: Accelerate(p.vy, 0.05f, p.vy < 0.5f, f); break;
          case 14:
            Accelerate(p.vx, 0.005f, p.vx > -1.0f && p.vx < 0.8f, f);
            if (arg3 != 0) Accelerate(p.vy, 0.1f, p.vy < 2.1f, f);
            else Accelerate(p.vy, 0.05f, p.vy < 0.5f, f);
            break;
          default: break;
        }
        Move(p, f);
        ++count;
        if (kind == 10) arg2Now = 0;
      }
    }
    if (p.active) continue;
    // The respawn.
    bool spawn = false;
    switch (kind) {
      case 10: spawn = count < arg1 && Rand() % 30 == 0; break;
      case 12: spawn = (enabled || arg2 == 1) && count < amount; break;
      case 13: spawn = enabled && count < amount && Rand() % 10 == 0; break;
      case 14: spawn = count < arg1 && Rand() % 30 == 0; break;
      default: break;
    }
    if (!spawn) continue;
    p.x = static_cast<float>(p.anchorX);
    p.y = static_cast<float>(p.anchorY);
    p.age = 0.0f;
    p.kind = kind;
    p.active = 1;
    switch (kind) {
      case 10: {
        const float vx = static_cast<float>(Rand() % 250) * 0.01f * Sign();
        p.vx = vx < 0.0f ? vx * 0.2f : vx;
        int L;
        if (arg3 != 0) L = Rand() % 10 + a + 100;
        else if (arg2Now != 0) L = Rand() % 10 + a + 50;
        else L = Rand() % 400 + 10;
        p.vy = static_cast<float>(L) * 0.01f * (Rand() % 1000 == 0 ? 1.0f : -1.0f);
        p.lifespan = Lifespan(90, 90);
        break;
      }
      case 12:
        Kind12Velocity(p, arg1, arg2, a, b);
        p.lifespan = arg2 != 0 ? Lifespan(60, 5) : Lifespan(120, 90);
        ++count;  // a respawn counts as live
        break;
      case 13:
        p.vx = static_cast<float>(Rand() % 50) * 0.01f * Sign();
        p.vy = -static_cast<float>(arg2 != 0 ? Rand() % 600 + 300 : RandBelow(a + 20) + 80) * 0.01f;
        p.lifespan = Lifespan(b + 10, 5);
        break;
      case 14:
        p.vx = static_cast<float>(arg2 != 0 ? Rand() % 400 + 10 : Rand() % 100 + 20) * 0.01f * Sign();
        p.vy = -static_cast<float>(arg2 != 0 || arg3 != 0 ? Rand() % 400 + 250 : Rand() % 250 + 10) * 0.01f;
        if (arg3 == 1) p.lifespan = Lifespan(125, 90);
        else if (arg3 == 0 && arg2 != 0) p.lifespan = Lifespan(600, 90);
        else if (arg3 == 0) p.lifespan = Lifespan(30, 10);
        break;
      default: break;
    }
  }
  return count;
}

int PixelBurst::UpdateCluster(PixelBurst* clone1, PixelBurst* clone2, PixelBurst* clone3, int limit, int strong) {
  PixelBurst* clones[3] = {clone1, clone2, clone3};
  for (PixelBurst* c : clones)
    if (c) c->AdvanceParticles();
  if (rowCount_ == 0) return 0;
  const float f = Factor();
  const int kind = burstKind;
  const int a = static_cast<int>(static_cast<float>(limit) * 11.0f / 30.0f + 1.0f);
  const int b = static_cast<int>(static_cast<float>(limit) * 0.15f + 1.0f);
  int count = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    BurstParticle& p = particles_[i];
    if (p.active) {
      if (p.age > p.lifespan) {
        p.active = 0;
      } else {
        switch (kind) {
          case 20:
            Accelerate(p.vx, 0.02f, p.vx > -1.0f && p.vx < 2.8f, f);
            Accelerate(p.vy, 0.01f, p.vy < 0.5f, f);
            break;
          case 22:
            Accelerate(p.vy, 0.1f, p.vy < 3.1f, f);
            Accelerate(p.vx, 0.01f, p.vx > -1.0f && p.vx < 1.5f, f);
            break;
          case 23: Accelerate(p.vy, 0.1f, p.vy < 2.3f, f); break;
          case 24:
            Accelerate(p.vx, 0.005f, p.vx > -1.0f && p.vx < 0.8f, f);
            Accelerate(p.vy, 0.05f, p.vy < 2.1f, f);
            break;
          case 30:
            Accelerate(p.vy, 0.05f, p.vy < 2.1f, f);
            Accelerate(p.vx, 0.005f, p.vx < 2.8f, f);
            break;
          default: break;
        }
        Move(p, f);
        ++count;
        // Sparks from the clones' slots.
        for (PixelBurst* c : clones) {
          if (!c || c->particles_.size() <= i) continue;
          BurstParticle& q = c->particles_[i];
          if (q.active) continue;
          q.x = p.x;
          q.y = p.y;
          q.vx = p.vx + static_cast<float>(Rand() % 150 + 50) * 0.01f * Sign();
          q.vy = p.vy + static_cast<float>(Rand() % 150 + 50) * 0.01f * Sign();
          q.age = 0.0f;
          q.lifespan = static_cast<float>(Rand() % 30 + 10);
          q.active = 1;
        }
        continue;
      }
    }
    if (count >= limit || Rand() % 50 != 0) continue;
    if ((kind == 22 || kind == 23) && !enabled) continue;
    if (kind != 20 && kind != 22 && kind != 23 && kind != 24 && kind != 30) continue;
    p.x = static_cast<float>(p.anchorX);
    p.y = static_cast<float>(p.anchorY);
    p.age = 0.0f;
    p.active = 1;
    switch (kind) {
      case 20: {
        const float vx = static_cast<float>(Rand() % 150) * 0.01f * Sign();
        p.vx = vx < 0.0f ? vx * 0.2f : vx;
        const int L = strong ? Rand() % 100 + 100 : Rand() % 200 + 10;
        p.vy = static_cast<float>(L) * 0.01f * (Rand() % 1000 == 0 ? 1.0f : -1.0f);
        p.kind = 20;
        p.lifespan = Lifespan(120, 30);
        break;
      }
      case 22:
        Kind12Velocity(p, 0, strong, a, b);
        p.kind = 12;
        p.lifespan = Lifespan(120, 90);
        break;
      case 23:
        p.vx = static_cast<float>(Rand() % 50) * 0.01f * Sign();
        p.vy = -static_cast<float>(strong ? Rand() % 600 + 300 : Rand() % 600 + 100) * 0.01f;
        p.kind = 23;
        p.lifespan = Lifespan(30, 10);
        break;
      case 24:
        p.vx = static_cast<float>(strong ? Rand() % 400 + 10 : Rand() % 100 + 20) * 0.01f * Sign();
        p.vy = -static_cast<float>(strong ? Rand() % 400 + 250 : Rand() % 150 + 150) * 0.01f;
        p.kind = 24;
        p.lifespan = strong ? Lifespan(600, 90) : Lifespan(125, 10);
        break;
      case 30:
        p.vx = static_cast<float>(Rand() % 100) * 0.01f * Sign();
        p.vy = static_cast<float>(Rand() % 150) * 0.01f;
        p.kind = 12;
        p.lifespan = Lifespan(50, 10);
        break;
      default: break;
    }
  }
  return count;
}
