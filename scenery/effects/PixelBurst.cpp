// Pixel bursts: starting, moving, respawning and drawing the particles.
//
// Each burst keeps a set of its live slots (see Bursts.h), so that moving
// and drawing visit the live particles only. A walk that may respawn dead
// slots goes slot by slot, as each dead slot it meets may draw numbers,
// for as long as a dead slot may still respawn; from there on it visits
// the live slots alone. The walks draw their numbers inline (EffectDraws):
// the same numbers, in the same order, as one EffectRandom call each.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "engine/Bob.h"
#include "engine/FrameTiming.h"
#include "scenery/Bursts.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSettings.h"
#include "scenery/effects/ParticleSystem.h"

// While non-zero, Draw plots a kind-5 particle as a 2 x 2 block instead of a column two pixels
// high.
uint32_t gBurstPowered = 0;

namespace {

// Slot (r, c) has index r x kBurstSide + c, and that one index serves the particles, the picture
// and the bits of the live set alike.
constexpr int kSlots = kBurstSide * kBurstSide;

// The steps below are divided by this, so a factor that is not a positive finite number reads as
// 1.
float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }

// One frame of a live particle's flight at the speed factor f: past its
// lifespan it goes out (false), else it moves and ages.
inline bool AgeAndMove(BurstParticle& p, float f) {
  // The test comes before the ageing, so a particle whose age just equals its lifespan still flies
  // one more frame. Only the flag is cleared here; the caller must take the slot out of the live
  // set.
  if (p.age > p.lifespan) {
    p.active = 0;
    return false;
  }
  p.x += p.vx / f;
  p.y += p.vy / f;
  p.age += 1.0f / f;
  return true;
}

float Fraction(EffectDraws& rand) { return static_cast<float>(rand.Next() % 100) * 0.01f; }
float Sign(EffectDraws& rand) { return rand.Next() % 2 == 0 ? 1.0f : -1.0f; }
// rand() % m that never divides by zero (m below 1 reads as 1).
int RandBelow(EffectDraws& rand, int m) { return rand.Next() % std::max(m, 1); }
// A lifespan: the fraction is drawn first.
float Lifespan(EffectDraws& rand, int span, int base) {
  // Held in a variable because C++ does not fix the order in which the operands of a sum are
  // evaluated. Span 50 and base 10 give 10.00 to 59.99.
  const float f = Fraction(rand);
  return static_cast<float>(RandBelow(rand, span) + base) + f;
}
// amount x 0.01 with a random sign, drawn after the amount.
float SignedHundredths(EffectDraws& rand, int amount) {
  const float v = static_cast<float>(amount) * 0.01f;
  return v * Sign(rand);
}
// A uniform index below `count`, which may pass the generator's 15 bits.
int WideRandBelow(EffectDraws& rand, int count) {
  // Two draws make a 30-bit number, enough for the 640000 pixels of an 800 x 800 picture, where a
  // single draw would stop at 32767.
  const uint32_t high = static_cast<uint32_t>(rand.Next());
  const uint32_t wide = high << 15 | static_cast<uint32_t>(rand.Next());
  return static_cast<int>(wide % static_cast<uint32_t>(std::max(count, 1)));
}
// A home within 30 pixels across and 5 down or up of (cx, cy).
void HomeAround(EffectDraws& rand, int cx, int cy, BurstParticle& p) {
  // Four draws in a fixed order: sign and distance across, then sign and distance down. The
  // distances run from 0 to 29 and from 0 to 4.
  const int sx = static_cast<int>(Sign(rand));
  p.anchorX = cx + sx * (rand.Next() % 30);
  const int sy = static_cast<int>(Sign(rand));
  p.anchorY = cy + sy * (rand.Next() % 5);
}

// The orders in which the four pixels of a particle's 2 x 2 block are
// drawn: position 0 (X, Y-1), 1 (X-1, Y-1), 2 (X-1, Y), 3 (X, Y).
constexpr int kOrders[2][3][4] = {{{0, 1, 2, 3}, {1, 3, 0, 2}, {2, 0, 3, 1}},
                                  {{0, 2, 3, 1}, {1, 0, 2, 3}, {2, 3, 1, 0}}};
constexpr int kDx[4] = {0, -1, -1, 0};
constexpr int kDy[4] = {-1, -1, 0, 0};

// One of six orders, drawn afresh at each call, so that a block cut down to fewer pixels changes
// shape from frame to frame. No order begins with position 3, so a one-pixel particle lands beside
// or above (X, Y), not on it.
const int* PickOrder(EffectDraws& rand) {
  const int p = rand.Next() % 3;
  const int coin = rand.Next() % 2;
  return kOrders[coin][p];
}

