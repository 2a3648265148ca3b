// The cascade: copies of a sprite stepping away from a start point, redrawn
// whole every frame so that the owner only sets how many steps it has.
#include "tablegames/piles/CascadeSprite.h"

#include <algorithm>

#include "engine/BobDraw.h"
#include "engine/Display.h"

namespace {

// Draws a run of sprite copies by putting the bob back at its start point on each call and walking
// it by its velocity, so a frame depends on step and not on the frame before. Start sets defaults
// that owners may then override. Update and StepTrail leave the place of the last copy in lastX
// and lastY, where an owner can put its top card.
constexpr int kMaxEdgeLines = 100;
constexpr int kMoveLineLimit = 30;  // no move once this many lines are recorded

struct EdgeLine {
  int x, top, bottom;
};

// A vertical white line, cut to the surface.
void DrawVerticalLine(uint16_t* mem, int32_t pitch, int w, int h, const EdgeLine& l) {
  if (l.x < 0 || l.x >= w) return;
  const int top = std::max(l.top, 0), bottom = std::min(l.bottom, h - 1);
  if (top > bottom) return;
  DrawLine16(l.x, top, l.x, bottom, 0xFFFF, mem, pitch);
}

}  // namespace

void CascadeSprite::Start(int row, int column, const BOB* source) {
  // The old clone must be destroyed before the sprite is overwritten, or its state could no longer
  // be reached.
  if (sprite.state) DestroyBob(&sprite);
  sprite = BOB{};
  if (source && source->state) CloneBob(source, &sprite);
  SetBobVelocity(&sprite, 0, 7);
  SetBobAnimSpeed(&sprite, 0);
  step = 0;
  stepInc = 1;
  startX = column * 20;
  startY = row * 20;
  scaled = 0;
  movePeriod = 10;
  lastX = startX;
  lastY = startY;
}

void CascadeSprite::Update() {
  SetBobPosition(&sprite, startX, startY);
  step += stepInc;
  lastX = startX;
  lastY = startY;
  edgeLines = 0;
  const int w = sprite.width, h = sprite.height;
  int dw = w, dh = h;
  const int period = movePeriod > 0 ? movePeriod : 1;
  // Picks the starting parity so that, in short runs, the topmost group of copies gets edge lines
  // and the groups below alternate. With step 7 and period 3, p starts at 1 and copies 0 to 2 and
  // 6 are lined.
  int p = (step / period) % 2 == 0 ? 1 : 0;
  if (step % period == 0) p = (p + 1) % 2;
  EdgeLine lines[kMaxEdgeLines];
  int recorded = 0;
  for (int i = 0; i < step; ++i) {
    // Copies between moves are drawn on the same spot, which keeps tall stacks low: 24 copies at
    // period 3 move only at i = 0, 3, 6, 9, 12 and 18.
    if ((i < 13 || i % 6 == 0) && recorded < kMoveLineLimit && i % period == 0) {
      MoveBob(&sprite);
      dw = static_cast<int>(dw + i * 0.6);
      dh += i;
      ++p;
    }
    if (sprite.state && gBackBuffer) {
      if (scaled) DrawBobScaled(&sprite, dw, dh, gBackBuffer, 0);
      else DrawBob(&sprite, gBackBuffer);
    }
    lastX = sprite.x;
    lastY = sprite.y;
    if (p % 2 == 0 && step > 1 && recorded < kMaxEdgeLines) {
      // The line goes on the side the run moves away from, where the lower copies show.
      const int x = sprite.xv > 0 ? sprite.x : sprite.x + w;
      lines[recorded++] = EdgeLine{x, sprite.y, sprite.y + h - 3};
    }
  }
  edgeLines = recorded;
  if (recorded == 0 || !gBackBuffer) return;
  int32_t pitch = 0;
  uint16_t* mem = LockSurface(gBackBuffer, &pitch);
  if (!mem) return;
  for (int k = 0; k < recorded; ++k) {
    DrawVerticalLine(mem, pitch, gBackBuffer->Width(), gBackBuffer->Height(), lines[k]);
  }
  UnlockSurface(gBackBuffer);
}

void CascadeSprite::StepTrail() {
  SetBobPosition(&sprite, startX, startY);
  if (partner) SetBobPosition(partner, startX, startY);
  step += stepInc;
  lastX = startX;
  lastY = startY;
  int n = 0;
  for (int i = 0; i < step && n < 34; ++i) {
    if (i < 13 || i % 8 == 0) ++n;
  }
  // Chosen so that q is even at the last copy, which makes this sprite and not the partner end the
  // run.
  int q = n % 2 == 0 ? 1 : 0;
  for (int k = 0; k < n; ++k) {
    if (q % 2 == 0) {
      MoveBob(&sprite);
      MoveBob(partner);
    } else {
      MoveBob(partner);
      MoveBob(&sprite);
    }
    // Leaving here keeps lastX and lastY at the copy before, as this one is not drawn.
    if (partner && partner->x <= 0) break;
    const BOB* shown = q % 2 == 0 ? &sprite : partner;
    if (shown && shown->state && gBackBuffer) DrawBob(shown, gBackBuffer);
    lastX = sprite.x;
    lastY = sprite.y;
    ++q;
  }
}

void CascadeSprite::Stop() {
  if (sprite.state) DestroyBob(&sprite);
  sprite = BOB{};
  step = 0;
  stepInc = 1;
}
