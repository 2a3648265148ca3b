// The shapes' particle trails drawn and moved by the fast code give the very
// same pixels and the very same particles as the plain code they replaced,
// which is kept here, whole, as the reference: a table of particles (sizes,
// forms, shapes, angles that repeat and angles that do not, positions on and
// past the clip edges, alphas) drawn once, and whole runs of Tick (drift and
// spin, several speed factors, view shifts, wrap, a hand-over flight) from the
// same random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSystem.h"
#include "tumblix/ShapeTemplates.h"

namespace {
namespace PEXMORA_UNITY_ID {

// ---- The reference: the particle code as it was before it was made fast. ----

int RefPlotBlend565(int x, int y, uint16_t colour, uint16_t* pixels, int pitchBytes, int alpha) {
  if (!pixels || x < 1 || y < 1 || x >= gScreenRect.right || y >= gScreenRect.bottom) return 0;
  uint16_t* p = pixels + static_cast<ptrdiff_t>(pitchBytes / 2) * y + x;
  if (alpha >= 255) {
    *p = colour;
    return 1;
  }
  const int a = std::max(alpha, 0);
  const int q = a / 4;
  const uint16_t d = *p;
  auto mix = [&](int dc, int sc, int mask) {
    const int product = (sc - dc + 64) * a;
    return (dc + (product >= 0 ? product / 256 : -((-product) / 256)) - q) & mask;
  };
  const int r = mix(d >> 11, colour >> 11, 31);
  const int g = mix((d >> 5) & 63, (colour >> 5) & 63, 63);
  const int b = mix(d & 31, colour & 31, 31);
  *p = static_cast<uint16_t>((r << 11) | (g << 5) | b);
  return 1;
}

void RefDrawParticleShape(uint16_t* px, int pitch, const ShapeParticle& p) {
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  const int size = static_cast<int>(p.size);
  const int alpha = static_cast<int>(p.alpha);
  const uint16_t c = p.colour, pc = p.pixelColour;
  auto plot = [&](int ax, int ay, uint16_t col) { RefPlotBlend565(ax, ay, col, px, pitch, alpha); };
  if (size < 1) return;
  const int form = static_cast<int>(p.form);
  if (size == 1) {
    plot(x, y, c);
    return;
  }
  if (size == 2) {
    plot(x, y, pc);
    if (form == 0) plot(x + 1, y, c);
    else if (form == 1) plot(x, y + 1, c);
    return;
  }
  if (size == 3) {
    switch (form) {
      case 0: plot(x, y, pc), plot(x + 1, y, c), plot(x + 2, y, c); break;
      case 1: plot(x, y, pc), plot(x, y + 1, c), plot(x, y + 2, c); break;
      case 2: plot(x, y, c), plot(x, y + 1, pc), plot(x + 1, y + 1, c); break;
      case 3: plot(x, y, c), plot(x, y + 1, pc), plot(x - 1, y + 1, c); break;
      case 4: plot(x, y, c), plot(x + 1, y, pc), plot(x + 1, y - 1, c); break;
      case 5: plot(x, y, c), plot(x + 1, y, pc), plot(x + 1, y + 1, c); break;
      default: break;
    }
    return;
  }
  if (p.shapeIndex < 0 || p.shapeIndex > 6 || form < 0 || form > 3) return;
  const int b = size - 3;
  const float half = static_cast<float>(b) / 2.0f;
  const float cx = static_cast<float>(x) + 1.5f * static_cast<float>(b);
  const float cy = static_cast<float>(y) + 1.5f * static_cast<float>(b);
  const float cosA = std::cos(p.angle), sinA = std::sin(p.angle);
  int drawn = 0;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      if (!gShapeTemplates[p.shapeIndex][row * 16 + form * 4 + col]) continue;
      const uint16_t colour = drawn++ < p.numStartColorBlocks ? pc : c;
      const float cx0 = static_cast<float>(x + col * b) + half;
      const float cy0 = static_cast<float>(y + row * b) + half;
      const float rx = (cx0 - cx) * cosA - (cy0 - cy) * sinA + cx;
      const float ry = (cy0 - cy) * cosA + (cx0 - cx) * sinA + cy;
      for (int i = 0; i < b; ++i) {
        for (int j = 0; j < b; ++j) {
          plot(static_cast<int>(rx - half + static_cast<float>(i)), static_cast<int>(ry - half + static_cast<float>(j)),
               colour);
        }
      }
    }
  }
}

