// Every control acts where it is drawn, on the card and board tables and the
// arcade games' own screens: the check of DrawnControls.h (each control the
// frame draws for a press, as the press record learns it from the program,
// pressed at the middle of its drawn box, taken by it and no other; no two
// drawn boxes overlapping) over the card-games chooser, every card table
// with its rules or instructions page (the patience tables also with their
// stock's cards dealt onto the waste, the playing stack and a discard
// stack), the escape menu over golf (the other classic tables run the same
// menu, blackjack's is DrawnControlsPressTest's) and over Plexorn poker,
// Ctrl+A's overlay over the tables, the Cardforge player with its menu and
// help, checkers with its menu and rules, the dominoes set-up and table, the
// race chooser and the race's menu, and Clonkit's menu, level select and the
// main menu's Clonkit panel.
//
// Each way in seeds the shared random generator first, so that a table
// brought up again after a press deals the same cards to the same places.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "arcade/clonkit/ClonkitState.h"
#include "common/ScreenStates.h"
#include "options/ArenaCameraOptions.h"
#include "platform/Random.h"
#include "tablegames/Blackjack.h"
#include "tablegames/CardTable.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "tablegames/checkers/CheckersBoard.h"
#include "tablegames/dominoes/DominoesGame.h"
#include "tablegames/ginrummy/GinRummy.h"
#include "tablegames/poker/PlexornPoker.h"
#include "tests/app/ClassicGameFixture.h"
#include "arcade/Tournament.h"
#include "tests/app/DrawnControls.h"
#include "tests/app/OverlayScan.h"
#include "tests/app/PressTable.h"
#include "tests/app/TableWays.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;
using namespace table_ways;
using drawn_controls::Scene;
using T = PressFrames;

class DrawnControlsPressTablesTest : public PressFrames, public ::testing::WithParamInterface<Scene> {
 protected:
  // The tournament's slots, which a scene fills and its presses empty, as
  // the test found them.
  void SetUp() override {
    PressFrames::SetUp();
    kept_ = gTournamentSave;
  }
  void TearDown() override {
    gTournamentSave = kept_;
    PressFrames::TearDown();
  }

 private:
  TournamentSave kept_{};
};

TEST_P(DrawnControlsPressTablesTest, EveryDrawnControlTakesAPressAtItsMiddleAndNoOtherDoes) {
  drawn_controls::PressEveryDrawnControl(GetParam(), /*drawnAgain=*/true);
}

// Ctrl+A's overlay and the jukebox panel over the screen hide only what lies
// under their boxes: what the screen showed before either opened shows on.
TEST_P(DrawnControlsPressTablesTest, WhatTheScreenShowsStaysInSightUnderTheOverlays) {
  overlay_scan::ExpectNothingVanishesUnderTheOverlays(GetParam());
}

// The escape menu of the card tables grown to its last row, the pointer away.
void GrowCardMenu() {
  for (int i = 0; i < 300; ++i) {
    const BoxFrameItem* item = gFrontEnd.menuBoxFrame.items[7];
    if (gFrontEnd.inGameMenuOpen == 1 && item && item->done) break;
    T::MoveTo(kAway);
  }
}
// Esc over the table: its escape menu, grown.
void OpenCardMenu() {
  T::Tap({kEsc});
  GrowCardMenu();
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
}
// The menu's "instructions", as a player clicks it.
void ClickInstructions() {
  const BoxFrameItem* it = gFrontEnd.menuBoxFrame.items[5];
  ASSERT_NE(it, nullptr);
  T::HeldClick({it->x + 100, it->y + 15});
  T::MoveTo(kAway);
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 0);
}

