// The dominoes set-up and play screens through whole frames of the program,
// with the generated art: a variant picked and its numbers stepped in the
// set-up, "play" carrying the values into a fresh deal, a bone the person
// drags onto the table, and the ways back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "platform/Input.h"
#include "tablegames/CardTable.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::MoveTo;

constexpr uint8_t kEsc = 0x01, kF1 = 0x3B;

class DominoesFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true, .unitSpeed = true}));
    gDominoesSetupReset = 1;
    gArena.screenState = ScreenDominoesSetup;
    MoveTo(790, 590);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Click(int x, int y, int button = 0) { testsupport::ClickEventAt(x, y, 2, button); }
  static void Tap(uint8_t key) { testsupport::TapKeys({key}); }
  // The middle of variant k's name in the list.
  static void PickVariant(int k) { Click(60, 30 + 55 * k); }
  static void StepPlayers() { Click(400, 468); }
  static void StepBones() { Click(400, 498); }
};

// Each variant's numbers step only within its range.
TEST_F(DominoesFrameTest, SetUpNumbersStepWithinTheVariantsRange) {
  struct Case {
    int variant;
    int rules, boneyard, bones, players;
    std::vector<int> playersAfterClicks;
    std::vector<int> bonesAfterClicks;  // after the players' clicks
  };
  const Case cases[] = {
      {0, 0, 0, 5, 4, {5}, {5, 5}},            // five players hold five bones
      {0, 0, 0, 5, 4, {5, 2, 3}, {6, 7, 5}},
      {1, 2, 0, 3, 9, {6, 7, 8, 9, 6}, {3}},
      {2, 1, 0, 7, 4, {4, 4}, {7, 7}},
      {3, 0, 1, 5, 3, {4, 2}, {6, 7, 5}},
      {4, 3, 1, 5, 3, {4}, {5}},               // four players hold five bones
      {5, 3, 0, 7, 4, {4}, {7}},
      {6, 4, 1, 5, 3, {4, 2, 3}, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.variant);
    PickVariant(c.variant);
    ASSERT_EQ(gDominoVariant, c.variant);
    EXPECT_EQ(gMenuScreens.dominoRules, c.rules);
    EXPECT_EQ(gMenuScreens.dominoBoneyard, c.boneyard);
    EXPECT_EQ(gMenuScreens.dominoStartingBones, c.bones);
    EXPECT_EQ(gMenuScreens.dominoPlayers, c.players);
    EXPECT_EQ(gMenuScreens.dominoNewGame, 1);
    for (int expected : c.playersAfterClicks) {
      StepPlayers();
      EXPECT_EQ(gMenuScreens.dominoPlayers, expected);
    }
    for (int expected : c.bonesAfterClicks) {
      StepBones();
      EXPECT_EQ(gMenuScreens.dominoStartingBones, expected);
    }
  }
}

// "play" deals the chosen variant; F1 goes back to the set-up, which starts
// again at the block game, and Esc leaves both screens for the main menu.
TEST_F(DominoesFrameTest, PlayCarriesTheSetUpIntoAFreshDeal) {
  CardTable& t = gCardTable;
  DominoesGame& g = t.dominoes;
  g.scores[0] = 17;
  PickVariant(1);  // tiddly-wink
  StepPlayers();   // 9 -> 6
  MoveTo(420, 415);
  plat::InjectMouseButtonEvent(0, true);
  RunFrame();
  plat::InjectMouseButtonEvent(0, false);
  ASSERT_EQ(gArena.screenState, ScreenDominoes);
  RunFrame();
  EXPECT_EQ(g.rulesKind, 2);
  EXPECT_EQ(g.useBoneyard, 0);
  EXPECT_EQ(g.startingBones, 3);
  EXPECT_EQ(g.playerCount, 6);
  EXPECT_EQ(g.scores[0], 0);
  EXPECT_EQ(g.phase, 5);
  EXPECT_EQ(gMenuScreens.dominoNewGame, 0);
  int dealt = 0;
  for (int p = 0; p < 6; ++p) dealt += g.handCounts[p];
  EXPECT_EQ(dealt, 18);
  EXPECT_EQ(g.boneyardCount, 10);

  Tap(kF1);
  ASSERT_EQ(gArena.screenState, ScreenDominoesSetup);
  EXPECT_EQ(gDominoVariant, 0);
  EXPECT_EQ(gMenuScreens.dominoPlayers, 4);
  Tap(kEsc);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  gArena.screenState = ScreenDominoes;
  RunFrame();
  Tap(kEsc);
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}

// The person's opening bone, dragged from the hand and dropped anywhere,
// slides to the middle of the table; the computer players follow.
TEST_F(DominoesFrameTest, ThePersonDragsABoneOntoTheTable) {
  CardTable& t = gCardTable;
  DominoesGame& g = t.dominoes;
  MoveTo(420, 415);
  plat::InjectMouseButtonEvent(0, true);
  RunFrame();
  plat::InjectMouseButtonEvent(0, false);
  ASSERT_EQ(gArena.screenState, ScreenDominoes);
  RunFrame();
  ASSERT_EQ(g.phase, 5);
  g.currentPlayer = 0;  // the person opens, whoever holds the highest doublet
  const int bone = g.hands[0][2];
  Click(10 + 63 * 2 + 30, 577);
  ASSERT_EQ(g.screen.draggedBone, 2);
  MoveTo(300, 200);
  EXPECT_EQ(g.bones[bone].x, 270);
  EXPECT_EQ(g.bones[bone].y, 180);
  Click(300, 200);
  EXPECT_EQ(g.playCount, 1);
  EXPECT_EQ(g.played[0], bone);
  EXPECT_EQ(g.handCounts[0], 4);
  for (int n = 0; n < 30 && g.currentPlayer == 0; ++n) RunFrame();
  EXPECT_EQ(g.bones[bone].x, 380);
  EXPECT_EQ(g.bones[bone].y, 290);
  EXPECT_EQ(g.currentPlayer, 1);
  // The computers take their turns: three delays later the person plays again.
  for (int n = 0; n < 2000 && g.currentPlayer != 0 && g.phase == 5; ++n) RunFrame();
  EXPECT_EQ(g.currentPlayer, 0);
  EXPECT_GE(g.playCount, 2);
  screenshot::Shoot("dominoes-block-game");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
