// Block skins: the whole-shape sprites loaded from a style's sheets and the
// 112 block sprites cut out of their rotations.
#include "tumblix/BlockSkins.h"

#include <cstdio>

#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/ShapeSetBitmaps.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/ShapeTemplates.h"

namespace {

// Builds the arena's sprites in a fixed order: old ones are freed, seven whole shapes are filled
// from sheets, blocks are cut out of their quarter-turn frames, and mirrored block copies are made
// from those cuts. A shape has 36 frames, numbered 12 x variant + angle, with three variants and
// twelve angles of 30 degrees. LoadShapeFrames brings four sheet layouts to this one numbering, so
// the sequences, the cutting and UpdateBlockAnimation need not know which layout a style uses.
constexpr int kSheetCellW = 120, kSheetCellH = 100;
// Seven shapes, 112 blocks and the extra shape, stored in that order, so the extra one has index
// 119.
constexpr int kSkinSprites = 7 + 112 + 1;

// Animation sequences of every whole-shape sprite.
const int kSpinSeq[3][12] = {
    {0, 13, 26, 15, 4, 17, 30, 19, 8, 21, 34, 23},
    {12, 25, 14, 3, 16, 29, 18, 7, 20, 33, 22, 11},
    {24, 13, 2, 15, 28, 17, 6, 19, 32, 21, 10, 23},
};
// One row for each quarter turn: the angle stays and the variant runs 0, 1, 2, 1. Row 1 holds
// angle 3 as frames 3, 15 and 27.
const int kRestSeq[4][4] = {{0, 12, 24, 12}, {3, 15, 27, 15}, {6, 18, 30, 18}, {9, 21, 33, 21}};

void ClearFrame(BOB* bob, int frame) {
  if (bob->frames[frame]) bob->frames[frame]->Fill(bob->colorKey, nullptr);
}

// Frame `frame` from sheet cell (cx, cy): copied at full size, or scaled
// from the 120 x 100 cell in small mode.
void LoadCell(BOB* bob, const BitmapFile* bitmap, int frame, int cx, int cy) {
  // The cell mode takes cell numbers, the scaling call pixels. Cells lie 121 x 101 pixels apart
  // behind a one-pixel border, so column 2 starts at 2 x 121 + 1 = 243.
  if (bob->width == kSheetCellW && bob->height == kSheetCellH)
    LoadBobFrame(bob, bitmap, frame, cx, cy, kBobCellMode);
  else
    ScaleBitmapCellIntoBob(bob, bitmap, frame, cx * (kSheetCellW + 1) + 1, cy * (kSheetCellH + 1) + 1,
                           kBobAbsoluteMode, kSheetCellW, kSheetCellH);
}

// Frame `to` = frame `from` turned half a circle, moved by (dx, dy), onto a
// cleared frame; the key stays transparent.
void TurnedCopy(BOB* bob, int from, int to, int dx, int dy) {
  Surface* s = bob->frames[from];
  Surface* d = bob->frames[to];
  if (!s || !d) return;
  d->Fill(bob->colorKey, nullptr);
  const int w = bob->width, h = bob->height;
  for (int y = 0; y < h; ++y) {
    // Rows and columns both run backwards, which makes the half turn. With w = 120 and dx = -20,
    // column 0 lands on 99, while column 100 would land on -1 and is dropped.
    const int ty = h - 1 - y + dy;
    if (ty < 0 || ty >= h) continue;
    const uint16_t* sr = s->Row(y);
    uint16_t* dr = d->Row(ty);
    for (int x = 0; x < w; ++x) {
      const int tx = w - 1 - x + dx;
      if (tx < 0 || tx >= w || sr[x] == bob->colorKey) continue;
      dr[tx] = sr[x];
    }
  }
}

// Fills angles 6..11 of each variant from angles 0..5, so frame 14 gives frame 20. The first six
// must be complete before this runs. The shift depends on the shape: none for shape 0, up for
// shape 1, up and right for shape 2, up and left for the others.
void TurnedHalf(BOB* bob, int shape, int offset) {
  int dx = -offset, dy = -offset;
  if (shape == 0) dx = dy = 0;
  else if (shape == 1) dx = 0;
  else if (shape == 2) dx = offset;
  for (int g = 0; g < 3; ++g)
    for (int j = 0; j < 6; ++j) TurnedCopy(bob, 12 * g + j, 12 * g + 6 + j, dx, dy);
}

// Frame `to` = frame `from` turned by `angle` degrees about (px, py).
void RotatedCopy(BOB* bob, int from, int to, int angle, int px, int py) {
  if (!bob->frames[to]) return;
  ClearFrame(bob, to);
  // DrawBobRotated gets no frame number and draws the sprite's current frame, so that is switched
  // for the call and put back afterwards.
  const int keep = bob->currFrame;
  bob->currFrame = from;
  DrawBobRotated(bob, bob->frames[to], angle, px, py);
  bob->currFrame = keep;
}

// Sequences 0..2 are the spins and 3..6 the rests, one for each quarter turn. UpdateBlockAnimation
// counts on these numbers. A new shape starts in 3, the unturned rest.
void AddShapeSequences(BOB* bob, int speed) {
  for (int s = 0; s < 3; ++s) LoadBobAnimation(bob, s, 12, kSpinSeq[s]);
  for (int s = 0; s < 4; ++s) LoadBobAnimation(bob, 3 + s, 4, kRestSeq[s]);
  SetBobAnimSpeed(bob, speed);
  SetBobAnimation(bob, 3);
}

// Creates a sprite in video memory, or in system memory when that fails.
int CreateSkinBob(BOB* bob, int w, int h, int frames, uint16_t key, bool video) {
  const uint32_t attr = BobAttrMultiAnim | BobAttrVisible;
  if (video && CreateBob(bob, 0, 0, w, h, frames, attr, kVideoMemory, key, 16)) return 1;
  return CreateBob(bob, 0, 0, w, h, frames, attr, kSystemMemory, key, 16);
}

}  // namespace

