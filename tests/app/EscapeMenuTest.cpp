#include <gtest/gtest.h>

#include <cstring>

#include "app/EndOfGameMenu.h"
#include "app/Hotkeys.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace {
namespace PEXMORA_UNITY_ID {

class EscapeMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    gSpeedFactor = 1.0f;
    gClickReady = 0;
    fe.menuBoxFrame.AllocItems();
    fe.exitPopupFrame.AllocItems();
    gPointerBob.width = gPointerBob.height = 1;
    savedSettings = gArena.settings;
    settings = GameTypeSettings{};
    gArena.settings = &settings;
  }
  void TearDown() override {
    fe.menuBoxFrame.FreeItems();
    fe.exitPopupFrame.FreeItems();
    fe.menuBoxFrame.itemCount = fe.exitPopupFrame.itemCount = 0;
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    gSpeedFactor = 1.0f;
    gArena.settings = savedSettings;
    ShutdownDirectDraw();
  }
  static void PointAt(int x, int y) {
    gPointerBob.x = gPointerX = x;
    gPointerBob.y = gPointerY = y;
  }
  // Frames of the menu with the button up until its outline has fully grown.
  int GrowMenu(int kind) {
    gMouseButtons[0] = 0;
    for (int i = 0; i < 60; ++i) fe.RunEscapeMenu(kind);
    return 0;
  }
  // A fresh left click on the grown menu of `kind`, laid out by `mode`.
  int ClickOn(int kind, int mode, int x, int y, int32_t clickReady = 1) {
    fe.LayoutCardGameFrame(mode);
    GrowMenu(kind);
    PointAt(x, y);
    gMouseButtons[0] = 1;
    gClickReady = clickReady;
    return fe.RunEscapeMenu(kind);
  }
  FrontEnd& fe = gFrontEnd;
  GameTypeSettings settings{};
  GameTypeSettings* savedSettings = nullptr;
};

TEST_F(EscapeMenuTest, EachKindAnswersTheCodeOfTheRowClicked) {
  struct Case {
    int kind, mode, x, y, code;
  } cases[] = {
      // The arena games' menu: rows 40 apart from y = 10, each clicked in
      // the whole 240 x 40 box it is drawn in.
      {4, 4, 100, 30, 2},  {4, 4, 100, 70, 3},   {4, 4, 100, 110, 4}, {4, 4, 100, 150, 5},
      {4, 4, 100, 190, 6}, {4, 4, 100, 230, 7},  {4, 4, 100, 270, 8}, {4, 4, 100, 310, 9},
      {4, 4, 100, 350, 0}, {4, 4, 250, 30, 2},   // the rectangle's right edge counts
      {4, 4, 252, 30, 1},                        // just outside a row
      {4, 4, 100, 47, 2},  {4, 4, 100, 52, 3},   // a row's lowest rows, the next row's first
      {4, 4, 100, 375, 1}, {4, 4, 500, 500, 1},  // below the last row
      // The card games' menu (its own unscaled layout).
      {3, 2, 100, 20, 2},  {3, 2, 100, 60, 3},   {3, 2, 100, 100, 4}, {3, 2, 100, 140, 5},
      {3, 2, 100, 180, 0}, {3, 2, 100, 220, 1},  {6, 2, 100, 100, 4}, {6, 2, 100, 180, 0},
      // The main menu's exit box: "yes" ends, any other click closes.
      {1, 1, 600, 540, 0}, {1, 1, 670, 569, 0},  {1, 1, 700, 540, 2}, {1, 1, 100, 100, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClickOn(c.kind, c.mode, c.x, c.y), c.code)
        << "kind " << c.kind << " at " << c.x << "," << c.y;
    EXPECT_EQ(gClickReady, 0) << "kind " << c.kind << " at " << c.x << "," << c.y;
  }
}

