// Laying out and drawing the Cardforge stacks: fans, stacked piles and
// waterfalls, and the outline boxes of the definition's stacks.
#include <algorithm>

#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "tablegames/CardTable.h"

namespace {

// Layout draws a stack's cards and, in the same pass, records where the pile starts, where its
// last card lies and how large it is. The outline pass reads that size back. PlayCardforgeFrame
// draws the outlines before it lays out the stacks, so each box uses the size left by the previous
// layout.
constexpr uint16_t kOutlineColour = 0xBDF7;  // a light slate rim

// A one-pixel rectangle outline on the back buffer.
void DrawOutline(int x, int y, int w, int h) {
  if (!gBackBuffer || w <= 0 || h <= 0) return;
  const Rect edges[4] = {
      {x, y, x + w, y + 1}, {x, y + h - 1, x + w, y + h}, {x, y, x + 1, y + h}, {x + w - 1, y, x + w, y + h}};
  for (const Rect& r : edges) FillSurface(gBackBuffer, kOutlineColour, &r);
}

// Runs a stack's depth sprite from (x, y) for `steps` steps with the given
// velocity; returns the run's last position.
void RunDepth(CardforgeStack* s, BOB* partner, int x, int y, int steps, int vx, int vy, int* endX, int* endY) {
  CascadeSprite& c = s->depthSprite;
  c.partner = partner;
  c.startX = x;
  c.startY = y;
  c.step = steps;
  c.stepInc = 0;
  c.scaled = 0;
  c.movePeriod = 3;
  SetBobVelocity(&c.sprite, vx, vy);
  if (partner) SetBobVelocity(partner, vx, vy);
  c.StepTrail();
  *endX = c.lastX;
  *endY = c.lastY;
}

}  // namespace

void CardTable::LayoutStack(CardforgeStack* s, int32_t h, int32_t skip, int32_t refused, int32_t faceDown) {
  if (!s) return;
  const auto drawCard = [this, faceDown](const CardforgeStack& st, int i, int px, int py) {
    const int32_t id = st.cardIds[i];
    if (id < 0 || id > 51) return;
    const int32_t was = cards[id].faceUp;
    // The shared card record is borrowed for one draw: nonzero faceDown hides the face whatever
    // the stack says, and the old value is put back afterwards.
    cards[id].faceUp = st.FaceUp(i) && faceDown == 0 ? 1 : 0;
    DrawCardSprite(id, px, py);
    cards[id].faceUp = was;
  };
  s->drawX = s->homeX = s->originX = static_cast<int>(s->x);
  s->drawY = s->homeY = s->originY = static_cast<int>(s->y);
  int boxW = 60, boxH = 100;
  const int n = std::clamp(s->count, 0, kStackCards);
  if (n == 0) {
    if (refused) DrawCardSprite(kCardRedOverlay, s->drawX, s->drawY);
    s->width = boxW;
    s->height = boxH;
    return;
  }
  const int32_t shown = s->attributes[kAttrWaterfall];
  const bool waterfall = shown > 0;
  // With 10 cards and a waterfall of 3, start is 7: cards 0 to 6 become a depth pile and 7 to 9
  // fan out from its end. With fewer cards than the waterfall shows, start is negative and all of
  // them fan.
  const int start = waterfall ? n - shown : 0;
  if (skip) {
    s->width = boxW;
    s->height = boxH;
    return;
  }
  BOB* partner = &cardSprites[kCardBack];
  int ox = 0, oy = 0;
  for (int i = 0; i < n; ++i) {
    if (s->stacked) {
      // A stacked pile shows only its top card, so the last pass does all the work and any h from
      // 0 up highlights that card.
      if (i != n - 1) continue;
      int ex = 0, ey = 0;
      RunDepth(s, partner, s->drawX, s->drawY, n, -1, 1, &ex, &ey);
      s->drawX = s->homeX = s->originX = ex;
      s->drawY = s->homeY = s->originY = ey;
      drawCard(*s, i, ex, ey);
      if (h >= 0) DrawCardSprite(refused ? kCardRedOverlay : kCardBlank, ex, ey);
      continue;
    }
    if (i < start) {
      if (i == 0) {
        int ex = 0, ey = 0;
        RunDepth(s, partner, static_cast<int>(s->x), static_cast<int>(s->y), std::min(start, 25), 1, 1, &ex, &ey);
        s->drawX = s->homeX = s->originX = ex;
        s->drawY = s->homeY = s->originY = ey;
      }
      continue;
    }
    int px = 0, py = 0;
    if (waterfall) {
      px = s->drawX + ox;
      py = s->drawY + oy;
    } else {
      px = static_cast<int>(s->x + ox);
      py = static_cast<int>(s->y + oy);
    }
    s->homeX = px;
    s->homeY = py;
    drawCard(*s, i, px, py);
    if (i == h) DrawCardSprite(refused ? kCardRedOverlay : kCardBlank, px, py);
    const bool up = s->FaceUp(i);
    // A face-down card takes half the step: fanDy 20 moves the next card 10 down.
    const int sx = up ? s->fanDx : s->fanDx >> 1, sy = up ? s->fanDy : s->fanDy >> 1;
    ox += sx;
    oy += sy;
    // The last card's step adds nothing to the box. Three cards with fanDy 20, the first face
    // down, give 100 + 10 + 20 = 130.
    if (i != n - 1) {
      boxW += sx;
      boxH += sy;
    }
  }
  s->width = boxW;
  s->height = boxH;
}

void CardTable::DrawStackOutlines() {
  CardforgeStack& moving = Moving();
  for (int i = 0; i < StackCount(); ++i) {
    const CardforgeStack& s = stacks[i];
    if (s.attributes[kAttrDrawStackBox] == 1) continue;
    // The first empty stack ends the whole pass, unless the moving cards came from it; that one
    // keeps its box while they are away.
    if (definition.deleteEmptyStacks == 1 && s.count == 0 && !(moving.count > 0 && moving.source == i)) return;
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    if (s.count > 0) {
      const int side = s.attributes[kAttrSideBorder], top = s.attributes[kAttrTopBorder];
      DrawOutline(x - side, y - top, s.width + 2 * side, s.height + 2 * top);
    } else {
      DrawOutline(x, y, s.width, s.height);
    }
  }
}