// Returns 0 without touching a frame when the sheet is not loaded, the sprite has fewer than 36
// frames or the layout is unknown.
int LoadShapeFrames(BOB* bob, const BitmapFile* bitmap, int shape, int layout, int offset) {
  if (!bob || !bitmap || !bitmap->Loaded() || bob->numFrames < 36) return 0;
  switch (layout) {
    case 0:
      // All 36 frames in reading order, four to a row: frame 13 is row 3, column 1.
      for (int r = 0; r < 9; ++r)
        for (int k = 0; k < 4; ++k) LoadCell(bob, bitmap, 4 * r + k, k, r);
      break;
    case 1:
      for (int g = 0; g < 3; ++g)
        for (int j = 0; j < 6; ++j) LoadCell(bob, bitmap, 12 * g + j, j, g);
      TurnedHalf(bob, shape, offset);
      break;
    // The sheet holds one row per shape and two cells per variant, for angles 0 and 3. The angles
    // after each are rotated from it, and TurnedHalf adds the rest. Shape 4, variant 1, second
    // half: column 3, row 4 becomes frame 15, then 16 and 17.
    case 2: {
      int px = 49, py = 40;
      if (shape == 0) px = py = -1;
      else if (shape == 1) px = 59;
      else if (shape == 2) px = 69;
      for (int g = 0; g < 3; ++g) {
        for (int half = 0; half < 2; ++half) {
          const int f = 12 * g + 3 * half;
          LoadCell(bob, bitmap, f, 2 * g + half, shape);
          RotatedCopy(bob, f, f + 1, 330, px, py);
          RotatedCopy(bob, f, f + 2, 300, px, py);
        }
      }
      TurnedHalf(bob, shape, offset);
      break;
    }
    case 3:
      for (int g = 0; g < 3; ++g) {
        for (int j = 0; j < 6; ++j) LoadCell(bob, bitmap, 12 * g + j, j, g);
        // The second half is stored backwards from the sheet's last cell: frame 6 comes from
        // column 5, row 5, and frame 35 from column 0, row 3.
        for (int m = 0; m < 6; ++m) LoadCell(bob, bitmap, 12 * g + 6 + m, 5 - m, 5 - g);
      }
      break;
    default:
      return 0;
  }
  return 1;
}

