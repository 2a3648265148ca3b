// The help screens through the program's frames: the instructions page and
// its topics, the how-to-play screen with its panels, the getting-started
// tutorial over a never-ending game, and the manual over the main menu and
// the race; every text line inside its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HelpPages.h"
#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "jukebox/JukeboxPanel.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/app/PageText.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/GameModes.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

using testsupport::HoldKeys;

constexpr uint8_t kEsc = 0x01;

struct Point {
  int x, y;
};
constexpr Point kAway{790, 300};

class HelpScreensTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The generated art beside the program: fonts, panels and sprites.
    testsupport::LinkGeneratedArt(true);
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.clearTransitions = false, .pointerX = kAway.x, .pointerY = kAway.y}));
    // The start-up song's title notice would cover the page's title row.
    gJukeboxTitleRefresh = 0;
    gSongNoticeRequest = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.gettingStartedOn = 0;
    gFrontEnd.manualOpen = 0;
    gFrontEnd.manualClosing = 0;
    gInstructionsReset = 1;
    gMainMenuButton = 0;
    // The pointer places the hover and click box, as on every menu screen.
    gPadPointerActive = 1;
    gGettingStartedPage = 0;
    gGameMenuTourPage = 0;
    gArena.screenState = ScreenMainMenu;
    NoTransitions();
    RunFrame();
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gFrontEnd.gettingStartedOn = 0;
    gFrontEnd.manualOpen = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void NoTransitions() {
    gTransitionActive = 0;
    gTransitionRequest = 0;
  }
  static void Mouse(Point p, bool left) { testsupport::MouseTo(p.x, p.y, testsupport::Left(left)); }
  // The pointer moves there, then the left button goes down for a frame.
  static void Click(Point p) {
    testsupport::TapAt(p.x, p.y);
    NoTransitions();
  }
  // The instructions page, one frame in.
  static void OpenInstructions() {
    gArena.screenState = ScreenInstructions;
    RunFrame();
    NoTransitions();
  }
  // The manual opened at a page over the screen, grown until its bottom edge is done.
  static void OpenManualGrown(int page) {
    OpenManual(page);
    for (int i = 0; i < 5000 && !gFrontEnd.manualFrame.items[3]->done; ++i) RunFrame();
    ASSERT_EQ(gFrontEnd.manualFrame.items[3]->done, 1u);
    RunFrame();
  }
};

// The first visit starts at "start screen" and fills the fifteen hot keys;
// the hot-key topic draws them, the last row at y 450.
TEST_F(HelpScreensTest, FirstVisitShowsTheStartScreenTopicAndTheHotKeyTable) {
  OpenInstructions();
  ASSERT_EQ(gArena.screenState, ScreenInstructions);
  EXPECT_EQ(gInstructionsTopic, 0);
  EXPECT_EQ(gInstructionsReset, 0u);
  BitmapFont& f = gFrontEnd.font;
  const int w = f.MeasureText("start screen", 37);
  EXPECT_TRUE(GlyphsShown([&] { f.DrawText("start screen", 305 + (480 - w) / 2, 6, 37, 1, 1, 0); }));
  for (int r = 0; r < 15; ++r) {
    EXPECT_STREQ(gMenuScreens.nameTable[170 + r], kInstructionKeys[r][0]) << r;
    EXPECT_STREQ(gMenuScreens.nameTable[190 + r], kInstructionKeys[r][1]) << r;
  }
  const int hw = f.MeasureText("hot keys", 23);
  Click({35 + (220 - hw) / 2 + 5, 90 + 55 * 5 + 5});
  ASSERT_EQ(gInstructionsTopic, 5);
  EXPECT_TRUE(GlyphsShown([&] { f.DrawWrapped("ctrl q", 330, 450, 20, 200, 1); }));
  EXPECT_TRUE(GlyphsShown([&] { f.DrawWrapped("quit to windows", 510, 450, 18, 280, 1); }));
  EXPECT_TRUE(GlyphsShown([&] { f.DrawWrapped("esc", 330, 100, 20, 200, 1); }));
}

