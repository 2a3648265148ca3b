// The pixel bursts moved and drawn by the fast code (walks over the live
// slots, numbers drawn inline) give the very same particles, pixels and
// random sequence as the plain code they replaced, which is kept here, whole,
// as the reference: a table of single bursts (explosions of every kind, mode
// and pixel size, rain, trails), started near the middle and across the
// screen's edges, and the level pictures' burst groups of every kind through
// quiet phases and eruptions, frame by frame from the same random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "scenery/Bursts.h"
#include "scenery/effects/BurstGroup.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSettings.h"

namespace {
namespace PEXMORA_UNITY_ID {

// ---- The reference: the burst code as it was before it was made fast. ----

float RefFactor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }
// Every number the reference draws passes through here and moves on the state that Sequence()
// exposes. How many numbers are drawn, and in which order, is therefore part of what the tests
// compare: an extra, missing or swapped draw makes SameFrame fail or shifts what follows.
int RefRand() { return EffectRandom(); }
float RefFraction() { return static_cast<float>(RefRand() % 100) * 0.01f; }
float RefSign() { return RefRand() % 2 == 0 ? 1.0f : -1.0f; }
// An m of zero or less is raised to 1, which avoids a division by zero; the result is then 0, but
// one number is still drawn.
int RefRandBelow(int m) { return RefRand() % std::max(m, 1); }
// The fraction is drawn into a variable of its own first, so that the order of the two draws is
// fixed. With span 35 and base 30, draws of 137 and then 40 give 0.37 and 5, so the lifespan is
// 35.37.
float RefLifespan(int span, int base) {
  const float f = RefFraction();
  return static_cast<float>(RefRandBelow(span) + base) + f;
}

// Indexed by the coin and then by the draw out of three. Each row is a permutation of 0 to 3, the
// order in which the four pixels of a particle's block are taken when fewer than four get drawn.
constexpr int kRefOrders[2][3][4] = {{{0, 1, 2, 3}, {1, 3, 0, 2}, {2, 0, 3, 1}},
                                     {{0, 2, 3, 1}, {1, 0, 2, 3}, {2, 3, 1, 0}}};
// Read together with kRefDy, entry by entry: (0, -1), (-1, -1), (-1, 0), (0, 0). That is a 2 x 2
// block whose bottom right pixel is the particle's own place.
constexpr int kRefDx[4] = {0, -1, -1, 0};
constexpr int kRefDy[4] = {-1, -1, 0, 0};

// Two numbers are drawn in separate statements, the one out of three before the coin; swapping
// them would pick other rows from the same sequence.
const int* RefPickOrder() {
  const int p = RefRand() % 3;
  const int coin = RefRand() % 2;
  return kRefOrders[coin][p];
}

// Clips against the screen rectangle's right and bottom, both exclusive, and against 1 rather than
// 0 on the other two sides, so column 0 and row 0 are never written. A particle at X = 1 loses the
// pixels of its block that lie at x = 0.
void RefPlot(int x, int y, uint16_t colour, uint16_t* pixels, int pitchBytes) {
  if (!pixels || x < 1 || y < 1 || x >= gScreenRect.right || y >= gScreenRect.bottom) return;
  // The pitch counts bytes and the pixels are 16 bits wide, hence the halving: with a pitch of
  // 1600, pixel (10, 2) is at index 800 * 2 + 10 = 1610.
  pixels[static_cast<ptrdiff_t>(pitchBytes / 2) * y + x] = colour;
}

// Moves a single burst by one frame and returns 1 while at least one particle moved. Only the top
// left n x n corner of the slots is walked: particles outside it stand still and do not count as
// live, which is what the cases started with one size and walked with another exercise.
int RefUpdate(PixelBurst& b, int n) {
  if (b.RowCount() == 0) {
    b.active = 0;
    return 0;
  }
  // Velocities and ages are divided by the speed factor, so at 0.5 a particle moves and ages twice
  // as much in one frame as at 1.0.
  const float f = RefFactor();
  const int rows = std::clamp(n, 0, b.RowCount()), cols = std::clamp(n, 0, kBurstSide);
  int live = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      BurstParticle& p = *b.Particle(r, c);
      if (!p.active) continue;
      // The age is tested before the move and must exceed the lifespan. From age 0 with lifespan
      // 30 at factor 1, the particle moves in 31 updates and is cleared by the 32nd.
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
  // New trail particles are counted apart from the live ones, because they do not move until the
  // next update. The limit of 370 is tested once, before the walk, so one walk may end above it.
  int emitted = 0;
  if (b.burstKind == 5 && live < 370) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        BurstParticle& p = *b.Particle(r, c);
        // The order of these conditions matters: a number is drawn for idle slots only, and the
        // picture is read only after the one in a hundred hit. Testing for the black pixel first
        // would save draws and so change the sequence.
        if (p.active || RefRand() % 100 != 0 || b.PictureAt(r, c) == 0) continue;
        // A trail particle starts at its own pixel's place in the picture and drifts against the
        // burst's direction at a quarter of its speed: dirX 3 gives vx -0.75.
        p.x = static_cast<float>(c);
        p.y = static_cast<float>(r);
        p.vx = -0.25f * b.dirX;
        p.vy = -0.25f * b.dirY;
        p.kind = 5;
        p.age = 0.0f;
        p.lifespan = RefLifespan(35, 30);
        // The origin of this moment is kept in the particle, so it stays behind on the screen
        // while the burst's origin travels on.
        p.anchorX = b.originX;
        p.anchorY = b.originY;
        p.active = 1;
        ++emitted;
      }
    }
  }
  if (live == 0) {
    // A trail whose first particles were emitted just now reports 0 but stays active; otherwise
    // RefDraw would skip those particles.
    if (b.burstKind == 5 && emitted > 0) return 0;
    b.active = 0;
    // A trail keeps its rows when it runs dry, while the other kinds give theirs up and take the
    // early exit at the top from then on.
    if (b.burstKind != 5) b.FreeRows();
    return 0;
  }
  return 1;
}

