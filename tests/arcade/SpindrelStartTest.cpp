// The Spindrel start screen through the Spindrel screen's frame: the title
// of the shown mode, the mode buttons, "play" and "exit", Esc handed on as
// F2, and the reset that shows and plays "clean up".
#include <algorithm>
#include <memory>
#include <vector>

#include "options/MenuScreens.h"
#include "tests/app/Screenshot.h"
#include "tests/arcade/SpindrelFixture.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kEsc = 0x01, kF2 = 0x3C;

std::vector<uint16_t> Region(const Surface& s, int left, int top, int right, int bottom) {
  std::vector<uint16_t> out;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) out.push_back(s.Row(y)[x]);
  return out;
}

// The button picture is tiled behind everything; the title is the shown
// mode's name at size 40, centred over 320..790 at y 3; a click on a mode shows it, plays it, picks its table and restarts
// the preview.
TEST_F(SpindrelArtTest, TheTitleFollowsTheClickedMode) {
  gUiScale = 1.0f;
  BitmapFont& font = gFrontEnd.font;
  for (int i = 0; i < 120; ++i) RunSpindrelBlock();
  screenshot::Shoot("spindrel-start");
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
    // The same title over the button picture tiled from (0, 0).
    ASSERT_NE(gFrontEnd.textBackdrop.state, 0u);
    FillWithTilesAt(&gFrontEnd.textBackdrop, gBackBuffer, 800, 600, 0, 0, 0);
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
  for (int i = 0; i < 60; ++i) RunSpindrelBlock();
  screenshot::Shoot("spindrel-start-the-masters");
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

// The modes answer on their panels, "play" and "exit" on their words, each
// where it is drawn; "play" answers once per click while the button stays
// down.
TEST_F(SpindrelTest, TheButtonsAnswerInTheirRectangles) {
  struct Case {
    const char* name;
    int x, y, result, mode;
  } cases[] = {
      {"play", 360, 395, 1, 1},         {"exit", 690, 395, 2, 1},       {"beginner", 100, 15, 0, 0},
      {"the masters", 200, 255, 0, 4},  {"between modes", 100, 50, 0, 1}, {"right of a mode", 300, 75, 0, 1},
      {"a mode's panel, left of its name", 16, 75, 0, 1},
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

// The rules: the 19 general lines at x 10 from y 300 every 15, size 15, and
// the shown mode's lines at x 340 from y 455 every 20, size 16. A line is
// on the screen when drawing it again over the screen changes nothing.
TEST_F(SpindrelArtTest, TheRulesOfTheGameAndOfTheShownMode) {
  const char* general[] = {
      "the game peice is called a",      "cradle and is made up of 4",      "colored sides. connect 3 sides",
      "of the cradle to matching ",      "colors, to erase the matching",   "cradles. to rotate the colors",
      "hit the up key, to move the",     "cradle hit the right, left, and", "drop key. you can swap the",
      "2 side colors by hitting the",    "switch key. white colors are",    "neutral and will match with",
      "any color. black and blue",       "cradles are chain reaction ",     "cradles and if you destroy ",
      "one of these cradles a chain ",   "reaction will be started that",   "will destroy any cradles with",
      "1 or more matching colors.",
  };
  const std::vector<const char*> modes[5] = {
      {"beginner will start off with a low number", "colors that will make up the cradle, and",
       "as you erase the cradles the number of", "colors will be increasing."},
      {"the goal of clean up is to erase all of the", "garbage cradles. the garbage cradles are",
       "the cradles that are not white. when you ", "erase all of the garbage cradles, you will  ",
       "move to the next level. "},
      {"upto2 will pick out only 2 colors to make", "the cradle. as you erase the cradles, the",
       "number of colors will increase, but the", "cradle will still only be made up of up ", "to two different colors. "},
      {"spindrel starts off with 5 colors, that", "the sides of the cradle can be, and as",
       "you erase the cradles the number of", "colors will increase."},
      {"the masters starts off with 5 colors, that", "the sides of the cradle can be, and as you",
       "erase the cradles the number of colors", "will increase. but what makes the masters",
       "different is that you must have all 4 sides", "of the cradles matching to erase them."},
  };
  gUiScale = 1.0f;
  BitmapFont& font = gFrontEnd.font;
  const auto onScreen = [&](const char* text, int x, int y, int size) {
    const std::vector<uint16_t> before(gBackBuffer->Pixels(), gBackBuffer->Pixels() + 800 * 600);
    font.DrawText(text, x, y, size, 1, 1, 0);
    const bool same = std::equal(before.begin(), before.end(), gBackBuffer->Pixels());
    std::copy(before.begin(), before.end(), gBackBuffer->Pixels());
    return same;
  };
  for (int mode = 0; mode < 5; ++mode) {
    SCOPED_TRACE(mode);
    ClickAt(30, 15 + 60 * mode);
    W().RunSpindrelStartScreen();
    gMouseButtons[0] = 0;
    PointAt(790, 590);
    FillSurface(gBackBuffer, 0, nullptr);
    W().RunSpindrelStartScreen();
    for (int i = 0; i < 19; ++i) EXPECT_TRUE(onScreen(general[i], 10, 300 + 15 * i, 15)) << general[i];
    for (size_t i = 0; i < modes[mode].size(); ++i) {
      EXPECT_TRUE(onScreen(modes[mode][i], 340, 455 + 20 * static_cast<int>(i), 16)) << modes[mode][i];
    }
    // Another mode's first line is not there.
    EXPECT_FALSE(onScreen(modes[(mode + 1) % 5][0], 340, 455, 16));
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