// The main menu's button value 4 opens the Tumblix topic and becomes 1;
// "exit" goes back to the main menu and the next visit starts over.
TEST_F(HelpScreensTest, ButtonValueFourOpensTumblixAndExitStartsOver) {
  gMainMenuButton = 4;
  OpenInstructions();
  EXPECT_EQ(gInstructionsTopic, 2);
  EXPECT_EQ(gMainMenuButton, 1);
  Click({185, 565});
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gInstructionsReset, 1u);
  OpenInstructions();
  EXPECT_EQ(gInstructionsTopic, 0);
}

// The Tumblix topic's two buttons start the how-to-play screen or the
// tutorial, without arming the page's reset.
TEST_F(HelpScreensTest, TumblixTopicStartsHowToPlayOrGettingStarted) {
  struct Case {
    const char* name;
    Point at;
    uint32_t screen;
  };
  const Case cases[] = {{"how to play", {360, 505}, ScreenHowToPlay},
                        {"getting started", {550, 505}, ScreenTumblixPlay}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gArena.screenState = ScreenMainMenu;
    gFrontEnd.gettingStartedOn = 0;
    gPadPointerActive = 1;
    gMainMenuButton = 4;
    gInstructionsReset = 1;
    OpenInstructions();
    ASSERT_EQ(gInstructionsTopic, 2);
    Mouse(c.at, false);
    RunFrame();
    Mouse(c.at, true);
    RunFrame();
    Mouse(kAway, false);
    EXPECT_EQ(gArena.screenState, c.screen);
    EXPECT_EQ(gInstructionsReset, 0u);
    if (c.screen == ScreenHowToPlay) {
      EXPECT_EQ(gPadPointerActive, 0u);
      ASSERT_NE(gGameWorld.currentMode, nullptr);
      EXPECT_EQ(gGameWorld.currentMode, &gGameWorld.modeRecords[ModeRecordSlot(9)]);
      EXPECT_EQ(gFrontEnd.gettingStartedOn, 0u);
    } else {
      EXPECT_EQ(gFrontEnd.gettingStartedOn, 1u);
      EXPECT_EQ(gFrontEnd.selectedGameType, 9u);
      EXPECT_EQ(gArena.settings->neverEndingMode, 1);
    }
  }
}

// Esc on the how-to-play screen goes back to the main menu with the
// controller pointer on, and the menu answers the next click.
TEST_F(HelpScreensTest, EscFromHowToPlayLeavesThePointerOnAndTheMenuAnswers) {
  gArena.screenState = ScreenMainMenu;
  gMainMenuButton = 4;
  OpenInstructions();
  Click({360, 505});
  ASSERT_EQ(gArena.screenState, ScreenHowToPlay);
  for (int i = 0; i < 3; ++i) RunFrame();
  HoldKeys({kEsc});
  RunFrame();
  HoldKeys({});
  EXPECT_EQ(gArena.screenState, ScreenMainMenu);
  EXPECT_EQ(gPadPointerActive, 1u);
  NoTransitions();
  RunFrame();
  // "tumblix" on the main menu (label image 1) answers its click.
  const TextImage* label = gMenuScreens.bitmapFont.images[1];
  ASSERT_NE(label, nullptr);
  Click({label->x + label->width / 2, label->y + label->height / 2});
  EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
  EXPECT_EQ(gPadPointerActive, 1u);
}

// On screen 27 the panel is the current stage's game type's; practice and
// classic stages and a stage outside the record show none.
TEST_F(HelpScreensTest, HowToPlayShowsTheStagePanel) {
  gGameWorld.SelectGameType(34, 9);
  gArena.screenState = ScreenHowToPlay;
  RunFrame();
  GameModeRecord* mode = gGameWorld.currentMode;
  ASSERT_NE(mode, nullptr);
  BitmapFont& f = gFrontEnd.font;
  struct Case {
    int32_t stage;
    int32_t gameType;
    const char* title;  // null: no panel
  };
  const Case cases[] = {{0, 2, "blitz "}, {1, 11, "mentor"}, {0, 0, nullptr}, {0, 8, nullptr},
                        {500, 2, nullptr}, {-3, 2, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameType);
    SCOPED_TRACE(c.stage);
    mode->stage = c.stage;
    if (c.stage >= 0 && c.stage < 35) mode->firstPass[c.stage] = c.gameType;
    for (const char* title : {"blitz ", "mentor"}) {
      const bool expected = c.title && std::strcmp(c.title, title) == 0;
      const bool valid = c.stage >= 0 && c.stage < 35;
      if (valid) EXPECT_EQ(CurrentStageGameType(), c.gameType);
      else EXPECT_EQ(CurrentStageGameType(), -1);
      FillSurface(gBackBuffer, 0, nullptr);
      gFrontEnd.ShowGettingStarted(CurrentStageGameType());
      EXPECT_EQ(GlyphsShown([&] { f.DrawText(title, 15, 15, 20, 1, 1, 0); }), expected) << title;
    }
    mode->stage = 0;
  }
}

