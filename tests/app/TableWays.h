#pragma once
// The ways into the card and board tables through whole frames, as a player
// takes them from the main menu: the card-games chooser's slots and "play",
// the Cardforge library's first page, checkers' menu and rules, the
// dominoes set-up and table. Each way in seeds the shared random generator
// as the game is picked, so that a table brought up again deals the same
// cards to the same places.
#include <gtest/gtest.h>

#include "common/ScreenStates.h"
#include "platform/Random.h"
#include "tablegames/Blackjack.h"
#include "tablegames/CardTable.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "tablegames/checkers/CheckersBoard.h"
#include "tablegames/dominoes/DominoesGame.h"
#include "tablegames/ginrummy/GinRummy.h"
#include "tablegames/spades/Spades.h"
#include "tests/app/PressTable.h"

namespace table_ways {

using namespace press_table;

// The main menu's labels of the card-games chooser and of checkers.
constexpr int kCardsLabel = 4, kCheckersLabel = 11;
// The chooser's slot of each card game, as the list orders them.
constexpr int kSpadesSlot = 0, kBlackjackSlot = 1, kGinRummySlot = 2, kPokerSlot = 3, kGolfSlot = 4,
              kCalculationSlot = 5, kBlackHoleSlot = 6, kPyramidSlot = 7, kSolitarySlot = 8, kAcesHighSlot = 9;

// The card-games chooser, from the main menu's "cards".
inline void CardChooser() {
  plat::SeedRandom(1);
  PressFrames::ByLabel(kCardsLabel);
  ASSERT_EQ(gArena.screenState, ScreenCardGames);
}

// A card game as the chooser starts it: its slot picked, then "play".
inline void PlayFromChooser(int slot, uint32_t screen) {
  ASSERT_NO_FATAL_FAILURE(CardChooser());
  gFrontEnd.inGameMenuOpen = 0;
  plat::SeedRandom(7);
  PressFrames::HeldClick({142, 30 + 55 * slot});
  PressFrames::HeldClick({430, 416});
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, screen);
}

// Spades once the hands are built ("accept" on each of the player's turns),
// the player to lead a trick or to answer the computer's lead.
inline void SpadesTricks() {
  ASSERT_NO_FATAL_FAILURE(PlayFromChooser(kSpadesSlot, ScreenSpades));
  const SpadesState& s = gSpades;
  for (int i = 0; i < 400 && !(s.screen.phase == 2 && s.turn == 1 && s.trickStep <= 2); ++i) {
    // "accept", clicked at once (the hands' building is the way in).
    if (s.screen.phase == 1 && s.turn == 1 && s.dealStep == 1) PressFrames::Click({550, 365});
    else PressFrames::MoveTo(kAway);
  }
  ASSERT_EQ(s.screen.phase, 2);
  ASSERT_EQ(s.turn, 1);
}

// Blackjack at the wager, the instructions and the counter hidden.
inline void BlackjackWager() {
  gBlackjack.instructionsHidden = 1;
  gBlackjack.counterShown = 0;
  ASSERT_NO_FATAL_FAILURE(PlayFromChooser(kBlackjackSlot, ScreenBlackjack));
  for (int i = 0; i < 20 && gBlackjack.phase != 1; ++i) PressFrames::MoveTo(kAway);
  ASSERT_EQ(gBlackjack.phase, 1);
  ASSERT_EQ(gBlackjack.step, 1);
}

// Gin rummy dealt, the player to draw.
inline void GinRummy() {
  ASSERT_NO_FATAL_FAILURE(PlayFromChooser(kGinRummySlot, ScreenGinRummy));
  for (int i = 0; i < 200 && !(gGinPhase == 2 && gGinTurn == 0); ++i) PressFrames::MoveTo(kAway);
  ASSERT_EQ(gGinPhase, 2);
  ASSERT_EQ(gGinTurn, 0);
  ASSERT_EQ(gGinPlayerStep, 0);
}

// The Cardforge player on the first game of the library's first page (the
// chooser's "next", then that game's slot and "play"), dealt.
inline void CardforgePlayer() {
  ASSERT_NO_FATAL_FAILURE(CardChooser());
  ASSERT_GT(gCardforgeGameCount, 0);
  PressFrames::HeldClick({230, 580});  // "next": the library's first page
  plat::SeedRandom(7);
  PressFrames::HeldClick({142, 30});
  PressFrames::HeldClick({430, 416});
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenCardforgePlay);
  for (int i = 0; i < 3000 && !(gCardforgePhase == 2 && !gCardforgeBanner); ++i) PressFrames::MoveTo(kAway);
  ASSERT_EQ(gCardforgePhase, 2);
}

// Checkers from the main menu's label: its menu over the demonstration (a
// game left under way is left as F2 leaves it), a game its "play" starts,
// and the rules panel its "rules" opens.
inline void CheckersMenu() {
  if (gArena.screenState == ScreenCheckers) PressFrames::Tap({kF2});
  ASSERT_NE(gArena.screenState, ScreenCheckers);
  gCheckersPhase = 0;
  plat::SeedRandom(7);
  PressFrames::ByLabel(kCheckersLabel);
  ASSERT_EQ(gArena.screenState, ScreenCheckers);
  ASSERT_EQ(gCheckersPhase, 0u);
  gCheckersGame.rulesOpen = gCheckersGame.rulesPause = 0;
}
// A game its "play" starts, the player on black, to move, the pieces ready
// to be picked up.
inline void CheckersPlay() {
  ASSERT_NO_FATAL_FAILURE(CheckersMenu());
  CheckersGame& g = gCheckersGame;
  g.personSide = 1;
  PressFrames::HeldClick({720, 304});
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gCheckersPhase, 1u);
  for (int i = 0; i < 400 && !(g.sideToMove == g.personSide && g.moveState == 0 && gCheckersTurnDelay >= 30); ++i)
    PressFrames::MoveTo(kAway);
  ASSERT_EQ(g.sideToMove, g.personSide);
  ASSERT_EQ(g.moveState, 0);
}
inline void CheckersRules() {
  ASSERT_NO_FATAL_FAILURE(CheckersMenu());
  PressFrames::HeldClick({720, 364});
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gCheckersGame.rulesOpen, 1u);
}

// The dominoes set-up from the main menu's "dominos"; its first variant's
// table from its "play", the person to play.
inline void DominoesSetup() {
  plat::SeedRandom(7);
  PressFrames::ByLabel(kDominosLabel);
  ASSERT_EQ(gArena.screenState, ScreenDominoesSetup);
}
inline void DominoesTable() {
  ASSERT_NO_FATAL_FAILURE(DominoesSetup());
  PressFrames::HeldClick({142, 30});   // the first variant
  PressFrames::HeldClick({430, 416});  // "play"
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenDominoes);
  DominoesGame& g = gCardTable.dominoes;
  for (int i = 0; i < 900 && !(g.phase == 5 && g.currentPlayer == 0 && g.screen.boneInFlight < 0); ++i)
    PressFrames::MoveTo(kAway);
  ASSERT_EQ(g.phase, 5);
  ASSERT_EQ(g.currentPlayer, 0);
}

}  // namespace table_ways
