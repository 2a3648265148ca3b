// The end of a Tumblix game through the program's own frames and screens:
// the menu background that fills and empties the arena behind the results,
// the ranking and statistics pages of the end-of-game screen, its keys and
// menu answers, the game-over summary and a whole game played to its end.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/AfterGameScreens.h"
#include "app/EndOfGameMenu.h"
#include "app/MenuBackground.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "scores/SessionTotals.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::HoldKeys;
using testsupport::MouseBy;
using testsupport::At;
using testsupport::kNoButton;
using testsupport::kLeftButton;

constexpr int kEsc = 0x01, kR = 0x13, kCtrl = 0x1D, kSpace = 0x39, kF2 = 0x3C, kF3 = 0x3D, kKey1 = 0x02;

// A performance counter that moves on by one tick at every reading.
int64_t gTicks = 0;
int64_t TickingCounter() { return ++gTicks; }

class EndOfGameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    savedCounter_ = gCounterSource;
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(1), 1);
    gPostGameView = 0;
    gResultsPending = gResultsMayRank = 1;
    gResultsLayoutPending[0] = gResultsLayoutPending[1] = 1;
    gResultsStage[0] = gResultsStage[1] = -1;
    gStatsPlayer[0] = gStatsPlayer[1] = 0;
    gBgClearState = 0;
  }
  void TearDown() override {
    gCounterSource = savedCounter_;
    testsupport::StopInputForTest();
    gQuickTumblixSeats = 0;
    gPostGameView = 0;
    gResultsPending = gResultsMayRank = 1;
    gResultsLayoutPending[0] = gResultsLayoutPending[1] = 1;
    gSummaryFirstFrame = 1;
    gAfterGameToScores = 0;
    gBgClearState = 0;
    gArena.challengeActive = 0;
    gArena.multiPlayer = 0;
    gFrontEnd.resultsFinished = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static int Occupied() {
    int n = 0;
    for (int r = 0; r < gArena.PlayRows(); ++r)
      for (int c = 0; c < gArena.PlayColumns(); ++c) n += gArena.grid[r][c] != 0;
    return n;
  }
  static int LiveBursts() {
    int n = 0;
    for (const ShatterEffect& e : gArena.shatterPool) n += e.live != 0;
    return n;
  }
  static void ClearGrid() {
    for (auto& row : gArena.grid) std::fill(std::begin(row), std::end(row), 0);
    for (ShatterEffect& e : gArena.shatterPool) e.live = 0;
  }
  // A fresh fill of the menu background, one block due at every reading of
  // the counter.
  static void FreshFill(uint32_t order) {
    FrontEnd& fe = gFrontEnd;
    fe.bgRow = fe.bgColumn = fe.bgRowStart = fe.bgColumnStart = 0;
    fe.bgPhase = 1;
    fe.bgFillOrder = order;
    fe.bgStepInterval = 0;
    fe.bgLastStep = 0;
    fe.bgNewTile = 1;
    gBgClearState = 0;
    gTicks = 0;
    gCounterSource = &TickingCounter;
  }
  // An arena of 12 rows and 6 columns, not scrolling.
  static void SmallArena(int scrolling) {
    gArena.rows = 12;
    gArena.columns = 6;
    gArena.settings->scrollingMode = scrolling;
    ClearGrid();
  }
  // The player seat 0's result ranks first in an empty table.
  static void AResultThatRanks() {
    for (HighScoreEntry& e : gFrontEnd.scoreTables) e = HighScoreEntry{};
    for (HighScoreEntry& e : gFrontEnd.modifiedScoreTables) e = HighScoreEntry{};
    gGameWorld.seats[0]->stats.totalScore = 5000;
    gSessionStats = gGameWorld.seats[0]->stats;
  }
  int64_t (*savedCounter_)() = nullptr;
};

