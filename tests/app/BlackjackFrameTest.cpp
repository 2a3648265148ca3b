// Blackjack through whole frames of the program: the card table's art as
// InitGame loads it, the hands dealt from a stacked shoe and played with
// injected clicks and keys, the house at its pace, the settlement, the deck
// count, the counter key, and the classic card screen's F1, F2 and escape menu.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "tablegames/Blackjack.h"
#include "tablegames/CardTable.h"
#include "options/MenuScreens.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tools/BmpWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::MoveTo;

constexpr uint8_t kEnter = 0x1C, kEsc = 0x01, kF1 = 0x3B, kF2 = 0x3C, kC = 0x2E, kBackspace = 0x0E;
constexpr uint8_t kDigit[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

// A card id from its value (2..14) and suit (0 diamond, 1 heart, 2 club, 3 spade).
int Id(int value, int suit) {
  static const int kBlock[4] = {13, 26, 0, 39};
  return kBlock[suit] + (value == 14 ? 0 : value - 1);
}

uint16_t Pack(bmp::Rgb8 c) {
  return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

// The colour of cell (column, row) of a fixture sheet.
bmp::Rgb8 CellColour(int col, int row) {
  return {static_cast<uint8_t>(16 + col * 18), static_cast<uint8_t>(40 + row * 40), 200};
}

// A card sheet of `rows` rows of 13 cells of 60 x 100, each cell one colour,
// with one-pixel lines between them.
std::vector<uint8_t> SheetFixture(int rows) {
  const int w = 13 * 61 + 1, h = rows * 101 + 1;
  std::vector<bmp::Rgb8> px(static_cast<size_t>(w) * h, bmp::Rgb8{90, 90, 90});
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 13; ++c) {
      for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 60; ++x) px[static_cast<size_t>(1 + r * 101 + y) * w + 1 + c * 61 + x] = CellColour(c, r);
      }
    }
  }
  return bmp::Encode24(w, h, px);
}

uint16_t CentrePixel(const BOB* bob) {
  if (!bob || !bob->frames[0]) return 0xFFFF;
  int32_t pitch = 0;
  uint16_t* mem = LockSurface(bob->frames[0], &pitch);
  if (!mem) return 0xFFFF;
  const uint16_t p = mem[(bob->height / 2) * (pitch / 2) + bob->width / 2];
  UnlockSurface(bob->frames[0]);
  return p;
}

uint16_t TopPixel(const BOB* bob) {
  int32_t pitch = 0;
  uint16_t* mem = LockSurface(bob->frames[0], &pitch);
  const uint16_t p = mem[bob->width / 2];
  UnlockSurface(bob->frames[0]);
  return p;
}

class CardTableArtTest : public TempFolderTest {
 protected:
  void TearDown() override {
    ShutdownGame();
    TempFolderTest::TearDown();
  }
};

