// The runtime stack's hit tests, card moves and slide.
#include "tablegames/CardforgeStack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/PressRecord.h"
#include "tablegames/Card.h"
#include "tablegames/TableOverlay.h"

namespace {

struct ProbeRect {
  int x, y, w, h;
};

// Fits RectsOverlap to the callback of HitRects. The probe is an untyped pointer, so this function
// must be paired with a ProbeRect, and OverlapsBob with a BOB.
int OverlapsRect(const void* probe, int x, int y, int w, int h) {
  const auto* p = static_cast<const ProbeRect*>(probe);
  return RectsOverlap(p->x, p->y, p->w, p->h, x, y, w, h);
}

int OverlapsBob(const void* probe, int x, int y, int w, int h) {
  return BobOverlapsRect(static_cast<const BOB*>(probe), x, y, w, h);
}

// Makes a count usable as an array bound: -3 gives 0, and a count above kStackCards gives
// kStackCards.
int ClampCount(int32_t n) { return std::clamp<int32_t>(n, 0, kStackCards); }

// Movement is divided by this: at a factor of 2 a step of 30 becomes 15. A zero or negative factor
// gives 1, which keeps the division valid.
float SpeedDivisor() { return gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f; }

}  // namespace

// The face belongs to the card's deal slot, not to its place in the stack, so a moved card keeps
// its face if its dealIndex moves with it and both stacks use the same flags. Without flags, or
// with an index or slot out of range, the card counts as face up.
bool CardforgeStack::FaceUp(int i) const {
  if (!faceUpFlags || i < 0 || i >= kStackCards) return true;
  const int32_t slot = dealIndex[i];
  if (slot < 0 || slot >= kStackCards) return true;
  return faceUpFlags[slot] != 0;
}

// A mode other than kFaceUp and kFaceDown leaves the flag as it is.
void CardforgeStack::SetFace(int i, int32_t faceMode) {
  if (!faceUpFlags || i < 0 || i >= kStackCards) return;
  const int32_t slot = dealIndex[i];
  if (slot < 0 || slot >= kStackCards) return;
  if (faceMode == kFaceUp) faceUpFlags[slot] = 1;
  if (faceMode == kFaceDown) faceUpFlags[slot] = 0;
}

// The first card the fan shows: 10 cards with a waterfall of 3 give 7, so cards 7 to 9 are tried.
// A waterfall of 0 or less, or one not below the count, shows them all.
int CardforgeStack::FanStart() const {
  const int32_t n = attributes[kAttrWaterfall];
  return n > 0 && n < count ? count - n : 0;
}

namespace {

// A box of the hit tests: its corner and size as they are tried, and
// whether the card is tried at all.
struct TriedBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool tried = false;
};

}  // namespace

// The walk the hit tests and the press boxes share: card i's box.
static TriedBox CardBox(const CardforgeStack& s, int i, int32_t faceDown) {
  const int cw = static_cast<int>(60 * gUiScale), ch = static_cast<int>(100 * gUiScale);
  // A covered card shows its full size across the fan and one step along it: with fanDx 0, fanDy
  // 20 and scale 1 its box is 60 by 20 face up and 60 by 10 face down.
  const int ew = s.fanDx == 0 ? cw : 0, eh = s.fanDy == 0 ? ch : 0;
  const int n = ClampCount(s.count);
  // An empty stack still offers one card-sized box, at its own position and under index -1, so
  // that it can be hit.
  if (n == 0) return TriedBox{static_cast<int>(s.x), static_cast<int>(s.y), cw, ch, i == -1};
  if (i < s.FanStart() || i >= n) return {};
  if (s.fanDx == 0 && s.fanDy == 0) return TriedBox{s.originX, s.originY, cw, ch, i == n - 1};
  int ox = 0, oy = 0;
  // The offset is summed card by card because a face-down card advances by half a step: with a
  // step of 20 and faces up, down, up, the third card lies at 20 + 10 = 30.
  for (int k = s.FanStart(); k < i; ++k) {
    const bool up = s.FaceUp(k);
    ox += up ? s.fanDx : s.fanDx >> 1;
    oy += up ? s.fanDy : s.fanDy >> 1;
  }
  const bool up = s.FaceUp(i);
  const int sx = up ? s.fanDx : s.fanDx >> 1, sy = up ? s.fanDy : s.fanDy >> 1;
  if (i == n - 1) return TriedBox{s.originX + ox, s.originY + oy, cw, ch, true};
  return TriedBox{s.originX + ox, s.originY + oy, sx + ew, sy + eh, up || faceDown != 0};
}

plat::Rect CardforgeStack::PressBox(int32_t index, int32_t faceDown) const {
  const TriedBox b = CardBox(*this, index, faceDown);
  if (!b.tried) return {};
  return plat::Rect{b.x, b.y, b.x + b.w, b.y + b.h};
}

