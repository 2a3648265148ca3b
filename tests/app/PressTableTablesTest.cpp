// The press check's rows of the card and board tables: every classic card
// table with its escape menu and its rules page, blackjack in each of its
// steps with its card counter, Plexorn poker, gin rummy, the Cardforge
// player, checkers and the dominoes table.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "tablegames/Blackjack.h"
#include "common/AssetScans.h"
#include "tablegames/CardTable.h"
#include "tablegames/CardforgeSelect.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "tablegames/checkers/CheckersBoard.h"
#include "tablegames/dominoes/DominoesGame.h"
#include "tablegames/ginrummy/GinRummy.h"
#include "tablegames/aceshigh/AcesHigh.h"
#include "tablegames/patience/BlackHole.h"
#include "tablegames/patience/Calculation.h"
#include "tablegames/patience/Golf.h"
#include "tablegames/patience/Pyramid.h"
#include "tablegames/patience/Solitary.h"
#include "tablegames/poker/PlexornPoker.h"
#include "tablegames/spades/Spades.h"
#include "tests/app/ClassicGameFixture.h"
#include "tests/app/PressTable.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;
using classic_test::ClassicTable;
using classic_test::Id;
using classic_test::kAcesHighTable;
using classic_test::kBlackHoleTable;
using classic_test::kCalculationTable;
using classic_test::kGolfTable;
using classic_test::kPyramidTable;
using classic_test::kSolitaryTable;
using classic_test::kSpadesTable;

constexpr int kCheckersLabel = 11;

// The bytes of a value change (a shuffled deck, a hand).
template <class T>
Effect BytesChange(const T& value) {
  return [&value] {
    std::vector<unsigned char> before(sizeof value);
    std::memcpy(before.data(), &value, sizeof value);
    return Check([&value, before] { return std::memcmp(before.data(), &value, sizeof value) != 0; });
  };
}

// The escape menu of the card tables grown to its last row, the pointer
// away from it.
void GrowCardMenu() {
  for (int i = 0; i < 300; ++i) {
    const BoxFrameItem* item = gFrontEnd.menuBoxFrame.items[7];
    if (gFrontEnd.inGameMenuOpen == 1 && item && item->done) break;
    PressFrames::MoveTo({790, 590});
  }
}
// A row of that menu: 0 "quit  game", 3 "new game", 4 "change table" (or
// "stats"), 5 "instructions", 6 "resume game".
std::function<Point()> CardMenuRow(int item) {
  return [item] {
    const BoxFrameItem* it = gFrontEnd.menuBoxFrame.items[item];
    return it ? Point{it->x + 100, it->y + 15} : Point{-1, -1};
  };
}

// The table entered fresh, as the chooser enters it (the game reset, as
// leaving it resets it), dealt, the pointer away. Spades deals as the hands
// are built: "accept" on each of the player's turns, unless `building`.
void EnterTable(const ClassicTable& table, bool building = false) {
  PressFrames::MainMenu();
  (gCardTable.*table.game)(1);
  table.state->rulesFlag = 1;
  gFrontEnd.inGameMenuOpen = 0;
  gFromCardMenu = 0;
  gFrontEnd.LayoutEscapeMenuFrame(table.frameMode);
  gArena.screenState = table.screen;
  PressFrames::MoveTo({790, 590});
  PressFrames::MoveTo({790, 590});
  for (int i = 0; i < 20 && table.state->phase != 2 && table.screen != ScreenSpades; ++i)
    PressFrames::MoveTo({790, 590});
  if (table.screen == ScreenSpades) {
    for (int i = 0; i < 200 && (building ? !(gSpades.dealStep == 1 && gSpades.turn == 1) : gSpades.screen.phase != 2);
         ++i) {
      if (!building && gSpades.turn == 1 && gSpades.dealStep == 1) PressFrames::HeldClick({550, 360});
      else PressFrames::MoveTo({790, 590});
    }
  }
  ASSERT_EQ(gArena.screenState, table.screen);
  if (!building) {
    ASSERT_EQ(table.state->phase, 2);
  }
}

// The table's escape menu (Esc), grown.
void OpenTableMenu(const ClassicTable& table) {
  ASSERT_NO_FATAL_FAILURE(EnterTable(table));
  PressFrames::Tap({kEsc});
  GrowCardMenu();
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
}

