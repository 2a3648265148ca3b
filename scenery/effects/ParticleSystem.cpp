// The shapes' pixel trails and hand-over flights.
#include "scenery/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Bob.h"
#include "engine/FrameTiming.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleUpdate.h"
#include "tumblix/ShapeTemplates.h"

namespace {

// Scales a draw so that 32767 gives 1.0. The draw is an integer, so the cast must come before the
// division or every draw below 32767 would give 0.
float Unit() { return static_cast<float>(EffectRandom()) / 32767.0f; }

// The three helpers split a 5-6-5 pixel and leave the channels at their native depth: red and blue
// run 0..31, green 0..63. 0xFFE0 gives 31, 63 and 0.
uint8_t Red(uint16_t c) { return static_cast<uint8_t>(c >> 11); }
uint8_t Green(uint16_t c) { return static_cast<uint8_t>((c >> 5) & 63); }
uint8_t Blue(uint16_t c) { return static_cast<uint8_t>(c & 31); }

}  // namespace

// Fills the record except END_COLOR_DENSITY, which keeps whatever value it had; ApplyParams leaves
// that field alone too. A null record is ignored.
void SetDefaultParticleParams(ParticleParams* p) {
  if (!p) return;
  p->MIN_XV = p->MAX_XV = p->MIN_YV = p->MAX_YV = 0.0f;
  p->MIN_MULTIPLIER = 0.8f;
  p->MAX_MULTIPLIER = 1.2f;
  p->SPEED_FACTOR = 3.1f;
  p->THROW_CHANCE = 0.4f;
  p->THROW_INTENSITY = 1.0f;
  p->MIN_LIFESPAN = 4.0f;
  p->MAX_LIFESPAN = 20.0f;
  p->xv = p->yv = 0.0f;
  p->trailer_density = 850;
  p->size = 4;
  p->numStartColorBlocks = 2;
  p->colorChangeStartFraction = 1.0f;
  p->X_SPEED_MULTIPLIER = 1.5f;
  p->ROTATION_SPEED = 0.1f;
  p->COLOR_CHANGE_POWER = 20.0f;
  p->KILL_THRESHOLD = 5.0f;
  p->majorMove = 0;
  p->keepShape = 0;
  p->yTargetDist = 600.0f;
  p->BASE_SPEED_FACTOR = 24.0f;
  p->MIN_SPEED_FACTOR = 1.0f;
  p->spareFlag = 1;
  p->modulationStrength = 1.0f;
  p->exponentialFactor = 1.0f;
  p->centerBoxSize = 20;
  // With -1 in shape_num and cycle, ChooseParticleForm draws both at random; any other value pins
  // the shape or the form for particles of the largest size.
  p->shape_num = -1;
  p->cycle = -1;
}

// Sets the parameters only and does not clear the large arrays, so it relies on the object having
// static storage, which starts zeroed. An object made elsewhere needs the default constructor,
// which clears them as well.
ParticleSystem::ParticleSystem(StaticStorage) {
  SetDefaultParticleParams(&params);
  params.trailer_density = 800;
}

ParticleSystem::ParticleSystem() : ParticleSystem(kInStaticStorage) {
  std::memset(targetQueue, 0, sizeof targetQueue);
  std::memset(picture, 0, sizeof picture);
  std::memset(particles, 0, sizeof particles);
  std::memset(sourcePoints, 0, sizeof sourcePoints);
  std::memset(angleHints, 0, sizeof angleHints);
}

ParticleSystem::~ParticleSystem() = default;

// Takes over a whole record but puts back the END_COLOR_DENSITY already in force, so a caller
// cannot change that value through here.
void ParticleSystem::ApplyParams(const ParticleParams* record) {
  if (!record) return;
  const float keep = params.END_COLOR_DENSITY;
  params = *record;
  params.END_COLOR_DENSITY = keep;
}

// Box edges are inclusive, and part 1 is tested first, so a cell in both boxes counts as part 1. 0
// means neither part; box 2 is ignored unless hasPart2 is set.
int ParticleSystem::LocatePart(int row, int col) const {
  const ParticlePieceState& s = pieceState;
  if (col >= s.box1Left && col <= s.box1Right && row >= s.box1Top && row <= s.box1Bottom) return 1;
  if (s.hasPart2 && col >= s.box2Left && col <= s.box2Right && row >= s.box2Top && row <= s.box2Bottom) return 2;
  return 0;
}