// A classic table dealt, as the chooser starts it.
std::function<void()> ClassicTable(int slot, const classic_test::ClassicTable& table) {
  return [slot, &table] {
    table.state->rulesFlag = 1;
    ASSERT_NO_FATAL_FAILURE(PlayFromChooser(slot, table.screen));
    for (int i = 0; i < 50 && table.state->phase != 2; ++i) T::MoveTo(kAway);
    ASSERT_EQ(table.state->phase, 2);
  };
}
// Its escape menu.
std::function<void()> ClassicMenu(int slot, const classic_test::ClassicTable& table) {
  return [slot, &table] {
    ASSERT_NO_FATAL_FAILURE(ClassicTable(slot, table)());
    ASSERT_NO_FATAL_FAILURE(OpenCardMenu());
  };
}
// Its rules page, as the menu's "instructions" shows it.
std::function<void()> ClassicRules(int slot, const classic_test::ClassicTable& table) {
  return [slot, &table] {
    ASSERT_NO_FATAL_FAILURE(ClassicMenu(slot, table)());
    ASSERT_NO_FATAL_FAILURE(ClickInstructions());
    ASSERT_EQ(table.state->rulesFlag, 0);
  };
}

// The middle of the stock of the tables that deal from the cascade, where
// it lies now.
Point StockMiddle() { return {gCardTable.cascade.lastX + 30, gCardTable.cascade.lastY + 50}; }
// A classic table after a click on its stock (solitary's waste and
// pyramid's playing stack then hold cards).
std::function<void()> AfterStock(int slot, const classic_test::ClassicTable& table) {
  return [slot, &table] {
    ASSERT_NO_FATAL_FAILURE(ClassicTable(slot, table)());
    const int dealt = gCardTable.dealIndex;
    T::HeldClick(StockMiddle());
    T::MoveTo(kAway);
    ASSERT_GT(gCardTable.dealIndex, dealt);
  };
}
// Calculation with the stock's card carried onto the first discard stack.
void CalculationDiscard() {
  ASSERT_NO_FATAL_FAILURE(ClassicTable(kCalculationSlot, classic_test::kCalculationTable)());
  T::Carry(StockMiddle(), {230, 290});
  for (int i = 0; i < 40 && gCalculation.hand.count > 0; ++i) T::MoveTo(kAway);
  ASSERT_EQ(gCalculation.discards[0].count, 1);
}

// Spades while the hands are built: the player to accept the card shown or
// take the next.
void SpadesBuilding() {
  ASSERT_NO_FATAL_FAILURE(PlayFromChooser(kSpadesSlot, ScreenSpades));
  for (int i = 0; i < 100 && !(gSpades.dealStep == 1 && gSpades.turn == 1); ++i) T::MoveTo(kAway);
  ASSERT_EQ(gSpades.dealStep, 1);
  ASSERT_EQ(gSpades.turn, 1);
}
void SpadesRules() {
  ASSERT_NO_FATAL_FAILURE(SpadesTricks());
  ASSERT_NO_FATAL_FAILURE(OpenCardMenu());
  ASSERT_NO_FATAL_FAILURE(ClickInstructions());
  ASSERT_EQ(gSpades.screen.rulesFlag, 0);
}

// The hands dealt (Enter) from a shoe whose next cards are a pair of
// eights for the player and 10 and 7 for the house: every button of the bar
// acts.
void BlackjackHands() {
  ASSERT_NO_FATAL_FAILURE(BlackjackWager());
  using classic_test::Id;
  const int shoe[] = {Id(8, 2), Id(8, 0), Id(10, 1), Id(7, 3), Id(2, 2), Id(2, 0), Id(2, 1), Id(2, 3)};
  for (int k = 0; k < 8; ++k) gCardTable.shoeCards[gCardTable.dealIndex + k] = shoe[k];
  T::Tap({0x1C});
  T::MoveTo(kAway);
  ASSERT_EQ(gBlackjack.step, 2);
  ASSERT_EQ(gBlackjack.playerPile.count, 2);
}
// The card counter over the bar (C).
void BlackjackCounter() {
  ASSERT_NO_FATAL_FAILURE(BlackjackHands());
  T::Tap({0x2E});
  T::MoveTo(kAway);
  ASSERT_EQ(gBlackjack.counterShown, 1);
}
// Its instructions page, from the menu's "instructions".
void BlackjackInstructions() {
  ASSERT_NO_FATAL_FAILURE(BlackjackWager());
  ASSERT_NO_FATAL_FAILURE(OpenCardMenu());
  ASSERT_NO_FATAL_FAILURE(ClickInstructions());
  ASSERT_EQ(gBlackjack.instructionsHidden, 0);
}