TEST_F(EscapeMenuTest, AParkedClickOpensOnlyTheExitBox) {
  // A click parked by a menu answer (2) is not a fresh click for the rows.
  for (int kind : {3, 4, 6}) {
    EXPECT_EQ(ClickOn(kind, kind == 4 ? 4 : 2, 100, 30, 2), 1) << kind;
    EXPECT_EQ(gClickReady, 2) << kind;
  }
  EXPECT_EQ(ClickOn(1, 1, 600, 540, 2), 0);
}

TEST_F(EscapeMenuTest, AClickBeforeTheFirstRowHasGrownStaysLatched) {
  struct Case {
    int kind, mode, x, y, code, firstItem;  // the item whose growth opens the menu
  } cases[] = {{4, 4, 100, 30, 2, 3}, {3, 2, 100, 20, 2, 3}, {1, 1, 600, 540, 0, 5}};
  for (const Case& c : cases) {
    fe.LayoutCardGameFrame(c.mode);
    PointAt(c.x, c.y);
    gMouseButtons[0] = 1;
    int frames = 0, answer = 1;
    while (frames < 100) {
      gClickReady = 1;
      const bool grownBefore = fe.menuBoxFrame.items[c.firstItem]->done != 0;
      answer = fe.RunEscapeMenu(c.kind);
      ++frames;
      if (answer != 1) {
        EXPECT_FALSE(grownBefore);  // taken in the frame the first row grew
        break;
      }
      EXPECT_EQ(gClickReady, 1) << c.kind << " frame " << frames;
      EXPECT_EQ(fe.menuBoxFrame.items[c.firstItem]->done, 0u) << c.kind;
    }
    EXPECT_EQ(answer, c.code) << c.kind;
    EXPECT_GT(frames, 5) << c.kind;  // the outline grows over several frames
    EXPECT_EQ(fe.menuBoxFrame.items[c.firstItem]->done, 1u);
  }
}

TEST_F(EscapeMenuTest, TheOutlineGrowsInACascade) {
  fe.LayoutCardGameFrame(4);
  BoxFrameItem* const* items = fe.menuBoxFrame.items;
  gMouseButtons[0] = 0;
  // Item 0 (24 segments) takes six frames; the sides start only then.
  for (int frame = 1; frame <= 5; ++frame) fe.RunEscapeMenu(4);
  EXPECT_EQ(items[0]->done, 0u);
  EXPECT_EQ(items[1]->progress, 0.0f);
  fe.RunEscapeMenu(4);
  EXPECT_EQ(items[0]->done, 1u);
  EXPECT_GT(items[1]->progress, 0.0f);
  EXPECT_EQ(items[12]->progress, 0.0f);  // the rows wait for the sides
  GrowMenu(4);
  for (int n = 0; n < 13; ++n) EXPECT_EQ(items[n]->done, 1u) << n;

  // Closing: the outline retracts until its first item is gone.
  int frames = 0;
  while (items[0]->done && frames < 50) {
    fe.AnimateSubmenuFrame(0);
    ++frames;
  }
  EXPECT_GT(frames, 1);
  EXPECT_LT(frames, 50);
}

TEST_F(EscapeMenuTest, TheArenaMenuLayout) {
  fe.LayoutCardGameFrame(4);
  const BoxFrames& f = fe.menuBoxFrame;
  EXPECT_EQ(f.itemCount, 13);
  struct Item {
    int n;
    uint32_t vertical;
    int x, y, cells;
  } items[] = {{0, 0, 10, 10, 12},  {1, 1, 10, 10, 18},  {2, 1, 250, 10, 18}, {3, 0, 10, 50, 12},
               {10, 0, 10, 330, 12}, {11, 1, 220, 10, 16}, {12, 0, 10, 370, 12}};
  for (const Item& i : items) {
    const BoxFrameItem& it = *f.items[i.n];
    EXPECT_EQ(it.vertical, i.vertical) << i.n;
    EXPECT_EQ(it.x, i.x) << i.n;
    EXPECT_EQ(it.y, i.y) << i.n;
    EXPECT_EQ(i.vertical ? it.hCells : it.wCells, i.cells) << i.n;
    EXPECT_EQ(it.done, 0u) << i.n;
  }
}