// The table's rules page, as the menu's "instructions" shows it.
void OpenTableRules(const ClassicTable& table) {
  ASSERT_NO_FATAL_FAILURE(OpenTableMenu(table));
  PressFrames::HeldClick(CardMenuRow(5)());
  PressFrames::MoveTo({790, 590});
  ASSERT_EQ(table.state->rulesFlag, 0);
}

// A row's name made of two words, kept for the run.
const char* RowName(const char* a, const char* b) {
  static std::deque<std::string> names;
  names.push_back(std::string(a) + b);
  return names.back().c_str();
}

// The rows of a classic table: the table with its own control, its escape
// menu (each row; the table under it takes none of the click) and its rules
// page's "back ".
void AddClassicTable(std::vector<ScreenRow>& r, const ClassicTable& t, std::vector<ControlPress> own) {
  if (!own.empty()) r.push_back({t.name, [&t] { EnterTable(t); }, std::move(own)});
  ClassicState& s = *t.state;
  r.push_back({RowName(t.name, "Menu"),
               [&t] { OpenTableMenu(t); },
               {
                   {"resume game", CardMenuRow(6),
                    All({Becomes(gFrontEnd.inGameMenuOpen, 0), Stays(),
                         None({BytesChange(gCardTable.deckOrder), Changes(gCardTable.dealIndex)})})},
                   {"new game", CardMenuRow(3), All({Becomes(gFrontEnd.inGameMenuOpen, 0), BytesChange(gCardTable.deckOrder)})},
                   {"change table", CardMenuRow(4), All({Changes(gCardTable.tableStyle), Stays()})},
                   {"instructions", CardMenuRow(5), All({Becomes(s.rulesFlag, 0), Becomes(gFrontEnd.inGameMenuOpen, 0)})},
                   {"quit  game", CardMenuRow(0), ToScreen(ScreenMainMenu)},
               }});
  r.push_back({RowName(t.name, "Rules"),
               [&t] { OpenTableRules(t); },
               {{"back ", At(740, t.backY + 10), All({Becomes(s.rulesFlag, 1), Stays()})}}});
}

// The first fan of black hole whose top card goes on the hole.
Point FittingFan() {
  CardTable& t = gCardTable;
  BlackHoleState& b = gBlackHole;
  if (b.hole.count <= 0) return {-1, -1};
  const int32_t h = t.cards[b.hole.cardIds[b.hole.count - 1]].value;
  for (const Pile& fan : b.fans) {
    if (fan.count > 0 && BlackHoleFits(h, t.cards[fan.cardIds[fan.count - 1]].value))
      return {fan.drawX + 30, fan.drawY + 50};
  }
  ADD_FAILURE() << "no fan's top card goes on the hole";
  return {-1, -1};
}
int FanCards() {
  int n = 0;
  for (const Pile& fan : gBlackHole.fans) n += fan.count;
  return n;
}

// The stock of the tables that deal from the cascade, where it lies now.
Point Stock() { return {gCardTable.cascade.lastX + 30, gCardTable.cascade.lastY + 50}; }

// Blackjack as the chooser enters it, at the wager, the instructions and
// the counter hidden; the next cards of the shoe stacked: a pair of eights
// for the player, 10 and 7 for the house, then twos.
void EnterBlackjack() {
  PressFrames::MainMenu();
  gCardTable.PlayBlackjack(1);
  gBlackjack.instructionsHidden = 1;
  gBlackjack.counterShown = 0;
  gFrontEnd.inGameMenuOpen = 0;
  gFromCardMenu = 0;
  gFrontEnd.LayoutEscapeMenuFrame(1);
  gArena.screenState = ScreenBlackjack;
  for (int i = 0; i < 10 && gBlackjack.phase != 1; ++i) PressFrames::MoveTo({790, 590});
  PressFrames::MoveTo({790, 590});
  ASSERT_EQ(gBlackjack.phase, 1);
  ASSERT_EQ(gBlackjack.step, 1);
  const int shoe[] = {Id(8, 2), Id(8, 0), Id(10, 1), Id(7, 3), Id(2, 2), Id(2, 0), Id(2, 1), Id(2, 3)};
  for (int k = 0; k < 8; ++k) gCardTable.shoeCards[gCardTable.dealIndex + k] = shoe[k];
}
// The hands dealt (Enter), the player to act.
void BlackjackHands() {
  ASSERT_NO_FATAL_FAILURE(EnterBlackjack());
  PressFrames::Tap({0x1C});
  PressFrames::MoveTo({790, 590});
  ASSERT_EQ(gBlackjack.step, 2);
  ASSERT_EQ(gBlackjack.playerPile.count, 2);
}
// The top of the button bar.
int BarY() { return gFrontEnd.cardTableFrame.items[10]->y; }
// A button of the bar: 0 hit, 1 stand, 2 double down, 3 split.
std::function<Point()> BarButton(int k) {
  return [k] { return Point{20 + 150 * k + 65, BarY() + 40}; };
}

