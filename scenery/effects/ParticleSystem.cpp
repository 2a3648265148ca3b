// The shapes' pixel trails and hand-over flights.
#include "scenery/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Bob.h"
#include "engine/FrameTiming.h"
#include "scenery/effects/EffectRandom.h"
#include "tumblix/ShapeTemplates.h"

namespace {

float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }
float Unit() { return static_cast<float>(EffectRandom()) / 32767.0f; }

uint8_t Red(uint16_t c) { return static_cast<uint8_t>(c >> 11); }
uint8_t Green(uint16_t c) { return static_cast<uint8_t>((c >> 5) & 63); }
uint8_t Blue(uint16_t c) { return static_cast<uint8_t>(c & 31); }

}  // namespace

int PlotBlend565(int x, int y, uint16_t colour, uint16_t* pixels, int pitchBytes, int alpha) {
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
  p->shape_num = -1;
  p->cycle = -1;
}

ParticleSystem::ParticleSystem() {
  SetDefaultParticleParams(&params);
  params.trailer_density = 800;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::ApplyParams(const ParticleParams* record) {
  if (!record) return;
  const float keep = params.END_COLOR_DENSITY;
  params = *record;
  params.END_COLOR_DENSITY = keep;
}

int ParticleSystem::LocatePart(int row, int col) const {
  const ParticlePieceState& s = pieceState;
  if (col >= s.box1Left && col <= s.box1Right && row >= s.box1Top && row <= s.box1Bottom) return 1;
  if (s.hasPart2 && col >= s.box2Left && col <= s.box2Right && row >= s.box2Top && row <= s.box2Bottom) return 2;
  return 0;
}

void ParticleSystem::PartPosition(const ParticlePieceState& s, int part, int row, int col, float* x, float* y) {
  const int px = part == 2 ? s.part2X : s.part1X;
  const int py = part == 2 ? s.part2Y : s.part1Y;
  *x = static_cast<float>(px + col);
  *y = static_cast<float>(py + row);
}

void ParticleSystem::BuildSourcePoints() {
  sourcePointCount = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      if (!picture[r][c]) continue;
      const int part = LocatePart(r, c);
      if (part) sourcePoints[sourcePointCount++] = ParticlePoint{r, c, part};
    }
  }
}

bool ParticleSystem::PickRandomPoint(int* row, int* col, int* part) {
  if (sourcePointCount <= 0) return false;
  const ParticlePoint& p = sourcePoints[EffectRandom() % sourcePointCount];
  *row = p.row;
  *col = p.col;
  *part = p.part;
  return true;
}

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

ShapeParticle ParticleSystem::MakeParticle(float x, float y, float vx, float vy, uint16_t colour) {
  int maxL = static_cast<int>(params.MAX_LIFESPAN);
  const int minL = static_cast<int>(params.MIN_LIFESPAN);
  if (EffectRandom() % 100 < 75) maxL /= 2;
  float lifespan = static_cast<float>(minL) + Unit() * static_cast<float>(maxL - 4);
  // A lifespan below one frame unit would make the colour step divide by
  // zero (or flip its sign): every particle lives at least one unit.
  if (!(lifespan >= 1.0f)) lifespan = 1.0f;
  lastLifespan = lifespan;
  liveCap = params.trailer_density;
  colourChangeThreshold = params.colorChangeStartFraction;
  ShapeParticle p;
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
  p.endRed = Red(endColour), p.endGreen = Green(endColour), p.endBlue = Blue(endColour);
  p.angle = static_cast<float>(EffectRandom() % 360);
  p.lifespan = lifespan;
  ChooseParticleForm(params.size, &p.form, &p.shapeIndex);
  return p;
}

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
      if (params.xv > 0) vx += 1.0f;
      else if (params.xv < 0) vx -= 1.0f;
      if (!AddParticle(MakeParticle(x, y, vx, vy, colour))) return;
    } else {
      const float dx = static_cast<float>(col - 60), dy = static_cast<float>(row - 50);
      const float r = std::sqrt(dx * dx + dy * dy);
      // The picture's centre pixel has no direction about itself.
      const float ux = r > 0.0f ? dx / r : 0.0f, uy = r > 0.0f ? dy / r : 0.0f;
      float vx = -uy * params.SPEED_FACTOR, vy = ux * params.SPEED_FACTOR;
      const float m = params.MIN_MULTIPLIER + (params.MAX_MULTIPLIER - params.MIN_MULTIPLIER) *
                                                  static_cast<float>(EffectRandom()) / 32767.0f;
      vx *= m, vy *= m;
      const bool thrown = static_cast<float>(EffectRandom()) / 32767.0f < params.THROW_CHANCE;
      if (thrown) vx += ux * params.THROW_INTENSITY, vy += uy * params.THROW_INTENSITY;
      ShapeParticle p = MakeParticle(x, y, vx, vy, colour);
      p.life *= thrown ? 1.0f / 3.0f : 0.5f;
      if (!AddParticle(p)) return;
    }
  }
}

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