// Adds the picture's column and row to the part's origin. Any part number but 2, including 0, is
// placed as part 1.
void ParticleSystem::PartPosition(const ParticlePieceState& s, int part, int row, int col, float* x, float* y) {
  const int px = part == 2 ? s.part2X : s.part1X;
  const int py = part == 2 ? s.part2Y : s.part1Y;
  *x = static_cast<float>(px + col);
  *y = static_cast<float>(py + row);
}

void ParticleSystem::BuildSourcePoints() {
  // LocatePart row by row: on a row, part 1 is a run of columns and part 2
  // another; the non-zero pixels are found eight at a time.
  const ParticlePieceState& s = pieceState;
  int n = 0;
  for (int r = 0; r < kRows; ++r) {
    // A run with left 0 and right -1 is empty, so a part that does not reach this row matches no
    // column.
    int left1 = 0, right1 = -1, left2 = 0, right2 = -1;
    if (r >= s.box1Top && r <= s.box1Bottom) left1 = s.box1Left, right1 = s.box1Right;
    if (s.hasPart2 && r >= s.box2Top && r <= s.box2Bottom) left2 = s.box2Left, right2 = s.box2Right;
    if (left1 > right1 && left2 > right2) continue;
    const uint16_t* row = picture[r];
    // Must keep LocatePart's precedence: part 1 wins where the two runs overlap. A lit pixel
    // outside both runs is dropped.
    auto take = [&](int c) {
      const int part = c >= left1 && c <= right1 ? 1 : (c >= left2 && c <= right2 ? 2 : 0);
      if (part) sourcePoints[n++] = ParticlePoint{r, c, part};
    };
    int c = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // A row without a lit pixel is passed over whole.
    __m128i any = zero;
    // Loads eight pixels at every step, so kCols has to be a multiple of 8, or the last load would
    // reach past the row.
    for (int k = 0; k < kCols; k += 8) any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(any, zero)) == 0xFFFF) continue;
    for (; c + 8 <= kCols; c += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c));
      // Two mask bits a pixel: set where the pixel is non-zero.
      unsigned bits = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero))) & 0xFFFFu;
      if (!bits) continue;
      // Part 1 wins any overlap, so a full group inside its run needs no test per pixel. A group
      // that straddles the edge of the run, or lies in part 2, goes through the loop below.
      if (bits == 0xFFFFu && c >= left1 && c + 7 <= right1) {
        // Eight pixels of part 1 side by side: {r, c + k, 1} for k = 0..7,
        // written as six vectors of two points and a third.
        static_assert(sizeof(ParticlePoint) == 12, "three words a point");
        __m128i* out = reinterpret_cast<__m128i*>(sourcePoints + n);
        // The twelve lanes hold points c to c + 3 in the field order row, col, part. Adding 4 to
        // just the column lanes gives c + 4 to c + 7, so a change in the order of ParticlePoint's
        // fields would break this.
        const __m128i v0 = _mm_setr_epi32(r, c, 1, r), v1 = _mm_setr_epi32(c + 1, 1, r, c + 2);
        const __m128i v2 = _mm_setr_epi32(1, r, c + 3, 1);
        const __m128i four0 = _mm_setr_epi32(0, 4, 0, 0), four1 = _mm_setr_epi32(4, 0, 0, 4);
        const __m128i four2 = _mm_setr_epi32(0, 0, 4, 0);
        _mm_storeu_si128(out, v0);
        _mm_storeu_si128(out + 1, v1);
        _mm_storeu_si128(out + 2, v2);
        _mm_storeu_si128(out + 3, _mm_add_epi32(v0, four0));
        _mm_storeu_si128(out + 4, _mm_add_epi32(v1, four1));
        _mm_storeu_si128(out + 5, _mm_add_epi32(v2, four2));
        n += 8;
        continue;
      }
      while (bits) {
        // Each pixel owns two neighbouring bits, so half the lowest set position is its index:
        // with bits 0x0030 the position is 4 and the pixel is 2. Both bits are then cleared, or
        // the pixel would be taken twice.
        const int k = __builtin_ctz(bits) >> 1;
        take(c + k);
        bits &= bits - 1;
        bits &= bits - 1;
      }
    }
