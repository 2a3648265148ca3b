// Putting a falling shape on the screen: the whole-shape picture stretched
// to six by five cells, its seat's blend mode and the copy across the wrap
// seam; the marker of a shape above the view and the Smart Shadow.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/BlendModes.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "scenery/effects/ParticleSystem.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"

namespace {

// The pictures the seats' blend modes made of shape frames, each kept
// while its frame, mode, tint and strength stay as they were (they seldom
// change from one frame to the next) and nothing has drawn on it since: the
// four seats, their markers and shadows find theirs ready.
constexpr int kKeptBlends = 8;
struct KeptBlend {
  Surface* surface = nullptr;
  uint32_t lastUse = 0;
  bool holds = false;
  uint64_t serial = 0;      // the frame's serial and generation
  uint64_t generation = 0;
  uint64_t made = 0;        // the picture's own generation once made
  int mode = 0, alpha = 0;
  uint16_t tint = 0, key = 0;
  Rect src{};
};
KeptBlend gKeptBlends[kKeptBlends];
uint32_t gKeptBlendClock = 0;

// The src rectangle of the frame drawn through the blend mode onto a
// picture of the frame's key (120 x 100); null when the mode draws nothing.
Surface* BlendedPicture(Surface* frame, int mode, uint16_t tint, int alpha, const Rect& src) {
  const uint16_t key = frame->ColorKey();
  KeptBlend* pick = nullptr;
  for (KeptBlend& k : gKeptBlends) {
    if (k.surface && k.holds && k.serial == frame->Serial() && k.generation == frame->Generation() &&
        k.made == k.surface->Generation() && k.mode == mode && k.tint == tint && k.alpha == alpha && k.key == key &&
        k.src == src) {
      k.lastUse = ++gKeptBlendClock;
      return k.surface;
    }
    // An empty place first, then the least recently used one.
    if (!pick || (pick->surface && (!k.surface || k.lastUse < pick->lastUse))) pick = &k;
  }
  if (!pick->surface) pick->surface = CreateOffscreenSurface(120, 100, kSystemMemory, 0);
  Surface* blend = pick->surface;
  if (!blend) return nullptr;
  pick->holds = false;
  pick->lastUse = ++gKeptBlendClock;
  blend->SetColorKey(key);
  blend->Fill(key, nullptr);
  if (!BlendBlit(mode, frame, blend, src, src, key, tint, alpha)) return nullptr;
  // A locked frame may be written meanwhile: it is blended every time.
  pick->holds = !frame->IsLocked();
  pick->serial = frame->Serial();
  pick->generation = frame->Generation();
  pick->made = blend->Generation();
  pick->mode = mode;
  pick->alpha = alpha;
  pick->tint = tint;
  pick->key = key;
  pick->src = src;
  return blend;
}

// Draws `frame` stretched into dst on the surface, only inside `clip`.
void BlitInside(Surface* s, const Surface* frame, Rect dst, Rect clip, bool translucent) {
  if (!s || !frame) return;
  const Rect src{0, 0, std::min(frame->Width(), 120), std::min(frame->Height(), 100)};
  if (!translucent) {
    s->BlitWithin(clip, &dst, *frame, &src, plat::kBlitKeySource);
    return;
  }
  // Half-strength copy: every covered pixel mixed 50 / 50 with the screen.
  const int dw = dst.Width(), dh = dst.Height();
  const Rect box{std::max({dst.left, clip.left, 0}), std::max({dst.top, clip.top, 0}),
                 std::min({dst.right, clip.right, s->Width()}), std::min({dst.bottom, clip.bottom, s->Height()})};
  if (box.Empty()) return;
  const int n = box.Width();
  const bool keyed = frame->HasColorKey();
  const uint16_t key = frame->ColorKey();
  if (dw == src.Width() && dh == src.Height()) {
    // Drawn at its own size (the usual case): the source rows run along.
    for (int y = box.top; y < box.bottom; ++y) {
      const uint16_t* sr = frame->Row(y - dst.top) + (box.left - dst.left);
      uint16_t* d = s->Row(y) + box.left;
      for (int i = 0; i < n; ++i) {
        const uint16_t p = sr[i];
        const uint16_t half = static_cast<uint16_t>(((p >> 1) & 0x7BEF) + ((d[i] >> 1) & 0x7BEF));
        d[i] = keyed && p == key ? d[i] : half;
      }
    }
    return;
  }
  // The source column of every column drawn, in a buffer kept between draws.
  thread_local std::vector<int> columns;
  if (columns.size() < static_cast<size_t>(n)) columns.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) columns[i] = (box.left + i - dst.left) * src.Width() / dw;
  for (int y = box.top; y < box.bottom; ++y) {
    const uint16_t* sr = frame->Row((y - dst.top) * src.Height() / dh);
    uint16_t* d = s->Row(y) + box.left;
    for (int i = 0; i < n; ++i) {
      const uint16_t p = sr[columns[i]];
      const uint16_t half = static_cast<uint16_t>(((p >> 1) & 0x7BEF) + ((d[i] >> 1) & 0x7BEF));
      d[i] = keyed && p == key ? d[i] : half;
    }
  }
}

