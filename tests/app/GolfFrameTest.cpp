// Golf through whole frames of the program: entered from the card-games
// menu, dealt, played with injected clicks onto the bottom card, holes
// scored par, birdie and bogey, the end pause, the counters panel's texts,
// the escape menu's rows, F1 and F2. The temporary folder holds no card
// sheet, so every card is blank: the game plays all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "platform/Input.h"
#include "tablegames/CardTable.h"
#include "tablegames/patience/Golf.h"
#include "tests/TempFolder.h"
#include "tests/app/ClassicGameFixture.h"
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::MoveTo;

using namespace classic_test;

class GolfFrameTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    game_ = &CardTable::PlayGolf;
    gFrontEnd.inGameMenuOpen = 0;
    gCardTable.PlayGolf(1);
    gGolf.screen.rulesFlag = 1;
    gCardTable.tableStyle = 0;
    gFromCardMenu = 0;
    // Entered as the card chooser enters golf: the table frame in mode 3.
    gFrontEnd.LayoutEscapeMenuFrame(3);
    gArena.screenState = ScreenGolf;
    MoveTo(700, 300);
    for (int i = 0; i < 10 && gGolf.screen.phase != 2; ++i) RunFrame();
    ASSERT_EQ(gGolf.screen.phase, 2);
  }
  // The table laid out as given: columns of card ids (top row first), the
  // bottom card and the cards already drawn from the deck.
  static void Lay(const std::vector<std::vector<int>>& columns, int bottom, int drawn) {
    GolfState& g = gGolf;
    for (int c = 0; c < 7; ++c) {
      const std::vector<int> col = c < static_cast<int>(columns.size()) ? columns[c] : std::vector<int>{};
      g.columnCounts[c] = static_cast<int32_t>(col.size());
      for (int r = 0; r < 4; ++r) g.table[r][c] = r < static_cast<int>(col.size()) ? col[r] : -1;
    }
    g.bottomCard = bottom;
    gCardTable.dealIndex = drawn;
  }
  // A click on the bottom card of column c.
  static void ClickColumn(int c) { Click(80 + 80 * c + 30, 100 + 40 * gGolf.columnCounts[c] + 50); }
  static std::string Total() {
    char text[32];
    GolfTotalText(gGolf, text, sizeof text);
    return text;
  }
};

// Which column card goes onto which bottom card.
TEST(GolfRulesTest, LegalMoves) {
  struct Case {
    int bottom, card;
    bool legal;
  };
  const Case cases[] = {
      {13, 12, false}, {13, 14, false}, {13, 2, false},                   // nothing on a king
      {14, 13, true},  {14, 2, true},   {14, 3, false},  {14, 12, false},  // an ace takes a king or a two
      {2, 3, true},    {2, 14, true},   {2, 4, false},   {2, 13, false},   // a two takes a three or an ace
      {7, 6, true},    {7, 8, true},    {7, 7, false},   {7, 9, false},
      {12, 13, true},  {12, 11, true},  {3, 2, true},    {3, 14, false},
  };
  for (const Case& c : cases) EXPECT_EQ(GolfMoveLegal(c.bottom, c.card), c.legal) << c.bottom << " " << c.card;
}

// The panel's texts: the hole's result and the running total.
TEST(GolfRulesTest, PanelTexts) {
  struct Case {
    int holeState, strokesShown, total;
    const char* hole;
    const char* totalText;
  };
  const Case cases[] = {
      {0, 0, 0, "", "par"},       {0, 0, -4, "", "4 under"}, {0, 0, 7, "", "7 over"},
      {1, 0, 0, "par", "par"},    {1, 5, -5, "birdie", "5 under"}, {2, 3, 3, "bogey", "3 over"},
  };
  for (const Case& c : cases) {
    GolfState g;
    g.holeState = c.holeState;
    g.strokesShown = c.strokesShown;
    g.total = c.total;
    char text[32];
    GolfTotalText(g, text, sizeof text);
    EXPECT_STREQ(GolfHoleText(g), c.hole);
    EXPECT_STREQ(text, c.totalText);
  }
}

// A deal: 28 cards on the table, one at the bottom, 23 in the stock, every
// card once.
TEST_F(GolfFrameTest, DealsTwentyEightCardsAndABottomCard) {
  std::vector<int> seen(52, 0);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 7; ++c) {
      ASSERT_GE(gGolf.table[r][c], 0);
      ++seen[gGolf.table[r][c]];
    }
  }
  ++seen[gGolf.bottomCard];
  EXPECT_EQ(gCardTable.dealIndex, 29);
  for (int k = 29; k < 52; ++k) ++seen[gCardTable.deckOrder[k]];
  for (int id = 0; id < 52; ++id) EXPECT_EQ(seen[id], 1) << id;
  RunFrame();
  EXPECT_EQ(gCardTable.cascade.step, 23) << "the stock shows the strokes left";
  EXPECT_EQ(gCardTable.cascade.startX, 400);
  EXPECT_EQ(gCardTable.cascade.lastX, 400 - 10 * 14) << "backs running leftward from the bottom card";
}

