// The dominoes play screen, one frame at a time through the card table's own
// screen function: scoring by rules kind, tiddly-wink's extra turn, the draw
// and pass buttons at ten bones, a dropped bone snapping back, the blocked
// table, the two timers by the speed factor, the boneyard and the set-up
// values kept in range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kDikW = 0x11, kDikD = 0x20, kDikP = 0x19;

int Idx(int a, int b) {
  if (a > b) std::swap(a, b);
  return a * 7 - a * (a - 1) / 2 + (b - a);
}

class DominoesPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SeedRandom(4321);
    std::memset(gKeyState, 0, sizeof gKeyState);
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gClickReady = 0;
    gKeyReleased = 0;
    gSpeedFactor = 1.0f;
    savedScreens_ = t.menuScreens;
    t.menuScreens = nullptr;  // no set-up values waiting
    g.LoadArt();
    g.scores[0] = g.scores[1] = g.scores[2] = 0;
    std::fill(std::begin(g.scores), std::end(g.scores), 0);
  }
  void TearDown() override {
    g.ReleaseArt();
    t.menuScreens = savedScreens_;
    std::memset(gKeyState, 0, sizeof gKeyState);
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gSpeedFactor = 1.0f;
  }

  // A fresh deal of a variant, dealt by the screen's first frame.
  void Start(int rules, int boneyard, int bones, int players) {
    g.rulesKind = rules;
    g.useBoneyard = boneyard;
    g.startingBones = bones;
    g.playerCount = players;
    g.phase = 0;
    ASSERT_EQ(t.PlayDominoes(), 1);
    ASSERT_EQ(g.phase, 5);
  }

  // Every bone back in the boneyard, then the given hands and layout; the
  // layout's bones lie in a row from the middle with the given open pips.
  void Arrange(std::vector<std::vector<int>> hands, std::vector<int> layout, std::vector<int> endPips) {
    std::fill(std::begin(g.dealt), std::end(g.dealt), 0);
    for (auto& hand : g.hands) std::fill(std::begin(hand), std::end(hand), -1);
    std::fill(std::begin(g.handCounts), std::end(g.handCounts), 0);
    g.screen = DominoesScreenState{};
    g.playerCount = static_cast<int>(hands.size());
    for (size_t p = 0; p < hands.size(); ++p) {
      for (size_t k = 0; k < hands[p].size(); ++k) {
        const int b = hands[p][k];
        g.hands[p][k] = b;
        g.dealt[b] = 1;
        g.bones[b].x = 10 + 63 * static_cast<int>(k);
        g.bones[b].y = 557;
        g.bones[b].orientation = 1;
      }
      g.handCounts[p] = static_cast<int>(hands[p].size());
    }
    g.playCount = 0;
    for (int b : layout) {
      g.dealt[b] = 1;
      g.bones[b].orientation = 1;
      g.bones[b].targetX = g.bones[b].x = 380 + 61 * g.playCount;
      g.bones[b].targetY = g.bones[b].y = 290;
      g.played[g.playCount++] = b;
    }
    g.endCount = static_cast<int>(endPips.size());
    for (int e = 0; e < g.endCount; ++e) {
      const int b = layout.empty() ? 0 : (e == 0 ? layout.front() : layout.back());
      g.ends[e] = LayoutEnd{b, endPips[e], g.bones[b].targetX + (e == 0 ? -65 : 61), 230, e == 0 ? 1 : 2};
    }
    int left = 0;
    for (int b = 0; b < kBoneCount; ++b) left += g.dealt[b] ? 0 : 1;
    g.boneyardCount = left;
    g.lastPlayed = -1;
    g.turnTimer = 0;
    g.drawRequest = 0;
  }

  static void PointAt(int x, int y) {
    gPointerX = x;
    gPointerY = y;
    gPointerBob.x = x;
    gPointerBob.y = y;
  }
  // A left (or right) click at a point, over one frame.
  int ClickAt(int x, int y, int button = 0) {
    PointAt(x, y);
    gMouseButtons[button] = 0x80;
    gClickReady = 1;
    const int r = t.PlayDominoes();
    gMouseButtons[button] = 0;
    return r;
  }
  int Key(int code) {
    gKeyState[code] = 0x80;
    gKeyReleased = 1;
    const int r = t.PlayDominoes();
    gKeyState[code] = 0;
    return r;
  }
  // Frames until the player to play changes (at most `limit`).
  int FramesUntilTurnPasses(int limit = 400) {
    const int cur = g.currentPlayer;
    for (int n = 1; n <= limit; ++n) {
      t.PlayDominoes();
      if (g.currentPlayer != cur || g.phase != 5) return n;
    }
    return -1;
  }

  CardTable& t = gCardTable;
  DominoesGame& g = gCardTable.dominoes;
  MenuScreens* savedScreens_ = nullptr;
};