int CardforgeStack::HitRects(int (*overlap)(const void*, int, int, int, int), const void* probe,
                             int32_t* index, int32_t faceDown) {
  const int n = ClampCount(count);
  const int first = n == 0 ? -1 : fanDx == 0 && fanDy == 0 ? n - 1 : FanStart();
  // The max gives an empty stack its single round: n is 0 and first is -1, so only i = -1 runs.
  for (int i = first; i < std::max(n, first + 1); ++i) {
    const TriedBox b = CardBox(*this, i, faceDown);
    if (!b.tried || !overlap(probe, b.x, b.y, b.w, b.h)) continue;
    // The lowest overlapping index wins. A miss leaves *index, hitX and hitY unchanged.
    if (index) *index = i;
    hitX = b.x;
    hitY = b.y;
    return 1;
  }
  return 0;
}

void NoteStackCards(const char* name, const CardforgeStack& stack, int32_t faceDown) {
  if (!PressRecordOn()) return;
  const int n = ClampCount(stack.count);
  // Starts at 0, not at FanStart: cards that are not tried pass an empty rectangle.
  for (int i = n == 0 ? -1 : 0; i < n; ++i) NoteTablePressable(name, "", stack.PressBox(i, faceDown), &stack);
}

void NoteStackCardTaken(const char* name, const CardforgeStack& stack, int32_t index, int32_t faceDown) {
  if (PressRecordOn()) NotePressTaken(name, "", stack.PressBox(index, faceDown), &stack);
}

int CardforgeStack::HitTest(const CardforgeStack& probe, int32_t* index, int32_t faceDown) {
  const ProbeRect r{static_cast<int>(probe.x), static_cast<int>(probe.y), probe.width, probe.height};
  return HitRects(OverlapsRect, &r, index, faceDown);
}

int CardforgeStack::HitTestPointer(const BOB* pointer, int32_t* index, int32_t faceDown) {
  if (!pointer) return 0;
  return HitRects(OverlapsBob, pointer, index, faceDown);
}

int CardforgeStack::MoveAllCards(CardforgeStack* destination, int32_t order, int32_t faceMode) {
  if (!destination || destination == this || (order != 0 && order != 1)) return 1;
  const int n = ClampCount(count);
  for (int k = 0; k < n && destination->count < kStackCards; ++k) {
    // Order 0 keeps the sequence and order 1 turns it round: cards a, b, c arrive as c, b, a.
    const int i = order == 0 ? k : n - 1 - k;
    SetFace(i, faceMode);
    const int d = ClampCount(destination->count);
    destination->cardIds[d] = cardIds[i];
    destination->dealIndex[d] = dealIndex[i];
    destination->count = d + 1;
  }
  count = 0;
  return 1;
}

int CardforgeStack::MoveOneCard(CardforgeStack* destination, int32_t index, int32_t faceMode) {
  const int n = ClampCount(count);
  if (!destination || destination == this || index < 0 || index >= n ||
      destination->count >= kStackCards) {
    return 1;
  }
  // The refusals come before this, so a card that stays behind does not have its face changed.
  SetFace(index, faceMode);
  const int d = ClampCount(destination->count);
  destination->cardIds[d] = cardIds[index];
  destination->dealIndex[d] = dealIndex[index];
  destination->count = d + 1;
  // Closes the gap without changing the order. Ids and deal slots must shift together, or cards
  // would take on each other's faces.
  for (int i = index; i + 1 < n; ++i) {
    cardIds[i] = cardIds[i + 1];
    dealIndex[i] = dealIndex[i + 1];
  }
  count = n - 1;
  return 1;
}

int CardforgeStack::InsertCardFrom(CardforgeStack* source, int32_t index, int32_t faceMode) {
  const int n = ClampCount(count);
  if (!source || source == this || source->count <= 0 || n >= kStackCards) return 1;
  index = std::clamp(index, 0, n);
  SetFace(index, faceMode);
  // Shifts from the top down so that no entry is overwritten before it is copied. With index equal
  // to n nothing shifts and the card goes on the end.
  for (int i = n; i > index; --i) {
    cardIds[i] = cardIds[i - 1];
    dealIndex[i] = dealIndex[i - 1];
  }
  const int top = ClampCount(source->count) - 1;
  cardIds[index] = source->cardIds[top];
  dealIndex[index] = source->dealIndex[top];
  count = n + 1;
  source->count = top;
  return 1;
}

int CardforgeStack::MoveCardRange(CardforgeStack* destination, int32_t from, int32_t faceMode) {
  const int n = ClampCount(count);
  if (!destination || destination == this || from < 0 || from >= n) return 1;
  for (int i = from; i < n && destination->count < kStackCards; ++i) {
    SetFace(i, faceMode);
    const int d = ClampCount(destination->count);
    destination->cardIds[d] = cardIds[i];
    destination->dealIndex[d] = dealIndex[i];
    destination->count = d + 1;
  }
  count = from;
  return 1;
}