#endif
    // Scans the whole row where SSE2 is not available, and otherwise just the columns left after
    // the last group of eight.
    for (; c < kCols; ++c) {
      if (row[c]) take(c);
    }
  }
  sourcePointCount = n;
}

// With no source points it returns false, draws no random number and leaves the outputs untouched,
// so callers set them beforehand.
bool ParticleSystem::PickRandomPoint(int* row, int* col, int* part) {
  if (sourcePointCount <= 0) return false;
  const ParticlePoint& p = sourcePoints[EffectRandom() % sourcePointCount];
  *row = p.row;
  *col = p.col;
  *part = p.part;
  return true;
}

// Serves the queue in order, once per entry, then falls back to random pixels of this system's own
// picture, not the target's.
bool ParticleSystem::NextTargetPoint(int* row, int* col, int* part) {
  if (targetQueueHead < targetQueueCount) {
    const ParticlePoint& p = targetQueue[targetQueueHead++];
    *row = p.row;
    *col = p.col;
    *part = p.part;
    return true;
  }
  return PickRandomPoint(row, col, part);
}

void ParticleSystem::ChooseParticleForm(int size, float* form, int32_t* shape) {
  if (size == 1) {
    *form = 0.0f, *shape = 0;
  } else if (size == 2) {
    *form = static_cast<float>(EffectRandom() % 2), *shape = 0;
  } else if (size == 3) {
    *form = static_cast<float>(EffectRandom() % 6), *shape = 0;
  } else {
    *form = static_cast<float>(params.cycle != -1 ? params.cycle : EffectRandom() % 4);
    *shape = params.shape_num != -1 ? params.shape_num : EffectRandom() % 7;
  }
}

// Builds a particle without storing it; AddParticle does that. Three times in four the upper
// lifespan is halved: with the default 4 and 20 that gives 4 to 10 units, and otherwise 4 to 20.
// Both limits are cut to whole numbers first.
ShapeParticle ParticleSystem::MakeParticle(float x, float y, float vx, float vy, uint16_t colour) {
  int maxL = static_cast<int>(params.MAX_LIFESPAN);
  const int minL = static_cast<int>(params.MIN_LIFESPAN);
  if (EffectRandom() % 100 < 75) maxL /= 2;
  float lifespan = static_cast<float>(minL) + Unit() * static_cast<float>(maxL - 4);
  // A lifespan below one frame unit would make the colour step divide by
  // zero (or flip its sign): every particle lives at least one unit.
  if (!(lifespan >= 1.0f)) lifespan = 1.0f;
  lastLifespan = lifespan;
  // Making a particle also carries trailer_density into liveCap, which Tick and Spawn test, so a
  // changed density takes hold here rather than in ApplyParams.
  liveCap = params.trailer_density;
  colourChangeThreshold = params.colorChangeStartFraction;
  ShapeParticle p{};
  p.active = 1;
  p.x = x, p.y = y, p.vx = vx, p.vy = vy;
  p.alpha = 185.0f;
  p.size = static_cast<float>(params.size);
  p.life = lifespan;
  p.colour = p.pixelColour = colour;
  p.red = Red(colour), p.green = Green(colour), p.blue = Blue(colour);
  p.group = 0;
  p.homing = 0;
  p.numStartColorBlocks = params.numStartColorBlocks;
  // The end colour is copied into the particle, so a later change of endColour does not reach
  // particles already made.
  p.endRed = Red(endColour), p.endGreen = Green(endColour), p.endBlue = Blue(endColour);
  p.angle = static_cast<float>(EffectRandom() % 360);
  p.lifespan = lifespan;
  ChooseParticleForm(params.size, &p.form, &p.shapeIndex);
  return p;
}

