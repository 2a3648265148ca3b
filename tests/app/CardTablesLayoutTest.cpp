// The card tables through whole frames of the program, with a layout watch
// on: every classic table (spades, aces high, golf, calculation, solitary,
// pyramid, black hole, blackjack) in play with counters as wide as a long
// evening makes them, with its escape menu open and with its rules page;
// blackjack's wager, play and result steps and its card counter; Plexorn
// poker with its statistics, its menu and its rules; gin rummy's prompts and
// buttons; the Cardforge player's menu and a stack's help. No control covers
// another or leaves its panel or the 800 x 600 picture, and every text a
// frame draws is one the screen noted (so the check sees all of them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/AssetScans.h"
#include "tablegames/CardforgeSelect.h"
#include "tablegames/cardforge/CardGameDefinition.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "tablegames/ginrummy/GinRummy.h"
#include "tablegames/Blackjack.h"
#include "tablegames/CardTable.h"
#include "tablegames/aceshigh/AcesHigh.h"
#include "tablegames/patience/BlackHole.h"
#include "tablegames/patience/Calculation.h"
#include "tablegames/patience/Golf.h"
#include "tablegames/patience/Pyramid.h"
#include "tablegames/patience/Solitary.h"
#include "tablegames/poker/PlexornPoker.h"
#include "tablegames/spades/Spades.h"
#include "tests/app/ClassicGameFixture.h"
#include "tests/app/PlacedLayout.h"

