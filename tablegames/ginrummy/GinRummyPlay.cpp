// Gin rummy's table: the deal from "rummy/gin.cgm", the player's draws,
// takes and drops, the "done" and "knock" buttons, the computer's turn and
// the scoring of a finished hand.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "platform/Dialog.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"
#include "tablegames/cardforge/CardGameDefinition.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "tablegames/ginrummy/GinRummy.h"

int32_t gGinPhase = 1;
int32_t gGinRestart = 1;
int32_t gGinNewMatch = 1;
int32_t gGinTurn = 0;
int32_t gGinComputerStep = 0;
int32_t gGinPlayerStep = 0;
int32_t gGinComputerDeadCount = 10;
int32_t gGinPlayerDeadCount = 10;
int32_t gGinDragging = 0;
int32_t gGinDragSource = 0;
int32_t gGinSingleCard = 0;

namespace {

constexpr int kDikEsc = 0x01, kDikR = 0x13, kDikD = 0x20;
constexpr int kInputRestart = 100;
constexpr int kButtonY = 540, kDoneX = 255, kKnockX = 388, kButtonW = 120, kButtonH = 20;

bool Down(int code) { return gKeyState[code] != 0; }

int32_t gGinGrabOffset[2] = {};
int32_t gGinThrow[2] = {};
int32_t gGinLastPointer[2] = {};
bool gGinPointerSeen = false;
// The hand being scored: who knocked and both deadwood counts.
bool gGinPlayerKnocked = false;
int32_t gGinKnockerWood = 0, gGinOtherWood = 0;

int Count(const CardforgeStack& s) { return std::clamp(s.count, 0, kStackCards); }

// Why a loaded table cannot be played, or empty when it can.
std::string GinTableFault(const CardGameDefinition& d) {
  if (d.stackCount < 4) return "The gin rummy table rummy/gin.cgm has fewer than the four stacks it needs.";
  if (d.deckCount < 1 || d.stacks[kGinPlayerHand].numCards != kGinHandCards) {
    return "The gin rummy table rummy/gin.cgm does not deal ten cards to the player's hand.";
  }
  return {};
}

// The moving stack starts at a stack's place with its fan steps and flies to
// the given stack.
void Launch(CardTable& t, const CardforgeStack& from, int32_t to) {
  CardforgeStack& moving = t.Moving();
  moving.fanDx = from.fanDx;
  moving.fanDy = from.fanDy;
  moving.stacked = 0;
  moving.attributes[kAttrWaterfall] = 0;
  moving.x = from.x;
  moving.y = from.y;
  // Laid out (not drawn) where it starts: its hit test on the way sees the
  // card there, not where an earlier flight ended.
  t.LayoutStack(&moving, -1, 1, 0, 0);
  moving.vx = moving.vy = 0;
  moving.drift = 0;
  moving.source = to;
  gGinDragSource = to;
  gGinDragging = 0;
}

}  // namespace

