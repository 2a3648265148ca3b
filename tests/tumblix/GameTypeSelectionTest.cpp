// The game-type selection: what each of the 69 entries of the game list
// starts, the challenges by their sub-index, the race, Clonkit, Spindrel and
// checkers starts, the selected game kept for the tables and the chooser,
// and the restart of the current game.
#include <gtest/gtest.h>

#include "common/FrontEnd.h"
#include "options/MenuScreens.h"
#include "scores/ScoreTables.h"
#include "tablegames/CardTable.h"
#include "tests/tumblix/WorldFixture.h"
#include "tumblix/GameModes.h"

namespace {
namespace PEXMORA_UNITY_ID {

// In the selected column of the table below the same value means that the selected game stays as
// it was before the call.
constexpr int kUnchanged = -7;  // a start value no selection writes

// What selecting an entry starts.
enum class Start { Type, Challenge, Nothing, Checkers };

struct Entry {
  int entry, sub;
  Start start;
  int value;     // the game type, or the game mode of a challenge
  int selected;  // the selected game afterwards; kUnchanged: as it was
};

class GameTypeSelectionTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The whole checkers object is kept, since selecting entry 68 changes its variants, start mode
    // and saved arena size.
    savedCheckers_ = gCheckersGame;
    gFrontEnd.raceCategory = 0;
  }
  void TearDown() override {
    gFrontEnd.selectedGameType = 0;
    gFrontEnd.raceCategory = 0;
    gFrontEnd.trackSet = 0;
    gMenuScreens.lastGameType = 0;
    // What entering checkers made goes before the saved object comes back.
    CheckersGame& g = gCheckersGame;
    for (BOB* sprite : {&g.blackPieceBob, &g.redPieceBob, &g.boardBob, &g.miniBoardBob, &g.highlightBob}) {
      DestroyBob(sprite);
    }
    // The three arrays hold kMoveSets sets each and are freed set by set, while the two best lists
    // are single ones. Once the saved object is assigned, the pointers to what the test made are
    // gone.
    for (CheckersMoveSet* sets : {g.topSets, g.replySets, g.counterSets}) {
      for (int i = 0; i < CheckersGame::kMoveSets; ++i) g.FreeMoveLists(&sets[i]);
    }
    g.FreeMoveList(&g.bestReply);
    g.FreeMoveList(&g.bestCounter);
    gCheckersGame = savedCheckers_;
    WorldTest::TearDown();
  }
  CheckersGame savedCheckers_;
};

