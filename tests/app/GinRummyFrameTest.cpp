// Gin rummy driven through whole frames of the program: the deal from the
// table file, the draw and the discard back to ten cards before "done" and
// "knock" show, the knock's scores, the computer's turn with an empty stock
// or discard pile, Shift+R, Esc, and table files the game cannot play.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tablegames/cardforge/CardGameDefinition.h"
#include "tablegames/ginrummy/GinRummy.h"
#include "tests/app/ClassicGameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using classic_test::ClassicGameTest;
using classic_test::Id;

constexpr uint8_t kShift = 0x2A, kR = 0x13;
constexpr int kD = 0, kH = 1, kC = 2, kS = 3;

// A gin table: the computer's hand, the player's hand, the stock and the
// discard pile; `stacks` of them, the player dealt `playerCards`.
std::vector<uint8_t> GinTable(int stacks, int playerCards) {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  d->useRules = 1;
  d->deckCount = 1;
  const auto add = [&](int x, int y, int numCards, int type, int fanX) -> CardforgeStackRecord& {
    CardforgeStackRecord& r = d->stacks[d->stackCount++];
    r.x = x;
    r.y = y;
    r.numCards = numCards;
    r.stackType = type;
    r.fanStepX = fanX;
    r.faceUpOnDeal = -1;
    r.attributes[kAttrDeckRecycle] = 0;
    return r;
  };
  add(150, 40, 10, kStackRegular, 45);
  d->rules[0].words[kRuleTakeMax] = 0;
  d->rules[0].words[kRuleTakeSuit] = 0;
  add(90, 400, playerCards, kStackRegular, 56).attributes[kAttrCardsFromDeal] = 1;
  d->rules[1].words[kRuleTakeSuit] = -5;
  add(255, 220, 0, kStackDeck, 0);
  add(388, 220, 1, kStackRegular, 0);
  d->rules[3].words[kRuleCardValue] = -3;
  d->rules[3].words[kRuleTakeMax] = 1;
  d->rules[3].words[kRuleTakeSuit] = 0;
  d->stackCount = stacks;
  std::vector<uint8_t> bytes(sizeof *d);
  std::memcpy(bytes.data(), d.get(), sizeof *d);
  return bytes;
}

class GinRummyFrameTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    Start(ScreenGinRummy, &CardTable::PlayGinRummy);
    WriteBytes("rummy/gin.cgm", GinTable(4, 10));
    NewMatch();
  }
  void TearDown() override {
    ClassicGameTest::TearDown();
    gGinPhase = 1;
    gGinRestart = gGinNewMatch = 1;
    gGinTurn = gGinComputerStep = gGinPlayerStep = 0;
    gGinComputerDeadCount = gGinPlayerDeadCount = 10;
    ResetCardGameDefinition(&t.definition);
    t.definition.stackCount = 0;
    t.ReleaseCardforgeStacks();
  }
  void NewMatch() {
    gArena.screenState = ScreenGinRummy;
    gGinNewMatch = 1;
    gGinTurn = 0;
    RunFrame();
    for (int i = 0; i < 900 && gGinPhase != 2; ++i) RunFrame();
    ASSERT_EQ(gGinPhase, 2);
  }
  CardforgeStack& S(int i) { return t.stacks[i]; }
  static void SetHand(CardforgeStack& s, std::vector<int> ids) {
    s.count = static_cast<int32_t>(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) s.cardIds[i] = ids[i];
  }
  int OnTable() { return S(0).count + S(1).count + S(2).count + S(3).count + t.Moving().count; }
  // Frames until the computer's turn is over.
  void FinishComputerTurn() {
    for (int i = 0; i < 900 && (gGinTurn != 0 || t.Moving().count > 0); ++i) RunFrame();
    ASSERT_EQ(gGinTurn, 0);
  }
  // The player's card `index` dragged onto the discard pile and let go.
  void DiscardPlayerCard(int index) {
    const CardforgeStack& h = S(1);
    const int x = static_cast<int>(h.x) + index * h.fanDx + 20, y = static_cast<int>(h.y) + 40;
    MoveTo(x, y);
    Press(1);
    const int dx = static_cast<int>(S(3).x) + 20 - x, dy = static_cast<int>(S(3).y) + 40 - y;
    for (int k = 0; k < 4; ++k) DragBy(dx / 4, dy / 4);
    Release();
  }
  // A computer's hand that no single card can make into a meld.
  static std::vector<int> SpreadHand() {
    return {Id(13, kD), Id(12, kC), Id(11, kH), Id(10, kS), Id(9, kD),
            Id(8, kC),  Id(7, kH),  Id(6, kS),  Id(5, kD),  Id(4, kC)};
  }
  CardTable& t = gCardTable;
};