// visit(i) for every set bit i of `bits` from `from` up to `to`, lowest
// first. Each word is read when the walk reaches it, so visit may clear
// the bits of the slots it has reached.
template <class Visit>
void ForEachSet(const std::vector<uint64_t>& bits, size_t from, size_t to, Visit&& visit) {
  if (from >= to) return;
  size_t w = from / 64;
  // Drops the bits below `from` in the first word: from 70 starts in word 1 with its lowest 6 bits
  // masked off.
  uint64_t word = bits[w] & (~uint64_t{0} << (from % 64));
  for (;;) {
    while (word) {
      const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(word));
      if (i >= to) return;
      // Clears the lowest set bit of the local copy. A bit that visit sets in the current word is
      // therefore not walked.
      word &= word - 1;
      visit(i);
    }
    // Tested before the next word is read, so that an end on a word boundary does not read past
    // the vector.
    if (++w * 64 >= to) return;
    word = bits[w];
  }
}

// Rounds up to whole 64-bit words: 64 slots need 1, 65 need 2.
size_t WordsFor(size_t slots) { return (slots + 63) / 64; }

}  // namespace

// Rebuilds the live set from the particles' active flags when it is not known to match them.
// Whatever walks or tests the bits must call this first, or slots could be missed.
void PixelBurst::KnowLive() {
  if (liveKnown_) return;
  live_.assign(WordsFor(particles_.size()), 0);
  for (size_t i = 0; i < particles_.size(); ++i)
    if (particles_[i].active) MarkLive(i);
  liveKnown_ = true;
}

void PixelBurst::Reset() {
  active = 0;
  FreeRows();
}

// Swapping with an empty temporary gives the memory back, which clear() would not do. The picture
// goes too, so a caller that still needs it must move it out first. An empty set matches no
// particles, hence liveKnown_ is true.
void PixelBurst::FreeRows() {
  rowCount_ = 0;
  std::vector<BurstParticle>().swap(particles_);
  std::vector<uint16_t>().swap(picture_);
  std::vector<uint64_t>().swap(live_);
  liveKnown_ = true;
}

// Makes n rows of dead particles. The picture covers the full square whatever n is, and one that
// already has that size is left untouched, which lets Start take its photograph before the rows
// exist.
void PixelBurst::AllocateRows(int n) {
  n = std::clamp(n, 0, kBurstSide);
  particles_.assign(static_cast<size_t>(n) * kBurstSide, BurstParticle{});
  live_.assign(WordsFor(particles_.size()), 0);
  liveKnown_ = true;
  if (picture_.size() != static_cast<size_t>(kSlots)) picture_.assign(kSlots, 0);
  rowCount_ = n;
}

// Outside the square, or without a picture, the answer is 0, which the callers take for an empty
// pixel.
uint16_t PixelBurst::PictureAt(int r, int c) const {
  if (picture_.empty() || r < 0 || r >= kBurstSide || c < 0 || c >= kBurstSide) return 0;
  return picture_[static_cast<size_t>(r) * kBurstSide + c];
}