// Start values without a panel draw nothing; with one, the panel's title.
TEST_F(HelpScreensTest, PanelsByStartValue) {
  for (int value = -2; value <= 125; ++value) {
    if (value == 120) continue;
    const bool none = value <= 0 || value == 8 || value == 17 || value == 32 || value >= 35;
    FillSurface(gBackBuffer, 0, nullptr);
    gFrontEnd.ShowGettingStarted(value);
    bool drawn = false;
    for (int y = 0; y < 600 && !drawn; ++y) {
      for (int x = 0; x < 800 && !drawn; ++x) drawn = gBackBuffer->Row(y)[x] != 0;
    }
    EXPECT_EQ(drawn, !none) << value;
    EXPECT_EQ(HowToPlayPanel(value) != nullptr, !none) << value;
  }
}

// The line counts and box heights of the panels as the game draws them.
TEST_F(HelpScreensTest, PanelLineCountsAndBoxes) {
  struct Case {
    int value, cells, lines, size;
  };
  const Case cases[] = {
      {1, 12, 7, 17},  {2, 11, 7, 18},  {3, 8, 4, 18},   {4, 10, 6, 18},  {5, 10, 5, 18},  {6, 10, 5, 18},
      {7, 8, 4, 18},   {9, 12, 7, 18},  {10, 10, 7, 18}, {11, 16, 14, 18}, {12, 8, 3, 18}, {13, 12, 7, 18},
      {14, 10, 7, 18}, {15, 12, 8, 18}, {16, 8, 4, 18},  {18, 8, 4, 18},  {19, 8, 4, 18},  {20, 8, 4, 18},
      {21, 8, 4, 18},  {22, 8, 4, 18},  {23, 18, 16, 18}, {24, 17, 15, 17}, {25, 6, 3, 18}, {26, 15, 13, 18},
      {27, 8, 5, 18},  {28, 8, 4, 18},  {29, 8, 5, 18},  {30, 8, 5, 18},  {31, 6, 3, 18},  {33, 8, 5, 18},
      {34, 8, 5, 17},
  };
  for (const Case& c : cases) {
    const HelpPage* p = HowToPlayPanel(c.value);
    ASSERT_NE(p, nullptr) << c.value;
    EXPECT_EQ(p->cells, c.cells) << c.value;
    EXPECT_EQ(HelpLineCount(*p), c.lines) << c.value;
    EXPECT_EQ(p->size, c.size) << c.value;
  }
}

