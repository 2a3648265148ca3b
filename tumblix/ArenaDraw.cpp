// Drawing the arena: the translucent back frame before the shapes, the
// blocks with their fall offsets and collapsing rows after them, and the
// three blend layers that colour the stack by depth.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/BobDraw.h"
#include "engine/ColorStats.h"
#include "engine/FrameTiming.h"
#include "engine/Panels.h"
#include "engine/PixelMix.h"
#include "options/ColorSampling.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"

void PrepareArenaLook(ArenaLook* look);

namespace {

void PaintTile(Surface* layer, Rect* painted, int x, int y, int w, int h, uint16_t colour) {
  if (!layer) return;
  Rect r{std::max(x, 0), std::max(y, 0), std::min(x + w, layer->Width()), std::min(y + h, layer->Height())};
  if (r.Empty()) return;
  layer->Fill(colour == 0 ? 1 : colour, &r);
  if (painted->Empty()) {
    *painted = r;
  } else {
    painted->left = std::min(painted->left, r.left);
    painted->top = std::min(painted->top, r.top);
    painted->right = std::max(painted->right, r.right);
    painted->bottom = std::max(painted->bottom, r.bottom);
  }
}

// Clears what was painted into the three layers.
void ClearLayers(ArenaLook& look) {
  Surface* layers[3] = {look.bottomBlendLayer, look.topBlendLayer, look.shadowLayer};
  for (int i = 0; i < 3; ++i) {
    if (layers[i] && !look.painted[i].Empty()) layers[i]->Fill(0, &look.painted[i]);
    look.painted[i] = Rect{0, 0, 0, 0};
  }
}

void CompositeLayers(Surface* s, ArenaLook& look, int x0) {
  MixLayerInto(s, look.bottomBlendLayer, look.painted[0], x0, look.bottomBlendOn ? look.bottomBlendAlpha : 0);
  MixLayerInto(s, look.topBlendLayer, look.painted[1], x0, look.topBlendOn ? look.topBlendAlpha : 0);
  MixLayerInto(s, look.shadowLayer, look.painted[2], x0, look.shadowBlendOn ? look.shadowBlendAlpha : 0);
}

// The frame at position `index` of the block sprite's sequence `anim`: the
// block's own frames (0, 1, 2, 1) or, in sequences 1 to 3, their mirror
// images, which join neighbouring blocks into one picture.
int BlockFrameAt(const BOB* bob, int anim, int index) {
  static const int kSeq[4] = {0, 1, 2, 1};
  const int32_t* seq = bob && anim >= 0 && anim < kBobMaxAnimations ? bob->animations[anim] : nullptr;
  int n = 0;
  while (seq && n < kBobMaxFrames && seq[n] >= 0) ++n;
  if (n == 0) return kSeq[((index % 4) + 4) % 4];
  return seq[((index % n) + n) % n];
}

bool HasFrame(const BOB* bob, int frame) {
  return bob && bob->state && frame >= 0 && frame < bob->numFrames && bob->frames[frame];
}

// A sliced block shows its resting picture (position 2 of its sequence)
// over the cell's columns [from, to); the rest of the cell keeps the frame
// it was drawn with. Columns are cell pixels, taken from the sprite in
// proportion when it was cut at another cell size.
void RedrawSlice(BOB* bob, const SpriteInstance& in, Surface* s, int x, int y, int cs, int from, int to) {
  const int frame = BlockFrameAt(bob, in.currAnim, 2);
  if (from >= to || !HasFrame(bob, frame)) return;
  const int saved = bob->currFrame;
  bob->currFrame = frame;
  const Rect src{from * bob->width / cs, 0, to * bob->width / cs, bob->height};
  BlitBobAlpha(bob, s, Rect{x + from, y, x + to, y + cs}, src, 0, 0);
  bob->currFrame = saved;
}

// Copies the w x h back-buffer area from (x, y) into the sampling's
// scratch; what lies off the screen reads as black.
Surface* CopyToScratch(ArenaLook& look, Surface* s, int x, int y, int w, int h) {
  Surface* scratch = look.sampleScratch;
  if (!scratch || !s) return scratch;
  const Rect to{0, 0, w, h};
  scratch->Fill(0, &to);
  KeyedAlphaBlit(s, scratch, Rect{x, y, x + w, y + h}, to, 0, 0, 0, 0, 1);
  return scratch;
}

// Which block colours stand out against the picture behind the arena: a
// colour is left out of the random choice when a channel of its mean lies
// within the threshold of the colour under the arena, or when its pixels
// stray from their mean as much as those of the picture do (within
// gColorDeviation of the 120 x 120 sample's deviation).
void SampleArenaColors(Arena& a, Surface* s) {
  if (gColorSamplingOn == 0) {
    std::fill(std::begin(gBlockColorEnabled), std::end(gBlockColorEnabled), 1u);
    return;
  }
  Surface* scratch = CopyToScratch(a.look, s, a.originX + 30, 350, 120, 120);
  uint16_t sampleMean = 0;
  GetSurfaceColorStats(scratch, 120, 120, &sampleMean, &gColorDeviationReference);
  std::fill(std::begin(gBlockColorEnabled), std::end(gBlockColorEnabled), 0u);
  gClashBad = gClashGood = 0;
  const uint32_t threshold = gColorThreshold[0] << 11 | (gColorThreshold[1] & 63) << 5 | (gColorThreshold[2] & 31);
  for (int k = 0; k < 112; ++k) {
    const BOB* bob = a.blockBobs[k];
    uint16_t mean = 0;
    float deviation = 0.0f;
    if (bob) GetSurfaceColorStats(BobCurrentFrame(bob), bob->width, bob->height, &mean, &deviation);
    const bool clash = ColoursDiffer(mean, gArenaSampleColor, threshold) == 0 ||
                       std::fabs(deviation - gColorDeviationReference) < gColorDeviation;
    gBlockColorEnabled[k] = clash ? 0u : 1u;
    ++(clash ? gClashBad : gClashGood);
  }
}

// The average colour of the 40 x 40 area from (originX + 50, 350) and its
// complement.
void SampleColorUnderBox(ArenaLook& look, Surface* s, int originX) {
  gArenaSampleColor = GetSurfaceAverageColor(CopyToScratch(look, s, originX + 50, 350, 40, 40), 40, 40);
  gArenaSampleComplement = ComplementColor565(gArenaSampleColor);
}

// The clip rectangle (gScreenRect) holds for the playfield too: when it
// leaves part of the surface out, the playfield is drawn on a scratch copy
// of the clipped part, and only that part is copied back.
Surface* gClipScratch = nullptr;
bool gDrawingInClip = false;

}  // namespace