// Photographs the sprite and brings slots to life by kind: 1 to 4 and 6 throw the pixels apart, 0
// lets a sparse few fall, 5 lays a trail at the present origin. Another kind gets its rows but no
// live particle. skipEmpty matters to the first of these groups only; kind 5 leaves out empty
// pixels by itself and kind 0 does not look at the picture.
int PixelBurst::Start(BOB* sprite, int kind, int density, int n, int skipEmpty, int mode, int dx, int dy) {
  n = std::clamp(n, 0, kBurstSide);
  EffectDraws rand;
  // 1. The lifespan range.
  int span = 80, base = 20;
  if (kind == 1) {
    span = ParticleSpanInUse(0);
    // A short span also lowers the base, or the base would outweigh it: span 10 gives lifespans of
    // 1.00 to 10.99, span 80 gives 20.00 to 99.99.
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
  // FreeRows throws the picture away, so the new photograph is moved aside and back. The swaps
  // move the buffer without copying its pixels.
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
        const size_t i = static_cast<size_t>(r) * kBurstSide + c;
        BurstParticle& p = particles_[i];
        // Skipped before the first draw, so an empty pixel uses up no random numbers, and its slot
        // stays dead as AllocateRows left it.
        if (skipEmpty && PictureAt(r, c) == 0) continue;
        p.x = static_cast<float>(c);
        p.y = static_cast<float>(r);
        float sx = Sign(rand);
        int speed = rand.Next() % 200;
        // Mode 1 follows the signs of dx and dy, with one particle in ten thrown the other way.
        // Its speed, 0 to 3.19, replaces the one drawn above, but that draw has still been taken
        // from the sequence.
        if (mode == 1) {
          if (signX != 0.0f) sx = signX;
          if (rand.Next() % 10 == 0) sx = -sx;
          speed = rand.Next() % 320;
        }
        p.vx = static_cast<float>(speed) * 0.01f * sx;
        float sy = 1.0f;
        if (mode == 0) {
          // Mode 0 sends the particles down at 2.00 to 4.99. Kinds 1 and 2 then lose 1 below,
          // leaving 1.00 to 3.99.
          speed = rand.Next() % 300 + 200;
        } else if (mode == 1) {
          sy = signY != 0.0f ? signY : Sign(rand);
          if (rand.Next() % 10 == 0) sy = -sy;
          speed = rand.Next() % 320;
        } else {
          sy = Sign(rand);
          speed = rand.Next() % 300 + 200;
        }
        p.vy = static_cast<float>(speed) * 0.01f * sy;
        if ((kind == 1 || kind == 2) && mode == 0) p.vy -= 1.0f;
        p.active = 1;
        MarkLive(i);
        p.kind = kind;
        p.age = 0.0f;
        p.lifespan = Lifespan(rand, span, base);
      }
    }
  } else if (kind == 0) {
    // Rain: one particle in |d| becomes a drop; a divisor of 0 (densities
    // 28 to 32) makes none.
    int d = 10;
    // Density 15 gives 5, so one pixel in five drops; density 60 gives -10, which counts as 10. At
    // zero or below the divisor stays 10.
    if (density > 0) d = static_cast<int>(10.0f - static_cast<float>(density) / 3.0f);
    d = std::abs(d);
    if (d == 0) return 1;
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        if (rand.Next() % d != 0) continue;
        const size_t i = static_cast<size_t>(r) * kBurstSide + c;
        BurstParticle& p = particles_[i];
        p.x = static_cast<float>(c);
        p.y = static_cast<float>(r);
        p.vx = 0.0f;
        p.vy = 1.0f + Fraction(rand);
        p.kind = 0;
        p.age = 0.0f;
        p.lifespan = Lifespan(rand, 30, 20);
        p.active = 1;
        MarkLive(i);
      }
    }
  } else if (kind == 5) {
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        // The number is drawn before the picture is looked at, so every slot takes one draw,
        // whether its pixel is empty or not.
        if (rand.Next() % 80 != 0 || PictureAt(r, c) == 0) continue;
        const size_t i = static_cast<size_t>(r) * kBurstSide + c;
        BurstParticle& p = particles_[i];
        p.x = static_cast<float>(c);
        p.y = static_cast<float>(r);
        p.vx = 0.0f;
        p.vy = 1.0f + Fraction(rand);
        p.kind = 5;
        p.age = 0.0f;
        p.lifespan = Lifespan(rand, 50, 30);
        // The home is the origin at birth. Draw places kind 5 by it, so the particle stays behind
        // when the origin moves on.
        p.anchorX = originX;
        p.anchorY = originY;
        p.active = 1;
        MarkLive(i);
      }
    }
    // Lets Update recognise the trail and go on emitting it.
    burstKind = 5;
  }
  return 1;
}

// Moves the particles in the first n rows and columns and returns 1 while some of those moved are
// still alive. When none is, the burst ends, except for a trail that has just emitted.
int PixelBurst::Update(int n) {
  if (rowCount_ == 0) {
    active = 0;
    return 0;
  }
  KnowLive();
  const float f = Factor();
  const int rows = std::clamp(n, 0, rowCount_), cols = std::clamp(n, 0, kBurstSide);
  const size_t end = static_cast<size_t>(rows) * kBurstSide;
  int live = 0;
  ForEachSet(live_, 0, end, [&](size_t i) {
    // The walk covers whole rows, so columns at n and beyond are passed over here; their particles
    // neither move nor age.
    if (static_cast<int>(i % kBurstSide) >= cols) return;
    if (!AgeAndMove(particles_[i], f)) {
      MarkDead(i);
      return;
    }
    ++live;
  });
  int emitted = 0;
  // `live` counts the survivors of the walk above and is not raised by the births below, so the
  // limit of 370 decides whether to emit in this frame, not how many are emitted.
  if (burstKind == 5 && live < 370) {
    // The trail is re-emitted where the sprite is now, and stays there.
    EffectDraws rand;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const size_t i = static_cast<size_t>(r) * kBurstSide + c;
        // A live slot is passed over before the draw, and a dead one takes one number even if its
        // pixel turns out to be empty.
        if (IsLive(i) || rand.Next() % 100 != 0 || PictureAt(r, c) == 0) continue;
        BurstParticle& p = particles_[i];
        p.x = static_cast<float>(c);
        p.y = static_cast<float>(r);
        // The new particle drifts at a quarter of the burst's direction, backwards.
        p.vx = -0.25f * dirX;
        p.vy = -0.25f * dirY;
        p.kind = 5;
        p.age = 0.0f;
        p.lifespan = Lifespan(rand, 35, 30);
        p.anchorX = originX;
        p.anchorY = originY;
        p.active = 1;
        MarkLive(i);
        ++emitted;
      }
    }
  }
  if (live == 0) {
    // A trail that has just re-emitted keeps running.
    if (burstKind == 5 && emitted > 0) return 0;
    active = 0;
    // A trail keeps its rows and picture when it ends; the other kinds give the memory back.
    if (burstKind != 5) FreeRows();
    return 0;
  }
  return 1;
}