// The player who empties the hand wins the deal and scores every hand's
// pips, except in bergen; W scores a deal at once for the lowest total (the
// first on a tie).
TEST_F(DominoesPlayTest, DealsAreScoredByRulesKind) {
  struct Case {
    int rules;
    bool byW;
    int winner, points;
  };
  const Case cases[] = {
      {0, false, 0, 12}, {1, false, 0, 12}, {2, false, 0, 12}, {3, false, 0, 0}, {4, false, 0, 12},
      {0, true, 1, 21},  {2, true, 1, 21},  {3, true, 1, 0},   {4, true, 1, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rules " << c.rules << (c.byW ? " by W" : " by an empty hand"));
    Start(c.rules, 0, 3, 3);
    std::fill(std::begin(g.scores), std::end(g.scores), 0);
    if (c.byW) {
      // Totals 9, 4 and 4 (+ 4 on the table's side): the first 4 wins.
      Arrange({{Idx(4, 5)}, {Idx(1, 3)}, {Idx(0, 4)}, {Idx(2, 2)}}, {Idx(6, 6)}, {6, 6});
      g.currentPlayer = 0;
      Key(kDikW);
    } else {
      // The person's hand is empty: 3 + 4 and 5 on the others.
      Arrange({{}, {Idx(1, 2), Idx(0, 4)}, {Idx(2, 3)}}, {Idx(6, 6)}, {6, 6});
      g.currentPlayer = 1;
      t.PlayDominoes();
    }
    EXPECT_EQ(g.phase, 6);
    EXPECT_EQ(g.winner, c.winner);
    for (int p = 0; p < kMaxDominoPlayers; ++p) EXPECT_EQ(g.scores[p], p == c.winner ? c.points : 0) << p;
  }
}

// In tiddly-wink a doublet lets its player go again; a second doublet in a
// row ends the extra turn, and any other bone passes the turn.
TEST_F(DominoesPlayTest, TiddlyWinkDoubletPlaysAgainOnce) {
  Start(2, 0, 3, 3);
  // Player 1 holds 1-2, which does not fit the 3, and 3-3 and 0-0, which
  // do; 0-0, in the higher slot of a tie, goes first and leaves the end
  // blank, then 3-3 (again the higher slot of a tie).
  Arrange({{Idx(4, 5)}, {Idx(1, 2), Idx(3, 3), Idx(0, 0)}, {Idx(4, 6)}}, {Idx(3, 5)}, {3});
  g.currentPlayer = 1;
  g.turnTimer = 100;
  for (int n = 0; n < 200 && g.playCount < 2; ++n) t.PlayDominoes();
  ASSERT_EQ(g.played[1], Idx(0, 0));
  for (int n = 0; n < 200 && g.screen.boneInFlight >= 0; ++n) t.PlayDominoes();
  EXPECT_EQ(g.screen.extraTurn, 1);
  EXPECT_EQ(g.currentPlayer, 1) << "the doublet plays again";
  for (int n = 0; n < 400 && g.playCount < 3; ++n) t.PlayDominoes();
  ASSERT_EQ(g.played[2], Idx(3, 3));
  for (int n = 0; n < 200 && g.screen.boneInFlight >= 0; ++n) t.PlayDominoes();
  EXPECT_EQ(g.screen.extraTurn, 0);
  EXPECT_EQ(g.currentPlayer, 2) << "a second doublet ends the extra turn";

  // A plain bone passes the turn and clears the extra turn.
  Arrange({{Idx(4, 5)}, {Idx(1, 2)}, {Idx(3, 4), Idx(1, 1)}}, {Idx(3, 5)}, {3});
  g.screen.extraTurn = 1;
  g.currentPlayer = 2;
  g.turnTimer = 100;
  EXPECT_GT(FramesUntilTurnPasses(), 0);
  EXPECT_EQ(g.played[1], Idx(3, 4));
  EXPECT_EQ(g.currentPlayer, 0);
  EXPECT_EQ(g.screen.extraTurn, 0);
}

// In the draw game the button draws while the hand holds fewer than ten
// bones and two or more are left; at ten it is the pass button.
TEST_F(DominoesPlayTest, DrawAndPassButtonsAtTenBones) {
  Start(0, 1, 5, 2);
  Arrange({{Idx(1, 1), Idx(1, 2), Idx(1, 3), Idx(1, 4), Idx(1, 5), Idx(2, 2), Idx(2, 3), Idx(2, 4), Idx(3, 3)},
           {Idx(4, 4)}},
          {Idx(6, 6)}, {6, 6});
  g.currentPlayer = 0;
  t.PlayDominoes();
  EXPECT_EQ(g.buttonSprite.currFrame, 1) << "draw";
  const int left = g.boneyardCount;
  ClickAt(700, 575);
  EXPECT_EQ(g.screen.action, 2);
  t.PlayDominoes();  // the bone is drawn next frame, one only
  t.PlayDominoes();
  EXPECT_EQ(g.handCounts[0], 10);
  EXPECT_EQ(g.boneyardCount, left - 1);
  const int drawn = g.hands[0][9];
  EXPECT_EQ(g.bones[drawn].x, 10 + 63 * 9);
  EXPECT_EQ(g.bones[drawn].y, 557);
  EXPECT_EQ(g.buttonSprite.currFrame, 0) << "pass";
  // D draws no more; the button and P pass.
  Key(kDikD);
  t.PlayDominoes();
  EXPECT_EQ(g.handCounts[0], 10);
  EXPECT_EQ(g.currentPlayer, 0);
  ClickAt(700, 575);
  t.PlayDominoes();
  EXPECT_EQ(g.currentPlayer, 1);
  EXPECT_EQ(g.handCounts[0], 10);
  g.currentPlayer = 0;
  Key(kDikP);
  t.PlayDominoes();
  EXPECT_EQ(g.currentPlayer, 1);

  // With one bone left the draw button gives way to the pass button.
  Arrange({{Idx(1, 1)}, {Idx(4, 4)}}, {Idx(6, 6)}, {6, 6});
  for (int b = 0; b < kBoneCount; ++b) g.dealt[b] = 1;
  g.dealt[Idx(0, 5)] = 0;
  g.boneyardCount = 1;
  g.currentPlayer = 0;
  t.PlayDominoes();
  EXPECT_EQ(g.buttonSprite.currFrame, 0);
}

// A bone dropped where it does not fit goes back to its place in the hand,
// lying; one dropped on an end it fits slides there and the turn passes.
TEST_F(DominoesPlayTest, ADroppedBoneSnapsBackOrSlidesToItsPlace) {
  Start(0, 0, 5, 2);
  Arrange({{Idx(1, 2), Idx(3, 6)}, {Idx(4, 4)}}, {Idx(6, 6)}, {6, 6});
  g.currentPlayer = 0;
  ClickAt(20, 565);  // picks up 1-2
  ASSERT_EQ(g.screen.draggedBone, 0);
  EXPECT_EQ(gClickHeld, 1u);
  ClickAt(300, 260, 1);  // a right click turns it
  EXPECT_EQ(g.bones[Idx(1, 2)].orientation, 2);
  ClickAt(g.ends[0].dropX + 40, g.ends[0].dropY + 50);  // on the 6: it does not fit
  EXPECT_EQ(g.screen.draggedBone, -1);
  EXPECT_EQ(g.handCounts[0], 2);
  EXPECT_EQ(g.bones[Idx(1, 2)].x, 10);
  EXPECT_EQ(g.bones[Idx(1, 2)].y, 557);
  EXPECT_EQ(g.bones[Idx(1, 2)].orientation, 1);
  EXPECT_EQ(g.currentPlayer, 0);

  ClickAt(10 + 63 + 20, 565);  // 3-6
  ASSERT_EQ(g.screen.draggedBone, 1);
  ClickAt(g.ends[1].dropX + 90, g.ends[1].dropY + 130);  // the zone's far corner
  EXPECT_EQ(g.handCounts[0], 1);
  EXPECT_EQ(g.screen.boneInFlight, Idx(3, 6));
  EXPECT_GT(FramesUntilTurnPasses(), 0);
  const Bone& b = g.bones[Idx(3, 6)];
  EXPECT_EQ(b.x, b.targetX);
  EXPECT_EQ(b.y, b.targetY);
  EXPECT_EQ(g.currentPlayer, 1);
}

// With more than five bones laid, a table on which no bone of any hand fits
// any end is scored on the next frame.
TEST_F(DominoesPlayTest, ABlockedTableEndsTheDeal) {
  struct Case {
    const char* name;
    int rules, boneyard;
    std::vector<int> endPips;
    int laid;
    bool emptyBoneyard;
    bool blocked;
  };
  const Case cases[] = {
      {"block game, nothing fits", 0, 0, {6, 6}, 6, false, true},
      {"only five laid", 0, 0, {6, 6}, 5, false, false},
      {"a blank end", 0, 0, {0, 6}, 6, false, false},
      {"draw game, bones to draw", 0, 1, {6, 6}, 6, false, false},
      {"draw game, boneyard empty", 0, 1, {6, 6}, 6, true, true},
      {"matador, bones to draw", 4, 1, {5, 5}, 6, false, false},
      {"matador, boneyard empty, no pair to 7", 4, 1, {1, 1}, 6, true, true},
      {"matador, boneyard empty, 2-4 pairs", 4, 1, {3, 5}, 6, true, false},
  };
  const std::vector<int> laid = {Idx(6, 6), Idx(5, 6), Idx(0, 6), Idx(5, 5), Idx(0, 5), Idx(3, 6)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.rules, c.boneyard, 3, 2);
    std::vector<int> onTable(laid.begin(), laid.begin() + c.laid);
    Arrange({{Idx(1, 1), Idx(2, 4)}, {Idx(1, 3), Idx(2, 2)}}, onTable, c.endPips);
    if (c.emptyBoneyard) {
      for (int b = 0; b < kBoneCount; ++b) g.dealt[b] = 1;
      g.boneyardCount = 0;
    }
    g.currentPlayer = 0;
    t.PlayDominoes();
    EXPECT_EQ(g.screen.action, c.blocked ? 5 : -1);
    t.PlayDominoes();
    EXPECT_EQ(g.phase, c.blocked ? 6 : 5);
    if (c.blocked) {
      EXPECT_EQ(g.winner, 0);  // 2 + 6 against 4 + 4: the first of the ties
    }
  }
}