// Returns 0 only for an inactive burst; a missing surface, missing rows or a failed lock still
// count as active and return 1. Drawing is not read-only: it draws random numbers and can clear
// particles, so both sides must draw equally often.
int RefDraw(PixelBurst& b, Surface* s, int n) {
  if (!b.active) return 0;
  // Level bursts are drawn over the full side whatever size the caller passes.
  if (b.burstKind >= 10) n = kBurstSide;
  if (!s || b.RowCount() == 0) return 1;
  int32_t pitch = 0;
  uint16_t* px = LockSurface(s, &pitch);
  if (!px) return 1;
  // The size setting depends on the burst's kind: entry 0 for kind 1, entry 1 for kind 6, entry 2
  // from kind 10 on. The remaining kinds keep one pixel whatever the settings say.
  int size = 1;
  if (b.burstKind == 1) size = ParticleSizeInUse(0);
  else if (b.burstKind == 6) size = ParticleSizeInUse(1);
  else if (b.burstKind >= 10) size = ParticleSizeInUse(2);
  const auto plot = [&](int x, int y, uint16_t colour) { RefPlot(x, y, colour, px, pitch); };
  const int rows = std::clamp(n, 0, b.RowCount()), cols = std::clamp(n, 0, kBurstSide);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      BurstParticle& p = *b.Particle(r, c);
      if (!p.active) continue;
      const uint16_t colour = b.PictureAt(r, c);
      const int k = p.kind;
      // From here on it is the particle's kind that chooses the drawing, not the burst's; the two
      // can differ, as with the cluster particles that are born as kind 12.
      if ((k >= 0 && k <= 4) || k == 6) {
        const int X = static_cast<int>(static_cast<float>(b.originX) + p.x);
        const int Y = static_cast<int>(static_cast<float>(b.originY) + p.y);
        // Leaving the screen ends an explosion particle for good, during the draw. The far limits
        // are inclusive, so a particle at X = 800 lives on although its own pixel is clipped, and
        // the truncation above turns -0.5 into 0, which still counts as inside.
        if (X < 0 || X > 800 || Y < 0 || Y > 600) {
          p.active = 0;
          continue;
        }
        // The order is picked before the size is looked at, so a particle takes these two numbers
        // even when a single pixel is drawn.
        const int* order = RefPickOrder();
        bool draw[4] = {true, true, true, true};
        if (size == 1) {
          draw[1] = draw[2] = draw[3] = false;
        } else if (size == 2) {
          // One of the first two places and one of the last two is dropped, which leaves two
          // pixels. The drops apply to places in the picked order, not to fixed corners of the
          // block.
          draw[RefRand() % 2] = false;
          draw[2 + RefRand() % 2] = false;
        } else if (size == 3) {
          draw[3] = false;
        }
        for (int i = 0; i < 4; ++i)
          if (draw[i]) plot(X + kRefDx[order[i]], Y + kRefDy[order[i]], colour);
      } else if (k == 5) {
        // Placed from the origin kept at emission, not from the burst's present one. Trail
        // particles draw no random numbers here, and going off the screen does not end them.
        const int X = static_cast<int>(static_cast<float>(p.anchorX) + p.x);
        const int Y = static_cast<int>(static_cast<float>(p.anchorY) + p.y);
        plot(X, Y, colour);
        plot(X, Y - 1, colour);
        if (gBurstPowered) {
          plot(X + 1, Y, colour);
          plot(X + 1, Y - 1, colour);
        }
      } else if (k >= 10) {
        const int X = static_cast<int>(static_cast<float>(b.originX) + p.x);
        const int Y = static_cast<int>(static_cast<float>(b.originY) + p.y);
        int count = 0;
        if (k == 10) {
          // A particle near its start, not far right and not far up, gets a fuller block. At x 40
          // and y -50 the limits of 90 and 60 hold and the one of 30 does not, so count is 3.
          count = 1 + (p.x < 90.0f && p.y > -90.0f) + (p.x < 60.0f && p.y > -60.0f) + (p.x < 30.0f && p.y > -30.0f);
        } else if (k == 12 || k == 13) {
          // The two random limits are drawn in statements of their own to fix their order: 5 to
          // 14, then 15 to 34. A particle of age 12 passes the second and the limit of 90 without
          // fail, and the first only when it comes out as 13 or 14, so count is 3 or 4.
          count = 1;
          count += p.age < static_cast<float>(RefRand() % 10 + 5);
          count += p.age < static_cast<float>(RefRand() % 20 + 15);
          count += p.age < 90.0f;
        } else if (k == 14) {
          // Fixed limits and no draws: at age 20 the limits of 30 and 60 hold, so count is 3.
          count = 1 + (p.age < 10.0f) + (p.age < 30.0f) + (p.age < 60.0f);
        }
        // The other kinds from 10 up, among them the 20, 23 and 24 that RefUpdateCluster hands
        // out, are one pixel each and draw no random numbers.
        if (count == 0) {
          plot(X, Y, colour);
          continue;
        }
        const int* order = RefPickOrder();
        bool draw[4] = {true, true, true, true};
        // This draw removes at least one place, so no more than three pixels remain even at size
        // 4: 0 drops the last place, 1 the third and 2 both.
        const int q = RefRand() % 3;
        if (q == 0) draw[3] = false;
        else if (q == 1) draw[2] = false;
        else draw[2] = draw[3] = false;
        // A size outside 1 to 3 cuts nothing further. The pixels drawn are those that survive the
        // random drop, the size and the particle's own count together.
        const int keep = size >= 1 && size <= 3 ? size : 4;
        for (int i = keep; i < 4; ++i) draw[i] = false;
        for (int i = 0; i < 4 && i < count; ++i)
          if (draw[i]) plot(X + kRefDx[order[i]], Y + kRefDy[order[i]], colour);
      }
    }
  }
  UnlockSurface(s);
  return 1;
}

