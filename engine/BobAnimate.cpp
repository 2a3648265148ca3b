// Animating and moving BOBs, and the sprite instances that share one BOB.
#include <cmath>

#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"

namespace {

// Steps BOBs through their frames and moves them, once per call or spread over time by
// gSpeedFactor, which counts as 1 when it is not positive and finite. Sprite instances have no
// stepping code of their own: their state is copied into the shared BOB, the BOB routine runs on
// it, and the result is copied back after animating. The BOB's own frame and timing are therefore
// overwritten whenever an instance is animated or drawn.
float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }

// Moves a carried coordinate by `step` pixels (fractional) and returns the
// whole pixels to add. The remainder keeps its sign, so motion toward smaller
// coordinates is carried exactly like motion toward larger ones.
int CarryStep(float step, float* carried) {
  float c = *carried;
  // Written as a negated range so that NaN fails it too; a value the owner left in the slot that
  // is no fraction counts as no remainder.
  if (!(c > -1.0f && c < 1.0f)) c = 0.0f;
  const float v = step + c;
  if (!std::isfinite(v)) {
    *carried = 0.0f;
    return 0;
  }
  // Truncation goes toward zero: a step of -0.6 on a carried -0.6 gives -1.2, so -1 is returned
  // and -0.2 stays carried.
  const float whole = std::trunc(v);
  *carried = v - whole;
  return static_cast<int>(whole);
}

}  // namespace

int AnimateBob(BOB* bob) {
  if (!bob) return 0;
  if (bob->attr & BobAttrSingleFrame) {
    bob->currFrame = 0;
  } else if (bob->attr & BobAttrMultiFrame) {
    // With animCountMax 3 the frame changes on every third call; with 0 or 1 it changes on each.
    if (++bob->animCounter >= bob->animCountMax) {
      bob->animCounter = 0;
      if (++bob->currFrame >= bob->numFrames) bob->currFrame = 0;
    }
  } else if (bob->attr & BobAttrMultiAnim) {
    if (++bob->animCounter >= bob->animCountMax) {
      bob->animCounter = 0;
      const int anim = bob->currAnim;
      const int32_t* seq =
          anim >= 0 && anim < kBobMaxAnimations ? bob->animations[anim] : nullptr;
      if (!seq || seq[0] < 0) return 1;  // no sequence: the frame stays
      // The index may have been left anywhere by the owner: never past the end.
      int i = bob->animIndex < 0 ? 0 : bob->animIndex;
      for (int k = 0; k < i; ++k) {
        if (seq[k] < 0) {
          i = k;
          break;
        }
      }
      ++i;
      // With the list {4, 5, -1} and animIndex 0, this step shows frame 5; the next one meets the
      // -1 and either holds 5 or returns to 4.
      if (seq[i] >= 0) {
        bob->animIndex = i;
        bob->currFrame = seq[i];
      } else if (bob->attr & BobAttrAnimOnce) {
        // The index stays on the last entry, so later steps meet the end again and keep showing
        // the same frame.
        bob->animIndex = i - 1;
        bob->currFrame = seq[i - 1];
        bob->animState = 1;
      } else {
        bob->animIndex = 0;
        bob->currFrame = seq[0];
      }
    }
  }
  return 1;
}

// With period 2 and factor 1 the timer reads 1, 2, 3: the third call steps and leaves 1, and from
// then on every second call does. At most one step is made per call. A forced step can leave the
// timer negative, which the next call resets to 0.
int AnimateBobTimed(BOB* bob, int force) {
  if (!bob) return 0;
  float& timer = bob->workFloats[10];
  if (timer < 0.0f || !std::isfinite(timer)) timer = 0.0f;
  // Zero makes AnimateBob advance on this call instead of counting calls as well.
  bob->animCountMax = 0;
  timer += 1.0f / Factor();
  if (timer > bob->animPeriod || force) {
    AnimateBob(bob);
    timer -= bob->animPeriod;
  }
  return 1;
}

int MoveBob(BOB* bob) {
  if (!bob) return 0;
  bob->x += bob->xv;
  bob->y += bob->yv;
  if (bob->attr & BobAttrWrapAround) {
    // With a clip range of 0 to 799 and a width of 32, x = 800 becomes -32, wholly out of sight.
    // The opposite test needs x below -32, so the sprite is not thrown straight back.
    if (bob->x > gClipMaxX) {
      bob->x = gClipMinX - bob->width;
    } else if (bob->x < gClipMinX - bob->width) {
      bob->x = gClipMaxX;
    }
    if (bob->y > gClipMaxY) {
      bob->y = gClipMinY - bob->height;
    } else if (bob->y < gClipMinY - bob->height) {
      bob->y = gClipMaxY;
    }
  } else if (bob->attr & BobAttrBounce) {
    // Only the velocity turns. With a limit of 767, a step of 5 from 765 reaches 770, and the next
    // call brings it back to 765.
    if (bob->x > gClipMaxX - bob->width || bob->x < gClipMinX) bob->xv = -bob->xv;
    if (bob->y > gClipMaxY - bob->height || bob->y < gClipMinY) bob->yv = -bob->yv;
  }
  return 1;
}

int MoveBobByFrame(BOB* bob) {
  if (!bob) return 0;
  const float f = Factor();
  bob->x += CarryStep(static_cast<float>(bob->xv) / f, &bob->workFloats[8]);
  bob->y += CarryStep(static_cast<float>(bob->yv) / f, &bob->workFloats[9]);
  return 1;
}

