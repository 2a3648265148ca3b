// The Spindrel start screen through the Spindrel screen's frame: the title
// of the shown mode, the mode buttons, "play" and "exit", Esc handed on as
// F2, and the reset that shows and plays "clean up".
#include <memory>
#include <vector>

#include "options/MenuScreens.h"
#include "tests/arcade/SpindrelFixture.h"

namespace {

constexpr int kEsc = 0x01, kF2 = 0x3C;

std::vector<uint16_t> Region(const Surface& s, int left, int top, int right, int bottom) {
  std::vector<uint16_t> out;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) out.push_back(s.Row(y)[x]);
  return out;
}

}  // namespace

// The title is the shown mode's name at size 40, centred over 320..790 at
// y 3; a click on a mode shows it, plays it, picks its table and restarts
// the preview.
TEST_F(SpindrelTest, TheTitleFollowsTheClickedMode) {
  gUiScale = 1.0f;
  BitmapFont& font = gFrontEnd.font;
  for (int mode : {1, 0, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    if (mode != 1) {
      ClickAt(30, 15 + 60 * mode);
      RunSpindrelBlock();
      gMouseButtons[0] = 0;
    }
    W().seats[0]->stats.totalScore = 777;
    PointAt(700, 300);
    FillSurface(gBackBuffer, 0, nullptr);
    ASSERT_EQ(W().RunSpindrelStartScreen(), 0);
    const auto shown = Region(*gBackBuffer, 300, 0, 800, 50);
    FillSurface(gBackBuffer, 0, nullptr);
    const char* name = gMenuScreens.nameTable[160 + mode];
    font.DrawText(name, (470 - font.MeasureText(name, 40)) / 2 + 320, 3, 40, 1, 1, 0);
    EXPECT_EQ(shown, Region(*gBackBuffer, 300, 0, 800, 50));
    EXPECT_EQ(gSpindrelSelection, mode);
    EXPECT_EQ(W().spindrelMode, mode);
    EXPECT_EQ(gFrontEnd.miniTableIndex, static_cast<uint32_t>(mode));
    if (mode != 1) {
      EXPECT_EQ(W().seats[0]->stats.totalScore, 777) << "no restart without a click";
    }
  }
}

// A reopened screen shows "clean up" and also plays it: the mode, the table
// and the preview game follow the title.
TEST_F(SpindrelTest, AReopenedScreenPlaysWhatItShows) {
  Play(4);
  W().seats[0]->stats.totalScore = 5000;
  gSpindrelPhase = 0;
  PointAt(700, 300);
  RunSpindrelBlock();
  EXPECT_EQ(gSpindrelSelection, 1);
  EXPECT_EQ(W().spindrelMode, 1);
  EXPECT_EQ(gFrontEnd.miniTableIndex, 1u);
  EXPECT_EQ(W().seats[0]->stats.totalScore, 0);
  EXPECT_EQ(Count(), 12) << "the preview restarted with clean up's garbage";
  ClickAt(352, 390);
  RunSpindrelBlock();
  gMouseButtons[0] = 0;
  EXPECT_EQ(gSpindrelPhase, 1u);
  EXPECT_EQ(W().spindrelMode, 1);
}

// The hot rectangles of the mode names, "play" and "exit"; "play" answers
// once per click while the button stays down.
TEST_F(SpindrelTest, TheButtonsAnswerInTheirRectangles) {
  struct Case {
    const char* name;
    int x, y, result, mode;
  } cases[] = {
      {"play", 360, 395, 1, 1},         {"exit", 690, 395, 2, 1},       {"beginner", 100, 15, 0, 0},
      {"the masters", 200, 255, 0, 4},  {"between modes", 100, 40, 0, 1}, {"right of a mode", 240, 75, 0, 1},
      {"below play", 360, 430, 0, 1},   {"rules panel", 400, 500, 0, 1},
  };
  gUiScale = 1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gSpindrelScreenReset = 1;
    PointAt(700, 300);
    W().RunSpindrelStartScreen();
    ClickAt(c.x, c.y);
    EXPECT_EQ(W().RunSpindrelStartScreen(), c.result);
    EXPECT_EQ(W().spindrelMode, c.mode);
    EXPECT_EQ(W().RunSpindrelStartScreen(), 0) << "the click gate holds while the button stays down";
    gMouseButtons[0] = 0;
  }
}

// Esc does not leave by itself: it is handed on as F2, which the Spindrel
// screen takes as leaving.
TEST_F(SpindrelTest, EscIsHandedOnAsF2) {
  PointAt(700, 300);
  gKeyState[kEsc] = 0x80;
  EXPECT_EQ(W().RunSpindrelStartScreen(), 0);
  EXPECT_EQ(gKeyState[kEsc], 0);
  EXPECT_EQ(gKeyState[kF2], 0x80);
  gKeyState[kF2] = 0;
  gPadEscape = 1;
  EXPECT_EQ(W().RunSpindrelStartScreen(), 0);
  EXPECT_EQ(gPadEscape, 0u);
  EXPECT_EQ(gKeyState[kF2], 0x80);

  gKeyState[kF2] = 0;
  gKeyState[kEsc] = 0x80;
  gKeyReleased = 1;
  RunSpindrelBlock();
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
}