// Plexorn poker as the chooser starts it (played with the keys), its menu
// and its rules page.
void PokerMenu() {
  gPoker.rulesShown = 0;
  ASSERT_NO_FATAL_FAILURE(PlayFromChooser(kPokerSlot, ScreenPlexornPoker));
  ASSERT_NO_FATAL_FAILURE(OpenCardMenu());
}
void PokerRules() {
  ASSERT_NO_FATAL_FAILURE(PokerMenu());
  const BoxFrameItem* it = gFrontEnd.menuBoxFrame.items[5];
  ASSERT_NE(it, nullptr);
  T::HeldClick({it->x + 100, it->y + 15});
  T::MoveTo(kAway);
  ASSERT_EQ(gPoker.rulesShown, 1);
}

// The same once the player has drawn and holds ten cards again: "done"
// and "knock" show.
void GinRummyButtons() {
  ASSERT_NO_FATAL_FAILURE(GinRummy());
  gGinPlayerStep = 1;
  T::MoveTo(kAway);
}

// The chooser on the library's first page.
void CardforgeLibraryPage() {
  ASSERT_NO_FATAL_FAILURE(CardChooser());
  ASSERT_GT(gCardforgeGameCount, 0);
  T::HeldClick({230, 580});
  T::MoveTo(kAway);
}
// Its menu (Esc), and the help the menu's "help" shows.
void CardforgeMenu() {
  // A game left under way (the menu's "resume game", "restart game", "next
  // game", "help") is taken up where it stands: its help closed by Esc, its
  // deal let run.
  if (gArena.screenState == ScreenCardforgePlay) {
    if (gCardforgePhase == 15) T::Tap({kEsc});
    for (int i = 0; i < 3000 && gCardforgePhase != 2 && gCardforgePhase != 10; ++i) T::MoveTo(kAway);
  } else {
    ASSERT_NO_FATAL_FAILURE(CardforgePlayer());
  }
  if (gCardforgePhase == 2) T::Tap({kEsc});
  T::MoveTo(kAway);
  ASSERT_EQ(gCardforgePhase, 10);
}
void CardforgeHelp() {
  ASSERT_NO_FATAL_FAILURE(CardforgeMenu());
  T::HeldClick({kCardforgeMenu[8].x + 20, kCardforgeMenu[8].y + 9});
  T::MoveTo(kAway);
  ASSERT_EQ(gCardforgePhase, 15);
}

// A game of checkers, the player to move with the pieces ready to be
// picked up.
void CheckersPlay() {
  CheckersGame& g = gCheckersGame;
  if (!(gArena.screenState == ScreenCheckers && gCheckersPhase == 1 && g.personSide == 1)) {
    ASSERT_NO_FATAL_FAILURE(table_ways::CheckersPlay());
    return;
  }
  // A game under way on the player's first side: a piece picked up is put
  // back with a right click.
  if (g.moveState == g.personSide) T::HeldRightClick(kAway);
  for (int i = 0; i < 400 && !(g.sideToMove == g.personSide && g.moveState == 0 && gCheckersTurnDelay >= 30); ++i)
    T::MoveTo(kAway);
  ASSERT_EQ(g.sideToMove, g.personSide);
}