// Searches upward from freeHint, which must not lie above a free slot that should be reused.
// highWater stays one past the highest slot filled, because Tick and DampAll look no further. On a
// full array the hint moves to kSlots, so further calls fail at once until it is lowered, as
// CountLive does.
bool ParticleSystem::AddParticle(const ShapeParticle& particle) {
  ShapeParticle* all = &particles[0][0];
  for (int i = std::max(freeHint, 0); i < kSlots; ++i) {
    if (all[i].active) continue;
    all[i] = particle;
    ++liveCount;
    freeHint = i + 1;
    highWater = std::max(highWater, i + 1);
    return true;
  }
  freeHint = kSlots;
  return false;
}

// Rebuilds liveCount, freeHint and highWater from the slots themselves. With slots 0, 1 and 3 live
// it returns 3, and sets freeHint to 2 and highWater to 4.
int ParticleSystem::CountLive() {
  int n = 0;
  freeHint = -1;
  highWater = 0;
  const ShapeParticle* all = &particles[0][0];
  for (int i = 0; i < kSlots; ++i) {
    if (all[i].active) {
      ++n;
      highWater = i + 1;
    } else if (freeHint < 0) {
      freeHint = i;
    }
  }
  if (freeHint < 0) freeHint = kSlots;
  liveCount = n;
  return n;
}

// Adds at most a twentieth of the cap plus one particle per call: a cap of 800 gives 41 passes. It
// stops early at the cap or when no slot is free. Modes other than 0 and 1 add nothing.
void ParticleSystem::Spawn(int mode) {
  const int n = static_cast<int>(static_cast<float>(liveCap) * 0.05f);
  if (liveCount >= liveCap) return;
  for (int pass = 0; pass <= n && liveCount < liveCap; ++pass) {
    if (sourcePointCount == 0 || (mode != 0 && mode != 1)) continue;
    int row = 0, col = 0, part = 0;
    PickRandomPoint(&row, &col, &part);
    float x = 0, y = 0;
    PartPosition(pieceState, part, row, col, &x, &y);
    const uint16_t colour = picture[row][col];
    if (mode == 0) {
      float vx = params.MIN_XV + (params.MAX_XV - params.MIN_XV) * static_cast<float>(EffectRandom()) / 32767.0f;
      const float vy = params.MIN_YV + (params.MAX_YV - params.MIN_YV) * static_cast<float>(EffectRandom()) / 32767.0f;
      // Only the sign of xv counts: it shifts the drawn speed by one unit in the direction of the
      // shape's movement.
      if (params.xv > 0) vx += 1.0f;
      else if (params.xv < 0) vx -= 1.0f;
      if (!AddParticle(MakeParticle(x, y, vx, vy, colour))) return;
    } else {
      // Mode 1 swirls about column 60, row 50. (-uy, ux) is the outward direction turned by a
      // quarter, so a pixel straight right of the centre starts with vx 0 and vy equal to
      // SPEED_FACTOR, before the random multiplier.
      const float dx = static_cast<float>(col - 60), dy = static_cast<float>(row - 50);
      const float r = std::sqrt(dx * dx + dy * dy);
      // The picture's centre pixel has no direction about itself.
      const float ux = r > 0.0f ? dx / r : 0.0f, uy = r > 0.0f ? dy / r : 0.0f;
      float vx = -uy * params.SPEED_FACTOR, vy = ux * params.SPEED_FACTOR;
      const float m = params.MIN_MULTIPLIER + (params.MAX_MULTIPLIER - params.MIN_MULTIPLIER) *
                                                  static_cast<float>(EffectRandom()) / 32767.0f;
      vx *= m, vy *= m;
      const bool thrown = static_cast<float>(EffectRandom()) / 32767.0f < params.THROW_CHANCE;
      // A thrown particle gains an outward push on top of the swirl, so it leaves the circle.
      if (thrown) vx += ux * params.THROW_INTENSITY, vy += uy * params.THROW_INTENSITY;
      ShapeParticle p = MakeParticle(x, y, vx, vy, colour);
      // Only life is cut; lifespan keeps the full value, so the particle starts with a half or a
      // third of its span left.
      p.life *= thrown ? 1.0f / 3.0f : 0.5f;
      if (!AddParticle(p)) return;
    }
  }
}