// One step of the computer's turn; nothing while a card flies.
static void GinComputerTurn(CardTable& t) {
  CardforgeStack& moving = t.Moving();
  if (moving.count > 0 || gGinDragging) return;
  CardforgeStack& hand = t.stacks[kGinComputerHand];
  CardforgeStack& stock = t.stacks[kGinStock];
  CardforgeStack& discard = t.stacks[kGinDiscard];
  if (gGinComputerStep == 0) {
    t.WeighHand(hand);
    if (gGinComputerDeadCount < 2) t.CountDeadwood(hand, nullptr, &gGinComputerDeadCount, 1);
    const int stockCards = Count(stock), discardCards = Count(discard);
    if (stockCards == 0 && discardCards == 0) {
      // Nothing left to draw: the hand ends without a score.
      gGinRestart = 1;
      gGinTurn = 0;
      return;
    }
    bool take = false;
    if (stockCards == 0) {
      take = true;
    } else if (discardCards > 0) {
      const int32_t top = discard.cardIds[discardCards - 1];
      const int32_t v = CardValueOf(top) == kCardAce ? 1 : CardValueOf(top);
      const int32_t w = top >= 0 && top < 52 ? static_cast<int32_t>(t.ginWeights[v][CardSuitOf(top) & 3]) : 0;
      take = t.WantsDiscard(hand, w) == 1;
    }
    if (take) {
      discard.MoveOneCard(&moving, discardCards - 1, kFaceUp);
      Launch(t, discard, kGinComputerHand);
    } else {
      stock.MoveOneCard(&moving, stockCards - 1, kFaceKeep);
      Launch(t, stock, kGinComputerHand);
    }
    gGinComputerStep = 1;
  } else if (gGinComputerStep == 1) {
    t.WeighHand(hand);
    if (Count(hand) > 0) {
      hand.MoveOneCard(&moving, t.ChooseDiscard(hand), kFaceUp);
      Launch(t, hand, kGinDiscard);
    }
    gGinComputerStep = 2;
    gGinPlayerStep = 0;
  } else {
    int32_t wood = 0;
    const int knocks = t.CountDeadwood(hand, &wood, &gGinComputerDeadCount, 0);
    gGinComputerStep = 0;
    if (knocks == 1) {
      int32_t other = 0;
      t.CountDeadwood(t.stacks[kGinPlayerHand], &other, &gGinPlayerDeadCount, 0);
      gGinPlayerKnocked = false;
      gGinKnockerWood = wood;
      gGinOtherWood = other;
      gGinTurn = 2;
    } else {
      t.WeighHand(hand);
      gGinTurn = 0;
    }
  }
}

// The scoring of a finished hand, then a new hand at the next frame.
static void ScoreGinHand(CardTable& t) {
  bool knockerScores = true;
  const int32_t points = GinHandPoints(gGinKnockerWood, gGinOtherWood, &knockerScores);
  const bool playerScores = knockerScores == gGinPlayerKnocked;
  (playerScores ? t.ginPlayerScore : t.ginComputerScore) += points;
  gGinRestart = 1;
  gGinTurn = 0;
}

// The stacks' names in the press record (the computer's hand takes a press
// only to refuse it: it is no control of the player's).
static const char* GinStackName(int i) {
  static const char* const kNames[4] = {"computer hand", "player hand", "stock", "discard pile"};
  return i >= 0 && i < 4 ? kNames[i] : "stack";
}