int ParticleSystem::Tick(Surface* surface, const BOB* shapeBob, const ParticlePieceState& state, float xv,
                         int spawnMode) {
  pieceState = state;
  if (shapeBob) CaptureBobPixels120(shapeBob, &picture[0][0]);
  BuildSourcePoints();
  // The count of CountLive, over the slots that can be live.
  int live = 0;
  const ShapeParticle* all = &particles[0][0];
  for (int i = 0; i < highWater; ++i) live += all[i].active ? 1 : 0;
  liveCount = live;
  if (liveCap > liveCount) {
    params.xv = xv;
    Spawn(spawnMode);
  }
  Update(0);
  Draw(surface, 0);
  return 0;
}

void ParticleSystem::Update(int group) {
  const float f = Factor();
  if (transferTimer > -10.0f) transferTimer -= 1.0f / f;
  const float shift = static_cast<float>((pieceState.view[1] - previousView[1]) * cellSize +
                                         (pieceState.view[3] - previousView[3]));
  const float wrapLeft = static_cast<float>(pieceState.wrapLeft);
  const float wrapRight = static_cast<float>(pieceState.wrapRight);
  int votesRight = 0, votesLeft = 0;
  const bool voting = horizontalDir == 0;
  ShapeParticle* all = &particles[0][0];
  for (int i = 0; i < highWater; ++i) {
    ShapeParticle& p = all[i];
    if (!p.active || p.group != group) continue;
    p.x += p.vx / f;
    p.y += p.vy / f - shift;
    if (p.x < wrapLeft) p.x = wrapRight;
    else if (p.x > wrapRight) p.x = wrapLeft;

    if (p.lifespan > 0.0f && p.life / p.lifespan < colourChangeThreshold) {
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

    p.angle += params.ROTATION_SPEED / f;
    if (p.angle >= 360.0f) p.angle -= 360.0f;
    else if (p.angle < -360.0f) p.angle += 360.0f;

    if (p.homing && target) {
      const int part = target->LocatePart(p.srcRow, p.srcCol);
      if (part) {
        float tx = 0, ty = 0;
        PartPosition(target->pieceState, part, p.srcRow, p.srcCol, &tx, &ty);
        const float dx = tx - p.x;
        const float d1 = (wrapRight - p.x) + (tx - wrapLeft);
        const float d2 = (p.x - wrapLeft) + (wrapRight - tx);
        float hx = 0;
        if (std::fabs(std::trunc(dx)) <= std::min(d1, d2)) hx = dx;
        else hx = d1 < d2 ? d1 : -d2;
        if (voting) {
          if (hx > 0) ++votesRight;
          else ++votesLeft;
        } else if (directionLock && horizontalDir != 0) {
          if ((hx > 0 && horizontalDir < 0) || (hx < 0 && horizontalDir > 0)) hx = -hx;
        }
        const float dy = ty - p.y;
        const float dist = std::sqrt(hx * hx + dy * dy);
        const float speed = std::sqrt(p.vx * p.vx + p.vy * p.vy);
        const float k = std::clamp(dist * 0.1f, 0.1f, 1.0f);
        if (dist > 0.0f) {
          p.vx = speed * k * hx / dist * params.X_SPEED_MULTIPLIER;
          p.vy = speed * k * dy / dist;
        } else {
          // On its target pixel: no direction to steer in.
          p.vx = p.vy = 0.0f;
        }
        if (dist < params.KILL_THRESHOLD && transferTimer <= 0.0f) p.active = 0;
        if (dist < 200.0f && transferTimer < -2.0f) directionLock = 0;
        if (transferTimer <= 0.0f) {
          if (verticalSign < 0 && p.y < ty) p.active = 0;
          if (verticalSign > 0 && p.y > ty) p.active = 0;
        }
      }
    }

    p.life -= 1.0f / f;
    if (p.x < 0.0f || p.x > static_cast<float>(gScreenWidth > 0 ? gScreenWidth : 800) || p.y < -800.0f ||
        p.y > 1400.0f || (p.life <= 0.0f && !p.homing) || p.life < -90.0f)
      p.active = 0;
    if (!p.active) freeHint = std::min(freeHint, i);
  }
  while (highWater > 0 && !all[highWater - 1].active) --highWater;
  if (voting) {
    directionLock = 1;
    horizontalDir = votesLeft <= votesRight ? 1 : -1;
  }
  std::copy(pieceState.view, pieceState.view + 10, previousView);
}

void ParticleSystem::DrawParticleShape(uint16_t* px, int pitch, const ShapeParticle& p) {
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  const int size = static_cast<int>(p.size);
  const int alpha = static_cast<int>(p.alpha);
  const uint16_t c = p.colour, pc = p.pixelColour;
  auto plot = [&](int ax, int ay, uint16_t col) { PlotBlend565(ax, ay, col, px, pitch, alpha); };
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

void ParticleSystem::Draw(Surface* surface, int group) {
  Surface* s = surface ? surface : gBackBuffer;
  int32_t pitch = 0;
  uint16_t* px = LockSurface(s, &pitch);
  if (!px) return;
  const ShapeParticle* all = &particles[0][0];
  for (int i = 0; i < highWater; ++i) {
    if (all[i].active && all[i].group == group) DrawParticleShape(px, pitch, all[i]);
  }
  UnlockSurface(s);
}

int ParticleSystem::TransferFrom(ParticleSystem* to) {
  if (!to) return 1;
  keepShape = params.keepShape;
  directionLock = params.majorMove;
  horizontalDir = 0;
  target = to;
  transferTimer = 1.0f;
  int n = 400;
  const int live = CountLive();
  if (live + 400 > kSlots) n = kSlots - live;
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
    NextTargetPoint(&r, &c, &chosenPart);
  }

  int down = 0, others = 0;
  ShapeParticle* all = &particles[0][0];
  for (int i = 0; i < kSlots; ++i) {
    if (!all[i].active && n > 0) {
      // AddParticle takes the first free slot: this one.
      SpawnFromLanding(0);
      --n;
    }
    ShapeParticle& p = all[i];
    if (!p.active || p.group > 0) continue;
    int row = 0, col = 0, part = chosenPart;
    if (keepShape) {
      NextTargetPoint(&row, &col, &part);
    } else {
      row = 40 + EffectRandom() % 20;
      col = 50 + EffectRandom() % 20;
    }
    float tx = 0, ty = 0;
    PartPosition(to->pieceState, part, row, col, &tx, &ty);
    const float dx = tx - p.x, dy = ty - p.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    const float speed = std::max(std::fabs(std::trunc(dy)) / params.yTargetDist * params.BASE_SPEED_FACTOR,
                                 params.MIN_SPEED_FACTOR);
    if (dist > 0.0f && std::isfinite(speed)) {
      p.vx = dx / dist * speed;
      p.vy = dy / dist * speed;
      if (dy / dist > 0) ++down;
      else ++others;
    } else {
      p.vx = p.vy = 0.0f;
      ++others;
    }
    p.srcRow = row;
    p.srcCol = col;
    p.homing = 1;
  }
  verticalSign = down > others ? 1 : -1;
  return 1;
}

int ParticleSystem::DampAll() {
  ShapeParticle* all = &particles[0][0];
  for (int i = 0; i < highWater; ++i) {
    if (!all[i].active) continue;
    all[i].life *= 0.25f;
    all[i].vy += 2.0f;
  }
  return 1;
}