int Arena::FlushPixelBursts(int n) {
  // Run to their end: nothing is drawn meanwhile, so the bursts end at once
  // (a trail, which would never end, included). The pass of 40 empties the
  // free pool as well.
  for (PixelBurst& b : cellBursts) b.Reset();
  if (n == 40)
    for (PixelBurst& b : burstPool) b.Reset();
  return 1;
}

namespace {
// The first row the frame shows, and the frame's size on the screen.
int FrameTopRow(const Arena& a) { return a.rows == 28 ? 0 : 10; }
int FrameWidth(const Arena& a) { return std::min(a.PlayColumns() * std::max(a.cellSize, 1), 800); }
int FrameHeight(const Arena& a) { return std::max(a.rows - FrameTopRow(a), 0) * std::max(a.cellSize, 1); }
}  // namespace

Rect Arena::FrameBox() const {
  const int right = std::max(look.frameX + FrameWidth(*this), look.frameX + 276);
  return Rect{look.frameX - 2, look.frameY - 1, right, look.frameY + FrameHeight(*this) + 4};
}

int Arena::DrawFrame(Surface* surface) {
  PrepareArenaLook(&look);
  Surface* s = surface ? surface : gBackBuffer;
  const int cs = std::max(cellSize, 1);
  const int top = FrameTopRow(*this);
  look.backFrameColor = PackEmitterColor(look.cycles[kCycleBackFrame].colour);
  if (!s) return 1;
  if (gDrawArenaCells) {
    const int fw = FrameWidth(*this);
    const int fh = FrameHeight(*this);
    look.frameX = originX - view[2] + 1;
    look.frameY = (top - view[1]) * cs - view[3] + originY;
    const Rect frame{look.frameX - 1, look.frameY, look.frameX - 1 + fw, look.frameY + fh};
    if (!sideGameFrame && look.backBlendOn && look.backBlendAlpha > 5) {
      MixColorIntoRect(s, frame, look.backFrameColor, look.backBlendAlpha);
      // The frame's one-pixel light rim.
      const uint16_t rim = PackColor(20, 24, 31) | 0x20;
      MixColorIntoRect(s, Rect{frame.left - 1, frame.top - 1, frame.right + 1, frame.top}, rim, 150);
      MixColorIntoRect(s, Rect{frame.left - 1, frame.bottom, frame.right + 1, frame.bottom + 1}, rim, 150);
      MixColorIntoRect(s, Rect{frame.left - 1, frame.top, frame.left, frame.bottom}, rim, 150);
      MixColorIntoRect(s, Rect{frame.right, frame.top, frame.right + 1, frame.bottom}, rim, 150);
    }
    // The arena box: a panel 276 wide over the frame, with a one-pixel
    // border in the border colour when one is set.
    if (boxStyle >= 1 && boxStyle <= 3) {
      const int y0 = std::max(look.frameY + 4, 0), y1 = std::min(look.frameY + fh + 4, 600);
      const uint16_t colour =
          boxStyle == 1 ? static_cast<uint16_t>(gPanelColor) : (boxStyle == 2 ? 0xFFFF : gArenaRandomColor);
      DrawRoundedBox(s, look.frameX, y0, 276, y1 - y0, colour, static_cast<uint16_t>(boxBorder), boxAlpha, 0, 0,
                     boxBorder != 0 ? 1 : 0, 0);
    }
    // The arena filter over the box's part of the screen.
    ApplyArenaFilter(s, look.frameX, std::max(look.frameY + 4, 0), std::min(look.frameY + fh + 4, 600));
  }
  // The colour sampling that the landing's recolouring asks for.
  if (colorSampleRequest == 1) {
    colorSampleRequest = 0;
    SampleArenaColors(*this, s);
    SampleColorUnderBox(look, s, originX);
  }
  return 1;
}