TEST_F(GinRummyFrameTest, DealsTheTableFileAndShowsTheButtonsOnlyAfterADrawAndADiscard) {
  EXPECT_EQ(S(0).count, 10);
  EXPECT_EQ(S(1).count, 10);
  EXPECT_EQ(S(3).count, 1);
  EXPECT_EQ(OnTable(), 52);
  // Nothing drawn: "done" does nothing.
  Click(260, 545);
  EXPECT_EQ(gGinTurn, 0);
  // The stock deals the player one card; at eleven the buttons stay hidden.
  Click(static_cast<int>(S(2).x) + 30, static_cast<int>(S(2).y) + 50);
  EXPECT_EQ(gGinPlayerStep, 1);
  EXPECT_EQ(S(1).count, 11);
  Click(260, 545);
  EXPECT_EQ(gGinTurn, 0);
  // A single card dropped on the discard pile brings the hand back to ten.
  DiscardPlayerCard(10);
  EXPECT_EQ(S(1).count, 10);
  EXPECT_EQ(S(3).count, 2);
  // "done" hands the turn to the computer, which draws and discards.
  SetHand(S(0), SpreadHand());
  Click(260, 545);
  EXPECT_NE(gGinComputerStep + gGinTurn, 0);
  FinishComputerTurn();
  EXPECT_EQ(S(0).count, 10);
  EXPECT_EQ(S(1).count, 10);
  EXPECT_EQ(OnTable(), 52);
  EXPECT_EQ(gGinPlayerStep, 0);
}

TEST_F(GinRummyFrameTest, KnockScoresGinUndercutAndRefusesTen) {
  const std::vector<int> melds = {Id(7, kD), Id(7, kH), Id(7, kC), Id(2, kH), Id(3, kH),
                                  Id(4, kH), Id(9, kS), Id(10, kS), Id(11, kS)};
  const std::vector<int> twenty = {Id(2, kC), Id(3, kC), Id(4, kC), Id(5, kC), Id(8, kC),
                                   Id(8, kH), Id(8, kS), Id(8, kD), Id(13, kH), Id(12, kC)};
  const std::vector<int> six = {Id(2, kC), Id(3, kC), Id(4, kC), Id(5, kC), Id(6, kC),
                                Id(12, kC), Id(12, kH), Id(12, kS), Id(12, kD), Id(6, kD)};
  struct Case {
    int tenthCard;
    std::vector<int> computer;
    int player, cpu, turn;
  };
  const Case cases[] = {
      {Id(5, kS), twenty, 15, 0, 0},   // 5 against 20
      {Id(5, kH), twenty, 45, 0, 0},   // gin: 0 against 20
      {Id(8, kD), six, 0, 27, 0},      // 8 against 6: the undercut
      {Id(13, kD), twenty, 0, 0, 1},   // 10 is not below 10: refused
  };
  for (const Case& c : cases) {
    NewMatch();
    std::vector<int> mine = melds;
    mine.push_back(c.tenthCard);
    SetHand(S(1), mine);
    SetHand(S(0), c.computer);
    gGinPlayerStep = 1;
    Click(395, 545);
    EXPECT_EQ(t.ginPlayerScore, c.player) << c.tenthCard;
    EXPECT_EQ(t.ginComputerScore, c.cpu) << c.tenthCard;
    EXPECT_EQ(gGinTurn, c.turn) << c.tenthCard;
  }
  EXPECT_EQ(gGinPlayerDeadCount, 1);
}

TEST_F(GinRummyFrameTest, ComputerDrawsFromTheOtherPileWhenOneIsEmpty) {
  // An empty stock: the computer takes the discard, though the offered
  // card weighs less than any of its own.
  SetHand(S(0), SpreadHand());
  S(2).count = 0;
  S(3).cardIds[S(3).count - 1] = Id(2, kH);
  const int table = OnTable();
  gGinTurn = 1;
  FinishComputerTurn();
  EXPECT_EQ(S(0).count, 10);
  EXPECT_EQ(S(3).count, 1);
  EXPECT_EQ(OnTable(), table);
  // An empty discard pile: the computer draws from the stock.
  NewMatch();
  SetHand(S(0), SpreadHand());
  S(3).count = 0;
  const int stock = S(2).count;
  gGinTurn = 1;
  FinishComputerTurn();
  EXPECT_EQ(S(0).count, 10);
  EXPECT_EQ(S(2).count, stock - 1);
  EXPECT_EQ(S(3).count, 1);
}