// Returns 0 only for an inactive burst; a surface that is absent or cannot be locked still gives
// 1. Drawing also changes the burst: a particle of kinds 0 to 4 or 6 found off the screen is
// killed here.
int PixelBurst::Draw(Surface* surface, int n) {
  if (!active) return 0;
  // Bursts of kind 10 and above are drawn over the full square, whatever n the caller passes.
  if (burstKind >= 10) n = kBurstSide;
  Surface* s = surface ? surface : gBackBuffer;
  if (!s || rowCount_ == 0) return 1;
  int32_t pitch = 0;
  uint16_t* px = LockSurface(s, &pitch);
  if (!px) return 1;
  KnowLive();
  int size = 1;
  if (burstKind == 1) size = ParticleSizeInUse(0);
  else if (burstKind == 6) size = ParticleSizeInUse(1);
  else if (burstKind >= 10) size = ParticleSizeInUse(2);
  // A store of the pixel where PlotBlend565 would store it.
  const int right = gScreenRect.right, bottom = gScreenRect.bottom;
  // The pitch is in bytes and a pixel takes two.
  const ptrdiff_t stride = pitch / 2;
  const auto plot = [&](int x, int y, uint16_t colour) {
    if (x < 1 || y < 1 || x >= right || y >= bottom) return;
    px[stride * y + x] = colour;
  };
  const int rows = std::clamp(n, 0, rowCount_), cols = std::clamp(n, 0, kBurstSide);
  const size_t end = static_cast<size_t>(rows) * kBurstSide;
  EffectDraws rand;
  ForEachSet(live_, 0, end, [&](size_t i) {
    if (static_cast<int>(i % kBurstSide) >= cols) return;
    BurstParticle& p = particles_[i];
    const uint16_t colour = picture_[i];
    const int k = p.kind;
    if ((k >= 0 && k <= 4) || k == 6) {
      const int X = static_cast<int>(static_cast<float>(originX) + p.x);
      const int Y = static_cast<int>(static_cast<float>(originY) + p.y);
      // These kinds die for good once outside, as the slot leaves the live set. Kind 5 and the
      // kinds from 10 up are merely clipped by plot and may come back into view.
      if (X < 0 || X > 800 || Y < 0 || Y > 600) {
        p.active = 0;
        MarkDead(i);
        return;
      }
      const int* order = PickOrder(rand);
      // The flags belong to places in the drawn order, not to fixed pixels. Size 1 keeps the first
      // place, size 2 one of the first two and one of the last two, size 3 the first three;
      // another size keeps all four.
      bool draw[4] = {true, true, true, true};
      if (size == 1) {
        draw[1] = draw[2] = draw[3] = false;
      } else if (size == 2) {
        draw[rand.Next() % 2] = false;
        draw[2 + rand.Next() % 2] = false;
      } else if (size == 3) {
        draw[3] = false;
      }
      for (int j = 0; j < 4; ++j)
        if (draw[j]) plot(X + kDx[order[j]], Y + kDy[order[j]], colour);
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
        // The block thins out as the particle drifts right and up: at (50, -40) the first two
        // tests hold and the third fails, so count is 3.
        count = 1 + (p.x < 90.0f && p.y > -90.0f) + (p.x < 60.0f && p.y > -60.0f) + (p.x < 30.0f && p.y > -30.0f);
      } else if (k == 12 || k == 13) {
        count = 1;
        // The limits are drawn anew each frame, so a particle near them flickers before it thins
        // out. At age 10 the first test may go either way and the other two hold, giving 3 or 4;
        // from age 90 on, 1 is left.
        count += p.age < static_cast<float>(rand.Next() % 10 + 5);
        count += p.age < static_cast<float>(rand.Next() % 20 + 15);
        count += p.age < 90.0f;
      } else if (k == 14) {
        count = 1 + (p.age < 10.0f) + (p.age < 30.0f) + (p.age < 60.0f);
      }
      // A kind without a rule above, such as 20, 23 or 24 from UpdateCluster, is drawn as a single
      // pixel and takes no numbers.
      if (count == 0) {
        plot(X, Y, colour);
        return;
      }
      const int* order = PickOrder(rand);
      bool draw[4] = {true, true, true, true};
      // Three cuts combine, and a place must pass all of them: this random one, the size and the
      // count. Size 3, count 4 and q 1 leave places 0 and 1. As q removes at least one place, no
      // more than three pixels are drawn.
      const int q = rand.Next() % 3;
      if (q == 0) draw[3] = false;
      else if (q == 1) draw[2] = false;
      else draw[2] = draw[3] = false;
      const int keep = size >= 1 && size <= 3 ? size : 4;
      for (int j = keep; j < 4; ++j) draw[j] = false;
      for (int j = 0; j < 4 && j < count; ++j)
        if (draw[j]) plot(X + kDx[order[j]], Y + kDy[order[j]], colour);
    }
    // Kinds 7, 8 and 9 draw nothing.
  });
  // The returns inside the walk leave only the lambda, so a locked surface gets here and is
  // unlocked.
  UnlockSurface(s);
  return 1;
}