int Arena::LoadBlockGraphics(int random) {
  // The BOB objects are allocated once and reused by later loads, so the pointers in shapeBobs and
  // blockBobs stay the same when the skin changes.
  if (!skinStore_) {
    skinStore_.reset(new BOB[kSkinSprites]);
    for (int i = 0; i < 7; ++i) shapeBobs[i] = &skinStore_[i];
    for (int i = 0; i < 112; ++i) blockBobs[i] = &skinStore_[7 + i];
    extraShapeBob = &skinStore_[119];
  }
  FreeBlockGraphics();
  const int c = gSmallMode ? 16 : 20;
  // A frame is six cells wide and five high in both modes: 6 x 20 by 5 x 20, or 6 x 16 by 5 x 16.
  const int fw = gSmallMode ? 96 : 120, fh = gSmallMode ? 80 : 100;
  const int count = gBlockStyleCount < 0 ? 0 : (gBlockStyleCount > kMaxBlockStyles ? kMaxBlockStyles : gBlockStyleCount);
  int style = blockStyle;
  if (style < 0 || style >= count) style = 0;
  skinLayout = count > 0 ? static_cast<int32_t>(gStyleFrameLayout[style]) : 0;

  for (BOB* b : blockBobs) {
    if (!CreateBob(b, 0, 0, c, c, 12, BobAttrMultiAnim | BobAttrVisible, kVideoMemory, kBlockKey, 16))
      CreateBob(b, 0, 0, c, c, 12, BobAttrMultiAnim | BobAttrVisible, kSystemMemory, kBlockKey, 16);
  }
  CreateBob(extraShapeBob, 0, 0, fw, fh, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16);

  bool setLoaded = false;
  for (int i = 0; i < 7; ++i) {
    int s = style;
    // Drawn anew for each shape, so one set can mix styles. Layout and key colour are therefore
    // read from s, while skinLayout keeps that of the chosen style.
    if (random == 1 && count > 0) s = plat::Random() % count;
    const bool styled = count > 0;
    const int layout = styled ? static_cast<int>(gStyleFrameLayout[s]) : 0;
    const uint16_t key = styled && gStyleWhiteKey[s] == 1 ? kWhiteSkinKey : 0;
    // At most 63 folder characters and the ten of "shape6.bmp" make 73, which fits with the
    // closing zero.
    char path[96];
    if (layout == 2)
      std::snprintf(path, sizeof path, "shape%d.bmp", i);
    else
      std::snprintf(path, sizeof path, "%.63sshape%d.bmp", styled ? gStyleFolders[s] : "", i);
    BitmapFile sheet;
    if (styled && LoadBitmapFile(&sheet, path) && CreateSkinBob(shapeBobs[i], fw, fh, 36, key, true)) {
      // The turned frames of the half layout move by the cell size; those
      // of the turned-copy layout by 20 pixels in both cell sizes.
      LoadShapeFrames(shapeBobs[i], &sheet, i, layout, layout == 2 ? 20 : c);
      AddShapeSequences(shapeBobs[i], 3);
      continue;
    }
    // No style or an unreadable sheet: the first bitmap set stands in, and
    // when that is missing too the shape stays blank (drawn as nothing).
    if (LoadShapeSet(shapeBobs[i], i, 0, 1, setLoaded ? 0 : 3)) setLoaded = true;
    if (!shapeBobs[i]->state) CreateSkinBob(shapeBobs[i], fw, fh, 36, 0, false);
    SetBobAnimSpeed(shapeBobs[i], 3);
  }
  for (BitmapFile& b : gShapeSetBitmaps) UnloadBitmapFile(&b);

  // Block sprites: frames 0..2 cut from the three variants of each rotation.
  for (int s = 0; s < 7; ++s) {
    BOB* shape = shapeBobs[s];
    for (int r = 0; r < 4; ++r) {
      shape->currFrame = 3 * r;
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
          // A template row holds the four rotations side by side, four columns each: rotation 2,
          // row 1, column 3 is entry 16 + 8 + 3 = 27. An entry of 0 is an empty cell; others are
          // block numbers counted from 1.
          const uint32_t v = gShapeTemplates[s][y * 16 + r * 4 + x];
          if (v < 1 || v > 112) continue;
          BOB* block = blockBobs[v - 1];
          int sx = 0, sy = 0;
          BlockCutOrigin(s, r, y, x, c, &sx, &sy);
          for (int k = 0; k < 3; ++k) {
            // Variant k of quarter turn r: r = 1 and k = 2 give frame 27.
            Surface* src = shape->frames[3 * r + 12 * k];
            Surface* dst = block->frames[k];
            if (!src || !dst) continue;
            dst->Fill(kBlockKey, nullptr);
            for (int py = 0; py < c; ++py) {
              if (sy + py < 0 || sy + py >= src->Height()) continue;
              const uint16_t* sr = src->Row(sy + py);
              uint16_t* dr = dst->Row(py);
              for (int px = 0; px < c; ++px) {
                // Pixels in the shape's key are skipped, leaving the kBlockKey fill. Shapes may
                // have different keys, but the blocks all share one.
                if (sx + px < 0 || sx + px >= shape->width || sr[sx + px] == shape->colorKey) continue;
                dr[px] = sr[sx + px];
              }
            }
          }
        }
      }
    }
    shape->currFrame = 0;
  }
  static const int kBlockSeq0[4] = {0, 1, 2, 1};
  for (BOB* b : blockBobs) {
    LoadBobAnimation(b, 0, 4, kBlockSeq0);
    SetBobAnimSpeed(b, 3);
  }
  // Mirrors frames 0..2, so it has to follow the cutting.
  BuildBlockOutlines();
  for (BOB* b : shapeBobs) {
    BuildBobFrameCache(b);
    b->currFrame = 0;
  }
  gTitleShapesStyle = -1;
  return 1;
}

