// Spades on the classic card screen.
#include "tablegames/spades/Spades.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"
#include "tablegames/piles/CardLists.h"

// Plays two-handed spades in two phases, with RunClassicGame calling in through the hooks of
// PlaySpades. Building lets the sides take turns at the deck until each holds thirteen cards, and
// Tricks then plays them out; SpadesFrame picks the phase and starts the next hand-building after
// a finished game. turn is 1 for the player and 2 for the computer, and trickStep goes from lead
// (1) to reply (2) to result (3). The suit counts must be kept in step with the hands, because
// they decide whether a player's reply is allowed.
SpadesState gSpades;

namespace {

int U(double v) { return ClassicUnits(v); }

const char* const kSpadesRules[] = {
    "spades is played by two: you against the computer.",
    "first both build a hand of thirteen cards. take the card",
    "shown with accept, or throw it away and take the next one",
    "blind with take next. then thirteen tricks are played.",
    "whoever leads may play any card. the other must follow",
    "the suit led when he can; when he cannot he may play any",
    "card, and a spade trumps any card of another suit.",
    "the higher card of the suit led wins the trick, and a",
    "spade lead is beaten only by a higher spade. the winner",
    "leads next; whoever takes more tricks wins the game.",
};

// The closing 10 equals the number of lines in kSpadesRules and must change with them.
constexpr ClassicLook kSpadesLook{0, 1, 2, false, true, false, 450, false, kSpadesRules, 10};

// The order a sorted hand shows its suits in: diamonds, clubs, hearts, spades.
constexpr int32_t kSuitOrder[4] = {kSuitDiamond, kSuitClub, kSuitHeart, kSuitSpade};

// Ids outside the deck, such as the -1 of an empty place, give value 0 here and suit -1 below, so
// callers can pass them without a check of their own.
int32_t Value(const CardTable& t, int32_t id) { return id >= 0 && id < 52 ? t.cards[id].value : 0; }
int32_t Suit(const CardTable& t, int32_t id) { return id >= 0 && id < 52 ? t.cards[id].suit : -1; }

// A card face up, or its back.
void DrawFace(CardTable& t, int32_t id, int x, int y, bool faceUp) {
  // Lets Tricks draw the lead and reply places while they hold -1.
  if (id < 0 || id >= 52) return;
  if (faceUp) {
    t.cards[id].faceUp = 1;
    t.DrawCardSprite(id, x, y);
  } else {
    t.DrawCardSprite(kCardBack, x, y);
  }
}

void CountSuits(const CardTable& t, const int32_t* hand, int count, int32_t* suits) {
  for (int s = 0; s < 4; ++s) suits[s] = 0;
  for (int k = 0; k < count; ++k) {
    const int32_t s = Suit(t, hand[k]);
    if (s >= 0) ++suits[s];
  }
}

// Called for each card that leaves a hand, after CountSuits has set the starting numbers. The
// count stops at zero.
void DropSuit(const CardTable& t, int32_t* suits, int32_t id) {
  const int32_t s = Suit(t, id);
  if (s >= 0 && s < 4 && suits[s] > 0) --suits[s];
}

// A hand sorted: grouped by suit (diamonds, clubs, hearts, spades, each in
// the order held), then each group from the ace down.
void SortHand(const CardTable& t, int32_t* hand, int count) {
  // Room for a full hand; the loops stop at thirteen cards.
  int32_t grouped[13];
  int n = 0, start = 0;
  for (int32_t suit : kSuitOrder) {
    for (int k = 0; k < count && n < 13; ++k)
      if (Suit(t, hand[k]) == suit) grouped[n++] = hand[k];
    // Sorts only the group just added, from start to n, so the suits stay in their order.
    SortCardRange(t.cards, start, n - start, grouped, 0);
    start = n;
  }
  // Cards of no suit (none in a dealt hand) keep their place at the end.
  for (int k = 0; k < count && n < 13; ++k)
    if (Suit(t, hand[k]) < 0) grouped[n++] = hand[k];
  for (int k = 0; k < n; ++k) hand[k] = grouped[k];
}

// The computer's lead: its highest card that is not a spade, its highest
// spade when it holds nothing else.
int ComputerLead(CardTable& t, const int32_t* hand, int count) {
  // The first call leaves spades out. A negative result means the hand holds nothing else, so the
  // second call can choose among all cards.
  const int k = t.ChooseCard(hand, count, -1, 1, 0, kSuitSpade);
  return k >= 0 ? k : t.ChooseCard(hand, count, -1, 1, 0, -1);
}

// The computer's reply: the lowest card of the led suit that beats the
// lead, else its lowest card of that suit; without it, its lowest spade,
// else its lowest card.
int ComputerReply(CardTable& t, const int32_t* hand, int count, int32_t leadId) {
  // Each call runs only if those before it found nothing. Against a nine of hearts, a hand with
  // the four, jack and king of hearts plays the jack; with only the four and six it gives up the
  // four.
  const int32_t led = Suit(t, leadId);
  int k = -1;
  if (led >= 0) k = t.ChooseCard(hand, count, led, 0, Value(t, leadId), -1);
  if (k < 0 && led >= 0) k = t.ChooseCard(hand, count, led, 0, 0, -1);
  if (k < 0) k = t.ChooseCard(hand, count, kSuitSpade, 0, 0, -1);
  if (k < 0) k = t.ChooseCard(hand, count, -1, 0, 0, -1);
  return k;
}

// Wipes the games won and lost and the trick totals too, unlike the restart in SpadesFrame, which
// keeps them.
void ResetSpades(CardTable& t, SpadesState& s) {
  s.screen.phase = 1;
  s.dealStep = 0;
  s.gameResult = 0;
  s.gameOver = 0;
  s.gamesWon = s.gamesLost = 0;
  s.playerTrickTotal = s.cpuTrickTotal = 0;
  s.playerTricks = s.cpuTricks = 0;
  t.stepTimer = 0;
}

void DrawSpadesPanel(CardTable& t, const SpadesState& s) {
  if (!t.frontEnd) return;
  BitmapFont& font = t.frontEnd->font;
  const int top = ClassicPanelTop(t);
  const ClassicPanelWriter panel{font, top};
  panel.Text("hands won", 30, 50, 22);
  panel.Text("hands lost", 180, 50, 22);
  panel.Text("games won", 330, 50, 22);
  panel.Text("games lost", 480, 50, 22);
  // What the panel calls hands are the tricks of the current game; the totals at the right cover
  // the finished games.
  panel.Number(s.playerTricks, 80, 10, 30);
  panel.Number(s.cpuTricks, 230, 10, 30);
  panel.Number(s.gamesWon, 380, 10, 30);
  panel.Number(s.gamesLost, 530, 10, 30);
  // While a result stands, it takes the place of the totals.
  if (s.gameResult == 0) {
    panel.Text("your hands", 630, 15, 15);
    panel.Text("cpu hands", 630, 50, 15);
    panel.Number(s.playerTrickTotal, 740, 13, 18);
    panel.Number(s.cpuTrickTotal, 740, 48, 18);
  } else {
    panel.Text(s.gameResult == 1 ? "you win" : "you lost", 630, 30, 24);
  }
}

void SetUpBuilding(CardTable& t, SpadesState& s) {
  t.ShuffleDeck(1);
  // Keeps Building from setting up again on the next frame.
  s.dealStep = 1;
  s.turn = 1;
  s.playerCount = s.cpuCount = 0;
  s.discardCount = 0;
  s.playerSlot = s.cpuSlot = 2;
  // -1 marks both places on the table as empty.
  s.leadCard = s.replyCard = -1;
  t.cascade.Start(0, 0, &t.cardSprites[kCardBack]);
  t.cascade.startX = U(630);
  t.cascade.startY = U(225);
  t.cascade.step = 52;
  t.cascade.stepInc = 0;
  t.cascade.movePeriod = 3;
  SetBobVelocity(&t.cascade.sprite, -1, 1);
  for (int i = 0; i < 4; ++i) s.playerSuitCount[i] = s.cpuSuitCount[i] = 0;
  s.trickStep = 1;
  s.trickResolved = 0;
  s.acceptRequest = s.nextRequest = 0;
  s.screen.clickLatch = 0;
}

void DrawHands(CardTable& t, const SpadesState& s, bool building) {
  for (int k = 0; k < s.playerCount; ++k) {
    // Cards lie 20 apart while the hand is built and 30 apart in play. The press boxes in Tricks
    // rely on the 30 and on the row at 380.
    DrawFace(t, s.playerHand[k], building ? U(40 + 20 * k) : U(40 + 30 * k), U(380), true);
  }
  for (int k = 0; k < s.cpuCount; ++k) {
    DrawFace(t, s.cpuHand[k], building ? U(40 + 20 * k) : U(40 + 30 * k), U(120), false);
  }
}

// Settles one choice, which uses two cards: accept keeps the shown card and throws the next, and
// take next does the reverse. The 52 cards thus give 26 alternating choices, thirteen for each
// side. Without a request nothing is drawn.
void Choose(CardTable& t, SpadesState& s) {
  if (t.dealIndex >= 52) return;
  t.cascade.step = 52 - t.dealIndex;
  if (s.turn == 2) {
    const int32_t shown = t.deckOrder[t.dealIndex];
    // The computer keeps a spade or a card worth at least 10 and otherwise gambles on the next
    // one. It only peeks at the deck here; the draw follows below.
    if (Suit(t, shown) == kSuitSpade || Value(t, shown) >= 10) s.acceptRequest = 1;
    else s.nextRequest = 1;
  }
  if (!s.acceptRequest && !s.nextRequest) return;
  int32_t* hand = s.turn == 1 ? s.playerHand : s.cpuHand;
  int32_t* count = s.turn == 1 ? &s.playerCount : &s.cpuCount;
  int32_t first = -1, second = -1;
  t.DrawCard(&first);
  t.DrawCard(&second);
  const int32_t kept = s.acceptRequest ? first : second;
  const int32_t thrown = s.acceptRequest ? second : first;
  // The limits protect the arrays, and a failed draw, left at -1, is not stored.
  if (*count < 13 && kept >= 0) hand[(*count)++] = kept;
  if (s.discardCount < 26 && thrown >= 0) s.discards[s.discardCount++] = thrown;
  if (s.turn == 1) ++s.playerSlot;
  else ++s.cpuSlot;
  s.turn = s.turn == 1 ? 2 : 1;
  // Cleared at once, or the other side would inherit the request on the next frame.
  s.acceptRequest = s.nextRequest = 0;
  TakeClassicClick(s.screen);
  // The deck is used up, so the next call of Building sorts the hands and starts play.
  if (t.dealIndex >= 52) {
    s.dealStep = 2;
    s.discardCount = 0;
  }
}

void Building(CardTable& t, SpadesState& s) {
  // Goes straight on to step 1, so the first card shows in the same frame.
  if (s.dealStep == 0) SetUpBuilding(t, s);
  if (s.dealStep == 1) {
    if (t.dealIndex < 52) {
      DrawFace(t, t.deckOrder[t.dealIndex], U(520), U(240), true);
      t.cascade.step = 52 - t.dealIndex;
      t.cascade.Update();
      t.boxFrames.DrawBox(U(510), U(345), 4, 2);
      t.boxFrames.DrawBox(U(610), U(345), 4, 2);
      NotePanel("accept box", BoxFrameExtent(U(510), U(345), 4, 2), BoxFrameInterior(U(510), U(345), 4, 2));
      NotePanel("take next box", BoxFrameExtent(U(610), U(345), 4, 2), BoxFrameInterior(U(610), U(345), 4, 2));
      if (t.frontEnd) {
        BitmapFont& font = t.frontEnd->font;
        const struct {
          const char* text;
          int x, y;
          const char* box;
        } labels[] = {{"accept", 518, 360, "accept box"}, {"take", 630, 351, "take next box"},
                      {"next", 631, 368, "take next box"}};
        for (const auto& l : labels) {
          font.DrawText(l.text, U(l.x), U(l.y), U(18), 1, 1, 0);
          NoteFontText(font, l.text, U(l.x), U(l.y), U(18), l.box);
        }
      }
      const Rect accept = ClassicRect(510, 345, 80, 40), takeNext = ClassicRect(610, 345, 80, 40);
      if (s.turn == 1) {
        NoteTablePressable("accept", "", accept);
        NoteTablePressable("take next", "", takeNext);
      }
      if (!gMouseButtons[0]) {
        // Must come before Choose, which sets the computer's own request; clearing afterwards
        // would lose it.
        s.acceptRequest = s.nextRequest = 0;
      } else if (s.turn == 1 && ClassicClick(s.screen)) {
        // A click outside both boxes leaves both requests at 0, and Choose then waits.
        s.acceptRequest = PointerOn(accept) ? 1 : 0;
        s.nextRequest = PointerOn(takeNext) ? 1 : 0;
        if (s.acceptRequest) NotePressTaken("accept", "", accept);
        if (s.nextRequest) NotePressTaken("take next", "", takeNext);
      }
      Choose(t, s);
    }
    DrawHands(t, s, true);
    return;
  }
  if (s.dealStep == 2) {
    // Sorting comes before the layout, so the cards are laid out in their final order. The clamp
    // keeps the count within the arrays.
    SortHand(t, s.playerHand, std::clamp(s.playerCount, 0, 13));
    SortHand(t, s.cpuHand, std::clamp(s.cpuCount, 0, 13));
    CountSuits(t, s.playerHand, s.playerCount, s.playerSuitCount);
    CountSuits(t, s.cpuHand, s.cpuCount, s.cpuSuitCount);
    t.LayOutPile(s.playerHand, s.playerCount, 19);
    t.LayOutPile(s.cpuHand, s.cpuCount, 6);
    s.playerTricks = s.cpuTricks = 0;
    // Gives 1 or 2, so either side may lead the first trick.
    s.turn = plat::Random() % 2 + 1;
    s.screen.phase = 2;
    s.dealStep = 0;
    s.trickStep = 1;
    s.trickResolved = 0;
    DrawHands(t, s, false);
  }
}

void EndGame(SpadesState& s) {
  s.gameOver = 1;
  // Thirteen tricks cannot be split evenly, so having no more than the computer means having
  // fewer.
  if (s.playerTricks > s.cpuTricks) {
    s.gameResult = 1;
    ++s.gamesWon;
  } else {
    s.gameResult = 2;
    ++s.gamesLost;
  }
  s.playerTrickTotal += s.playerTricks;
  s.cpuTrickTotal += s.cpuTricks;
}

// Handles at most one play per frame and then the result, so a reply is scored in the frame in
// which it is made. The hands are drawn before the play, and the cards on the table after it.
void Tricks(CardTable& t, SpadesState& s) {
  const float step = 1.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
  // The hovered card: the last one under the pointer. A card shows, and
  // takes a press, where the next one leaves it showing; the last one whole.
  static const char* const kCards[13] = {"card 1", "card 2", "card 3",  "card 4",  "card 5",  "card 6", "card 7",
                                         "card 8", "card 9", "card 10", "card 11", "card 12", "card 13"};
  const int cards = std::clamp(s.playerCount, 0, 13);
  // A card can be pressed only on its visible strip of 30, the last one over its full 60: with
  // thirteen cards, the last box runs from 400 to 460.
  auto pressBox = [cards](int k) { return ClassicRect(40 + 30 * k, 380, k == cards - 1 ? 60 : 30, 100); };
  const bool mayPlay = !s.gameOver && s.turn == 1 && (s.trickStep == 1 || s.trickStep == 2);
  for (int k = 0; k < cards && mayPlay; ++k) NoteTablePressable(kCards[k], "", pressBox(k));
  s.hoveredCard = -1;
  for (int k = 0; k < cards; ++k) {
    if (PointerOn(pressBox(k))) s.hoveredCard = k;
  }
  DrawHands(t, s, false);
  if (s.hoveredCard >= 0) DrawHighlight(t, U(40 + 30 * s.hoveredCard), U(380));
  // The computer acts only in frames in which no mouse button is held.
  const bool cpuMay = s.screen.clickLatch && !gMouseButtons[0] && !gMouseButtons[1];
  if (!s.gameOver) {
    // A click counts only with a card under the pointer, so the hand index below is valid.
    const bool click = ClassicClick(s.screen) && s.hoveredCard >= 0;
    if (click && mayPlay && s.hoveredCard < 13) NotePressTaken(kCards[s.hoveredCard], "", pressBox(s.hoveredCard));
    if (s.turn == 1 && s.trickStep == 1 && click) {
      // The id is read before removal shifts the cards behind it. RemoveIntAt takes the old count,
      // so the count is lowered afterwards.
      const int32_t id = s.playerHand[s.hoveredCard];
      RemoveIntAt(s.playerHand, s.playerCount, s.hoveredCard);
      --s.playerCount;
      s.leadCard = id;
      DropSuit(t, s.playerSuitCount, id);
      t.LayOutPile(s.playerHand, s.playerCount, 19);
      s.trickStep = 2;
      s.turn = 2;
      TakeClassicClick(s.screen);
    } else if (s.turn == 1 && s.trickStep == 2 && click) {
      const int32_t led = Suit(t, s.leadCard);
      const int32_t id = s.playerHand[s.hoveredCard];
      // The led suit must be followed while the player holds any of it. A card that breaks this
      // stays in the hand, and the step waits for another click.
      if (Suit(t, id) == led || led < 0 || s.playerSuitCount[led] == 0) {
        RemoveIntAt(s.playerHand, s.playerCount, s.hoveredCard);
        --s.playerCount;
        s.replyCard = id;
        DropSuit(t, s.playerSuitCount, id);
        t.LayOutPile(s.playerHand, s.playerCount, 19);
        // turn stays with the side that replied, because the result step works out the leader from
        // it.
        s.trickStep = 3;
        TakeClassicClick(s.screen);
      }
    } else if (s.turn == 2 && s.trickStep == 1 && cpuMay && s.cpuCount > 0) {
      // ComputerLead may return a negative index; the first card is then played.
      const int k = std::max(ComputerLead(t, s.cpuHand, s.cpuCount), 0);
      const int32_t id = s.cpuHand[k];
      RemoveIntAt(s.cpuHand, s.cpuCount, k);
      --s.cpuCount;
      s.leadCard = id;
      DropSuit(t, s.cpuSuitCount, id);
      t.LayOutPile(s.cpuHand, s.cpuCount, 6);
      s.trickStep = 2;
      s.turn = 1;
    } else if (s.turn == 2 && s.trickStep == 2 && cpuMay && s.cpuCount > 0) {
      const int k = std::max(ComputerReply(t, s.cpuHand, s.cpuCount, s.leadCard), 0);
      const int32_t id = s.cpuHand[k];
      RemoveIntAt(s.cpuHand, s.cpuCount, k);
      --s.cpuCount;
      s.replyCard = id;
      DropSuit(t, s.cpuSuitCount, id);
      t.LayOutPile(s.cpuHand, s.cpuCount, 6);
      s.trickStep = 3;
    }
  }
  if (s.trickStep == 3) {
    // The result shows for many frames but must be counted once.
    if (!s.trickResolved) {
      s.trickResolved = 1;
      // The side that led is the other side from the one that replied.
      const int replier = s.turn;
      const int leader = replier == 1 ? 2 : 1;
      // SpadesTrickWinner speaks of lead and reply, not of sides. If the computer led and the
      // player's reply wins, replier 1 is the winner and leads next.
      const int winner = SpadesTrickWinner(s.leadCard, s.replyCard) == 1 ? leader : replier;
      if (winner == 1) ++s.playerTricks;
      else ++s.cpuTricks;
      s.turn = winner;
    }
    if (t.stepTimer <= 45) t.stepTimer += step;
    // At speed 1 the two cards stay for 35 frames; a click cuts the wait short.
    if (t.stepTimer >= 35 || ClassicClick(s.screen)) {
      s.leadCard = s.replyCard = -1;
      s.trickStep = 1;
      s.trickResolved = 0;
      t.stepTimer = 0;
      TakeClassicClick(s.screen);
      // Both sides give one card per trick, so the player's empty hand means the computer's is
      // empty too.
      if (s.playerCount == 0) EndGame(s);
    }
  }
  DrawFace(t, s.leadCard, U(440), U(240), true);
  DrawFace(t, s.replyCard, U(480), U(240), true);
  for (int k = 0; k < s.playerTricks; ++k) {
    // Each trick won adds two card backs, stacked upwards: the first at 400 and 380, the second at
    // 360 and 340.
    t.DrawCardSprite(kCardBack, U(620), U(20 * (20 - 2 * k)));
    t.DrawCardSprite(kCardBack, U(620), U(20 * (19 - 2 * k)));
  }
  for (int k = 0; k < s.cpuTricks; ++k) {
    t.DrawCardSprite(kCardBack, U(700), U(20 * (20 - 2 * k)));
    t.DrawCardSprite(kCardBack, U(700), U(20 * (19 - 2 * k)));
  }
}

void SpadesFrame(CardTable& t, SpadesState& s) {
  const float step = 1.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
  if (s.gameOver) {
    // The result stays until the timer passes 75, then a new hand is built. Tricks set the timer
    // to zero before calling EndGame, so the wait starts from the beginning.
    if (t.stepTimer > 75) {
      t.stepTimer = 0;
      s.screen.phase = 1;
      s.dealStep = 0;
      s.gameOver = 0;
      // Brings the totals back to the panel in place of the result.
      s.gameResult = 0;
    } else {
      t.stepTimer += step;
    }
  }
  if (s.screen.phase == 1) Building(t, s);
  else Tricks(t, s);
}

}  // namespace