// Both timers grow by the speed factor each frame: at 100 frames a second
// against the reference 30, the computer thinks 30 frames and a finished
// deal stays 180 frames.
TEST_F(DominoesPlayTest, TimersGrowByTheSpeedFactor) {
  struct Case {
    float speed;
    int thinking, shown;
  };
  const Case cases[] = {{1.0f, 100, 600}, {100.0f / 30.0f, 30, 180}, {2.0f, 50, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    gSpeedFactor = c.speed;
    Start(0, 0, 3, 2);
    Arrange({{Idx(4, 5)}, {Idx(2, 6), Idx(1, 1)}}, {Idx(6, 6)}, {6, 6});
    g.currentPlayer = 1;
    int frames = 0;
    while (g.screen.boneInFlight < 0 && frames < 1000) {
      t.PlayDominoes();
      ++frames;
    }
    EXPECT_EQ(frames - 1, c.thinking) << "frames of thinking before the frame that plays";
    g.ScoreDeal(-1);
    frames = 0;
    while (g.phase == 6 && frames < 2000) {
      t.PlayDominoes();
      ++frames;
    }
    EXPECT_EQ(frames, c.shown);
  }
}

// A finished deal shows every hand face up in one row, players in order;
// holding A keeps it on the table, and 600 frame units after A is let go
// the next deal is dealt.
TEST_F(DominoesPlayTest, TheFinishedDealStaysWhileAIsHeld) {
  constexpr int kDikA = 0x1E;
  Start(0, 0, 3, 3);
  Arrange({{Idx(4, 5), Idx(1, 1)}, {Idx(1, 3)}, {Idx(0, 4), Idx(2, 2)}}, {Idx(6, 6)}, {6, 6});
  g.currentPlayer = 0;
  Key(kDikW);
  ASSERT_EQ(g.phase, 6);
  const int row[5] = {Idx(4, 5), Idx(1, 1), Idx(1, 3), Idx(0, 4), Idx(2, 2)};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(g.bones[row[k]].x, 10 + 63 * k) << k;
    EXPECT_EQ(g.bones[row[k]].y, 557) << k;
  }
  gKeyState[kDikA] = 0x80;
  for (int n = 0; n < 700; ++n) t.PlayDominoes();
  EXPECT_EQ(g.phase, 6);
  // The last frame with A held restarted the count and counted itself.
  gKeyState[kDikA] = 0;
  for (int n = 0; n < 598; ++n) t.PlayDominoes();
  EXPECT_EQ(g.phase, 6);
  t.PlayDominoes();
  EXPECT_EQ(g.phase, 0);  // dealt on the next frame
  t.PlayDominoes();
  EXPECT_EQ(g.phase, 5);
  EXPECT_EQ(g.playCount, 0);
  EXPECT_EQ(g.handCounts[0], 3);
}