void RefDraw(ParticleSystem& ps, Surface* s, int group) {
  int32_t pitch = 0;
  uint16_t* px = LockSurface(s, &pitch);
  if (!px) return;
  const ShapeParticle* all = &ps.particles[0][0];
  for (int i = 0; i < ParticleSystem::kSlots; ++i) {
    if (all[i].active && all[i].group == group) RefDrawParticleShape(px, pitch, all[i]);
  }
  UnlockSurface(s);
}

float RefFactor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }

void RefUpdate(ParticleSystem& ps, int group) {
  const float f = RefFactor();
  if (ps.transferTimer > -10.0f) ps.transferTimer -= 1.0f / f;
  const float shift = static_cast<float>((ps.pieceState.view[1] - ps.previousView[1]) * ps.cellSize +
                                         (ps.pieceState.view[3] - ps.previousView[3]));
  const float wrapLeft = static_cast<float>(ps.pieceState.wrapLeft);
  const float wrapRight = static_cast<float>(ps.pieceState.wrapRight);
  int votesRight = 0, votesLeft = 0;
  const bool voting = ps.horizontalDir == 0;
  ShapeParticle* all = &ps.particles[0][0];
  for (int i = 0; i < ParticleSystem::kSlots; ++i) {
    ShapeParticle& p = all[i];
    if (!p.active || p.group != group) continue;
    p.x += p.vx / f;
    p.y += p.vy / f - shift;
    if (p.x < wrapLeft) p.x = wrapRight;
    else if (p.x > wrapRight) p.x = wrapLeft;

    if (p.lifespan > 0.0f && p.life / p.lifespan < ps.colourChangeThreshold) {
      const float t = 1.0f - p.life / p.lifespan;
      auto step = [t](uint8_t c, uint8_t e, int top) {
        const int v = static_cast<int>(static_cast<float>(c) + (static_cast<float>(e) - static_cast<float>(c)) * t);
        return static_cast<uint8_t>(std::clamp(v, 0, top));
      };
      p.red = step(p.red, p.endRed, 31);
      p.green = step(p.green, p.endGreen, 63);
      p.blue = step(p.blue, p.endBlue, 31);
    }
    p.colour = static_cast<uint16_t>((p.red << 11) | (p.green << 5) | p.blue);
    p.alpha = std::clamp(p.alpha, 0.0f, 255.0f);

    p.angle += ps.params.ROTATION_SPEED / f;
    if (p.angle >= 360.0f) p.angle -= 360.0f;
    else if (p.angle < -360.0f) p.angle += 360.0f;

    if (p.homing && ps.target) {
      const int part = ps.target->LocatePart(p.srcRow, p.srcCol);
      if (part) {
        float tx = 0, ty = 0;
        ParticleSystem::PartPosition(ps.target->pieceState, part, p.srcRow, p.srcCol, &tx, &ty);
        const float dx = tx - p.x;
        const float d1 = (wrapRight - p.x) + (tx - wrapLeft);
        const float d2 = (p.x - wrapLeft) + (wrapRight - tx);
        float hx = 0;
        if (std::fabs(std::trunc(dx)) <= std::min(d1, d2)) hx = dx;
        else hx = d1 < d2 ? d1 : -d2;
        if (voting) {
          if (hx > 0) ++votesRight;
          else ++votesLeft;
        } else if (ps.directionLock && ps.horizontalDir != 0) {
          if ((hx > 0 && ps.horizontalDir < 0) || (hx < 0 && ps.horizontalDir > 0)) hx = -hx;
        }
        const float dy = ty - p.y;
        const float dist = std::sqrt(hx * hx + dy * dy);
        const float speed = std::sqrt(p.vx * p.vx + p.vy * p.vy);
        const float k = std::clamp(dist * 0.1f, 0.1f, 1.0f);
        if (dist > 0.0f) {
          p.vx = speed * k * hx / dist * ps.params.X_SPEED_MULTIPLIER;
          p.vy = speed * k * dy / dist;
        } else {
          p.vx = p.vy = 0.0f;
        }
        if (dist < ps.params.KILL_THRESHOLD && ps.transferTimer <= 0.0f) p.active = 0;
        if (dist < 200.0f && ps.transferTimer < -2.0f) ps.directionLock = 0;
        if (ps.transferTimer <= 0.0f) {
          if (ps.verticalSign < 0 && p.y < ty) p.active = 0;
          if (ps.verticalSign > 0 && p.y > ty) p.active = 0;
        }
      }
    }

    p.life -= 1.0f / f;
    if (p.x < 0.0f || p.x > static_cast<float>(gScreenWidth > 0 ? gScreenWidth : 800) || p.y < -800.0f ||
        p.y > 1400.0f || (p.life <= 0.0f && !p.homing) || p.life < -90.0f)
      p.active = 0;
  }
  if (voting) {
    ps.directionLock = 1;
    ps.horizontalDir = votesLeft <= votesRight ? 1 : -1;
  }
  std::copy(ps.pieceState.view, ps.pieceState.view + 10, ps.previousView);
}

