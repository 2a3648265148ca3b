#pragma once
// A card pile of the card table: where it lies, the cards it holds (ids,
// bottom first) with the shoe positions they were dealt from, and how it
// spreads, draws, measures and hit-tests them and hands them on.
#include <cstdint>

#include "engine/Bob.h"
#include "engine/BoxFrames.h"
#include "platform/Rect.h"
#include "tablegames/piles/CascadeSprite.h"

struct Card;

// Layout types: fanned, stacked (the top card on a stack of backs) and
// draw-three (the top three fanned on a stack).
constexpr int32_t kPileFanned = 4, kPileStacked = 5, kPileDrawThree = 6;
constexpr int kPileCards = 52;

struct Pile {
  // The empty pile's outline draws with the edge sprites.
  constexpr Pile() { frame.SetEdgeBobs(); }

  float x = 0, y = 0;            // the first card's top-left corner, in pixels
  int32_t drawX = 0, drawY = 0;  // where the latest layout drew its last card
  int32_t dealIndexes[kPileCards] = {};
  int32_t cardIds[kPileCards] = {};
  float slideY[kPileCards] = {};
  float pulseOpacity[kPileCards] = {};
  int32_t pulseStep[kPileCards] = {};
  int32_t count = 0;
  int32_t handMarks[5] = {};
  int32_t layoutType = kPileFanned;
  int32_t sliding = 0;
  CascadeSprite stackSprite;
  BoxFrames frame;  // the outline of the empty pile
  int32_t fanDx = 0, fanDy = 10;

  // Draws the pile: selected marks that card with the highlight (-1 none);
  // reverse lays a fanned pile out from its top card down, letting the
  // cards slide into place. Returns 1.
  int Layout(Card* cards, int selected, int reverse);
  // 1 when the two piles' drop rectangles overlap.
  int Overlaps(const Pile& other) const;
  // The drop rectangle's size.
  int Width() const;
  int Height() const;
  // 1 and the card's index (-1 for the empty pile, count - 1 for a stacked
  // pile) when the sprite lies on a card of the pile; face-down cards are
  // skipped unless allowFaceDown is set. A pile that is neither empty nor
  // stacked becomes fanned.
  int HitTest(const BOB* sprite, int32_t* outIndex, const Card* cards, int allowFaceDown);
  // The box in which a press is on card i (-1: the place of the empty
  // pile), as the hit test tries it: a stacked pile's top card where the
  // layout drew it, a fanned pile's top card whole and each card under it
  // the strip that the next leaves showing; empty where the hit test passes
  // a card over (a face-down card under the top one, unless allowFaceDown).
  plat::Rect PressBox(int i, const Card* cards, int allowFaceDown) const;

 private:
  // The box of card i as the hit test walks the pile, and whether it is tried.
  bool CardPressBox(int i, const Card* cards, int allowFaceDown, plat::Rect* box) const;

 public:
  // Appends cards start .. count - 1 to dest, as many as dest has room for,
  // and keeps the rest. Returns 1.
  int MoveCardsTo(Pile* dest, int start);
  int Clear();
  // One step toward the target's position: 1 while moving, 0 once there.
  int SlideToward(const Pile& target);
  // Rates the first five cards as a poker hand: 1 royal flush .. 8 two
  // pair, -1 none; handMarks marks the cards that make the hand.
  int EvaluatePokerHand();
};

// The width and height of one card as the piles measure it (60 x 100, or
// the small faces), and as they draw and hit-test it (always 60 x 100).
int PileCardWidth();
int PileCardHeight();
extern int32_t gSmallCardExtraWidth;