// The play phase's table: scan, draw, deck click, pick-up and drop.
static void GinTableFrame(CardTable& t) {
  CardforgeStack& moving = t.Moving();
  const int n = t.StackCount();
  // Under Ctrl+A's overlay the table runs on: where the overlay lies, the
  // pointer is its, and a card there is neither lit nor taken (nor by a
  // press held since the pointer lay on the overlay).
  const bool onOverlay = PointerOnTableOverlay();
  if (moving.count == 0) {
    for (int i = 0; i < n; ++i)
      if (i != kGinComputerHand) NoteStackCards(GinStackName(i), t.stacks[i], 0);
  }
  t.hoverStack = t.dropStack = -1;
  int32_t dropCard = -1;
  for (int i = 0; i < n; ++i) {
    int32_t index = -1;
    if (moving.count == 0) {
      if (onOverlay) break;
      if (t.stacks[i].HitTestPointer(&gPointerBob, &index, i == kGinComputerHand ? 1 : 0)) {
        t.hoverStack = i;
        t.hoverCard = index;
        break;
      }
    } else if (gGinDragging && t.stacks[i].HitTest(moving, &index, 0)) {
      t.dropStack = i;
      dropCard = index;
      break;
    }
  }
  t.DrawStackOutlines();
  for (int i = 0; i < n; ++i) {
    const int32_t faceDown = i == kGinComputerHand ? 1 : 0;
    if (i == t.hoverStack && i != kGinComputerHand) {
      t.LayoutStack(&t.stacks[i], t.hoverCard, 0, 0, faceDown);
    } else if (i == t.dropStack && t.stacks[i].type != kStackDeck) {
      t.LayoutStack(&t.stacks[i], dropCard, 0, 0, faceDown);
    } else {
      t.LayoutStack(&t.stacks[i], -1, 0, 0, faceDown);
    }
  }
  const bool click = (gMouseButtons[0] || gMouseButtons[1]) && gClickReady && !TablePressOnOverlay();
  if (click && t.hoverStack >= 0 && moving.count == 0) {
    CardforgeStack& h = t.stacks[t.hoverStack];
    if (h.type == kStackDeck || h.count > 0) {
      NoteStackCardTaken(GinStackName(t.hoverStack), h, t.hoverCard, t.hoverStack == kGinComputerHand ? 1 : 0);
    }
    if (h.type == kStackDeck) {
      gClickHeld = 1;
      gClickReady = 0;
      if (h.count > 0 && gGinPlayerStep == 0) {
        t.DealFromDeck(t.hoverStack);
        gGinPlayerStep = 1;
      } else if (h.count == 0) {
        t.DealFromDeck(t.hoverStack);
      }
    } else if (h.count > 0) {
      gClickHeld = 1;
      gClickReady = 0;
      if (t.CanTakeCards(t.hoverStack, t.hoverCard) || t.definition.useRules == 0) {
        const int32_t at = std::clamp(t.hoverCard, 0, h.count - 1);
        if (h.attributes[kAttrGrabAll] == 1) {
          h.MoveCardRange(&moving, 0, kFaceUp);
          gGinSingleCard = 0;
        } else {
          h.MoveOneCard(&moving, at, kFaceUp);
          gGinSingleCard = 1;
        }
        if (t.hoverStack == kGinDiscard) gGinPlayerStep = gGinPlayerStep >= 2 ? 3 : 2;
        gGinDragging = 1;
        moving.fanDx = h.fanDx;
        moving.fanDy = h.fanDy;
        moving.stacked = 0;
        moving.attributes[kAttrWaterfall] = 0;
        moving.source = t.hoverStack;
        gGinGrabOffset[0] = h.hitX - gPointerX;
        gGinGrabOffset[1] = h.hitY - gPointerY;
        gGinDragSource = t.hoverStack;
        moving.x = static_cast<float>(h.hitX);
        moving.y = static_cast<float>(h.hitY);
      }
    }
  }
  const bool buttonDown = gMouseButtons[0] || gMouseButtons[1];
  if (gGinDragging) {
    moving.x = static_cast<float>(gPointerX + gGinGrabOffset[0]);
    moving.y = static_cast<float>(gPointerY + gGinGrabOffset[1]);
    moving.drift = 0;
    ThrowVelocity(gGinThrow, &moving.vx, &moving.vy);
    if (!buttonDown) {
      const bool single = gGinSingleCard != 0;
      gGinDragging = gGinSingleCard = 0;
      if (t.dropStack < 0 || t.dropStack == kGinComputerHand || t.stacks[t.dropStack].type == kStackDeck) {
        // The cards fly back.
      } else if (single) {
        t.stacks[t.dropStack].InsertCardFrom(&moving, dropCard + 1, kFaceKeep);
      } else if (t.dropStack != gGinDragSource && t.CanPlayOnStack(moving, t.dropStack)) {
        AppendStackCards(&moving, &t.stacks[t.dropStack]);
      }
    }
  }
  // Flying home; cards in flight land nowhere else.
  if (moving.count > 0 && !gGinDragging) {
    const int32_t home = std::clamp(gGinDragSource, 0, n > 0 ? n - 1 : 0);
    if (moving.SlideToward(t.stacks[home], 1, 0, 0, 0) == 0) moving.MoveCardRange(&t.stacks[home], 0, kFaceKeep);
  }
  if (moving.count > 0) t.LayoutStack(&moving, -1, 0, 0, gGinDragSource == kGinComputerHand && !gGinDragging ? 1 : 0);
}