// At interval 0 every frame places exactly one block, in row order or in
// column order, each an instance of the fill's block sprite.
TEST_F(EndOfGameTest, TheBackgroundPlacesOneBlockAFrameAtIntervalZero) {
  FrontEnd& fe = gFrontEnd;
  for (uint32_t order : {0u, 1u}) {
    SmallArena(0);
    FreshFill(order);
    for (int frame = 1; frame <= 10; ++frame) {
      fe.RunMenuBackground(0);
      EXPECT_EQ(Occupied(), frame) << "order " << order;
    }
    // Row order walks the first row; column order the first column.
    for (int k = 0; k < 6; ++k) {
      EXPECT_NE(order == 0 ? gArena.grid[0][k] : gArena.grid[k][0], 0) << order << " " << k;
    }
    const BOB* block = gArena.blockBobs[fe.bgTile];
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(gCellSprites[0].sprite.bob, block);
    // The rest of the fill: every cell once, then the rest begins.
    for (int frame = 10; frame < 12 * 6; ++frame) fe.RunMenuBackground(0);
    EXPECT_EQ(Occupied(), 12 * 6);
    EXPECT_EQ(fe.bgPhase, 2u);
    EXPECT_GE(fe.bgPauseLength, 100.0f);
    EXPECT_LT(fe.bgPauseLength, 3600.0f);
  }
}

// A scrolling arena keeps its top eleven rows empty, and they cost no step.
TEST_F(EndOfGameTest, AScrollingArenaKeepsRowsZeroToTenEmpty) {
  FrontEnd& fe = gFrontEnd;
  for (uint32_t order : {0u, 1u}) {
    SmallArena(1);
    FreshFill(order);
    int frames = 0;
    while (fe.bgPhase == 1 && frames < 1000) {
      fe.RunMenuBackground(0);
      ++frames;
    }
    EXPECT_EQ(frames, 6) << order;  // only row 11 is filled
    for (int r = 0; r <= 10; ++r)
      for (int c = 0; c < 6; ++c) EXPECT_EQ(gArena.grid[r][c], 0) << r << "," << c;
    for (int c = 0; c < 6; ++c) EXPECT_NE(gArena.grid[11][c], 0);
  }
}

// The rest ends after its length, or at once with a positive argument; the
// clearing takes one cell a frame, from the top row, left to right, with its
// burst; once the arena is empty and the bursts are gone a new fill begins.
TEST_F(EndOfGameTest, TheClearingEmptiesTheArenaAndStartsANewCycle) {
  FrontEnd& fe = gFrontEnd;
  SmallArena(0);
  FreshFill(0);
  while (fe.bgPhase == 1) fe.RunMenuBackground(0);
  fe.bgPauseLength = 1000.0f;
  for (int k = 0; k < 5; ++k) fe.RunMenuBackground(0);
  EXPECT_EQ(gBgClearState, 0u);  // resting
  EXPECT_EQ(Occupied(), 72);
  fe.RunMenuBackground(1);  // a positive argument skips the rest
  EXPECT_EQ(gBgClearState, 1u);
  EXPECT_EQ(Occupied(), 71);
  EXPECT_EQ(gArena.grid[0][0], 0);
  EXPECT_NE(gArena.grid[0][1], 0);
  EXPECT_GE(LiveBursts(), 1);
  int frames = 0;
  while (fe.bgPhase == 2 && frames < 5000) {
    const int before = Occupied();
    fe.RunMenuBackground(1);
    EXPECT_LE(before - Occupied(), 1);  // at most one cell a frame
    ++frames;
  }
  EXPECT_EQ(fe.bgPhase, 1u);
  EXPECT_EQ(Occupied(), 0);
  EXPECT_EQ(LiveBursts(), 0);
  EXPECT_EQ(gBgClearState, 0u);
  EXPECT_EQ(fe.bgNewTile, 1u);
  EXPECT_EQ(fe.bgStepInterval % 1000, 0u);
  EXPECT_LT(fe.bgStepInterval, 30000u);
}