// The race's own best times, ten of every track's table, as a player's
// past races leave them: the chooser's and the race menu's rows race them.
void FillRaceTables() {
  for (int e = 0; e < kRacingHighScoreEntries; ++e) {
    HighScoreEntry& entry = gFrontEnd.racingScoreTables[e];
    std::snprintf(entry.name, sizeof entry.name, "racer %d", e % 10 + 1);
    entry.stats.landingSeconds = 20.0f + static_cast<float>(e % 10);
    entry.stats.playSeconds = 600 + 30 * (e % 10);
    entry.stats.kind0Landings = 1000 + e;
    entry.stats.landingQuality = 0;
  }
}
// The race chooser from the main menu's "veloxa", with best times.
constexpr int kVeloxaLabel = 0;
void RaceChooser() {
  plat::SeedRandom(7);
  FillRaceTables();
  T::ByLabel(kVeloxaLabel);
  ASSERT_EQ(gArena.screenState, ScreenRaceMenu);
}
// Esc over a race under way, as the chooser's "play" starts it, the track's
// top ten filled: the race's menu with its rank cells and rows.
void RaceMenuWithTimes() {
  // A race left under way (the menu's "resume game", "restart game", "new
  // game") is paused again where it stands.
  const bool underWay = gArena.screenState == ScreenVeloxa && gFrontEnd.inGameMenuOpen == 0 &&
                        gFrontEnd.manualOpen == 0 && gRaceTablesView == 0;
  if (!underWay) {
    plat::SeedRandom(7);
    FillRaceTables();
    ASSERT_NO_FATAL_FAILURE(T::Race());
  }
  T::Tap({kEsc});
  ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
  ASSERT_EQ(gArena.screenState, ScreenVeloxa);
  T::MoveTo(kAway);
}

// The main menu's Clonkit panel, from its "clonkit" label.
constexpr int kClonkitLabel = 2;
void ClonkitPanel() {
  plat::SeedRandom(7);
  T::ByLabel(kClonkitLabel);
  ASSERT_EQ(gMenuScreens.clonkitPanel, 1);
}
// The same with two slots of the tournament in use, each with its delete
// and target icons.
void ClonkitPanelUsedSlots() {
  static const char* const kNames[2] = {"ada", "bo"};
  for (int i = 0; i < 2; ++i) {
    TournamentSlot& slot = gTournamentSave.slots[i];
    slot = TournamentSlot{};
    slot.inUse = 1;
    std::snprintf(slot.name, sizeof slot.name, "%s", kNames[i]);
  }
  ASSERT_NO_FATAL_FAILURE(ClonkitPanel());
}
// A Clonkit game as the panel's "clonkit" starts it, paused by Esc: its menu.
void ClonkitMenu() {
  // A game left under way (the menu's "resume game", "restart game") is
  // paused again where it stands; the level select left by its "exit".
  if (gArena.screenState == ScreenClonkit && gClonkitScreen == 0) {
    T::Tap({kEsc});
    T::MoveTo(kAway);
  }
  if (gArena.screenState != ScreenClonkit || gClonkitScreen == 2) {
    if (gArena.screenState == ScreenClonkit) T::Tap({kF2});
    ASSERT_NO_FATAL_FAILURE(ClonkitPanel());
    T::HeldClick({350, 291});  // "clonkit"
    T::MoveTo(kAway);
    ASSERT_EQ(gArena.screenState, ScreenClonkit);
  }
  for (int i = 0; i < 30 && gClonkitScreen != 1; ++i) T::MoveTo(kAway);
  T::Tap({kEsc});
  T::MoveTo(kAway);
  ASSERT_EQ(gClonkitScreen, 2u);
}
// Its level select, as the menu's "high scores" opens it.
void ClonkitLevelSelect() {
  ASSERT_NO_FATAL_FAILURE(ClonkitMenu());
  T::HeldClick({60, 538});  // "high scores"
  for (int i = 0; i < 10; ++i) T::MoveTo(kAway);
  ASSERT_EQ(gClonkitScreen, 0u);
}

// Ctrl+A's arena-and-camera overlay over the table as `enter` brings it
// up, its option column shown: the table runs on under it, its controls
// clear of the overlay's boxes are offered and take their presses, and
// only those the overlay lies over wait.
std::function<void()> ArenaCamera(std::function<void()> enter) { return drawn_controls::ArenaCameraOver(enter); }

