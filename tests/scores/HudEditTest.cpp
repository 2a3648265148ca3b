// The HUD's edit mode over a four-seat game: dragging panels onto the grid,
// the right-click toggle, the lock, the editors' toggles and sliders, and
// the grid overlay.
#include <gtest/gtest.h>

#include "engine/ColorTables.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "tests/scores/HudFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

const HudPanel& P(int i) { return gHudPanels[i]; }

class HudEditTest : public HudTest {
 protected:
  // Picks the panel up near its top-left corner (where no editor control
  // lies), moves the pointer to (x, y) over a few frames and lets go.
  void Drag(int panel, int x, int y) {
    Wiggle();
    ASSERT_TRUE(gHudEditShown);
    const HudPanel& p = P(panel);
    Point(p.x + 3, p.y + 3);
    gMouseReleased = 1;
    Buttons(true, false);
    Hud(1, 1);
    ASSERT_EQ(gHudGrabbed, panel);
    for (int f = 1; f <= 4; ++f) {
      Point(p.x + 3 + (x - p.x - 3) * f / 4, p.y + 3 + (y - p.y - 3) * f / 4);
      Hud(1, 1);
    }
    Buttons(false, false);
    Hud();
    EXPECT_EQ(gHudGrabbed, -1);
  }
};

// A dropped panel's top-left corner goes to the pointer snapped to the grid
// and is kept on the screen by its drop size: the larger of its record's
// size and its strip of preview boxes (or its live view).
TEST_F(HudEditTest, DroppedPanelsSnapToTheGridAndStayOnTheScreen) {
  struct Case {
    const char* what;
    int panel;
    int32_t grid;
    int idleShapes;  // shapes that no seat drives
    int x, y;        // where the pointer lets go
    int endX, endY;
  };
  const Case cases[] = {
      {"player 1 in the corner", kHudPlayer1, 5, 0, 798, 597, 727, 502},
      {"player 1, one idle shape", kHudPlayer1, 5, 1, 798, 597, 727, 502},
      {"player 1, three idle shapes", kHudPlayer1, 5, 3, 798, 597, 800 - 3 * 58, 502},
      {"player 1 on a grid of 7", kHudPlayer1, 7, 0, 103, 208, 105, 210},
      {"player 1 on a grid below 5", kHudPlayer1, 3, 0, 103, 208, 102, 207},
      {"player 1 on a grid of 0", kHudPlayer1, 0, 0, 103, 208, 103, 208},
      {"player 1 on a grid of -4", kHudPlayer1, -4, 0, 103, 208, 103, 208},
      {"the next shapes, stacked", kHudNextShape, 5, 0, 798, 597, 707, 600 - 117},
      {"the game stats with their editor", kHudGameStats, 10, 0, 798, 597, 800 - 175, 600 - 122},
      {"the game stats at the top left", kHudGameStats, 10, 0, 4, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.ResetHudLayout();
    gHudLook[kHudGridSize] = c.grid;
    arena->settings->computerSeats = 3 - c.idleShapes;
    for (int i = 0; i < 4; ++i) world.seats[i]->active = i < 4 - c.idleShapes ? 1 : 0;
    Drag(c.panel, c.x, c.y);
    EXPECT_EQ(P(c.panel).x, c.endX);
    EXPECT_EQ(P(c.panel).y, c.endY);
  }
}

// A player panel showing a live view drops by the size of its view.
TEST_F(HudEditTest, ALiveViewDropsByItsViewSize) {
  gHudPanels[kHudPlayer1].style = 1;
  gHudPanels[kHudPlayer1].viewRows = 10;
  gHudPanels[kHudPlayer1].viewColumns = 12;
  Drag(kHudPlayer1, 798, 597);
  EXPECT_EQ(P(kHudPlayer1).x, 800 - (12 * 13 + 6));
  EXPECT_EQ(P(kHudPlayer1).y, 600 - (10 * 13 + 6));
}

// While it is dragged a panel follows the pointer, not the offset at which
// it was picked up; the others stay.
TEST_F(HudEditTest, ADraggedPanelFollowsThePointer) {
  Wiggle();
  Point(P(kHudPlayer2).x + 5, P(kHudPlayer2).y + 5);
  gMouseReleased = 1;
  Buttons(true, false);
  Hud(1, 0);
  Point(300, 200);
  Hud(1, 0);
  EXPECT_EQ(P(kHudPlayer2).x, 300);
  EXPECT_EQ(P(kHudPlayer2).y, 200);
  EXPECT_EQ(P(kHudPlayer3).x, 640);
  // Holding B resets the layout in every frame; the dragged panel still
  // ends the frame at the pointer.
  gKeyState[0x30] = 0x80;
  Point(400, 250);
  Hud(1, 0);
  EXPECT_EQ(P(kHudPlayer2).x, 400);
  EXPECT_EQ(P(kHudPlayer2).y, 250);
  gKeyState[0x30] = 0;
  Buttons(false, false);
  Hud();
  EXPECT_EQ(gHudGrabbed, -1);
  EXPECT_EQ(P(kHudPlayer2).x, 400);
}

// A locked HUD, a press that began on another screen, a press on a slider
// and a press on a hovered button never move a panel.
TEST_F(HudEditTest, PressesThatMoveNoPanel) {
  auto pressAndMove = [&](int startX, int startY) {
    Point(startX, startY);
    gMouseReleased = 1;
    Buttons(true, false);
    Hud(1, 0);
    Point(400, 300);
    Hud(1, 0);
    Buttons(false, false);
    Hud();
  };
  const HudPanel& p = P(kHudPlayer1);

  arena->settings->hudLocked = 1;
  pressAndMove(p.x + 3, p.y + 3);
  EXPECT_EQ(P(kHudPlayer1).x, 30);
  arena->settings->hudLocked = 0;

  // The press began on a screen that takes presses of its own.
  Wiggle();
  Point(p.x + 3, p.y + 3);
  Buttons(true, false);
  gHudDragArmed = 0;
  gMouseReleased = 1;
  gBackBuffer->Fill(kBack, nullptr);
  gMouseState.x = 1;
  gHudDragArmed = 0;
  world.RunHud();
  EXPECT_EQ(gHudDragArmed, 0u);
  Point(400, 300);
  Hud(1, 0);
  EXPECT_EQ(P(kHudPlayer1).x, 30);
  Buttons(false, false);
  Hud();
  EXPECT_EQ(gHudDragArmed, 1u);

  // The size slider of player 1: the press changes the size and flashes
  // its value, and the panel stays.
  Wiggle();
  pressAndMove(p.x + 45, p.y + 25);
  EXPECT_NE(P(kHudPlayer1).size, 13);
  EXPECT_GT(gHudSliderFlash[0], 0.0f);
  EXPECT_EQ(P(kHudPlayer1).x, 30);

  // The "<Active>" button of player 2's editor.
  const HudPanel& q = P(kHudPlayer2);
  Wiggle();
  pressAndMove(q.x + 20, q.y + 67 + 15 + 5);
  EXPECT_EQ(P(kHudPlayer2).visible, 0u);
  EXPECT_EQ(P(kHudPlayer2).x, 560);
}

// A right click toggles the panel under the pointer, hidden or not, locked
// or not.
TEST_F(HudEditTest, ARightClickTogglesThePanelUnderThePointer) {
  for (int32_t locked : {0, 1}) {
    SCOPED_TRACE(locked);
    arena->settings->hudLocked = locked;
    gHudPanels[kHudOptions].visible = 0;
    Point(60, 200);  // inside the hidden "Game Options" panel, off the left edge
    gMouseReleased = 1;
    Buttons(false, true);
    Hud();
    Buttons(false, false);
    EXPECT_EQ(P(kHudOptions).visible, 1u);
    EXPECT_EQ(gMouseReleased, 0u);
    Hud();
    // Once per press: the latch is taken.
    Buttons(false, true);
    Hud();
    Buttons(false, false);
    EXPECT_EQ(P(kHudOptions).visible, 1u);
    gMouseReleased = 1;
    Buttons(false, true);
    Hud();
    Buttons(false, false);
    EXPECT_EQ(P(kHudOptions).visible, 0u);
  }
}

// The editors show hidden panels, so that their toggles can bring them back.
TEST_F(HudEditTest, EditorsBringHiddenPanelsBack) {
  struct Case {
    const char* what;
    int panel;
    int dx, dy;  // the toggle, from the panel's corner
  };
  const Case cases[] = {
      {"game stats", kHudGameStats, 20, 7 * 13 + 15 + 5},
      {"player 3", kHudPlayer3, 20, 67 + 15 + 5},
      {"next shape", kHudNextShape, 20, 15 + 70 + 5},
      {"inactive shapes", kHudInactive, 100, 62 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHudPanels[c.panel].visible = 0;
    Wiggle();
    Click(P(c.panel).x + c.dx, P(c.panel).y + c.dy);
    EXPECT_EQ(P(c.panel).visible, 1u);
  }
  // The other toggles: the grid, the strips' direction, the second strip.
  Wiggle();
  Click(P(kHudGameStats).x + 120, P(kHudGameStats).y + 7 * 13 + 15 + 5);
  EXPECT_EQ(gHudGridOn, 1u);
  Click(P(kHudNextShape).x + 20, P(kHudNextShape).y + 15 + 86 + 5);
  EXPECT_EQ(P(kHudNextShape).vertical, 0u);
  Click(P(kHudInactive).x + 20, P(kHudInactive).y + 62 + 5);
  EXPECT_EQ(P(kHudInactive).vertical, 1u);
  Click(P(kHudNextShape).x + 20, P(kHudNextShape).y + 15 + 54 + 5);
  EXPECT_EQ(gHudLook[kHudSecondStrip], 1);
}

// The grid overlay: lines every grid size pixels in the line colour, only
// while the grid is on and at least 5 pixels wide.
TEST_F(HudEditTest, TheGridOverlay) {
  gHudLook[kHudLineColor] = 2;  // red
  // A line drawn at alpha 255 over the backdrop.
  const uint16_t red = BlendPixel565(kBack, ColorIndexTo565(2), 255);
  gHudGridOn = 1;
  gHudLook[kHudGridSize] = 20;
  Hud();
  EXPECT_EQ(Screen(300, 411), red);  // a vertical line at x = 300
  EXPECT_EQ(Screen(311, 420), red);  // a horizontal line at y = 420
  EXPECT_EQ(Screen(310, 410), kBack);
  gHudLook[kHudGridSize] = 4;
  Hud();
  EXPECT_EQ(Screen(300, 411), kBack);
  gHudLook[kHudGridSize] = 20;
  gHudGridOn = 0;
  Hud();
  EXPECT_EQ(Screen(300, 411), kBack);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