// The card sheet as InitGame loads it: each card's sprite is its own cell,
// the special records come from row 4 with their fills, and a sheet smaller
// than 13 x 5 cells or a garbage file leaves blank sprites, never a crash.
TEST_F(CardTableArtTest, CardSpritesComeFromTheirCells) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int rows;  // rows of cells the sheet holds (0: no usable sheet)
  };
  const Case cases[] = {
      {"full sheet", SheetFixture(5), 5},
      {"two rows", SheetFixture(2), 2},
      {"garbage", std::vector<uint8_t>(3000, 0x5A), 0},
      {"missing", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("card_temp.bmp");
    if (!c.bytes.empty()) WriteBytes("card_temp.bmp", c.bytes);
    ASSERT_EQ(InitGame(0), 1);
    CardTable& t = gCardTable;
    for (int id = 0; id < 52; ++id) {
      const BOB* bob = t.cards[id].piece.shapeBob;
      ASSERT_NE(bob, nullptr);
      EXPECT_EQ(bob->width, 60);
      EXPECT_EQ(bob->height, 100);
      const int col = id % 13, row = id / 13;
      if (row < c.rows) EXPECT_EQ(CentrePixel(bob), Pack(CellColour(col, row))) << id;
      else EXPECT_EQ(CentrePixel(bob), 0) << id;  // blank: the key
      EXPECT_EQ(t.cards[id].piece.shapeIndex, id);
      EXPECT_EQ(t.cards[id].piece.arena, &gSpareArena);
      EXPECT_EQ(t.cards[id].piece.seat, &gCardSeat);
      EXPECT_EQ(t.cards[id].faceUp, 1);
    }
    EXPECT_EQ(t.cards[0].value, 14);
    EXPECT_EQ(t.cards[0].suit, kSuitClub);
    EXPECT_EQ(t.cards[38].value, 13);
    EXPECT_EQ(t.cards[38].suit, kSuitHeart);
    if (c.rows == 5) {
      EXPECT_EQ(CentrePixel(t.cards[kCardBack].piece.shapeBob), Pack(CellColour(0, 4)));
      EXPECT_EQ(CentrePixel(t.cards[kCardBlank].piece.shapeBob), Pack(CellColour(2, 4)));
    }
    EXPECT_EQ(CentrePixel(t.cards[kCardRedOverlay].piece.shapeBob), 0xF800);
    EXPECT_EQ(CentrePixel(t.cards[kCardStackOutline].piece.shapeBob), 0x7BCF);
    EXPECT_EQ(TopPixel(t.cards[kCardStackOutline].piece.shapeBob), 0x2945);
    EXPECT_EQ(t.pieceAlpha[kCardBlank], 1);
    EXPECT_EQ(t.pieceAlpha[kCardRedOverlay], 60);
    // The card arena.
    EXPECT_EQ(gSpareArena.settings, &gCardArenaSettings);
    EXPECT_EQ(gSpareArena.columns, 42);
    EXPECT_EQ(gSpareArena.rows, 38);
    EXPECT_EQ(gSpareArena.cellSize, 20);
    EXPECT_EQ(gCards, t.cards);
    // The card chooser's eight titles.
    for (int slot = 0; slot < 8; ++slot) EXPECT_NE(gFrontEnd.listFont.images[slot], nullptr) << slot;
    ShutdownGame();
  }
  ASSERT_EQ(InitGame(0), 1);  // for the fixture's own shutdown
}

class BlackjackFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gFrontEnd.inGameMenuOpen = 0;
    gBlackjack = BlackjackState{};
    gFromCardMenu = 0;
    // Entered as the card chooser enters it: the table frame laid out anew.
    gFrontEnd.LayoutEscapeMenuFrame(1);
    gArena.screenState = ScreenBlackjack;
    MoveTo(400, 300);
    for (int i = 0; i < 600 && !FrameArrived(); ++i) RunFrame();
    ASSERT_TRUE(FrameArrived());
    RunFrame();
    ASSERT_EQ(gBlackjack.phase, 1);
    ASSERT_EQ(gBlackjack.step, 1);
    ASSERT_EQ(gBlackjack.scratch, 500);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gArena.screenState = ScreenMainMenu;
    gFrontEnd.inGameMenuOpen = 0;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static bool FrameArrived() {
    const BoxFrameItem* box = gFrontEnd.cardTableFrame.items[9];
    return box && box->done;
  }
  static int BarY() { return gFrontEnd.cardTableFrame.items[10]->y; }
  static void Click(int x, int y) { testsupport::ClickEventAt(x, y); }
  static void Tap(uint8_t key) { testsupport::TapKeys({key}); }
  // The next cards of the shoe, in dealing order.
  static void StackShoe(const std::vector<int>& ids) {
    int p = gCardTable.dealIndex;
    for (int id : ids) gCardTable.shoeCards[p++] = id;
  }
  // Buttons of the bar: hit, stand, double down, split.
  void Button(int k) { Click(20 + 150 * k + 65, BarY() + 40); }
  // Frames until the deal is settled (the bankroll is paid out), at most n;
  // a click settles a shown result at once.
  struct Settled {
    int result;
    std::string message;
    int wager;
  };
  Settled PlayOut(int n = 3000) {
    Settled s{-1, "", 0};
    for (int i = 0; i < n; ++i) {
      if (gBlackjack.result == 1 || gBlackjack.result == 3 || gBlackjack.result == 6) {
        s = {gBlackjack.result, BlackjackMessage(gBlackjack), gBlackjack.wager};
        MoveTo(400, 300);
        if (gBlackjack.phase == 0) return s;
        plat::InjectMouseButtonEvent(0, true);
        plat::InjectMouseButtonEvent(0, false);
      }
      RunFrame();
      if (gBlackjack.phase == 0) return s;
    }
    ADD_FAILURE() << "the deal was never settled";
    return s;
  }
};

