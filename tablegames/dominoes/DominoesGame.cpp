// The dominoes table's bones and sprites: the set, the art, drawing a bone,
// the drop zones under a dragged bone and the slide of a played bone.
#include "tablegames/dominoes/DominoesGame.h"

#include <algorithm>
#include <cmath>

#include "engine/Bitmap.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"

// ChooseBone carries both counters from one call to the next, so its matador play depends on
// earlier turns. An odd A makes it stop at the first end a bone fits. B alternates how a matador
// is laid: even leaves pipB open at the matched end, odd records end 0 and pipA.
int32_t DominoesGame::matadorCountA = 0;
int32_t DominoesGame::matadorCountB = 0;

namespace {

int Sc(double v) { return static_cast<int>(v * gUiScale); }

bool Lies(int32_t orientation) { return orientation == 1 || orientation == 3; }

// One sprite of `frames` cells of a picture already in the scratch bitmap; a
// missing picture leaves the frames blank.
void MakeSprite(BOB* bob, int x, int y, int cellW, int cellH, int frames, const int* cx, const int* cy,
                uint16_t key) {
  // Freeing the old sprite first lets LoadArt run again on sprites that are already made.
  DestroyBob(bob);
  CreateBobFromBitmap(bob, x, y, cellW, cellH, Sc(cellW), Sc(cellH), key, frames, cx, cy);
}

}  // namespace

int DominoesGame::LoadArt() {
  // The bones and the back: key black, the colour outside each rounded bone.
  artMissing = 0;
  // The scratch bitmap is shared, so whatever an earlier loader left in it goes first.
  UnloadBitmapFile(&gScratchBitmap);
  LoadBitmapFile(&gScratchBitmap, "ZelArt/dominos/dominosV.bmp");
  if (!gScratchBitmap.Loaded()) artMissing = 1;
  for (int i = 0; i < kBoneCount; ++i) {
    const int cx[2] = {i, i}, cy[2] = {0, 1};
    MakeSprite(&bones[i].vertical, 0, 0, 40, 60, 2, cx, cy, 0);
  }
  UnloadBitmapFile(&gScratchBitmap);
  LoadBitmapFile(&gScratchBitmap, "ZelArt/dominos/dominosH.bmp");
  if (!gScratchBitmap.Loaded()) artMissing = 1;
  for (int i = 0; i < kBoneCount; ++i) {
    // This sheet is turned against the vertical one: the bone picks the row and the frame picks
    // the column.
    const int cx[2] = {0, 1}, cy[2] = {i, i};
    MakeSprite(&bones[i].horizontal, 0, 0, 60, 40, 2, cx, cy, 0);
  }
  {
    // The back sits in the row after the last bone of this same sheet, so it must be cut before
    // the unload below.
    const int cx[1] = {0}, cy[1] = {kBoneCount};
    MakeSprite(&backSprite, 0, 0, 60, 40, 1, cx, cy, 0);
  }
  UnloadBitmapFile(&gScratchBitmap);
  // The pass/draw button, keyed black like the bones.
  LoadBitmapFile(&gScratchBitmap, "ZelArt/dominos/d_buttons.bmp");
  if (!gScratchBitmap.Loaded()) artMissing = 1;
  {
    const int cx[2] = {0, 0}, cy[2] = {0, 1};
    MakeSprite(&buttonSprite, Sc(670), Sc(560), 128, 35, 2, cx, cy, 0);
  }
  UnloadBitmapFile(&gScratchBitmap);
  int i = 0;
  // Starting b at a gives each pair once with pipA <= pipB: index 0 is 0-0, 6 is 0-6, 7 is 1-1 and
  // 27 is 6-6. The picture cells above use the same index, so this order must match the sheets.
  for (int a = 0; a <= 6; ++a) {
    for (int b = a; b <= 6; ++b, ++i) {
      bones[i].pipA = a;
      bones[i].pipB = b;
    }
  }
  return 1;
}

void DominoesGame::ReleaseArt() {
  for (Bone& b : bones) {
    DestroyBob(&b.horizontal);
    DestroyBob(&b.vertical);
  }
  DestroyBob(&backSprite);
  DestroyBob(&buttonSprite);
  DestroyBob(&exitButton);
  DestroyBob(&playersPanel);
  DestroyBob(&lineSprite);
}

int DominoesGame::IsDoublet(int bone) const {
  if (bone < 0 || bone >= kBoneCount) return 0;
  return bones[bone].pipA == bones[bone].pipB ? 1 : 0;
}

int32_t DominoesGame::HandCount(int player) const {
  if (player < 0 || player >= kMaxDominoPlayers) return 0;
  return std::clamp(handCounts[player], 0, kBoneCount);
}