void RefBuildSourcePoints(ParticleSystem& ps) {
  ps.sourcePointCount = 0;
  for (int r = 0; r < ParticleSystem::kRows; ++r) {
    for (int c = 0; c < ParticleSystem::kCols; ++c) {
      if (!ps.picture[r][c]) continue;
      const int part = ps.LocatePart(r, c);
      if (part) ps.sourcePoints[ps.sourcePointCount++] = ParticlePoint{r, c, part};
    }
  }
}

// Tick as it was; the slot bookkeeping is counted again where the old code
// counted it, and spawning (unchanged) is the system's own.
void RefTick(ParticleSystem& ps, Surface* surface, const BOB* shapeBob, const ParticlePieceState& state, float xv,
             int spawnMode) {
  ps.pieceState = state;
  if (shapeBob) CaptureBobPixels120(shapeBob, &ps.picture[0][0]);
  RefBuildSourcePoints(ps);
  ps.CountLive();
  if (ps.liveCap > ps.liveCount) {
    ps.params.xv = xv;
    ps.Spawn(spawnMode);
  }
  RefUpdate(ps, 0);
  ps.CountLive();
  RefDraw(ps, surface, 0);
}

// ---- Helpers. ----

void Stripes(Surface* s) {
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) s->Row(y)[x] = static_cast<uint16_t>(x * 2654435761u + y * 40503u);
}

// The first pixel where two surfaces differ, or -1.
int FirstDifference(const Surface* a, const Surface* b) {
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x)
      if (a->Row(y)[x] != b->Row(y)[x]) return y * a->Width() + x;
  return -1;
}

bool SameParticle(const ShapeParticle& a, const ShapeParticle& b) {
  if (a.active != b.active) return false;
  if (!a.active) return true;
  auto same = [](float u, float v) { return std::memcmp(&u, &v, sizeof u) == 0; };
  return same(a.x, b.x) && same(a.y, b.y) && same(a.vx, b.vx) && same(a.vy, b.vy) && same(a.alpha, b.alpha) &&
         same(a.size, b.size) && same(a.life, b.life) && a.colour == b.colour && a.pixelColour == b.pixelColour &&
         a.group == b.group && a.homing == b.homing && a.srcRow == b.srcRow && a.srcCol == b.srcCol &&
         same(a.form, b.form) && a.shapeIndex == b.shapeIndex && a.red == b.red && a.green == b.green &&
         a.blue == b.blue && same(a.lifespan, b.lifespan) && same(a.angle, b.angle);
}

// The first slot where two systems' particles differ, or -1.
int FirstDifferentSlot(const ParticleSystem& a, const ParticleSystem& b) {
  for (int i = 0; i < ParticleSystem::kSlots; ++i)
    if (!SameParticle((&a.particles[0][0])[i], (&b.particles[0][0])[i])) return i;
  return -1;
}

