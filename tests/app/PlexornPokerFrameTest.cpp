// Plexorn poker through whole frames of the program: the falling card, its
// wrap past the board's edges, landing with DOWN held, the parked hand,
// hands found, pulsed while paused, removed, settled and searched again,
// the banner, the statistics key, a full column and leaving.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tablegames/poker/PlexornPoker.h"
#include "tests/app/ClassicGameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace classic_test;

constexpr uint8_t kUp = 0xC8, kDown = 0xD0, kRight = 0xCD, kP = 0x19, kF3 = 0x3D;

class PlexornPokerFrameTest : public ClassicGameTest {
 protected:
  void SetUp() override {
    std::memset(keys_, 0, sizeof keys_);
    Start(ScreenPlexornPoker, &CardTable::PlayPlexornPoker);
    gSpeedFactor = gSpeedFactorCopy = 1.0f;
    ASSERT_EQ(gPoker.gameState, 1);
    ASSERT_EQ(gPoker.falling.count, 1);
  }
  static void Hold(uint8_t key) {
    keys_[key] = 0x80;
    plat::InjectKeys(keys_);
  }
  static void Let(uint8_t key) {
    keys_[key] = 0;
    plat::InjectKeys(keys_);
  }
  // The fall of the latest frame, in pixels per frame unit.
  static float Fell(float before) { return (gPoker.falling.y - before) * gSpeedFactor; }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) RunFrame();
  }
  // Column c holds these cards, bottom first, where the game would put them.
  static void Set(const std::vector<std::vector<int>>& board) {
    for (int c = 0; c < 5; ++c) {
      Pile& col = gPoker.columns[c];
      col.count = static_cast<int>(board[c].size());
      for (int i = 0; i < col.count; ++i) col.cardIds[i] = board[c][i];
      col.y = 500.0f - 90.0f * (col.count > 0 ? col.count - 1 : 0);
      col.sliding = 0;
    }
  }
  // Runs frames until the board step is idle again (at most n).
  static void Settle(int n) {
    for (int i = 0; i < n && gCardTable.pokerState != 0; ++i) RunFrame();
  }
  // The falling card put just past the slow entry strip.
  static void PastEntry() {
    RunFrame();
    gPoker.falling.y = 50;
  }
  static inline uint8_t keys_[256] = {};
};

TEST_F(PlexornPokerFrameTest, DealsOneCardAtColumnTwo) {
  EXPECT_EQ(gPoker.falling.x, gPoker.columns[2].x);
  EXPECT_EQ(gCardTable.dealIndex, 1);
  EXPECT_EQ(gFullSizeCards, 0);
  for (const Pile& c : gPoker.columns) EXPECT_EQ(c.count, 0);
  const float y = gPoker.falling.y;
  RunFrame();
  EXPECT_NEAR(Fell(y), 0.35f, 1e-3);  // slow while entering
}

// DOWN held through a landing does not drop the next card fast; released
// and pressed again, it does.
TEST_F(PlexornPokerFrameTest, DownLatchThroughALanding) {
  PastEntry();
  Hold(kDown);
  RunFrame();
  float y = gPoker.falling.y;
  RunFrame();
  EXPECT_NEAR(Fell(y), 20.0f, 1e-2);
  for (int i = 0; i < 200 && gPoker.columns[2].count == 0; ++i) RunFrame();
  ASSERT_EQ(gPoker.columns[2].count, 1);
  Settle(10);
  PastEntry();
  y = gPoker.falling.y;
  RunFrame();
  EXPECT_NEAR(Fell(y), 1.0f, 1e-3);
  Let(kDown);
  RunFrame();
  Hold(kDown);
  RunFrame();
  y = gPoker.falling.y;
  RunFrame();
  EXPECT_NEAR(Fell(y), 20.0f, 1e-2);
  Let(kDown);
}

