#pragma once
// A runtime stack of the Cardforge games and gin rummy: one pile of cards on
// the card table, laid out as a fan, a stacked pile or a waterfall, with the
// hit tests, the card moves between stacks and the slide of a moving stack.
#include <cstdint>

#include "engine/Bob.h"
#include "platform/Rect.h"
#include "tablegames/piles/CascadeSprite.h"

constexpr int kStackCards = 416;
constexpr int kStackAttributes = 50;
// Runtime stacks of a definition, and the moving stacks after them.
constexpr int kCardforgeStacks = 160;
constexpr int kCardforgeMovingStacks = 10;
// Fan steps beyond this are held to it (a table is 800 pixels wide).
constexpr int32_t kMaxFanStep = 1000;

// The attribute words that play reads.
enum CardforgeAttribute : int {
  kAttrWaterfall = 0,
  kAttrCardsFromDeal = 1,
  kAttrDeckRecycle = 2,
  kAttrDrawStackBox = 3,
  kAttrTopBorder = 4,
  kAttrSideBorder = 5,
  kAttrMaxCards = 6,
  kAttrStackPlay = 7,
  kAttrDuplicates = 8,
  kAttrGrabAll = 9,
  kAttrStackId = 10,
};

// Stack types.
constexpr int32_t kStackRegular = 0, kStackDeck = 1, kStackDiscard = 2, kStackFoundation = 3;

// Face modes of the card moves: 1 face up, 2 face down, others keep the flag.
constexpr int32_t kFaceKeep = 0, kFaceUp = 1, kFaceDown = 2;

struct CardforgeStack {
  float x = 0, y = 0;
  int32_t drawX = 0, drawY = 0;
  int32_t dealIndex[kStackCards] = {};  // per card, bottom first, its shoe slot
  int32_t cardIds[kStackCards] = {};    // per card, bottom first, its card id
  int32_t count = 0;
  CascadeSprite depthSprite;
  int32_t stacked = 0;
  int32_t homeX = 0, homeY = 0;
  int32_t source = 0;
  int32_t fanDx = 0, fanDy = 10;
  int32_t originX = 0, originY = 0;
  int32_t width = 60, height = 100;
  int32_t hitX = 0, hitY = 0;
  int32_t homingStepX = 0, homingStepY = 0;
  float vx = 0, vy = 0;
  float drift = 0;
  int32_t recordWord12 = 0;  // carried from the stack record, never read
  int32_t attributes[kStackAttributes] = {};
  int32_t extraAttributes[kStackAttributes] = {};
  int32_t type = kStackRegular;
  int32_t recordWord420 = 0;  // carried from the stack record, never read
  int32_t* faceUpFlags = nullptr;  // the card table's face-up flags of the shoe slots
  int32_t faceUpOnDeal = -1;
  int32_t collision = 0;

  int Width() const { return width; }
  int Height() const { return height; }
  // 1 when card i shows its face (a stack without a shoe shows every card).
  bool FaceUp(int i) const;
  // Applies a face mode to card i.
  void SetFace(int i, int32_t faceMode);
  // The first card of the fan walk: cards below it lie in the depth run.
  int FanStart() const;

  // Is a card of this stack under the probe stack's box (or the pointer
  // sprite)? 1 with the card index (-1: the place of an empty stack), else 0.
  int HitTest(const CardforgeStack& probe, int32_t* index, int32_t faceDown);
  int HitTestPointer(const BOB* pointer, int32_t* index, int32_t faceDown);
  // The box in which a press is on card `index` (-1: the place of the empty
  // stack), as the hit tests try it: a stack without a fan the top card at
  // its origin, a fanned one its top card whole and each card under it from
  // the depth run on the step the next leaves showing; empty where the hit
  // tests pass a card over (face down under the top, unless faceDown).
  plat::Rect PressBox(int32_t index, int32_t faceDown) const;
  // Every card onto the destination: order 0 bottom first, 1 top first
  // (reversed), any other order nothing.
  int MoveAllCards(CardforgeStack* destination, int32_t order, int32_t faceMode);
  int MoveOneCard(CardforgeStack* destination, int32_t index, int32_t faceMode);
  // The source's top card goes in at index; the cards from index up move up.
  int InsertCardFrom(CardforgeStack* source, int32_t index, int32_t faceMode);
  // Cards from..count-1, bottom first, onto the destination's top.
  int MoveCardRange(CardforgeStack* destination, int32_t from, int32_t faceMode);
  // Card index to position 0. Returns 0.
  int BringToFront(int32_t index);
  // One frame of motion toward the target: 1 while moving, 0 on arrival.
  int SlideToward(const CardforgeStack& target, int32_t wander, float kick, float speedX, float speedY);

 private:
  int HitRects(int (*overlap)(const void*, int, int, int, int), const void* probe, int32_t* index,
               int32_t faceDown);
};

// The cards of a stack that a press takes, for the press record: each card
// the hit tests try, under the stack's name, but none that Ctrl+A's overlay
// over the table lies over (TableOverlay.h); and the card (as the hit test
// answered it) that took a press.
void NoteStackCards(const char* name, const CardforgeStack& stack, int32_t faceDown);
void NoteStackCardTaken(const char* name, const CardforgeStack& stack, int32_t index, int32_t faceDown);

// All of the source's cards onto the destination, bottom first; flags kept.
int AppendStackCards(CardforgeStack* source, CardforgeStack* destination);
// Sorts card ids in place: key 0 ascending value, 1 descending suit.
int SortCardIds(int32_t* ids, int n, int32_t key);

// Shuffles the stack's cards, each keeping its deal index; the count stays.
// Returns 1.
int ShuffleStack(CardforgeStack* stack);