// Plexorn poker as the chooser enters it, its game dealt.
void EnterPoker() {
  PressFrames::MainMenu();
  gCardTable.PlayPlexornPoker(1);
  gPoker.rulesShown = 0;
  gCardTable.pokerPaused = 0;
  gFrontEnd.inGameMenuOpen = 0;
  gFromCardMenu = 0;
  gArena.screenState = ScreenPlexornPoker;
  PressFrames::MoveTo({790, 590});
  PressFrames::MoveTo({790, 590});
  ASSERT_EQ(gPoker.gameState, 1);
}
void PokerMenu() {
  ASSERT_NO_FATAL_FAILURE(EnterPoker());
  PressFrames::Tap({kEsc});
  GrowCardMenu();
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
}

// Gin rummy as the chooser enters it, a new match dealt at once (as the
// preview deals it), the player to draw; the pointer away.
void EnterGinRummy() {
  PressFrames::MainMenu();
  gGinNewMatch = gGinRestart = 1;
  gGinTurn = 0;
  gCardTable.PlayGinRummy(1);
  gArena.screenState = ScreenGinRummy;
  PressFrames::MoveTo({790, 590});
  PressFrames::MoveTo({790, 590});
  ASSERT_EQ(gGinPhase, 2);
  ASSERT_EQ(gGinTurn, 0);
  ASSERT_EQ(gGinPlayerStep, 0);
}
// The middle of a Cardforge stack's top card, where it lies now.
std::function<Point()> OnStack(int i) {
  return [i] {
    const CardforgeStack& s = gCardTable.stacks[i];
    return Point{s.drawX + 30, s.drawY + 50};
  };
}

// The Cardforge player on the first game of the run folder's library, dealt
// at once (as the preview deals it), the pointer away.
void EnterCardforgePlayer() {
  PressFrames::MainMenu();
  ScanCardforgeGames();
  ASSERT_GT(gCardforgeGameCount, 0);
  ASSERT_EQ(SelectCardforgeGame(0), 1);
  gCardforgeRestart = 1;
  gCardforgeHelpStack = -1;
  gCardTable.PlayCardforgeGame(1);
  gArena.screenState = ScreenCardforgePlay;
  for (int i = 0; i < 80 && gCardforgeBanner; ++i) PressFrames::MoveTo({790, 590});
  PressFrames::MoveTo({790, 590});
  ASSERT_EQ(gCardforgePhase, 2);
}
void CardforgePlayerMenu() {
  ASSERT_NO_FATAL_FAILURE(EnterCardforgePlayer());
  PressFrames::Tap({kEsc});
  ASSERT_EQ(gCardforgePhase, 10);
}
// A Cardforge menu item, by its place.
std::function<Point()> CardforgeItem(int k) {
  return [k] { return Point{kCardforgeMenu[k].x + 40, kCardforgeMenu[k].y + 9}; };
}

// Checkers from the main menu's label: its menu over the demonstration.
void CheckersMenu() {
  gCheckersPhase = 0;  // as the way out of checkers leaves it
  PressFrames::ByLabel(kCheckersLabel);
  ASSERT_EQ(gArena.screenState, ScreenCheckers);
  ASSERT_EQ(gCheckersPhase, 0u);
  gCheckersGame.rulesOpen = gCheckersGame.rulesPause = 0;
}
// A game under way ("play"), the player to move, the pieces ready to be
// picked up.
void CheckersPlay() {
  ASSERT_NO_FATAL_FAILURE(CheckersMenu());
  PressFrames::HeldClick({720, 304});
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gCheckersPhase, 1u);
  CheckersGame& g = gCheckersGame;
  for (int i = 0; i < 200 && !(g.sideToMove == g.personSide && g.moveState == 0 && gCheckersTurnDelay >= 30); ++i)
    PressFrames::MoveTo(kAway);
  ASSERT_EQ(g.sideToMove, g.personSide);
}
// The variant of the menu's button k is the one chosen.
Effect VariantBecomes(int k) {
  return [k] {
    return Check([k] {
      const CheckersGame& g = gCheckersGame;
      return g.currentVariants[0] == CheckersGame::kQuickVariants[k][0] &&
             g.currentVariants[1] == CheckersGame::kQuickVariants[k][1];
    });
  };
}
// A square holding one of the player's pieces.
Point PlayersPiece() {
  const CheckersGame& g = gCheckersGame;
  for (int r = 0; r < checkers::Rows(); ++r) {
    for (int c = 0; c < checkers::Columns(); ++c) {
      if (checkers::GridAt(r, c) != g.personSide) continue;
      const CheckersStep sq = checkers::Square(g, c, r);
      return {sq.x + 10, sq.y + 10};
    }
  }
  ADD_FAILURE() << "the player has no piece";
  return {-1, -1};
}

