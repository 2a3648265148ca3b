// Black hole on the classic card screen.
#include "tablegames/patience/BlackHole.h"

#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"

// Runs black hole from a phase number: Reset empties the piles and asks for a deal, Deal lays out
// the hole and the fans, and Play handles the frames after that. RunClassicGame gets these steps
// as hooks, and they all share gBlackHole. A clicked card leaves its fan for the flying pile and
// joins the hole only when its slide ends.
BlackHoleState gBlackHole;

namespace {

int U(double v) { return ClassicUnits(v); }

const char* const kBlackHoleRules[] = {
    "the goal of black hole is to remove all of the cards from the",
    "table. the card in the center is the playing card.",
    "only the cards at the top of the stacks can be removed.",
    "a card can be removed when it is one value higher or lower",
    "then the playing card, whatever its suit.",
    "on an ace a king or a two can be played.",
};

constexpr ClassicLook kBlackHoleLook{6, 4, 2, true, false, false, 480, true, kBlackHoleRules, 6};

void ClearAll(CardTable& t, BlackHoleState& b) {
  t.DropMovingPiles();
  for (Pile& f : b.fans) f.Clear();
  b.hole.Clear();
  b.flying.Clear();
  b.hovered = -1;
}

void Reset(CardTable& t) {
  ClearAll(t, gBlackHole);
  gBlackHole.screen.phase = 1;
}

// The ace of spades is drawn out of the shuffled deck before the fans are dealt, so it cannot land
// in one. The hole's card and 17 fans of 3 use up all 52 cards.
void Deal(CardTable& t) {
  BlackHoleState& b = gBlackHole;
  ClearAll(t, b);
  t.ShuffleDeck(1);
  b.hole.x = U(370);
  b.hole.y = U(250);
  b.hole.layoutType = kPileStacked;
  b.hole.stackSprite.Start(0, 0, &t.cardSprites[kCardBack]);
  int32_t ace = -1;
  t.DrawMatchingCard(&ace, kCardAce, kSuitSpade);
  if (ace >= 0) b.hole.cardIds[b.hole.count++] = ace;
  b.hole.drawX = static_cast<int>(b.hole.x);
  b.hole.drawY = static_cast<int>(b.hole.y);
  for (int f = 0; f < 17; ++f) {
    Pile& fan = b.fans[f];
    int x = 0, y = 0;
    BlackHoleFanPlace(f, &x, &y);
    fan.x = U(x);
    fan.y = U(y);
    fan.layoutType = kPileFanned;
    fan.fanDx = U(10);
    fan.fanDy = 0;
    for (int k = 0; k < 3; ++k) t.DealCardToPile(&fan);
  }
  b.flying.layoutType = kPileFanned;
  b.screen.phase = 2;
}

void Play(CardTable& t) {
  BlackHoleState& b = gBlackHole;
  // 1. The fan whose top card lies under the pointer (where the last
  // frame's layout drew it).
  auto topCard = [](const Pile& fan) { return Rect{fan.drawX, fan.drawY, fan.drawX + U(60), fan.drawY + U(100)}; };
  b.hovered = -1;
  for (int f = 0; f < 17; ++f) {
    const Pile& fan = b.fans[f];
    if (fan.count <= 0) continue;
    NoteTablePressable("fan", "", topCard(fan), &fan);
    // The first fan found under the pointer keeps the hover.
    if (b.hovered < 0 && PointerOn(topCard(fan))) b.hovered = f;
  }
  // 2. The fans and the hole.
  for (int f = 0; f < 17; ++f) b.fans[f].Layout(t.cards, f == b.hovered ? b.fans[f].count - 1 : -1, 0);
  b.hole.Layout(t.cards, -1, 0);
  // 3. A click on a fitting top card sends it flying.
  if (b.hovered >= 0 && b.flying.count == 0 && ClassicClick(b.screen) && b.hole.count > 0) {
    Pile& fan = b.fans[b.hovered];
    NotePressTaken("fan", "", topCard(fan), &fan);
    // Reached only while no card is flying. The hole's top changes when a flight ends, so a second
    // click on the way would be judged against the old card.
    const int32_t h = t.cards[b.hole.cardIds[b.hole.count - 1]].value;
    const int32_t v = t.cards[fan.cardIds[fan.count - 1]].value;
    if (BlackHoleFits(h, v)) {
      b.flying.Clear();
      b.flying.x = static_cast<float>(fan.drawX);
      b.flying.y = static_cast<float>(fan.drawY);
      fan.MoveCardsTo(&b.flying, fan.count - 1);
      TakeClassicClick(b.screen);
    }
  }
  // 4. The flight to the hole.
  if (b.flying.count > 0) {
    // SlideToward gives 0 on arrival.
    if (b.flying.SlideToward(b.hole) == 0) b.flying.MoveCardsTo(&b.hole, 0);
    else b.flying.Layout(t.cards, -1, 0);
  }
}

}  // namespace

void BlackHoleFanPlace(int f, int* x, int* y) {
  static const int kRows[4][5] = {
      {150, 260, 370, 480, 590}, {150, 260, 480, 590, 0}, {150, 260, 480, 590, 0}, {205, 315, 425, 535, 0}};
  static const int kFirst[5] = {0, 5, 9, 13, 17};
  // Finds the last row whose first fan is not past f: fan 10 lies in row 2 (9 to 12) at index 1,
  // so x is 260 and y is 330.
  int row = 0;
  while (row < 3 && f >= kFirst[row + 1]) ++row;
  const int i = f - kFirst[row];
  if (x) *x = kRows[row][i < 5 ? i : 0];
  if (y) *y = 90 + 120 * row;
}

// Values run from 2 to 14 and close into a ring: on a king (13) fit 14 and 12, on an ace 2 and 13,
// on a two 3 and 14.
bool BlackHoleFits(int32_t h, int32_t v) {
  const int32_t up = h == kCardAce ? 2 : h + 1;
  const int32_t down = h == 2 ? kCardAce : h - 1;
  return v == up || v == down;
}

int CardTable::PlayBlackHole(int32_t mode) {
  static const ClassicHooks kHooks{Reset, Reset, Deal, Play, nullptr, 1};
  return RunClassicGame(*this, gBlackHole.screen, kBlackHoleLook, kHooks, mode);
}