// With no block sprites loaded nothing is placed, yet the cycle goes on: an
// empty arena reaches the cleared state and starts a new fill.
TEST_F(EndOfGameTest, WithoutBlockSpritesTheCycleRunsOverAnEmptyArena) {
  FrontEnd& fe = gFrontEnd;
  BOB* saved[112];
  std::copy(std::begin(gArena.blockBobs), std::end(gArena.blockBobs), saved);
  std::fill(std::begin(gArena.blockBobs), std::end(gArena.blockBobs), nullptr);
  SmallArena(0);
  FreshFill(0);
  // The fill and the rest, then the clearing finds nothing: cleared, and a
  // new fill begins in the same frame.
  int frames = 0;
  while (frames < 200 && fe.bgPhase == 1) {
    fe.RunMenuBackground(0);
    EXPECT_EQ(Occupied(), 0);
    ++frames;
  }
  EXPECT_EQ(frames, 12 * 6);
  EXPECT_EQ(fe.bgPhase, 2u);
  fe.RunMenuBackground(0);
  EXPECT_EQ(gBgClearState, 0u);  // resting
  fe.RunMenuBackground(1);
  std::copy(std::begin(saved), std::end(saved), gArena.blockBobs);
  EXPECT_EQ(fe.bgPhase, 1u);
  EXPECT_EQ(gBgClearState, 0u);
  EXPECT_EQ(fe.bgNewTile, 1u);
}

// The same seed gives the same block, pace and order of the next cycle.
TEST_F(EndOfGameTest, ASeededCycleRepeats) {
  FrontEnd& fe = gFrontEnd;
  struct Drawn {
    int32_t tile;
    uint64_t interval;
    uint32_t order;
    float pause;
  };
  auto cycle = [&](uint32_t seed) {
    SmallArena(0);
    FreshFill(0);
    plat::SeedRandom(seed);
    while (fe.bgPhase == 1) fe.RunMenuBackground(1);
    const float pause = fe.bgPauseLength;
    while (fe.bgPhase == 2) fe.RunMenuBackground(1);
    fe.RunMenuBackground(1);  // the new fill draws its block
    return Drawn{fe.bgTile, fe.bgStepInterval, fe.bgFillOrder, pause};
  };
  for (uint32_t seed : {1u, 77u, 4242u}) {
    const Drawn a = cycle(seed), b = cycle(seed);
    EXPECT_EQ(a.tile, b.tile) << seed;
    EXPECT_EQ(a.interval, b.interval) << seed;
    EXPECT_EQ(a.order, b.order) << seed;
    EXPECT_EQ(a.pause, b.pause) << seed;
    EXPECT_GE(a.tile, 0);
    EXPECT_LT(a.tile, 112);
  }
}