// The dominoes table of the first variant, from its set-up's "play", the
// deal under way and the person to play.
void DominoesTable() {
  PressFrames::ByLabel(kDominosLabel);
  PressFrames::HeldClick({60, 30});
  PressFrames::HeldClick({430, 415});
  PressFrames::MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenDominoes);
  DominoesGame& g = gCardTable.dominoes;
  for (int i = 0; i < 600 && !(g.phase == 5 && g.currentPlayer == 0 && g.screen.boneInFlight < 0); ++i)
    PressFrames::MoveTo(kAway);
  ASSERT_EQ(g.phase, 5);
  ASSERT_EQ(g.currentPlayer, 0);
}
// The person's first bone in hand.
Point FirstBone() {
  const DominoesGame& g = gCardTable.dominoes;
  const int32_t b = g.HandBone(0, 0);
  if (b < 0) return {-1, -1};
  return {g.bones[b].x + 20, g.bones[b].y + 15};
}
// The person's turn passes on, or a bone comes from the boneyard.
Effect DrawsOrPasses() {
  return [] {
    const DominoesGame& g = gCardTable.dominoes;
    const int hand = g.HandCount(0), player = g.currentPlayer;
    return Check([hand, player] {
      const DominoesGame& now = gCardTable.dominoes;
      return now.HandCount(0) != hand || now.currentPlayer != player;
    });
  };
}