int Arena::Draw(Surface* surface, int advance, int resetSpeed, int mode, int still) {
  Surface* target = surface ? surface : gBackBuffer;
  const Rect clip = target ? plat::Intersect(gScreenRect, target->Bounds()) : Rect{};
  if (target && !gDrawingInClip && !(clip == target->Bounds())) {
    if (!gClipScratch || gClipScratch->Width() != target->Width() || gClipScratch->Height() != target->Height()) {
      ReleaseSurface(gClipScratch);
      gClipScratch = CreateOffscreenSurface(target->Width(), target->Height(), kSystemMemory, 0);
    }
    if (gClipScratch) {
      if (!clip.Empty()) gClipScratch->Blit(&clip, *target, &clip, 0);
      gDrawingInClip = true;
      const int result = Draw(gClipScratch, advance, resetSpeed, mode, still);
      gDrawingInClip = false;
      if (!clip.Empty()) target->Blit(&clip, *gClipScratch, &clip, 0);
      return result;
    }
  }
  if (PlayfieldLeftToScreenFilter()) return 0;
  PrepareArenaLook(&look);
  Surface* s = surface ? surface : gBackBuffer;
  if (!s) return 1;
  if (!sideGameFrame && !still) {
    for (Emitter& c : look.cycles) AnimateColor(&c);
    for (Emitter& c : gArenaEmitters) AnimateColor(&c);
    for (Emitter& c : look.pictureBlends) AnimateColor(&c);
  }
  GameTypeSettings* gts = settings;
  const bool animate = gts && gts->animationSpeed > 0.0f;
  if (gts) gts->animateArena = animate ? 1 : 0;

  look.topBlendTile = PackEmitterColor(look.cycles[kCycleTopBlend].colour);
  look.bottomBlendTile = PackEmitterColor(look.cycles[kCycleBottomBlend].colour);
  look.shadowTile = PackEmitterColor(look.cycles[kCycleShadow].colour);
  look.glowTile = PackEmitterColor(look.cycles[kCycleGlow].colour);
  look.layerX = originX - view[2];
  ClearLayers(look);
  if (!gDrawArenaCells) return 1;

  // The per-cell effects move on with the view (not while still) and are
  // counted with the highest of them.
  burstCount = 0;
  burstTopY = 9999;
  constexpr int kShatterSlots = kEffectColumns * kEffectColumns;
  if (shatterLiveCount < 0 || shatterStartsSeen != gShatterStarts) {
    shatterLiveCount = 0;
    for (int i = 0; i < kShatterSlots; ++i)
      if (shatterPool[i].live != 0) shatterLive[shatterLiveCount++] = static_cast<uint16_t>(i);
    shatterStartsSeen = gShatterStarts;
  }
  int stillLive = 0;
  for (int k = 0; k < shatterLiveCount; ++k) {
    const uint16_t slot = shatterLive[k];
    ShatterEffect& effect = shatterPool[slot];
    if (effect.live == 0) continue;
    if (advance && !still) effect.Update(view);
    if (effect.live == 0) continue;
    shatterLive[stillLive++] = slot;
    // The splinters fly behind the blocks that are still standing.
    effect.Draw(s);
    ++burstCount;
    burstTopY = std::min(burstTopY, effect.y);
  }
  shatterLiveCount = stillLive;

  const int cs = std::max(cellSize, 1);
  const int fc = view[0], fr = view[1];
  const int vc = 800 / cs;
  const int nCols = PlayColumns(), nRows = PlayRows();
  // The glow tile and the back frame sit on the arena's top-left corner.
  const int top = rows == 28 ? 0 : 10;
  look.glowX = look.frameX = originX - view[2] + 1;
  look.glowY = look.frameY = (top - fr) * cs - view[3] + originY;
  const int w = gts ? std::clamp(gts->ReadWord(93), 0, cs) : cs / 4;
  const float factor = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
  float yBase = static_cast<float>((rows + 2) * cs - view[3] + originY);
  int mergeLimit = fr + rows + 2;
  const bool overlays = mode == 0 && !sideGameFrame;
  const bool bottomOn = look.bottomBlendOn && look.bottomBlendAlpha > 5;
  const bool topOn = look.topBlendOn && look.topBlendAlpha > 5;

  // The topmost filled row of every column drawn, found once for the frame
  // row by row: a cell's depth in its column's stack (CountColumnCells)
  // follows from it.
  const int c0 = mode == 1 ? 0 : std::max(fc - 2, 0);
  const int c1 = mode == 1 ? nCols - 1 : std::min(fc + vc + 14, nCols - 1);
  thread_local std::vector<int> topFilled;
  if (overlays && c1 >= c0) {
    topFilled.assign(static_cast<size_t>(c1 - c0 + 1), kGridRows);
    int open = c1 - c0 + 1;
    for (int r = 0; r < kGridRows && open > 0; ++r)
      for (int c = c0; c <= c1; ++c)
        if (grid[r][c] != 0 && topFilled[c - c0] == kGridRows) {
          topFilled[c - c0] = r;
          --open;
        }
  }
  auto depth = [&](int r, int c) {
    const int n = std::clamp(r, 0, kGridRows);
    const int top = topFilled[c - c0];
    return top < n ? n - top : 0;
  };

  CellSprite spare;
  for (int r = fr + rows + 2; r >= fr - 2; --r) {
    if (r >= 0 && r < kEffectColumns && rowFallOffsets[r] > 0.0f && r <= mergeLimit) {
      int above = r - 1;
      while (above >= 0 && rowFallOffsets[above] > 0.0f) {
        rowFallOffsets[r] += rowFallOffsets[above];
        rowFallOffsets[above] = 0.0f;
        --above;
      }
      mergeLimit = above;
      float& off = rowFallOffsets[r];
      yBase -= off;
      if (advance) {
        off -= std::min(off / cs + 6.0f, 40.0f) / factor;
        if (off <= 0.0f) off = 0.0f;
      }
    }
    if (r >= 0 && r < nRows) {
      for (int c = c0; c <= c1; ++c) {
        const int32_t v = grid[r][c];
        if (v < 1 || v > 112) continue;
        BOB* bob = blockBobs[v - 1];
        const bool tracked = r < kCellSpriteSide && c < kCellSpriteSide;
        if (!tracked) spare = CellSprite{};  // a cell beyond the records starts afresh
        CellSprite& cell = tracked ? gCellSprites[r * kCellSpriteSide + c] : spare;
        const int x = (c - fc) * cs - view[2] + originX;
        const bool falls = r < kEffectColumns && c < kEffectColumns;
        const int y = static_cast<int>(yBase - (falls ? cellFallOffsets[r][c] : 0.0f));
        if (resetSpeed) cell.animSpeed = 0.0f;
        // Animation: with the arena animated every block shimmers through its
        // sequence; otherwise a settled block rests on position 2.
        SpriteInstance& in = cell.sprite;
        if (in.bob != bob) {
          in = SpriteInstance{};
          in.bob = bob;
        }
        if (animate && !still) {
          in.workFloats[10] += (gts ? gts->animationSpeed : 1.0f) * 0.1f / factor;
          if (in.workFloats[10] >= 1.0f) {
            in.workFloats[10] -= std::floor(in.workFloats[10]);
            in.animIndex = (in.animIndex + 1) % 4;
          }
        } else if (cell.state == 6) {
          in.animIndex = 2;
        }
        in.currFrame = cell.state == 1 && mode == 1 ? cell.savedFrame : BlockFrameAt(bob, in.currAnim, in.animIndex);
        if (HasFrame(bob, in.currFrame)) {
          const Rect dst{x, y, x + cs, y + cs};
          const Rect src{0, 0, bob->width, bob->height};
          s->Blit(&dst, *bob->frames[in.currFrame], &src, plat::kBlitKeySource);
        }
        if (overlays) {
          const int d = depth(r, c);
          const int lx = (c - fc) * cs;
          if (cell.state == 6 && d >= look.topDepth) {
            if (d < look.topDepth + look.bottomDepth && bottomOn)
              PaintTile(look.bottomBlendLayer, &look.painted[0], lx, y, cs, cs, look.bottomBlendTile);
          } else if (topOn) {
            if (cell.state == 1) PaintTile(look.shadowLayer, &look.painted[2], lx, y, cs, cs, look.shadowTile);
            else PaintTile(look.topBlendLayer, &look.painted[1], lx, y, cs, cs, look.topBlendTile);
            // A block sliced by a side contact: its resting picture on the
            // side away from the shape, a shadow on the side toward it.
            if (cell.state == 3) {
              RedrawSlice(bob, in, s, x, y, cs, w, cs);
              PaintTile(look.shadowLayer, &look.painted[2], lx, y, w, cs, look.shadowTile);
            }
            if (cell.state == 2) {
              PaintTile(look.shadowLayer, &look.painted[2], lx + cs - w, y, w, cs, look.shadowTile);
              RedrawSlice(bob, in, s, x, y, cs, 0, cs - w);
            }
          }
          cell.animSpeed = gts ? gts->animationSpeed : 0.0f;
          cell.state = 6;
        }
      }
    }
    yBase -= static_cast<float>(cs);
  }
  // The per-cell pixel bursts of the visited cells (blocks or not), at
  // their cells' places: moved, drawn while they live, and counted.
  const int bc0 = std::max(c0, 0), bc1 = std::min(c1, kEffectColumns - 1);
  const int br0 = std::max(fr - 2, 0), br1 = std::min(fr + rows + 2, kEffectColumns - 1);
  for (int r = br0; r <= br1; ++r) {
    for (int c = bc0; c <= bc1; ++c) {
      PixelBurst& b = cellBursts[r * kEffectColumns + c];
      if (!b.active) continue;
      CellToScreen(&b.originX, &b.originY, r, c);
      if (advance) b.Update(20);
      if (b.active) {
        b.Draw(s, 20);
        burstTopY = std::min(burstTopY, b.originY);
      }
      ++burstCount;
    }
  }
  if (!sideGameFrame) CompositeLayers(s, look, look.layerX);
  return 1;
}

