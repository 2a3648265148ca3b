// Plexorn poker's frame: the deal, the falling card with its wrap past the
// board's edges, landing, the hand of two parked cards, the escape menu,
// pause and the rules panel.
#include "tablegames/poker/PlexornPoker.h"

#include <utility>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "tablegames/CardTable.h"

// Runs a falling-card game one frame per call of PlayPlexornPoker, which re-arms the key latches,
// then deals a new game or takes one PlayStep, and then handles the escape menu, the rules panel
// and the pause key. Within PlayStep a card is supplied, falls and may land before the board is
// searched, so a landing is judged in the same frame; steering, hand swaps and drawing come after.
// The table's pokerState links the steps: Land sets it to 1, ClearPokerHands works while it is not
// 0, and NextCard waits until it is 0 again. gPoker keeps its piles and latches between calls.
PokerGame gPoker;

namespace {

constexpr uint8_t kDikEsc = 0x01, kDikF1 = 0x3B, kDikF2 = 0x3C, kDikP = 0x19;
constexpr uint8_t kDikUp = 0xC8, kDikDown = 0xD0, kDikLeft = 0xCB, kDikRight = 0xCD;

// Scales a coordinate of the 800 x 600 layout and cuts the fraction: at a gUiScale of 1.5, 255
// becomes 382.
int S(double v) { return static_cast<int>(v * gUiScale); }
bool Held(uint8_t key) { return gKeyState[key] != 0; }
// Movement is divided by this, so a larger factor gives smaller steps per frame. A factor of zero
// or less counts as 1, which keeps the divisions valid.
float Speed() { return gSpeedFactor > 0 ? gSpeedFactor : 1.0f; }

const char* const kRules[] = {
    "the rules for plexorn", "poker are simple. you", "get points if you get", "a poker hand between",
    "any 5 cards touching",  "vertical, horizontal",  "or diagonal.",          "f3 will bring up your",
    "stats. up arrow will",  "switch between your",   "cards.",
};

// Runs its body once, since gPoker outlives a single game; the layout types are not touched by
// ClearGame or NewGame.
void Build(PokerGame& g) {
  if (g.built) return;
  g.built = true;
  for (Pile& c : g.columns) c.layoutType = kPileFanned;
  g.falling.layoutType = kPileFanned;
  g.hand.layoutType = kPileFanned;
}

void PlaceColumns(PokerGame& g) {
  for (int i = 0; i < 5; ++i) {
    Pile& c = g.columns[i];
    c.Clear();
    // At scale 1 the columns stand at x 255, 314, 373, 432 and 491. Steer compares the falling
    // card with these exact values.
    c.x = static_cast<float>(S(255 + 59 * i));
    c.y = static_cast<float>(S(500));
    c.fanDx = 0;
    c.fanDy = S(90);
    c.sliding = 0;
    for (int32_t& m : c.handMarks) m = 0;
  }
  g.hand.Clear();
  g.hand.x = static_cast<float>(S(100));
  g.hand.y = static_cast<float>(S(20));
  g.hand.fanDx = S(15);
  g.hand.fanDy = 0;
  g.falling.Clear();
}

void NewGame(CardTable& t, PokerGame& g) {
  t.ShuffleDeck(0);
  gSmallCardExtraWidth = S(5);
  PlaceColumns(g);
  t.cascade.Start(0, 0, &t.cardSprites[kCardBack]);
  t.cascade.startX = 30;
  t.cascade.startY = S(10);
  t.cascade.stepInc = 0;
  t.cascade.movePeriod = 3;
  t.cascade.step = 52;
  SetBobVelocity(&t.cascade.sprite, -1, 1);
  t.pokerState = 0;
  // From the next frame on, PlayStep runs instead of another deal.
  g.gameState = 1;
  g.gameOver = 0;
  t.pokerPaused = 0;
  for (int32_t& n : t.pokerHandCounts) n = 0;
  g.fallSpeed = 1.0f;
  g.wrapFromLeft = g.wrapFromRight = 0;
}

// Back to a fresh game on the next frame, with every pile emptied.
void ClearGame(CardTable& t, PokerGame& g) {
  // The hand counts are left alone here; they go back to zero when this 0 makes the next playing
  // frame call NewGame.
  g.gameState = 0;
  for (Pile& c : g.columns) c.Clear();
  g.falling.Clear();
  g.hand.Clear();
  t.pokerPaused = 0;
  t.pokerState = 0;
  g.gameOver = 0;
  g.rulesShown = 0;
}

// The 0 returned here is passed on by PlayPlexornPoker, whose other paths return 1.
int Leave(CardTable& t, PokerGame& g) {
  ClearGame(t, g);
  if (t.frontEnd) {
    t.frontEnd->LayoutCardGameFrame(2);
    t.frontEnd->inGameMenuOpen = 0;
  }
  return 0;
}

void OpenMenu(CardTable& t) {
  if (!t.frontEnd) return;
  t.frontEnd->inGameMenuOpen = 1;
  t.frontEnd->LayoutCardGameFrame(3);
}

// Places the card over the middle column and drops any unfinished wrap, so that a new card does
// not inherit the last one's steering.
void PutAtTop(PokerGame& g) {
  g.falling.x = g.columns[2].x;
  g.falling.y = 0;
  g.targetColumn = 2;
  g.wrapFromLeft = g.wrapFromRight = 0;
}

// Supplies a card only when none is falling and the board has settled. The deck comes first, then
// the parked cards, the last one parked going first. When both are used up the deck is shuffled
// and the fall gets faster; that call deals nothing, so the pile stays empty and the next call
// tries the deck again.
void NextCard(CardTable& t, PokerGame& g) {
  if (g.falling.count > 0 || t.pokerState != 0) return;
  if (t.dealIndex < 52) {
    t.DealCardToPile(&g.falling);
  } else if (g.hand.count > 0) {
    g.falling.cardIds[0] = g.hand.cardIds[g.hand.count - 1];
    g.falling.count = 1;
    --g.hand.count;
  } else {
    t.ShuffleDeck(0);
    g.fallSpeed += 1.0f;
  }
  PutAtTop(g);
}

void Land(CardTable& t, PokerGame& g) {
  // The card creeps at 0.35 in the top band, which leaves time to steer or swap. Below it, Down
  // gives 20, but only while downLatch is set: PlayStep clears the latch after a landing, so a key
  // still held does not drop the next card too.
  const float speed = g.falling.y < S(50) ? 0.35f
                      : (Held(kDikDown) && g.downLatch) ? 20.0f
                                                        : g.fallSpeed;
  const float fall = t.pokerPaused ? 0.0f : speed;
  g.falling.y += fall / Speed();
  for (int c = 0; c < 5; ++c) {
    Pile& col = g.columns[c];
    if (!g.falling.Overlaps(col)) continue;
    // With a side key held, touching an occupied column takes back this frame's fall instead of
    // landing, so the card can be slid away. The latch sounds this once per key press.
    if ((Held(kDikLeft) || Held(kDikRight)) && col.count > 0) {
      g.falling.y -= fall / Speed();
      if (g.sideLatch) {
        gCardArenaSettings.slideSound = 1;
        g.sideLatch = 0;
      }
      continue;
    }
    // A column of one to four cards catches the card on touch; an empty one waits until the card
    // has passed its resting height.
    if ((col.count >= 1 && col.count <= 4) || (col.count == 0 && g.falling.y > col.y)) {
      g.falling.MoveCardsTo(&col, 0);
      // The column's y climbs one fan for each card after the first: 500, 410, 320, 230 and 140 at
      // scale 1. PulseAndRemove lowers it again by the same rule.
      if (col.count > 1) col.y -= col.fanDy;
      t.pokerState = 1;
      gCardArenaSettings.landingSound = 1;
      gCardArenaSettings.wrapSound[0] = 2;
      break;
    }
    // Touching a full column ends the game. The gameOver flag makes "resume game" in the menu
    // start a new one.
    if (col.count >= 5) {
      OpenMenu(t);
      g.gameOver = 1;
      break;
    }
  }
}

void EndWrap(PokerGame& g) {
  g.wrapFromLeft = g.wrapFromRight = 0;
  gCardArenaSettings.wrapSound[0] = 2;
}

// Moves the card sideways with the keys, or lets it glide to targetColumn when neither is held.
// The target is kept up to date during a key press, so letting go between two columns finishes the
// move in the direction last steered.
void Steer(CardTable& t, PokerGame& g) {
  if (g.falling.count == 0 || t.pokerPaused) return;
  const float step = 10 / Speed();
  const float w = static_cast<float>(S(290));
  const float x0 = g.columns[0].x, x4 = g.columns[4].x;
  float& x = g.falling.x;
  if (Held(kDikRight)) {
    x += step;
    if (g.wrapFromLeft && x >= x0) EndWrap(g);
    // Past the last column the card is moved back by the board's width. At scale 1 and speed 1,
    // 491 + 10 = 501 becomes 211, left of the first column, and the wrap lasts until x reaches
    // 255.
    if (x > x4) {
      g.wrapFromRight = 0;
      g.wrapFromLeft = 1;
      x -= w;
      gCardArenaSettings.wrapSound[0] = 1;
    }
    // An occupied column at the card's height blocks it. During a wrap the card returns to the
    // last column; otherwise it goes to the column before, or from the first to the last. Later
    // columns are tested against the changed x.
    for (int c = 0; c < 5; ++c) {
      if (g.columns[c].count == 0 || !g.falling.Overlaps(g.columns[c])) continue;
      if (g.wrapFromLeft) {
        g.wrapFromLeft = 0;
        x = x4;
        gCardArenaSettings.wrapSound[0] = 2;
      } else {
        x = g.columns[c == 0 ? 4 : c - 1].x;
      }
    }
    // Picks the column at x or the next one to the right: x = 320 lies past 255 and 314, so the
    // target is column 2 at 373.
    for (int i = 0; i < 5; ++i) {
      if (x == g.columns[i].x) g.targetColumn = i;
      else if (g.columns[i].x < x) g.targetColumn = i + 1;
    }
    if (g.targetColumn > 4) g.targetColumn = 4;
    if (g.wrapFromLeft) g.targetColumn = 0;
  } else if (Held(kDikLeft)) {
    x -= step;
    if (g.wrapFromRight && x <= x4) EndWrap(g);
    // The mirror case: 255 - 10 = 245 becomes 535, and the wrap ends once x is down to 491.
    if (x < x0) {
      g.wrapFromLeft = 0;
      g.wrapFromRight = 1;
      x += w;
      gCardArenaSettings.wrapSound[0] = 1;
    }
    for (int c = 0; c < 5; ++c) {
      if (g.columns[c].count == 0 || !g.falling.Overlaps(g.columns[c])) continue;
      if (g.wrapFromRight) {
        g.wrapFromRight = 0;
        x = x0;
        gCardArenaSettings.wrapSound[0] = 2;
      } else {
        x = g.columns[c == 4 ? 0 : c + 1].x;
      }
    }
    // Runs downwards so that the nearest column to the left is the last one stored: x = 320 gives
    // column 1 at 314.
    for (int i = 4; i >= 0; --i) {
      if (x == g.columns[i].x) g.targetColumn = i;
      else if (x < g.columns[i].x) g.targetColumn = i - 1;
    }
    if (g.targetColumn < 0) g.targetColumn = 0;
    if (g.wrapFromRight) g.targetColumn = 4;
  } else {
    // Without a key the card glides to its target and stops exactly on it, which the equality
    // tests above rely on. A target outside 0 to 4 falls back to the middle.
    const float target = g.columns[g.targetColumn < 0 || g.targetColumn > 4 ? 2 : g.targetColumn].x;
    if (x < target) x = x + step > target ? target : x + step;
    else if (x > target) x = x - step < target ? target : x - step;
  }
  // Also ends a wrap that the glide completed after the key was released.
  if ((g.wrapFromRight && x <= x4) || (g.wrapFromLeft && x >= x0)) EndWrap(g);
}

// Acts once per press of Up. While the deck lasts and a place is free, the falling card is parked
// and a new one dealt; with the deck used up, a single parked card is exchanged and an empty hand
// changes nothing.
void SwapHand(CardTable& t, PokerGame& g) {
  if (!(Held(kDikUp) && g.upLatch) || t.pokerPaused || g.falling.count == 0) return;
  g.upLatch = 0;
  Pile& h = g.hand;
  int32_t& f = g.falling.cardIds[0];
  if (h.count < 2 && t.dealIndex < 52) {
    // The id must be stored before the deal, because f refers to the slot that the new card takes.
    h.cardIds[h.count++] = f;
    g.falling.count = 0;
    t.DealCardToPile(&g.falling);
  } else if (h.count < 2) {
    if (h.count == 1) std::swap(f, h.cardIds[0]);
  } else {
    // Three cards rotate: falling A with hand B, C becomes falling C with hand A, B, so three
    // presses restore the start.
    const int32_t old = f, old0 = h.cardIds[0];
    f = h.cardIds[1];
    h.cardIds[0] = old;
    h.cardIds[1] = old0;
  }
}

void DrawFalling(CardTable& t, PokerGame& g) {
  g.drawnCount = 0;
  if (g.falling.count == 0) return;
  const int id = g.falling.cardIds[0];
  const int y = static_cast<int>(g.falling.y);
  const int x = static_cast<int>(g.falling.x);
  const int w = S(290);
  auto draw = [&](int at) {
    t.DrawCardSprite(id, at, y);
    if (g.falling.y < S(50)) t.DrawCardSprite(kCardBlank, at, y);
    if (g.drawnCount < 2) g.drawnX[g.drawnCount++] = at;
  };
  const Rect whole{0, 0, S(800), S(600)};
  if (g.wrapFromLeft || g.wrapFromRight) {
    const int left = static_cast<int>(g.columns[0].x);
    // During a wrap the card is drawn twice, one board width apart, and the clip cuts off what
    // lies outside the board. The full clip must be restored, or later drawing would be cut as
    // well.
    gScreenRect = Rect{left, 0, static_cast<int>(g.columns[0].x + 290 * gUiScale), S(600)};
    g.drawnClip = gScreenRect;
    draw(x);
    draw(g.wrapFromLeft ? x + w : x - w);
    gScreenRect = whole;
  } else {
    g.drawnClip = whole;
    draw(x);
  }
}

void PlayStep(CardTable& t, PokerGame& g) {
  NextCard(t, g);
  if (g.falling.count > 0) Land(t, g);
  for (Pile& c : g.columns) {
    if (c.count > 0) c.Layout(t.cards, -1, 1);
  }
  if (t.frontEnd) t.frontEnd->ShowPokerHands(t.pokerHandCounts);
  if (t.pokerState != 0) {
    const int r = t.ClearPokerHands(g.columns);
    // A search that found hands (1) leads to state 2, the pulse. Removal answers 1 while it still
    // has work and 2 when the board should be searched again, so settled cards can form further
    // hands. A search that finds nothing gives 0 and frees NextCard.
    t.pokerState = r == 1 ? 2 : r == 2 ? 1 : 0;
    g.downLatch = 0;
  }
  Steer(t, g);
  SwapHand(t, g);
  t.cascade.step = 52 - t.dealIndex;
  t.cascade.Update();
  DrawFalling(t, g);
  g.hand.Layout(t.cards, -1, 0);
}

void RulesPanel(CardTable& t, PokerGame& g) {
  if (!t.frontEnd) return;
  BitmapFont& font = t.frontEnd->font;
  // "back " is drawn, lit and pressed in its hover rectangle, grown to hold
  // its letters where they stand outside it.
  const Rect back =
      TextControlBox(font, "back ", S(480), S(380), S(20), Rect{S(480), S(380), S(480) + S(50), S(380) + S(20)});
  const bool over = BobOverlapsRect(&gPointerBob, back.left, back.top, back.Width(), back.Height()) != 0;
  font.DrawText("back ", S(480), S(380), S(20), 1, over ? 3 : 1, 0);
  NoteFontText(font, "back ", S(480), S(380), S(20), "");
  NotePressable("back ", "", back);
  if (over && gMouseButtons[0] && gClickReady) {
    NotePressTaken("back ", "", back);
    g.rulesShown = 0;
    // Uses up the click, so the same press is not taken again.
    gClickReady = 0;
  }
  font.DrawText("plexorn poker", S(270), S(50), S(32), 1, 1, 0);
  NoteFontText(font, "plexorn poker", S(270), S(50), S(32), "");
  // The 11 must match the lines in kRules; the last one lands at 360, just above "back".
  for (int k = 0; k < 11; ++k) {
    font.DrawText(kRules[k], S(265), S(110 + 25 * k), S(19), 1, 1, 0);
    NoteFontText(font, kRules[k], S(265), S(110 + 25 * k), S(19), "");
  }
}

}  // namespace

