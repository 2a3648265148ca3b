/*
 * Moves one group of a particle system's live particles by a frame and hands each survivor to a
 * visitor, which can draw it at once. Every step is divided by the speed factor, so a factor of 2
 * halves it. Homing particles are steered after they have moved, so their new velocity acts from
 * the next frame. The first frame with no agreed sideways direction collects votes and settles one
 * for the frames after it. The walk also keeps the slot bounds freeHint and highWater up to date.
 */
#pragma once
// One frame's move of a particle system's particles, shared by the update
// alone and by the update that draws each particle as soon as it has moved.
// Only the particle code includes it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/FrameTiming.h"
#include "scenery/effects/ParticleSystem.h"

namespace particle_detail {

// Zero, negative, infinite and NaN factors read as 1, because the frame's steps are divided by
// this value.
inline float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }

// Step 6 of an update: a homing particle turned towards its target pixel.
inline void SteerHoming(ParticleSystem& ps, ShapeParticle& p, float wrapLeft, float wrapRight, bool voting,
                 int* votesRight, int* votesLeft) {
  // Part 0 means the source pixel lies in no part of the target now; the particle then keeps its
  // velocity.
  const int part = ps.target->LocatePart(p.srcRow, p.srcCol);
  if (!part) return;
  float tx = 0, ty = 0;
  ParticleSystem::PartPosition(ps.target->pieceState, part, p.srcRow, p.srcCol, &tx, &ty);
  // Three ways across: straight, right through the wrap edge (d1) or left through it (d2). With
  // edges 100 and 500, x 480 and target 120, dx is -360, d1 is 40 and d2 is 760, so the particle
  // heads 40 to the right.
  const float dx = tx - p.x;
  const float d1 = (wrapRight - p.x) + (tx - wrapLeft);
  const float d2 = (p.x - wrapLeft) + (wrapRight - tx);
  float hx = 0;
  if (std::fabs(std::trunc(dx)) <= std::min(d1, d2)) hx = dx;
  else hx = d1 < d2 ? d1 : -d2;
  if (voting) {
    if (hx > 0) ++*votesRight;
    else ++*votesLeft;
  } else if (ps.directionLock && ps.horizontalDir != 0) {
    // Only the sign flips, so a particle follows the agreed direction even where its own shortest
    // way is the other one.
    if ((hx > 0 && ps.horizontalDir < 0) || (hx < 0 && ps.horizontalDir > 0)) hx = -hx;
  }
  const float dy = ty - p.y;
  const float dist = std::sqrt(hx * hx + dy * dy);
  // The new speed is built from the current one, so the braking within 10 pixels compounds: k is
  // 0.5 at distance 5 and 0.1 from distance 1 down.
  const float speed = std::sqrt(p.vx * p.vx + p.vy * p.vy);
  const float k = std::clamp(dist * 0.1f, 0.1f, 1.0f);
  if (dist > 0.0f) {
    p.vx = speed * k * hx / dist * ps.params.X_SPEED_MULTIPLIER;
    p.vy = speed * k * dy / dist;
  } else {
    // On its target pixel: no direction to steer in.
    p.vx = p.vy = 0.0f;
  }
  if (dist < ps.params.KILL_THRESHOLD && ps.transferTimer <= 0.0f) p.active = 0;
  if (dist < 200.0f && ps.transferTimer < -2.0f) ps.directionLock = 0;
  if (ps.transferTimer <= 0.0f) {
    // Once the timer has run out, a particle that has passed its target's row in the direction of
    // verticalSign is done, however far off it is sideways.
    if (ps.verticalSign < 0 && p.y < ty) p.active = 0;
    if (ps.verticalSign > 0 && p.y > ty) p.active = 0;
  }
}

}  // namespace particle_detail