// The result of the game is ranked once: in the game-type view only for a
// game that may rank (not in multi-player mode, not after a computer seat
// 0), in the game-mode view whenever results wait.
TEST_F(EndOfGameTest, TheViewsRankTheResultAsTheirRulesSay) {
  struct Case {
    const char* name;
    uint32_t view, multiPlayer, computerSeat0, mayRank;
    int32_t stage;          // the stage after the first frame
    uint32_t mayRankAfter;  // gResultsMayRank after the frame
  } cases[] = {
      {"one player", 0, 0, 0, 1, 0, 1},
      {"multi-player", 0, 1, 0, 1, -1, 0},
      {"results again", 0, 0, 0, 0, -1, 0},
      {"game modes, multi-player", 1, 1, 0, 1, -1, 1},
      {"game modes, results again", 1, 0, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AResultThatRanks();
    gPostGameView = c.view;
    gArena.multiPlayer = c.multiPlayer;
    gResultsMayRank = c.mayRank;
    gResultsPending = 1;
    gFrontEnd.resultsFinished = 0;
    gResultsLayoutPending[c.view] = 1;
    gArena.screenState = ScreenGameOver;
    RunGameOverBlock();
    EXPECT_EQ(gResultsPending, 0u);
    EXPECT_EQ(gResultsStage[c.view], c.stage);
    EXPECT_EQ(gResultsMayRank, c.mayRankAfter);
    EXPECT_EQ(gFrontEnd.statsRequested, 1u);
    // Later frames do not rank again.
    gResultsMayRank = 1;
    gArena.multiPlayer = 0;
    RunGameOverBlock();
    EXPECT_EQ(gResultsStage[c.view], c.stage);
  }
  gArena.multiPlayer = 0;
}

// A game the computer played for seat 0 is shown without ranking.
TEST_F(EndOfGameTest, AComputerSeatZeroGameIsNotRanked) {
  gGameWorld.seats[0]->computer = 1;
  gGameWorld.inlineSeats[0].computer = 1;
  gArena.screenState = ScreenTumblixPlay;
  for (int k = 0; k < 3; ++k) RunFrame();  // the frame clock becomes valid
  EXPECT_EQ(gResultsMayRank, 0u);
  gGameWorld.seats[0]->computer = 0;
  gGameWorld.inlineSeats[0].computer = 0;
}

// "next" on the statistics card steps the page through the players and all
// players; outside a challenge seats that do not play show all players,
// and with one seat in play the page stays on player 0.
TEST_F(EndOfGameTest, TheNextPageCyclesThePlayers) {
  struct Case {
    const char* name;
    uint32_t challenge;
    int seatsInPlay;
    uint32_t active[4];
    std::vector<int32_t> pages;  // the players after each "next", from player 0
  } cases[] = {
      {"challenge", 1, 2, {1, 1, 0, 0}, {1, 2, 3, -1, 0, 1}},
      {"four seats", 0, 4, {1, 1, 1, 1}, {1, 2, 3, -1, 0}},
      {"two seats", 0, 2, {1, 1, 0, 0}, {1, -1, 0, 1}},
      {"one seat", 0, 1, {1, 0, 0, 0}, {0, 0, 0}},
  };
  FrontEnd& fe = gFrontEnd;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gArena.challengeActive = c.challenge;
    gArena.settings->humanSeats = c.seatsInPlay;
    gArena.settings->computerSeats = 0;
    for (int k = 0; k < 4; ++k) gGameWorld.seats[k]->active = c.active[k];
    gResultsMayRank = 0;  // the statistics pages, not a table
    gResultsPending = 1;
    gResultsLayoutPending[0] = 1;
    gStatsPlayer[0] = 0;
    fe.resultsFinished = 0;
    gArena.screenState = ScreenGameOver;
    gSpeedFactor = 1.0f;  // a frame of the screen's own pace
    for (int k = 0; k < 80; ++k) RunGameOverBlock();  // the card grows in
    for (int32_t expected : c.pages) {
      const SpriteInstance& next = fe.tableButtons[12];  // the card's next-player button
      gPointerBob.x = gPointerX = next.x + 4;
      gPointerBob.y = gPointerY = next.y + 4;
      gMouseButtons[0] = 1;
      gClickReady = 1;
      RunGameOverBlock();
      gMouseButtons[0] = 0;
      EXPECT_EQ(gStatsPlayer[0], expected);
      EXPECT_EQ(gResultsStage[0], -2);
      RunGameOverBlock();
      EXPECT_EQ(gResultsStage[0], -1);
    }
  }
  gArena.challengeActive = 0;
}