int CardTable::PlayGinRummy(int32_t mode) {
  CardforgeStack& moving = Moving();
  BitmapFont& font = frontEnd ? frontEnd->font : this->font;
  // Every frame of a press held on Ctrl+A's overlay over the table is seen,
  // so that none of it acts on the table after it leaves the overlay.
  TablePressOnOverlay();
  // 1. The throw sample.
  if (gGinPointerSeen) {
    gGinThrow[0] = gPointerX - gGinLastPointer[0];
    gGinThrow[1] = gPointerY - gGinLastPointer[1];
  }
  gGinPointerSeen = true;
  gGinLastPointer[0] = gPointerX;
  gGinLastPointer[1] = gPointerY;
  // 2. Shift+R: a new match.
  if ((Down(kDikR) && IsShiftDown() && gKeyReleased) || gInputAction == kInputRestart) {
    gInputAction = -1;
    gKeyReleased = 0;
    gGinNewMatch = 1;
  }
  if (mode == 2) {
    gGinNewMatch = gGinRestart = 1;
    gGinTurn = 0;
    return 1;
  }
  // 3. A new hand: the table is read whole and checked; one the game
  // cannot play sends the player back to the menu.
  if (gGinNewMatch == 1 || gGinRestart == 1) {
    auto loaded = std::make_unique<CardGameDefinition>();
    std::string message;
    if (!LoadCardGameDefinition(kGinTablePath, loaded.get(), &message)) {
      if (mode == 0) plat::ShowError(message);
      gGinRestart = 1;
      return 0;
    }
    message = GinTableFault(*loaded);
    if (!message.empty()) {
      if (mode == 0) plat::ShowError(message);
      gGinRestart = 1;
      return 0;
    }
    gGinRestart = 0;
    moving.count = 0;
    gGinDragging = gGinSingleCard = 0;
    definition = *loaded;
    dealCursor = 0;
    StartCardforgeGame(mode == 1 ? 2 : 0);
    gGinPhase = deckStackIndex < 0 || mode == 1 ? 2 : 0;
    if (gGinNewMatch == 1) {
      ginComputerScore = ginPlayerScore = 0;
      gGinNewMatch = 0;
    }
    gGinPlayerStep = 0;
    gGinComputerStep = 0;
    if (gGinPhase == 2) {
      SortCardIds(stacks[kGinComputerHand].cardIds, Count(stacks[kGinComputerHand]), 1);
      SortCardIds(stacks[kGinPlayerHand].cardIds, Count(stacks[kGinPlayerHand]), 1);
    }
  }
  // 4. The table background.
  DrawPlayTable();
  // 5. The deal and the Cardforge clearing and gathering phases.
  if (gGinPhase == 0) {
    if (AnimateDealToCounts() == 0) {
      const int32_t v = definition.clearCardsFromTable;
      const int n = StackCount();
      const bool discard = discardStackIndex >= 0 && discardStackIndex < n && stacks[discardStackIndex].type == kStackDiscard;
      gGinPhase = v > 0 && discard ? 3 : 2;
      SortCardIds(stacks[kGinComputerHand].cardIds, Count(stacks[kGinComputerHand]), 1);
      SortCardIds(stacks[kGinPlayerHand].cardIds, Count(stacks[kGinPlayerHand]), 1);
    }
  } else if (gGinPhase == 3) {
    const int32_t v = definition.clearCardsFromTable;
    if (AnimateCollectCards(discardStackIndex, v == 1 ? 14 : v, 0) == 0) gGinPhase = 2;
  } else if (gGinPhase == 4) {
    if (deckStackIndex < 0 || AnimateCollectCards(deckStackIndex, 0, 1) == 0) {
      if (deckStackIndex >= 0) ShuffleStack(&stacks[deckStackIndex]);
      gGinPhase = deckStackIndex >= 0 ? 0 : 2;
    }
  } else if (gGinPhase == 2) {
    // 6a. The table and the player's hands on it.
    GinTableFrame(*this);
    // 6b. The computer's turn.
    if (gGinTurn == 1) GinComputerTurn(*this);
    // 6c. Prompts.
    if (mode == 0) {
      const auto prompt = [&](const char* text, int x) {
        font.DrawText(text, x, 330, 20, 1, 1, 0);
        NoteFontText(font, text, x, 330, 20, "");
      };
      if (gGinPlayerStep == 0) {
        prompt("draw", 255);
        prompt("take", 388);
      } else if (gGinPlayerStep == 1) {
        prompt("take", 388);
      } else if (gGinPlayerStep == 2) {
        prompt("put", 388);
      }
    }
    // 6d. "done" and "knock", once the player has drawn and is back to ten.
    if (gGinPlayerStep != 0 && Count(stacks[kGinPlayerHand]) == kGinHandCards && moving.count == 0 &&
        !gGinDragging) {
      const int xs[2] = {kDoneX, kKnockX};
      const char* labels[2] = {"done", "knock"};
      for (int b = 0; b < 2; ++b) {
        // Each word is drawn, lit and pressed in its button's rectangle,
        // grown to hold its letters where they stand outside it.
        const Rect box = TextControlBox(font, labels[b], xs[b], kButtonY, 20,
                                        Rect{xs[b], kButtonY, xs[b] + kButtonW, kButtonY + kButtonH});
        const bool over = RectsOverlap(gPointerX, gPointerY, 1, 1, box.left, box.top, box.Width(), box.Height()) != 0 &&
                          !PointerOnTableOverlay();
        font.DrawText(labels[b], xs[b], kButtonY, 20, 1, over ? 3 : 1, 0);
        NoteFontText(font, labels[b], xs[b], kButtonY, 20, "");
        NoteTablePressable(labels[b], "", box);
        if (!over || !gMouseButtons[0] || !gClickReady || TablePressOnOverlay()) continue;
        NotePressTaken(labels[b], "", box);
        gClickReady = 0;
        gGinPlayerStep = 0;
        if (b == 0) {
          gGinTurn = 1;
          break;
        }
        int32_t wood = 0;
        if (CountDeadwood(stacks[kGinPlayerHand], &wood, &gGinPlayerDeadCount, 0) == 1) {
          int32_t other = 0;
          CountDeadwood(stacks[kGinComputerHand], &other, &gGinComputerDeadCount, 0);
          gGinPlayerKnocked = true;
          gGinKnockerWood = wood;
          gGinOtherWood = other;
          gGinTurn = 2;
        } else {
          gGinTurn = 1;
        }
        break;
      }
    }
    // 6e. D ends the player's turn.
    if (Down(kDikD) && gKeyReleased && gGinTurn == 0) {
      gKeyReleased = 0;
      gGinTurn = 1;
    }
    // 6f. Scoring.
    if (gGinTurn == 2) ScoreGinHand(*this);
    // 6g. The scores.
    char line[48];
    std::snprintf(line, sizeof line, "player score  %d", static_cast<int>(ginPlayerScore));
    font.DrawText(line, 2, 570, 18, 1, 1, 0);
    NoteFontText(font, line, 2, 570, 18, "");
    std::snprintf(line, sizeof line, "cpu score  %d", static_cast<int>(ginComputerScore));
    font.DrawText(line, 2, 5, 18, 1, 1, 0);
    NoteFontText(font, line, 2, 5, 18, "");
    // 7. Esc ends the match.
    if (Down(kDikEsc) && gKeyReleased) {
      gKeyReleased = 0;
      gGinNewMatch = 1;
      return 0;
    }
  }
  return 1;
}