// The boneyard gives every bone still in it with the same odds and never
// fails while one is left; the deal never takes more than the boneyard
// holds, and the set-up values are brought into range first.
TEST_F(DominoesPlayTest, TheBoneyardAndTheDealStayInRange) {
  std::vector<int> counts(kBoneCount, 0);
  for (int n = 0; n < 2800; ++n) {
    std::fill(std::begin(g.dealt), std::end(g.dealt), 0);
    g.handCounts[3] = 0;
    const int b = g.TakeFromBoneyard(3);
    ASSERT_GE(b, 0);
    ++counts[b];
  }
  for (int b = 0; b < kBoneCount; ++b) {
    EXPECT_GT(counts[b], 50) << b;
    EXPECT_LT(counts[b], 150) << b;
  }
  // The last bone is always found.
  for (int last : {0, 13, 27}) {
    std::fill(std::begin(g.dealt), std::end(g.dealt), 1);
    g.dealt[last] = 0;
    g.handCounts[2] = 0;
    EXPECT_EQ(g.TakeFromBoneyard(2), last);
    EXPECT_EQ(g.boneyardCount, 0);
    EXPECT_EQ(g.TakeFromBoneyard(2), -1);
    EXPECT_EQ(g.handCounts[2], 1);
  }

  struct Case {
    int players, bones;
    int keptPlayers, keptBones;
  };
  const Case cases[] = {{3, 5, 3, 5}, {12, 9, 10, 2}, {0, 5, 1, 5}, {-4, 40, 1, 28},
                        {4, 8, 4, 7}, {9, 3, 9, 3},   {10, 3, 10, 2}, {2, 0, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.players << " x " << c.bones);
    Start(0, 1, 5, 3);
    g.playerCount = c.players;
    g.startingBones = c.bones;
    g.phase = 0;
    t.PlayDominoes();
    EXPECT_EQ(g.playerCount, c.keptPlayers);
    EXPECT_EQ(g.startingBones, c.keptBones);
    int dealt = 0;
    for (int p = 0; p < kMaxDominoPlayers; ++p) {
      EXPECT_EQ(g.handCounts[p], p < c.keptPlayers ? c.keptBones : 0);
      dealt += g.handCounts[p];
    }
    EXPECT_EQ(g.boneyardCount, kBoneCount - dealt);
  }
}