// Like Spawn's mode 0, but placed by landingState instead of pieceState and tagged with the group.
// It returns 0 only when no slot is free; an empty picture returns 1 with nothing added.
int ParticleSystem::SpawnFromLanding(int group) {
  if (sourcePointCount == 0) return 1;
  int row = 0, col = 0, part = 0;
  PickRandomPoint(&row, &col, &part);
  float x = 0, y = 0;
  PartPosition(landingState, part, row, col, &x, &y);
  float vx = params.MIN_XV + (params.MAX_XV - params.MIN_XV) * static_cast<float>(EffectRandom()) / 32767.0f;
  const float vy = params.MIN_YV + (params.MAX_YV - params.MIN_YV) * static_cast<float>(EffectRandom()) / 32767.0f;
  if (params.xv > 0) vx += 1.0f;
  else if (params.xv < 0) vx -= 1.0f;
  ShapeParticle p = MakeParticle(x, y, vx, vy, picture[row][col]);
  p.group = group;
  return AddParticle(p) ? 1 : 0;
}

// The order matters: the picture feeds the source points, these feed Spawn, and the live count
// decides whether Spawn runs at all. Without a shapeBob the last picture stays in use.
int ParticleSystem::Tick(Surface* surface, const BOB* shapeBob, const ParticlePieceState& state, float xv,
                         int spawnMode) {
  pieceState = state;
  bool pictureChanged = false;
  if (shapeBob) {
    // The shape's picture is taken again only when its frame may have
    // changed since the last time (a locked frame may change at any time).
    const Surface* frame = BobCurrentFrame(shapeBob);
    const bool held = pictureHeld_ && frame && frame->Serial() == pictureSerial_ &&
                      frame->Generation() == pictureGeneration_ && shapeBob->width == pictureWidth_ &&
                      shapeBob->height == pictureHeight_;
    if (!held) {
      pictureChanged = CaptureBobPixels120(shapeBob, &picture[0][0]) != 0;
      // A failed capture or a locked frame leaves the picture unheld, so the next Tick captures
      // again.
      pictureHeld_ = pictureChanged && frame && !frame->IsLocked();
      if (pictureHeld_) {
        pictureSerial_ = frame->Serial();
        pictureGeneration_ = frame->Generation();
        pictureWidth_ = shapeBob->width;
        pictureHeight_ = shapeBob->height;
      }
    }
  }
  // The source points follow from the picture and the parts' boxes alone.
  const ParticlePieceState& b = pointsState_;
  // The parts' positions are left out on purpose: source points are picture coordinates, and
  // PartPosition adds the origin later, so a shape that merely moves needs no rebuild.
  const bool sameBoxes = b.box1Left == state.box1Left && b.box1Top == state.box1Top &&
                         b.box1Right == state.box1Right && b.box1Bottom == state.box1Bottom &&
                         b.box2Left == state.box2Left && b.box2Top == state.box2Top &&
                         b.box2Right == state.box2Right && b.box2Bottom == state.box2Bottom &&
                         b.hasPart2 == state.hasPart2;
  // The count comparison also forces a rebuild when sourcePointCount was changed since the last
  // build here.
  if (pictureChanged || !pointsHeld_ || !sameBoxes || sourcePointCount != pointsCount_) {
    BuildSourcePoints();
    pointsHeld_ = true;
    pointsState_ = state;
    pointsCount_ = sourcePointCount;
  }
  // The count of CountLive, over the slots that can be live.
  int live = 0;
  const ShapeParticle* all = &particles[0][0];
  for (int i = 0; i < highWater; ++i) live += all[i].active ? 1 : 0;
  liveCount = live;
  if (liveCap > liveCount) {
    params.xv = xv;
    Spawn(spawnMode);
  }
  UpdateAndDraw(surface, 0);
  return 0;
}

// Advances the particles with a visitor that does nothing, so the visitor draws no pixels.
void ParticleSystem::Update(int group) {
  UpdateVisiting(group, [](const ShapeParticle&, int, float) {});
}

