// The Cardforge player driven through whole frames of the program: a game
// file laid into the library, loaded and dealt, the deck dealing and
// recycling, drags and drops with the rules on and off, the right button's
// single card, the quick slots, the in-game menu, help and the F8 step.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/AssetScans.h"
#include "platform/Files.h"
#include "tablegames/CardforgeSelect.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "tests/app/ClassicGameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using classic_test::ClassicGameTest;

constexpr uint8_t kOne = 0x02, kShift = 0x2A, kEsc = 0x01, kF8 = 0x42;

// A game: a deck, the pile it deals to (recycled once), two columns of two
// face-up cards that take nothing under the rules, and a third column.
std::vector<uint8_t> TestGame(const char* title, bool withDeck) {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  std::strcpy(d->title, title);
  d->useRules = 1;
  d->deckCount = 1;
  const auto add = [&](int x, int y, int numCards, int type, int fanY) -> CardforgeStackRecord& {
    CardforgeStackRecord& r = d->stacks[d->stackCount++];
    r.x = x;
    r.y = y;
    r.numCards = numCards;
    r.stackType = type;
    r.fanStepY = fanY;
    r.faceUpOnDeal = -1;
    return r;
  };
  add(20, 20, 0, withDeck ? kStackDeck : kStackRegular, 0);
  CardforgeStackRecord& pile = add(200, 20, 0, kStackRegular, 20);
  pile.attributes[kAttrCardsFromDeal] = 1;
  pile.attributes[kAttrDeckRecycle] = 1;
  std::strcpy(pile.stackText, "The pile the deck deals to.");
  for (int k = 0; k < 3; ++k) {
    add(100 + 200 * k, 250, k < 2 ? 2 : 3, kStackRegular, 20);
    d->rules[2 + k].words[kRuleCardValue] = -3;  // nothing lands here under the rules
  }
  std::vector<uint8_t> bytes(sizeof *d);
  std::memcpy(bytes.data(), d.get(), sizeof *d);
  return bytes;
}

class CardforgeFrameTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    Start(ScreenCardforgePlay, &CardTable::PlayCardforgeGame);
    WriteBytes("cardforge/test/test.cgm", TestGame("Test Game", true));
    WriteBytes("cardforge/test/zz second.cgm", TestGame("Second Game", false));
    ScanCardforgeGames();
    ASSERT_EQ(gCardforgeGameCount, 2);
    ASSERT_EQ(SelectCardforgeGame(0), 1);
    Restart();
  }
  void TearDown() override {
    ClassicGameTest::TearDown();
    gCardforgeFolderCount = 0;
    std::memset(gCardforgeLibrary, 0, sizeof gCardforgeLibrary[0] * 2);
    gCardforgePhase = 1;
    gCardforgeRestart = 1;
    ResetCardGameDefinition(&t.definition);
    t.definition.stackCount = 0;
    t.ReleaseCardforgeStacks();
  }
  // A restart, and frames until the animated deal is over.
  void Restart() {
    gCardforgeRestart = 1;
    RunFrame();
    for (int i = 0; i < 600 && gCardforgePhase != 2; ++i) RunFrame();
    ASSERT_EQ(gCardforgePhase, 2);
  }
  CardforgeStack& S(int i) { return t.stacks[i]; }
  // The point of card `index` of stack i as the last layout left it.
  std::pair<int, int> CardPoint(int i, int index) {
    const CardforgeStack& s = t.stacks[i];
    return {static_cast<int>(s.x) + 30, static_cast<int>(s.y) + index * s.fanDy + 5};
  }
  static void Buttons(int button, bool down) {
    uint8_t b[4] = {};
    if (down) b[button] = 0x80;
    plat::InjectMouseButtonEvent(button, down);
    plat::InjectMouse(0, 0, 0, b);
  }
  // Press at the card, drag by (dx, dy) over a few frames, hold still a
  // frame when `still`, release (with the last motion when not still).
  static void Drag(int button, std::pair<int, int> from, int dx, int dy, bool still) {
    MoveTo(from.first, from.second);
    Buttons(button, true);
    RunFrame();
    uint8_t b[4] = {};
    b[button] = 0x80;
    for (int k = 0; k < 4; ++k) {
      plat::InjectMouse(dx / 4, dy / 4, 0, b);
      RunFrame();
    }
    plat::InjectMouse(0, 0, 0, b);
    RunFrame();
    const uint8_t up[4] = {};
    plat::InjectMouseButtonEvent(button, false);
    plat::InjectMouse(still ? 0 : 6, still ? 0 : 6, 0, up);
    RunFrame();
    plat::InjectMouse(0, 0, 0, up);
  }
  static void Settle() {
    for (int i = 0; i < 200 && gCardTable.Moving().count > 0; ++i) RunFrame();
  }
  CardTable& t = gCardTable;
};