// RIGHT held past column 4 wraps the card in from the left of column 0:
// it is drawn twice, clipped to the board's strip, until it reaches
// column 0, and then once with the whole screen's clip.
TEST_F(PlexornPokerFrameTest, WrapDrawnTwiceInTheStrip) {
  Hold(kRight);
  for (int i = 0; i < 200 && !gPoker.wrapFromLeft; ++i) RunFrame();
  ASSERT_EQ(gPoker.wrapFromLeft, 1);
  EXPECT_LT(gPoker.falling.x, gPoker.columns[0].x);
  EXPECT_EQ(gPoker.targetColumn, 0);
  ASSERT_EQ(gPoker.drawnCount, 2);
  EXPECT_EQ(gPoker.drawnX[0], static_cast<int>(gPoker.falling.x));
  EXPECT_EQ(gPoker.drawnX[1], static_cast<int>(gPoker.falling.x) + 290);
  EXPECT_EQ(gPoker.drawnClip.left, 255);
  EXPECT_EQ(gPoker.drawnClip.right, 545);
  EXPECT_EQ(gScreenRect.right, 800);  // restored after the draw
  Let(kRight);
  for (int i = 0; i < 100 && gPoker.wrapFromLeft; ++i) RunFrame();
  EXPECT_EQ(gPoker.wrapFromLeft, 0);
  EXPECT_EQ(gPoker.falling.x, gPoker.columns[0].x);
  EXPECT_EQ(gPoker.drawnCount, 1);
  EXPECT_EQ(gPoker.drawnClip.right, 800);
}

// UP parks the falling card while the hand has room; with two parked
// cards three presses bring the first falling card back.
TEST_F(PlexornPokerFrameTest, UpSwapsWithTheHand) {
  const int first = gPoker.falling.cardIds[0];
  Tap(kUp);
  ASSERT_EQ(gPoker.hand.count, 1);
  EXPECT_EQ(gPoker.hand.cardIds[0], first);
  const int second = gPoker.falling.cardIds[0];
  EXPECT_NE(second, first);
  Tap(kUp);
  ASSERT_EQ(gPoker.hand.count, 2);
  const int f = gPoker.falling.cardIds[0];
  const int h0 = gPoker.hand.cardIds[0], h1 = gPoker.hand.cardIds[1];
  EXPECT_EQ(gCardTable.dealIndex, 3);
  Tap(kUp);
  EXPECT_EQ(gPoker.falling.cardIds[0], h1);
  EXPECT_EQ(gPoker.hand.cardIds[0], f);
  EXPECT_EQ(gPoker.hand.cardIds[1], h0);
  Tap(kUp);
  Tap(kUp);
  EXPECT_EQ(gPoker.falling.cardIds[0], f);
  EXPECT_EQ(gPoker.hand.cardIds[0], h0);
  EXPECT_EQ(gPoker.hand.cardIds[1], h1);
  EXPECT_EQ(gPoker.hand.count, 2);
  EXPECT_EQ(gCardTable.dealIndex, 3);  // swapping deals nothing
}

// Three kings along row 0 pulse (held while paused), vanish, the cards
// above slide down, and the two pair the slide makes is found before the
// next card; the banner names the newest hand and the score adds up.
TEST_F(PlexornPokerFrameTest, HandsPulseVanishAndChain) {
  gPoker.falling.Clear();
  Set({{Id(13, 2), Id(4, 1)}, {Id(13, 0), Id(9, 2)}, {Id(13, 1), Id(6, 0)}, {Id(4, 3)}, {Id(9, 0)}});
  gCardTable.pokerState = 1;
  RunFrame();
  ASSERT_EQ(gCardTable.pokerState, 2);
  EXPECT_EQ(gCardTable.pokerHandCounts[6], 1);
  Tap(kP);
  ASSERT_EQ(gCardTable.pokerPaused, 1);
  Frames(80);
  EXPECT_EQ(gCardTable.pokerState, 2);
  EXPECT_EQ(gPoker.columns[0].count, 2);
  EXPECT_EQ(gPoker.columns[0].handMarks[0], -1);
  EXPECT_EQ(gPoker.falling.count, 0);
  Tap(kP);
  ASSERT_EQ(gCardTable.pokerPaused, 0);
  Settle(200);
  ASSERT_EQ(gCardTable.pokerState, 0);
  EXPECT_EQ(gCardTable.pokerHandCounts[6], 1);
  EXPECT_EQ(gCardTable.pokerHandCounts[7], 1);  // 4 4 9 9 6 after the slide
  EXPECT_EQ(gPoker.columns[0].count, 0);
  EXPECT_EQ(gPoker.columns[1].count, 0);
  ASSERT_EQ(gPoker.columns[2].count, 1);
  EXPECT_EQ(gPoker.columns[2].cardIds[0], Id(6, 0));
  EXPECT_EQ(gPoker.columns[2].y, 500.0f);
  EXPECT_EQ(gPoker.columns[3].count, 0);
  EXPECT_EQ(gPokerBanner.hand, 7);
  EXPECT_STREQ(kPokerHandNames[gPokerBanner.hand], "two pair");
  EXPECT_EQ(gFrontEnd.ShowPokerHands(gCardTable.pokerHandCounts), 30 + 20);
  RunFrame();
  EXPECT_EQ(gPoker.falling.count, 1);  // play goes on
}