// Moves the clones of a cluster: plain motion and ageing over all their rows, with no
// acceleration, no births and no random numbers. New particles reach a clone only from its lead.
int RefAdvance(PixelBurst& b) {
  const float f = RefFactor();
  int live = 0;
  for (int r = 0; r < b.RowCount(); ++r) {
    for (int c = 0; c < kBurstSide; ++c) {
      BurstParticle& p = *b.Particle(r, c);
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
  return live;
}

// The caller works out keep from the velocity before the change, so the last step may pass the
// limit: with a limit of 2.5, 2.45 becomes 2.55 and is then left alone.
void RefAccelerate(float& v, float dv, bool keep, float f) {
  if (keep) v += dv / f;
}

// Called after the acceleration, so a frame's change of velocity already counts in that frame's
// move.
void RefMove(BurstParticle& p, float f) {
  p.x += p.vx / f;
  p.y += p.vy / f;
  p.age += 1.0f / f;
}

// Launch velocity for kind 12, used by RefUpdateLevelBurst and by kind 22 in RefUpdateCluster. The
// arguments pick the spread: a widens the climb unless arg2 is 1, and b widens the sideways drift
// unless arg1 is 1.
void RefKind12Velocity(BurstParticle& p, int arg1, int arg2, int a, int b) {
  p.vx = (arg1 == 1 ? static_cast<float>(RefRand() % 100) : static_cast<float>(RefRandBelow(b + 2) + 5)) * 0.01f *
         RefSign();
  int L;
  if (arg2 == 1) {
    // The first value is drawn even though it is mostly thrown away: in 29 cases out of 30 the
    // next line replaces it by 0 to 499. Skipping it would shift the sequence. The two branches
    // below work alike with odds of 20 and 5.
    L = RefRand() % 300 + 100;
    if (RefRand() % 30 != 0) L = RefRand() % 500;
  } else if (arg1 == 1) {
    L = RefRandBelow(a + 90) + 120;
    if (RefRand() % 20 != 0) L = RefRand() % 400;
  } else {
    L = RefRandBelow(a + 20) + 120;
    if (RefRand() % 5 != 0) L = RefRand() % 400;
  }
  // Velocities are kept in hundredths and up is negative: an L of 250 becomes 2.5 pixels upwards
  // per frame at factor 1.
  p.vy = -static_cast<float>(L) * 0.01f;
}

// One pass over all slots in order, which moves a live slot and may give birth in an idle one. The
// meaning of the three arguments depends on the kind: arg1 is the limit for kinds 10 and 14, while
// kinds 12 and 13 take theirs from arg3.
int RefUpdateLevelBurst(PixelBurst& burst, int arg1, int arg2, int arg3) {
  if (burst.RowCount() == 0) return 0;
  const float f = RefFactor();
  const int kind = burst.burstKind;
  // Caps the strength at 3000 so that the spreads below stay bounded: a is then 1101, and b is
  // 451, or 111 for kind 13.
  const int amount = std::min(arg3, 3000);
  int a = static_cast<int>(static_cast<float>(amount) * 11.0f / 30.0f + 1.0f);
  int b = static_cast<int>(static_cast<float>(amount) * (kind == 13 ? 0.036667f : 0.15f) + 1.0f);
  // Kind 10 takes its spread from arg2 instead: 300 gives an a of 31, so that a birth with arg3 at
  // 0 climbs at 0.81 to 0.90 while arg2Now still holds.
  if (kind == 10 && arg2 > 0) {
    a = static_cast<int>(static_cast<float>(arg2) * 0.1f + 1.0f);
    b = static_cast<int>(static_cast<float>(arg2) / 15.0f + 1.0f);
  }
  // A running count of the slots passed so far, not a total known beforehand. The early slots see
  // a low count and may give birth although the later ones are full, so the burst can end up above
  // its limit.
  int count = 0;
  // Cleared as soon as one particle of kind 10 has moved, so only idle slots ahead of the first
  // moving one get the narrow arg2 launch; those behind it use the wide range of 10 to 409.
  int arg2Now = arg2;
  for (int slot = 0; slot < burst.RowCount() * kBurstSide; ++slot) {
    BurstParticle& p = *burst.Particle(slot / kBurstSide, slot % kBurstSide);
    if (p.active) {
      if (p.age > p.lifespan) {
        p.active = 0;
      } else {
        switch (kind) {
          case 10:
            // With arg3 set the particles are pulled down quickly and get no sideways push;
            // without it they drift to the right and sink slowly.
            if (arg3 != 0) {
              RefAccelerate(p.vy, 0.1f, p.vy < 2.5f, f);
            } else {
              RefAccelerate(p.vx, 0.02f, p.vx > -1.0f && p.vx < 2.8f, f);
              RefAccelerate(p.vy, 0.01f, p.vy < 0.5f, f);
            }
            break;
          case 12:
            RefAccelerate(p.vy, 0.1f, p.vy <= 3.0f, f);
            RefAccelerate(p.vx, 0.01f, p.vx > -1.0f && p.vx < 1.5f, f);
            break;
          case 13: RefAccelerate(p.vy, 0.05f, p.vy < 0.5f, f); break;
          case 14:
            RefAccelerate(p.vx, 0.005f, p.vx > -1.0f && p.vx < 0.8f, f);
            if (arg3 != 0) RefAccelerate(p.vy, 0.1f, p.vy < 2.1f, f);
            else RefAccelerate(p.vy, 0.05f, p.vy < 0.5f, f);
            break;
          default: break;
        }
        RefMove(p, f);
        ++count;
        if (kind == 10) arg2Now = 0;
      }
    }
    // A slot whose particle expired a moment ago gets past this line and can be born again in the
    // same pass.
    if (p.active) continue;
    bool spawn = false;
    switch (kind) {
      // The limit stands before the draw in these conditions, so a full burst draws nothing for
      // its idle slots. Moving the draw forward would give the same odds but another sequence.
      case 10: spawn = count < arg1 && RefRand() % 30 == 0; break;
      case 12: spawn = (burst.enabled || arg2 == 1) && count < amount; break;
      case 13: spawn = burst.enabled && count < amount && RefRand() % 10 == 0; break;
      case 14: spawn = count < arg1 && RefRand() % 30 == 0; break;
      default: break;
    }
    if (!spawn) continue;
    // The anchor is a place relative to the burst's origin, which RefDraw adds; moving the origin
    // therefore shifts living particles of these kinds along with it.
    p.x = static_cast<float>(p.anchorX);
    p.y = static_cast<float>(p.anchorY);
    p.age = 0.0f;
    p.kind = kind;
    p.active = 1;
    switch (kind) {
      case 10: {
        const float vx = static_cast<float>(RefRand() % 250) * 0.01f * RefSign();
        // Particles that start to the left keep a fifth of their speed, so the burst leans to the
        // right: -2.0 becomes -0.4 while 2.0 stays.
        p.vx = vx < 0.0f ? vx * 0.2f : vx;
        int L;
        if (arg3 != 0) L = RefRand() % 10 + a + 100;
        else if (arg2Now != 0) L = RefRand() % 10 + a + 50;
        else L = RefRand() % 400 + 10;
        // One particle in a thousand is thrown downwards instead of up.
        p.vy = static_cast<float>(L) * 0.01f * (RefRand() % 1000 == 0 ? 1.0f : -1.0f);
        p.lifespan = RefLifespan(90, 90);
        break;
      }
      case 12:
        RefKind12Velocity(p, arg1, arg2, a, b);
        p.lifespan = arg2 != 0 ? RefLifespan(60, 5) : RefLifespan(120, 90);
        // Kind 12 has no random brake on its births, so it counts them at once; otherwise all idle
        // slots would fill in one pass. The other kinds count a particle from its first move on.
        ++count;
        break;
      case 13:
        p.vx = static_cast<float>(RefRand() % 50) * 0.01f * RefSign();
        p.vy = -static_cast<float>(arg2 != 0 ? RefRand() % 600 + 300 : RefRandBelow(a + 20) + 80) * 0.01f;
        // The lifespan grows with the strength through b: at 3000, b is 111, which gives 5 to 125
        // frames plus the fraction.
        p.lifespan = RefLifespan(b + 10, 5);
        break;
      case 14:
        p.vx = static_cast<float>(arg2 != 0 ? RefRand() % 400 + 10 : RefRand() % 100 + 20) * 0.01f * RefSign();
        p.vy = -static_cast<float>(arg2 != 0 || arg3 != 0 ? RefRand() % 400 + 250 : RefRand() % 250 + 10) * 0.01f;
        if (arg3 == 1) p.lifespan = RefLifespan(125, 90);
        else if (arg3 == 0 && arg2 != 0) p.lifespan = RefLifespan(600, 90);
        else if (arg3 == 0) p.lifespan = RefLifespan(30, 10);
        break;
      default: break;
    }
  }
  return count;
}

// A lead burst and up to three clones. The lead accelerates its particles and gives birth to new
// ones, and a moving lead particle refills the idle clone slots of the same index, which makes the
// clones a scattered trail behind it.
int RefUpdateCluster(PixelBurst& lead, PixelBurst* clone1, PixelBurst* clone2, PixelBurst* clone3, int limit,
                     int strong) {
  PixelBurst* clones[3] = {clone1, clone2, clone3};
  // The clones move first, even when the lead has no rows. A clone particle made further down
  // therefore stays where it was born until the next frame.
  for (PixelBurst* c : clones)
    if (c) RefAdvance(*c);
  if (lead.RowCount() == 0) return 0;
  const float f = RefFactor();
  const int kind = lead.burstKind;
  const int a = static_cast<int>(static_cast<float>(limit) * 11.0f / 30.0f + 1.0f);
  const int b = static_cast<int>(static_cast<float>(limit) * 0.15f + 1.0f);
  int count = 0;
  for (int i = 0; i < lead.RowCount() * kBurstSide; ++i) {
    BurstParticle& p = *lead.Particle(i / kBurstSide, i % kBurstSide);
    if (p.active) {
      if (p.age > p.lifespan) {
        p.active = 0;
      } else {
        switch (kind) {
          case 20:
            RefAccelerate(p.vx, 0.02f, p.vx > -1.0f && p.vx < 2.8f, f);
            RefAccelerate(p.vy, 0.01f, p.vy < 0.5f, f);
            break;
          case 22:
            RefAccelerate(p.vy, 0.1f, p.vy < 3.1f, f);
            RefAccelerate(p.vx, 0.01f, p.vx > -1.0f && p.vx < 1.5f, f);
            break;
          case 23: RefAccelerate(p.vy, 0.1f, p.vy < 2.3f, f); break;
          case 24:
            RefAccelerate(p.vx, 0.005f, p.vx > -1.0f && p.vx < 0.8f, f);
            RefAccelerate(p.vy, 0.05f, p.vy < 2.1f, f);
            break;
          case 30:
            // Unlike the kinds above, this one has no lower bound on vx, so a particle flying left
            // is pushed back however fast it is.
            RefAccelerate(p.vy, 0.05f, p.vy < 2.1f, f);
            RefAccelerate(p.vx, 0.005f, p.vx < 2.8f, f);
            break;
          default: break;
        }
        RefMove(p, f);
        ++count;
        for (PixelBurst* c : clones) {
          // Null clones are allowed, and a clone with fewer rows than the lead is left out for the
          // slots it does not have.
          if (!c || c->RowCount() * kBurstSide <= i) continue;
          BurstParticle& q = *c->Particle(i / kBurstSide, i % kBurstSide);
          if (q.active) continue;
          q.x = p.x;
          q.y = p.y;
          // Starts at the lead's place and velocity plus a kick of 0.50 to 1.99 either way, x
          // before y. The clone that comes first in the list also draws first.
          q.vx = p.vx + static_cast<float>(RefRand() % 150 + 50) * 0.01f * RefSign();
          q.vy = p.vy + static_cast<float>(RefRand() % 150 + 50) * 0.01f * RefSign();
          q.age = 0.0f;
          q.lifespan = static_cast<float>(RefRand() % 30 + 10);
          q.active = 1;
        }
        continue;
      }
    }
    // Here the draw comes before the two tests below, so a lead that is switched off, or of a kind
    // that has no births, still uses up a number for each idle slot while it is under its limit.
    if (count >= limit || RefRand() % 50 != 0) continue;
    if ((kind == 22 || kind == 23) && !lead.enabled) continue;
    if (kind != 20 && kind != 22 && kind != 23 && kind != 24 && kind != 30) continue;
    p.x = static_cast<float>(p.anchorX);
    p.y = static_cast<float>(p.anchorY);
    p.age = 0.0f;
    p.active = 1;
    switch (kind) {
      case 20: {
        const float vx = static_cast<float>(RefRand() % 150) * 0.01f * RefSign();
        p.vx = vx < 0.0f ? vx * 0.2f : vx;
        const int L = strong ? RefRand() % 100 + 100 : RefRand() % 200 + 10;
        p.vy = static_cast<float>(L) * 0.01f * (RefRand() % 1000 == 0 ? 1.0f : -1.0f);
        p.kind = 20;
        p.lifespan = RefLifespan(120, 30);
        break;
      }
      case 22:
        // With arg1 at 0 the sideways speed depends on b: a limit of 1500 makes b 226 and the
        // speed 0.05 to 2.32.
        RefKind12Velocity(p, 0, strong, a, b);
        // Stored as 12 so that RefDraw gives it the blocks that shrink with age; a particle of
        // kind 22 would be a single pixel. Kind 30 does the same.
        p.kind = 12;
        p.lifespan = RefLifespan(120, 90);
        break;
      case 23:
        p.vx = static_cast<float>(RefRand() % 50) * 0.01f * RefSign();
        p.vy = -static_cast<float>(strong ? RefRand() % 600 + 300 : RefRand() % 600 + 100) * 0.01f;
        p.kind = 23;
        p.lifespan = RefLifespan(30, 10);
        break;
      case 24:
        p.vx = static_cast<float>(strong ? RefRand() % 400 + 10 : RefRand() % 100 + 20) * 0.01f * RefSign();
        p.vy = -static_cast<float>(strong ? RefRand() % 400 + 250 : RefRand() % 150 + 150) * 0.01f;
        p.kind = 24;
        p.lifespan = strong ? RefLifespan(600, 90) : RefLifespan(125, 10);
        break;
      case 30:
        p.vx = static_cast<float>(RefRand() % 100) * 0.01f * RefSign();
        // The one cluster kind whose particles start downwards or at rest.
        p.vy = static_cast<float>(RefRand() % 150) * 0.01f;
        p.kind = 12;
        p.lifespan = RefLifespan(50, 10);
        break;
      default: break;
    }
  }
  return count;
}

// A group's frame as it was: its clocks (unchanged, kept here so that the
// reference group's bursts go through the reference walks) and its bursts.
int RefStage(const BurstGroup& g) {
  // A quarter of the phase in whole units: a length of 302 gives 75, so the last stage starts at
  // 225. A length below 4 gives 0, and the stage is 3 from the start.
  const float q = std::trunc(g.phaseLength * 0.25f);
  if (g.phaseTimer < q) return 0;
  if (g.phaseTimer < 2.0f * q) return 1;
  if (g.phaseTimer < 3.0f * q) return 2;
  return 3;
}

float RefShare(const BurstGroup& g) {
  // Written as a negated comparison so that a NaN length gives 0 as well. The group test sets the
  // length to 0 to end a phase, which would otherwise divide by zero.
  if (!(g.phaseLength > 0.0f) || !std::isfinite(g.phaseTimer)) return 0.0f;
  return std::clamp(g.phaseTimer / g.phaseLength, 0.0f, 1.0f);
}

// The group's second set of bursts works in fours, a lead followed by its three clones, so the
// leads are 0, 4, 8 and so on up to 28. In phase 0 the group erupts, and in phase 1 it builds up.
void RefUpdateClusters(BurstGroup& g) {
  const int count = g.kind == kBurstUpThenDown ? 8 : 32;
  // The clones need the origin too, since RefDraw places each burst from its own.
  for (int i = 0; i < count; ++i) {
    g.burstsB[i].originX = g.originX;
    g.burstsB[i].originY = g.originY;
  }
  const auto run = [&](int lead, int limit, int strong) {
    RefUpdateCluster(g.burstsB[lead], &g.burstsB[lead + 1], &g.burstsB[lead + 2], &g.burstsB[lead + 3], limit, strong);
  };
  if (g.kind == kBurstUpThenDown) {
    run(0, 100, 1);
    run(4, 100, 1);
    // This kind has no phases: it leaves before the clock is touched.
    return;
  }
  static constexpr int kBuild[4] = {200, 570, 920, 1500};
  static constexpr int kBuildLast[4] = {60, 150, 220, 500};
  const int stage = RefStage(g);
  const float share = RefShare(g);
  for (int lead : {0, 4}) {
    if (g.phase == 0) run(lead, 1500, 1);
    else run(lead, static_cast<int>(share * static_cast<float>(kBuild[stage])), 0);
  }
  // These five leads run at the same limit in both phases. Their enabled flag, switched at the
  // phase change, is what stops births for kinds 22 and 23 while older particles fly on.
  for (int lead = 8; lead <= 24; lead += 4) run(lead, 1500, 0);
  if (g.phase == 0) run(28, 500, 1);
  else run(28, static_cast<int>(share * static_cast<float>(kBuildLast[stage])), 0);

  // Half a unit per frame at factor 1, and the test is for strictly more: a length of 300 lasts
  // 601 updates. The bursts above have already used the old stage and phase.
  g.phaseTimer += 0.5f / RefFactor();
  if (g.phaseTimer > g.phaseLength) {
    if (g.phase == 1) {
      g.phase = 0;
      for (int lead = 8; lead <= 24; lead += 4) g.burstsB[lead].enabled = 1;
      g.phaseLength = static_cast<float>(RefRand() % 300 + 90);
    } else {
      g.phase = 1;
      for (int lead = 8; lead <= 24; lead += 4) g.burstsB[lead].enabled = 0;
      g.phaseLength = static_cast<float>(RefRand() % 2200 + 300);
    }
    g.phaseTimer = 0.0f;
  }
}

void RefUpdateEruption(BurstGroup& g) {
  const int d = ParticleDensityInUse();
  // At least 1, so that a very low density still gives a range to draw from: 1000 gives 100 here
  // and 400 for d40, and 5 gives 1 and 2.
  const int d10 = std::max(d / 10, 1);
  const int d40 = static_cast<int>(static_cast<float>(d) * 0.4f);
  const int fall = g.kind == kBurstFalling ? 1000 : 0;
  const int stage = RefStage(g);
  int extra = 0;
  if (g.kind == kBurstEruption) {
    // Holds for a single update: it is raised when a pulse runs out in phase 1 and cleared again
    // on the next call. Burst 2 and burst 4 get it as arg2, which lets a kind 12 burst give birth
    // although it is disabled.
    g.calm = 0;
    g.pulseTimer += 0.5f / RefFactor();
    if (g.pulseTimer > g.pulseLength) {
      // During an eruption the pulses alternate. At density 1000 a state 1 pulse has an amount of
      // 100 to 299 and a length of 15 to 74, and a state 0 pulse 400 to 599 and 45 to 124.
      if (g.phase == 0 && g.pulseState == 0) {
        g.pulseTimer = 0.0f;
        g.pulseState = 1;
        g.pulseLength = static_cast<float>(RefRand() % 60 + 15);
        g.amount = RefRandBelow(2 * d10) + d10;
        g.pulseAmplitude = RefRand() % 300 + 300;
      } else if (g.phase == 0) {
        g.pulseTimer = 0.0f;
        g.pulseState = 0;
        g.pulseLength = static_cast<float>(RefRand() % 80 + 45);
        g.amount = RefRandBelow(2 * d10) + d40;
        g.pulseAmplitude = RefRandBelow(2 * d10) + 300;
      } else {
        g.pulseTimer = 0.0f;
        g.calm = 1;
        g.pulseState = 0;
        g.amount = 60;
        g.pulseLength = static_cast<float>(RefRand() % 620 + 90);
      }
    }
    // The extra strength climbs evenly over the pulse and falls back when the timer restarts: a
    // timer of 15 in a pulse of 60 with amplitude 400 adds 100.
    if (!g.calm && g.pulseLength > 0.0f)
      extra = static_cast<int>(std::clamp(g.pulseTimer / g.pulseLength, 0.0f, 1.0f) *
                               static_cast<float>(g.pulseAmplitude));
  }
  static constexpr int kBuild[4] = {200, 570, 920, 1500};
  static constexpr int kBuildLast[4] = {60, 150, 220, 500};
  const float share = RefShare(g);
  const int n = static_cast<int>(share * static_cast<float>(kBuild[stage]));
  const int m = static_cast<int>(share * static_cast<float>(kBuildLast[stage]));
  // Copies the group's origin just before the update. The bursts share one random sequence, so the
  // order of these calls, 0, 1, 7 and then 2 to 6, must stay as it is.
  const auto run = [&](int i, int arg1, int arg2, int arg3) {
    g.burstsA[i].originX = g.originX;
    g.burstsA[i].originY = g.originY;
    RefUpdateLevelBurst(g.burstsA[i], arg1, arg2, arg3);
  };
  if (g.phase == 0) {
    if (g.kind == kBurstFalling) {
      run(0, 2500, 1, 0);
      run(1, 2500, 1, 0);
    } else {
      run(0, 0, g.amount, 0);
      run(1, g.amount, g.amount, 0);
    }
    run(7, 500, 1, fall);
  } else {
    run(0, n, 0, fall);
    run(1, n, 0, fall);
    run(7, m, 0, fall);
  }
  // Bursts 2 to 6 are updated in both phases, so the particles of an eruption finish their flight
  // after the phase change has disabled their bursts.
  if (g.kind == kBurstEruption) {
    const int strength = g.amount + extra;
    run(2, 1, g.calm, strength);
    run(3, 1, 0, strength);
    run(4, 0, g.calm, strength);
    run(5, 0, 0, strength);
    run(6, 0, 0, strength);
  }

  g.phaseTimer += 0.5f / RefFactor();
  if (g.phaseTimer > g.phaseLength) {
    if (g.phase == 1) {
      g.phase = 0;
      // Whether these bursts take part in the coming eruption is the group's own setting; bursts
      // 0, 1 and 7 are not switched here.
      for (int i = 2; i <= 6; ++i) g.burstsA[i].enabled = g.eruptAgain;
      g.pulseAmplitude = 1000;
      g.pulseTimer = 0.0f;
      // The first pulse of an eruption is the strongest: at density 1000 the amount is 1000 to
      // 1999. The amount, the pulse length and the phase length are drawn in that order.
      g.amount = RefRandBelow(6 * d10 + d40) + 6 * d10 + d40;
      g.pulseLength = static_cast<float>(RefRand() % 95 + 30);
      g.pulseState = 0;
      g.phaseLength = static_cast<float>(RefRand() % 600 + 200);
    } else {
      g.phase = 1;
      for (int i = 2; i <= 6; ++i) g.burstsA[i].enabled = 0;
      g.phaseLength = static_cast<float>(RefRand() % 2390 + 900);
    }
    g.phaseTimer = 0.0f;
  }
}

void RefGroupUpdate(BurstGroup& g) {
  if (!g.started) return;
  if (g.kind == kBurstEruption || g.kind == kBurstFalling) RefUpdateEruption(g);
  else if (g.kind == kBurstAdvanced || g.kind == kBurstUpThenDown) RefUpdateClusters(g);
}

void RefGroupDraw(BurstGroup& g, Surface* s) {
  if (!g.started) return;
  switch (g.kind) {
    case kBurstEruption:
      for (int i = 0; i <= 7; ++i) RefDraw(g.burstsA[i], s, kBurstSide);
      break;
    case kBurstFalling:
      // The same three bursts that RefUpdateEruption moves for this kind.
      for (int i : {0, 1, 7}) RefDraw(g.burstsA[i], s, kBurstSide);
      break;
    case kBurstAdvanced:
      for (int i = 0; i < 32; ++i) RefDraw(g.burstsB[i], s, kBurstSide);
      break;
    case kBurstUpThenDown:
      for (int i = 0; i < 8; ++i) RefDraw(g.burstsB[i], s, kBurstSide);
      break;
    default: break;
  }
}

// ---- Helpers. ----

void Stripes(Surface* s) {
  // A background that changes from pixel to pixel, so a pixel left out, misplaced or drawn in the
  // wrong colour stands out, as it might not on an even colour.
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) s->Row(y)[x] = static_cast<uint16_t>(x * 2654435761u + y * 40503u);
}

// Where two surfaces first differ ("" when nowhere).
std::string FirstDifference(const Surface* a, const Surface* b) {
  for (int y = 0; y < a->Height(); ++y) {
    // Compares the visible width only, two bytes a pixel, so padding at the end of a row cannot
    // cause a difference. The pixels are searched one by one only in a row that differs.
    if (std::memcmp(a->Row(y), b->Row(y), static_cast<size_t>(a->Width()) * 2) == 0) continue;
    for (int x = 0; x < a->Width(); ++x)
      if (a->Row(y)[x] != b->Row(y)[x])
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a->Row(y)[x]) +
               " against " + std::to_string(b->Row(y)[x]);
  }
  return "";
}

