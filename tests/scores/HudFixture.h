#pragma once
// A four-seat game on the solid skin, with the HUD drawn over it frame by
// frame as the play screen draws it: the pointer, its movement and the two
// mouse buttons are set by the test before each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Slider.h"
#include "engine/TextButton.h"
#include "options/MenuScreens.h"
#include "scores/Hud.h"
#include "scores/SessionTotals.h"
#include "tests/scores/HudText.h"
#include "tests/tumblix/FrameFixture.h"

// The HUD's state between frames as a run starts.
inline void ResetHudState() {
  gHudEditShown = 0;
  gHudEditTimer = 0.0f;
  gHudOptionsShown = 0;
  gHudOptionsTimer = 0.0f;
  gHudQuietTimer = 0.0f;
  std::fill(std::begin(gHudSliderFlash), std::end(gHudSliderFlash), 0.0f);
  gHudAllHidden = 0;
  gHudGrabbed = -1;
  gHudPressed = -2;
  gHudDragArmed = 1;
  gHudGridOn = 0;
  gHudMetrics = HudMetrics{80, 14, 135, 15, 0, 0, 9, 1.0f};
  gHudIconTimer = 0.0f;
  gSonavoxStripMode = 1;
  gArenaStripMode = 1;
  std::memset(gHudPanels, 0, sizeof gHudPanels);
  std::memset(gHudLook, 0, sizeof gHudLook);
}

class HudTest : public TumblixFrameTest {
 protected:
  void SetUp() override {
    TumblixFrameTest::SetUp();
    savedFrontEndArena_ = gFrontEnd.arena;
    gFrontEnd.arena = arena.get();
    gTitleShapesStyle = -1;
    ResetHudState();
    world.ResetHudLayout();
    gSessionScoring = ScoringDetails{};
    gFrontEnd.jukeboxOverlay = 0;
    gFrontEnd.arenaOptionsOpen = 0;
    gFrontEnd.scoringDetailsShown = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gInputAction = -1;
    gPauseStatsCard = -1;
    gPointerActivity = 0;
    gNoticeDuration = 0.0f;
    gSliderArrowsArmed = gSliderDragArmed = gSliderActive = 0;

    // Four seats: a person on the first, the computer on the others, each
    // with a shape falling.
    GameTypeSettings& s = *arena->settings;
    s.shapeCount = 4;
    s.humanSeats = 1;
    s.computerSeats = 3;
    s.hudLocked = 0;
    arena->columns = 26;
    arena->originX = (800 - arena->columns * arena->cellSize) / 2;
    arena->screenState = ScreenTumblixPlay;
    for (int i = 0; i < 4; ++i) {
      world.seats[i]->active = 1;
      world.seats[i]->computer = i > 0 ? 1 : 0;
      world.players[i]->spawnColumn = 6 * i + 1;
    }
    for (int f = 0; f < 3; ++f) Frame();
    Point(400, 300);
    Buttons(false, false);
    gMouseReleased = 1;
    gClickReady = 1;
  }
  void TearDown() override {
    gFrontEnd.ReleaseTitleShapes();
    gFrontEnd.arena = savedFrontEndArena_;
    gTitleShapesStyle = -1;
    std::memset(&gMouseState, 0, sizeof gMouseState);
    gFrontEnd.jukeboxOverlay = 0;
    gFrontEnd.arenaOptionsOpen = 0;
    gInputAction = -1;
    gPauseStatsCard = -1;
    gNoticeDuration = 0.0f;
    gSpeedFactor = 1.0f;
    ResetHudState();
    TumblixFrameTest::TearDown();
  }

 public:
  // The pointer at (x, y): the 5 x 5 hit box that every hover test uses is
  // centred on it, as the pointer step places it.
  static void Point(int x, int y) {
    gPointerX = x;
    gPointerY = y;
    gPointerBob.x = x - 2;
    gPointerBob.y = y - 2;
    gPointerBob.width = gPointerBob.height = 5;
  }
  static void Buttons(bool left, bool right) {
    gMouseButtons[0] = left ? 0x80 : 0;
    gMouseButtons[1] = right ? 0x80 : 0;
  }
 protected:
  // One HUD frame over the backdrop; `dx`, `dy` the mouse's movement in it.
  int Hud(int dx = 0, int dy = 0) {
    gBackBuffer->Fill(kBack, nullptr);
    gMouseState.x = dx;
    gMouseState.y = dy;
    const int result = world.RunHud();
    gMouseState.x = gMouseState.y = 0;
    return result;
  }
  // A frame in which the pointer moves: the "Game Options" panel and the
  // strips show, and the editors while the HUD is unlocked.
  int Wiggle() { return Hud(1, 0); }
  // A click of button 0 at (x, y): one frame with the button down (the
  // release latch set), then one frame with it up.
  void Click(int x, int y) {
    Point(x, y);
    gMouseReleased = 1;
    gClickReady = 1;
    Buttons(true, false);
    Hud(1, 0);
    Buttons(false, false);
    Hud();
  }

  Arena* savedFrontEndArena_ = nullptr;
};
