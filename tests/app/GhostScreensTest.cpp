// The ghost shapes on the screen, after a real start-up: a Blitz game's
// ghosts and a mentor game's hints are drawn half see-through over what lies
// under them, each cell of their shape where the shape stands. With
// PEXMORA_SCREENSHOT_DIR set the test also writes the whole frame of each
// game there as a 24-bit BMP (the pictures of the README).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"

namespace {
namespace PEXMORA_UNITY_ID {

class GhostScreensTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The generated art beside the program: the real block skins.
    testsupport::LinkGeneratedArt(true);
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

  // Plays the game of the entry until `ready` holds; false when it never
  // does. With `assisted` the person's shapes are steered by the computer,
  // as with Smart Rotate; without, they fall where they come in.
  template <class Ready>
  static bool PlayUntil(int entry, bool assisted, Ready ready) {
    GameTypeSettings& s = *gArena.settings;
    s.smartRotate = assisted ? 1 : 0;
    s.smartRotateTime = 1.0e9f;
    s.smartRotateHoldTime = 0.0f;
    gGameWorld.SelectGameType(entry, 0);
    gArena.screenState = ScreenTumblixPlay;
    RunFrame();
    // Each frame on a black page, as the program's frame draws it.
    for (int f = 0; f < 3000 && gArena.screenState == ScreenTumblixPlay; ++f) {
      gSpeedFactor = 1.0f;
      FillSurface(gBackBuffer, 0, nullptr);
      RunScreenDispatch();
      if (f > 300 && ready()) return true;
    }
    return false;
  }
  // Every filled cell of the ghost lies inside the arena on the screen.
  static bool OnScreen(const Player& ghost) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        if (!ghost.cells[r * 4 + c]) continue;
        int x = 0, y = 0;
        ghost.GetCellScreenPos(&x, &y, r, c);
        if (y < gArena.originY || y > 580 || x < gArena.originX) return false;
      }
    return true;
  }

  // Each filled cell of the ghost, drawn alone over black and over white,
  // shows half of what lies under it: the two pictures differ by half of
  // white in every colour field (an opaque cell would not differ at all, an
  // empty one by the whole of white).
  static void ExpectDrawnHalfSeeThrough(Player& ghost) {
    Surface* saved = gBackBuffer;
    Surface* canvas[2] = {CreateOffscreenSurface(800, 600, kSystemMemory, 0),
                          CreateOffscreenSurface(800, 600, kSystemMemory, 0)};
    ASSERT_NE(canvas[0], nullptr);
    ASSERT_NE(canvas[1], nullptr);
    for (int i = 0; i < 2; ++i) {
      canvas[i]->Fill(i == 0 ? 0x0000 : 0xFFFF, nullptr);
      gBackBuffer = canvas[i];
      ghost.DrawShape(canvas[i], 0, 0, 0);
    }
    gBackBuffer = saved;
    const int cs = ghost.CellSize();
    int checked = 0, halfSeen = 0;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        if (!ghost.cells[r * 4 + c]) continue;
        int x = 0, y = 0;
        ghost.GetCellScreenPos(&x, &y, r, c);
        x += ghost.pixelX + cs / 2;
        y += ghost.pixelY + cs / 2;
        if (x < 0 || y < 0 || x >= 800 || y >= 600) continue;
        ++checked;
        const uint16_t b = canvas[0]->Row(y)[x], w = canvas[1]->Row(y)[x];
        const int dr = (w >> 11) - (b >> 11), dg = ((w >> 5) & 63) - ((b >> 5) & 63), db = (w & 31) - (b & 31);
        if (dr == 15 && dg == 31 && db == 15) ++halfSeen;
      }
    ReleaseSurface(canvas[0]);
    ReleaseSurface(canvas[1]);
    EXPECT_GT(checked, 0);
    EXPECT_EQ(halfSeen, checked);
  }

  // The frame just drawn, when screenshots are asked for.
  static void Shoot(const char* name) { screenshot::Shoot(name); }
};

TEST_F(GhostScreensTest, BlitzGhostsFallHalfSeeThroughAboveTheirPlaces) {
  Player& shape = *gGameWorld.players[0];
  // The moment the four ghosts are on their way down, half of them low.
  auto falling = [&] {
    if (shape.ghostState != 1 || shape.ghostCount < 4 || !shape.ghostsShown) return false;
    for (int k = 0; k < 4; ++k)
      if (!shape.ghosts[k]->hasShape || shape.ghosts[k]->row < shape.row + 8 || !OnScreen(*shape.ghosts[k]))
        return false;
    return true;
  };
  ASSERT_TRUE(PlayUntil(2, true, falling));
  for (int k = 0; k < shape.ghostCount; ++k) ExpectDrawnHalfSeeThrough(*shape.ghosts[k]);
  Shoot("blitz-ghosts");
}

TEST_F(GhostScreensTest, MentorHintsRestHalfSeeThroughWhereTheShapeCouldLand) {
  Player& shape = *gGameWorld.players[0];
  auto resting = [&] {
    if (shape.mentorState != 1 || shape.ghostCount < 2 || !shape.ghostsShown) return false;
    for (int k = 0; k < 2; ++k)
      if (shape.ghosts[k]->CanMove(MoveDown, 1, 0) != kMoveBlocked || !OnScreen(*shape.ghosts[k])) return false;
    int x = 0, y = 0;
    shape.GetCellScreenPos(&x, &y, 0, 0);
    return y > gArena.originY + 40 && y < 300;  // the shape itself in view, well above its hints
  };
  ASSERT_TRUE(PlayUntil(11, false, resting));
  for (int k = 0; k < shape.ghostCount; ++k) ExpectDrawnHalfSeeThrough(*shape.ghosts[k]);
  Shoot("mentor-hints");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