// A 120 x 100 shape photograph: a T of 20-pixel cells in graded colours
// with a few black holes, as the arena's shape pictures look.
struct ShapeSprite {
  BOB bob;
  explicit ShapeSprite(int kind) {
    CreateBob(&bob, 0, 0, 120, 100, 1, 0, kSystemMemory, 0, 16);
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 120; ++x) {
        bool cell = (y >= 20 && y < 40 && x >= 20 && x < 80) || (y >= 40 && y < 60 && x >= 40 && x < 60);
        if (kind == 1) cell = (y >= 20 && y < 80 && x >= 30 && x < 50) || (y >= 60 && y < 80 && x >= 50 && x < 70);
        if ((x * 7 + y * 3) % 29 == 0) cell = false;
        bob.frames[0]->Row(y)[x] = cell ? static_cast<uint16_t>(0xF800 - (x << 6) + (y << 5) + (x & 31)) : 0;
      }
    }
  }
  ~ShapeSprite() { DestroyBob(&bob); }
};

class ParticleDrawEquality : public ::testing::Test {
 protected:
  void SetUp() override {
    savedClip_ = gScreenRect;
    savedFactor_ = gSpeedFactor;
    gScreenRect = Rect{0, 0, 800, 600};
    gSpeedFactor = 1.0f;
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
    SeedEffectRandom(1);
  }
  Surface* fast_ = nullptr;
  Surface* ref_ = nullptr;
  Rect savedClip_{};
  float savedFactor_ = 1.0f;
};

// Every figure, drawn straight from a table of particles: each size and form,
// every shape, start colours, angles (whole degrees as the particles are born
// with, the same ones again and again, fractions, negatives, beyond a turn),
// alphas from below 0 to above 255, positions on and past the clip edges,
// and a clip rectangle narrowed as screens narrow it.
TEST_F(ParticleDrawEquality, ATableOfParticlesDrawsTheSamePixels) {
  const float angles[] = {0.0f, 1.0f, 45.0f, 90.0f, 180.0f, 359.0f, 0.1f, 12.3f, 359.9f, -0.5f, -359.7f, 1.5707964f,
                          3.1415927f, 7.0f, 250.2f, 45.0f, 90.0f, 1.0f};
  const float alphas[] = {185.0f, 185.0f, 185.0f, 0.0f, 64.5f, 254.9f, 255.0f, 300.0f, -4.0f};
  const int positions[][2] = {{100, 100}, {1, 1},     {0, 0},     {-3, 5},    {799, 300}, {797, 599},
                              {400, 598}, {250, 1},   {6, 595},   {795, 2},   {320, 240}, {321, 240},
                              {-20, -20}, {830, 620}, {500, 300}, {501, 301}, {2, 300},   {400, 0}};
  auto fast = std::make_unique<ParticleSystem>();
  auto ref = std::make_unique<ParticleSystem>();
  const Rect clips[] = {Rect{0, 0, 800, 600}, Rect{0, 0, 640, 480}, Rect{0, 0, 401, 301}};
  for (const Rect& clip : clips) {
    gScreenRect = clip;
    int slot = 0;
    for (auto& row : fast->particles)
      for (ShapeParticle& p : row) p.active = 0;
    for (int size = -1; size <= 9; ++size) {
      for (int form = -1; form <= 6; ++form) {
        for (int shape = -1; shape <= 7; ++shape) {
          if (size < 4 && shape > 0) continue;  // the shape is read only from size 4 on
          for (int k = 0; k < 3; ++k, ++slot) {
            ShapeParticle p;
            p.active = 1;
            const int* at = positions[(slot * 7 + k) % std::size(positions)];
            p.x = static_cast<float>(at[0]) + (k == 1 ? 0.75f : 0.0f);
            p.y = static_cast<float>(at[1]) + (k == 2 ? 0.25f : 0.0f);
            p.size = static_cast<float>(size) + (k == 2 ? 0.5f : 0.0f);
            p.form = static_cast<float>(form);
            p.shapeIndex = shape;
            p.angle = angles[(slot * 5 + k) % std::size(angles)];
            p.alpha = alphas[(slot + k) % std::size(alphas)];
            p.colour = static_cast<uint16_t>(0x1234 + slot * 977);
            p.pixelColour = static_cast<uint16_t>(0xFFFF - slot * 331);
            p.numStartColorBlocks = (slot + k) % 5;
            p.group = k == 2 && slot % 4 == 0 ? 1 : 0;  // another group is not drawn
            ASSERT_LT(slot, ParticleSystem::kSlots);
            (&fast->particles[0][0])[slot] = p;
          }
        }
      }
    }
    std::memcpy(ref->particles, fast->particles, sizeof fast->particles);
    fast->CountLive();
    ref->CountLive();
    fast->Draw(fast_, 0);
    RefDraw(*ref, ref_, 0);
    const int at = FirstDifference(fast_, ref_);
    EXPECT_EQ(at, -1) << "clip " << clip.right << " x " << clip.bottom << ": first different pixel at ("
                      << at % 800 << ", " << at / 800 << ")";
  }
}