TEST_F(CardforgeFrameTest, LoadsTheLibraryGameAndDealsIt) {
  EXPECT_STREQ(t.definition.title, "Test Game");
  EXPECT_EQ(S(2).count, 2);
  EXPECT_EQ(S(4).count, 3);
  EXPECT_EQ(S(0).count, 52 - 7);
  EXPECT_EQ(t.Moving().count, 0);
}

TEST_F(CardforgeFrameTest, TheDeckDealsThenRecyclesThePileOnce) {
  const auto deckPoint = [&] { return std::make_pair(40, 80); };
  const int inDeck = S(0).count;
  Click(deckPoint().first, deckPoint().second);
  ASSERT_EQ(S(1).count, 1);
  EXPECT_TRUE(S(1).FaceUp(0));
  EXPECT_EQ(S(0).count, inDeck - 1);
  const int32_t dealt = S(1).cardIds[0];
  for (int i = 1; i < inDeck; ++i) Click(deckPoint().first, deckPoint().second);
  ASSERT_EQ(S(0).count, 0);
  ASSERT_EQ(S(1).count, inDeck);
  // The empty deck takes the pile back, top card first, face down.
  const int32_t top = S(1).cardIds[inDeck - 1];
  Click(deckPoint().first, deckPoint().second);
  EXPECT_EQ(S(1).count, 0);
  ASSERT_EQ(S(0).count, inDeck);
  EXPECT_EQ(S(0).cardIds[0], top);
  EXPECT_EQ(S(0).cardIds[inDeck - 1], dealt);
  for (int i = 0; i < inDeck; ++i) EXPECT_FALSE(S(0).FaceUp(i)) << i;
  // Dealt out again, the pile may not be recycled a second time.
  for (int i = 0; i < inDeck; ++i) Click(deckPoint().first, deckPoint().second);
  ASSERT_EQ(S(1).count, inDeck);
  Click(deckPoint().first, deckPoint().second);
  EXPECT_EQ(S(1).count, inDeck);
  EXPECT_EQ(S(0).count, 0);
}

TEST_F(CardforgeFrameTest, RefusedDropsFlyBackAndRulesOffPlaysAStillDrop) {
  const int32_t card = S(2).cardIds[1];
  // Rules on: column 3 takes nothing, the card flies back.
  Drag(0, CardPoint(2, 1), 200, 0, true);
  Settle();
  EXPECT_EQ(S(2).count, 2);
  EXPECT_EQ(S(3).count, 2);
  EXPECT_EQ(S(2).cardIds[1], card);
  // Rules off: the same drop made with a still pointer is played.
  t.definition.useRules = 0;
  Drag(0, CardPoint(2, 1), 200, 0, true);
  Settle();
  EXPECT_EQ(S(2).count, 1);
  ASSERT_EQ(S(3).count, 3);
  EXPECT_EQ(S(3).cardIds[2], card);
  // Made while the pointer moves, it is not: the card goes home.
  Drag(0, CardPoint(3, 2), -200, 0, false);
  Settle();
  EXPECT_EQ(S(3).count, 3);
  EXPECT_EQ(S(2).count, 1);
}

