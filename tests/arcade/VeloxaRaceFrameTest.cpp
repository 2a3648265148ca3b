// The race frame on a built track, with the race clock on the test's own
// counter: the clock frozen at the win, statistics word 12, the results by
// who won and how, the pools filling after the finish, and a whole race run
// headless to its winner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/Shell.h"
#include "arcade/VeloxaRace.h"
#include "arcade/veloxa/Veloxa.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

int64_t gTestCounter = 0;
int64_t TestCounter() { return gTestCounter; }
constexpr int64_t kSecond = 10000000;

class RaceFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testsupport::LinkGeneratedArt();
    ASSERT_EQ(InitGame(0), 1);
    gSpeedFactor = 1.0f;
    saved_ = std::make_unique<VeloxaRace>(gVeloxa);
    savedSource_ = gCounterSource;
    gCounterSource = TestCounter;
    gTestCounter = 5 * kSecond;
  }
  void TearDown() override {
    gCounterSource = savedSource_;
    gVeloxa = *saved_;
    gVeloxaFixedClock = -1;
    gArena.secondHuman = 0;
    gRaceGhostMode = 0;
    gFrontEnd.raceCategory = 0;
    gGameWorld.raceVersusRecord = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // Track 0 from seed 2026; a sprint when `sprint`; the race clock started.
  void Start(bool sprint, uint32_t secondHuman = 0) {
    gGameWorld.SelectGameType(66, 0);
    gFrontEnd.raceCategory = sprint ? 1 : 0;
    gArena.secondHuman = secondHuman;
    gRaceFreshTrack = 0;
    gVeloxa.seed = 2026;
    gVeloxaFixedClock = 7;
    ASSERT_EQ(gGameWorld.BuildVeloxaTrack(), 1);
    gRaceRun.startCounter = gTestCounter;
    gRaceRun.pausedTicks = 0;
    gRaceRun.resultQualified = 0;
    gFrontEnd.racingNameDone = 1;
    gRaceResultRank = -1;
  }
  // One frame, the clock a second on.
  static void Frame() {
    gTestCounter += kSecond;
    ASSERT_EQ(gGameWorld.PlayVeloxa(), 1);
  }
  // Racer i just short of the far wall in an open stretch, driving at it.
  static void AtTheFarWall(int i) {
    for (int r = 1; r < gArena.rows - 1; ++r)
      for (int c = 1400; c < 1480; ++c) gArena.grid[r][c] = 0;
    gVeloxa.racers[i] = RacerSpot{1479, 5, 0, 0};
    RacerState& s = gVeloxa.racer[i];
    s.direction = s.leg = 4;
    s.speed = s.targetSpeed = 15.0f;
    s.speedReserve = 5.0f;
  }
  static HighScoreEntry& Row(int r) { return gFrontEnd.racingScoreTables[gFrontEnd.racingTableIndex * 10 + r]; }
  std::unique_ptr<VeloxaRace> saved_;
  int64_t (*savedSource_)() = nullptr;
};

// The clock stops in the frame of the win: the time shown and the time
// recorded are equal, and later frames leave it.
TEST_F(RaceFrameTest, TheClockFreezesAtTheWin) {
  Start(true);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(gRaceMinutes, 2.0f / 60.0f);
  AtTheFarWall(0);
  Frame();
  ASSERT_EQ(gVeloxa.winner, 1);
  const float shown = gRaceMinutes;
  for (int k = 0; k < 3; ++k) Frame();
  EXPECT_FLOAT_EQ(gRaceMinutes, shown);
  const PlayerStatsRecord& stats = gGameWorld.inlineSeats[0].stats;
  EXPECT_FLOAT_EQ(stats.landingSeconds, shown);
  EXPECT_EQ(stats.playSeconds, RaceSpeedWord(1, shown));
  EXPECT_EQ(stats.kind0Landings, 2026);
  EXPECT_EQ(gFrontEnd.racingNewRank, 0) << "the first row of an empty table";
}