std::vector<ScreenRow> Rows() {
  std::vector<ScreenRow> r;
  AddClassicTable(r, kGolfTable, {{"the stock", At(510, 530), Changes(gCardTable.dealIndex)}});
  AddClassicTable(r, kAcesHighTable, {{"the stock", At(505, 150), Changes(gCardTable.dealIndex)}});
  AddClassicTable(r, kSolitaryTable, {{"the stock", Stock, Changes(gCardTable.dealIndex)}});
  AddClassicTable(r, kCalculationTable, {{"the stock", Stock, Changes(gCardTable.dealIndex)}});
  AddClassicTable(r, kPyramidTable, {{"the stock", Stock, Changes(gCardTable.dealIndex)}});
  static int fanCards = 0;
  AddClassicTable(r, kBlackHoleTable,
                  {{"a fan whose top card goes on the hole", FittingFan, [] {
                      fanCards = FanCards();
                      return Check([] { return FanCards() == fanCards - 1; });
                    }}});
  AddClassicTable(r, kSpadesTable, {});
  BlackjackState& b = gBlackjack;
  // "hit" deals (as Enter does); a click elsewhere raises the wager; the
  // deck count, the counter's switch and the slider's knob.
  r.push_back({"BlackjackWager", EnterBlackjack,
               {
                   {"hit", BarButton(0), All({Becomes(b.step, 2), Becomes(b.playerPile.count, 2)})},
                   {"the table", At(400, 300), All({Changes(b.wager), Becomes(b.step, 1)})},
                   {"decks", At(70, 120), Changes(b.decks)},
                   {"card counter", At(700, 118), Becomes(b.counterShown, 1)},
                   {"the wager slider's knob", [] { return Point{170, b.knobY + 2}; }, Changes(b.wager)},
               }});
  r.push_back({"BlackjackHands", BlackjackHands,
               {
                   {"hit", BarButton(0), Becomes(b.playerPile.count, 3)},
                   {"stand", BarButton(1), Changes(b.result)},
                   {"double down", BarButton(2), Changes(b.wager)},
                   {"split", BarButton(3), Becomes(b.splitState, 2)},
               }});
  // The card counter drawn over the button bar: the buttons under it take
  // none of a click there; "card counter" hides it again.
  r.push_back({"BlackjackCounter",
               [] {
                 ASSERT_NO_FATAL_FAILURE(BlackjackHands());
                 gBlackjack.counterShown = 1;
                 PressFrames::MoveTo({790, 590});
               },
               {
                   {"hit under the counter", BarButton(0), None({Changes(b.playerPile.count)})},
                   {"stand under the counter", BarButton(1), None({Changes(b.result)})},
                   {"card counter", At(700, 118), Becomes(b.counterShown, 0)},
               }});
  // The jukebox panel shown by F4 over the table at the wager, where a
  // click anywhere on the table raises the wager: its "Next" plays the next
  // song and the table takes none of the click.
  r.push_back({"BlackjackUnderTheJukeboxPanel",
               [] {
                 ASSERT_NO_FATAL_FAILURE(EnterBlackjack());
                 gFrontEnd.jukeboxOverlay = 1;
                 gJukeboxPanelPos[0] = 550;
                 gJukeboxPanelPos[1] = 125;
                 ResetJukeboxPanels();
                 PressFrames::MoveTo({790, 590});
               },
               {{"jukebox panel: Next", OnPanel(90, 62),
                 All({PanelOnTop(), SongChanges(), Stays(), None({Changes(b.wager), Changes(b.step)})})}}});
  r.push_back({"BlackjackMenu",
               [] {
                 ASSERT_NO_FATAL_FAILURE(BlackjackHands());
                 PressFrames::Tap({kEsc});
                 GrowCardMenu();
                 ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
               },
               {
                   {"resume game", CardMenuRow(6),
                    All({Becomes(gFrontEnd.inGameMenuOpen, 0), Stays(), None({Changes(b.playerPile.count),
                                                                          Changes(b.wager), Changes(b.decks)})})},
                   {"new game", CardMenuRow(3), All({Becomes(gFrontEnd.inGameMenuOpen, 0), Becomes(b.step, 1),
                                                     Becomes(b.playerPile.count, 0)})},
                   {"change table", CardMenuRow(4), All({Changes(gCardTable.tableStyle), Stays()})},
                   {"instructions", CardMenuRow(5), All({Becomes(b.instructionsHidden, 0), Stays()})},
                   {"quit  game", CardMenuRow(0), ToScreen(ScreenMainMenu)},
               }});
  r.push_back({"BlackjackInstructions",
               [] {
                 ASSERT_NO_FATAL_FAILURE(EnterBlackjack());
                 PressFrames::Tap({kEsc});
                 GrowCardMenu();
                 PressFrames::HeldClick(CardMenuRow(5)());
                 PressFrames::MoveTo({790, 590});
                 ASSERT_EQ(gBlackjack.instructionsHidden, 0);
               },
               {{"back ", At(740, 490), All({Becomes(b.instructionsHidden, 1), Stays()})}}});
  // Plexorn poker is played with the keys; its menu and its rules page take
  // the pointer.
  r.push_back({"PlexornPokerMenu", PokerMenu,
               {
                   {"resume game", CardMenuRow(6), All({Becomes(gFrontEnd.inGameMenuOpen, 0), Stays()})},
                   {"new game", CardMenuRow(3), All({Becomes(gFrontEnd.inGameMenuOpen, 0), BytesChange(gCardTable.deckOrder)})},
                   {"stats", CardMenuRow(4), All({Changes(gFrontEnd.pokerStatsShown), Stays()})},
                   {"instructions", CardMenuRow(5), All({Becomes(gPoker.rulesShown, 1), Stays()})},
                   {"quit  game", CardMenuRow(0), ToScreen(ScreenMainMenu)},
               }});
  r.push_back({"PlexornPokerRules",
               [] {
                 ASSERT_NO_FATAL_FAILURE(PokerMenu());
                 PressFrames::HeldClick(CardMenuRow(5)());
                 PressFrames::MoveTo({790, 590});
                 ASSERT_EQ(gPoker.rulesShown, 1);
               },
               {{"back ", At(500, 390), All({Becomes(gPoker.rulesShown, 0), Stays()})}}});
  // Gin rummy: the stock draws, the discard pile gives its card; once the
  // player holds ten cards again, "done" ends the turn and "knock" ends it
  // or the hand.
  r.push_back({"GinRummy", EnterGinRummy,
               {
                   {"the stock", OnStack(kGinStock), Becomes(gGinPlayerStep, 1)},
                   {"the discard pile", OnStack(kGinDiscard), Becomes(gGinPlayerStep, 2)},
               }});
  r.push_back({"GinRummyButtons",
               [] {
                 ASSERT_NO_FATAL_FAILURE(EnterGinRummy());
                 gGinPlayerStep = 1;
                 PressFrames::MoveTo({790, 590});
               },
               {
                   {"done", At(275, 550), Becomes(gGinTurn, 1)},
                   {"knock", At(408, 550), Changes(gGinTurn)},
               }});
  // The Cardforge player: its menu (Esc) and each item, the help's stacks.
  r.push_back({"CardforgePlayer", EnterCardforgePlayer,
               {{"the deck", [] { return OnStack(gCardTable.deckStackIndex)(); },
                 BytesChange(gCardTable.stacks[0])}}});
  r.push_back({"CardforgePlayerMenu", CardforgePlayerMenu,
               {
                   {"restart game", CardforgeItem(0), Becomes(gCardforgePhase, 0)},
                   {"next game", CardforgeItem(1), Changes(gCardforgeGamePath)},
                   {"previous game", CardforgeItem(2), Changes(gCardforgeGamePath)},
                   {"resume game", CardforgeItem(5), All({Becomes(gCardforgePhase, 2), Stays()})},
                   {"rules", CardforgeItem(6), Changes(gCardTable.definition.useRules)},
                   {"edit card game", CardforgeItem(7), ToScreen(ScreenEditors)},
                   {"help", CardforgeItem(8), Becomes(gCardforgePhase, 15)},
                   {"main menu", CardforgeItem(9), ToScreen(ScreenMainMenu)},
               }});
  r.push_back({"CardforgePlayerHelp",
               [] {
                 ASSERT_NO_FATAL_FAILURE(CardforgePlayerMenu());
                 PressFrames::HeldClick(CardforgeItem(8)());
                 PressFrames::MoveTo({790, 590});
                 ASSERT_EQ(gCardforgePhase, 15);
               },
               {{"a stack", OnStack(0), Becomes(gCardforgeHelpStack, 0)}}});
  // Checkers: the menu's variants, "play", "rules" and "exit"; the rules
  // panel over it; play with its buttons and the player's pieces.
  CheckersGame& g = gCheckersGame;
  r.push_back({"CheckersMenu", CheckersMenu,
               {
                   {"kings", At(70, 130), VariantBecomes(0)},
                   {"overload", At(70, 310), VariantBecomes(3)},
                   {"play", At(720, 304), Becomes(gCheckersPhase, 1u)},
                   {"rules", At(720, 364), Becomes(g.rulesOpen, 1u)},
                   {"exit", At(720, 424), ToScreen(ScreenMainMenu)},
               }});
  r.push_back({"CheckersRules",
               [] {
                 ASSERT_NO_FATAL_FAILURE(CheckersMenu());
                 PressFrames::HeldClick({720, 364});
                 PressFrames::MoveTo(kAway);
                 ASSERT_EQ(gCheckersGame.rulesOpen, 1u);
               },
               {{"the panel", At(430, 300), All({Becomes(g.rulesOpen, 0u), Becomes(gCheckersPhase, 0u), Stays()})}}});
  r.push_back({"CheckersPlay", CheckersPlay,
               {
                   {"a piece of the player's", PlayersPiece, Becomes(g.moveState, g.personSide)},
                   {"restart", At(700, 424), All({Becomes(g.fullMoves, 0), Stays()})},
                   {"change sides", At(720, 490), Changes(g.personSide)},
                   {"exit", At(720, 554), ToScreen(ScreenMainMenu)},
               }});
  // The dominoes table: the person's bone, "draw" (or "pass") and "exit".
  r.push_back({"DominoesTable", DominoesTable,
               {
                   {"a bone in hand", FirstBone, Becomes(gCardTable.dominoes.screen.draggedBone, 0)},
                   {"draw or pass", At(734, 577), DrawsOrPasses()},
                   {"exit", At(734, 30), ToScreen(ScreenMainMenu)},
               }});
  return r;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace

std::vector<press_table::ScreenRow> press_table::TableRows() { return ::PEXMORA_UNITY_ID::Rows(); }