bool SameParticle(const BurstParticle& a, const BurstParticle& b) {
  // Compares the bits, not the values: 0.0 and -0.0 count as different, and equal NaNs as the
  // same. A result that is merely close does not pass.
  auto same = [](float u, float v) { return std::memcmp(&u, &v, sizeof u) == 0; };
  return a.active == b.active && a.kind == b.kind && same(a.vx, b.vx) && same(a.vy, b.vy) && same(a.x, b.x) &&
         same(a.y, b.y) && same(a.lifespan, b.lifespan) && same(a.age, b.age) && a.anchorX == b.anchorX &&
         a.anchorY == b.anchorY;
}

// Where two bursts first differ ("" when nowhere): their state, every
// slot (live or not) and, when asked, the picture.
std::string BurstDifference(const PixelBurst& a, const PixelBurst& b, bool pictures) {
  if (a.active != b.active || a.burstKind != b.burstKind || a.enabled != b.enabled || a.RowCount() != b.RowCount())
    return "burst state (active " + std::to_string(a.active) + " against " + std::to_string(b.active) + ", rows " +
           std::to_string(a.RowCount()) + " against " + std::to_string(b.RowCount()) + ")";
  // The slots' fields are all four bytes wide: alike bytes, alike slots.
  static_assert(sizeof(BurstParticle) == 10 * 4);
  const size_t rows = static_cast<size_t>(a.RowCount());
  // The quick way out for the usual case. It treats all rows as one block that starts at slot (0,
  // 0), so it holds only while a burst stores its rows one after another.
  if (rows == 0 || std::memcmp(a.Particle(0, 0), b.Particle(0, 0), rows * kBurstSide * sizeof(BurstParticle)) == 0) {
    bool samePicture = true;
    if (!pictures) return "";
    for (int r = 0; r < kBurstSide && samePicture; ++r)
      for (int c = 0; c < kBurstSide && samePicture; ++c) samePicture = a.PictureAt(r, c) == b.PictureAt(r, c);
    if (samePicture) return "";
  }
  // Reached when something differs, to name the first slot or picture pixel. It walks the full
  // side, so rows a burst does not have come back null and must be null on both sides.
  for (int r = 0; r < kBurstSide; ++r) {
    for (int c = 0; c < kBurstSide; ++c) {
      const BurstParticle* p = a.Particle(r, c);
      const BurstParticle* q = b.Particle(r, c);
      if ((p == nullptr) != (q == nullptr) || (p && !SameParticle(*p, *q)))
        return "slot (" + std::to_string(r) + ", " + std::to_string(c) + ")";
      if (a.PictureAt(r, c) != b.PictureAt(r, c))
        return "picture (" + std::to_string(r) + ", " + std::to_string(c) + ")";
    }
  }
  return "";
}