// Every line of every page lies inside its box, at the size it is drawn.
TEST_F(HelpScreensTest, EveryLineFitsItsBox) {
  BitmapFont& f = gFrontEnd.font;
  for (const HelpPage& p : kTutorialPages) {
    EXPECT_LE(5 + f.MeasureText(p.title, 20), 260) << p.title;
    const int n = HelpLineCount(p);
    EXPECT_GE(n, 20) << p.title;
    EXPECT_LE(n, 26) << p.title;
    for (int k = 0; k < n; ++k) EXPECT_LE(5 + f.MeasureText(p.lines[k], p.size), 260) << p.lines[k];
    EXPECT_LE(40 + 20 * (n - 1) + p.size, 560) << p.title;
  }
  for (const HelpPage& p : kGameMenuTourPages) {
    const int n = HelpLineCount(p);
    EXPECT_LE(n, 8);
    for (int k = 0; k < n; ++k) EXPECT_LE(275 + f.MeasureText(p.lines[k], 14), 785) << p.lines[k];
  }
  for (int v = 0; v < 40; ++v) {
    const HelpPage* p = HowToPlayPanel(v);
    if (!p) continue;
    EXPECT_LE(std::min(15, 255 - f.MeasureText(p->title, 20)) + f.MeasureText(p->title, 20), 260) << p->title;
    EXPECT_GE(std::min(15, 255 - f.MeasureText(p->title, 20)), 5) << p->title;
    const int n = HelpLineCount(*p);
    for (int k = 0; k < n; ++k) EXPECT_LE(5 + f.MeasureText(p->lines[k], p->size), 260) << p->lines[k];
    EXPECT_LE(40 + 20 * (n - 1) + p->size, 5 + 20 * p->cells) << p->title;
  }
  BitmapFont& page = gFrontEnd.pageFont;
  for (int m = 1; m <= 13; ++m) {
    const HelpPage* p = ManualPage(m);
    ASSERT_NE(p, nullptr);
    EXPECT_LE(280 + page.MeasureText(p->title, 50), 740) << m;
    const int n = HelpLineCount(*p);
    EXPECT_LE(n, 14) << m;
    for (int k = 0; k < n; ++k) {
      const int right = kManualLegendRight[k] && m == 7 ? 495 : 740;
      EXPECT_LE(ManualLineRight(page, p->lines[k]), right) << m << ": " << p->lines[k];
    }
  }
  for (int t = 0; t < 7; ++t) {
    int y = 40;
    for (const InstructionParagraph& para : kInstructionParagraphs[t]) {
      if (!para.text) continue;
      EXPECT_GE(para.y, y) << t;
      y = WrappedBottom(f, para.text, 330, para.y, para.size, 450);
    }
    int bottom = 40 + 20 * kInstructionPageCells[t];
    if (t == 2 || t == 3 || t == 6) bottom = t == 2 ? 500 : t == 3 ? 380 : 430;  // buttons, legend, key lines below
    EXPECT_LE(y, bottom) << t;
  }
  for (int r = 0; r < 15; ++r) {
    EXPECT_LE(f.MeasureText(kInstructionKeys[r][0], 20), 150) << r;
    EXPECT_LT(510 + f.MeasureText(kInstructionKeys[r][1], 18), 790) << r;
  }
}

// "next" on the tutorial's first page shows the second in the same frame,
// and the click acts once; "back" and a restart return to the first page.
TEST_F(HelpScreensTest, TutorialNextActsOnceAndRestartReturnsToTheFirstPage) {
  gFrontEnd.gettingStartedOn = 1;
  gGameWorld.SelectGameType(9, 0);
  gArena.screenState = ScreenTumblixPlay;
  RunFrame();
  BitmapFont& f = gFrontEnd.font;
  Mouse({10, 566}, false);
  RunFrame();
  Mouse({10, 566}, true);
  RunFrame();
  EXPECT_EQ(gGettingStartedPage, 1);
  EXPECT_TRUE(GlyphsShown([&] { f.DrawText("getting started  pg 2", 5, 15, 20, 1, 1, 0); }));
  RunFrame();  // still held
  EXPECT_EQ(gGettingStartedPage, 1);
  Mouse({10, 566}, false);
  RunFrame();
  gFrontEnd.gettingStartedRestart = 1;
  RunFrame();
  EXPECT_EQ(gGettingStartedPage, 0);
  EXPECT_EQ(gFrontEnd.gettingStartedRestart, 0u);
}

// The in-game-menu pages: a held button turns one page; it acts again only
// after a release. While the menu retracts nothing is drawn.
TEST_F(HelpScreensTest, GameMenuPagesNeedAReleaseBetweenPresses) {
  gFrontEnd.gettingStartedOn = 1;
  gFrontEnd.inGameMenuOpen = 1;
  SetBobPosition(&gPointerBob, 555, 572);
  gMouseButtons[0] = 0x80;
  for (int i = 0; i < 5; ++i) gFrontEnd.ShowGettingStarted(120);
  EXPECT_EQ(gGameMenuTourPage, 1);
  gMouseButtons[0] = 0;
  gFrontEnd.ShowGettingStarted(120);
  gMouseButtons[0] = 0x80;
  gFrontEnd.ShowGettingStarted(120);
  EXPECT_EQ(gGameMenuTourPage, 2);
  gMouseButtons[0] = 0;
  gFrontEnd.inGameMenuOpen = -1;
  FillSurface(gBackBuffer, 0, nullptr);
  gFrontEnd.ShowGettingStarted(120);
  bool drawn = false;
  for (int y = 0; y < 600 && !drawn; ++y) {
    for (int x = 0; x < 800 && !drawn; ++x) drawn = gBackBuffer->Row(y)[x] != 0;
  }
  EXPECT_FALSE(drawn);
}

