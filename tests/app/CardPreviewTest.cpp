// The card chooser's live picture: a game run a few frames for the preview
// is left reset, so that it deals afresh when entered, and a click held while
// the picture is made never reaches the game.
#include <gtest/gtest.h>

#include "scenery/LevelScenery.h"
#include "scenery/TimedReload.h"
#include "tablegames/Blackjack.h"
#include "tablegames/aceshigh/AcesHigh.h"
#include "tablegames/poker/PlexornPoker.h"
#include "tablegames/spades/Spades.h"
#include "tests/app/ClassicGameFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace classic_test;

class CardPreviewTest : public ClassicGameTest {
 protected:
  void TearDown() override {
    ReleaseSurface(preview_);
    ClassicGameTest::TearDown();
  }
  Surface* Preview() {
    if (!preview_) {
      preview_ = CreateOffscreenSurface(static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale),
                                        kSystemMemory, 0xF81F);
    }
    return preview_;
  }
  Surface* preview_ = nullptr;
};

// Spades' and aces high's counters are cleared by the preview's reset, and
// the game entered afterwards starts from a fresh deal.
TEST_F(CardPreviewTest, PreviewLeavesTheGameReset) {
  Start(ScreenAcesHigh, &CardTable::PlayAcesHigh);
  ASSERT_EQ(gAcesHigh.screen.phase, 2);
  gAcesHigh.gamesWon = 3;
  gAcesHigh.gamesLost = 2;
  gSpades.gamesWon = 4;
  gSpades.playerTrickTotal = 30;
  gSpades.screen.phase = 2;
  EXPECT_EQ(gCardTable.RenderGamePreview(ScreenAcesHigh, Preview()), 1);
  EXPECT_EQ(gAcesHigh.screen.phase, 1);
  EXPECT_EQ(gAcesHigh.gamesWon + gAcesHigh.gamesLost, 0);
  EXPECT_EQ(gCardTable.RenderGamePreview(ScreenSpades, Preview()), 1);
  EXPECT_EQ(gSpades.screen.phase, 1);
  EXPECT_EQ(gSpades.dealStep, 0);
  EXPECT_EQ(gSpades.gamesWon, 0);
  EXPECT_EQ(gSpades.playerTrickTotal, 0);
  // Entered now, aces high deals four new cards.
  RunFrame();
  EXPECT_EQ(gAcesHigh.screen.phase, 2);
  EXPECT_EQ(gCardTable.dealIndex, 4);
}

// A blackjack preview leaves the bankroll to be set afresh: entered, the
// game starts with 500 and a new shoe.
TEST_F(CardPreviewTest, BlackjackPreviewRestoresTheBankroll) {
  Start(ScreenBlackjack, &CardTable::PlayBlackjack);
  gBlackjack.scratch = 120;
  EXPECT_EQ(gCardTable.RenderGamePreview(ScreenBlackjack, Preview()), 1);
  EXPECT_EQ(gBlackjack.phase, -1);
  RunFrame();
  EXPECT_EQ(gBlackjack.scratch, 500);
}

// A click held while the picture is made does not reach the game: spades
// waiting on the player's choice with the pointer on "accept" takes nothing.
TEST_F(CardPreviewTest, HeldClickDoesNotReachTheGame) {
  Start(ScreenSpades, &CardTable::PlaySpades);
  ASSERT_EQ(gSpades.dealStep, 1);
  MoveTo(ClassicUnits(550), ClassicUnits(365));
  ASSERT_EQ(gSpades.screen.clickLatch, 1);
  const int dealt = gCardTable.dealIndex;
  gMouseButtons[0] = 0x80;
  gClickReady = 1;
  gCardTable.RenderGamePreview(ScreenSpades, Preview());
  EXPECT_EQ(gCardTable.dealIndex, dealt) << "no card was taken";
  EXPECT_EQ(gSpades.playerCount, 0);
}

// Plexorn poker is previewed as its screen plays it, over the level scenery:
// the scenery drawn, a frame of the game, twice. The scenery's timed reload
// counts its draws; the first frame deals and the second lets the card fall
// once at its entry speed.
TEST_F(CardPreviewTest, PlexornPokerPreviewDrawsTheSceneryBeforeEachOfTwoFrames) {
  Start(ScreenPlexornPoker, &CardTable::PlayPlexornPoker);
  gCardTable.PlayPlexornPoker(1);
  gSpeedFactor = gSpeedFactorCopy = 1.0f;
  const uint32_t kind = gLevelScenery.levelKind;
  gLevelScenery.levelKind = kLevelPicture;
  gSceneryLoadOn = 1;
  gSceneryLoadHold = 0;
  gSceneryLoadCountdown = 100.0f;
  EXPECT_EQ(gCardTable.RenderGamePreview(ScreenPlexornPoker, Preview()), 1);
  EXPECT_FLOAT_EQ(gSceneryLoadCountdown, 98.0f);
  EXPECT_FLOAT_EQ(gPoker.falling.y, 0.35f);
  EXPECT_EQ(gPoker.gameState, 0);  // reset: the game deals afresh when entered
  gSceneryLoadOn = 0;
  gSceneryLoadHold = 1;
  gSceneryLoadCountdown = 3600.0f;
  gLevelScenery.levelKind = kind;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