TEST_F(PlexornPokerFrameTest, F3TogglesTheStatistics) {
  const int32_t before = gFrontEnd.pokerStatsShown;
  Tap(kF3);
  EXPECT_EQ(gFrontEnd.pokerStatsShown, before ? 0 : 1);
  Tap(kF3);
  EXPECT_EQ(gFrontEnd.pokerStatsShown, before);
}

// A card touching a full column ends the game: the menu opens, and
// "resume game" deals a new one.
TEST_F(PlexornPokerFrameTest, FullColumnEndsTheGame) {
  Set({{}, {}, {Id(2, 0), Id(7, 1), Id(11, 2), Id(4, 3), Id(9, 0)}, {}, {}});
  PastEntry();
  Hold(kDown);
  for (int i = 0; i < 400 && !gPoker.gameOver; ++i) RunFrame();
  Let(kDown);
  ASSERT_EQ(gPoker.gameOver, 1);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 1);
  EXPECT_EQ(gPoker.columns[2].count, 5);
  for (int i = 0; i < 300; ++i) {
    const BoxFrameItem* item = gFrontEnd.menuBoxFrame.items[3];
    if (item && item->done) break;
    RunFrame();
  }
  auto [rx, ry] = MenuRow(6);
  Click(rx, ry);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gPoker.gameOver, 0);
  for (const Pile& c : gPoker.columns) EXPECT_EQ(c.count, 0);
  EXPECT_EQ(gArena.screenState, ScreenPlexornPoker);
}

TEST_F(PlexornPokerFrameTest, F2Leaves) {
  Tap(kF2);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gPoker.gameState, 0);  // the next visit deals afresh
  EXPECT_EQ(gPoker.falling.count, 0);
}

using namespace classic_test;

// Esc pauses the game under its menu: "stats" toggles the table once per
// click, "instructions" shows the rules until "back ", "resume game" plays on.
TEST_F(PlexornPokerFrameTest, EscapeMenuRows) {
  OpenMenu();
  EXPECT_EQ(gCardTable.pokerPaused, 1);
  const float y = gPoker.falling.y;
  Frames(5);
  EXPECT_EQ(gPoker.falling.y, y);  // nothing moves under the menu
  const int32_t stats = gFrontEnd.pokerStatsShown;
  auto [sx, sy] = MenuRow(4);
  Click(sx, sy);
  EXPECT_EQ(gFrontEnd.pokerStatsShown, stats ? 0 : 1);
  Click(sx, sy);
  EXPECT_EQ(gFrontEnd.pokerStatsShown, stats);
  auto [ix, iy] = MenuRow(5);
  Click(ix, iy);
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
  EXPECT_EQ(gPoker.rulesShown, 1);
  Frames(3);
  EXPECT_EQ(gPoker.falling.y, y);  // the rules replace the game
  Click(500, 390);  // "back "
  EXPECT_EQ(gPoker.rulesShown, 0);
  EXPECT_EQ(gCardTable.pokerPaused, 0);
  EXPECT_GT(gPoker.falling.y, y);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