// Leaving the tutorial: multi player selects "twos company" (entry 5),
// single player entry 34 with sub-index 3; the game stops never ending.
TEST_F(HelpScreensTest, LeavingTheTutorialSelectsByPlayerMode) {
  gGameWorld.SelectGameType(5, 0);
  const uint32_t twos = gFrontEnd.selectedGameType;
  gGameWorld.SelectGameType(34, 3);
  const uint32_t challenge = gFrontEnd.selectedGameType;
  const GameModeRecord* challengeMode = gGameWorld.currentMode;
  struct Case {
    uint32_t multi;
    bool fromGameMenu;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{0, true}, Case{1, true}}) {
    SCOPED_TRACE(c.multi);
    SCOPED_TRACE(c.fromGameMenu);
    gArena.multiPlayer = c.multi;
    gGameWorld.SelectGameType(9, 0);
    gArena.settings->neverEndingMode = 1;
    gFrontEnd.gettingStartedOn = 1;
    gArena.screenState = ScreenTumblixPlay;
    gMouseButtons[0] = 0;
    if (c.fromGameMenu) {
      gFrontEnd.inGameMenuOpen = 1;
      gFrontEnd.ShowGettingStarted(120);  // armed
      SetBobPosition(&gPointerBob, 695, 572);
    } else {
      gFrontEnd.inGameMenuOpen = 0;
      gGettingStartedPage = 0;
      SetBobPosition(&gPointerBob, 95, 566);
      gClickReady = 1;
    }
    gMouseButtons[0] = 0x80;
    gFrontEnd.ShowGettingStarted(120);
    gMouseButtons[0] = 0;
    EXPECT_EQ(gArena.screenState, ScreenMainMenu);
    EXPECT_EQ(gFrontEnd.gettingStartedOn, 0u);
    EXPECT_EQ(gArena.settings->neverEndingMode, 0);
    EXPECT_EQ(gFrontEnd.inGameMenuOpen, 0);
    EXPECT_EQ(gFrontEnd.selectedGameType, c.multi ? twos : challenge);
    if (!c.multi) {
      EXPECT_EQ(gGameWorld.currentMode, challengeMode);
    }
  }
  gArena.multiPlayer = 0;
}