// Fills the whole square with waiting particles, each given the colour of a point drawn at random,
// and that point's place as home unless mode is 1. A point may serve several slots. Nothing shows
// until UpdateLevelBurst gives birth to them, and burstKind is not set here.
int PixelBurst::StartFromPoints(const uint16_t* colours, const uint16_t* xs, const uint16_t* ys, int count, int mode,
                                int cx, int cy) {
  FreeRows();
  active = 1;
  if (count <= 0 || !colours || !xs || !ys) return 1;  // nothing to show: no rows
  AllocateRows(kBurstSide);
  EffectDraws rand;
  for (int i = 0; i < kSlots; ++i) {
    const int k = rand.Next() % count;
    picture_[static_cast<size_t>(i)] = colours[k];
    BurstParticle& p = particles_[static_cast<size_t>(i)];
    p.x = p.y = 0.0f;
    const int v = rand.Next() % 100;
    p.vx = SignedHundredths(rand, v);
    // One amount serves both directions: v 30 gives a vx of 0.30 either way and a vy of -0.70.
    p.vy = static_cast<float>(v) * 0.01f - 1.0f;
    p.active = 0;
    p.kind = 10;
    p.lifespan = Lifespan(rand, 50, 30);
    p.age = Lifespan(rand, 50, 30);
    if (mode == 1) {
      HomeAround(rand, cx, cy, p);
    } else {
      p.anchorX = xs[k];
      p.anchorY = ys[k];
    }
  }
  return 1;
}

// Does the work of StartFromPoints for a picture laid out 800 pixels to a row: the slots get the
// colours and places of random non-zero pixels and wait for their birth. Without a sprite, a
// picture or such a pixel, the burst is active but has no rows.
int PixelBurst::StartFromPictureSample(const BOB* sprite, const uint16_t* picture800, int mode, int cx, int cy) {
  FreeRows();
  active = 1;
  if (!sprite || !picture800) return 1;
  // Every non-zero pixel of the photographed area; each slot draws one of
  // them, so a sparse picture costs no more than a full one.
  const int w = std::clamp(sprite->width, 0, 800), h = std::clamp(sprite->height, 0, 800);
  // Static, so the list keeps its memory from call to call. Calls share it and therefore must not
  // overlap. Rows and columns stay below 800, so each fits its 16 bits.
  static std::vector<uint32_t> found;  // row << 16 | column
  found.clear();
  for (int y = 0; y < h; ++y) {
    const uint16_t* row = picture800 + static_cast<size_t>(y) * 800;
    for (int x = 0; x < w; ++x)
      if (row[x] != 0) found.push_back(static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(x));
  }
  if (found.empty()) return 1;  // nothing to show: no rows
  AllocateRows(kBurstSide);
  EffectDraws rand;
  for (int i = 0; i < kSlots; ++i) {
    const uint32_t at = found[static_cast<size_t>(WideRandBelow(rand, static_cast<int>(found.size())))];
    const int y = static_cast<int>(at >> 16), x = static_cast<int>(at & 0xFFFF);
    picture_[static_cast<size_t>(i)] = picture800[static_cast<size_t>(y) * 800 + x];
    BurstParticle& p = particles_[static_cast<size_t>(i)];
    p = BurstParticle{};
    if (mode == 1) {
      HomeAround(rand, cx, cy, p);
    } else {
      p.anchorX = x;
      p.anchorY = y;
    }
  }
  return 1;
}

