// The dominoes table: the set, the computer's choice of a bone, the layout
// with its ends, turns and drop zones, the slide of a played bone, and whole
// deals of every variant played out through the game's own operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/FrameTiming.h"
#include "tablegames/dominoes/DominoesGame.h"

namespace {
namespace PEXMORA_UNITY_ID {

// The index of bone a-b in the double-six list (a <= b).
int Idx(int a, int b) {
  if (a > b) std::swap(a, b);
  return a * 7 - a * (a - 1) / 2 + (b - a);
}

class DominoesGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.LoadArt();
    DominoesGame::matadorCountA = 0;
    DominoesGame::matadorCountB = 0;
  }
  void TearDown() override {
    g.ReleaseArt();
    gSpeedFactor = 1.0f;
  }

  // Gives a player these bones, laid out as the play screen lays a hand.
  void SetHand(int player, std::initializer_list<int> list) {
    std::fill(std::begin(g.hands[player]), std::end(g.hands[player]), -1);
    int k = 0;
    for (int b : list) {
      g.hands[player][k] = b;
      g.bones[b].x = 10 + 63 * k;
      g.bones[b].y = 557;
      g.bones[b].orientation = 1;
      ++k;
    }
    g.handCounts[player] = k;
  }

  // A layout of two open ends showing p0 and p1, as if bones were laid
  // already: the end bones are 6-6 lying in the middle of the table (a bone no
  // hand of the test holds).
  void SetEnds(std::initializer_list<int> pips, int laid = 3) {
    int e = 0;
    for (int p : pips) {
      g.ends[e] = LayoutEnd{Idx(6, 6), p, 0, 0, e % 2 == 0 ? 1 : 2};
      ++e;
    }
    g.endCount = e;
    g.playCount = laid;
    g.bones[Idx(6, 6)].orientation = 1;
    g.bones[Idx(6, 6)].targetX = 380;
    g.bones[Idx(6, 6)].targetY = 290;
  }

  // Puts the dragged bone of the person's slot over a point and draws it
  // there, as the play screen does while the bone follows the pointer.
  void DragTo(int slot, int x, int y) {
    const int b = g.hands[0][slot];
    g.bones[b].x = x;
    g.bones[b].y = y;
    g.DrawBone(b, 0);
  }

  DominoesGame g;
};

TEST_F(DominoesGameTest, TheSetHoldsEveryPairOnceInListOrder) {
  struct Case {
    int bone, a, b, doublet;
  };
  const Case cases[] = {
      {0, 0, 0, 1},  {1, 0, 1, 0},  {6, 0, 6, 0},  {7, 1, 1, 1},  {8, 1, 2, 0},  {12, 1, 6, 0},
      {13, 2, 2, 1}, {17, 2, 6, 0}, {18, 3, 3, 1}, {21, 3, 6, 0}, {22, 4, 4, 1}, {24, 4, 6, 0},
      {25, 5, 5, 1}, {26, 5, 6, 0}, {27, 6, 6, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.bones[c.bone].pipA, c.a) << c.bone;
    EXPECT_EQ(g.bones[c.bone].pipB, c.b) << c.bone;
    EXPECT_EQ(g.IsDoublet(c.bone), c.doublet) << c.bone;
  }
  int doublets = 0;
  for (int i = 0; i < kBoneCount; ++i) {
    EXPECT_LE(g.bones[i].pipA, g.bones[i].pipB) << i;
    EXPECT_EQ(Idx(g.bones[i].pipA, g.bones[i].pipB), i);
    doublets += g.IsDoublet(i);
  }
  EXPECT_EQ(doublets, 7);
  EXPECT_EQ(g.IsDoublet(-1), 0);
  EXPECT_EQ(g.IsDoublet(28), 0);
}

TEST_F(DominoesGameTest, StartValues) {
  DominoesGame fresh;
  EXPECT_EQ(fresh.rulesKind, 4);
  EXPECT_EQ(fresh.useBoneyard, 1);
  EXPECT_EQ(fresh.lastPlayed, -1);
  EXPECT_EQ(fresh.boneyardCount, 28);
  EXPECT_EQ(fresh.startingBones, 5);
  EXPECT_EQ(fresh.playerCount, 3);
  EXPECT_EQ(fresh.selectedSlot, -1);
  EXPECT_EQ(fresh.endCount, 0);
  for (int p = 0; p < kMaxDominoPlayers; ++p) {
    EXPECT_EQ(fresh.highestDoublet[p], -1);
    EXPECT_EQ(fresh.handCounts[p], 0);
    for (int s = 0; s < kBoneCount; ++s) EXPECT_EQ(fresh.hands[p][s], -1);
  }
}

// The sprites are made at their cell sizes even when the pictures are
// missing (the test runs where there are none): blank, never absent.
TEST_F(DominoesGameTest, MissingArtLeavesBlankSpritesOfTheirSizes) {
  EXPECT_EQ(g.artMissing, 1);  // the play screen says so
  for (int i = 0; i < kBoneCount; ++i) {
    EXPECT_EQ(g.bones[i].horizontal.width, 60);
    EXPECT_EQ(g.bones[i].horizontal.height, 40);
    EXPECT_EQ(g.bones[i].horizontal.numFrames, 2);
    EXPECT_EQ(g.bones[i].vertical.width, 40);
    EXPECT_EQ(g.bones[i].vertical.height, 60);
    EXPECT_EQ(g.bones[i].vertical.numFrames, 2);
  }
  EXPECT_EQ(g.backSprite.width, 60);
  EXPECT_EQ(g.buttonSprite.width, 128);
  EXPECT_EQ(g.buttonSprite.height, 35);
  EXPECT_EQ(g.buttonSprite.x, 670);
  EXPECT_EQ(g.buttonSprite.y, 560);
  for (int o = 0; o < 4; ++o) {
    g.bones[5].orientation = o;
    g.DrawBone(5, o % 2);  // draws blank frames without harm
  }
  g.DrawBone(-1, 0);
  g.DrawBone(28, 1);
}