// Whole runs of the trail through Tick, the way the shapes drive it, against
// the reference from the same random draws: every frame's pixels and every
// particle the same.
TEST_F(ParticleDrawEquality, TickRunsGiveTheSameFramesAndParticles) {
  struct Run {
    int size;              // particle size of the tuning
    int spin;              // spawn mode
    float factor;          // speed factor of the frames
    int viewStep;          // view rows scrolled every 8 frames
    int shape, cycle;      // the tuning's fixed shape and form (-1 random)
    int startBlocks;       // numStartColorBlocks
    float rotation;        // ROTATION_SPEED
    int transferAt;        // frame of a hand-over flight (-1 none)
    int keepShape;         // the flight rebuilds the shape pixel by pixel
    int wrapAt;            // x of the shape, near the arena's right edge for a wrap
  } runs[] = {
      {4, 0, 1.0f, 0, -1, -1, 2, 0.1f, -1, 0, 300},  {4, 1, 1.0f, 1, -1, -1, 2, 0.1f, -1, 0, 300},
      {4, 0, 0.97f, 0, -1, -1, 1, 0.1f, 40, 1, 300}, {4, 1, 1.25f, 0, 3, 2, 0, 0.37f, 30, 0, 300},
      {5, 0, 1.0f, 1, -1, -1, 3, 0.1f, -1, 0, 460},  {6, 1, 0.8f, 0, -1, -1, 4, -0.2f, -1, 0, 300},
      {3, 0, 1.0f, 0, -1, -1, 2, 0.1f, 35, 1, 300},  {2, 1, 1.0f, 1, -1, -1, 2, 0.1f, -1, 0, 460},
      {1, 0, 1.1f, 0, -1, -1, 2, 0.1f, -1, 0, 300},  {8, 0, 1.0f, 0, 6, 3, 2, 3.0f, -1, 0, 300},
  };
  ShapeSprite shapes[2] = {ShapeSprite(0), ShapeSprite(1)};
  int runIndex = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(testing::Message() << "run " << runIndex++);
    Stripes(fast_);
    Stripes(ref_);
    auto fast = std::make_unique<ParticleSystem>();
    auto ref = std::make_unique<ParticleSystem>();
    ParticleParams params{};
    SetDefaultParticleParams(&params);
    params.size = run.size;
    params.shape_num = run.shape;
    params.cycle = run.cycle;
    params.numStartColorBlocks = run.startBlocks;
    params.ROTATION_SPEED = run.rotation;
    params.MIN_XV = -0.5f;
    params.MAX_XV = 0.5f;
    params.MIN_YV = -1.0f;
    params.MAX_YV = 0.25f;
    params.keepShape = static_cast<uint8_t>(run.keepShape);
    params.trailer_density = 900;
    for (ParticleSystem* ps : {fast.get(), ref.get()}) {
      ps->ApplyParams(&params);
      ps->endColour = 0x07E0;
    }
    gSpeedFactor = run.factor;
    ParticlePieceState state;
    state.box1Right = 120;
    state.box1Bottom = 100;
    state.wrapLeft = 200;
    state.wrapRight = 600;
    uint16_t* locked = nullptr;
    for (int frame = 0; frame < 90; ++frame) {
      SCOPED_TRACE(testing::Message() << "frame " << frame);
      state.part1X = run.wrapAt + (frame % 20) * (frame % 40 < 20 ? 2 : -2);
      state.part1Y = 60 + frame * 3;
      state.hasPart2 = state.part1X + 120 > state.wrapRight;
      if (state.hasPart2) {
        // The picture crosses the right edge: its right part shows at the left.
        const int split = state.wrapRight - state.part1X;
        state.box1Right = split - 1;
        state.box2Left = split;
        state.box2Right = 120;
        state.box2Bottom = 100;
        state.part2X = state.part1X - (state.wrapRight - state.wrapLeft);
        state.part2Y = state.part1Y;
      } else {
        state.box1Right = 120;
      }
      if (run.viewStep && frame % 8 == 7) state.view[1] += run.viewStep, state.view[3] = (frame * 5) % 20;
      const float xv = frame % 30 < 10 ? 3.0f : (frame % 30 < 20 ? -3.0f : 0.0f);
      const BOB* shape = &shapes[frame / 45].bob;
      // Now and then the shape's picture changes in place: written as a
      // surface is written, and written while locked (twice, the second
      // time without any further lock).
      Surface* picture = shape->frames[0];
      auto toggle = [&](uint16_t* pixels, int at) { pixels[at] = pixels[at] ? 0 : 0x1234; };
      if (frame % 15 == 5) toggle(picture->Row(frame % 100), frame % 120);
      if (frame % 15 == 9) {
        int32_t pitch = 0;
        locked = LockSurface(picture, &pitch);
        ASSERT_NE(locked, nullptr);
        toggle(locked, (frame * 7 % 100) * (pitch / 2) + frame % 120);
      }
      if (frame % 15 == 10 && locked) toggle(locked, (frame * 3 % 100) * picture->Width() + frame * 5 % 120);
      if (frame % 15 == 11 && locked) {
        UnlockSurface(picture);
        locked = nullptr;
      }
      if (frame == run.transferAt) {
        SeedEffectRandom(1000 + frame);
        fast->TransferFrom(fast.get());
        SeedEffectRandom(1000 + frame);
        ref->TransferFrom(ref.get());
      }
      SeedEffectRandom(7 + frame * 13);
      fast->Tick(fast_, shape, state, xv, run.spin);
      SeedEffectRandom(7 + frame * 13);
      RefTick(*ref, ref_, shape, state, xv, run.spin);
      ASSERT_EQ(fast->sourcePointCount, ref->sourcePointCount);
      ASSERT_EQ(0, std::memcmp(fast->sourcePoints, ref->sourcePoints,
                               sizeof(ParticlePoint) * static_cast<size_t>(fast->sourcePointCount)));
      const int slot = FirstDifferentSlot(*fast, *ref);
      ASSERT_EQ(slot, -1) << "first different particle in slot " << slot;
      ASSERT_EQ(fast->horizontalDir, ref->horizontalDir);
      ASSERT_EQ(fast->directionLock, ref->directionLock);
      const int at = FirstDifference(fast_, ref_);
      ASSERT_EQ(at, -1) << "first different pixel at (" << at % 800 << ", " << at / 800 << ")";
      EXPECT_EQ(fast->CountLive(), ref->CountLive());
    }
  }
}