// The deal starts with the holder of the highest doublet, every hand laid
// out lying from x 10 in steps of 63 at y 557.
TEST_F(DominoesPlayTest, TheDealLaysOutTheHandsAndTheHighestDoubletStarts) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    plat::SeedRandom(seed);
    Start(1, 0, 7, 4);
    int best = -1, starter = 0;
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(g.handCounts[p], 7);
      for (int k = 0; k < 7; ++k) {
        const int b = g.hands[p][k];
        EXPECT_EQ(g.bones[b].x, 10 + 63 * k);
        EXPECT_EQ(g.bones[b].y, 557);
        EXPECT_EQ(g.bones[b].orientation, 1);
        if (g.IsDoublet(b) && g.bones[b].pipA > best) {
          best = g.bones[b].pipA;
          starter = p;
        }
      }
    }
    EXPECT_EQ(g.currentPlayer, starter) << seed;
    EXPECT_EQ(g.boneyardCount, 0);
  }
}

// Esc and F2 leave for the main menu, F1 for the set-up, each ready for a
// new deal; R deals again with the scores cleared.
TEST_F(DominoesPlayTest, KeysLeaveOrDealAgain) {
  struct Case {
    int key, result;
  };
  const Case cases[] = {{0x01, 0}, {0x3C, 0}, {0x3B, -1}, {0x13, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Start(0, 0, 5, 3);
    g.scores[1] = 40;
    EXPECT_EQ(Key(c.key), c.result);
    if (c.result == 1) {
      EXPECT_EQ(g.scores[1], 0);
      EXPECT_EQ(g.phase, 5);  // dealt again in the same frame
    } else {
      EXPECT_EQ(g.phase, 0);
      EXPECT_EQ(g.scores[1], 40);
    }
  }
  // The exit button.
  Start(0, 0, 5, 3);
  EXPECT_EQ(ClickAt(700, 20), 0);
  EXPECT_EQ(g.phase, 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