// Word 12: trunc(f x 43,800 / (minutes x 60)), f 2 for a race and 1 for a
// sprint; a time of 0 or less gives 0, also for the HUD's average speed
// right after the clock restarts.
TEST_F(RaceFrameTest, StatisticsWordTwelve) {
  struct Case {
    int f;
    float minutes;
    int32_t want;
  } cases[] = {{2, 1.0f, 1460}, {1, 1.0f, 730}, {1, 0.5f, 1460}, {2, 3.0f, 486}, {2, 0.0f, 0}, {1, -0.5f, 0},
               {2, std::nanf(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(RaceSpeedWord(c.f, c.minutes), c.want) << c.f << " " << c.minutes;
  EXPECT_EQ(RaceAverage(100, 0.0f), 0.0f);
  EXPECT_EQ(RaceAverage(100, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(RaceAverage(60, 1.0f), 30.0f);
  // Through the frame: the clock restarted this instant, then behind it.
  Start(false);
  gVeloxa.racers[0].column = 200;
  for (int64_t ahead : {1, 3}) {
    SCOPED_TRACE(ahead);
    gRaceRun.startCounter = gTestCounter + ahead * kSecond;
    gRaceAverageSpeed = 99.0f;
    Frame();
    EXPECT_FLOAT_EQ(gRaceMinutes, static_cast<float>(1 - ahead) / 60.0f);
    EXPECT_EQ(gRaceAverageSpeed, 0.0f);
  }
}

// Who won and how: a race of racer 1 enters the table, an assisted one does
// not; the computer's win records nothing; with two people racer 2's win
// goes into seat 2. After the finish every pool fills to 20.
TEST_F(RaceFrameTest, ResultsByWinner) {
  struct Case {
    const char* what;
    int racer;
    uint32_t secondHuman, mode;
    int wantRank;
    bool seat1, seat2, best;
  } cases[] = {
      {"racer 1", 0, 0, 0, 0, true, false, true},
      {"assisted", 0, 0, 3, -1, true, false, true},
      {"the computer", 1, 0, 0, -1, false, false, false},
      {"racer 2, two people", 1, 1, 0, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(&Row(0), 0, sizeof(HighScoreEntry));
    Start(true, c.secondHuman);
    gVeloxa.specialKeyMode = c.mode;
    gVeloxa.assisted = 0;
    gGameWorld.inlineSeats[0].stats = PlayerStatsRecord{};
    gGameWorld.inlineSeats[1].stats = PlayerStatsRecord{};
    gVeloxa.pieceCount[5] = gVeloxa.pieceFloor[5] = 0;
    gVeloxa.trackBest = 1.0f;
    gRaceResultRank = -1;
    Frame();
    AtTheFarWall(c.racer);
    gVeloxa.racers[1 - c.racer].column = 300;
    Frame();
    ASSERT_EQ(gVeloxa.winner, c.racer + 1);
    EXPECT_EQ(gRaceResultRank, c.wantRank);
    EXPECT_EQ(gFrontEnd.racingNameDone, c.wantRank == 0 ? 0u : 1u);
    EXPECT_EQ(gGameWorld.inlineSeats[0].stats.landingSeconds > 0, c.seat1);
    EXPECT_EQ(gGameWorld.inlineSeats[1].stats.landingSeconds > 0, c.seat2);
    EXPECT_EQ(gVeloxa.trackBest > 1.0f, c.best);
    for (int p = 0; p < kRacePools; ++p) EXPECT_EQ(gVeloxa.pieceCount[p], 20) << p;
    EXPECT_EQ(gVeloxa.ballCount, 0);
  }
}

// A whole sprint headless from a fixed seed at speed factor 1: the computer
// drives racer 2 and racer 1 is left alone; the computer reaches the far
// wall and wins, and its win records nothing.
TEST_F(RaceFrameTest, AScriptedSprintRunsToAWinner) {
  Start(true);
  int frames = 0;
  while (gVeloxa.winner == 0 && frames < 30000) {
    Frame();
    ++frames;
  }
  ASSERT_EQ(gVeloxa.winner, 2) << "after " << frames << " frames";
  EXPECT_GT(gRaceMinutes, 0.0f);
  EXPECT_EQ(gGameWorld.inlineSeats[1].stats.landingSeconds, 0.0f);
  EXPECT_EQ(gVeloxa.racer[0].speed, 0.0f) << "racer 1 never moved off";
  Frame();
  screenshot::Shoot("veloxa-race-finish");
}

// The HUD from its art. Each racer's track-map marker is the marker sprite,
// 1.25 cells wide and a quarter cell high, racer 1's an eighth of a cell
// above the map line and racer 2's an eighth below it (the band they run in
// lies under the HUD line's texts), pointing the way its
// racer moves: frame 0 to the right, the mirrored frame 1 to the left. The
// speed gauge is the gauge sprite over racer 1's status box at (91, y + 1),
// 10 high, stretched to the speed's share of 67 at the top speed.
TEST_F(RaceFrameTest, HudMarkersAndGaugeComeFromTheirSprites) {
  // White as the game packs it (green in the upper five bits of its field).
  constexpr uint16_t kWhite = 0xFFDF, kBoxMode0 = 0xFFDF;
  const auto red = [](uint16_t p) { return p >> 11; };
  const auto green = [](uint16_t p) { return (p >> 6) & 31; };
  const auto at = testsupport::PixelAt;
  Start(false);
  ASSERT_EQ(gVeloxa.showP2, 0u);
  const int cs = gArena.cellSize;
  ASSERT_EQ(cs, 30);
  // An open stretch for both racers: nothing to run into this frame.
  for (int r = 1; r < gArena.rows - 1; ++r)
    for (int c = 21; c < 300; ++c) gArena.grid[r][c] = 0;
  for (float share : {1.0f, 0.5f}) {
    SCOPED_TRACE(share);
    gVeloxa.racers[0] = RacerSpot{60, 4, 0, 0};
    gVeloxa.racers[1] = RacerSpot{200, 6, 0, 0};
    RacerState& r1 = gVeloxa.racer[0];
    RacerState& r2 = gVeloxa.racer[1];
    r1.direction = r1.leg = 4;
    r2.direction = 3;
    r2.leg = 4;  // bouncing back
    r1.speed = r1.targetSpeed = std::trunc(static_cast<float>(gVeloxa.topSpeed) * share);
    r2.speed = r2.targetSpeed = 10.0f;
    r1.turboFuel = r1.speedReserve = 0;
    r1.powerFlags = 0;
    r1.boostState = 0;
    gVeloxa.specialKeyMode = 0;
    Frame();
    ASSERT_EQ(r1.direction, 4);
    ASSERT_EQ(r2.direction, 3);
    // The status box and the gauge over it (one view, an 11-row track).
    const int hudY = 600 / 2 - 15 + 150;
    const int width = std::min(static_cast<int>(67 * r1.speed / static_cast<float>(gVeloxa.topSpeed)), 67);
    ASSERT_GT(width, 10);
    EXPECT_EQ(at(92, hudY), kBoxMode0) << "the box above the gauge";
    EXPECT_EQ(at(92, hudY + 11), kBoxMode0) << "the box below the gauge: 10 high";
    EXPECT_GT(green(at(92, hudY + 1)), red(at(92, hudY + 1))) << "the gauge starts green";
    EXPECT_GT(green(at(92, hudY + 10)), red(at(92, hudY + 10)));
    EXPECT_GT(red(at(91 + width - 2, hudY + 5)), green(at(91 + width - 2, hudY + 5)))
        << "and is stretched to end red at the racer's speed";
    if (width < 58) {
      EXPECT_EQ(at(91 + width + 2, hudY + 5), kBoxMode0) << "no gauge past the speed";
    }
    // The markers, their band under what the HUD line shows (the average
    // speed of size 22 drawn 30 below it after the win reaches lowest).
    const int mw = cs * 5 / 4, mh = cs / 4;
    const int line = hudY + 30 + 22 + cs / 8 + mh;
    const int x1 = 800 * gVeloxa.racers[0].column / 1500, y1 = line - cs / 8 - mh;
    const int x2 = 800 * gVeloxa.racers[1].column / 1500, y2 = line + cs / 8;
    EXPECT_EQ(at(x1, y1), kWhite) << "racer 1's marker: its back edge";
    EXPECT_NE(at(x1 + mw - 1, y1), kWhite) << "pointing right";
    EXPECT_EQ(at(x1 + mw / 2, y1 + mh / 2), kWhite);
    EXPECT_NE(at(x1, y1 + mh), kWhite) << "a quarter cell high";
    EXPECT_NE(at(x2, y2), kWhite) << "racer 2's marker points left";
    EXPECT_EQ(at(x2 + mw - 1, y2), kWhite) << "racer 2's marker: its back edge";
    EXPECT_NE(at(x2 + mw - 1, y2 + mh), kWhite);
  }
}

// The HUD of a race in progress, for the README: both markers on the map
// line, racer 1's box with its turbo and reserve bars and the gauge over it.
TEST_F(RaceFrameTest, HudPicture) {
  Start(false);
  for (int r = 1; r < gArena.rows - 1; ++r)
    for (int c = 580; c < 660; ++c) gArena.grid[r][c] = 0;
  gVeloxa.racers[0] = RacerSpot{600, 4, 0, 15};
  gVeloxa.racers[1] = RacerSpot{612, 6, 0, 0};
  RacerState& r1 = gVeloxa.racer[0];
  RacerState& r2 = gVeloxa.racer[1];
  r1.viewX = r2.viewX = 596 * gArena.cellSize;
  r1.speed = r1.targetSpeed = 26.0f;
  r1.turboFuel = 24.0f;
  r1.speedReserve = 27.0f;
  r2.direction = 3;
  r2.speed = r2.targetSpeed = 12.0f;
  Frame();
  screenshot::Shoot("veloxa-race-hud");
}

// A 21-row track races at 30-pixel cells: its 21 rows run 630 pixels from
// the top of the screen, the bottom wall row partly below it.
TEST_F(RaceFrameTest, TwentyOneRowTracksRaceAtThirtyPixelCells) {
  const uint32_t saved = gFullScreenRace;
  gFullScreenRace = 1;
  gGameWorld.SelectGameType(66, 11);
  gFrontEnd.raceCategory = 0;
  gRaceFreshTrack = 0;
  gVeloxa.seed = 2026;
  gVeloxaFixedClock = 7;
  ASSERT_EQ(gGameWorld.BuildVeloxaTrack(), 1);
  gRaceRun.startCounter = gTestCounter;
  gRaceRun.pausedTicks = 0;
  gFullScreenRace = saved;
  ASSERT_EQ(gArena.rows, 21);
  Frame();
  Frame();
  EXPECT_EQ(gArena.cellSize, 30);
  EXPECT_EQ(gVeloxa.cellBase, 30);
  EXPECT_GT(gArena.rows * gArena.cellSize, 600);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