using namespace classic_test;

const Scene kScenes[] = {
    // The card tables, their menus and rules pages.
    {"CardChooser", CardChooser},
    {"SpadesBuilding", SpadesBuilding},
    {"SpadesTricks", SpadesTricks},
    {"SpadesRules", SpadesRules},
    {"BlackjackWager", BlackjackWager},
    {"BlackjackHands", BlackjackHands},
    {"BlackjackCounter", BlackjackCounter},
    {"BlackjackInstructions", BlackjackInstructions},
    {"PlexornPokerMenu", PokerMenu},
    {"PlexornPokerRules", PokerRules},
    {"Golf", ClassicTable(kGolfSlot, kGolfTable)},
    {"GolfMenu", ClassicMenu(kGolfSlot, kGolfTable)},
    {"GolfRules", ClassicRules(kGolfSlot, kGolfTable)},
    {"Calculation", ClassicTable(kCalculationSlot, kCalculationTable)},
    {"CalculationDiscard", CalculationDiscard},
    {"CalculationRules", ClassicRules(kCalculationSlot, kCalculationTable)},
    {"BlackHole", ClassicTable(kBlackHoleSlot, kBlackHoleTable)},
    {"BlackHoleRules", ClassicRules(kBlackHoleSlot, kBlackHoleTable)},
    {"Pyramid", ClassicTable(kPyramidSlot, kPyramidTable)},
    {"PyramidAfterStock", AfterStock(kPyramidSlot, kPyramidTable)},
    {"PyramidRules", ClassicRules(kPyramidSlot, kPyramidTable)},
    {"Solitary", ClassicTable(kSolitarySlot, kSolitaryTable)},
    {"SolitaryAfterStock", AfterStock(kSolitarySlot, kSolitaryTable)},
    {"SolitaryRules", ClassicRules(kSolitarySlot, kSolitaryTable)},
    {"AcesHigh", ClassicTable(kAcesHighSlot, kAcesHighTable)},
    {"AcesHighRules", ClassicRules(kAcesHighSlot, kAcesHighTable)},
    {"GolfArenaCameraOverlay", ArenaCamera(ClassicTable(kGolfSlot, kGolfTable))},
    {"GinRummy", GinRummy},
    {"GinRummyButtons", GinRummyButtons},
    {"CardforgeLibraryPage", CardforgeLibraryPage},
    {"CardforgePlayer", CardforgePlayer},
    {"CardforgeMenu", CardforgeMenu},
    {"CardforgeHelp", CardforgeHelp},
    {"CardforgeArenaCameraOverlay", ArenaCamera(CardforgePlayer)},
    // The board tables.
    {"CheckersMenu", CheckersMenu},
    {"CheckersRules", CheckersRules},
    {"CheckersPlay", CheckersPlay},
    {"CheckersArenaCameraOverlay", ArenaCamera(CheckersMenu)},
    {"DominoesSetup", DominoesSetup},
    {"DominoesTable", DominoesTable},
    {"DominoesArenaCameraOverlay", ArenaCamera(DominoesTable)},
    // The race's chooser and menu.
    {"RaceChooser", RaceChooser},
    {"RaceMenuWithTimes", RaceMenuWithTimes},
    // Clonkit's panel on the main menu, its menu and its level select.
    {"ClonkitPanel", ClonkitPanel},
    {"ClonkitPanelUsedSlots", ClonkitPanelUsedSlots},
    {"ClonkitMenu", ClonkitMenu},
    {"ClonkitLevelSelect", ClonkitLevelSelect},
};

INSTANTIATE_TEST_SUITE_P(Tables, DrawnControlsPressTablesTest, ::testing::ValuesIn(kScenes),
                         drawn_controls::SceneName);

}  // namespace PEXMORA_UNITY_ID
}  // namespace