TEST_F(EscapeMenuTest, TheExitPopupStaysOnTheScreen) {
  struct Case {
    int pointerX, pointerY, x, y;
  } cases[] = {{0, 0, 10, 10},     {799, 599, 590, 510}, {300, 200, 260, 140},
               {50, 70, 10, 10},   {630, 570, 590, 510}, {629, 569, 589, 509}};
  for (const Case& c : cases) {
    PointAt(c.pointerX, c.pointerY);
    fe.LayoutExitPopupFrame();
    const BoxFrames& f = fe.exitPopupFrame;
    EXPECT_EQ(f.itemCount, 6);
    EXPECT_EQ(f.items[0]->x, c.x) << c.pointerX << "," << c.pointerY;
    EXPECT_EQ(f.items[0]->y, c.y) << c.pointerX << "," << c.pointerY;
    EXPECT_EQ(f.items[2]->x, c.x + 197);
    EXPECT_EQ(f.items[3]->y, c.y + 80);
    EXPECT_EQ(f.items[4]->y, c.y + 30);
    // The answers' divider from under the title's divider to the foot.
    EXPECT_EQ(f.items[5]->x, c.x + 100);
    EXPECT_EQ(f.items[5]->y, c.y + 40);
    EXPECT_EQ(f.items[5]->hCells, 2);
  }
}

TEST_F(EscapeMenuTest, TheExitPopupAnswersYesNoOrOutside) {
  struct Case {
    int x, y, answer;
  } cases[] = {{280, 190, 0}, {359, 219, 0}, {390, 190, 2}, {100, 500, 2}, {265, 150, 2}};
  for (const Case& c : cases) {
    PointAt(300, 200);  // the box at (260, 140); its answers from y = 170
    fe.LayoutExitPopupFrame();
    gMouseButtons[0] = 1;
    gClickReady = 1;
    EXPECT_EQ(fe.DrawExitQuorvelButton(), 1);  // not grown yet: no answer
    EXPECT_EQ(gClickReady, 1);
    gMouseButtons[0] = 0;
    for (int i = 0; i < 30; ++i) fe.DrawExitQuorvelButton();
    PointAt(c.x, c.y);
    gMouseButtons[0] = 1;
    EXPECT_EQ(fe.DrawExitQuorvelButton(), c.answer) << c.x << "," << c.y;
    EXPECT_EQ(gClickReady, 0);
  }
}

TEST_F(EscapeMenuTest, ACancelledPopupClosesWithItsFrameAnimation) {
  InitTimers();
  PointAt(400, 300);
  fe.LayoutExitPopupFrame();
  for (int i = 0; i < 30; ++i) fe.DrawExitQuorvelButton();
  gExitRequested = -1;
  int frames = 0;
  while (gExitRequested == -1 && frames < 50) {
    RunFrame();
    ++frames;
  }
  EXPECT_EQ(gExitRequested, 0);
  EXPECT_GT(frames, 1);  // the outline shrinks over a few frames first
}

TEST_F(EscapeMenuTest, MenusWithoutTheirArtOrItemsDrawNothingAndDoNotCrash) {
  // No panel texture, edge sprites or glyphs are loaded here.
  FillSurface(gBackBuffer, 0, nullptr);
  for (int kind : {1, 3, 4, 6}) {
    fe.LayoutCardGameFrame(kind == 1 ? 1 : kind == 4 ? 4 : 2);
    GrowMenu(kind);
  }
  fe.RunQuickMenu();
  fe.menuBoxFrame.FreeItems();  // a frame set that never got its items
  fe.exitPopupFrame.FreeItems();
  gMouseButtons[0] = 1;
  for (int kind : {1, 2, 3, 4, 5, 6}) {
    gClickReady = 1;
    EXPECT_EQ(fe.RunEscapeMenu(kind), 1) << kind;
  }
  EXPECT_EQ(fe.LayoutCardGameFrame(4), 1);
  EXPECT_EQ(fe.LayoutExitPopupFrame(), 1);
  EXPECT_EQ(fe.DrawExitQuorvelButton(), 1);
  EXPECT_EQ(fe.AnimateExitPopupFrame(), 1);
  EXPECT_EQ(fe.AnimateSubmenuFrame(0), 1);
  for (int y = 0; y < 600; y += 5) {
    for (int x = 0; x < 800; x += 5) ASSERT_EQ(gBackBuffer->Row(y)[x], 0) << x << "," << y;
  }
}