// Thousands of particles, each at an angle of its own (so that angles share
// the slots of the drawing's table of angles and push one another out), in
// every shape and form, drawn twice over by Draw as the frames draw them.
TEST_F(ParticleDrawEquality, ManyDifferentAnglesDrawTheSamePixels) {
  auto fast = std::make_unique<ParticleSystem>();
  auto ref = std::make_unique<ParticleSystem>();
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& row : fast->particles)
      for (ShapeParticle& p : row) p.active = 0;
    int slot = 0;
    for (int i = 0; i < 6000; ++i, ++slot) {
      ShapeParticle p{};
      p.active = 1;
      p.x = static_cast<float>(3 + (i * 37) % 794) + 0.25f * static_cast<float>(i % 4);
      p.y = static_cast<float>(3 + (i * 53) % 594);
      p.size = 4.0f + static_cast<float>(i % 3 == 0);
      p.form = static_cast<float>(i % 4);
      p.shapeIndex = i % 7;
      // Angles over and over and fresh ones, in radians as drawn and beyond a turn.
      p.angle = pass == 0 ? static_cast<float>(i) * 0.7310585f - 900.0f : static_cast<float>(i % 900) * 0.37f;
      p.alpha = i % 5 == 0 ? 255.0f : 185.0f;
      p.colour = static_cast<uint16_t>(0x2945 + i * 131);
      p.pixelColour = static_cast<uint16_t>(0xF81F - i * 57);
      p.numStartColorBlocks = i % 6;
      (&fast->particles[0][0])[slot] = p;
    }
    std::memcpy(ref->particles, fast->particles, sizeof fast->particles);
    fast->CountLive();
    fast->Draw(fast_, 0);
    RefDraw(*ref, ref_, 0);
    const int at = FirstDifference(fast_, ref_);
    ASSERT_EQ(at, -1) << "pass " << pass << ": first different pixel at (" << at % 800 << ", " << at / 800 << ")";
  }
}

