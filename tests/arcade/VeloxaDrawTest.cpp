#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/Shell.h"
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
#include "tumblix/ShapeTemplates.h"

namespace {
namespace PEXMORA_UNITY_ID {

// The game started with the generated art; a Veloxa track picked and built
// through the start-game switch's call.
class VeloxaDrawTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testsupport::LinkGeneratedArt(true);
    ASSERT_EQ(InitGame(0), 1);
    gSpeedFactor = 1.0f;
    saved_ = std::make_unique<VeloxaRace>(gVeloxa);
  }
  void TearDown() override {
    gVeloxa = *saved_;
    gVeloxaFixedClock = -1;
    gFullScreenRace = 0;
    gRaceSpeedClass = 1;
    gArena.secondHuman = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  std::unique_ptr<VeloxaRace> saved_;
};

TEST_F(VeloxaDrawTest, APickedTrackIsBuiltAndDrawnFromTheStart) {
  struct Case {
    int track, category, rows;
    const char* shot;
    int laterColumn;  // a second view along the track
    uint32_t secondHuman;
  };
  const Case cases[] = {{0, 0, 11, "veloxa-tunnel-race", 300, 0}, {23, 3, 21, "veloxa-giant-tunnel", 600, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.track);
    gGameWorld.SelectGameType(66, k.track);
    gFrontEnd.raceCategory = k.category;
    gFullScreenRace = k.track >= 11 ? 1 : 0;
    gRaceSpeedClass = 3;
    gArena.secondHuman = k.secondHuman;
    gGameWorld.inlineSeats[1].computer = k.secondHuman;  // the opposite of what the build sets
    gVeloxa.newSeed = 0;
    gVeloxa.seed = 2026;
    gVeloxaFixedClock = 7;
    ASSERT_EQ(gGameWorld.BuildVeloxaTrack(), 1);
    EXPECT_EQ(gVeloxa.track, k.track);
    EXPECT_EQ(gArena.rows, k.rows);
    EXPECT_EQ(gVeloxa.raceClass, k.category >= 1 ? 1 : 0);
    EXPECT_EQ(gGameWorld.inlineSeats[0].active, 1u);
    EXPECT_EQ(gGameWorld.inlineSeats[1].active, 1u);
    EXPECT_EQ(gGameWorld.inlineSeats[0].computer, 0u);
    EXPECT_EQ(gGameWorld.inlineSeats[1].computer, k.secondHuman ? 0u : 1u);
    EXPECT_EQ(gVeloxa.baseSpeed, 25);  // the pick's speed class
    EXPECT_EQ(gVeloxa.topSpeed, 38);
    FillRectangle(0, 0, gBackBuffer->Width() - 1, gBackBuffer->Height() - 1, 0, gBackBuffer);
    ASSERT_EQ(gGameWorld.PlayVeloxa(), 1);
    screenshot::Shoot(k.shot);
    // The race frame shows racer 1's view from the start line: racer 1's
    // craft (its sprite, facing right) four cells into the view (one view: the track from y 150 on a
    // short track, from the top on a tall one).
    const int cs = gArena.cellSize;
    const int top = k.rows == 11 ? 150 : 0;
    const int craftY = top + gVeloxa.racers[0].row * cs + gVeloxa.racers[0].subY + cs / 2;
    const BOB& craft = gGameWorld.sideSprites.paddles[0];
    ASSERT_GT(craft.numFrames, 0);
    ASSERT_NE(craft.frames[0], nullptr);
    EXPECT_EQ(testsupport::PixelAt(4 * cs + cs / 2, craftY), craft.frames[0]->Row(10)[30]) << "the craft's sprite";
    // The track alone from column 20: the top wall's cell is drawn and the
    // racers' start cell (column 24) stays open.
    FillRectangle(0, 0, gBackBuffer->Width() - 1, gBackBuffer->Height() - 1, 0, gBackBuffer);
    DrawVeloxaTrack(nullptr, 20, 0, 20);
    EXPECT_NE(testsupport::PixelAt(cs / 2, 20 + cs / 2), 0);
    const int racerY = 20 + gVeloxa.racers[1].row * cs + cs / 2;
    EXPECT_EQ(testsupport::PixelAt(4 * cs + cs / 2, racerY), 0);
    EXPECT_EQ(gArena.grid[gVeloxa.racers[0].row][24], 0);
    EXPECT_EQ(gArena.grid[gVeloxa.racers[1].row][24], 0);
    FillRectangle(0, 0, gBackBuffer->Width() - 1, gBackBuffer->Height() - 1, 0, gBackBuffer);
    DrawVeloxaTrack(nullptr, k.laterColumn, 0, 20);
    screenshot::Shoot((std::string(k.shot) + "-later").c_str());
  }
}

// The pools are drawn as their gems; pools 2, 4 and 6 trail a streak behind
// the way they move, the others none.
TEST_F(VeloxaDrawTest, PoolsTwoFourAndSixDrawTrailsBehindTheirMotion) {
  gGameWorld.SelectGameType(66, 3);
  gVeloxa.newSeed = 0;
  gVeloxa.seed = 5;
  gVeloxaFixedClock = 7;
  ASSERT_EQ(gGameWorld.BuildVeloxaTrack(), 1);
  for (int r = 0; r < gArena.rows; ++r)
    for (int c = 100; c < 140; ++c) gArena.grid[r][c] = 0;
  const int cs = gArena.cellSize;
  gScreenRect = Rect{0, 0, gBackBuffer->Width(), gBackBuffer->Height()};
  struct Case {
    int pool, velocityX;
    bool trail;
  };
  const Case cases[] = {{2, 3, true}, {2, -3, true}, {4, 2, true}, {6, -4, true}, {1, 3, false}, {5, -3, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pool * 10 + k.velocityX);
    std::fill(std::begin(gVeloxa.pieceCount), std::end(gVeloxa.pieceCount), 0);
    gVeloxa.pieceCount[k.pool] = 1;
    RacePiece& p = gVeloxa.pieces[k.pool][0];
    p.column = 110;
    p.row = 4;
    p.subX = p.subY = 0;
    p.pieceVelocityX = k.velocityX;
    FillRectangle(0, 0, gBackBuffer->Width() - 1, gBackBuffer->Height() - 1, 0, gBackBuffer);
    ASSERT_EQ(DrawVeloxaTrack(nullptr, 100, 0, 0), 1);
    const int x = 10 * cs, y = 4 * cs;
    EXPECT_NE(testsupport::PixelAt(x + cs / 2, y + cs / 2), 0) << "the gem";
    const int behind = k.velocityX >= 0 ? x - cs / 2 : x + cs + 3;
    const int ahead = k.velocityX >= 0 ? x + cs + 3 : x - cs / 2;
    EXPECT_EQ(testsupport::PixelAt(behind, y + cs / 4) != 0, k.trail) << "behind";
    EXPECT_EQ(testsupport::PixelAt(ahead, y + cs / 4), 0) << "ahead";
  }
  // The ball list, drawn without trails: a listed ball shows its shape's
  // cells; the empty list of a race shows nothing.
  std::fill(std::begin(gVeloxa.pieceCount), std::end(gVeloxa.pieceCount), 0);
  gVeloxa.balls[0] = RacePiece{};
  gVeloxa.balls[0].column = 110;
  gVeloxa.balls[0].row = 3;
  gVeloxa.balls[0].kind = 0;
  int filled = 0;  // the shape's first filled cell
  while (gShapeTemplates[0][(filled / 4) * 16 + filled % 4] == 0) ++filled;
  const int bx = (10 + filled % 4) * cs + cs / 2, by = (3 + filled / 4) * cs + cs / 2;
  for (int count : {0, 1}) {
    gVeloxa.ballCount = count;
    FillRectangle(0, 0, gBackBuffer->Width() - 1, gBackBuffer->Height() - 1, 0, gBackBuffer);
    ASSERT_EQ(DrawVeloxaTrack(nullptr, 100, 0, 0), 1);
    EXPECT_EQ(testsupport::PixelAt(bx, by) != 0, count == 1) << count;
  }
  gVeloxa.ballCount = 0;
  // A picture: the stretch of a track with pieces (track 1 sets eight pool
  // counts) where most of them drift.
  gGameWorld.SelectGameType(66, 1);
  ASSERT_EQ(gGameWorld.BuildVeloxaTrack(), 1);
  const int shown = gBackBuffer->Width() / gArena.cellSize;
  int best = 20, most = -1;
  for (int first = 20; first + shown < kTrackColumns; first += 5) {
    int n = 0;
    for (int pool = 0; pool < kRacePools; ++pool)
      for (int i = 0; i < gVeloxa.pieceCount[pool]; ++i)
        n += gVeloxa.pieces[pool][i].column >= first && gVeloxa.pieces[pool][i].column < first + shown;
    if (n > most) most = n, best = first;
  }
  FillRectangle(0, 0, gBackBuffer->Width() - 1, gBackBuffer->Height() - 1, 0, gBackBuffer);
  ASSERT_EQ(DrawVeloxaTrack(nullptr, best, 0, 135), 1);
  screenshot::Shoot("veloxa-race-pieces");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