// The quick menu's sensitivities: where the arrows are and how they step.
class QuickMenuTest : public EscapeMenuTest {
 protected:
  enum Row { Spin = 0, X = 1, Drop = 2 };
  // Holds the left button over an arrow for `frames` frames, with a fresh
  // click only in the first.
  void Hold(Row row, int direction, int frames) {
    PointAt(215, (direction > 0 ? 151 : 174) + 60 * row);
    gMouseButtons[0] = 1;
    for (int i = 0; i < frames; ++i) {
      gClickReady = i == 0 ? 1 : 0;
      fe.RunQuickMenu();
    }
    Release();
  }
  void Release() {
    gMouseButtons[0] = 0;
    fe.RunQuickMenu();
  }
};

TEST_F(QuickMenuTest, SensitivitiesStayInTheirRanges) {
  struct Case {
    Row row;
    int direction;
    float start;
    float expected;
  } cases[] = {
      {Spin, 1, 1.99f, 2.0f},   {Spin, -1, 0.11f, 0.1f}, {Spin, 1, 1.0f, 1.02f},
      {X, 1, 9.98f, 10.0f},     {X, -1, 4.02f, 4.0f},    {X, -1, 6.0f, 5.95f},
      {Drop, 1, 15.0f, 15.0f},  {Drop, -1, 1.0f, 1.0f},  {Drop, 1, 7.0f, 8.0f},
      {Drop, -1, 7.0f, 6.0f},
  };
  for (const Case& c : cases) {
    settings.spinSensitivity = c.row == Spin ? c.start : 1.0f;
    settings.xSensitivity = c.row == X ? c.start : 6.0f;
    settings.dropSensitivity = c.row == Drop ? static_cast<int32_t>(c.start) : 5;
    Hold(c.row, c.direction, 1);
    const float got = c.row == Spin ? settings.spinSensitivity
                      : c.row == X  ? settings.xSensitivity
                                    : static_cast<float>(settings.dropSensitivity);
    EXPECT_FLOAT_EQ(got, c.expected) << c.row << " " << c.direction << " from " << c.start;
    // The other rows did not move.
    if (c.row != Spin) {
      EXPECT_FLOAT_EQ(settings.spinSensitivity, 1.0f);
    }
    if (c.row != X) {
      EXPECT_FLOAT_EQ(settings.xSensitivity, 6.0f);
    }
    if (c.row != Drop) {
      EXPECT_EQ(settings.dropSensitivity, 5);
    }
  }
}

TEST_F(QuickMenuTest, HeldFloatArrowsRepeatTheDropArrowDoesNot) {
  struct Case {
    float factor;
    int frames, steps;
  } cases[] = {
      // A step on the press, then one every 2.5 frame units, the remainder
      // carried: frames 1, 4, 6, 9, 11 at the reference rate.
      {1.0f, 1, 1}, {1.0f, 3, 1}, {1.0f, 4, 2}, {1.0f, 6, 3}, {1.0f, 11, 5},
      // Twice the rate: every fifth frame, the same time.
      {2.0f, 5, 1}, {2.0f, 6, 2}, {2.0f, 21, 5},
  };
  for (const Case& c : cases) {
    gSpeedFactor = c.factor;
    settings.spinSensitivity = 1.0f;
    settings.dropSensitivity = 5;
    Hold(Spin, 1, c.frames);
    EXPECT_NEAR(settings.spinSensitivity, 1.0f + 0.02f * c.steps, 1e-4f)
        << c.factor << " x " << c.frames;
    Hold(Drop, 1, c.frames);  // one click: one step however long it is held
    EXPECT_EQ(settings.dropSensitivity, 6) << c.factor << " x " << c.frames;
  }
}