std::string GroupDifference(const BurstGroup& a, const BurstGroup& b, bool pictures) {
  if (a.phase != b.phase || std::memcmp(&a.phaseTimer, &b.phaseTimer, sizeof a.phaseTimer) != 0 ||
      std::memcmp(&a.phaseLength, &b.phaseLength, sizeof a.phaseLength) != 0 || a.amount != b.amount ||
      a.pulseState != b.pulseState || a.calm != b.calm)
    return "group clocks";
  for (int i = 0; i < kGroupBurstsA; ++i)
    if (std::string d = BurstDifference(a.burstsA[i], b.burstsA[i], pictures); !d.empty()) return "A" + std::to_string(i) + " " + d;
  for (int i = 0; i < kGroupBurstsB; ++i)
    if (std::string d = BurstDifference(a.burstsB[i], b.burstsB[i], pictures); !d.empty()) return "B" + std::to_string(i) + " " + d;
  return "";
}

// Returned by reference, so that the tests can seed the effects' generator, rewind it for the
// reference and put it back at the end.
uint32_t& Sequence() { return EffectRandomGenerator().state; }

// A 50 x 50 burst sprite of graded colours, every seventh pixel black.
void GradedSprite(BOB* bob, int w, int h, int x, int y) {
  CreateBob(bob, x, y, w, h, 1, 0, kSystemMemory, 0, 16);
  // A black pixel is 0, for which a trail emits nothing. The count runs on across rows, so the
  // black places shift: at width 50 they start at column 3 in row 0 and at column 2 in row 1.
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      bob->frames[0]->Row(r)[c] = (r * w + c) % 7 == 3 ? 0 : static_cast<uint16_t>(((c * 31 / w) << 11) | ((r * 63 / h) << 5) | ((r + c) & 31));
}

