#pragma once
// A Spindrel game started the way the main menu starts it, with the board
// and the falling cradle within reach of the tests.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/SideGameScreens.h"
#include "app/Statics.h"
#include "arcade/spindrel/SpindrelBoard.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "platform/Random.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/GameWorld.h"

extern int32_t gSpindrelSelection, gSpindrelScreenReset;

class SpindrelTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    if (withArt_) LinkArt();
    ASSERT_EQ(InitGame(0), 1);
    std::memset(gKeyState, 0, sizeof gKeyState);
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gSpeedFactor = 1.0f;
    gInputAction = -1;
    gFrontEnd.inGameMenuOpen = 0;
    // The main menu's Spindrel label.
    gArena.screenState = ScreenSpindrel;
    gGameWorld.SelectGameType(65, 0);
    gSpindrelPhase = 0;
    gSpindrelScreenReset = 1;
    gSpindrelSelection = 1;
  }
  void TearDown() override {
    std::memset(gKeyState, 0, sizeof gKeyState);
    gMouseButtons[0] = 0;
    gSpindrelPhase = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gInputAction = -1;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // The generated art beside the program, but for the picture named `left_out_`.
  void LinkArt() {
    testsupport::LinkGeneratedArt(true, leftOut_);
  }
  bool withArt_ = false;
  std::string leftOut_;

  static GameWorld& W() { return gGameWorld; }
  static Player& P() { return *gGameWorld.players[0]; }
  static PlayerStatsRecord& Stats() { return gGameWorld.seats[0]->stats; }
  static void PointAt(int x, int y) { testsupport::SetPointer(x, y); }
  static void ClickAt(int x, int y) { testsupport::ArmClickAt(x, y); }
  // Play in `mode`, from the start screen's "play" after a click on the mode.
  static void Play(int mode) {
    gSpindrelPhase = 0;
    ClickAt(30, 15 + 60 * mode);
    RunSpindrelBlock();
    gMouseButtons[0] = 0;
    ClickAt(352, 390);
    RunSpindrelBlock();
    gMouseButtons[0] = 0;
    ASSERT_EQ(gSpindrelPhase, 1u);
    ASSERT_EQ(gGameWorld.spindrelMode, mode);
  }
  static void ClearBoard() {
    for (int r = 0; r < 14; ++r)
      for (int c = 0; c < 7; ++c) {
        gArena.grid[r][c] = 0;
        gArena.cellFallOffsets[r][c] = 0;
      }
  }
  static Cradle C(int bottom, int top, int left, int right, int kind = 0) {
    Cradle c;
    c.sides[CradleBottom] = bottom;
    c.sides[CradleTop] = top;
    c.sides[CradleLeft] = left;
    c.sides[CradleRight] = right;
    c.kind = kind;
    return c;
  }
  static void Put(int r, int c, const Cradle& cradle) {
    gArena.grid[r][c] = 1;
    WriteCellCradle(r, c, cradle);
  }
  static int Count() {
    int n = 0;
    for (int r = 0; r < 14; ++r)
      for (int c = 0; c < 7; ++c) n += gArena.grid[r][c] != 0;
    return n;
  }
  // The falling cradle at a cell, resting there.
  static void Falling(int r, int c, const Cradle& cradle) {
    P().row = r;
    P().column = c;
    P().subX = P().subY = 0;
    P().cradle = cradle;
    P().hasShape = 1;
  }
  static void ZeroStats() { Stats() = PlayerStatsRecord{}; }
  static int KeyOf(int action) { return gGameWorld.seats[0]->bindings[action][0].code; }
};

// The same game with the generated art, the garbage cradle's picture left
// out.
class SpindrelArtTest : public SpindrelTest {
 protected:
  SpindrelArtTest() {
    withArt_ = true;
    leftOut_ = "g_cradle.bmp";
  }
};
