// The card chooser, the dominoes set-up and table and the checkers menu,
// rules and play through whole frames of the program, with a layout watch
// on: no control covers another or leaves its panel or the 800 x 600
// picture, and every text a frame draws is one the screen noted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/AssetScans.h"
#include "options/MenuScreens.h"
#include "tablegames/CardTable.h"
#include "tablegames/cardforge/CardGameDefinition.h"
#include "tests/app/FrontEndFrames.h"
#include "tests/app/PlacedLayout.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr int kLabelCards = 4, kLabelCheckers = 11, kLabelDominos = 19;

class BoardTablesLayoutTest : public FrontEndFrames {
 protected:
  void TearDown() override {
    gCardforgePage = -1;
    gCardChooserSelection = 0;
    gCardforgeGameCount = gCardforgeFolderCount = 0;
    gCheckersGame.rulesOpen = gCheckersGame.rulesPause = 0;
    gCheckersPhase = 0;
    gDominoesSetupReset = 1;
    gCardTable.dominoes.phase = 0;
    FrontEndFrames::TearDown();
  }
  // One frame with a layout watch on; `must` is a control the frame must
  // place, and a panel drawn over the screen is checked with what lies
  // under it left out.
  static void Check(const std::string& row, const char* must, const char* over = nullptr,
                    const char* shot = nullptr) {
    placed_layout::CheckFrame(row, [] { Frame(); }, must, shot, placed_layout::Over(over));
  }
};

// The card chooser's list with each game's preview beside it.
TEST_F(BoardTablesLayoutTest, TheCardChooserKeepsEveryControlClear) {
  Click(Label(kLabelCards));
  MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenCardGames);
  Check("the card chooser", "preview");
  for (int k = 0; k < 10; ++k) {
    MoveTo({60, 30 + 55 * k});
    Check("the card chooser, game " + std::to_string(k + 1) + " under the pointer", "play");
  }
  MoveTo(kAway);
  // A page of the Cardforge library whose games have titles as long as a
  // title's name holds (the run folder's games stay out: the test's own
  // "cardforge" folder of links to them goes, not the run folder's).
  std::filesystem::remove_all("cardforge");
  for (const char* name : {"a", "b"}) {
    auto d = std::make_unique<CardGameDefinition>();
    ResetCardGameDefinition(d.get());
    std::snprintf(d->title, sizeof d->title, "%s %s", name,
                  "card game with the longest title the library shows in its list wwwwwwwwwwwwwwwwww");
    std::vector<uint8_t> bytes(sizeof *d);
    std::memcpy(bytes.data(), d.get(), sizeof *d);
    WriteBytes(std::string("cardforge/long/") + name + ".cgm", bytes);
  }
  ScanCardforgeGames();
  ASSERT_EQ(gCardforgeGameCount, 2);
  gCardforgePage = 0;
  gCardChooserSelection = 0;
  Check("the card chooser's page of Cardforge games with long titles", "play", nullptr, "card-chooser-cardforge");
}

// The dominoes set-up with each variant's rules, and the table of each
// variant with as many players as it takes and scores of three digits.
TEST_F(BoardTablesLayoutTest, DominoesSetUpAndTable) {
  Click(Label(kLabelDominos));
  MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenDominoesSetup);
  for (int k = 0; k < 7; ++k) {
    Click({60, 30 + 55 * k});
    MoveTo(kAway);
    // The most players the variant takes.
    for (int i = 0; i < 9; ++i) {
      const int before = gMenuScreens.dominoPlayers;
      Click({400, 468});
      if (gMenuScreens.dominoPlayers < before) {
        Click({400, 468});
        while (gMenuScreens.dominoPlayers != before) Click({400, 468});
        break;
      }
    }
    MoveTo(kAway);
    Check("the dominoes set-up, variant " + std::to_string(k + 1), "play");
    Click({420, 415});  // "play"
    MoveTo(kAway);
    ASSERT_EQ(gArena.screenState, ScreenDominoes);
    DominoesGame& g = gCardTable.dominoes;
    for (int32_t& score : g.scores) score = 888;
    Check("the dominoes table, variant " + std::to_string(k + 1), "exit", nullptr,
          k == 1 ? "dominoes-tiddly-wink-nine-players" : nullptr);
    // The deal over: every hand shown and the winner named.
    g.winner = std::max(g.playerCount - 1, 0);
    g.phase = 6;
    g.turnTimer = 0;
    const std::string won = "player " + std::to_string(g.winner + 1) + " won ";
    Check("the dominoes table after a deal, variant " + std::to_string(k + 1), won.c_str());
    Tap({0x3B});  // F1: back to the set-up
    MoveTo(kAway);
    ASSERT_EQ(gArena.screenState, ScreenDominoesSetup);
  }
}

// The checkers menu over its demonstration, the rules of each variant over
// it, and play with its panels in each of their states.
TEST_F(BoardTablesLayoutTest, CheckersMenuRulesAndPlay) {
  Click(Label(kLabelCheckers));
  MoveTo(kAway);
  ASSERT_EQ(gArena.screenState, ScreenCheckers);
  CheckersGame& g = gCheckersGame;
  for (int v = 0; v < 4; ++v) {
    Click({70, 130 + 60 * v});  // the variant's button
    MoveTo(kAway);
    g.fullMoves = 1000;
    Check("the checkers menu, variant " + std::to_string(v + 1), "options", nullptr,
          v == 1 ? "checkers-menu-thousand-moves" : nullptr);
    Click({720, 364});  // "rules"
    MoveTo(kAway);
    ASSERT_EQ(g.rulesOpen, 1u);
    Check("the rules of variant " + std::to_string(v + 1), "rules panel", "rules panel");
    Click({430, 300});  // on the panel, over no item: it closes
    MoveTo(kAway);
    ASSERT_EQ(g.rulesOpen, 0u);
  }
  Click({720, 304});  // "play"
  MoveTo(kAway);
  ASSERT_EQ(gCheckersPhase, 1u);
  g.personWins = g.otherWins = 88;
  for (int moves : {5, 50, 500, 5000}) {
    g.fullMoves = moves;
    Check("checkers play, " + std::to_string(moves) + " moves", "restart");
  }
  const struct {
    int32_t winner, side;
  } kStates[] = {{1, 1}, {2, 1}, {0, -2}, {0, -1}, {0, 1}, {0, 2}};
  for (const auto& s : kStates) {
    g.winnerByClearing = s.winner;
    g.sideToMove = s.side;
    Check("checkers play, winner " + std::to_string(s.winner) + ", side " + std::to_string(s.side), "restart");
  }
  g.winnerByClearing = 0;
  g.sideToMove = 1;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