// Saves the global settings that the bursts read and the random state, sets known ones and
// restores them afterwards, so the order of the tests does not matter. The fast code and the
// reference each draw on a surface of their own.
class BurstDrawEquality : public ::testing::Test {
 protected:
  void SetUp() override {
    savedClip_ = gScreenRect;
    savedFactor_ = gSpeedFactor;
    savedPowered_ = gBurstPowered;
    savedSequence_ = Sequence();
    std::memcpy(savedTime_, gParticleTime, sizeof savedTime_);
    std::memcpy(savedSize_, gParticleSize, sizeof savedSize_);
    gScreenRect = Rect{0, 0, 800, 600};
    gSpeedFactor = 1.0f;
    gBurstPowered = 0;
    gParticleTime[0] = 100;
    gParticleTime[1] = 40;
    gParticleTime[2] = 1000;
    fast_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    ref_ = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    Stripes(fast_);
    Stripes(ref_);
  }
  void TearDown() override {
    ReleaseSurface(fast_);
    ReleaseSurface(ref_);
    gScreenRect = savedClip_;
    gSpeedFactor = savedFactor_;
    gBurstPowered = savedPowered_;
    Sequence() = savedSequence_;
    std::memcpy(gParticleTime, savedTime_, sizeof savedTime_);
    std::memcpy(gParticleSize, savedSize_, sizeof savedSize_);
  }