TEST_F(QuickMenuTest, ActionsAnswerOnAFreshClick) {
  struct Case {
    int x, y, code;
  } cases[] = {// Each action in the whole box its row is drawn in, (12, y - 10, 240, 40).
               {100, 40, 2}, {100, 100, 3}, {100, 340, 4}, {252, 360, 4}, {15, 322, 4},
               {100, 160, 1}, {500, 500, 1}, {260, 360, 1}};
  for (const Case& c : cases) {
    PointAt(c.x, c.y);
    gMouseButtons[0] = 1;
    gClickReady = 1;
    EXPECT_EQ(fe.RunQuickMenu(), c.code) << c.x << "," << c.y;
    EXPECT_EQ(gClickReady, 0);
    EXPECT_EQ(fe.RunQuickMenu(), 1);  // still held: no second answer
  }
  gArena.settings = nullptr;  // no game type: the menu still answers
  PointAt(100, 40);
  gClickReady = 1;
  EXPECT_EQ(fe.RunQuickMenu(), 2);
}

// The arena games' menu over the game-over screen.
class GameOverMenuTest : public EscapeMenuTest {
 protected:
  void SetUp() override {
    EscapeMenuTest::SetUp();
    gArena.screenState = ScreenGameOver;
    gPostGameView = 0;
    gKeyReleased = gEscReady = gMouseReleased = 1;
    gClickReady = 1;
    gPadEscape = 0;
    gInputAction = -1;
    fe.inGameMenuOpen = 0;
    fe.statsRequested = 0;
    // The results have been shown: the finished screen's keys act.
    gResultsLayoutPending[0] = gResultsLayoutPending[1] = 0;
    fe.resultsFinished = 1;
  }
  void TearDown() override {
    fe.inGameMenuOpen = 0;
    fe.resultsFinished = 0;
    gResultsLayoutPending[0] = gResultsLayoutPending[1] = 1;
    gPostGameView = 0;
    gInputAction = -1;
    gPadEscape = 0;
    gArena.screenState = ScreenMainMenu;
    EscapeMenuTest::TearDown();
  }
};

TEST_F(GameOverMenuTest, EscBothButtonsOrTheControllersEscOpenTheMenu) {
  struct Case {
    bool esc, bothButtons, pad;
  } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
  for (const Case& c : cases) {
    fe.inGameMenuOpen = 0;
    fe.menuBoxFrame.itemCount = 0;
    gKeyReleased = gEscReady = gMouseReleased = 1;
    gKeyState[0x01] = c.esc ? 1 : 0;
    gMouseButtons[0] = gMouseButtons[1] = c.bothButtons ? 1 : 0;
    gPadEscape = c.pad ? 1 : 0;
    RunGameOverBlock();
    EXPECT_EQ(fe.inGameMenuOpen, 1);
    EXPECT_EQ(fe.menuBoxFrame.itemCount, 13);  // laid out as the arena games' menu
    EXPECT_EQ(gArena.screenState, ScreenGameOver);  // Esc no longer leaves at once
    EXPECT_EQ(gKeyReleased, 0u);
    EXPECT_EQ(gEscReady, 0u);
    EXPECT_EQ(gMouseReleased, 0u);
    EXPECT_EQ(gPadEscape, 0u);
  }
}

TEST_F(GameOverMenuTest, RowsStandForKeysAndClicksActOnce) {
  struct Case {
    int answer;
    uint32_t view;
    int32_t clickBefore;
    int32_t action, clickAfter;
  } cases[] = {
      {4, 0, 0, 8, 0},  {4, 1, 0, 8, 2},  {5, 0, 0, 7, 2},  {6, 1, 0, 6, 2},  {7, 0, 0, 5, 2},
      {4, 0, 1, -1, 1}, {6, 0, 2, -1, 2},  // a click still pending: nothing
  };
  for (const Case& c : cases) {
    gPostGameView = c.view;
    gInputAction = -1;
    gClickReady = c.clickBefore;
    fe.inGameMenuOpen = 1;
    ActOnArenaMenuAnswer(c.answer);
    EXPECT_EQ(gInputAction, c.action) << c.answer << " view " << c.view;
    EXPECT_EQ(gClickReady, c.clickAfter) << c.answer << " view " << c.view;
    EXPECT_EQ(fe.inGameMenuOpen, 1) << c.answer;  // the menu stays open
  }
}