TEST_F(GameTypeSelectionTest, EveryEntryOfTheGameListStartsWhatTheListSays) {
  std::vector<Entry> table;
  // Pairs of list entry and game type: entry 17 starts type 19. The entry, not the type, becomes
  // the selected game.
  const int mapped[][2] = {{17, 19}, {18, 18}, {19, 20}, {20, 23}, {21, 21}, {22, 26}, {23, 28}, {24, 29}, {25, 24},
                           {26, 25}, {27, 22}, {28, 30}, {29, 31}, {30, 33}, {31, 34}, {33, 27}, {56, 36}, {57, 37}};
  for (int e = 0; e <= 16; ++e) table.push_back({e, 0, Start::Type, e, e});
  for (const auto& m : mapped) table.push_back({m[0], 0, Start::Type, m[1], m[0]});
  table.push_back({32, 0, Start::Nothing, 0, 32});
  // Entries that start nothing are still recorded as the selected game.
  for (int e = 35; e <= 55; ++e) table.push_back({e, 0, Start::Nothing, 0, e});
  for (int e = 58; e <= 64; ++e) table.push_back({e, 0, Start::Nothing, 0, e});
  table.push_back({65, 0, Start::Type, 10001, 65});
  table.push_back({66, 0, Start::Type, 17, 66});
  table.push_back({67, 0, Start::Type, 35, 67});
  table.push_back({68, 0, Start::Checkers, 0, 68});
  // Entry 34: the game mode of the sub-index.
  for (int sub = 0; sub <= 8; ++sub) table.push_back({34, sub, Start::Challenge, sub, 34 + sub});
  table.push_back({34, 9, Start::Challenge, 9, kUnchanged});
  for (int sub = 10; sub <= 22; ++sub) table.push_back({34, sub, Start::Challenge, sub, 33 + sub});
  table.push_back({34, 100, Start::Challenge, 100, 32});
  // Sub-indices that no record defines start nothing and leave no challenge running.
  for (const int sub : {23, 99, 101, -1}) table.push_back({34, sub, Start::Nothing, 0, kUnchanged});
  // An entry past the end of the list is still recorded as selected, but a negative one is not.
  for (const int e : {69, 100, -3}) table.push_back({e, 0, Start::Nothing, 0, e < 0 ? kUnchanged : e});

  for (const Entry& c : table) {
    SCOPED_TRACE(std::to_string(c.entry) + "/" + std::to_string(c.sub));
    // Every value the checks read is preset here for each row, so a selection that writes nothing
    // can be told from one that writes.
    gFrontEnd.selectedGameType = 7;
    gMenuScreens.lastGameType = 7;
    gTableGameType = 7;
    // Starting with a challenge on means that plain types and entries that start nothing have to
    // switch it off.
    arena->challengeActive = 1;  // a challenge that ran before
    world->gameTypeToStart = kUnchanged;
    gCheckersGame.startMode = 0;
    gCheckersGame.currentVariants[0] = gCheckersGame.currentVariants[1] = 0;
    gSpeedLines = 9;
    world->SelectGameType(c.entry, c.sub);
    const int selected = c.selected == kUnchanged ? 7 : c.selected;
    EXPECT_EQ(static_cast<int>(gFrontEnd.selectedGameType), selected);
    EXPECT_EQ(gTableGameType, selected);
    EXPECT_EQ(static_cast<int>(gFrontEnd.selectedGameTypeCopies[0]), selected);
    EXPECT_EQ(static_cast<int>(gFrontEnd.selectedGameTypeCopies[1]), selected);
    if (c.entry != 66) {
      EXPECT_EQ(gMenuScreens.lastGameType, selected);
    }
    switch (c.start) {
      case Start::Type:
        EXPECT_EQ(world->gameTypeToStart, c.value);
        EXPECT_EQ(arena->challengeActive, 0u);
        EXPECT_EQ(gSpeedLines, 0);  // a new game
        break;
      case Start::Challenge:
        EXPECT_EQ(arena->challengeActive, 1u);
        EXPECT_EQ(static_cast<int>(arena->challengeIndex), c.value);
        // An ASSERT is used because the lines below read through this pointer.
        ASSERT_NE(world->currentMode, nullptr);
        EXPECT_EQ(world->currentMode, &world->modeRecords[ModeRecordSlot(c.value)]);
        // A challenge starts with the first game type of its record's first pass, at stage 0.
        EXPECT_EQ(world->gameTypeToStart, world->currentMode->firstPass[0]);
        EXPECT_EQ(world->currentMode->stage, 0);
        break;
      case Start::Nothing:
        EXPECT_EQ(world->gameTypeToStart, kUnchanged);
        EXPECT_EQ(arena->challengeActive, 0u);
        EXPECT_EQ(gSpeedLines, 9);
        break;
      case Start::Checkers:
        // Checkers does not go through gameTypeToStart; its own start mode is set instead and the
        // arena size is kept.
        EXPECT_EQ(world->gameTypeToStart, kUnchanged);
        EXPECT_EQ(gCheckersGame.startMode, 2);
        EXPECT_EQ(gCheckersGame.currentVariants[0], 5u);
        EXPECT_EQ(gCheckersGame.currentVariants[1], 4u);
        EXPECT_EQ(gCheckersGame.savedRows, arena->rows);
        EXPECT_EQ(gCheckersGame.savedColumns, arena->columns);
        EXPECT_EQ(gCheckersGame.rulesPause, 0u);
        EXPECT_EQ(gCheckersGame.rulesOpen, 0u);
        break;
    }
  }
}