  // One frame of each: `fast` from the sequence where it stands, `ref` from
  // the same place; both must leave the sequence in the same place.
  template <class Fast, class Ref>
  void SameFrame(Fast&& fast, Ref&& ref, const std::string& where) {
    const uint32_t from = Sequence();
    fast();
    const uint32_t afterFast = Sequence();
    Sequence() = from;
    ref();
    // An ASSERT leaves only this function, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; without that the frame loop would go on after a failure.
    ASSERT_EQ(afterFast, Sequence()) << where << ": the random sequence";
  }

  Surface* fast_ = nullptr;
  Surface* ref_ = nullptr;
  Rect savedClip_{};
  float savedFactor_ = 1.0f;
  uint32_t savedPowered_ = 0;
  uint32_t savedSequence_ = 0;
  int32_t savedTime_[10] = {}, savedSize_[10] = {};
};

TEST_F(BurstDrawEquality, SingleBurstsMoveAndDrawAsBefore) {
  struct Case {
    const char* name;
    // The burst is started with n but updated and drawn with walk, so the two may differ on
    // purpose.
    int kind, density, n, walk, skipEmpty, mode, dirX, dirY;
    int x, y;          // the origin (a trail's origin walks on by dirX, dirY a frame)
    int size;          // the pixel size the kind reads
    int powered;       // trails: two pixels wide
    float factor;      // the frame's speed factor
    int written;       // frames at which a slot is written through Particle
  };
  const Case cases[] = {
      {"explode 1, size 1, middle", 1, 0, 50, 50, 0, 0, 0, 0, 380, 280, 1, 0, 1.0f, 0},
      {"explode 1, size 2, top left edge", 1, 0, 50, 50, 0, 0, 0, 0, 1, 0, 2, 0, 1.0f, 0},
      {"explode 1, size 3, bottom right edge", 1, 0, 50, 50, 1, 2, 0, 0, 770, 575, 3, 0, 1.0f, 0},
      {"explode 1, size 4, flying left", 1, 0, 50, 50, 0, 1, -1, 1, 20, 300, 4, 0, 1.0f, 0},
      {"explode 2, slow frames", 2, 0, 40, 40, 1, 0, 0, 0, 600, 20, 1, 0, 0.5f, 0},
      {"explode 3, fast frames", 3, 0, 50, 50, 0, 2, 0, 0, 400, 590, 1, 0, 2.5f, 0},
      {"explode 4, flying up right", 4, 0, 30, 30, 0, 1, 1, -1, 790, 5, 1, 0, 1.0f, 0},
      {"explode 6, size 2, walked as 20", 6, 0, 50, 20, 0, 0, 0, 0, 200, 150, 2, 0, 1.0f, 0},
      {"explode 6, size 3, started as 20, walked as 30", 6, 0, 20, 30, 0, 2, 0, 0, 5, 580, 3, 0, 1.0f, 0},
      {"explode 1, slots written between frames", 1, 0, 50, 50, 0, 0, 0, 0, 400, 300, 2, 0, 1.0f, 1},
      {"rain, density 0", 0, 0, 50, 50, 0, 0, 0, 0, 300, 200, 1, 0, 1.0f, 0},
      {"rain, density 15, bottom edge", 0, 15, 50, 50, 0, 0, 0, 0, 100, 570, 1, 0, 1.0f, 0},
      {"rain, density 29 (no drops)", 0, 29, 50, 50, 0, 0, 0, 0, 100, 100, 1, 0, 1.0f, 0},
      {"rain, density 40, walked as 25", 0, 40, 50, 25, 0, 0, 0, 0, 780, 10, 1, 0, 1.0f, 0},
      {"trail, moving right", 5, 0, 50, 50, 0, 0, 3, 1, 100, 300, 1, 0, 1.0f, 0},
      {"trail, powered, across the left edge", 5, 0, 50, 50, 0, 0, -4, -2, 60, 40, 1, 1, 1.0f, 0},
      {"trail, powered, slots written", 5, 0, 40, 40, 0, 0, 2, 3, 700, 500, 1, 1, 0.8f, 1},
  };
  BOB sprite;
  GradedSprite(&sprite, 50, 50, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three entries are set alike, so the case's size applies whichever entry its kind reads.
    gParticleSize[0] = gParticleSize[1] = gParticleSize[2] = c.size;
    gParticleTime[0] = 100;
    gParticleTime[1] = 40;
    gBurstPowered = static_cast<uint32_t>(c.powered);
    gSpeedFactor = c.factor;
    Stripes(fast_);
    Stripes(ref_);
    Sequence() = 1234u + static_cast<uint32_t>(c.kind * 31 + c.mode);
    PixelBurst fast;
    fast.originX = c.x;
    fast.originY = c.y;
    fast.dirX = static_cast<float>(c.dirX);
    fast.dirY = static_cast<float>(c.dirY);
    fast.Start(&sprite, c.kind, c.density, c.n, c.skipEmpty, c.mode, c.dirX, c.dirY);
    // Copied after Start, so both begin with the same slots and Start draws its random numbers
    // once. What is compared is the moving and drawing, not the start.
    PixelBurst ref = fast;
    const PixelBurst& seen = fast;  // read without handing slots out
    for (int frame = 0; frame < 160; ++frame) {
      const std::string where = "frame " + std::to_string(frame);
      if (c.kind == 5) {
        fast.originX = ref.originX = c.x + frame * c.dirX;
        fast.originY = ref.originY = c.y + frame * c.dirY;
      }
      // Happens in frames 4, 13, 22 and so on. The fast walk must notice slots whose active flag
      // was changed behind its back, in both directions.
      if (c.written && frame % 9 == 4 && fast.OwnsRows()) {
        // A slot made dead and another made live from outside the burst.
        for (PixelBurst* b : {&fast, &ref}) {
          // Particle can return null for a row the burst does not have, hence the checks. Both
          // bursts get the same writes, before the update.
          if (BurstParticle* p = b->Particle(frame % b->RowCount(), 7)) p->active = 0;
          if (BurstParticle* p = b->Particle(1, frame % 13)) {
            p->active = 1;
            p->age = 0.0f;
            p->lifespan = 30.0f;
          }
        }
      }
      ASSERT_NO_FATAL_FAILURE(SameFrame([&] { fast.Update(c.walk); }, [&] { RefUpdate(ref, c.walk); }, where + ", update"));
      ASSERT_NO_FATAL_FAILURE(SameFrame([&] { fast.Draw(fast_, c.walk); }, [&] { RefDraw(ref, ref_, c.walk); }, where + ", draw"));
      // Compared after the draw, since drawing can end particles too.
      ASSERT_EQ(BurstDifference(seen, ref, true), "") << where;
      // The surfaces are not cleared between frames, so the pixels of all frames pile up and a
      // single wrong one stays visible to this check.
      ASSERT_EQ(FirstDifference(fast_, ref_), "") << where;
    }
  }
  DestroyBob(&sprite);
}