namespace {
namespace PEXMORA_UNITY_ID {

using classic_test::ClassicGameTest;
using classic_test::ClassicTable;
using classic_test::Id;
using classic_test::kClassicTables;

// One frame with a layout watch on. A panel drawn over the table (a menu,
// the counter) is checked with what lies under it left out. The frame must
// place `must` (a check that saw nothing proves nothing); with `shot` the
// frame is kept as a picture.
void CheckFrame(const std::string& row, const char* must, const char* over = nullptr, const char* shot = nullptr) {
  placed_layout::CheckFrame(row, [] { RunFrame(); }, must, shot, placed_layout::Over(over));
}

class CardTablesLayoutTest : public ClassicGameTest {
 protected:
  CardTablesLayoutTest() { generatedArt_ = true; }
  // Leaves the tables as a fresh program has them.
  void TearDown() override {
    ClassicGameTest::TearDown();
    gGinPhase = 1;
    gGinRestart = gGinNewMatch = 1;
    gGinTurn = gGinComputerStep = gGinPlayerStep = 0;
    gCardforgePhase = 1;
    gCardforgeRestart = 1;
    gCardforgeHelpStack = -1;
    gCardforgeFolderCount = 0;
    gCardTable.ginPlayerScore = gCardTable.ginComputerScore = 0;
    for (int32_t& n : gCardTable.pokerHandCounts) n = 0;
    gFrontEnd.pokerStatsShown = 1;
    gBlackjack.counterShown = 0;
    gBlackjack.instructionsHidden = 1;
    for (const ClassicTable* table : kClassicTables) table->state->rulesFlag = 1;
    ResetCardGameDefinition(&gCardTable.definition);
    gCardTable.definition.stackCount = 0;
    gCardTable.ReleaseCardforgeStacks();
  }
  // The table entered as the chooser enters it, dealt, the pointer away
  // (the game started with the first table).
  void Enter(const ClassicTable& table) {
    if (!game_) {
      Start(table.screen, table.game);
    } else {
      ResetGame();
      game_ = table.game;
      ResetGame();
      gFrontEnd.inGameMenuOpen = 0;
      gArena.screenState = table.screen;
    }
    gFrontEnd.LayoutEscapeMenuFrame(table.frameMode);
    MoveTo(790, 590);
    for (int i = 0; i < 20 && table.state->phase != 2; ++i) RunFrame();
    // Spades deals as the hands are built: "accept" on each of the
    // player's turns.
    for (int i = 0; i < 200 && table.screen == ScreenSpades && table.state->phase != 2; ++i) {
      if (gSpades.turn == 1 && gSpades.dealStep == 1) Click(550, 360);
      else RunFrame();
    }
    MoveTo(790, 590);
  }
  // The escape menu open, grown whole, the pointer away from its rows.
  static void OpenMenu() {
    ClassicGameTest::OpenMenu();
    MoveTo(790, 590);
  }
  static void CloseMenu() {
    auto [x, y] = MenuRow(6);
    Click(x, y);
    MoveTo(790, 590);
  }
};

// Counters as a long evening leaves them: two digits each.
void WidenCounters(const ClassicTable& table) {
  if (table.screen == ScreenSpades) {
    gSpades.playerTricks = 13;
    gSpades.cpuTricks = 12;
    gSpades.gamesWon = gSpades.gamesLost = 88;
    gSpades.playerTrickTotal = gSpades.cpuTrickTotal = 88;
  } else if (table.screen == ScreenAcesHigh) {
    gAcesHigh.gamesWon = gAcesHigh.gamesLost = 48;
  } else if (table.screen == ScreenGolf) {
    gGolf.birdies = gGolf.bogeys = 48;
    gGolf.total = 88;
  } else if (table.screen == ScreenCalculation) {
    gCalculation.gamesWon = gCalculation.gamesLost = 48;
  } else if (table.screen == ScreenSolitary) {
    gSolitary.gamesWon = gSolitary.gamesLost = 48;
  }
}

TEST_F(CardTablesLayoutTest, EveryClassicTableKeepsItsControlsClear) {
  for (const ClassicTable* entry : kClassicTables) {
    const ClassicTable& table = *entry;
    SCOPED_TRACE(table.name);
    Enter(table);
    ASSERT_EQ(table.state->phase, 2);
    WidenCounters(table);
    CheckFrame(std::string(table.name) + " in play", "title");
    OpenMenu();
    CheckFrame(std::string(table.name) + " with its menu open", "resume game", "card menu");
    auto [x, y] = MenuRow(5);  // "instructions"
    Click(x, y);
    MoveTo(790, 590);
    ASSERT_EQ(table.state->rulesFlag, 0);
    CheckFrame(std::string(table.name) + " with its rules page", "back ");
    table.state->rulesFlag = 1;
  }
}

// Spades while the hands are built: the card shown with "accept" and "take
// next" in their boxes; and the end of a game with its result.
TEST_F(CardTablesLayoutTest, SpadesBuildingAndItsResult) {
  Enter(*kClassicTables[0]);
  ResetGame();
  RunFrame();
  ASSERT_EQ(gSpades.dealStep, 1);
  gSpades.turn = 1;
  CheckFrame("spades while the hands are built", "take", nullptr, "spades-building");
  for (int result : {1, 2}) {
    gSpades.gameResult = result;
    CheckFrame("spades with its result " + std::to_string(result), result == 1 ? "you win" : "you lost");
  }
}

// Blackjack: the wager typed in, the hands played, each result, the card
// counter over the table with its widest selection, the menu and the
// instructions. The bankroll and the wager as wide as they come.
TEST_F(CardTablesLayoutTest, BlackjackInEveryStep) {
  Start(ScreenBlackjack, &CardTable::PlayBlackjack);
  MoveTo(790, 590);
  for (int i = 0; i < 10 && gBlackjack.phase != 1; ++i) RunFrame();
  ASSERT_EQ(gBlackjack.phase, 1);
  BlackjackState& b = gBlackjack;
  b.scratch = 99999;
  b.wager = 99999;
  b.decks = 8;
  CheckFrame("blackjack: the wager", "place your", nullptr, "blackjack-wager");
  // The next cards of the shoe: hands that leave the player to act (a
  // natural would settle the hand at once).
  const int opening[] = {Id(10, 2), Id(6, 0), Id(10, 1), Id(7, 3)};
  for (int k = 0; k < 4; ++k) gCardTable.shoeCards[gCardTable.dealIndex + k] = opening[k];
  Tap(0x1C);  // Enter: the hands are dealt
  ASSERT_EQ(b.step, 2);
  ASSERT_EQ(b.playerPile.count, 2);
  ASSERT_EQ(b.housePile.count, 2);
  b.playerTotal = 21;
  CheckFrame("blackjack: the hands played", "value");
  b.houseTotal = 22;
  // A loss that leaves the bankroll empty reads "busted".
  const struct {
    int result, natural, split, wager;
    const char* message;
  } kResults[] = {{1, 1, 0, 88888, "blackjack"}, {1, 0, 0, 88888, "you win"}, {3, 0, 0, 88888, "you lost"},
                  {3, 0, 0, 99999, "busted"},    {6, 0, 0, 88888, "tie"},     {1, 0, 3, 88888, "split"}};
  for (const auto& r : kResults) {
    b.step = 0;
    b.result = r.result;
    b.wager = r.wager;
    b.naturalFlag = r.natural;
    b.splitState = r.split;
    b.splitTotal = 25;
    b.timer = 0;
    CheckFrame(std::string("blackjack: the result \"") + r.message + "\"", r.message, nullptr,
               r.natural ? "blackjack-result" : nullptr);
  }
  // The counter: every column hovered in turn (the selection box grows to
  // its widest over the column of 9).
  b.counterShown = 1;
  for (int v = 4; v <= 9; ++v) {
    MoveTo(v == 4 ? 30 : 70 + 56 * (v - 2) + 20, 520);
    CheckFrame("blackjack: the card counter, selection " + std::to_string(v), "Card Counter", "counter panel",
               v == 9 ? "blackjack-counter" : nullptr);
  }
  b.counterShown = 0;
  MoveTo(790, 590);
  OpenMenu();
  CheckFrame("blackjack with its menu open", "resume game", "card menu");
  auto [x, y] = MenuRow(5);  // "instructions"
  Click(x, y);
  MoveTo(790, 590);
  ASSERT_EQ(b.instructionsHidden, 0);
  CheckFrame("blackjack's instructions", "back ", nullptr, "blackjack-instructions");
}

// Plexorn poker: its board with the statistics and the banner of the
// longest hand at rest, its menu and its rules.
TEST_F(CardTablesLayoutTest, PlexornPokerWithItsStatisticsMenuAndRules) {
  Start(ScreenPlexornPoker, &CardTable::PlayPlexornPoker);
  MoveTo(790, 590);
  RunFrame();
  ASSERT_EQ(gPoker.gameState, 1);
  gFrontEnd.pokerStatsShown = 1;
  for (int32_t& n : gCardTable.pokerHandCounts) n = 99;
  gCardTable.pokerHandCounts[6] = 98;  // "three of a kind", the longest name, flies in
  CheckFrame("poker: the banner flying in", "score");
  for (int i = 0; i < 60; ++i) RunFrame();
  ASSERT_EQ(gPokerBanner.dsize, 0);
  CheckFrame("poker: the banner at rest", "banner count", nullptr, "plexorn-poker");
  gFrontEnd.pokerStatsShown = 0;
  CheckFrame("poker without its statistics", "score");
  gFrontEnd.pokerStatsShown = 1;
  OpenMenu();
  CheckFrame("poker with its menu open", "stats", "card menu");
  auto [x, y] = MenuRow(5);  // "instructions"
  Click(x, y);
  MoveTo(790, 590);
  ASSERT_EQ(gPoker.rulesShown, 1);
  CheckFrame("poker's rules", "plexorn poker");
}

// Gin rummy on the table the build lays out: the prompts of each of the
// player's steps, "done" and "knock", and scores of four digits.
TEST_F(CardTablesLayoutTest, GinRummyPromptsButtonsAndScores) {
  Start(ScreenGinRummy, &CardTable::PlayGinRummy);
  gGinNewMatch = 1;
  gGinTurn = 0;
  MoveTo(790, 590);
  for (int i = 0; i < 900 && gGinPhase != 2; ++i) RunFrame();
  ASSERT_EQ(gGinPhase, 2);
  gCardTable.ginPlayerScore = gCardTable.ginComputerScore = 9999;
  for (int step : {0, 2, 1}) {
    gGinPlayerStep = step;
    gGinTurn = 0;
    CheckFrame("gin rummy, the player's step " + std::to_string(step), step == 2 ? "put" : "take", nullptr,
               step == 1 ? "gin-rummy-buttons" : nullptr);
  }
}

// A Cardforge game for the player: a long title, and stacks at the left,
// in the middle and at the right of the table, each with a help text.
std::vector<uint8_t> HelpGame(const std::string& help) {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  std::string title;  // as long as the editor lets a player type it
  while (title.size() + 1 < sizeof d->title) title += "the longest title of a card game "[title.size() % 33];
  std::snprintf(d->title, sizeof d->title, "%s", title.c_str());
  d->useRules = 1;
  d->deckCount = 1;
  for (int x : {20, 340, 540, 700}) {
    CardforgeStackRecord& r = d->stacks[d->stackCount++];
    r.x = x;
    r.y = 300;
    r.numCards = 3;
    r.stackType = kStackRegular;
    r.fanStepY = 20;
    r.faceUpOnDeal = -1;
    std::snprintf(r.stackText, sizeof r.stackText, "%s", help.c_str());
  }
  std::vector<uint8_t> bytes(sizeof *d);
  std::memcpy(bytes.data(), d.get(), sizeof *d);
  return bytes;
}

// The Cardforge player's in-game menu over its table, and each stack's help
// beside it, with a short help text and with one as long as a stack holds.
TEST_F(CardTablesLayoutTest, CardforgePlayerMenuAndHelp) {
  Start(ScreenCardforgePlay, &CardTable::PlayCardforgeGame);
  std::string longest;
  while (longest.size() + 10 < sizeof(CardforgeStackRecord::stackText)) longest += "the stack ";
  const std::string kTexts[] = {"Build down in any suit from the king; the top card may move.", longest};
  // The game is the library's only one: the run folder's games stay out
  // (the test's own "cardforge" folder of links to them goes, not the run
  // folder's).
  std::filesystem::remove_all("cardforge");
  for (const std::string& help : kTexts) {
    SCOPED_TRACE(help.size());
    WriteBytes("cardforge/layout/help.cgm", HelpGame(help));
    ScanCardforgeGames();
    ASSERT_EQ(SelectCardforgeGame(0), 1);
    gArena.screenState = ScreenCardforgePlay;
    gCardforgeRestart = 1;
    MoveTo(790, 590);
    for (int i = 0; i < 600 && gCardforgePhase != 2; ++i) RunFrame();
    ASSERT_EQ(gCardforgePhase, 2);
    ASSERT_EQ(gCardforgeBanner, 1);
    CheckFrame("the Cardforge table with its title shown", gCardTable.definition.title);
    for (int i = 0; i < 70 && gCardforgeBanner; ++i) RunFrame();
    gCardforgePhase = 10;  // the in-game menu, as Esc opens it
    const bool longest = help.size() > 100;
    CheckFrame("the Cardforge player's menu", "main menu", nullptr, longest ? "cardforge-player-menu" : nullptr);
    gCardforgePhase = 15;  // "help"
    for (int stack = 0; stack < 4; ++stack) {
      const CardforgeStack& s = gCardTable.stacks[stack];
      gCardforgeHelpStack = stack;
      CheckFrame("the help of the stack at x " + std::to_string(static_cast<int>(s.x)), "stack help", nullptr,
                 stack == 2 && longest ? "cardforge-player-stack-help" : nullptr);
    }
    gCardforgeHelpStack = -1;
    gCardforgePhase = 2;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