enum Act { Hit, Stand, Double, Split };

// A table of hands from a stacked shoe: the player's two cards, the house's
// two, then the cards drawn in order; the buttons pressed; the result, the
// message and the bankroll after the settlement.
TEST_F(BlackjackFrameTest, HandsAreDealtPlayedAndSettled) {
  struct Case {
    const char* name;
    std::vector<int> shoe;
    std::vector<Act> acts;
    int startScratch;
    int result;
    const char* message;
    int wager;
    int scratch;
  };
  const Case cases[] = {
      {"natural pays one and a half", {Id(14, 2), Id(13, 0), Id(10, 1), Id(9, 3)}, {}, 500, 1, "blackjack", 150, 650},
      {"naturals on both sides tie", {Id(14, 2), Id(13, 0), Id(14, 1), Id(12, 3)}, {}, 500, 6, "tie", 150, 500},
      {"house natural beats a three-card 21",
       {Id(7, 2), Id(4, 0), Id(14, 1), Id(13, 3), Id(10, 2)}, {Hit, Stand}, 500, 3, "you lost", 100, 400},
      {"house soft 17 stands on a player's 17",
       {Id(10, 2), Id(7, 0), Id(14, 1), Id(6, 3)}, {Stand}, 500, 6, "tie", 100, 500},
      {"house soft 17 draws on a player's 18",
       {Id(10, 2), Id(8, 0), Id(14, 1), Id(6, 3), Id(10, 0)}, {Stand}, 500, 1, "you win", 100, 600},
      {"house soft 18 stands on a player's 18",
       {Id(10, 2), Id(8, 0), Id(14, 1), Id(7, 3)}, {Stand}, 500, 6, "tie", 100, 500},
      {"house soft 18 draws on a player's 19",
       {Id(10, 2), Id(9, 0), Id(14, 1), Id(7, 3), Id(10, 0)}, {Stand}, 500, 1, "you win", 100, 600},
      {"house stands on a hard 17", {Id(10, 2), Id(9, 0), Id(10, 1), Id(7, 3)}, {Stand}, 500, 1, "you win", 100, 600},
      {"house draws to 17 and busts",
       {Id(10, 2), Id(8, 0), Id(10, 1), Id(6, 3), Id(9, 2)}, {Stand}, 500, 1, "you win", 100, 600},
      {"double down to 21 ends the hand",
       {Id(5, 2), Id(6, 0), Id(10, 1), Id(7, 3), Id(10, 0)}, {Double}, 500, 1, "you win", 200, 700},
      {"double down that busts still doubles",
       {Id(10, 2), Id(6, 0), Id(10, 1), Id(7, 3), Id(10, 0)}, {Double}, 500, 3, "you lost", 200, 300},
      {"hit to a bust", {Id(10, 2), Id(6, 0), Id(10, 1), Id(7, 3), Id(9, 0)}, {Hit}, 500, 3, "you lost", 100, 400},
      {"both split hands settle",
       {Id(8, 2), Id(8, 0), Id(10, 1), Id(7, 3), Id(3, 2), Id(10, 0), Id(9, 1)},
       {Split, Hit, Stand, Stand}, 500, 6, "tie", 100, 600},
      {"split: first hand loses, second wins",
       {Id(13, 2), Id(12, 0), Id(10, 1), Id(8, 3), Id(7, 2), Id(9, 1)},
       {Split, Stand, Stand}, 500, 1, "split", 100, 500},
      {"a bankroll lost to 0 refills to 500",
       {Id(10, 2), Id(6, 0), Id(10, 1), Id(9, 3)}, {Stand}, 100, 3, "busted", 100, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gBlackjack.scratch = c.startScratch;
    gBlackjack.wager = 100;
    StackShoe(c.shoe);
    Tap(kEnter);
    ASSERT_EQ(gBlackjack.step == 2 || gBlackjack.result != 0, true);
    for (Act a : c.acts) Button(static_cast<int>(a));
    const Settled s = PlayOut();
    EXPECT_EQ(s.result, c.result);
    EXPECT_EQ(s.message, c.message);
    EXPECT_EQ(s.wager, c.wager);
    EXPECT_EQ(gBlackjack.scratch, c.scratch);
    // The next deal begins with the wager entry.
    RunFrame();
    ASSERT_EQ(gBlackjack.phase, 1);
    ASSERT_EQ(gBlackjack.step, 1);
    gBlackjack.scratch = 500;
  }
}

TEST_F(BlackjackFrameTest, OpeningHandsCountSoftAcesAndSplitsByValue) {
  struct Case {
    int a, b;
    int total, soft;
    bool splits;
  };
  const Case cases[] = {
      {Id(14, 2), Id(14, 0), 12, 1, true},   // ace, ace: 11 + 1
      {Id(13, 2), Id(13, 0), 20, 0, true},   // two kings
      {Id(11, 2), Id(10, 0), 20, 0, true},   // a jack and a ten
      {Id(13, 2), Id(9, 0), 19, 0, false},   // a king and a nine
      {Id(6, 2), Id(6, 1), 12, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a * 100 + c.b);
    StackShoe({c.a, c.b, Id(10, 1), Id(7, 3), Id(2, 2), Id(2, 1)});
    Tap(kEnter);
    EXPECT_EQ(gBlackjack.playerTotal, c.total);
    EXPECT_EQ(gBlackjack.playerSoftAces, c.soft);
    Button(Split);
    EXPECT_EQ(gBlackjack.splitState, c.splits ? 2 : 0);
    if (c.splits) {
      EXPECT_EQ(gBlackjack.splitPile.count, 1);
      EXPECT_EQ(gBlackjack.playerPile.count, 2);  // the first hand got its second card
    }
    // Start over: "new game" through F2 would leave; a reset does not.
    gCardTable.PlayBlackjack(1);
    RunFrame();
    RunFrame();  // the latches re-armed with nothing held
    ASSERT_EQ(gBlackjack.step, 1);
  }
}

TEST_F(BlackjackFrameTest, WagerIsTypedOncePerPressAndZeroCanBePlayed) {
  gBlackjack.wager = 0;
  Tap(kDigit[4]);
  EXPECT_EQ(gBlackjack.wager, 4);
  // Held for several frames: one digit.
  plat::InjectKeyEvent(kDigit[2], true);
  for (int i = 0; i < 5; ++i) RunFrame();
  plat::InjectKeyEvent(kDigit[2], false);
  RunFrame();
  EXPECT_EQ(gBlackjack.wager, 42);
  Tap(kDigit[9]);
  EXPECT_EQ(gBlackjack.wager, 429);
  Tap(kDigit[9]);  // 4299 would pass the bankroll: clamped to it
  EXPECT_EQ(gBlackjack.wager, 500);
  Tap(kBackspace);
  EXPECT_EQ(gBlackjack.wager, 50);
  Tap(kBackspace);
  Tap(kBackspace);
  EXPECT_EQ(gBlackjack.wager, 0);
  StackShoe({Id(10, 2), Id(9, 0), Id(10, 1), Id(7, 3)});
  Tap(kEnter);
  EXPECT_EQ(gBlackjack.step, 2);
  Button(Stand);
  const Settled s = PlayOut();
  EXPECT_EQ(s.result, 1);
  EXPECT_EQ(gBlackjack.scratch, 500);
}

// The shoe is shuffled anew at the start of a deal with 8 or fewer cards
// left, and at once when the deck count changes mid-deal.
TEST_F(BlackjackFrameTest, ReshuffleAtEightCardsAndOnADeckChange) {
  struct Case {
    int left;
    bool reshuffled;
  };
  for (const Case c : {Case{8, true}, Case{5, true}, Case{9, false}}) {
    gBlackjack.phase = 0;
    gCardTable.dealIndex = gCardTable.shoeSize - c.left;
    RunFrame();
    EXPECT_EQ(gCardTable.dealIndex == 0, c.reshuffled) << c.left;
    EXPECT_EQ(gBlackjack.phase, 1);
  }
  StackShoe({Id(10, 2), Id(6, 0), Id(10, 1), Id(7, 3)});
  Tap(kEnter);
  ASSERT_EQ(gBlackjack.step, 2);
  ASSERT_GT(gCardTable.dealIndex, 0);
  ASSERT_EQ(gCardTable.shoeDecks, 4);
  Click(60, 120);  // "4 decks"
  EXPECT_EQ(gBlackjack.decks, 5);
  EXPECT_EQ(gCardTable.shoeDecks, 5);
  EXPECT_EQ(gCardTable.dealIndex, 0);
  for (int v = 0; v < 15; ++v) EXPECT_EQ(gCardTable.dealtPerValue[v], 0);
  // The deal goes on from the new shoe.
  EXPECT_EQ(gBlackjack.step, 2);
  Button(Hit);
  EXPECT_EQ(gCardTable.dealIndex, 1);
  // Eight decks wrap to one.
  gBlackjack.decks = 8;
  Click(60, 120);
  EXPECT_EQ(gBlackjack.decks, 1);
  EXPECT_EQ(gCardTable.shoeSize, 52);
}

TEST_F(BlackjackFrameTest, CounterKeyTogglesOncePerPress) {
  EXPECT_EQ(gBlackjack.counterShown, 0);
  plat::InjectKeyEvent(kC, true);
  for (int i = 0; i < 6; ++i) RunFrame();
  plat::InjectKeyEvent(kC, false);
  RunFrame();
  EXPECT_EQ(gBlackjack.counterShown, 1);
  Tap(kC);
  EXPECT_EQ(gBlackjack.counterShown, 0);
  Click(700, 118);  // "card counter"
  EXPECT_EQ(gBlackjack.counterShown, 1);
}

// F2 leaves for the main menu, F1 for the card-games menu; entered from
// the card-games menu, both go back there.
TEST_F(BlackjackFrameTest, FunctionKeysLeaveTheGame) {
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
    gArena.screenState = ScreenBlackjack;
    gFromCardMenu = c.fromCardMenu;
    gBlackjack.phase = 1;
    plat::InjectKeyEvent(c.key, true);
    RunFrame();
    plat::InjectKeyEvent(c.key, false);
    EXPECT_EQ(gArena.screenState, c.state) << int(c.key);
    EXPECT_EQ(gBlackjack.phase, -1) << "the game was reset";
    RunFrame();
  }
}