TEST_F(CardforgeFrameTest, TheRightButtonTakesOneCardAndInsertsItWhereItIsDropped) {
  const int32_t a = S(4).cardIds[0], b = S(4).cardIds[1], c = S(4).cardIds[2];
  t.definition.useRules = 0;
  // The bottom card alone, dropped back on its own stack over the next card.
  Drag(1, CardPoint(4, 0), 0, 4, true);
  Settle();
  ASSERT_EQ(S(4).count, 3);
  EXPECT_EQ(S(4).cardIds[0], b);
  EXPECT_EQ(S(4).cardIds[1], a);
  EXPECT_EQ(S(4).cardIds[2], c);
}

// Cards in flight caught with a press: the stack jumps to the pointer and
// is held by the grab offset of the last pick-up, as it was held then.
TEST_F(CardforgeFrameTest, CaughtCardsAreHeldByTheLastPickUpsGrabOffset) {
  const int32_t card = S(2).cardIds[1];
  Drag(0, CardPoint(2, 1), 200, 0, false);  // refused on column 3: the card flies home
  CardforgeStack& moving = t.Moving();
  ASSERT_EQ(moving.count, 1);
  ASSERT_EQ(gCardforgeDragging, 0);
  // Picked up 30 right of and 5 below the corner of its strip.
  const int ox = gCardforgeGrabOffset[0], oy = gCardforgeGrabOffset[1];
  ASSERT_EQ(ox, -30);
  ASSERT_EQ(oy, -5);
  const int px = static_cast<int>(moving.x) + 45, py = static_cast<int>(moving.y) + 70;
  const uint8_t down[4] = {0x80, 0, 0, 0};
  plat::InjectMouseButtonEvent(0, true);
  plat::InjectMouse(px - gPointerX, py - gPointerY, 0, down);
  RunFrame();
  plat::InjectMouse(0, 0, 0, down);
  ASSERT_EQ(gPointerX, px);
  ASSERT_EQ(gCardforgeDragging, 1);
  EXPECT_EQ(static_cast<int>(moving.x), px + ox);
  EXPECT_EQ(static_cast<int>(moving.y), py + oy);
  // Held: it follows the pointer at that offset.
  plat::InjectMouse(12, 7, 0, down);
  RunFrame();
  plat::InjectMouse(0, 0, 0, down);
  EXPECT_EQ(static_cast<int>(moving.x), px + 12 + ox);
  EXPECT_EQ(static_cast<int>(moving.y), py + 7 + oy);
  Buttons(0, false);
  RunFrame();
  Settle();
  EXPECT_EQ(S(2).count, 2);
  EXPECT_EQ(S(2).cardIds[1], card);
}

// A flying stack lands when the cards where its last layout drew them touch
// the stack it flies to: in the frame of landing, the rectangle drawn the
// frame before already overlapped that stack's box.
TEST_F(CardforgeFrameTest, FlyingCardsLandByWhereTheyWereLastDrawn) {
  Drag(0, CardPoint(2, 1), 300, 0, true);  // refused on column 4, still: it homes at once
  CardforgeStack& moving = t.Moving();
  ASSERT_EQ(moving.count, 1);
  const auto overlap = [](int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
  };
  int frames = 0;
  bool drawnTouching = false;
  while (moving.count > 0 && frames < 100) {
    const CardforgeStack& home = S(2);
    drawnTouching = overlap(moving.originX, moving.originY, moving.width, moving.height, static_cast<int>(home.x),
                            static_cast<int>(home.y), home.width, home.height);
    RunFrame();
    ++frames;
  }
  ASSERT_EQ(moving.count, 0);
  EXPECT_GT(frames, 1);
  EXPECT_TRUE(drawnTouching) << "landed only once its last drawn place touched the home stack";
  EXPECT_EQ(S(2).count, 2);
}

// A reshuffle gathers every card to the deck one at a time, each flying
// from its own stack: none lands at once because the card before it was
// last drawn on the deck.
TEST_F(CardforgeFrameTest, TheGatheringFliesEveryCardToTheDeck) {
  t.definition.reshuffleCount = 1;
  Click(40, 80);  // the deck: one card dealt, then the gathering
  ASSERT_EQ(gCardforgePhase, 4);
  int onTable = 0;
  for (int i = 1; i < t.StackCount(); ++i) onTable += S(i).count;
  onTable += t.Moving().count;
  ASSERT_GE(onTable, 8);
  int frames = 0;
  while (gCardforgePhase == 4 && frames < 2000) {
    RunFrame();
    ++frames;
  }
  ASSERT_NE(gCardforgePhase, 4);
  EXPECT_GE(frames, 3 * onTable) << "every card flies over several frames";
}