// Counts, slots, players and bones out of their ranges are never followed
// past a hand or the set: the operations answer "nothing" instead.
TEST_F(DominoesGameTest, ValuesOutOfRangeAreNeverFollowed) {
  struct Case {
    const char* name;
    void (*spoil)(DominoesGame&);
    int choose, play;
  };
  const Case cases[] = {
      {"hand count above 28", [](DominoesGame& t) { t.handCounts[1] = 40; }, 0, 1},
      {"negative hand count", [](DominoesGame& t) { t.handCounts[1] = -3; }, -1, 0},
      {"bone index past the set", [](DominoesGame& t) { t.hands[1][0] = 99; }, -1, 0},
      {"negative bone index", [](DominoesGame& t) { t.hands[1][0] = -5; }, -1, 0},
      {"player past ten", [](DominoesGame& t) { t.currentPlayer = 12; }, -1, 0},
      {"negative player", [](DominoesGame& t) { t.currentPlayer = -1; }, -1, 0},
      {"end count above four", [](DominoesGame& t) { t.endCount = 9; }, 0, 1},
      {"end bone past the set", [](DominoesGame& t) { t.ends[0].bone = 77; }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DominoesGame t;
    t.rulesKind = 0;
    t.currentPlayer = 1;
    t.hands[1][0] = Idx(3, 5);
    t.handCounts[1] = 1;
    t.ends[0] = LayoutEnd{Idx(6, 6), 3, 0, 0, 1};
    t.ends[1] = LayoutEnd{Idx(6, 6), 4, 0, 0, 2};
    t.endCount = 2;
    t.playCount = 3;
    c.spoil(t);
    EXPECT_EQ(t.ChooseBone(-1, -1), c.choose);
    EXPECT_EQ(t.PlayBone(0, -1, -1), c.play);
    EXPECT_EQ(t.PlayBone(45, 7, -1), 0);
    t.selectedSlot = 30;
    EXPECT_EQ(t.FindDropEnd(), -1);
    t.lastPlayed = 28;
    EXPECT_EQ(t.SlideBone(), 0);
  }
}

// ---- The computer's choice ----

TEST_F(DominoesGameTest, TheOpeningBoneIsTheHighestDoublet) {
  struct Case {
    int rules;
    std::vector<int> hand;
    int slot, bergenScore;
  };
  const Case cases[] = {
      {0, {Idx(1, 3), Idx(2, 2), Idx(5, 5), Idx(4, 6)}, 2, 0},
      {0, {Idx(6, 6), Idx(0, 0)}, 0, 0},
      {2, {Idx(0, 0), Idx(1, 2), Idx(3, 3)}, 2, 0},
      {0, {Idx(1, 3), Idx(2, 4), Idx(4, 6)}, 0, 0},  // no doublet: slot 0
      {3, {Idx(1, 3), Idx(1, 1)}, 1, 1},             // bergen scores the opening
      {3, {Idx(1, 3), Idx(2, 5)}, 0, 1},
      {4, {Idx(2, 3), Idx(4, 4), Idx(3, 3)}, 1, 0},
  };
  for (const Case& c : cases) {
    DominoesGame t;
    t.rulesKind = c.rules;
    t.currentPlayer = 2;
    for (size_t k = 0; k < c.hand.size(); ++k) t.hands[2][k] = c.hand[k];
    t.handCounts[2] = static_cast<int>(c.hand.size());
    EXPECT_EQ(t.ChooseBone(-1, -1), c.slot) << c.rules << " " << c.hand[0];
    EXPECT_EQ(t.scores[2], c.bergenScore);
  }
  // The person's opening is chosen the same way.
  SetHand(0, {Idx(1, 2), Idx(4, 4)});
  g.rulesKind = 0;
  EXPECT_EQ(g.ChooseBone(-1, -1), 1);
}

TEST_F(DominoesGameTest, PlainChoiceMatchesPipsAndBlanksAndTiesGoHigh) {
  struct Case {
    int rules;
    std::vector<int> ends;
    std::vector<int> hand;
    int slot, end, pip;
  };
  const Case cases[] = {
      // Nothing fits: -1.
      {0, {3, 4}, {Idx(1, 2), Idx(5, 6)}, -1, -1, -1},
      {2, {3}, {Idx(1, 2), Idx(4, 5)}, -1, -1, -1},
      // A blank half fits any end, a blank end any bone; the half that is not
      // the end's pip is what the play leaves open.
      {0, {3, 4}, {Idx(1, 2), Idx(0, 5)}, 1, 1, 0},
      {0, {0, 4}, {Idx(1, 2), Idx(5, 6)}, 1, 0, 5},
      // Ties go to the highest slot: 3-5 and 3-6 each leave a pip held once.
      {0, {3, 1}, {Idx(3, 5), Idx(3, 6)}, 1, 0, 6},
      // The bone that leaves open the pip the hand holds most of.
      {0, {3, 1}, {Idx(3, 5), Idx(3, 6), Idx(5, 5)}, 0, 0, 5},
      // The last matching end gives the score: 1-4 on the 4 leaves 1.
      {1, {1, 4, 2, 2}, {Idx(1, 4), Idx(2, 6), Idx(1, 3)}, 0, 1, 1},
  };
  for (const Case& c : cases) {
    DominoesGame t;
    t.rulesKind = c.rules;
    t.currentPlayer = 1;
    for (size_t e = 0; e < c.ends.size(); ++e) t.ends[e] = LayoutEnd{27, c.ends[e], 0, 0, 1};
    t.endCount = static_cast<int>(c.ends.size());
    t.playCount = 3;
    for (size_t k = 0; k < c.hand.size(); ++k) t.hands[1][k] = c.hand[k];
    t.handCounts[1] = static_cast<int>(c.hand.size());
    const int slot = t.ChooseBone(-1, -1);
    EXPECT_EQ(slot, c.slot) << c.hand[0];
    if (slot >= 0) {
      EXPECT_EQ(t.chosenEnd, c.end) << c.hand[0];
      EXPECT_EQ(t.chosenPip, c.pip) << c.hand[0];
    }
  }
}

TEST_F(DominoesGameTest, ChoiceNarrowedToOneEndOrSlot) {
  g.rulesKind = 0;
  g.currentPlayer = 1;
  SetHand(1, {Idx(3, 5), Idx(4, 6)});
  SetEnds({3, 4});
  EXPECT_EQ(g.ChooseBone(-1, -1), 1);  // both score 2; the higher slot
  EXPECT_EQ(g.ChooseBone(0, -1), 0);   // only 3-5 fits the 3
  EXPECT_EQ(g.ChooseBone(-1, 0), 0);
  EXPECT_EQ(g.ChooseBone(1, 0), -1);   // 3-5 does not fit the 4
  EXPECT_EQ(g.ChooseBone(-1, 5), -1);  // no such slot
  EXPECT_EQ(g.ChooseBone(3, -1), -1);  // no such end
  g.currentPlayer = 0;
  SetHand(0, {Idx(3, 5)});
  EXPECT_EQ(g.ChooseBone(-1, -1), -2);
  g.rulesKind = 3;
  EXPECT_EQ(g.ChooseBone(-1, -1), -2);  // no header: the person chooses
}

// Matador: a bone goes where a half and the end total 7; a matador (its two
// halves totalling 7 or 0) goes anywhere, and a blank end takes only those.
TEST_F(DominoesGameTest, MatadorPairsToSevenAndBlankEndsTakeOnlyMatadors) {
  struct Case {
    int a, b, end;
    bool legal;
    int pip;  // the new open pip when the play pairs to 7
  };
  const Case cases[] = {
      {0, 0, 0, true, -2}, {1, 6, 0, true, -2}, {2, 5, 0, true, -2}, {3, 4, 0, true, -2},
      {0, 3, 0, false, 0}, {1, 2, 0, false, 0}, {0, 6, 0, false, 0}, {5, 5, 0, false, 0},
      {1, 1, 6, true, 1},  {1, 1, 5, false, 0}, {2, 3, 5, true, 3},  {2, 3, 4, true, 2},
      {4, 6, 1, true, 4},  {4, 6, 2, false, 0}, {0, 0, 5, true, -2}, {3, 4, 6, true, -2},
  };
  for (const Case& c : cases) {
    DominoesGame t;
    t.rulesKind = 4;
    t.currentPlayer = 0;  // matador answers the person too
    t.hands[0][0] = Idx(c.a, c.b);
    t.handCounts[0] = 1;
    t.ends[0] = LayoutEnd{27, c.end, 0, 0, 1};
    t.endCount = 1;
    t.playCount = 2;
    const int slot = t.ChooseBone(-1, -1);
    EXPECT_EQ(slot, c.legal ? 0 : -1) << c.a << "-" << c.b << " on " << c.end;
    EXPECT_EQ(t.chosenEnd, c.legal ? 0 : -1) << c.a << "-" << c.b;
    if (c.legal && c.pip != -2) {
      EXPECT_EQ(t.chosenPip, c.pip) << c.a << "-" << c.b;
    }
  }
}

// A matador's open pip alternates with counter B, and counter A stops the end
// search after the first matador until it comes round again; both run on
// from one choice to the next.
TEST_F(DominoesGameTest, MatadorCountersRunOnBetweenChoices) {
  g.rulesKind = 4;
  g.currentPlayer = 1;
  SetHand(1, {Idx(2, 5)});
  SetEnds({3, 6});
  // A 0, B 0: both ends tried; end 0 gives (0, b), then end 1 overwrites
  // with B now 1: (end 0, a).
  EXPECT_EQ(g.ChooseBone(-1, -1), 0);
  EXPECT_EQ(g.chosenEnd, 0);
  EXPECT_EQ(g.chosenPip, 2);
  EXPECT_EQ(DominoesGame::matadorCountA, 1);
  EXPECT_EQ(DominoesGame::matadorCountB, 2);
  // A 1: only the first end; B back to 0 gives (0, b).
  EXPECT_EQ(g.ChooseBone(-1, -1), 0);
  EXPECT_EQ(g.chosenEnd, 0);
  EXPECT_EQ(g.chosenPip, 5);
  EXPECT_EQ(DominoesGame::matadorCountA, 1);
  EXPECT_EQ(DominoesGame::matadorCountB, 1);
  // A pairing play scores 1 + the bones carrying the new pip; the best wins.
  SetHand(1, {Idx(1, 4), Idx(1, 3), Idx(3, 3)});
  SetEnds({6, 6});
  EXPECT_EQ(g.ChooseBone(-1, -1), 1);  // 1-3 leaves 3 (held three times)
  EXPECT_EQ(g.chosenPip, 3);
}

TEST_F(DominoesGameTest, BergenHeadersScoreAndAreTakenAtOnce) {
  struct Case {
    std::vector<int> ends;
    int bone, laid;
    int slot, end, pip, score, header;
  };
  const Case cases[] = {
      {{2, 5}, Idx(2, 5), 3, 0, 0, 5, 2, 1},  // 2-5 on the 2 leaves 5 and 5
      {{5, 2}, Idx(2, 5), 3, 0, 0, 2, 2, 1},  // on the 5 first, leaving 2 and 2
      {{5, 5}, Idx(5, 5), 3, 0, 0, 5, 3, 1},  // doublet with two or more laid
      {{5, 5}, Idx(5, 5), 1, 0, 0, 5, 2, 1},  // doublet on the opening bone
      {{3, 5}, Idx(3, 6), 3, -2, -1, -1, 0, 0},  // leaves 6 and 5: no header
      {{0, 6}, Idx(4, 6), 3, 0, 0, 6, 2, 1},  // the blank end takes the bone
      {{5, 3}, Idx(3, 5), 3, 0, 0, 3, 2, 1},  // the second half joins
  };
  for (const Case& c : cases) {
    DominoesGame t;
    t.rulesKind = 3;
    t.currentPlayer = 0;
    t.hands[0][0] = Idx(1, 2);  // fits nothing here
    t.hands[0][1] = c.bone;
    t.handCounts[0] = 2;
    for (size_t e = 0; e < c.ends.size(); ++e) t.ends[e] = LayoutEnd{27, c.ends[e], 0, 0, 1};
    t.endCount = 2;
    t.playCount = c.laid;
    const int slot = t.ChooseBone(-1, -1);
    const int expected = c.slot < 0 ? c.slot : 1;
    EXPECT_EQ(slot, expected) << c.bone << " on " << c.ends[0] << "," << c.ends[1];
    EXPECT_EQ(t.headerMade, c.header) << c.bone;
    EXPECT_EQ(t.scores[0], c.score) << c.bone;
    if (c.header) {
      EXPECT_EQ(t.chosenEnd, c.end) << c.bone;
      EXPECT_EQ(t.chosenPip, c.pip) << c.bone;
    }
  }
}

// ---- Laying bones ----

TEST_F(DominoesGameTest, TheOpeningBoneLiesInTheMiddleWithTheEndsOfItsRules) {
  struct EndCase {
    int pip, dropX, dropY, direction;
  };
  struct Case {
    int rules, endCount;
    std::vector<EndCase> ends;
  };
  // The opening bone is 2-5 at (380, 290).
  const Case cases[] = {
      {0, 2, {{2, 315, 230, 1}, {5, 441, 230, 2}}},
      {3, 2, {{2, 315, 230, 1}, {5, 441, 230, 2}}},
      {4, 2, {{2, 315, 230, 1}, {5, 441, 230, 2}}},
      {2, 1, {{2, 315, 230, 1}}},
      {1, 4, {{2, 315, 230, 1}, {5, 441, 230, 2}, {5, 411, 229, 3}, {5, 411, 331, 4}}},
  };
  for (const Case& c : cases) {
    DominoesGame t;
    t.rulesKind = c.rules;
    t.currentPlayer = 1;
    t.hands[1][0] = Idx(2, 5);
    t.handCounts[1] = 1;
    ASSERT_EQ(t.PlayBone(0, -1, -1), 1) << c.rules;
    EXPECT_EQ(t.endCount, c.endCount) << c.rules;
    for (int e = 0; e < c.endCount; ++e) {
      EXPECT_EQ(t.ends[e].bone, Idx(2, 5));
      EXPECT_EQ(t.ends[e].pip, c.ends[e].pip) << c.rules << " end " << e;
      EXPECT_EQ(t.ends[e].dropX, c.ends[e].dropX) << c.rules << " end " << e;
      EXPECT_EQ(t.ends[e].dropY, c.ends[e].dropY) << c.rules << " end " << e;
      EXPECT_EQ(t.ends[e].direction, c.ends[e].direction) << c.rules << " end " << e;
    }
    const Bone& b = t.bones[Idx(2, 5)];
    EXPECT_EQ(b.targetX, 380);
    EXPECT_EQ(b.targetY, 290);
    EXPECT_EQ(b.orientation, 3);  // lying, pip A on the left where end 0 is open
    // The last bone of the hand: nothing behind it to move.
    EXPECT_EQ(t.handCounts[1], 0);
    EXPECT_EQ(t.hands[1][0], -1);
    EXPECT_EQ(t.playCount, 1);
    EXPECT_EQ(t.played[0], Idx(2, 5));
    EXPECT_EQ(t.lastPlayed, Idx(2, 5));
    EXPECT_EQ(t.selectedSlot, -1);
  }
}

TEST_F(DominoesGameTest, TheHandClosesUpBy61Pixels) {
  g.rulesKind = 0;
  g.currentPlayer = 1;
  SetHand(1, {Idx(1, 2), Idx(3, 3), Idx(4, 5), Idx(0, 6)});
  ASSERT_EQ(g.PlayBone(1, -1, -1), 1);
  EXPECT_EQ(g.handCounts[1], 3);
  const int expect[4] = {Idx(1, 2), Idx(4, 5), Idx(0, 6), -1};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(g.hands[1][k], expect[k]) << k;
  EXPECT_EQ(g.bones[Idx(1, 2)].x, 10);
  EXPECT_EQ(g.bones[Idx(4, 5)].x, 10 + 63 * 2 - 61);
  EXPECT_EQ(g.bones[Idx(0, 6)].x, 10 + 63 * 3 - 61);
  // A later bone from the end of the hand moves nothing.
  ASSERT_EQ(g.PlayBone(2, -1, -1), 1);  // 0-6 fits any end
  EXPECT_EQ(g.handCounts[1], 2);
  EXPECT_EQ(g.bones[Idx(1, 2)].x, 10);
  EXPECT_EQ(g.bones[Idx(4, 5)].x, 10 + 63 * 2 - 61);
  EXPECT_EQ(g.hands[1][2], -1);
  // A slot past the hand lays nothing.
  EXPECT_EQ(g.PlayBone(2, -1, -1), 0);
  EXPECT_EQ(g.PlayBone(-5, -1, -1), 0);
  EXPECT_EQ(g.handCounts[1], 2);
  EXPECT_EQ(g.playCount, 2);
}

// Sebastopol: the 6-6 opens four ways, and the first four plays go onto it
// in turn, end 0, 1, 2 and 3, wherever the person drops them and whatever
// end the computer would look at first; the fifth goes where it is put.
TEST_F(DominoesGameTest, SebastopolsFirstFourPlaysGoRoundTheCross) {
  for (int player : {0, 1}) {
    SCOPED_TRACE(player == 0 ? "the person" : "a computer");
    DominoesGame t;
    t.LoadArt();
    t.rulesKind = 1;
    t.currentPlayer = player;
    const int bones[6] = {Idx(6, 6), Idx(2, 6), Idx(3, 6), Idx(4, 6), Idx(5, 6), Idx(1, 6)};
    for (int k = 0; k < 6; ++k) t.hands[player][k] = bones[k];
    t.handCounts[player] = 6;
    ASSERT_EQ(t.PlayBone(0, -1, -1), 1);
    ASSERT_EQ(t.endCount, 4);
    for (int n = 1; n <= 4; ++n) {
      const int bone = t.hands[player][0];
      if (player == 0) {
        // Dropped over end 0's zone every time.
        t.bones[bone].x = t.ends[0].dropX + 10;
        t.bones[bone].y = t.ends[0].dropY + 10;
        t.bones[bone].orientation = 1;
        t.DrawBone(bone, 0);
        EXPECT_EQ(t.FindDropEnd(), -1);  // nothing selected yet
        ASSERT_EQ(t.PlayBone(0, -1, -1), 1) << n;
      } else {
        t.selectedSlot = 0;
        ASSERT_EQ(t.PlayBone(-1, t.playCount - 1, -1), 1) << n;
      }
      EXPECT_EQ(t.ends[n - 1].bone, bone) << n;
      EXPECT_EQ(t.ends[n - 1].pip, t.bones[bone].pipA) << n;
    }
    // The arms run up and down from the cross.
    EXPECT_EQ(t.ends[2].direction, 1);
    EXPECT_EQ(t.ends[3].direction, 2);
    EXPECT_EQ(t.bones[Idx(4, 6)].targetX, 411);
    EXPECT_EQ(t.bones[Idx(4, 6)].targetY, 229);
    EXPECT_EQ(t.bones[Idx(5, 6)].targetX, 411);
    EXPECT_EQ(t.bones[Idx(5, 6)].targetY, 330);
    t.ReleaseArt();
  }
}

// The turn a bone takes against the end's bone, matching pips (mode -1): the
// axis comes from the end's bone and direction, and the new open pip shows on
// the bone's outer half (frame 0: pip A to the left or on top).
TEST_F(DominoesGameTest, OrientationByMatchingPips) {
  struct Case {
    bool endLies;
    int direction, a, b, endPip;
    int orientation, newPip, newDirection;
  };
  const Case cases[] = {
      // End bone lying, along the line: the bone lies.
      {true, 1, 2, 4, 4, 3, 2, 1},  // 4 joins on the right, 2 open on the left: frame 0
      {true, 1, 2, 4, 2, 1, 4, 1},  // 2 joins, 4 open on the left: frame 1
      {true, 2, 2, 4, 2, 3, 4, 2},  // 2 joins on the left, 4 open on the right: frame 0
      {true, 2, 2, 4, 4, 1, 2, 2},
      {true, 2, 3, 3, 3, 1, 3, 2},  // a doublet
      {true, 1, 0, 5, 6, 1, 5, 1},  // a blank half joins anything
      // End bone standing: the bone stands.
      {false, 1, 2, 4, 4, 0, 2, 1},  // going up, 2 open on top: frame 0
      {false, 1, 2, 4, 2, 2, 4, 1},
      {false, 2, 2, 4, 2, 0, 4, 2},  // going down, 4 open at the bottom
      {false, 2, 2, 4, 4, 2, 2, 2},
      // The arms of the cross off a lying bone: the bone stands, up or down.
      {true, 3, 1, 5, 5, 0, 1, 1},
      {true, 3, 1, 5, 1, 2, 5, 1},
      {true, 4, 1, 5, 1, 0, 5, 2},
      {true, 4, 1, 5, 5, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.endLies << " d" << c.direction << " " << c.a << "-" << c.b << " on "
                                    << c.endPip);
    DominoesGame t;
    t.rulesKind = 1;
    t.currentPlayer = 1;
    const int endBone = Idx(6, 6);
    t.bones[endBone].orientation = c.endLies ? 1 : 0;
    t.bones[endBone].targetX = 380;
    t.bones[endBone].targetY = 290;
    t.ends[0] = LayoutEnd{endBone, c.endPip, 0, 0, c.direction};
    t.endCount = 1;
    t.playCount = 5;
    t.hands[1][0] = Idx(c.a, c.b);
    t.handCounts[1] = 1;
    ASSERT_EQ(t.PlayBone(0, 0, -1), 1);
    EXPECT_EQ(t.bones[Idx(c.a, c.b)].orientation, c.orientation);
    EXPECT_EQ(t.ends[0].pip, c.newPip);
    EXPECT_EQ(t.ends[0].direction, c.newDirection);
    EXPECT_EQ(t.ends[0].bone, Idx(c.a, c.b));
  }
}

// Leaving a chosen pip open (mode 1, matador and bergen headers).
TEST_F(DominoesGameTest, OrientationByTheChosenPip) {
  struct Case {
    bool endLies;
    int direction, a, b, chosen, orientation;
  };
  const Case cases[] = {
      {true, 1, 2, 5, 2, 3},  {true, 1, 2, 5, 5, 1},  {true, 2, 2, 5, 2, 1},  {true, 2, 2, 5, 5, 3},
      {false, 1, 2, 5, 2, 0}, {false, 1, 2, 5, 5, 2}, {false, 2, 2, 5, 2, 2}, {false, 2, 2, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.endLies << " d" << c.direction << " chosen " << c.chosen);
    DominoesGame t;
    t.rulesKind = 4;
    t.currentPlayer = 1;
    const int endBone = Idx(6, 6);
    t.bones[endBone].orientation = c.endLies ? 1 : 0;
    t.bones[endBone].targetX = 380;
    t.bones[endBone].targetY = 290;
    t.ends[0] = LayoutEnd{endBone, 4, 0, 0, c.direction};
    t.endCount = 1;
    t.playCount = 5;
    t.hands[1][0] = Idx(c.a, c.b);
    t.handCounts[1] = 1;
    t.chosenPip = c.chosen;
    ASSERT_EQ(t.PlayBone(0, 0, 1), 1);  // the chosen end is used even without a match
    EXPECT_EQ(t.bones[Idx(c.a, c.b)].orientation, c.orientation);
    EXPECT_EQ(t.ends[0].pip, c.chosen);
  }
}

// The line runs along from its end bone, turns down or up at x 640 and 120
// and across again at y 400 and 140; the drop zone follows it.
TEST_F(DominoesGameTest, TheLineTurnsAtTheTablesEdges) {
  struct Case {
    bool endLies;
    int x, y, direction;
    int targetX, targetY;
    bool lies;
    int newDirection, dropX, dropY;
  };
  const Case cases[] = {
      {true, 380, 290, 2, 441, 290, true, 2, 502, 230},   // along to the right
      {true, 380, 290, 1, 319, 290, true, 1, 254, 230},   // along to the left
      {true, 639, 290, 2, 700, 290, true, 2, 761, 230},   // not yet at the side
      {true, 640, 290, 2, 701, 290, false, 2, 651, 351},  // turns down at the right
      {true, 121, 290, 1, 60, 290, true, 1, -5, 230},
      {true, 120, 290, 1, 79, 260, false, 1, 29, 199},    // turns up at the left
      {false, 700, 350, 2, 700, 411, false, 2, 650, 472},  // down the right side
      {false, 40, 200, 1, 40, 139, false, 1, -10, 78},     // up the left side
      {false, 700, 400, 2, 660, 460, true, 1, 595, 400},  // across at the bottom, leftward
      {false, 100, 400, 2, 110, 360, true, 2, 171, 300},  // at the bottom near the left: rightward
      {false, 40, 140, 1, 50, 100, true, 2, 111, 40},     // across at the top, rightward
      {false, 700, 140, 1, 660, 200, true, 1, 595, 140},  // at the top near the right: leftward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.endLies << " (" << c.x << ", " << c.y << ") d" << c.direction);
    DominoesGame t;
    t.rulesKind = 0;
    t.currentPlayer = 1;
    const int endBone = Idx(6, 6);
    t.bones[endBone].orientation = c.endLies ? 1 : 0;
    t.bones[endBone].targetX = c.x;
    t.bones[endBone].targetY = c.y;
    t.ends[0] = LayoutEnd{endBone, 3, 0, 0, c.direction};
    t.ends[1] = LayoutEnd{endBone, 6, 0, 0, 3 - c.direction};
    t.endCount = 2;
    t.playCount = 9;
    t.hands[1][0] = Idx(1, 3);
    t.handCounts[1] = 1;
    ASSERT_EQ(t.PlayBone(0, 0, -1), 1);
    const Bone& b = t.bones[Idx(1, 3)];
    EXPECT_EQ(b.targetX, c.targetX);
    EXPECT_EQ(b.targetY, c.targetY);
    EXPECT_EQ(b.orientation == 1 || b.orientation == 3, c.lies);
    EXPECT_EQ(t.ends[0].direction, c.newDirection);
    EXPECT_EQ(t.ends[0].dropX, c.dropX);
    EXPECT_EQ(t.ends[0].dropY, c.dropY);
    EXPECT_EQ(t.ends[0].pip, 1);
  }
}

// The computer tries end 0 first one time in four and the last end the other
// three; from the last end it looks upward (finding nothing more), except on
// the third try, when it looks downward through every end.
TEST_F(DominoesGameTest, TheComputerLooksForAnEndInTurn) {
  g.rulesKind = 0;
  g.currentPlayer = 1;
  SetEnds({2, 5});
  const int expect[8] = {1, 0, 1, 0, 1, 0, 1, 0};  // 2-3 fits only end 0
  for (int n = 0; n < 8; ++n) {
    SetHand(1, {Idx(2, 3)});
    SetEnds({2, 5});
    const int before = g.endScanCount;
    EXPECT_EQ(g.PlayBone(0, -1, -1), expect[n]) << n;
    EXPECT_EQ(g.endScanCount, before + 1);
    if (expect[n]) {
      EXPECT_EQ(g.ends[0].pip, 3);
    } else {
      EXPECT_EQ(g.handCounts[1], 1);
      EXPECT_EQ(g.ends[0].pip, 2);
    }
  }
}

// The person's bone goes where it is dropped, and only where it fits.
TEST_F(DominoesGameTest, ThePersonsDropFindsItsEndOrStaysInTheHand) {
  g.rulesKind = 0;
  g.currentPlayer = 0;
  g.playerCount = 2;
  SetHand(0, {Idx(5, 6), Idx(2, 4)});
  SetHand(1, {Idx(1, 1)});
  // Open with 5-6: end 0 shows 5 at the left, end 1 shows 6 at the right.
  ASSERT_EQ(g.PlayBone(0, -1, -1), 1);
  ASSERT_EQ(g.ends[0].pip, 5);
  // 2-4 over no zone, then over the 5 it does not fit: it stays.
  DragTo(0, 100, 500);
  EXPECT_EQ(g.PlayBone(0, -1, -1), 0);
  EXPECT_EQ(g.selectedSlot, -1);
  DragTo(0, g.ends[0].dropX + 10, g.ends[0].dropY + 10);
  EXPECT_EQ(g.FindDropEnd(), -1);  // no bone selected
  g.selectedSlot = 0;
  EXPECT_EQ(g.FindDropEnd(), 0);
  EXPECT_EQ(g.PlayBone(0, -1, -1), 0);
  EXPECT_EQ(g.handCounts[0], 1);
  EXPECT_EQ(g.playCount, 1);
  EXPECT_EQ(g.ends[0].pip, 5);
  // A blank end from here on takes it.
  g.ends[1].pip = 0;
  DragTo(0, g.ends[1].dropX, g.ends[1].dropY);
  EXPECT_EQ(g.PlayBone(0, -1, -1), 1);
  EXPECT_EQ(g.ends[1].bone, Idx(2, 4));
  EXPECT_EQ(g.handCounts[0], 0);
}

// The drop zones: 100 x 140 beside a lying end bone, 140 x 100 beside a
// standing one, for a dragged bone of either axis, edges included.
TEST_F(DominoesGameTest, DropZoneRectangles) {
  struct Case {
    bool endLies, dragLies;
    int dx, dy;
    bool hit;
  };
  const Case cases[] = {
      {true, true, 100, 140, true},    {true, true, 101, 0, false},    {true, true, 0, 141, false},
      {true, true, -60, -40, true},    {true, true, -61, 0, false},    {true, true, 0, -41, false},
      {true, false, 100, 140, true},   {true, false, -40, -60, true},  {true, false, -41, 0, false},
      {true, false, 0, -61, false},    {false, true, 140, 100, true},  {false, true, 141, 0, false},
      {false, true, 0, 101, false},    {false, true, -60, -40, true},  {false, false, 140, 100, true},
      {false, false, 0, 101, false},   {false, false, 141, 50, false}, {false, false, -40, -60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.endLies << c.dragLies << " " << c.dx << "," << c.dy);
    g.currentPlayer = 0;
    SetHand(0, {Idx(1, 2)});
    g.bones[Idx(6, 6)].orientation = c.endLies ? 3 : 2;
    g.ends[0] = LayoutEnd{Idx(6, 6), 6, 200, 200, 1};
    g.endCount = 1;
    g.selectedSlot = 0;
    g.bones[Idx(1, 2)].orientation = c.dragLies ? 1 : 0;
    DragTo(0, 200 + c.dx, 200 + c.dy);
    EXPECT_EQ(g.FindDropEnd(), c.hit ? 0 : -1);
  }
  // No open end: nothing to drop on.
  g.endCount = 0;
  EXPECT_EQ(g.FindDropEnd(), -1);
}

TEST_F(DominoesGameTest, SlideMovesThirtyPixelsOverTheSpeedFactorWithoutOvershooting) {
  struct Case {
    float speed;
    int fromX, fromY, toX, toY;
    int step, frames;
  };
  const Case cases[] = {
      {1.0f, 10, 557, 380, 290, 30, 13},   // 370 across, 267 up
      {2.0f, 10, 557, 380, 290, 15, 25},
      // 30 / 3.33 is a hair over 9: truncated, 10 pixels going left, 9 going down.
      {100.0f / 30.0f, 500, 100, 380, 290, 10, 22},
      {0.5f, 380, 290, 380, 290, 60, 0},
      {1.0f, 700, 290, 690, 300, 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    gSpeedFactor = c.speed;
    g.lastPlayed = 4;
    Bone& b = g.bones[4];
    b.x = c.fromX;
    b.y = c.fromY;
    b.targetX = c.toX;
    b.targetY = c.toY;
    int frames = 0;
    while (g.SlideBone() == 1) {
      ++frames;
      ASSERT_LT(frames, 1000);
      EXPECT_LE(std::abs(b.x - c.fromX), frames * c.step);
      EXPECT_LE(std::abs(b.y - c.fromY), frames * c.step);
      EXPECT_LE(std::abs(b.x - c.fromX), std::abs(c.toX - c.fromX));
      EXPECT_LE(std::abs(b.y - c.fromY), std::abs(c.toY - c.fromY));
    }
    if (c.frames > 0) ++frames;  // the frame that arrived returned 0
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(b.x, c.toX);
    EXPECT_EQ(b.y, c.toY);
  }
  g.lastPlayed = -1;
  EXPECT_EQ(g.SlideBone(), 0);
}

// ---- Whole deals ----

struct Variant {
  const char* name;
  int rules, boneyard, bones, players;
};
const Variant kVariants[] = {
    {"the block game", 0, 0, 5, 4}, {"tiddly-wink", 2, 0, 3, 9}, {"sebastopol", 1, 0, 7, 4},
    {"the draw game", 0, 1, 5, 3},  {"bergen", 3, 1, 5, 3},      {"bergen for four", 3, 0, 7, 4},
    {"matador", 4, 1, 5, 3},
};

// Every bone is in exactly one place: one hand, the layout or the boneyard.
void ExpectEveryBoneOnce(const DominoesGame& g, const std::vector<int>& boneyard) {
  std::vector<int> seen(kBoneCount, 0);
  for (int p = 0; p < kMaxDominoPlayers; ++p) {
    for (int s = 0; s < g.handCounts[p]; ++s) ++seen[g.hands[p][s]];
    for (int s = g.handCounts[p]; s < kBoneCount; ++s) EXPECT_EQ(g.hands[p][s], -1);
  }
  for (int i = 0; i < g.playCount; ++i) ++seen[g.played[i]];
  for (int b : boneyard) ++seen[b];
  for (int b = 0; b < kBoneCount; ++b) EXPECT_EQ(seen[b], 1) << "bone " << b;
}

// The half a laid bone shows at the outer side of its end, by the frames of
// the art: standing frame 0 (turn 0) and lying frame 0 (turn 3) show pip A
// on top or to the left, frame 1 (turns 2 and 1) pip B.
int OuterPip(const Bone& b, int direction) {
  const bool firstHalfOut = direction == 1;  // up or to the left
  const bool aFirst = b.orientation == 0 || b.orientation == 3;
  return firstHalfOut == aFirst ? b.pipA : b.pipB;
}

// Deals with a seeded shuffle and plays the deal out: the computer players
// choose and lay as the play screen has them do, the person (player 0) drops
// the first bone of the hand that some end's drop zone takes; a player
// without a play draws while the boneyard may be used, else passes.
TEST_F(DominoesGameTest, ScriptedDealsOfEveryVariantPlayOut) {
  for (const Variant& v : kVariants) {
    int personLaid = 0, blocked = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << v.name << " seed " << seed);
      DominoesGame t;
      t.LoadArt();
      t.rulesKind = v.rules;
      t.useBoneyard = v.boneyard;
      t.startingBones = v.bones;
      t.playerCount = v.players;
      std::vector<int> boneyard;
      for (int b = 0; b < kBoneCount; ++b) boneyard.push_back(b);
      uint32_t state = seed * 2654435761u;
      for (int i = kBoneCount - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(boneyard[i], boneyard[(state >> 8) % (i + 1)]);
      }
      for (int p = 0; p < v.players; ++p) {
        for (int k = 0; k < v.bones; ++k) {
          const int b = boneyard.back();
          boneyard.pop_back();
          t.hands[p][k] = b;
          t.bones[b].x = 10 + 63 * k;
          t.bones[b].y = 557;
          t.bones[b].orientation = 1;
        }
        t.handCounts[p] = v.bones;
      }
      t.boneyardCount = static_cast<int>(boneyard.size());
      ExpectEveryBoneOnce(t, boneyard);

      auto draw = [&](int p) {
        const int k = t.handCounts[p];
        const int b = boneyard.back();
        boneyard.pop_back();
        t.hands[p][k] = b;
        t.bones[b].x = 10 + 63 * k;
        t.bones[b].y = 557;
        t.bones[b].orientation = 1;
        t.handCounts[p] = k + 1;
        t.boneyardCount -= 1;
      };
      auto mayDraw = [&](int p) { return v.boneyard == 1 && boneyard.size() >= 2 && t.handCounts[p] < 10; };

      int passes = 0, turns = 0;
      bool emptied = false;
      while (passes < v.players && turns < 400) {
        ++turns;
        const int cur = t.currentPlayer;
        bool laid = false;
        if (t.playCount == 0) {
          laid = t.PlayBone(t.ChooseBone(-1, -1), -1, -1) == 1;
        } else if (cur == 0) {
          for (int s = 0; s < t.handCounts[0] && !laid; ++s) {
            for (int e = 0; e < t.endCount && !laid; ++e) {
              for (int corner = 0; corner < 4 && !laid; ++corner) {
                t.bones[t.hands[0][s]].x = t.ends[e].dropX + (corner % 2) * 90;
                t.bones[t.hands[0][s]].y = t.ends[e].dropY + (corner / 2) * 90;
                t.DrawBone(t.hands[0][s], 0);
                laid = t.PlayBone(s, -1, -1) == 1;
              }
            }
          }
        } else {
          // A refused lay is tried again on the next turn of the counter.
          for (int attempt = 0; attempt < 4 && !laid; ++attempt) {
            const int forced = v.rules == 1 && t.playCount >= 1 && t.playCount <= 4 ? t.playCount - 1 : -1;
            const int slot = t.ChooseBone(forced, -1);
            if (slot < 0) break;
            t.selectedSlot = slot;
            if (v.rules == 1) laid = t.PlayBone(-1, forced, -1) == 1;
            else if (v.rules == 3 && t.headerMade) laid = t.PlayBone(-1, t.chosenEnd, 1) == 1;
            else if (v.rules == 4) laid = t.PlayBone(-1, t.chosenEnd, 1) == 1;
            else laid = t.PlayBone(-1, -1, -1) == 1;
          }
        }
        if (laid) {
          passes = 0;
          if (cur == 0 && t.playCount > 1) ++personLaid;
          int steps = 0;
          while (t.SlideBone() == 1) ASSERT_LT(++steps, 200);
          const Bone& b = t.bones[t.lastPlayed];
          EXPECT_EQ(b.x, b.targetX);
          EXPECT_EQ(b.y, b.targetY);
          ExpectEveryBoneOnce(t, boneyard);
          // Where pips are matched, every open end shows its pip outward.
          if (v.rules <= 2) {
            for (int e = 0; e < t.endCount; ++e) {
              const LayoutEnd& end = t.ends[e];
              if (end.direction > 2) continue;  // the cross's arms before their first bone
              EXPECT_EQ(OuterPip(t.bones[end.bone], end.direction), end.pip) << "end " << e;
            }
          }
          if (t.handCounts[cur] == 0) {
            emptied = true;
            break;
          }
        } else if (mayDraw(cur)) {
          draw(cur);
          ExpectEveryBoneOnce(t, boneyard);
          continue;  // the same player tries again
        } else {
          ++passes;
        }
        t.currentPlayer = (cur + 1) % v.players;
      }
      EXPECT_TRUE(emptied || passes >= v.players) << turns;
      EXPECT_GE(t.playCount, 1);
      EXPECT_EQ(t.playCount + static_cast<int>(boneyard.size()) +
                    [&] {
                      int n = 0;
                      for (int p = 0; p < v.players; ++p) n += t.handCounts[p];
                      return n;
                    }(),
                kBoneCount);
      blocked += emptied ? 0 : 1;
      t.ReleaseArt();
    }
    EXPECT_GT(personLaid, 0) << v.name;
    EXPECT_LT(blocked, 12) << v.name;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
