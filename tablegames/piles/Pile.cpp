// The piles: their layouts, measurements, hit tests, moves and slides.
#include "tablegames/piles/Pile.h"

#include <algorithm>

#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "tablegames/CardTable.h"

// Lays out, measures, hit-tests and moves piles of card ids. Layout turns x and y into the place
// of each card and leaves that of the last one in drawX and drawY, which the press box of a
// stacked pile reads, so such a pile must be laid out before it is hit-tested. Overlaps and
// SlideToward work from x and y instead. Cards change piles only through MoveCardsTo, which
// carries their deal indexes along.
int32_t gSmallCardExtraWidth = 0;

namespace {

int Sc(double v) { return static_cast<int>(v * gUiScale); }

// Keeps a count within the 52 entries of the pile's arrays before it is used as a loop bound.
int Clamped(int32_t n) { return std::clamp(n, 0, kPileCards); }

// Puts a card's piece at a pixel point (the cell it lies in and the offset
// inside that cell) and draws it there.
void PlaceAndDraw(Card* cards, int32_t id, int px, int py) {
  if (id < 0 || id >= kCardRecords) return;
  Player& piece = cards[id].piece;
  const int cell = std::max(1, Sc(20));
  // At scale 1 a px of 678 gives column 33 and subX 18. The cell is at least 1, so a tiny scale
  // cannot divide by zero.
  piece.column = px / cell;
  piece.row = py / cell;
  piece.subX = px % cell;
  piece.subY = py % cell;
  piece.pixelX = px;
  piece.pixelY = py;
  gCardTable.DrawCardSprite(id, px, py);
}

bool FaceUp(const Card* cards, int32_t id) {
  // Unknown ids count as face up and so take a full fan step.
  if (!cards || id < 0 || id >= kCardRecords) return true;
  return cards[id].faceUp != 0;
}

void RunStack(CascadeSprite& s, int x, int y, int steps, int vx) {
  s.startX = x;
  s.startY = y;
  s.step = steps;
  // With no increment the run has exactly the given number of copies, however often the pile is
  // drawn.
  s.stepInc = 0;
  s.scaled = 0;
  s.movePeriod = 3;
  SetBobVelocity(&s.sprite, vx, 1);
  s.Update();
}

}  // namespace

int PileCardWidth() { return gFullSizeCards ? Sc(60) : Sc(54) + gSmallCardExtraWidth; }
int PileCardHeight() { return gFullSizeCards ? Sc(100) : Sc(90); }

int Pile::Layout(Card* cards, int selected, int reverse) {
  if (!cards) return 1;
  const int n = Clamped(count);
  drawX = static_cast<int>(x);
  drawY = static_cast<int>(y);
  if (n == 0) {
    frame.DrawBox(drawX, drawY, 3, 5);
    return 1;
  }
  if (reverse) {
    // Other layouts draw nothing in reverse.
    if (layoutType != kPileFanned) return 1;
    float offX = 0, offY = 0;
    bool moved = false;
    for (int i = n - 1; i >= 0; --i) {
      const float target = y + offY;
      // A card may step past its target and is set back on the next call: from 95 toward 100 at
      // speed factor 1 it is drawn at 104, then at 100. sliding ends on the first call in which no
      // card moved.
      if (sliding && target > slideY[i]) {
        slideY[i] += 9.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
        moved = true;
      } else {
        slideY[i] = target;
      }
      const int px = static_cast<int>(x + offX);
      PlaceAndDraw(cards, cardIds[i], px, static_cast<int>(slideY[i]));
      if (i == selected) PlaceAndDraw(cards, kCardBlank, px, static_cast<int>(target));
      const bool up = FaceUp(cards, cardIds[i]);
      offX += up ? fanDx : (fanDx >> 1);
      offY += up ? fanDy : (fanDy >> 1);
    }
    if (!moved) sliding = 0;
    return 1;
  }
  if (layoutType == kPileDrawThree) {
    // Cards under the top three become plain copies: a pile of five draws a run of two, then cards
    // 2, 3 and 4. With three or fewer the run is empty and the cards start at the pile's corner.
    const int shown = std::min(n, 3);
    RunStack(stackSprite, drawX, drawY, n - shown, 1);
    drawX = stackSprite.lastX;
    drawY = stackSprite.lastY;
  }
  int offX = 0, offY = 0;
  for (int i = 0; i < n; ++i) {
    const int32_t id = cardIds[i];
    if (layoutType == kPileStacked) {
      // Only the top card of a stacked pile is drawn, at the end of the run standing for the
      // pile's height.
      if (i != n - 1) continue;
      RunStack(stackSprite, static_cast<int>(x), static_cast<int>(y), n, -1);
      drawX = stackSprite.lastX;
      drawY = stackSprite.lastY;
      PlaceAndDraw(cards, id, drawX, drawY);
      if (selected >= 0) PlaceAndDraw(cards, kCardBlank, drawX, drawY);
    } else if (layoutType == kPileFanned) {
      drawX = static_cast<int>(x + offX);
      drawY = static_cast<int>(y + offY);
      PlaceAndDraw(cards, id, drawX, drawY);
      if (i == selected) PlaceAndDraw(cards, kCardBlank, drawX, drawY);
      const bool up = FaceUp(cards, id);
      offX += up ? fanDx : (fanDx >> 1);
      offY += up ? fanDy : (fanDy >> 1);
    } else if (layoutType == kPileDrawThree) {
      if (i < n - 3) continue;
      PlaceAndDraw(cards, id, drawX, drawY);
      // Not stepping after the last card leaves drawX and drawY on the top card.
      if (i != n - 1) {
        drawX += fanDx;
        drawY += fanDy;
      }
    }
  }
  return 1;
}