template <class Visit>
void ParticleSystem::UpdateVisiting(int group, Visit&& visit) {
  const float f = particle_detail::Factor();
  if (transferTimer > -10.0f) transferTimer -= 1.0f / f;
  // The view's own movement since the last frame, in pixels. It is not divided by f, being a whole
  // distance already: with cellSize 20, view[1] up by 1 and view[3] down by 5 lift the particles
  // 15 pixels.
  const float shift = static_cast<float>((pieceState.view[1] - previousView[1]) * cellSize +
                                         (pieceState.view[3] - previousView[3]));
  const float wrapLeft = static_cast<float>(pieceState.wrapLeft);
  const float wrapRight = static_cast<float>(pieceState.wrapRight);
  // What every particle of the frame shares, worked out once.
  const float lifeStep = 1.0f / f;
  const float turn = params.ROTATION_SPEED / f;
  const float threshold = colourChangeThreshold;
  const float screenRight = static_cast<float>(gScreenWidth > 0 ? gScreenWidth : 800);
  int votesRight = 0, votesLeft = 0;
  const bool voting = horizontalDir == 0;
  ShapeParticle* all = &particles[0][0];
  int firstDead = freeHint;
  const int end = highWater;
  for (int i = 0; i < end; ++i) {
    ShapeParticle& p = all[i];
    if (!p.active || p.group != group) continue;
    float x = p.x + p.vx / f;
    float y = p.y + (p.vy / f - shift);
    if (x < wrapLeft) x = wrapRight;
    else if (x > wrapRight) x = wrapLeft;

    if (p.lifespan > 0.0f) {
      const float share = p.life / p.lifespan;
      // The blend starts from the colour already blended, so it speeds up. With lifespan 40, life
      // 10 gives t 0.75 and takes red 8 to 23 for an end of 28; life 9 then gives 26.
      if (share < threshold) {
        const float t = 1.0f - share;
#if defined(__SSE2__)
        // The three components side by side: trunc(c + (end - c) x t), clamped.
        const __m128 from = _mm_cvtepi32_ps(_mm_setr_epi32(p.red, p.green, p.blue, 0));
        const __m128 to = _mm_cvtepi32_ps(_mm_setr_epi32(p.endRed, p.endGreen, p.endBlue, 0));
        __m128i v = _mm_cvttps_epi32(_mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(to, from), _mm_set1_ps(t))));
        v = _mm_packs_epi32(v, v);
        v = _mm_min_epi16(_mm_max_epi16(v, _mm_setzero_si128()), _mm_setr_epi16(31, 63, 31, 0, 31, 63, 31, 0));
        // The low 32 bits hold red in the lower half and green in the upper; blue is the third
        // 16-bit lane.
        const uint32_t rg = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
        p.red = static_cast<uint8_t>(rg);
        p.green = static_cast<uint8_t>(rg >> 16);
        p.blue = static_cast<uint8_t>(_mm_extract_epi16(v, 2));
#else
        auto step = [t](uint8_t c, uint8_t e, int top) {
          const float from = static_cast<float>(c);
          const int v = static_cast<int>(from + (static_cast<float>(e) - from) * t);
          return static_cast<uint8_t>(v < 0 ? 0 : (v > top ? top : v));
        };
        p.red = step(p.red, p.endRed, 31);
        p.green = step(p.green, p.endGreen, 63);
        p.blue = step(p.blue, p.endBlue, 31);
#endif
      }
    }
    p.colour = static_cast<uint16_t>((p.red << 11) | (p.green << 5) | p.blue);
    p.alpha = std::clamp(p.alpha, 0.0f, 255.0f);

    float angle = p.angle + turn;
    if (angle >= 360.0f) angle -= 360.0f;
    else if (angle < -360.0f) angle += 360.0f;
    p.angle = angle;
    p.x = x;
    p.y = y;

    if (p.homing && target) particle_detail::SteerHoming(*this, p, wrapLeft, wrapRight, voting, &votesRight, &votesLeft);

    const float life = p.life - lifeStep;
    p.life = life;
    // A homing particle outlives its lifespan and may fly on until life -90.
    if (x < 0.0f || x > screenRight || y < -800.0f || y > 1400.0f || (life <= 0.0f && !p.homing) ||
        life < -90.0f)
      p.active = 0;
    if (!p.active) {
      if (i < firstDead) firstDead = i;
    } else {
      visit(static_cast<const ShapeParticle&>(p), i, turn);
    }
  }
  freeHint = firstDead;
  while (highWater > 0 && !all[highWater - 1].active) --highWater;
  // A tie, or a frame without votes, settles on 1. The direction is then non-zero, which ends the
  // voting.
  if (voting) {
    directionLock = 1;
    horizontalDir = votesLeft <= votesRight ? 1 : -1;
  }
  // Saved last, since the shift above needs the view of the frame before.
  std::copy(pieceState.view, pieceState.view + 10, previousView);
}