// Gives -1 for a slot outside the hand or a stored value that is no bone; callers test for that
// before indexing bones.
int32_t DominoesGame::HandBone(int player, int slot) const {
  if (slot < 0 || slot >= HandCount(player)) return -1;
  const int32_t b = hands[player][slot];
  return b >= 0 && b < kBoneCount ? b : -1;
}

void DominoesGame::DrawBone(int bone, int faceDown) {
  if (bone < 0 || bone >= kBoneCount) return;
  Bone& b = bones[bone];
  BOB* sprite = nullptr;
  int frame = 0;
  if (faceDown) {
    sprite = &backSprite;
  } else {
    switch (b.orientation) {
      case 0: sprite = &b.vertical; frame = 0; break;
      case 1: sprite = &b.horizontal; frame = 1; break;
      case 2: sprite = &b.vertical; frame = 1; break;
      default: sprite = &b.horizontal; frame = 0; break;
    }
  }
  SetBobPosition(sprite, b.x, b.y);
  // The dragged bone's hit test reads the sprites of both axes where it was drawn.
  SetBobPosition(Lies(b.orientation) ? &b.horizontal : &b.vertical, b.x, b.y);
  // The clamp keeps the frame inside sprites with fewer frames, and gives 0 when there are none.
  sprite->currFrame = std::min(frame, std::max(sprite->numFrames - 1, 0));
  if (sprite->state) DrawBob(sprite, gBackBuffer);
}

// Returns the first end, in index order, whose zone the selected bone's sprite overlaps, or -1. It
// tests the position DrawBone last set, so the bone must be drawn after it moves.
int DominoesGame::FindDropEnd() {
  if (endCount <= 0) return -1;
  const int32_t d = HandBone(currentPlayer, selectedSlot);
  if (d < 0) return -1;
  const Bone& dragged = bones[d];
  const BOB* sprite = Lies(dragged.orientation) ? &dragged.horizontal : &dragged.vertical;
  for (int e = 0; e < std::min(endCount, kMaxLayoutEnds); ++e) {
    const LayoutEnd& end = ends[e];
    // The zone stands tall beside a lying end bone and lies beside a standing one.
    const bool tall = end.bone < 0 || end.bone >= kBoneCount || Lies(bones[end.bone].orientation);
    const int w = tall ? 100 : 140, h = tall ? 140 : 100;
    if (BobOverlapsRect(sprite, end.dropX, end.dropY, w, h)) return e;
  }
  return -1;
}

int DominoesGame::SlideBone() {
  if (lastPlayed < 0 || lastPlayed >= kBoneCount) return 0;
  Bone& b = bones[lastPlayed];
  // The step shrinks as the speed factor grows: a factor of 2 gives 15 a call, and a factor of
  // zero or less counts as 1.
  const double step = 30.0 / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
  auto toward = [step](int32_t v, int32_t target) -> int32_t {
    // Limiting to the target stops an overshoot: from 100 towards 80 with a step of 30, 70 becomes
    // 80.
    if (v > target) return static_cast<int32_t>(std::max<double>(std::trunc(v - step), target));
    if (v < target) return static_cast<int32_t>(std::min<double>(std::trunc(v + step), target));
    return v;
  };
  b.x = toward(b.x, b.targetX);
  b.y = toward(b.y, b.targetY);
  // The axes move independently, so the slide reports 1 until both have arrived.
  return b.x == b.targetX && b.y == b.targetY ? 0 : 1;
}

// A doublet counts once. When ChooseBone scores a bone still in the hand, that bone is counted
// too: leaving 5 open with 3-5 while also holding 5-5 counts 2.
int32_t DominoesGame::CountCarrying(int player, int pip) const {
  int32_t n = 0;
  for (int s = 0; s < HandCount(player); ++s) {
    const int32_t b = HandBone(player, s);
    if (b >= 0 && (bones[b].pipA == pip || bones[b].pipB == pip)) ++n;
  }
  return n;
}

void DominoesGame::RemoveFromHand(int slot) {
  const int cur = currentPlayer;
  const int count = HandCount(cur);
  if (slot < 0 || slot >= count) return;
  // Closes the gap and shifts the later bones left with it. Removing slot 1 of 4 moves slots 2 and
  // 3 to 1 and 2, so slot numbers taken before the call no longer hold for them.
  for (int s = slot; s + 1 < count; ++s) {
    hands[cur][s] = hands[cur][s + 1];
    const int32_t b = hands[cur][s];
    if (b >= 0 && b < kBoneCount) bones[b].x -= 61;
  }
  hands[cur][count - 1] = -1;
  handCounts[cur] = count - 1;
}