// Returns 1 when the lead wins and 2 when the reply does. A missing reply loses, and this is
// tested first, so two invalid ids give 1.
int SpadesTrickWinner(int32_t leadId, int32_t replyId) {
  const int32_t ls = CardSuitOf(leadId), rs = CardSuitOf(replyId);
  if (replyId < 0 || replyId >= 52) return 1;
  if (leadId < 0 || leadId >= 52) return 2;
  if (ls == rs) return CardValueOf(replyId) > CardValueOf(leadId) ? 2 : 1;
  // With different suits only a spade reply wins: the two of spades beats a king of hearts, but
  // the ace of clubs does not beat a five of hearts.
  return rs == kSuitSpade ? 2 : 1;
}

int CardTable::PlaySpades(int32_t mode) {
  // The lambdas capture nothing, as the table can be static only if they take their state from
  // gSpades. Reset and frame functions each serve two of the hooks.
  static const ClassicHooks kHooks{
      [](CardTable& t) { ResetSpades(t, gSpades); },
      [](CardTable& t) { ResetSpades(t, gSpades); },
      [](CardTable& t) { SpadesFrame(t, gSpades); },
      [](CardTable& t) { SpadesFrame(t, gSpades); },
      [](CardTable& t) { DrawSpadesPanel(t, gSpades); },
      1,
  };
  return RunClassicGame(*this, gSpades.screen, kSpadesLook, kHooks, mode);
}