TEST_F(CardforgeFrameTest, QuickSlotsRestoreTheTableWithFaceDownCards) {
  // The saves lie in the library's folder, whatever the case of its name.
  ASSERT_EQ(plat::ResolvePath("Cardforge/save1.sav"), "cardforge/save1.sav");
  // Turn a column's bottom card face down, then save to slot 1.
  t.shoeFaceUp[S(2).dealIndex[0]] = 0;
  Tap(kOne);
  ASSERT_TRUE(std::filesystem::exists(plat::ResolvePath("Cardforge/save1.sav")));
  const int32_t bottom = S(2).cardIds[0];
  t.definition.useRules = 0;
  Drag(0, CardPoint(2, 1), 200, 0, true);
  Settle();
  Click(40, 80);
  ASSERT_EQ(S(2).count, 1);
  t.shoeFaceUp[S(2).dealIndex[0]] = 1;
  uint8_t keys[256] = {};
  keys[kShift] = 0x80;
  plat::InjectKeys(keys);
  RunFrame();
  Tap(kOne);
  keys[kShift] = 0;
  plat::InjectKeys(keys);
  RunFrame();
  EXPECT_EQ(S(2).count, 2);
  EXPECT_EQ(S(3).count, 2);
  EXPECT_EQ(S(1).count, 0);
  EXPECT_EQ(S(2).cardIds[0], bottom);
  EXPECT_FALSE(S(2).FaceUp(0));
}

TEST_F(CardforgeFrameTest, TheInGameMenuTogglesRulesSavesAndResumes) {
  Tap(kEsc);
  ASSERT_EQ(gCardforgePhase, 10);
  const auto at = [](int item) { return std::make_pair(kCardforgeMenu[item].x + 10, kCardforgeMenu[item].y + 8); };
  ASSERT_EQ(t.definition.useRules, 1);
  Click(at(6).first, at(6).second);
  EXPECT_EQ(t.definition.useRules, 0);
  Click(at(6).first, at(6).second);
  EXPECT_EQ(t.definition.useRules, 1);
  Click(at(3).first, at(3).second);  // "save game"
  EXPECT_EQ(gCardforgePhase, 2);
  EXPECT_TRUE(std::filesystem::exists(plat::ResolvePath("Cardforge/Test Game.sav")));
  Tap(kEsc);
  Click(at(5).first, at(5).second);  // "resume game"
  EXPECT_EQ(gCardforgePhase, 2);
  Tap(kEsc);
  Click(at(0).first, at(0).second);  // "restart game": a new deal
  for (int i = 0; i < 600 && gCardforgePhase != 2; ++i) RunFrame();
  EXPECT_EQ(gCardforgePhase, 2);
  EXPECT_EQ(S(2).count, 2);
}

TEST_F(CardforgeFrameTest, HelpSelectsAStackAndEscLeavesStepByStep) {
  Tap(kEsc);
  Click(kCardforgeMenu[8].x + 10, kCardforgeMenu[8].y + 8);
  ASSERT_EQ(gCardforgePhase, 15);
  Click(230, 60);
  EXPECT_EQ(gCardforgeHelpStack, 1);
  Tap(kEsc);
  EXPECT_EQ(gCardforgeHelpStack, -1);
  EXPECT_EQ(gCardforgePhase, 15);
  Tap(kEsc);
  EXPECT_EQ(gCardforgePhase, 2);
}

TEST_F(CardforgeFrameTest, F8StepsToTheNextGameWhichDealsAtOnceWithoutADeck) {
  Tap(kF8);
  RunFrame();
  EXPECT_STREQ(t.definition.title, "Second Game");
  EXPECT_EQ(gCardforgePhase, 2);
  EXPECT_EQ(S(2).count, 2);
  EXPECT_EQ(S(4).count, 3);
  // The rest of the shoe lies on stack 0.
  EXPECT_EQ(S(0).count, 52 - 7);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