// Gives dst the colours, homes and kinds of src, with the homes moved one pixel right (variant 1),
// down (2) or both (3). Its slots all wait; UpdateCluster fills them with sparks. Nothing happens
// if src has no rows or is dst itself.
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
      // Where src has no particle for this slot, the clone's slot is put out but keeps the home
      // and kind it had.
      const BurstParticle* s = src->Particle(r, c);
      d.active = 0;
      if (!s) continue;
      d.anchorX = s->anchorX + ox;
      d.anchorY = s->anchorY + oy;
      d.kind = s->kind;
    }
  }
  // Every slot of the clone waits.
  std::fill(dst->live_.begin(), dst->live_.end(), 0);
  dst->liveKnown_ = true;
  dst->burstKind = src->burstKind;
  dst->active = 1;
}

// Moves and ages what is alive, with no speeding up and no births, and returns how many are left.
// The active flag stays as it is even at 0.
int PixelBurst::AdvanceParticles() {
  KnowLive();
  const float f = Factor();
  int live = 0;
  ForEachSet(live_, 0, particles_.size(), [&](size_t i) {
    if (!AgeAndMove(particles_[i], f)) {
      MarkDead(i);
      return;
    }
    ++live;
  });
  return live;
}

namespace {

// Speeds up `v` by `dv` per frame unit while `keep` holds.
void Accelerate(float& v, float dv, bool keep, float f) {
  // The caller tests the old speed, so the limit may be passed by up to one step: with a limit of
  // 2.5 and a step of 0.1 at factor 1, 2.45 becomes 2.55 and then stays.
  if (keep) v += dv / f;
}

// AgeAndMove without the lifespan test: the callers make that test first and change the speed in
// between.
void Move(BurstParticle& p, float f) {
  p.x += p.vx / f;
  p.y += p.vy / f;
  p.age += 1.0f / f;
}

// The kind-12 respawn velocity (also the cluster kind 22's).
void Kind12Velocity(EffectDraws& rand, BurstParticle& p, int arg1, int arg2, int a, int b) {
  const int amount = arg1 == 1 ? rand.Next() % 100 : RandBelow(rand, b + 2) + 5;
  p.vx = SignedHundredths(rand, amount);
  int L;
  if (arg2 == 1) {
    L = rand.Next() % 300 + 100;
    // The first value survives one time in 30; otherwise a second draw replaces it with 0 to 499.
    // The branches below do the same with odds of 1 in 20 and 1 in 5. The result is negated, so
    // the particle rises.
    if (rand.Next() % 30 != 0) L = rand.Next() % 500;
  } else if (arg1 == 1) {
    L = RandBelow(rand, a + 90) + 120;
    if (rand.Next() % 20 != 0) L = rand.Next() % 400;
  } else {
    L = RandBelow(rand, a + 20) + 120;
    if (rand.Next() % 5 != 0) L = rand.Next() % 400;
  }
  p.vy = -static_cast<float>(L) * 0.01f;
}

// A level burst's particle of `kind` born again at its home.
void RespawnLevelParticle(EffectDraws& rand, BurstParticle& p, int kind, int arg1, int arg2, int arg3, bool arg2Now,
                          int a, int b) {
  p.x = static_cast<float>(p.anchorX);
  p.y = static_cast<float>(p.anchorY);
  p.age = 0.0f;
  p.kind = kind;
  p.active = 1;
  switch (kind) {
    case 10: {
      const float vx = SignedHundredths(rand, rand.Next() % 250);
      // Movement to the left is cut to a fifth, so the burst leans right: -2.0 becomes -0.4, while
      // 2.0 stays.
      p.vx = vx < 0.0f ? vx * 0.2f : vx;
      int L;
      if (arg3 != 0) L = rand.Next() % 10 + a + 100;
      else if (arg2Now) L = rand.Next() % 10 + a + 50;
      else L = rand.Next() % 400 + 10;
      // One particle in a thousand starts downwards, the rest rise. With arg3 300 and arg2 0, a is
      // 111 and the speed 2.11 to 2.20.
      p.vy = static_cast<float>(L) * 0.01f * (rand.Next() % 1000 == 0 ? 1.0f : -1.0f);
      p.lifespan = Lifespan(rand, 90, 90);
      break;
    }
    case 12:
      Kind12Velocity(rand, p, arg1, arg2, a, b);
      p.lifespan = arg2 != 0 ? Lifespan(rand, 60, 5) : Lifespan(rand, 120, 90);
      break;
    case 13: {
      p.vx = SignedHundredths(rand, rand.Next() % 50);
      const int L = arg2 != 0 ? rand.Next() % 600 + 300 : RandBelow(rand, a + 20) + 80;
      p.vy = -static_cast<float>(L) * 0.01f;
      p.lifespan = Lifespan(rand, b + 10, 5);
      break;
    }
    case 14: {
      p.vx = SignedHundredths(rand, arg2 != 0 ? rand.Next() % 400 + 10 : rand.Next() % 100 + 20);
      const int L = arg2 != 0 || arg3 != 0 ? rand.Next() % 400 + 250 : rand.Next() % 250 + 10;
      p.vy = -static_cast<float>(L) * 0.01f;
      if (arg3 == 1) p.lifespan = Lifespan(rand, 125, 90);
      else if (arg3 == 0 && arg2 != 0) p.lifespan = Lifespan(rand, 600, 90);
      else if (arg3 == 0) p.lifespan = Lifespan(rand, 30, 10);
      break;
    }
    default: break;
  }
}

}  // namespace