// Sends this system's particles towards `to`, topping them up first, and records the target and
// timer for the flight. A null target changes nothing. The result is 1 in every case.
int ParticleSystem::TransferFrom(ParticleSystem* to) {
  if (!to) return 1;
  keepShape = params.keepShape;
  directionLock = params.majorMove;
  horizontalDir = 0;
  target = to;
  transferTimer = 1.0f;
  int n = 400;
  // CountLive also resets freeHint to the first free slot, which the loop below relies on when it
  // fills slot i.
  const int live = CountLive();
  if (live + 400 > kSlots) n = kSlots - live;
  // Asks for 400 new particles, or more if needed to reach liveCap, but never more than there are
  // free slots. With 100 live and a cap of 800, n becomes 700, given enough slots.
  if (live + n < liveCap) n = liveCap - live;
  n = std::clamp(n, 0, kSlots - live);

  int chosenPart = 0;
  targetQueueHead = 0;
  if (keepShape) {
    // The target's pixels first, in order; the particles beyond them (every
    // one redirected below has an entry) aim at random pixels of the
    // target. Only what is written is counted.
    int count = std::min(to->sourcePointCount, static_cast<int>(kSlots));
    if (to != this) {
      std::copy(to->sourcePoints, to->sourcePoints + count, targetQueue);
    } else {
      std::memmove(targetQueue, sourcePoints, sizeof(ParticlePoint) * static_cast<size_t>(count));
    }
    const int wanted = std::min(live + n, static_cast<int>(kSlots));
    while (count < wanted) {
      int r = 0, c = 0, part = 0;
      if (!to->PickRandomPoint(&r, &c, &part)) break;
      targetQueue[count++] = ParticlePoint{r, c, part};
    }
    targetQueueCount = count;
  } else {
    targetQueueCount = 0;
    int r = 0, c = 0;
    // Only the part is kept from this draw, so all particles head for the same part. If this
    // system has no source points it stays 0, which PartPosition treats as part 1.
    NextTargetPoint(&r, &c, &chosenPart);
  }

  int down = 0, others = 0;
  ShapeParticle* all = &particles[0][0];
  for (int i = 0; i < kSlots; ++i) {
    if (!all[i].active && n > 0) {
      // AddParticle takes the first free slot: this one.
      SpawnFromLanding(0);
      // Counted down even if nothing was added; the slot then stays inactive and is skipped below.
      --n;
    }
    ShapeParticle& p = all[i];
    // Particles of a positive group keep their own course and use up no queue entry.
    if (!p.active || p.group > 0) continue;
    int row = 0, col = 0, part = chosenPart;
    if (keepShape) {
      NextTargetPoint(&row, &col, &part);
    } else {
      // Without keepShape the aim is a random cell in the middle of the picture, rows 40 to 59 and
      // columns 50 to 69.
      row = 40 + EffectRandom() % 20;
      col = 50 + EffectRandom() % 20;
    }
    float tx = 0, ty = 0;
    PartPosition(to->pieceState, part, row, col, &tx, &ty);
    const float dx = tx - p.x, dy = ty - p.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // Speed grows with the vertical distance alone: with the defaults, 300 pixels give 300 / 600 *
    // 24 = 12. A nearly level flight gets MIN_SPEED_FACTOR, so it still moves.
    const float speed = std::max(std::fabs(std::trunc(dy)) / params.yTargetDist * params.BASE_SPEED_FACTOR,
                                 params.MIN_SPEED_FACTOR);
    // Guards the division for a particle already on its aim, and catches a yTargetDist of 0, which
    // makes the speed infinite or not a number. Such a particle is left standing still.
    if (dist > 0.0f && std::isfinite(speed)) {
      p.vx = dx / dist * speed;
      p.vy = dy / dist * speed;
      if (dy / dist > 0) ++down;
      else ++others;
    } else {
      p.vx = p.vy = 0.0f;
      ++others;
    }
    // The aim is stored as picture coordinates, not as a screen position, so it can be placed
    // again from the target's state.
    p.srcRow = row;
    p.srcCol = col;
    p.homing = 1;
  }
  // Needs a strict majority flying downward: 200 against 200 gives -1.
  verticalSign = down > others ? 1 : -1;
  return 1;
}

// Cuts the remaining life to a quarter, so 20 becomes 5, and adds 2 to the downward speed, for
// every group. Each further call compounds the effect.
int ParticleSystem::DampAll() {
  ShapeParticle* all = &particles[0][0];
  for (int i = 0; i < highWater; ++i) {
    if (!all[i].active) continue;
    all[i].life *= 0.25f;
    all[i].vy += 2.0f;
  }
  return 1;
}