// Once the results are done the keys stand for the menu's answers.
TEST_F(EndOfGameTest, TheFinishedScreensKeysActOnTheirAnswers) {
  struct Case {
    const char* name;
    std::initializer_list<int> keys;
    uint32_t state;
    bool gameRestarted, resultsAgain, backgroundRestarted;
  } cases[] = {
      {"F2: the main menu", {kF2}, ScreenMainMenu, true, false, false},
      {"F3: the results again", {kF3}, ScreenGameOver, false, true, false},
      {"Space: a new background", {kSpace}, ScreenGameOver, false, false, true},
      {"Ctrl+R: the next game", {kCtrl, kR}, ScreenTumblixPlay, true, false, false},
      {"R alone: nothing", {kR}, ScreenGameOver, false, false, false},
      {"a digit with no picture layers: nothing", {kKey1}, ScreenGameOver, false, false, false},
  };
  FrontEnd& fe = gFrontEnd;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gArena.screenState = ScreenGameOver;
    gPostGameView = 0;
    gResultsLayoutPending[0] = 0;
    fe.resultsFinished = 1;
    fe.inGameMenuOpen = 0;
    fe.statsRequested = 0;
    fe.bgPhase = 1;
    fe.bgRow = 3;
    fe.bgPauseLength = 500.0f;
    gResultsPending = 0;
    gResultsMayRank = 1;
    for (int r = 0; r < gArena.rows; ++r) gArena.grid[r][0] = 9;  // something of the last game
    gKeyReleased = 1;
    HoldKeys(c.keys);
    RunFrame();
    HoldKeys({});
    EXPECT_EQ(gArena.screenState, c.state);
    EXPECT_EQ(gResultsPending, c.gameRestarted || c.resultsAgain ? 1u : 0u);
    if (c.gameRestarted) {
      EXPECT_EQ(fe.resultsFinished, 0u);
      EXPECT_EQ(gArena.grid[gArena.rows - 1][0], 0);  // a new game on an empty arena
      EXPECT_EQ(gResultsLayoutPending[0], c.state == ScreenMainMenu ? 1u : 0u);
    }
    if (c.resultsAgain) {
      EXPECT_EQ(fe.resultsFinished, 0u);
      EXPECT_EQ(gResultsMayRank, 0u);
      EXPECT_EQ(fe.statsRequested, 1u);
    }
    EXPECT_EQ(fe.bgPhase == 2 && fe.bgRow == 0 && fe.bgPauseLength == 0.0f, c.backgroundRestarted);
    RunFrame();
  }
}

// A statistics page for a player out of range shows all players: the page
// stays within -1..3, and a seat that is not there is never read.
TEST_F(EndOfGameTest, TheStatisticsPageStaysWithinThePlayers) {
  for (int32_t player : {7, 4, -2, -100, 1000}) {
    gArena.screenState = ScreenGameOver;
    gResultsLayoutPending[0] = 1;
    gResultsMayRank = 0;
    gResultsPending = 1;
    gStatsPlayer[0] = player;
    RunGameOverBlock();
    EXPECT_EQ(gStatsPlayer[0], -1) << player;
    EXPECT_EQ(gResultsStage[0], -1) << player;
  }
}

// Before the results are done the keys do nothing.
TEST_F(EndOfGameTest, KeysWaitForTheResults) {
  for (int key : {kF2, kF3, kEsc}) {
    gArena.screenState = ScreenGameOver;
    gResultsLayoutPending[0] = 1;
    gResultsMayRank = 0;
    gKeyReleased = 1;
    HoldKeys({key});
    RunFrame();
    HoldKeys({});
    EXPECT_EQ(gArena.screenState, ScreenGameOver) << key;
    EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0) << key;
    EXPECT_EQ(gFrontEnd.resultsFinished, 0u) << key;
  }
}

// Space is the left mouse button on every screen: before the results are
// done it ends them as a click there does (and, a key as well, then acts on
// the finished screen).
TEST_F(EndOfGameTest, SpaceBeforeTheResultsIsTheLeftButton) {
  struct Outcome {
    uint32_t state;
    uint32_t finished;
  };
  auto once = [](bool space) {
    gArena.screenState = ScreenGameOver;
    gResultsLayoutPending[0] = 1;
    gResultsMayRank = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.resultsFinished = 0;
    gKeyReleased = 1;
    if (space) {
      HoldKeys({kSpace});
    } else {
      MouseBy(0, 0, kLeftButton);
    }
    RunFrame();
    HoldKeys({});
    MouseBy(0, 0, kNoButton);
    const Outcome o{gArena.screenState, gFrontEnd.resultsFinished};
    RunFrame();
    return o;
  };
  const Outcome click = once(false);
  const Outcome space = once(true);
  EXPECT_EQ(space.state, click.state);
  EXPECT_EQ(space.finished, click.finished);
}