// Any mode other than 0 only clears the game and closes the menu. Mode 0 plays one frame.
int CardTable::PlayPlexornPoker(int32_t mode) {
  PokerGame& g = gPoker;
  Build(g);
  if (mode != 0) {
    ClearGame(*this, g);
    if (frontEnd) frontEnd->inGameMenuOpen = 0;
    return 1;
  }
  // Each latch is set again only while its key is up, which turns a held key into a single action.
  if (!Held(kDikDown)) g.downLatch = 1;
  if (!Held(kDikUp)) g.upLatch = 1;
  if (!Held(kDikP)) g.pLatch = 1;
  if (!Held(kDikLeft) && !Held(kDikRight)) g.sideLatch = 1;
  // Read before play, so a menu opened by Land or Esc during this frame is still run below in the
  // same frame.
  const bool menuOpen = frontEnd && frontEnd->inGameMenuOpen != 0;
  if (!g.rulesShown && !menuOpen) {
    if (g.gameState == 0) NewGame(*this, g);
    else PlayStep(*this, g);
    if (Held(kDikF2)) return Leave(*this, g);
    if (Held(kDikF1)) {
      gFromCardMenu = 1;
      return Leave(*this, g);
    }
    if (Held(kDikEsc) && gEscReady) {
      gEscReady = 0;
      OpenMenu(*this);
      pokerPaused = 1;
    }
  }
  if (frontEnd && frontEnd->inGameMenuOpen) {
    frontEnd->ShowPokerHands(pokerHandCounts);
    switch (frontEnd->RunEscapeMenu(6)) {
      case 0:  // "resume game"
        pokerPaused = 0;
        frontEnd->inGameMenuOpen = 0;
        // After a lost game there is nothing to resume, so gameState 0 asks for a new deal.
        if (g.gameOver) {
          g.gameOver = 0;
          g.gameState = 0;
        }
        break;
      case 2:  // "quit  game"
        return Leave(*this, g);
      case 3:  // "new game"
        ClearGame(*this, g);
        frontEnd->inGameMenuOpen = 0;
        break;
      case 4:  // "stats", once per click
        if (gClickReady == 0) {
          // The value 2 fails the test for 0 above, which stops the table from flickering on and
          // off.
          gClickReady = 2;
          frontEnd->pokerStatsShown = frontEnd->pokerStatsShown ? 0 : 1;
        }
        break;
      case 5:  // "instructions"
        frontEnd->inGameMenuOpen = 0;
        g.rulesShown = 1;
        pokerPaused = 0;
        break;
      default:
        break;
    }
  }
  if (g.rulesShown) RulesPanel(*this, g);
  if (Held(kDikP) && g.pLatch) {
    g.pLatch = 0;
    pokerPaused = pokerPaused ? 0 : 1;
  }
  return 1;
}