int Arena::DrawColumnOverlays(Surface* surface, int row) {
  PrepareArenaLook(&look);
  Surface* s = surface ? surface : gBackBuffer;
  // The tiles and layers as a whole drawing prepares them.
  look.topBlendTile = PackEmitterColor(look.cycles[kCycleTopBlend].colour);
  look.bottomBlendTile = PackEmitterColor(look.cycles[kCycleBottomBlend].colour);
  look.shadowTile = PackEmitterColor(look.cycles[kCycleShadow].colour);
  look.layerX = originX - view[2];
  ClearLayers(look);
  burstCount = 0;
  burstTopY = 9999;
  if (!s || row < 0 || row >= PlayRows() || !gDrawArenaCells) return 1;
  const int cs = std::max(cellSize, 1);
  const int fc = view[0];
  int x = 0, y = 0;
  CellToScreen(&x, &y, row, fc);
  const bool overlays = !sideGameFrame;
  const bool bottomOn = look.bottomBlendOn && look.bottomBlendAlpha > 5;
  const bool topOn = look.topBlendOn && look.topBlendAlpha > 5;
  const int half = cs / 2;  // the shadow of a sliced block
  const int c0 = std::max(fc - 2, 0), c1 = std::min(fc + 800 / cs + 14, PlayColumns() - 1);
  for (int c = c0; c <= c1; ++c) {
    const int32_t v = grid[row][c];
    if (v < 1 || v > 112 || !blockBobs[v - 1] || !blockBobs[v - 1]->state) continue;
    BOB* bob = blockBobs[v - 1];
    const bool tracked = row < kCellSpriteSide && c < kCellSpriteSide;
    const CellSprite cell = tracked ? gCellSprites[row * kCellSpriteSide + c] : CellSprite{};
    const int cx = (c - fc) * cs - view[2] + originX;
    const bool falls = row < kEffectColumns && c < kEffectColumns;
    const int cy = y - static_cast<int>(falls ? cellFallOffsets[row][c] : 0.0f);
    // The block in the frame it shows now (a record of another block: its
    // resting picture), without moving its animation on.
    const SpriteInstance& in = cell.sprite;
    const int frame = in.bob == bob ? BlockFrameAt(bob, in.currAnim, in.animIndex) : BlockFrameAt(bob, 0, 2);
    const Rect dst{cx, cy, cx + cs, cy + cs}, src{0, 0, bob->width, bob->height};
    if (HasFrame(bob, frame)) s->Blit(&dst, *bob->frames[frame], &src, plat::kBlitKeySource);
    if (!overlays) continue;
    // The overlays of a whole drawing: by the block's depth in its column.
    int top = 0;
    while (top < row && grid[top][c] == 0) ++top;
    const int d = row - top;
    const int lx = (c - fc) * cs;
    if (cell.state == 6 && d >= look.topDepth) {
      if (d < look.topDepth + look.bottomDepth && bottomOn)
        PaintTile(look.bottomBlendLayer, &look.painted[0], lx, cy, cs, cs, look.bottomBlendTile);
    } else if (topOn) {
      if (cell.state == 1) PaintTile(look.shadowLayer, &look.painted[2], lx, cy, cs, cs, look.shadowTile);
      else PaintTile(look.topBlendLayer, &look.painted[1], lx, cy, cs, cs, look.topBlendTile);
      if (cell.state == 3) PaintTile(look.shadowLayer, &look.painted[2], lx, cy, half, cs, look.shadowTile);
      if (cell.state == 2) PaintTile(look.shadowLayer, &look.painted[2], lx + cs - half, cy, half, cs, look.shadowTile);
    }
  }
  if (overlays) CompositeLayers(s, look, look.layerX);
  return 1;
}