TEST_F(BlackjackFrameTest, EscapeMenuAnswers) {
  auto openMenu = [&] {
    Tap(kEsc);
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
    for (int i = 0; i < 300; ++i) {
      const BoxFrameItem* item = gFrontEnd.menuBoxFrame.items[3];
      if (item && item->done) break;
      RunFrame();
    }
  };
  auto row = [&](int item) {
    const BoxFrameItem* it = gFrontEnd.menuBoxFrame.items[item];
    return std::pair<int, int>(it->x + 100, it->y + 15);
  };
  // "change table": once per click, however long it is held.
  openMenu();
  const int style = gCardTable.tableStyle;
  auto [cx, cy] = row(4);
  MoveTo(cx, cy);
  plat::InjectMouseButtonEvent(0, true);
  const uint8_t down[4] = {0x80, 0, 0, 0}, up[4] = {};
  plat::InjectMouse(0, 0, 0, down);
  for (int i = 0; i < 20; ++i) RunFrame();
  plat::InjectMouse(0, 0, 0, up);
  RunFrame();
  RunFrame();
  EXPECT_EQ(gCardTable.tableStyle, 1 - style);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 1);
  Click(cx, cy);
  EXPECT_EQ(gCardTable.tableStyle, style);
  // "resume game" closes the menu.
  auto [rx, ry] = row(6);
  Click(rx, ry);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gArena.screenState, ScreenBlackjack);
  // "new game" resets: a fresh bankroll.
  gBlackjack.scratch = 1234;
  openMenu();
  auto [nx, ny] = row(3);
  Click(nx, ny);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gBlackjack.scratch, 500);
  // "instructions" shows the page; Esc does not open the menu over it; "back " hides it.
  openMenu();
  auto [ix, iy] = row(5);
  Click(ix, iy);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gBlackjack.instructionsHidden, 0);
  Tap(kEsc);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  Click(735, 488);
  EXPECT_EQ(gBlackjack.instructionsHidden, 1);
  // "quit  game" leaves for the main menu.
  openMenu();
  auto [qx, qy] = row(0);
  Click(qx, qy);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
}