TEST_F(BurstDrawEquality, LevelPictureGroupsMoveAndDrawAsBefore) {
  struct Case {
    const char* name;
    int kind, eruptAgain;
    int x, y, w, h;  // the picture
    int density, size;
    float factor;
    int eruptEvery;  // frames of quiet between forced eruptions (0: the group's own clock)
  };
  const Case cases[] = {
      {"eruption, middle, erupting again", kBurstEruption, 1, 300, 250, 200, 150, 1000, 2, 1.0f, 40},
      {"eruption, own clock, size 1", kBurstEruption, 0, 100, 100, 120, 90, 300, 1, 1.0f, 0},
      {"eruption, top left edge, size 3", kBurstEruption, 1, -30, -20, 160, 120, 2000, 3, 1.0f, 25},
      {"eruption, bottom right edge, slow frames", kBurstEruption, 0, 690, 520, 150, 110, 1000, 4, 0.5f, 30},
      {"eruption, low density, fast frames", kBurstEruption, 1, 350, 300, 100, 80, 5, 2, 2.0f, 20},
      {"falling", kBurstFalling, 0, 320, 200, 180, 140, 1000, 2, 1.0f, 35},
      {"falling, right edge", kBurstFalling, 0, 740, 100, 120, 100, 800, 1, 1.0f, 0},
      {"build and burst", kBurstAdvanced, 0, 300, 220, 150, 120, 1000, 2, 1.0f, 30},
      {"build and burst, bottom edge, size 4", kBurstAdvanced, 0, 200, 540, 140, 100, 1000, 4, 1.0f, 0},
      {"up then down", kBurstUpThenDown, 0, 400, 300, 160, 120, 1000, 3, 1.0f, 0},
      {"up then down, left edge", kBurstUpThenDown, 0, -40, 380, 120, 100, 1000, 2, 1.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gParticleTime[2] = c.density;
    gParticleSize[2] = c.size;
    gSpeedFactor = c.factor;
    Stripes(fast_);
    Stripes(ref_);
    BOB picture;
    GradedSprite(&picture, c.w, c.h, c.x, c.y);
    auto fast = std::make_unique<BurstGroup>();
    auto ref = std::make_unique<BurstGroup>();
    // Here each group runs Start for itself, from the same seed and with the picture back on frame
    // 0, so the check below also shows that two starts agree.
    for (BurstGroup* g : {fast.get(), ref.get()}) {
      Sequence() = 99u + static_cast<uint32_t>(c.kind);
      g->kind = c.kind;
      g->eruptAgain = c.eruptAgain;
      picture.currFrame = 0;
      g->Start(&picture);
    }
    ASSERT_EQ(GroupDifference(*fast, *ref, true), "") << "started";
    for (int frame = 0; frame < 200; ++frame) {
      const std::string where = "frame " + std::to_string(frame);
      if (c.eruptEvery) {
        // Both groups get the same nudges, or their clocks would part. With eruptEvery 40, phase 1
        // is cut short once the timer reaches 20, which takes 40 updates at factor 1; the zero
        // length makes the next update change the phase.
        for (BurstGroup* g : {fast.get(), ref.get()}) {
          // Quiet for a while, then into the eruption, kept for a while.
          if (g->phase == 1 && g->phaseTimer * 2.0f >= static_cast<float>(c.eruptEvery)) g->phaseLength = 0.0f;
          // Holding the timer at 0 keeps the eruption going for the first two thirds of each
          // cycle: with 40, frames 0 to 79 out of every 120.
          if (g->phase == 0 && frame % (3 * c.eruptEvery) < 2 * c.eruptEvery) g->phaseTimer = 0.0f;
        }
      }
      ASSERT_NO_FATAL_FAILURE(SameFrame([&] { fast->Update(); }, [&] { RefGroupUpdate(*ref); }, where + ", update"));
      ASSERT_NO_FATAL_FAILURE(SameFrame([&] { fast->Draw(fast_); }, [&] { RefGroupDraw(*ref, ref_); }, where + ", draw"));
      // The pictures are compared only in frames 0, 50, 100 and 150; the clocks and all slots in
      // each frame.
      ASSERT_EQ(GroupDifference(*fast, *ref, frame % 50 == 0), "") << where;
      ASSERT_EQ(FirstDifference(fast_, ref_), "") << where;
    }
    fast->Free();
    ref->Free();
    DestroyBob(&picture);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