// The blended picture as a sprite, so the trail takes the colours shown.
BOB* BlendBob(Surface* blend, const Surface* frame) {
  static BOB bob;
  bob.frames[0] = blend;
  bob.currFrame = 0;
  bob.numFrames = 1;
  bob.state = 1;
  bob.width = std::min(frame->Width(), 120);
  bob.height = std::min(frame->Height(), 100);
  return &bob;
}

}  // namespace

ParticlePieceState Player::ParticleState() const {
  const int32_t* a = particleAnchor;
  ParticlePieceState st;
  st.box1Left = a[0], st.box1Top = a[1], st.box1Right = a[2], st.box1Bottom = a[3];
  st.box2Left = a[4], st.box2Top = a[5], st.box2Right = a[6], st.box2Bottom = a[7];
  st.wrapLeft = a[8], st.wrapRight = a[10];
  st.part1X = a[12], st.part1Y = a[13], st.part2X = a[14], st.part2Y = a[15];
  st.hasPart2 = static_cast<uint32_t>(a[16] & 0xFF);
  std::copy(a + 17, a + 27, st.view);
  return st;
}

int Player::SpawnShapeParticles(Surface* surface, const BOB* bob) {
  if (!particles) return 1;
  float drift = 0.0f;
  if (seat && seat->moveRight) drift = std::trunc(lateralSpeed);
  else if (seat && seat->moveLeft) drift = -std::trunc(lateralSpeed);
  particles->Tick(surface, bob, ParticleState(), drift, seat && seat->spin ? 1 : 0);
  return 1;
}