// The house draws one card every 36 frames at speed factor 1 (the screen's
// own function, so that the factor stays 1).
TEST_F(BlackjackFrameTest, HouseDrawsAtItsPace) {
  StackShoe({Id(10, 2), Id(9, 0), Id(2, 1), Id(3, 3), Id(2, 2), Id(2, 0), Id(2, 3), Id(10, 1)});
  Tap(kEnter);
  Button(Stand);
  ASSERT_EQ(gBlackjack.result, 4);
  std::vector<int> drawnAt;
  int count = gBlackjack.housePile.count;
  for (int frame = 0; frame < 400 && gBlackjack.result == 4; ++frame) {
    gSpeedFactor = 1.0f;
    gCardTable.PlayBlackjack(0);
    if (gBlackjack.housePile.count != count) {
      drawnAt.push_back(frame);
      count = gBlackjack.housePile.count;
    }
  }
  ASSERT_GE(drawnAt.size(), 2u);
  for (size_t i = 1; i < drawnAt.size(); ++i) EXPECT_NEAR(drawnAt[i] - drawnAt[i - 1], 36, 1);
}

// The card-games menu: "black jack" picked in the list and played starts
// blackjack with a fresh bankroll; F2 brings the game back to the menu.
TEST_F(BlackjackFrameTest, CardGamesMenuStartsBlackjack) {
  gBlackjack.scratch = 77;
  gArena.screenState = ScreenCardGames;
  gRebuildCardPreview = 1;
  RunFrame();
  ASSERT_EQ(gArena.screenState, ScreenCardGames);
  EXPECT_NE(gCardPreviewSurface, nullptr);
  EXPECT_EQ(gMenuScreens.cardGameChoice, static_cast<int32_t>(ScreenSpades));
  Click(22 + 60, 20 + 55 + 10);  // "black jack"
  EXPECT_EQ(gMenuScreens.cardGameChoice, static_cast<int32_t>(ScreenBlackjack));
  EXPECT_EQ(gCardChooserSelection, 1);
  // The preview ran the game and reset it.
  EXPECT_EQ(gBlackjack.phase, -1);
  Click(395 + 30, 400 + 15);  // "play"
  EXPECT_EQ(gArena.screenState, ScreenBlackjack);
  EXPECT_EQ(gFromCardMenu, 1u);
  for (int i = 0; i < 600 && !FrameArrived(); ++i) RunFrame();
  RunFrame();
  EXPECT_EQ(gBlackjack.scratch, 500);
  EXPECT_EQ(gBlackjack.phase, 1);
  EXPECT_EQ(gBlackjack.wager, 100) << "the click on \"play\" reached the game";
  Tap(kF2);
  EXPECT_EQ(gArena.screenState, ScreenCardGames);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