int CardforgeStack::BringToFront(int32_t index) {
  const int n = ClampCount(count);
  if (index <= 0 || index >= n) return 0;
  const int32_t id = cardIds[index], slot = dealIndex[index];
  // Rotates cards 0 to index by one: a, b, c, d with index 2 become c, a, b, d.
  for (int i = index; i > 0; --i) {
    cardIds[i] = cardIds[i - 1];
    dealIndex[i] = dealIndex[i - 1];
  }
  cardIds[0] = id;
  dealIndex[0] = slot;
  return 0;
}

// Moves the stack by one step and returns 1 while the slide goes on, 0 once it is home or its
// cards meet the target's box. With wander the stack first coasts on vx and vy and then homes;
// without it, it homes at once.
int CardforgeStack::SlideToward(const CardforgeStack& target, int32_t wander, float kick, float speedX,
                                float speedY) {
  const float s = SpeedDivisor();
  const float screenW = 800 * gUiScale, screenH = 600 * gUiScale;
  // A kick replaces vx in each call that passes one, so the speed can only decay if later calls
  // pass 0.
  if (kick != 0) vx = kick;
  if (x < 0) {
    x = 0;
    vx = -vx;
  }
  if (y < 0) {
    y = 0;
    vy = -vy;
  }
  if (x > screenW) {
    vx = -vx;
    x = screenW;
  }
  if (y > screenH) {
    vy = -vy;
    y = screenH;
  }
  bool homing = wander == 0;
  if (wander) {
    const int tvx = static_cast<int>(vx), tvy = static_cast<int>(vy);
    // The coast ends when both speeds, cut to ints, lie within -1 to 1, or when drift passes 60,
    // which from 0 takes about 75 calls at a divisor of 1.
    if ((tvx >= -1 && tvx <= 1 && tvy >= -1 && tvy <= 1) || drift > 60) {
      homing = true;
      // Worked out anew in each such call, so the stack slows as it nears: 120 away gives 20, 60
      // away gives 10. When both fall below 5 they become 5, or the division would end at 0 and
      // stop the stack short.
      homingStepX = std::abs(static_cast<int>(target.x - x)) / 6;
      homingStepY = std::abs(static_cast<int>(target.y - y)) / 6;
      if (homingStepX < 5 && homingStepY < 5) homingStepX = homingStepY = 5;
    }
  }
  if (homing) {
    float stepX = 30, stepY = 30;
    if (speedX != 0 || speedY != 0) {
      stepX = static_cast<float>(static_cast<int>(speedX));
      stepY = static_cast<float>(static_cast<int>(speedY));
    }
    if (wander) {
      stepX = static_cast<float>(homingStepX);
      stepY = static_cast<float>(homingStepY);
    }
    // Clamping to h prevents overshoot and lets the exact comparison with the target's home come
    // true: from 95 to 100 with a step of 30 the result is 100, not 125.
    const auto home = [s](float& p, float h, float step) {
      if (h < p) p = std::max(h, p - step / s);
      else if (h > p) p = std::min(h, p + step / s);
    };
    home(x, static_cast<float>(target.homeX), stepX);
    home(y, static_cast<float>(target.homeY), stepY);
    // The hit test sees the cards where the last layout drew them.
    CardforgeStack& self = *this;
    int32_t ignored = 0;
    const ProbeRect box{static_cast<int>(target.x), static_cast<int>(target.y), target.width, target.height};
    // An empty stack is not stopped by the overlap and goes on to the target's home.
    if (self.HitRects(OverlapsRect, &box, &ignored, 1) && count > 0) return 0;
    if (x == static_cast<float>(target.homeX) && y == static_cast<float>(target.homeY)) return 0;
    return 1;
  }
  // Speed falls to 1 or -1 and no further, which is slow enough to end the coast.
  const auto decay = [s](float& v) {
    if (v > 1) v = std::max(1.0f, v - 0.5f / s);
    else if (v < -1) v = std::min(-1.0f, v + 0.5f / s);
  };
  decay(vx);
  decay(vy);
  drift += 0.8f / s;
  x += vx / s;
  y += vy / s;
  return 1;
}

int AppendStackCards(CardforgeStack* source, CardforgeStack* destination) {
  if (!source || !destination || source == destination) return 1;
  return source->MoveAllCards(destination, 0, kFaceKeep);
}

// Exchange sort over all ordered pairs: key 0 gives ascending values, key 1 descending suits.
// Values 5, 9, 2 become 9, 5, 2, then 5, 9, 2, then 2, 5, 9. The inner loop must start at 0: from
// i + 1 the same comparisons would give the opposite order.
int SortCardIds(int32_t* ids, int n, int32_t key) {
  if (!ids || n < 1) return 1;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (key == 0 && CardValueOf(ids[j]) > CardValueOf(ids[i])) std::swap(ids[i], ids[j]);
      if (key == 1 && CardSuitOf(ids[j]) < CardSuitOf(ids[i])) std::swap(ids[i], ids[j]);
    }
  }
  return 1;
}