// Clicks on the columns' bottom cards: legal ones clear onto the bottom
// card, others change nothing; a click on the bottom card draws from the stock.
TEST_F(GolfFrameTest, ClicksClearLegalCardsAndDrawFromTheStock) {
  struct Case {
    const char* name;
    int bottom, card;
    bool moves;
  };
  const Case cases[] = {
      {"seven on an eight", Id(8, 0), Id(7, 1), true},
      {"nine on an eight", Id(8, 0), Id(9, 2), true},
      {"king on an ace", Id(14, 3), Id(13, 1), true},
      {"ace on a two", Id(2, 3), Id(14, 0), true},
      {"queen on a king", Id(13, 2), Id(12, 0), false},
      {"five on an eight", Id(8, 0), Id(5, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay({{Id(3, 3), Id(4, 3)}, {Id(10, 2), c.card}}, c.bottom, 30);
    ClickColumn(1);
    EXPECT_EQ(gGolf.bottomCard, c.moves ? c.card : c.bottom);
    EXPECT_EQ(gGolf.columnCounts[1], c.moves ? 1 : 2);
    EXPECT_EQ(gGolf.table[1][1], c.moves ? -1 : c.card);
    EXPECT_EQ(gGolf.holeState, 0);
  }
  const int next = gCardTable.deckOrder[30];
  Click(480 + 30, 480 + 50);
  EXPECT_EQ(gGolf.bottomCard, next);
  EXPECT_EQ(gCardTable.dealIndex, 31);
}

// A cleared table is a birdie (also at par); with the stock used up any
// click that makes no move is a bogey that counts the cards left.
TEST_F(GolfFrameTest, HolesScoreBirdieParAndBogey) {
  struct Case {
    const char* name;
    int drawn;                      // cards drawn from the deck
    std::vector<std::vector<int>> columns;
    int clickColumn;                // -1: the bottom card
    int holeState, birdies, bogeys, total;
    const char* hole;
    const char* totalText;
  };
  const Case cases[] = {
      {"birdie with 5 left", 47, {{Id(9, 1)}}, 0, 1, 1, 0, -5, "birdie", "5 under"},
      {"par with an empty stock", 52, {{Id(9, 1)}}, 0, 1, 1, 0, 0, "par", "par"},
      {"bogey by an illegal card", 52, {{Id(3, 1), Id(5, 2)}, {Id(12, 0)}}, 1, 2, 0, 1, 3, "bogey", "3 over"},
      {"bogey by the bottom card", 52, {{Id(3, 1), Id(5, 2)}}, -1, 2, 0, 1, 2, "bogey", "2 over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCardTable.PlayGolf(1);
    RunFrame();
    ASSERT_EQ(gGolf.screen.phase, 2);
    Lay(c.columns, Id(8, 0), c.drawn);
    if (c.clickColumn >= 0) ClickColumn(c.clickColumn);
    else Click(480 + 30, 480 + 50);
    EXPECT_EQ(gGolf.holeState, c.holeState);
    EXPECT_EQ(gGolf.birdies, c.birdies);
    EXPECT_EQ(gGolf.bogeys, c.bogeys);
    EXPECT_EQ(gGolf.total, c.total);
    EXPECT_EQ(gGolf.holeEnd, 1);
    EXPECT_STREQ(GolfHoleText(gGolf), c.hole);
    EXPECT_EQ(Total(), c.totalText);
  }
}

// The pause after a hole lasts 80 frames at the reference rate, fewer when
// frames come slower; the next hole keeps the counters.
TEST_F(GolfFrameTest, EndPauseThenANewHole) {
  struct Case {
    float factor;
    int frames;
  };
  const Case cases[] = {{1.0f, 81}, {0.5f, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    Lay({}, Id(8, 0), 40);  // a cleared table with 12 strokes left
    const int birdies = gGolf.birdies;
    int frames = 0;
    while (gGolf.screen.phase == 2 && frames < 400) {
      gSpeedFactor = c.factor;
      gCardTable.PlayGolf(0);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(gGolf.birdies, birdies + 1);
    EXPECT_EQ(gGolf.holeState, 0);
    gSpeedFactor = 1.0f;
    gCardTable.PlayGolf(0);
    EXPECT_EQ(gGolf.screen.phase, 2) << "dealt anew";
    EXPECT_EQ(gCardTable.dealIndex, 29);
    EXPECT_EQ(gGolf.birdies, birdies + 1) << "the counters are kept";
  }
  EXPECT_EQ(gGolf.total, -24);
}

// The escape menu's rows: resume (0), nothing picked (1), quit (2), new
// game (3), change table (4, two styles) and instructions (5); a click the
// menu takes does not act on the table.
TEST_F(GolfFrameTest, EscapeMenuRows) {
  // A column whose bottom card lies under "resume game" and fits.
  Lay({{Id(9, 1)}}, Id(8, 0), 30);
  gGolf.birdies = 3;
  OpenMenu();
  // Nothing picked: the menu stays.
  for (int i = 0; i < 3; ++i) RunFrame();
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 1);
  // "change table" cycles two styles, once per click however long it is held.
  auto [cx, cy] = MenuRow(4);
  for (int expected : {1, 0, 1, 0}) {
    MoveTo(cx, cy);
    plat::InjectMouseButtonEvent(0, true);
    const uint8_t down[4] = {0x80, 0, 0, 0}, up[4] = {};
    plat::InjectMouse(0, 0, 0, down);
    for (int i = 0; i < 5; ++i) RunFrame();
    plat::InjectMouse(0, 0, 0, up);
    RunFrame();
    EXPECT_EQ(gCardTable.tableStyle, expected);
  }
  // "resume game", held down over the column's card for a while.
  auto [rx, ry] = MenuRow(6);
  ASSERT_GE(ry, 140);
  ASSERT_LT(ry, 240);
  ASSERT_GE(rx, 80);
  ASSERT_LT(rx, 140);
  MoveTo(rx, ry);
  plat::InjectMouseButtonEvent(0, true);
  const uint8_t down[4] = {0x80, 0, 0, 0}, up[4] = {};
  plat::InjectMouse(0, 0, 0, down);
  for (int i = 0; i < 4; ++i) RunFrame();
  plat::InjectMouse(0, 0, 0, up);
  RunFrame();
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gGolf.columnCounts[0], 1) << "the menu's click did not reach the table";
  EXPECT_EQ(gGolf.bottomCard, Id(8, 0));
  // "instructions": the rules page; Esc does not open the menu over it;
  // "back " at (720, 450) returns.
  OpenMenu();
  auto [ix, iy] = MenuRow(5);
  Click(ix, iy);
  EXPECT_EQ(gGolf.screen.rulesFlag, 0);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  Tap(kEsc);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  Click(740, 458);
  EXPECT_EQ(gGolf.screen.rulesFlag, 1);
  // "new game": the counters cleared and a fresh deal.
  OpenMenu();
  const std::vector<int> before(gCardTable.deckOrder, gCardTable.deckOrder + 52);
  auto [nx, ny] = MenuRow(3);
  Click(nx, ny);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gGolf.birdies, 0);
  EXPECT_EQ(gGolf.screen.phase, 2);
  EXPECT_EQ(gArena.screenState, ScreenGolf);
  EXPECT_FALSE(std::equal(before.begin(), before.end(), gCardTable.deckOrder));
  // "quit  game": back to the main menu, the counters cleared.
  gGolf.bogeys = 2;
  OpenMenu();
  auto [qx, qy] = MenuRow(0);
  Click(qx, qy);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gGolf.bogeys, 0);
  EXPECT_EQ(gGolf.screen.phase, 1);
}

// F1 goes to the card-games menu even from the main menu's start; F2 goes
// back where the game came from; both clear the counters.
TEST_F(GolfFrameTest, F1AndF2Leave) {
  struct Case {
    uint8_t key;
    uint32_t fromCardMenu;
    uint32_t state;
  };
  const Case cases[] = {
      {kF2, 0, ScreenMainMenu},
      {kF1, 0, ScreenCardGames},
      {kF2, 1, ScreenCardGames},
      {kF1, 1, ScreenCardGames},
  };
  for (const Case& c : cases) {
    gArena.screenState = ScreenGolf;
    gFromCardMenu = c.fromCardMenu;
    RunFrame();
    ASSERT_EQ(gGolf.screen.phase, 2);
    gGolf.birdies = 4;
    plat::InjectKeyEvent(c.key, true);
    RunFrame();
    plat::InjectKeyEvent(c.key, false);
    EXPECT_EQ(gArena.screenState, c.state) << int(c.key);
    EXPECT_EQ(gFromCardMenu, 0u) << "taken by the frame loop";
    EXPECT_EQ(gGolf.birdies, 0);
    EXPECT_EQ(gGolf.screen.phase, 1);
    RunFrame();
  }
}

// From the card-games menu: "golf" picked shows a preview that is then
// reset, so that "play" starts with a fresh deal.
TEST_F(GolfFrameTest, CardGamesMenuPreviewThenFreshDeal) {
  gArena.screenState = ScreenCardGames;
  gRebuildCardPreview = 1;
  RunFrame();
  ASSERT_EQ(gArena.screenState, ScreenCardGames);
  Click(22 + 40, 20 + 55 * 4 + 10);  // "golf"
  ASSERT_EQ(gMenuScreens.cardGameChoice, static_cast<int32_t>(ScreenGolf));
  EXPECT_EQ(gGolf.screen.phase, 1) << "the preview ended with a reset";
  const std::vector<int> preview(gCardTable.deckOrder, gCardTable.deckOrder + 52);
  Click(395 + 30, 400 + 15);  // "play"
  EXPECT_EQ(gArena.screenState, ScreenGolf);
  EXPECT_EQ(gFromCardMenu, 1u);
  for (int i = 0; i < 5; ++i) RunFrame();
  EXPECT_EQ(gGolf.screen.phase, 2);
  EXPECT_FALSE(std::equal(preview.begin(), preview.end(), gCardTable.deckOrder)) << "a fresh deal";
  Tap(kF2);
  EXPECT_EQ(gArena.screenState, ScreenCardGames);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