TEST_F(GameOverMenuTest, ResumeAndResultsCloseTheMenuWithItsOutline) {
  gKeyState[0x01] = 1;
  RunGameOverBlock();
  gKeyState[0x01] = 0;
  ASSERT_EQ(fe.inGameMenuOpen, 1);
  for (int i = 0; i < 40; ++i) RunGameOverBlock();  // the outline grows
  PointAt(100, 350);  // "resume game"
  gMouseButtons[0] = 1;
  gClickReady = 1;
  RunGameOverBlock();
  EXPECT_EQ(fe.inGameMenuOpen, -1);
  EXPECT_EQ(gClickReady, 0);
  gMouseButtons[0] = 0;
  int frames = 0;
  while (fe.inGameMenuOpen == -1 && frames < 50) {
    RunGameOverBlock();
    ++frames;
  }
  EXPECT_EQ(fe.inGameMenuOpen, 0);
  EXPECT_GT(frames, 1);

  fe.inGameMenuOpen = 1;
  ActOnArenaMenuAnswer(3);  // "stats": the results again
  EXPECT_EQ(fe.statsRequested, 1u);
  EXPECT_EQ(fe.inGameMenuOpen, -1);
  EXPECT_EQ(fe.resultsFinished, 0u);
}

TEST_F(GameOverMenuTest, SpaceStartsTheMenuBackgroundOverWithTheMouseUp) {
  fe.bgPhase = 1;
  fe.bgRow = 7;
  fe.bgPauseLength = 100.0f;
  gClickReady = 1;  // the mouse is up: the click latch is armed
  gKeyState[0x39] = 1;
  RunGameOverBlock();
  EXPECT_EQ(fe.bgPhase, 2u);
  EXPECT_EQ(fe.bgRow, 0);
  EXPECT_EQ(fe.bgPauseLength, 0.0f);
  EXPECT_EQ(gKeyReleased, 0u);
  EXPECT_EQ(gClickReady, 0);
}

// The popup opens over "yes": a button held from before it opened does not
// confirm the exit; a fresh press does.
TEST_F(EscapeMenuTest, AButtonHeldSinceBeforeThePopupDoesNotConfirmIt) {
  InitTimers();
  auto drain = [] {
    bool destroyed = false;
    plat::Message m;
    while (plat::PeekMessage(&m)) destroyed |= m.type == plat::MsgType::Destroy;
    return destroyed;
  };
  const uint8_t held[4] = {0x80, 0, 0, 0}, up[4] = {0, 0, 0, 0};
  plat::InjectMouse(0, 0, 0, held);
  ASSERT_EQ(InitDirectInput(), 1);
  ASSERT_EQ(InitMouse(), 1);
  PointAt(300, 200);
  gPadPointerActive = 0;  // keep the pointer where the test put it
  gInputAction = 330;     // the controller's exit action
  RunFrame();
  ASSERT_EQ(gExitRequested, 1);
  drain();
  bool destroyed = false;
  for (int i = 0; i < 100; ++i) {  // beyond the held button's auto-repeat
    RunFrame();
    destroyed |= drain();
  }
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(gExitRequested, 1);
  plat::InjectMouse(0, 0, 0, up);
  RunFrame();
  plat::InjectMouse(0, 0, 0, held);
  RunFrame();
  EXPECT_TRUE(drain());
  plat::InjectMouse(0, 0, 0, up);
  RunFrame();
  plat::EndInputInjection();
  ShutdownDirectInput();
  gExitRequested = 0;
  gPadPointerActive = 1;
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