// The manual over the main menu: the arrows stop at the ends, the page
// number moves left from page 10, topics act on button down without the
// click latch, and a held Esc closes it once.
TEST_F(HelpScreensTest, ManualPagesArrowsTopicsAndEsc) {
  OpenManualGrown(1);
  ASSERT_EQ(gFrontEnd.manualOpen, 1u);
  EXPECT_EQ(gFrontEnd.manualShownPage, 1);
  BitmapFont& page = gFrontEnd.pageFont;
  EXPECT_TRUE(GlyphsShown([&] { page.DrawText("main menu", 280, 60, 50, 1, 1, 0); }));
  const SpriteInstance next = gFrontEnd.nextArrow, previous = gFrontEnd.previousArrow;
  ASSERT_NE(next.bob, nullptr);
  ASSERT_GT(next.bob->width, 0);
  const Point nextAt{next.x + 5, next.y + 5}, previousAt{previous.x + 5, previous.y + 5};
  struct Case {
    int from;
    Point at;
    int to;
  };
  const Case cases[] = {{1, previousAt, 1}, {2, previousAt, 1}, {12, nextAt, 13}, {13, nextAt, 13}, {5, nextAt, 6}};
  for (const Case& c : cases) {
    gFrontEnd.manualPage = c.from;
    Click(c.at);
    EXPECT_EQ(gFrontEnd.manualPage, c.to) << c.from;
    EXPECT_EQ(gFrontEnd.manualShownPage, c.to) << c.from;
  }
  BitmapFont& f = gFrontEnd.font;
  for (int p : {9, 10, 13}) {
    gFrontEnd.manualPage = p;
    RunFrame();
    const int x = p >= 10 ? 75 : 85;
    EXPECT_TRUE(GlyphsShown([&] { f.DrawNumber(p, x, 60, 16, 1); })) << p;
  }
  // "hot keys" with the button held down and no click latch.
  const BoxFrameItem& column = *gFrontEnd.manualFrame.items[5];
  Mouse({column.x + 20, column.y + 295}, true);
  gClickReady = 0;
  RunFrame();
  gClickReady = 0;
  RunFrame();
  EXPECT_EQ(gFrontEnd.manualPage, 10);
  Mouse(kAway, false);
  RunFrame();

  HoldKeys({kEsc});
  RunFrame();
  EXPECT_EQ(gFrontEnd.manualClosing, 1u);
  EXPECT_EQ(gFrontEnd.manualPage, 0);
  for (int i = 0; i < 5000 && gFrontEnd.manualOpen; ++i) RunFrame();
  EXPECT_EQ(gFrontEnd.manualOpen, 0u);
  // Opened again with Esc still held: it stays open.
  OpenManual(3);
  for (int i = 0; i < 10; ++i) RunFrame();
  EXPECT_EQ(gFrontEnd.manualClosing, 0u);
  EXPECT_EQ(gFrontEnd.manualOpen, 1u);
  HoldKeys({});
  RunFrame();
  HoldKeys({kEsc});
  RunFrame();
  // A fresh Esc closes it (a frame grown for ten frames is gone at once).
  EXPECT_TRUE(gFrontEnd.manualClosing == 1 || gFrontEnd.manualOpen == 0);
  HoldKeys({});
}

// From the race the manual opens on page 6; pages outside 1..13 draw no text.
TEST_F(HelpScreensTest, ManualFromTheRaceAndPagesOutsideTheRange) {
  gArena.screenState = ScreenVeloxa;
  RunFrame();
  NoTransitions();
  gArena.screenState = ScreenVeloxa;
  OpenManualGrown(6);
  EXPECT_EQ(gFrontEnd.manualShownPage, 6);
  BitmapFont& page = gFrontEnd.pageFont;
  EXPECT_TRUE(GlyphsShown([&] { page.DrawText("veloxa", 280, 60, 50, 1, 1, 0); }));

  auto drawn = [](int shown) {
    gFrontEnd.manualShownPage = shown;
    FillSurface(gBackBuffer, 0, nullptr);
    SetBobPosition(&gPointerBob, 790, 590);
    gFrontEnd.DrawManualTopic(-1);
    std::vector<uint16_t> pixels;
    for (int y = 0; y < 600; ++y) pixels.insert(pixels.end(), gBackBuffer->Row(y), gBackBuffer->Row(y) + 800);
    return pixels;
  };
  const auto none = drawn(0);
  EXPECT_NE(drawn(1), none);
  for (int p : {-1, 14, 1000}) EXPECT_EQ(drawn(p), none) << p;
}

// While the tutorial runs its panel is drawn over every screen but the
// game options.
TEST_F(HelpScreensTest, TutorialShowsOverEveryScreenButTheGameOptions) {
  gGameWorld.SelectGameType(9, 0);
  gArena.screenState = ScreenTumblixPlay;
  RunFrame();
  gFrontEnd.gettingStartedOn = 1;
  BitmapFont& f = gFrontEnd.font;
  struct Case {
    uint32_t screen;
    bool shown;
  };
  for (const Case c : {Case{ScreenTumblixPlay, true}, Case{ScreenMainMenu, true}, Case{ScreenInstructions, true},
                       Case{ScreenGameOptions, false}}) {
    SCOPED_TRACE(c.screen);
    gArena.screenState = c.screen;
    NoTransitions();
    RunFrame();
    ASSERT_EQ(gArena.screenState, c.screen);
    EXPECT_EQ(GlyphsShown([&] { f.DrawText("getting started  pg 1", 5, 15, 20, 1, 1, 0); }), c.shown);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