// The answers of the arena games' menu over the finished screen.
TEST_F(EndOfGameTest, TheMenuAnswersLeadWhereTheyShould) {
  struct Case {
    int answer;
    uint32_t view;
    uint32_t state;
    uint32_t pending, mayRank, finished, layoutPending;
    int32_t menu;
  } cases[] = {
      {2, 0, ScreenMainMenu, 1, 1, 0, 1, 0},     {2, 1, ScreenMainMenu, 1, 1, 0, 1, 0},
      {3, 0, ScreenGameOver, 1, 0, 0, 0, -1},    {3, 1, ScreenGameOver, 1, 0, 0, 0, -1},
      {9, 0, ScreenTumblixPlay, 1, 1, 0, 0, 0},  {9, 1, ScreenTumblixPlay, 1, 1, 0, 0, 0},
  };
  FrontEnd& fe = gFrontEnd;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << c.answer << " view " << c.view);
    gArena.screenState = ScreenGameOver;
    gPostGameView = c.view;
    gResultsLayoutPending[c.view] = 0;
    gResultsPending = 0;
    gResultsMayRank = 1;
    fe.resultsFinished = 1;
    fe.inGameMenuOpen = 1;
    fe.LayoutCardGameFrame(4);
    ActOnArenaMenuAnswer(c.answer);
    EXPECT_EQ(gArena.screenState, c.state);
    EXPECT_EQ(gResultsPending, c.pending);
    EXPECT_EQ(gResultsMayRank, c.mayRank);
    EXPECT_EQ(fe.resultsFinished, c.finished);
    EXPECT_EQ(gResultsLayoutPending[c.view], c.layoutPending);
    EXPECT_EQ(fe.inGameMenuOpen, c.menu);
  }
  gPostGameView = 0;
}