int Player::DrawShape(Surface* surface, int, int yOverride, int withEffects) {
  if (!gShapesVisible) return 1;
  if (withEffects) {
    UpdateLandingAnchor();
    ComputeTagPoint();
  }
  // A play step run behind a screen that hides the arena draws no shapes.
  if (!gDrawArenaCells) return 1;
  GameTypeSettings* gts = arena ? arena->settings : nullptr;
  // Falling shapes that the screen filter shows unfiltered are left to it.
  if (gts && freeMove == 0 && gArenaFilterPass == 1 && (gts->filterOverlay == 2 || gts->filterOverlay == 3) &&
      gts->screenFilter > 0 && gts->filter > 0)
    return 1;
  Surface* s = surface ? surface : gBackBuffer;
  if (withEffects && particles && arena) particles->ApplyParams(&arena->particleParams[0]);
  if (!hasShape && withEffects && particles && particles->liveCount > 0) {
    // The trail of a landed shape runs out where it is.
    particles->Update(0);
    particles->Draw(s, 0);
    particles->CountLive();
    return 0;
  }
  if (!hasShape || !arena || !s) return 0;
  BOB* bob = shapeBob;
  if (!bob && shapeKind >= 0 && shapeKind < 7) bob = arena->shapeBobs[shapeKind];
  if (!bob || !bob->state) return 1;
  const int cs = CellSize();
  const int W = Columns() * cs;
  particleAnchor[8] = arena->originX;
  particleAnchor[10] = arena->originX + W;
  particleAnchor[11] = static_cast<int>(gUiScale * 600);
  for (int i = 0; i < 10; ++i) particleAnchor[17 + i] = arena->view[i];

  // The seat's blend: mode, strength and tint.
  const int seatIndex = seat ? static_cast<int>(seat->index & 3) : 0;
  int mode = gts ? gts->ReadWord(111 + seatIndex) : 0;
  int alpha = gts ? gts->ReadWord(117 + seatIndex) : 0;
  int emitter = seatIndex;
  if (arena->sideGameFrame) mode = 0;
  if (seat && seat->computer && seatIndex != 0 && gts) mode = gts->ReadWord(115), alpha = gts->ReadWord(121), emitter = 4;
  if (seat && !seat->active && gts) mode = gts->ReadWord(116), alpha = gts->ReadWord(122), emitter = 5;
  const uint16_t tint = PackEmitterColor(gArenaEmitters[emitter].colour);
  if (withEffects && particles) particles->endColour = tint;

  // The picture's place: one cell of margin on its left for the shapes.
  int x = 0, y = 0;
  GetShapePixelPos(&x, &y);
  if (!WrapOn()) {
    // The column difference is not reduced modulo the columns here.
    const int cOff = column - arena->view[0];
    const int wrappedOff = cOff % Columns();
    x += (cOff - wrappedOff) * cs;
  }
  if (shapeKind >= 0 && shapeKind <= 6) x -= cs;
  if (yOverride != 0) y = yOverride;
  if (row >= arena->view[1] + 50) return 1;
  bob->x = x;
  bob->y = y;
  // The whole-shape sprite is applied to its BOB: the frame of its turn.
  if (shapeSprite.bob == bob) bob->currFrame = shapeSprite.currFrame;
  bob->currFrame = std::clamp(bob->currFrame, 0, std::max(bob->numFrames - 1, 0));
  int w = cs * 6, h = cs * 5;
  if (shapeKind == 9) w = h = cs;
  Surface* frame = BobCurrentFrame(bob);
  const Rect screen{0, 0, s->Width(), s->Height()};
  const Rect arenaClip{arena->originX, 0, arena->originX + W, s->Height()};
  particleAnchor[0] = particleAnchor[1] = 0;
  particleAnchor[2] = w;
  particleAnchor[3] = h;
  particleAnchor[12] = x;
  particleAnchor[13] = y;
  particleAnchor[16] = 0;

  if (!WrapOn()) {
    switch (shapeKind) {
      case 7: w = 3 * cs - cs / 2, h = cs / 2; break;
      case 8: w = h = cs / 2; break;
      case 10: w = bob->width, h = bob->height; break;
      case 11: w = static_cast<int>(54 * gUiScale), h = static_cast<int>(90 * gUiScale); break;
      default: break;
    }
    BlitInside(s, frame, Rect{x, y, x + w, y + h}, screen, freeMove != 0);
    return 1;
  }

  // Wrap-around: the blend applies, and a second copy shows across the seam.
  Surface* picture = frame;
  Surface* blend = nullptr;
  const BOB* trailSource = bob;
  if (mode >= 1 && mode <= 25 && frame) {
    const Rect src{0, 0, std::min(frame->Width(), 120), std::min(frame->Height(), 100)};
    blend = BlendedPicture(frame, mode, tint, alpha, src);
    if (blend) {
      picture = blend;
      trailSource = BlendBob(blend, frame);
    }
  }
  const int ox = arena->originX;
  const Rect dst{x, y, x + w, y + h};
  if (x > W - w + ox) {
    particleAnchor[16] = 1;
    particleAnchor[14] = x - W;
    particleAnchor[15] = y;
    if (withEffects && blend && picture == blend) SpawnShapeParticles(s, trailSource);
    BlitInside(s, picture, dst, arenaClip, freeMove != 0);
    BlitInside(s, picture, Rect{x - W, y, x - W + w, y + h}, arenaClip, freeMove != 0);
  } else if (x >= ox) {
    if (withEffects) SpawnShapeParticles(s, trailSource);
    BlitInside(s, picture, dst, screen, freeMove != 0);
  } else {
    particleAnchor[16] = 1;
    particleAnchor[14] = x + W;
    particleAnchor[15] = y;
    if (withEffects) SpawnShapeParticles(s, trailSource);
    BlitInside(s, picture, dst, arenaClip, freeMove != 0);
    BlitInside(s, picture, Rect{x + W, y, x + W + w, y + h}, arenaClip, freeMove != 0);
  }
  return 1;
}

void Player::ComputeTagPoint() {
  if (!arena) return;
  const int cs = CellSize();
  if (shapeKind < 0 || shapeKind > 6) {
    particleAnchor[27] = particleAnchor[28] = -(cs / 2);
    return;
  }
  int x = 0, y = 0;
  GetShapePixelPos(&x, &y);
  x += 2 * cs;  // the tag stands over the matrix's second column
  y = std::max(y, 20);
  if (shapeKind <= 1) x -= cs / 2;
  else if (shapeKind >= 3) x -= cs;
  particleAnchor[27] = x;
  particleAnchor[28] = y - 20;
}

void Player::UpdateLandingAnchor() {
  if (!arena || !hasShape) return;
  // The tag point of the shape dropped to its landing place: worked out on
  // this shape moved there for the moment, then put back.
  const int landing = LandingRow(subX, arena->PlayRows() + 4);
  const int savedRow = row, savedSubY = subY;
  const int32_t savedTag[2] = {particleAnchor[27], particleAnchor[28]};
  row = landing;
  subY = 0;
  ComputeTagPoint();
  std::copy(std::begin(particleAnchor), std::end(particleAnchor), previewAnchor);
  row = savedRow;
  subY = savedSubY;
  particleAnchor[27] = savedTag[0];
  particleAnchor[28] = savedTag[1];
}