int SetBobPosition(BOB* bob, int x, int y) {
  if (!bob) return 0;
  bob->x = x;
  bob->y = y;
  return 1;
}

int SetBobVelocity(BOB* bob, int xv, int yv) {
  if (!bob) return 0;
  bob->xv = xv;
  bob->yv = yv;
  return 1;
}

int SetBobAnimSpeed(BOB* bob, int period) {
  if (!bob) return 0;
  bob->animPeriod = static_cast<float>(period);
  bob->animCountMax = 0;
  return 1;
}

// The shown frame stays until the next step, which moves on from index 0. A number outside the
// table is accepted, and AnimateBob then leaves the frame alone.
int SetBobAnimation(BOB* bob, int sequence) {
  if (!bob) return 0;
  bob->currAnim = sequence;
  bob->animIndex = 0;
  return 1;
}

// Orientations 1 and 2 turn direction d into 3 - d; 3 and 4 swap 0 with 1 and 2 with 3. Other
// input gives 0, which is also a valid direction.
int MapDirection(int orientation, int direction) {
  static const int kFlipPairs[4] = {1, 0, 3, 2};
  static const int kReverse[4] = {3, 2, 1, 0};
  if (direction < 0 || direction > 3) return 0;
  if (orientation == 3 || orientation == 4) return kFlipPairs[direction];
  if (orientation == 1 || orientation == 2) return kReverse[direction];
  return 0;
}

int MapDirectionParity(int a, int b) {
  const int r = b % 2;
  if (a % 2 == 0) return r;
  return r == 0 ? 3 : (r == 1 ? 2 : 0);
}

int InitSpriteInstance(BOB* bob, SpriteInstance* s) {
  if (!bob || !s) return 0;
  s->bob = bob;
  s->animCountMax = bob->animCountMax;
  s->currAnim = bob->currAnim;
  s->x = bob->x;
  s->y = bob->y;
  s->xv = bob->xv;
  s->yv = bob->yv;
  s->drawWidth = bob->width;
  s->drawHeight = bob->height;
  s->animPeriod = bob->animPeriod;
  for (int i = 0; i < 16; ++i) {
    s->workInts[i] = bob->workInts[i];
    s->workFloats[i] = bob->workFloats[i];
  }
  s->animCounter = 0;
  s->animIndex = 0;
  s->currFrame = 0;
  const int anim = bob->currAnim;
  // The instance starts on the first frame of the current sequence, or on frame 0 when there is no
  // usable one.
  if (bob->numFrames >= 2 && anim >= 0 && anim < kBobMaxAnimations && bob->animations[anim] &&
      bob->animations[anim][0] >= 0) {
    s->currFrame = bob->animations[anim][0];
  }
  return 1;
}

// The destination keeps its own workFloats and draw size, and with them its animation timer.
int CopySpriteInstance(const SpriteInstance* src, SpriteInstance* dst) {
  if (!src || !dst) return 0;
  dst->currFrame = src->currFrame;
  dst->animCounter = src->animCounter;
  dst->animCountMax = src->animCountMax;
  dst->animIndex = src->animIndex;
  dst->currAnim = src->currAnim;
  dst->bob = src->bob;
  dst->x = src->x;
  dst->y = src->y;
  dst->xv = src->xv;
  dst->yv = src->yv;
  dst->animPeriod = src->animPeriod;
  for (int i = 0; i < 16; ++i) dst->workInts[i] = src->workInts[i];
  return 1;
}

// The animation state that a sprite instance and its BOB hand to each other.
template <typename From, typename To>
void CopyAnimationState(const From& from, To& to) {
  to.currFrame = from.currFrame;
  to.animCounter = from.animCounter;
  to.animCountMax = from.animCountMax;
  to.animIndex = from.animIndex;
  to.currAnim = from.currAnim;
}

int ApplySpriteInstance(const SpriteInstance* s) {
  if (!s || !s->bob) return 0;
  BOB* b = s->bob;
  CopyAnimationState(*s, *b);
  b->x = s->x;
  b->y = s->y;
  b->xv = s->xv;
  b->yv = s->yv;
  b->animPeriod = s->animPeriod;
  return 1;
}

int AnimateSpriteInstance(SpriteInstance* s, int force) {
  if (!s || !s->bob) return 0;
  BOB* b = s->bob;
  CopyAnimationState(*s, *b);
  b->animPeriod = s->animPeriod;
  // The timer lives in workFloats[10], so the floats travel both ways; otherwise all instances of
  // a BOB would advance one common timer.
  for (int i = 0; i < 16; ++i) b->workFloats[i] = s->workFloats[i];
  AnimateBobTimed(b, force);
  CopyAnimationState(*b, *s);
  for (int i = 0; i < 16; ++i) s->workFloats[i] = b->workFloats[i];
  return 1;
}

int SetSpriteInstanceAnimation(SpriteInstance* s, int sequence) {
  if (!s) return 0;
  s->currAnim = sequence;
  s->animIndex = 0;
  // This counts as an ordinary timed call, so it may already step into the new sequence.
  AnimateSpriteInstance(s, 0);
  return 1;
}

// The shared BOB's visible bit governs all its instances, and the result of the draw is not passed
// on.
int DrawSpriteInstance(const SpriteInstance* s) {
  if (!s || !s->bob) return 0;
  BOB* b = s->bob;
  CopyAnimationState(*s, *b);
  b->x = s->x;
  b->y = s->y;
  DrawBobScaledAlpha(b, s->drawWidth, s->drawHeight, gBackBuffer, 0);
  return 1;
}