// Moves a burst made of waiting slots and lets dead ones be born again at their homes. Kinds 10
// and 14 are limited by arg1, kinds 12 and 13 by arg3, at most 3000. Returns the number moved,
// plus the births for kind 12.
int PixelBurst::UpdateLevelBurst(int arg1, int arg2, int arg3) {
  if (rowCount_ == 0) return 0;
  KnowLive();
  const float f = Factor();
  const int kind = burstKind;
  const int amount = std::min(arg3, 3000);
  // a and b widen the ranges the births draw from as the amount grows: 300 gives a 111 and b 46,
  // or b 12 for kind 13. For kind 10 a positive arg2 takes over, 150 giving a 16.
  int a = static_cast<int>(static_cast<float>(amount) * 11.0f / 30.0f + 1.0f);
  int b = static_cast<int>(static_cast<float>(amount) * (kind == 13 ? 0.036667f : 0.15f) + 1.0f);
  if (kind == 10 && arg2 > 0) {
    a = static_cast<int>(static_cast<float>(arg2) * 0.1f + 1.0f);
    b = static_cast<int>(static_cast<float>(arg2) / 15.0f + 1.0f);
  }
  int count = 0;
  bool arg2Now = arg2 != 0;  // kind 10: only until the first live particle is updated
  // A live particle: dead once past its lifespan, else sped up and moved.
  const auto live = [&](BurstParticle& p) {
    // Clears only the flag. Both callers below must mark the slot dead when this returns false, or
    // the live set would no longer match.
    if (p.age > p.lifespan) {
      p.active = 0;
      return false;
    }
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
    if (kind == 10) arg2Now = false;
    return true;
  };
  // Whether a dead slot met now may respawn. The count only grows, so once
  // none may, none will again this frame.
  const bool awake12 = enabled || arg2 == 1;
  const auto mayRespawn = [&] {
    switch (kind) {
      case 10:
      case 14: return count < arg1;
      case 12: return awake12 && count < amount;
      case 13: return enabled && count < amount;
      default: return false;
    }
  };
  EffectDraws rand;
  const size_t slots = particles_.size();
  size_t i = 0;
  for (; i < slots && mayRespawn(); ++i) {
    BurstParticle& p = particles_[i];
    if (IsLive(i)) {
      if (live(p)) continue;
      // A particle that died just now falls through and may be born again in the same frame.
      MarkDead(i);
    }
    // The respawn.
    bool spawn = true;
    // Births are spread over the frames: a dead slot of kinds 10 and 14 has one chance in 30, of
    // kind 13 one in 10. Kind 12 takes no draw and fills its slots at once.
    if (kind == 10 || kind == 14) spawn = rand.Next() % 30 == 0;
    else if (kind == 13) spawn = rand.Next() % 10 == 0;
    if (!spawn) continue;
    RespawnLevelParticle(rand, p, kind, arg1, arg2, arg3, arg2Now, a, b);
    MarkLive(i);
    // Births of the other kinds are first counted when they move in the next frame, so they use up
    // none of this frame's limit.
    if (kind == 12) ++count;  // a respawn counts as live
  }
  // Slot i has not been handled yet when the loop above stops, so the walk takes over exactly
  // there and no particle moves twice.
  ForEachSet(live_, i, slots, [&](size_t k) {
    if (!live(particles_[k])) MarkDead(k);
  });
  return count;
}