// The game-over summary lets the computers play on: Space stays, any other
// key leads to the main menu or, after "demo", to the score screen.
TEST_F(EndOfGameTest, SpaceDoesNotLeaveTheSummary) {
  struct Case {
    int key;
    uint32_t toScores;
    uint32_t state;
  } cases[] = {
      {kSpace, 0, ScreenGameSummary}, {kSpace, 1, ScreenGameSummary}, {0x1E, 0, ScreenMainMenu},
      {kEsc, 1, ScreenPostGameScores}, {kCtrl, 0, ScreenMainMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    gArena.screenState = ScreenGameSummary;
    gAfterGameToScores = c.toScores;
    gSummaryFirstFrame = 1;
    gArena.settings->neverEndingMode = 0;
    RunFrame();
    EXPECT_EQ(gArena.screenState, ScreenGameSummary);
    EXPECT_EQ(gGameWorld.seats[0]->computer, 1u);  // the computer plays on
    EXPECT_EQ(gArena.settings->neverEndingMode, 2);
    HoldKeys({c.key});
    RunFrame();
    HoldKeys({});
    EXPECT_EQ(gArena.screenState, c.state);
    if (c.state != ScreenGameSummary) {
      EXPECT_EQ(gArena.settings->neverEndingMode, 0);  // as it was
      EXPECT_EQ(gSummaryFirstFrame, 1u);
      EXPECT_EQ(gAfterGameToScores, 0u);
    }
    gGameWorld.seats[0]->computer = 0;
    gGameWorld.inlineSeats[0].computer = 0;
  }
}

// Ctrl+N switches the score screen's two views; behind it the game goes on
// with nothing of it drawn, and the arena is drawn again afterwards.
TEST_F(EndOfGameTest, TheScoreScreenSwitchesViewsAndHidesTheGame) {
  gArena.screenState = ScreenPostGameScores;
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
  EXPECT_EQ(gHoldLevelPicture, 1u);
  EXPECT_EQ(gDrawArenaCells, 1u);
  for (uint32_t expected : {1u, 0u}) {
    gKeyReleased = 1;
    HoldKeys({kCtrl, 0x31});
    RunFrame();
    HoldKeys({});
    EXPECT_EQ(gPostGameView, expected);
    EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
  }
  HoldKeys({0x31});  // N alone
  RunFrame();
  HoldKeys({});
  EXPECT_EQ(gPostGameView, 0u);
}

// A Tumblix game played to its end: the results show over the menu
// background, which fills the arena again, and Ctrl+R plays again.
TEST_F(EndOfGameTest, AGamePlayedToItsEndShowsItsResultsAndPlaysAgain) {
  // A stack up to the top of the arena: the next shape has no room.
  for (int r = 0; r < gArena.rows; ++r)
    for (int c = 0; c < gArena.columns; ++c) gArena.grid[r][c] = (r + c) % 2 ? 1 + (c % 7) * 16 : 0;
  gArena.settings->activeSpeed = 30.0f;
  int frames = 0;
  while (gArena.screenState == ScreenTumblixPlay && frames < 2000) {
    RunFrame();
    ++frames;
  }
  ASSERT_EQ(gArena.screenState, ScreenGameOver);
  gFrontEnd.bgStepInterval = 0;
  // The results: the statistics card of a result that does not rank, grown
  // in over the background.
  const BoxFrameItem* card = nullptr;
  for (int k = 0; k < 3000 && !(card && card->done); ++k) {
    RunFrame();
    card = gFrontEnd.statsCardFrame.items[20];
  }
  EXPECT_EQ(gArena.screenState, ScreenGameOver);
  EXPECT_EQ(gResultsPending, 0u);
  EXPECT_LE(gResultsStage[0], -1);
  EXPECT_EQ(gFrontEnd.resultsFinished, 0u);
  ASSERT_NE(card, nullptr);
  EXPECT_NE(card->done, 0u);
  EXPECT_GT(gFrontEnd.bgRow + gFrontEnd.bgColumn + (gFrontEnd.bgPhase == 2 ? 1 : 0), 0);
  // "close" on the card: the results are done, the menu opens over them.
  const SpriteInstance& close = gFrontEnd.tableButtons[10];  // the card's and the table's "close"
  RunFrame();  // the card places its buttons as it draws them
  gPointerBob.x = gPointerX = close.x + 4;
  gPointerBob.y = gPointerY = close.y + 4;
  MouseBy(0, 0, kLeftButton);
  RunFrame();
  MouseBy(0, 0, kNoButton);
  RunFrame();
  EXPECT_EQ(gFrontEnd.inGameMenuOpen, 1);
  gFrontEnd.inGameMenuOpen = 0;
  // The table: "close" ends the results.
  for (int k = 0; k < 3000 && !gFrontEnd.resultsFinished; ++k) {
    gPointerBob.x = gPointerX = close.x + 4;
    gPointerBob.y = gPointerY = close.y + 4;
    MouseBy(0, 0, testsupport::Left(k % 2 == 0));
    RunFrame();
  }
  MouseBy(0, 0, kNoButton);
  ASSERT_EQ(gFrontEnd.resultsFinished, 1u);
  gFrontEnd.inGameMenuOpen = 0;
  gKeyReleased = 1;
  HoldKeys({kCtrl, kR});
  RunFrame();
  HoldKeys({});
  EXPECT_EQ(gArena.screenState, ScreenTumblixPlay);
  EXPECT_EQ(gResultsPending, 1u);
  EXPECT_EQ(gFrontEnd.resultsFinished, 0u);
  int stack = 0;
  for (int r = 0; r < gArena.rows; ++r)
    for (int c = 0; c < gArena.columns; ++c) stack += gArena.grid[r][c] != 0;
  EXPECT_LT(stack, 10);  // a new game, on an empty arena
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