// The trail run the other ways the game runs it, against the reference from
// the same random draws: the speed factor (and so the step the angles turn
// by) changing from frame to frame through more steps than the drawing keeps
// rows for; a landed shape's trail moved and then drawn; a frame that moves
// the trail twice before it is drawn; and slots written directly with new
// particles between frames.
TEST_F(ParticleDrawEquality, ChangingStepsSkippedDrawsAndWrittenSlotsGiveTheSameFrames) {
  const float factors[] = {1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 2.0f, 1.25f, 1.0f, 0.8f, 3.0f, 1.0f, 0.9f, 1.1f};
  ShapeSprite shape(0);
  auto fast = std::make_unique<ParticleSystem>();
  auto ref = std::make_unique<ParticleSystem>();
  ParticleParams params{};
  SetDefaultParticleParams(&params);
  params.MIN_XV = -0.7f;
  params.MAX_XV = 0.7f;
  params.MIN_YV = -0.5f;
  params.MAX_YV = 0.5f;
  params.ROTATION_SPEED = 0.45f;
  for (ParticleSystem* ps : {fast.get(), ref.get()}) {
    ps->ApplyParams(&params);
    ps->endColour = 0x001F;
  }
  ParticlePieceState state;
  state.box1Right = 120;
  state.box1Bottom = 100;
  state.wrapLeft = 100;
  state.wrapRight = 700;
  for (int frame = 0; frame < 120; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    gSpeedFactor = frame < 60 ? factors[frame % std::size(factors)] : factors[(frame / 5) % std::size(factors)];
    state.part1X = 300 + (frame % 30) * 3;
    state.part1Y = 100 + frame * 2;
    if (frame % 10 == 9) {
      // Half the live slots get new particles, born at angles of every kind.
      ShapeParticle* a = &fast->particles[0][0];
      for (int i = 0; i < 1200; i += 2) {
        if (!a[i].active) continue;
        a[i].angle = i % 4 ? static_cast<float>(i % 360) : static_cast<float>(i) * 0.013f;
        a[i].life = 30.0f;
      }
      std::memcpy(ref->particles, fast->particles, sizeof fast->particles);
      fast->CountLive();
      ref->CountLive();
    }
    SeedEffectRandom(11 + frame * 7);
    if (frame % 7 == 3) {
      // The shape has landed: its trail runs out where it is.
      fast->Update(0);
      fast->Draw(fast_, 0);
      RefUpdate(*ref, 0);
      RefDraw(*ref, ref_, 0);
    } else if (frame % 11 == 5) {
      // Moved twice, drawn once.
      fast->Update(0);
      RefUpdate(*ref, 0);
      fast->Tick(fast_, &shape.bob, state, 1.0f, frame % 2);
      SeedEffectRandom(11 + frame * 7);
      RefTick(*ref, ref_, &shape.bob, state, 1.0f, frame % 2);
    } else {
      fast->Tick(fast_, &shape.bob, state, frame % 3 - 1.0f, frame % 2);
      SeedEffectRandom(11 + frame * 7);
      RefTick(*ref, ref_, &shape.bob, state, frame % 3 - 1.0f, frame % 2);
    }
    const int slot = FirstDifferentSlot(*fast, *ref);
    ASSERT_EQ(slot, -1) << "first different particle in slot " << slot;
    const int at = FirstDifference(fast_, ref_);
    ASSERT_EQ(at, -1) << "first different pixel at (" << at % 800 << ", " << at / 800 << ")";
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
