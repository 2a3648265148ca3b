// The pause screen through whole frames of the program: P pauses a running
// game, the game goes on moving under the pause screen, and P, Esc or a
// click on a "continue" button bring back the game exactly as it was left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/AlphaBlit.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::Frames;
using testsupport::HoldKey;
using testsupport::HoldKeyForFrame;
using testsupport::MouseBy;
using testsupport::At;
using testsupport::kNoButton;
using testsupport::kLeftButton;

constexpr int kEsc = 0x01, kP = 0x19;

// What the player would see again after a pause.
struct GameState {
  std::vector<int32_t> grid;
  int32_t score[4], landings[4], rows[4], columns[4];
  uint32_t active[4], hasShape[4];
  bool operator==(const GameState& o) const {
    return grid == o.grid && std::memcmp(score, o.score, sizeof score) == 0 &&
           std::memcmp(landings, o.landings, sizeof landings) == 0 &&
           std::memcmp(rows, o.rows, sizeof rows) == 0 &&
           std::memcmp(columns, o.columns, sizeof columns) == 0 &&
           std::memcmp(active, o.active, sizeof active) == 0 &&
           std::memcmp(hasShape, o.hasShape, sizeof hasShape) == 0;
  }
};

// The game after the first frame back is the game that was left: the same
// grid, seats and scores, the shapes where they were (no fall at speed 0; a
// shape the computer helps steer may take its one sideways step of the frame).
void ExpectResumedAsLeft(const GameState& resumed, const GameState& left) {
  EXPECT_EQ(resumed.grid, left.grid);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(resumed.score[k], left.score[k]) << k;
    EXPECT_EQ(resumed.landings[k], left.landings[k]) << k;
    EXPECT_EQ(resumed.active[k], left.active[k]) << k;
    EXPECT_EQ(resumed.hasShape[k], left.hasShape[k]) << k;
    EXPECT_EQ(resumed.rows[k], left.rows[k]) << k;
    // Columns count modulo the arena's: a shape's column may lie past the
    // seam of the wrapping arena.
    const int n = gArena.PlayColumns();
    const int step = ((resumed.columns[k] - left.columns[k]) % n + n) % n;
    EXPECT_TRUE(step <= 1 || step == n - 1) << k << ": " << left.columns[k] << " -> " << resumed.columns[k];
  }
}

GameState Capture() {
  GameState s{};
  for (int r = 0; r < gArena.rows; ++r)
    s.grid.insert(s.grid.end(), gArena.grid[r], gArena.grid[r] + gArena.columns);
  for (int k = 0; k < 4; ++k) {
    const PlayerSeat& seat = *gGameWorld.seats[k];
    const Player& p = *gGameWorld.players[k];
    s.score[k] = seat.stats.totalScore;
    s.landings[k] = seat.stats.landings;
    s.active[k] = seat.active;
    s.rows[k] = p.row;
    s.columns[k] = p.column;
    s.hasShape[k] = p.hasShape;
  }
  return s;
}

class PauseScreenTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(4), 1);
    // A stack to keep, and scores to keep.
    for (int c = 0; c < gArena.columns - 1; ++c) gArena.grid[gArena.rows - 1][c] = 1 + (c % 7) * 16;
    for (int k = 0; k < 4; ++k) gGameWorld.seats[k]->stats.totalScore = 100 * (k + 1);
    gGameWorld.SaveOrLoadLevelState(2, 0);
    gGameWorld.levelSaved = 1;
    Frames(5);
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // Pauses with P and lets the game run on under the pause screen until it
  // has changed; what was left when P was pressed.
  GameState PauseAndLetItRun() {
    HoldKeyForFrame(kP);
    const GameState left = Capture();
    EXPECT_EQ(gArena.screenState, ScreenLevelEditor);
    // Faster falls, so that the game under the pause screen moves on.
    gArena.settings->activeSpeed = 12.0f;
    for (int i = 0; i < 400 && Capture() == left; ++i) RunFrame();
    EXPECT_FALSE(Capture() == left) << "the game under the pause screen never moved";
    EXPECT_EQ(gArena.screenState, ScreenLevelEditor);
    return left;
  }
};

TEST_F(PauseScreenTest, PThenPResumesTheGameAsItWasLeft) {
  const GameState left = PauseAndLetItRun();
  HoldKeyForFrame(kP);  // the pause screen takes P: play from the next frame
  EXPECT_EQ(gArena.screenState, ScreenTumblixPlay);
  gArena.settings->activeSpeed = 0.0f;  // the resumed frame moves nothing
  RunFrame();
  EXPECT_EQ(gArena.screenState, ScreenTumblixPlay);
  ExpectResumedAsLeft(Capture(), left);
  // The game is the player's again: no longer run by the computer, and the
  // first player's keys move the shape.
  EXPECT_EQ(gGameWorld.playLeft, 0u);
  Player& p = *gGameWorld.players[0];
  const int column = p.column;
  HoldKey(0xCD);  // player 1's right arrow
  Frames(12);
  HoldKey(0);
  EXPECT_GT(p.column, column);
}

TEST_F(PauseScreenTest, EscOrAClickOnAContinueButtonResumesToo) {
  for (const bool click : {false, true}) {
    const GameState left = PauseAndLetItRun();
    if (click) {
      At(100, 577);  // over the left button
      ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
      MouseBy(0, 0, kLeftButton);
      RunFrame();
      MouseBy(0, 0, kNoButton);
    } else {
      HoldKeyForFrame(kEsc);
    }
    EXPECT_EQ(gArena.screenState, ScreenTumblixPlay) << click;
    gArena.settings->activeSpeed = 0.0f;
    RunFrame();
    SCOPED_TRACE(click ? "click" : "Esc");
    ExpectResumedAsLeft(Capture(), left);
  }
}

TEST_F(PauseScreenTest, ThePauseScreenDrawsItsContinueButtons) {
  const int32_t method = gAlphaBlitMethod;
  gAlphaBlitMethod = kAlphaBlend;  // the plain blend, whatever the game type chose
  HoldKeyForFrame(kP);
  RunFrame();
  gAlphaBlitMethod = method;
  ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
  // Inside the left button, below its text: the cyan sprite blended over the
  // picture.
  const uint16_t inside = testsupport::PixelAt(100, 585);
  EXPECT_GT((inside >> 5) & 63, 20) << std::hex << inside;
  EXPECT_GT(inside & 31, 10) << std::hex << inside;
  // The frame bars in the arena's frame colour, both buttons.
  const Arena& a = gArena;
  const int r = static_cast<int>(a.frameColor[0] * 31) & 31, g = (static_cast<int>(a.frameColor[1] * 31) << 1) & 63,
            b = static_cast<int>(a.frameColor[2] * 31) & 31;
  // Opaque bars: the blend at alpha 255 leaves nothing of the picture under them.
  const uint16_t frame = BlendPixel565(0, static_cast<uint16_t>((r << 11) | (g << 5) | b), 255);
  EXPECT_EQ(testsupport::PixelAt(100, 570), frame);
  EXPECT_EQ(testsupport::PixelAt(640, 587), frame);  // (the HUD's strips lie further right)
  EXPECT_EQ(testsupport::PixelAt(785, 575), frame);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