TEST_F(GameTypeSelectionTest, TheSideGamesGetTheirStartWords) {
  // Both words are cleared first, so a 1 can only come from the selection. The plain type 1 comes
  // last to show that levelSaved changes to 1 again after the two side games left it at 0.
  world->spindrelStartWord = world->clonkitStartFlag = 0;
  world->SelectGameType(65, 0);
  EXPECT_EQ(world->spindrelStartWord, 1u);
  EXPECT_EQ(world->levelSaved, 0u);  // a Spindrel start keeps no level-start state
  world->SelectGameType(67, 0);
  EXPECT_EQ(world->clonkitStartFlag, 1u);
  EXPECT_EQ(world->levelSaved, 0u);
  world->SelectGameType(1, 0);
  EXPECT_EQ(world->levelSaved, 1u);
}

TEST_F(GameTypeSelectionTest, ARaceTakesItsTrackAndTheTableOfItsClass) {
  struct Case {
    int track, classBefore;
    int tableSet, classAfter;
  } cases[] = {{4, 0, 4, 0}, {4, 1, 15, 1}, {4, 2, 15, 1}, {4, 3, 15, 1}, {0, 3, 11, 1}, {32, 0, 32, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.track) + " class " + std::to_string(c.classBefore));
    gFrontEnd.raceCategory = c.classBefore;
    gMenuScreens.lastGameType = 7;
    // The 900 stands for an earlier best, which the selection must replace with 150.
    world->raceTrackBest = 900.0f;
    world->SelectGameType(66, c.track);
    EXPECT_EQ(world->gameTypeToStart, 17);
    EXPECT_EQ(world->raceTrack, c.track);
    EXPECT_EQ(gFrontEnd.trackSet, c.tableSet);
    EXPECT_EQ(gFrontEnd.raceCategory, c.classAfter);
    EXPECT_EQ(world->raceTrackBest, 150.0f);
    EXPECT_EQ(gMenuScreens.lastGameType, 7);  // the race leaves the chooser's game alone
  }
}

TEST_F(GameTypeSelectionTest, TheRestartStartsTheRunningChallengeOverOrElseTheGameType) {
  world->SelectGameType(34, 0);
  GameModeRecord& r = *world->currentMode;
  // The challenge is moved on to stage 1 first, so that the restart has a stage to take back to 0.
  // The reference r still names the same record afterwards.
  gModeLines = 10;
  world->AdvanceGameMode();
  ASSERT_EQ(r.stage, 1);
  gSpeedLines = 5;
  gFrontEnd.resultsFinished = 1;
  world->RestartCurrentGame(1);
  EXPECT_EQ(r.stage, 0);
  EXPECT_EQ(world->gameTypeToStart, 1);
  EXPECT_EQ(arena->challengeActive, 1u);
  EXPECT_EQ(gSpeedLines, 0);
  EXPECT_EQ(gFrontEnd.resultsFinished, 0u);

  world->SelectGameType(5, 0);
  // A filled cell in the bottom row and a score of 500 are left behind on purpose, to show that a
  // restart of a plain game type clears both the arena and the totals.
  arena->grid[arena->rows - 1][0] = 9;
  seats[0].stats.totalScore = 500;
  gSpeedLines = 5;
  world->RestartCurrentGame(0);
  EXPECT_EQ(world->gameTypeToStart, 5);
  EXPECT_EQ(arena->grid[arena->rows - 1][0], 0);  // a new game on a cleared arena
  EXPECT_EQ(seats[0].stats.totalScore, 0);
  EXPECT_EQ(gSpeedLines, 0);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