// Moves a burst and up to three clones that serve as its sparks: a moving particle throws one into
// the same slot of a clone whenever that slot is free. Returns the count of this burst's own
// particles, without the sparks. A null clone is passed over.
int PixelBurst::UpdateCluster(PixelBurst* clone1, PixelBurst* clone2, PixelBurst* clone3, int limit, int strong) {
  PixelBurst* clones[3] = {clone1, clone2, clone3};
  // The clones go first, so a spark thrown below stays at its parent's place until the next frame.
  // It also makes their live sets known, which the IsLive tests below rely on.
  for (PixelBurst* c : clones)
    if (c) c->AdvanceParticles();
  // Comes after the clones have moved, so sparks still in the air fly on even when this burst has
  // no rows.
  if (rowCount_ == 0) return 0;
  KnowLive();
  const float f = Factor();
  const int kind = burstKind;
  // Used by the births of kind 22 alone; a limit of 300 gives a 111 and b 46.
  const int a = static_cast<int>(static_cast<float>(limit) * 11.0f / 30.0f + 1.0f);
  const int b = static_cast<int>(static_cast<float>(limit) * 0.15f + 1.0f);
  int count = 0;
  EffectDraws rand;
  // A live particle: dead once past its lifespan, else sped up, moved, and
  // throwing a spark from each clone's slot that waits.
  const auto live = [&](size_t i) {
    BurstParticle& p = particles_[i];
    if (p.age > p.lifespan) {
      p.active = 0;
      // Unlike the helper in UpdateLevelBurst, this one takes the slot out of the live set itself,
      // so the last walk can ignore its result.
      MarkDead(i);
      return false;
    }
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
    for (PixelBurst* c : clones) {
      if (!c || c->particles_.size() <= i || c->IsLive(i)) continue;
      BurstParticle& q = c->particles_[i];
      q.x = p.x;
      q.y = p.y;
      // A spark keeps its parent's velocity and adds 0.50 to 1.99 in a random direction on each
      // axis. Its colour comes from the clone's own picture.
      q.vx = p.vx + SignedHundredths(rand, rand.Next() % 150 + 50);
      q.vy = p.vy + SignedHundredths(rand, rand.Next() % 150 + 50);
      q.age = 0.0f;
      q.lifespan = static_cast<float>(rand.Next() % 30 + 10);
      q.active = 1;
      c->MarkLive(i);
    }
    return true;
  };
  // Slot by slot while a dead slot may respawn (below the limit: the count
  // only grows), then the live slots alone.
  const size_t slots = particles_.size();
  size_t i = 0;
  for (; i < slots && count < limit; ++i) {
    // A particle that has moved is finished for this frame; one that has just died goes on and may
    // be born again at once.
    if (IsLive(i) && live(i)) continue;
    if (count >= limit || rand.Next() % 50 != 0) continue;
    // Comes after the draw, so a dead slot uses up one number even while births are switched off.
    if ((kind == 22 || kind == 23) && !enabled) continue;
    if (kind != 20 && kind != 22 && kind != 23 && kind != 24 && kind != 30) continue;
    BurstParticle& p = particles_[i];
    p.x = static_cast<float>(p.anchorX);
    p.y = static_cast<float>(p.anchorY);
    p.age = 0.0f;
    p.active = 1;
    // The birth is not added to count; it counts from the next frame, when it first moves.
    MarkLive(i);
    switch (kind) {
      case 20: {
        const float vx = SignedHundredths(rand, rand.Next() % 150);
        p.vx = vx < 0.0f ? vx * 0.2f : vx;
        const int L = strong ? rand.Next() % 100 + 100 : rand.Next() % 200 + 10;
        p.vy = static_cast<float>(L) * 0.01f * (rand.Next() % 1000 == 0 ? 1.0f : -1.0f);
        p.kind = 20;
        p.lifespan = Lifespan(rand, 120, 30);
        break;
      }
      case 22:
        Kind12Velocity(rand, p, 0, strong, a, b);
        // Stored as kind 12, so Draw thins it by age as it does a level burst's. Its speeding up
        // still follows burstKind, which stays 22.
        p.kind = 12;
        p.lifespan = Lifespan(rand, 120, 90);
        break;
      case 23: {
        p.vx = SignedHundredths(rand, rand.Next() % 50);
        const int L = strong ? rand.Next() % 600 + 300 : rand.Next() % 600 + 100;
        p.vy = -static_cast<float>(L) * 0.01f;
        p.kind = 23;
        p.lifespan = Lifespan(rand, 30, 10);
        break;
      }
      case 24: {
        p.vx = SignedHundredths(rand, strong ? rand.Next() % 400 + 10 : rand.Next() % 100 + 20);
        const int L = strong ? rand.Next() % 400 + 250 : rand.Next() % 150 + 150;
        p.vy = -static_cast<float>(L) * 0.01f;
        p.kind = 24;
        p.lifespan = strong ? Lifespan(rand, 600, 90) : Lifespan(rand, 125, 10);
        break;
      }
      case 30:
        p.vx = SignedHundredths(rand, rand.Next() % 100);
        // Positive, so this kind starts downwards, while kinds 22, 23 and 24 rise.
        p.vy = static_cast<float>(rand.Next() % 150) * 0.01f;
        p.kind = 12;
        p.lifespan = Lifespan(rand, 50, 10);
        break;
      default: break;
    }
  }
  // With the limit reached no slot can be born again, so from i on only the live ones are visited.
  // They still throw sparks.
  ForEachSet(live_, i, slots, [&](size_t k) { live(k); });
  return count;
}