// Fills frames 3..11 of each block with mirrored copies of frames 0..2 and gives each mirroring
// its own sequence, 1..3. Sprites that were not created are passed over.
int Arena::BuildBlockOutlines() {
  static const int kSeq[3][4] = {{3, 4, 5, 4}, {6, 7, 8, 7}, {9, 10, 11, 10}};
  for (BOB* b : blockBobs) {
    if (!b || !b->state) continue;
    b->x = b->y = 0;
    for (int k = 0; k < 3; ++k) {
      Surface* src = b->frames[k];
      const Rect r{0, 0, b->width, b->height};
      const int mirrors[3] = {1, 3, 2};  // horizontal, both axes, vertical
      for (int m = 0; m < 3; ++m) {
        // Mirroring m takes the three frames from 3 x (m + 1): m = 1 and k = 2 give frame 8.
        Surface* dst = b->frames[3 * (m + 1) + k];
        if (!src || !dst) continue;
        dst->Fill(b->colorKey, nullptr);
        BlitMirrored(src, dst, r, r, mirrors[m]);
      }
    }
    for (int s = 0; s < 3; ++s) LoadBobAnimation(b, 1 + s, 4, kSeq[s]);
  }
  return 1;
}

// Destroys only sprites whose state is set, so it can run before the first load. The BOB objects
// themselves stay in skinStore_.
int Arena::FreeBlockGraphics() {
  for (BOB* b : shapeBobs)
    if (b && b->state) DestroyBob(b);
  for (BOB* b : blockBobs)
    if (b && b->state) DestroyBob(b);
  if (extraShapeBob && extraShapeBob->state) DestroyBob(extraShapeBob);
  // The title shapes may share the freed frames: they are built again
  // before they are drawn next.
  gTitleShapesStyle = -1;
  return 1;
}

int Arena::UpdateBlockAnimation(BOB* sprite) {
  if (!sprite) return 0;
  const int f = sprite->currFrame;
  // Switches the sequence without a visible jump: the index is set to where the current frame
  // stands in the new list, or to 0 if it is not there.
  auto place = [sprite](int seq, int mode) {
    sprite->currAnim = seq;
    sprite->workInts[0] = mode;
    const int32_t* list = seq >= 0 && seq < kBobMaxAnimations ? sprite->animations[seq] : nullptr;
    sprite->animIndex = 0;
    for (int i = 0; list && list[i] >= 0 && i < 16; ++i)
      if (list[i] == sprite->currFrame) {
        sprite->animIndex = i;
        break;
      }
  };
  // Mode 7 is the spin and 6 the rest. A frame off the quarter turns also counts as spinning, and
  // a sprite in mode 7 stays in this branch until its mode is changed elsewhere.
  if (sprite->workInts[0] == 7 || f % 3 != 0) {
    int seq = -1;
    // Picks the spin that contains the current quarter-turn frame. Frames 15 and 21 are also in
    // spin 2, but spin 0 is tested first. Frames 9 and 27 are in none, so the sequence is left
    // alone.
    if (f == 0 || f == 15 || f == 30 || f == 21) seq = 0;
    else if (f == 12 || f == 3 || f == 18 || f == 33) seq = 1;
    else if (f == 24 || f == 6) seq = 2;
    if (seq >= 0) place(seq, 7);
    SetBobAnimSpeed(sprite, 6);
  } else {
    // Dividing by 3 and taking the remainder by 4 drops the variant: frame 18 gives 6, then 2, so
    // sequence 5.
    place(3 + (f / 3) % 4, 6);
    const float speed = settings ? settings->animationSpeed : 0.0f;
    SetBobAnimSpeed(sprite, static_cast<int>(2.0f * speed + 3.0f));
  }
  return 1;
}
