// Whole games after a real start-up, each started through SelectGameType
// and played by the frame: every give-and-go type spawns its shapes and
// hands them over, every ghost type lands ghost blocks, the normal
// challenge moves on past the give-and-go stage of its first pass, and a
// game left for the pause screen or the options comes back as it was.
//
// After one full frame of the program (RunFrame) the frames run the
// screen dispatch directly: the same play screen, without the 10 ms a
// frame waits for the screen. The persons' seats play with "Smart Rotate"
// on for the whole of every shape, so that the computer steers their
// shapes with scoring on, as it does for a person who holds no key.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Rules.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::HoldKey;
using testsupport::HoldKeyForFrame;
using testsupport::At;

constexpr int kFrames = 3000;
constexpr int kEsc = 0x01, kP = 0x19;

struct Pick {
  int entry, sub;
  const char* name;
};

std::string PickName(const ::testing::TestParamInfo<Pick>& info) { return info.param.name; }

class GameTypesPlayTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gFrontEnd.inGameMenuOpen = 0;
  }
  void TearDown() override {
    plat::EndInputInjection();
    ShutdownDirectInput();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // A frame with no key held (the key latches are armed again), then one
  // with the key held.
  static void PressFor1Frame(int code) {
    HoldKey(0);
    RunFrame();
    HoldKeyForFrame(code);
  }
  // Selects the game as the menus do and plays its first frame.
  static void Start(int entry, int sub) {
    GameTypeSettings& s = *gArena.settings;
    s.smartRotate = 1;
    s.smartRotateTime = 1.0e9f;
    s.smartRotateHoldTime = 0.0f;
    gGameWorld.SelectGameType(entry, sub);
    gArena.screenState = ScreenTumblixPlay;
    RunFrame();
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
  // One frame of the play screen.
  static void Frame() {
    gSpeedFactor = 1.0f;
    RunScreenDispatch();
  }
  static int ShapesInPlay() { return std::clamp(gArena.settings->shapeCount, 0, 4); }
  static int ActiveSeats() {
    int n = 0;
    for (int k = 0; k < ShapesInPlay(); ++k) n += gGameWorld.seats[k]->active ? 1 : 0;
    return n;
  }
  // Plays until the first seat's shape has just come in, far above the
  // stack: one frame cannot land it.
  static void WaitForAFreshShape() {
    const Player& p = *gGameWorld.players[0];
    auto stackTop = [] {
      for (int r = 0; r < gArena.rows; ++r)
        for (int c = 0; c < gArena.columns; ++c)
          if (gArena.grid[r][c] > 0) return r;
      return gArena.rows;
    };
    for (int f = 0; f < kFrames; ++f) {
      if (p.hasShape && p.row <= p.spawnRow + 1 && stackTop() > p.row + 8) return;
      Frame();
    }
    FAIL() << "no fresh shape";
  }
  static int GhostBlocksLanded() {
    int n = 0;
    for (PlayerSeat* seat : gGameWorld.seats) n += seat->scoring.ghostShapesLanded;
    return n;
  }
};

// The give-and-go types: word 89 is 1 or 2.
class GiveAndGoPlayTest : public GameTypesPlayTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(GiveAndGoPlayTest, EveryShapeSpawnsLandsAndIsHandedOn) {
  const Pick pick = GetParam();
  int landings[4] = {};
  std::set<int> driven;
  int n = 0;
  bool idleShapes = false;
  // The computers now and then top out; a lost game says nothing of the
  // hand-overs and is played again from the start.
  for (int game = 0; game < 3; ++game) {
    Start(pick.entry, pick.sub);
    ASSERT_NE(gArena.settings->giveNGo, 0);
    n = ShapesInPlay();
    idleShapes = ActiveSeats() < n;
    std::fill(std::begin(landings), std::end(landings), 0);
    driven.clear();
    uint32_t had[4] = {};
    for (int f = 0; f < kFrames && gArena.screenState == ScreenTumblixPlay; ++f) {
      Frame();
      for (int i = 0; i < n; ++i) {
        const uint32_t has = gGameWorld.players[i]->hasShape;
        if (had[i] && !has) ++landings[i];
        had[i] = has;
      }
      // Every seat drives the shape its index names.
      for (int k = 0; k < 4; ++k) {
        const PlayerSeat* seat = gGameWorld.seats[k];
        ASSERT_GE(seat->shapeIndex, 0);
        ASSERT_LE(seat->shapeIndex, 3);
        ASSERT_EQ(gGameWorld.players[seat->shapeIndex]->seat, seat) << "frame " << f << " seat " << k;
      }
      driven.insert(gGameWorld.seats[0]->shapeIndex);
    }
    if (gArena.screenState == ScreenTumblixPlay) break;
  }
  EXPECT_EQ(gArena.screenState, ScreenTumblixPlay) << "three games ended";
  // Turn after turn: every shape in play came and landed, again and again.
  for (int i = 0; i < n; ++i) EXPECT_GE(landings[i], 3) << "shape " << i;
  // With shapes that no seat drives, the first seat went from shape to shape.
  if (idleShapes) {
    EXPECT_GE(driven.size(), 2u);
  } else {
    EXPECT_EQ(driven.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    GameList, GiveAndGoPlayTest,
    ::testing::Values(Pick{12, 0, "Twins"}, Pick{16, 0, "AssemblyLine"}, Pick{17, 0, "SpinoffGiveNGo"},
                      Pick{18, 0, "BlitzGiveNGo"}, Pick{19, 0, "DogpileGiveNGo"}, Pick{20, 0, "GiveNGo"},
                      Pick{27, 0, "FourFourTwo"}, Pick{29, 0, "ChaosGiveNGo"}, Pick{33, 0, "Quads"}),
    PickName);

// The ghost types: every shape's ghost mode, and the ghost challenges.
class GhostPlayTest : public GameTypesPlayTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(GhostPlayTest, GhostBlocksLandInTheArena) {
  const Pick pick = GetParam();
  int landings = 0, frames = 0;
  // A game the computer loses says nothing of the ghosts: played again.
  for (int game = 0; game < 3; ++game) {
    Start(pick.entry, pick.sub);
    ASSERT_EQ(gArena.ghostModesChanged, 1u);
    for (PlayerSeat* seat : gGameWorld.seats) seat->scoring.ghostShapesLanded = 0;
    landings = 0;
    uint32_t had = 0;
    for (frames = 0; frames < kFrames && gArena.screenState == ScreenTumblixPlay; ++frames) {
      Frame();
      const uint32_t has = gGameWorld.players[0]->hasShape;
      if (had && !has) ++landings;
      had = has;
    }
    if (gArena.screenState == ScreenTumblixPlay) break;
  }
  EXPECT_EQ(gArena.screenState, ScreenTumblixPlay) << "three games ended, the last after " << frames << " frames";
  EXPECT_GE(landings, 3) << "the first shape stopped landing";
  // Ghosts land again and again (a set of up to four at every start).
  EXPECT_GE(GhostBlocksLanded(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    GameList, GhostPlayTest,
    ::testing::Values(Pick{2, 0, "Blitz"}, Pick{3, 0, "SuperBlitz"}, Pick{4, 0, "Spinoff"}, Pick{10, 0, "DogPile"},
                      Pick{13, 0, "DoubleSpinoff"}, Pick{14, 0, "DoubleBlitz"}, Pick{15, 0, "DoubleDogPile"},
                      Pick{17, 0, "SpinoffGiveNGo"}, Pick{18, 0, "BlitzGiveNGo"}, Pick{19, 0, "DogpileGiveNGo"},
                      Pick{26, 0, "EvenStevenSpinoff"}, Pick{30, 0, "AssemblyBlitz"}, Pick{31, 0, "AssemblySpinoff"},
                      Pick{56, 0, "Avalanche"}, Pick{57, 0, "Blizzard"}, Pick{34, 100, "GhostMode"},
                      Pick{34, 21, "GhostChallenge"}, Pick{34, 22, "GhostQuorvel"}),
    PickName);

TEST_F(GameTypesPlayTest, MentorHintsShowOnThePersonsShape) {
  Start(11, 0);
  ASSERT_EQ(gArena.settings->mentorMode, 1);
  Player& shape = *gGameWorld.players[0];
  int shown = 0;
  for (int f = 0; f < kFrames && gArena.screenState == ScreenTumblixPlay; ++f) {
    Frame();
    if (!shape.ghostsShown) continue;
    ++shown;
    EXPECT_EQ(shape.mentorState, 1);
    if (shape.ghostCount == 2) {
      EXPECT_NE(shape.ghosts[0]->PlanTableIndex(), shape.ghosts[1]->PlanTableIndex());
    }
  }
  EXPECT_GT(shown, kFrames / 4);
  EXPECT_EQ(GhostBlocksLanded(), 0);  // hints of mode 1 only show
}

TEST_F(GameTypesPlayTest, TheNormalChallengePlaysOnPastItsAssemblyLineStage) {
  // Ten lines a stage: played fast, the stage changes keep the speed. At
  // that speed the computer now and then tops out (how a landing scores
  // hangs on its real time, so no seed fixes the game): a lost game says
  // nothing of the stages and is played again from the start.
  bool sawAssemblyLine = false;
  int stage = 0;
  for (int game = 0; game < 3 && stage < 3; ++game) {
    Start(34, 0);
    ASSERT_NE(gGameWorld.currentMode, nullptr);
    const GameModeRecord& r = *gGameWorld.currentMode;
    gArena.settings->activeSpeed = 8.0f;
    for (int f = 0; f < 4 * kFrames && r.stage < 3 && gArena.screenState == ScreenTumblixPlay; ++f) {
      Frame();
      sawAssemblyLine = sawAssemblyLine || (r.stage == 2 && gGameWorld.gameTypeToStart == 16);
    }
    stage = r.stage;
    if (stage < 3) {
      ASSERT_NE(gArena.screenState, ScreenTumblixPlay) << "the challenge stayed at stage " << stage;
    }
  }
  EXPECT_TRUE(sawAssemblyLine);
  EXPECT_GE(stage, 3);
  EXPECT_EQ(gArena.challengeActive, 1u);
}

// What a player finds again after leaving play: the grid and the scores.
struct Kept {
  std::vector<int32_t> grid;
  std::vector<int32_t> scores, landings, shapeIndex;
  bool operator==(const Kept&) const = default;
};

Kept Capture() {
  Kept k;
  for (int r = 0; r < gArena.rows; ++r) k.grid.insert(k.grid.end(), gArena.grid[r], gArena.grid[r] + gArena.columns);
  for (const PlayerSeat* seat : gGameWorld.seats) {
    k.scores.push_back(seat->stats.totalScore);
    k.landings.push_back(seat->stats.landings);
    k.shapeIndex.push_back(seat->shapeIndex);
  }
  return k;
}

TEST_F(GameTypesPlayTest, PauseAndTheOptionsGiveBackTheGameAsItWasLeft) {
  // A mentor game: its hints show and never stamp, so the frame back moves
  // nothing once the speed is 0 and no key is held.
  Start(11, 0);
  for (int f = 0; f < 400; ++f) Frame();
  WaitForAFreshShape();

  // P: the pause screen, under which the game goes on.
  PressFor1Frame(kP);
  ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
  const Kept paused = Capture();
  gArena.settings->activeSpeed = 12.0f;
  for (int f = 0; f < 400 && Capture() == paused; ++f) Frame();
  ASSERT_FALSE(Capture() == paused) << "the game under the pause screen never moved";
  PressFor1Frame(kP);
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  gArena.settings->activeSpeed = 0.0f;
  RunFrame();
  EXPECT_TRUE(Capture() == paused);

  // Esc: the options. The game goes on behind them until the player goes
  // back to it (the option pages return to the play screen).
  gArena.settings->activeSpeed = 1.0f;
  WaitForAFreshShape();
  PressFor1Frame(kEsc);
  ASSERT_EQ(gArena.screenState, ScreenGameOptions);
  const Kept left = Capture();
  gArena.settings->activeSpeed = 12.0f;
  for (int f = 0; f < 400 && Capture() == left; ++f) gGameWorld.StepPlayScreen();
  ASSERT_FALSE(Capture() == left) << "the game behind the options never moved";
  gArena.screenState = ScreenTumblixPlay;
  gArena.settings->activeSpeed = 0.0f;
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenTumblixPlay);
  const Kept back = Capture();
  EXPECT_EQ(back.grid, left.grid);
  EXPECT_TRUE(back == left);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