int Player::DrawOffscreenMarker(Surface* surface) {
  if (!hasShape || !arena || !linked) return 0;
  if (seat && seat->computer && (seat->index != 0)) return 0;
  GameTypeSettings* gts = arena->settings;
  if (row <= arena->view[1] - 3) {
    *linked = *this;
    linked->freeMove = 1;
    linked->DrawShape(surface, 0, -15, 0);
  }
  const int smart = gts ? gts->smartShadow : 0;
  if (smart == 0) return 1;
  // The shape dropped to where it would land, row-aligned (and on its column
  // when it is about to cross one): a copy is made only to draw it there.
  const int cs = CellSize();
  const int markerSubX = std::abs(subX + sideStep) + 4 > cs ? 0 : subX;
  const int landing = LandingRow(markerSubX, arena->PlayRows() + 4);
  if (smart == 2 || (IsShapeWrapped() && gts && gts->ReadWord(514))) {
    *linked = *this;
    linked->freeMove = 1;
    linked->subX = markerSubX;
    linked->subY = 0;
    linked->row = landing;
    linked->DrawShape(surface, 0, 0, 0);
    return 1;
  }
  // The landing contacts blink (the arena drawing shows the marked blocks).
  const int n = Columns();
  const int rows = arena->PlayRows();
  // The sprite record of the block at (gr, gc), or null when the cell holds
  // no block or has no record.
  auto block = [&](int gr, int gc) -> CellSprite* {
    if (WrapOn()) gc = ((gc % n) + n) % n;
    if (gr < 0 || gr >= rows || gc < 0 || gc >= n || gr >= kCellSpriteSide || gc >= kCellSpriteSide) return nullptr;
    return arena->grid[gr][gc] > 0 ? &gCellSprites[gr * kCellSpriteSide + gc] : nullptr;
  };
  // Deep marks reach up to word 104 - 1 blocks further down a marked column.
  const int deeper = gts && gts->deepMarks == 1 && gts->deepMarkDepth > 1 ? gts->deepMarkDepth - 1 : 0;
  // Marks the block at (gr, gc) and the blocks below it; a side mark leaves
  // a block that already blinks as a contact from above.
  auto mark = [&](int gr, int gc, int state) {
    for (int k = 0; k <= deeper; ++k) {
      CellSprite* cell = block(gr + k, gc);
      if (!cell) return;
      if (state == 1 || cell->state != 1) cell->state = state;
    }
  };
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (cells[r * 4 + c] != 0) mark(landing + r + 1, column + c, 1);
  if (gts && gts->blinkSideContacts == 1) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        if (cells[r * 4 + c] == 0) continue;
        mark(landing + r, column + c + 1, 3);
        mark(landing + r, column + c - 1, 2);
      }
  }
  return 1;
}

int Player::DrawNameTag(int alpha) {
  if (!gShapesVisible || !gDrawArenaCells) return 1;
  if (!hasShape || !seat || !seat->active || !arena) return 0;
  if (seat->computer && seat->index > 0 && row > arena->view[1] - 3) return 0;
  GameTypeSettings* gts = arena->settings;
  const bool tagOption = gts && gts->playerTag != 0;
  if (!tagOption && tagTime > 30.0f) return 0;
  if (tagTime <= 30.0f) tagTime += 2.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
  BOB* tag = seat->tagBob;
  if (!tag || !tag->state) return 0;
  tag->x = particleAnchor[27] - tag->width / 2;
  tag->y = particleAnchor[28] - tag->height / 2;
  Surface* frame = BobCurrentFrame(tag);
  if (!frame || !gBackBuffer) return 0;
  const Rect dst{tag->x, tag->y, tag->x + tag->width, tag->y + tag->height};
  BlitInside(gBackBuffer, frame, dst, Rect{0, 0, gBackBuffer->Width(), gBackBuffer->Height()}, alpha > 0 && alpha < 200);
  return 1;
}

int Player::DrawShapeCells() {
  if (!arena) return 1;
  int x = 0, y = 0;
  GetShapePixelPos(&x, &y);
  const int cs = CellSize();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const uint32_t v = cells[r * 4 + c];
      if (v < 1 || v > 112 || !gBackBuffer) continue;
      BOB* b = arena->blockBobs[v - 1];
      if (!b || !b->state || !b->frames[0]) continue;
      const Rect dst{x + c * cs, y + r * cs, x + (c + 1) * cs, y + (r + 1) * cs};
      gBackBuffer->Blit(&dst, *b->frames[0], nullptr, plat::kBlitKeySource);
    }
  return 1;
}