int Pile::Overlaps(const Pile& other) const {
  return RectsOverlap(static_cast<int>(x), static_cast<int>(y), Width(), Height(),
                      static_cast<int>(other.x), static_cast<int>(other.y), other.Width(), other.Height());
}

namespace {

int Measure(const Pile& p, int card, int32_t fan) {
  if (p.layoutType == kPileStacked) return card;
  if (p.layoutType != kPileFanned) return 0;
  if (fan == 0) return card;
  // The first and last cards count whole and each one between adds its fan step, halved when face
  // down. Faces are read from gCards, as the callers pass no cards.
  const int n = Clamped(p.count);
  int size = card;
  for (int k = 1; k <= n - 1; ++k) {
    if (k == n - 1) size += card;
    else size += FaceUp(gCards, p.cardIds[k]) ? fan : (fan >> 1);
  }
  return size;
}

}  // namespace

int Pile::Width() const { return Measure(*this, PileCardWidth(), fanDx); }
int Pile::Height() const { return Measure(*this, PileCardHeight(), fanDy); }

bool Pile::CardPressBox(int i, const Card* cards, int allowFaceDown, plat::Rect* box) const {
  // Press boxes use the full 60 x 100 size, even where the drop rectangle is measured with small
  // cards.
  const int w = Sc(60), h = Sc(100);
  const int n = Clamped(count);
  if (n == 0) {
    *box = plat::Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + w, static_cast<int>(y) + h};
    return i == -1;
  }
  if (i < 0 || i >= n) return false;
  if (layoutType == kPileStacked) {
    *box = plat::Rect{drawX, drawY, drawX + w, drawY + h};
    return i == n - 1;
  }
  float offY = 0;
  // Adds up the steps of the cards below, as the fanned layout does, so the box follows the drawn
  // card. With a fan of 15, two face-down cards and one face-up card put card 3 at 7 + 7 + 15 =
  // 29.
  for (int k = 0; k < i; ++k) offY += FaceUp(cards, cardIds[k]) ? fanDy : (fanDy >> 1);
  const bool up = FaceUp(cards, cardIds[i]);
  const bool top = i == n - 1;
  const int cardStep = up ? fanDy : (fanDy >> 1);
  const int rx = static_cast<int>(x), ry = static_cast<int>(y + offY);
  *box = plat::Rect{rx, ry, rx + w, ry + (top ? h : cardStep)};
  return up || allowFaceDown || top;
}

plat::Rect Pile::PressBox(int i, const Card* cards, int allowFaceDown) const {
  plat::Rect box{};
  return CardPressBox(i, cards, allowFaceDown, &box) ? box : plat::Rect{};
}

int Pile::HitTest(const BOB* sprite, int32_t* outIndex, const Card* cards, int allowFaceDown) {
  const int n = Clamped(count);
  if (n > 0 && layoutType != kPileStacked) layoutType = kPileFanned;
  // Goes from the bottom card up and the first hit wins, so a sprite touching two strips picks the
  // lower card. An empty pile is tried as -1.
  for (int i = n == 0 ? -1 : 0; i < std::max(n, 1); ++i) {
    plat::Rect r{};
    if (!CardPressBox(i, cards, allowFaceDown, &r)) continue;
    if (BobOverlapsRect(sprite, r.left, r.top, r.right - r.left, r.bottom - r.top)) {
      if (outIndex) *outIndex = i;
      return 1;
    }
  }
  return 0;
}

int Pile::MoveCardsTo(Pile* dest, int start) {
  const int n = Clamped(count);
  if (!dest || dest == this || start < 0 || start >= n) return 1;
  int d = Clamped(dest->count);
  const int room = kPileCards - d;
  const int moving = std::min(n - start, room);
  for (int i = 0; i < moving; ++i) {
    dest->cardIds[d] = cardIds[start + i];
    dest->dealIndexes[d] = dealIndexes[start + i];
    ++d;
  }
  dest->count = d;
  // Cards that found no room stay on this pile, closed up.
  for (int i = start + moving; i < n; ++i) {
    cardIds[i - moving] = cardIds[i];
    dealIndexes[i - moving] = dealIndexes[i];
  }
  count = n - moving;
  return 1;
}

int Pile::Clear() {
  // The ids, position and layout remain, so the pile can be filled again without being set up
  // anew.
  count = 0;
  return 1;
}

int Pile::SlideToward(const Pile& target) {
  const float step = 30.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
  // Each axis stops exactly on its target, which the equality test below relies on. From 100
  // toward 160 in steps of 30 it reads 130, then 160, and that second call already returns 0 if
  // the other axis is there too.
  auto axis = [&](float& v, float t) {
    if (v > t) v = std::max(v - step, t);
    else if (v < t) v = std::min(v + step, t);
  };
  axis(x, target.x);
  axis(y, target.y);
  return (x == target.x && y == target.y) ? 0 : 1;
}