TEST_F(GinRummyFrameTest, BothPilesEmptyEndsTheHandWithoutAScore) {
  t.ginPlayerScore = 7;
  t.ginComputerScore = 9;
  S(2).count = 0;
  S(3).count = 0;
  gGinTurn = 1;
  RunFrame();
  EXPECT_EQ(gGinRestart, 1);
  RunFrame();
  for (int i = 0; i < 900 && gGinPhase != 2; ++i) RunFrame();
  EXPECT_EQ(gGinTurn, 0);
  EXPECT_EQ(S(1).count, 10);
  EXPECT_EQ(S(3).count, 1);
  EXPECT_EQ(OnTable(), 52);
  EXPECT_EQ(t.ginPlayerScore, 7);
  EXPECT_EQ(t.ginComputerScore, 9);
}

TEST_F(GinRummyFrameTest, ShiftRStartsANewMatchAndEscLeaves) {
  t.ginPlayerScore = 30;
  t.ginComputerScore = 12;
  plat::InjectKeyEvent(kShift, true);
  plat::InjectKeyEvent(kR, true);
  plat::InjectKeyEvent(kR, false);
  plat::InjectKeyEvent(kShift, false);
  RunFrame();
  RunFrame();
  EXPECT_EQ(t.ginPlayerScore, 0);
  EXPECT_EQ(t.ginComputerScore, 0);
  for (int i = 0; i < 900 && gGinPhase != 2; ++i) RunFrame();
  EXPECT_EQ(S(1).count, 10);
  Tap(classic_test::kEsc);
  EXPECT_NE(gArena.screenState, ScreenGinRummy);
  EXPECT_EQ(gGinNewMatch, 1);
}

TEST_F(GinRummyFrameTest, TablesTheGameCannotPlaySendThePlayerBack) {
  struct Case {
    bool present;
    int stacks, playerCards;
  };
  const Case cases[] = {{false, 4, 10}, {true, 3, 10}, {true, 4, 9}, {true, 4, 11}};
  for (const Case& c : cases) {
    NewMatch();
    const int32_t before = t.definition.stackCount;
    std::error_code ec;
    std::filesystem::remove("rummy/gin.cgm", ec);
    if (c.present) WriteBytes("rummy/gin.cgm", GinTable(c.stacks, c.playerCards));
    gGinNewMatch = 1;
    RunFrame();
    RunFrame();
    EXPECT_NE(gArena.screenState, ScreenGinRummy) << c.stacks << " " << c.playerCards;
    EXPECT_EQ(t.definition.stackCount, before);
    // A later visit with a good table deals again.
    WriteBytes("rummy/gin.cgm", GinTable(4, 10));
  }
  WriteBytes("rummy/gin.cgm", {1, 2, 3});
  gArena.screenState = ScreenGinRummy;
  RunFrame();
  EXPECT_NE(gArena.screenState, ScreenGinRummy);
}

// A dragged card's throw, as the Cardforge player throws: a small flick
// (2..9 pixels while the other axis stays nearly still) becomes 14, then no
// throw goes beyond 45.
TEST_F(GinRummyFrameTest, ADraggedCardsThrowSnapsSmallFlicksBeforeTheLimit) {
  struct Case {
    int dx, dy;
    float vx, vy;
  };
  const Case cases[] = {{5, 0, 14, 0},   {-5, 0, -14, 0}, {60, 0, 45, 0},  {-3, 5, -3, 14},
                        {0, -8, 0, -14}, {8, 8, 8, 8},    {-70, 2, -45, 2}, {1, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    const CardforgeStack& h = S(1);
    MoveTo(static_cast<int>(h.x) + 5 * h.fanDx + 20, static_cast<int>(h.y) + 40);
    Press(1);
    ASSERT_GT(t.Moving().count, 0);
    DragBy(c.dx, c.dy);
    EXPECT_EQ(t.Moving().vx, c.vx);
    EXPECT_EQ(t.Moving().vy, c.vy);
    DragBy(-c.dx, -c.dy);
    Release();
    for (int i = 0; i < 300 && t.Moving().count > 0; ++i) RunFrame();
    ASSERT_EQ(t.Moving().count, 0);
    ASSERT_EQ(S(1).count, 10);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
