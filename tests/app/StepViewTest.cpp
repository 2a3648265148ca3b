// The computer player's step view through whole frames of the program:
// Ctrl+J held in play opens it at the next rating and it waits for N, one
// placement per fresh press; a held B passes every further placement at
// once; the B key opens it while the ghosts of a Blitz game are planned,
// Ctrl+T at a landing over the columns near each other shape; its sliders
// change the rating weights live; and a request to quit (the close button,
// Ctrl+C, SIGTERM) ends its wait at once and stays for the program's loop.
// The key that leaves the view acts on nothing behind it (the practice
// demo goes on), and a tall arena that the level and the camera place low
// is drawn whole on the screen.
// The view's 20 ms passes go through the engine's wait, where the test
// plays the keys a person would press meanwhile.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "tests/TempFolder.h"
#include "tests/app/PlacedLayout.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/StepView.h"

namespace {
namespace PEXMORA_UNITY_ID {

// The frame clock the test moves: every frame of the test lasts 1/30 s,
// so that the game moves as it does at its reference rate, however fast
// the frames run here.
int64_t gFakeNow = 0;
int64_t FakeCounter() { return gFakeNow; }
void Frame() {
  gFakeNow += plat::kPerformanceFrequency / 30;
  RunFrame();
}

constexpr uint8_t kCtrl = 0x1D, kJ = 0x24, kN = 0x31, kB = 0x30, kT = 0x14, kF8 = 0x42;
constexpr int kPassLimit = 5000;  // a wait the script never ends is ended by the test

void Keys(std::initializer_list<uint8_t> held) {
  uint8_t state[256] = {};
  for (uint8_t k : held) state[k] = 0x80;
  plat::InjectKeys(state);
}

// What the person does during the view's passes: called with the pass
// number of the run while a placement waits.
std::function<void(int)> gScript;
int gPass = 0;

uint32_t ScriptedWait(uint32_t, uint32_t) {
  if (gStepView.waiting) {
    ++gPass;
    if (gScript) gScript(gPass);
    // A wait the script never ends: B held passes the rest.
    if (gPass >= kPassLimit) Keys({kB});
  }
  return plat::TickCount();
}

class StepViewTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true}));
    gFrontEnd.inGameMenuOpen = 0;
    DrainMessages();
    savedWait_ = gWaitSource;
    gWaitSource = &ScriptedWait;
    savedCounter_ = gCounterSource;
    gFakeNow = gCounterSource();
    gCounterSource = &FakeCounter;
    gScript = nullptr;
    gPass = 0;
    gStepView = StepViewState{};
  }
  void TearDown() override {
    gWaitSource = savedWait_;
    gCounterSource = savedCounter_;
    gScript = nullptr;
    gStepView = StepViewState{};
    DrainMessages();
    plat::EndInputInjection();
    ShutdownDirectInput();
    std::memset(gKeyState, 0, sizeof gKeyState);
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  // The messages left in the queue; true when one asks to quit.
  static bool DrainMessages() {
    bool quit = false;
    plat::Message m;
    while (plat::PeekMessage(&m)) quit |= m.type == plat::MsgType::Close || m.type == plat::MsgType::Quit;
    return quit;
  }
  // The game of the list entry in play, its computers rating every frame.
  static void Play(int entry, int sub) {
    gGameWorld.SelectGameType(entry, sub);
    gArena.screenState = ScreenTumblixPlay;
    gArena.settings->aiDecisionRate = 0;
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }

  uint32_t (*savedWait_)(uint32_t, uint32_t) = nullptr;
  int64_t (*savedCounter_)() = nullptr;
};

// Ctrl+J: the first placement waits; N pressed afresh moves on one
// placement, N held does not; a held B passes all the rest of the rating at
// once and the frame goes on. The picture of the view is kept.
TEST_F(StepViewTest, CtrlJWaitsForNAndAHeldBPassesTheRest) {
  Play(1, 0);  // "loner": one person, rated every frame
  for (int f = 0; f < 1500; ++f) Frame();  // the shapes fall in where they come: a stack to rate against
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  int shownAtPass3 = 0;
  gScript = [&](int pass) {
    switch (pass) {
      case 3: shownAtPass3 = gStepView.shown; screenshot::Shoot("step-view"); break;
      case 4: Keys({kCtrl, kJ, kN}); break;  // a fresh N: the next placement
      case 6: Keys({kCtrl, kJ}); break;      // held over two passes, then let go
      case 8: Keys({kCtrl, kJ, kN}); break;  // the next one
      case 9: Keys({kB}); break;             // B held, Ctrl+J let go
      default: break;
    }
  };
  Keys({kCtrl, kJ});
  Frame();
  Keys({});
  EXPECT_EQ(shownAtPass3, 1);  // three passes on the first placement: it waited
  EXPECT_EQ(gStepView.advanced, 2);
  EXPECT_GT(gStepView.passedByB, 3);
  EXPECT_EQ(gStepView.shown, gStepView.advanced + gStepView.passedByB);
  EXPECT_EQ(gStepView.quitEnded, 0);
  EXPECT_LT(gPass, kPassLimit);
  EXPECT_EQ(gStepView.waiting, 0u);
  // Without the keys the next frames rate without the view.
  const int shown = gStepView.shown;
  Frame();
  Frame();
  EXPECT_EQ(gStepView.shown, shown);
  EXPECT_FALSE(DrainMessages());
}

// The view as a player sees it, with a layout watch on over one of its
// pictures: the placement's lines, the keys, the sliders and their labels
// clear of one another and of the arena's grid, on the picture; and every
// text it draws is one it noted.
TEST_F(StepViewTest, TheViewKeepsItsLinesAndSlidersClearOfTheGrid) {
  // "loner", "twos company" (38 rows), "chaos" (48 rows, four shapes).
  for (const auto& game : {std::pair{1, 0}, std::pair{5, 0}, std::pair{7, 0}}) {
    SCOPED_TRACE(testing::Message() << "game type " << game.first << ", " << game.second);
    Play(game.first, game.second);
    for (int f = 0; f < 300; ++f) Frame();
    std::unique_ptr<ControlWatch> watch;
    std::vector<std::string> faults, unnoted;
    bool grid = false;
    gPass = 0;
    gScript = [&](int pass) {
      // From the first pass on, the next picture of the view alone.
      if (pass == 1) watch = std::make_unique<ControlWatch>();
      if (pass != 2) return;
      if (game.first != 5) screenshot::Shoot(game.first == 1 ? "step-view-layout" : "step-view-layout-chaos");
      const std::vector<PlacedControl> page = placed_layout::PageAlone(watch->Controls(), "step view");
      grid = placed_layout::Placed(page, "arena grid");
      faults = placed_layout::Faults(page);
      unnoted = placed_layout::Unnoted(watch->Drawn(), watch->Controls());
      watch.reset();
      Keys({kB});
    };
    Keys({kCtrl, kJ});
    Frame();
    Keys({});
    gScript = nullptr;
    EXPECT_TRUE(grid) << "the arena's grid not placed";
    EXPECT_TRUE(faults.empty()) << placed_layout::Lines(faults);
    EXPECT_TRUE(unnoted.empty()) << placed_layout::Lines(unnoted);
    for (int f = 0; f < 3; ++f) Frame();
  }
}

// The sliders change the weights as the view waits: a press at the right
// end of the first slider's track ("down 4") sets word 7 near 200, and the
// placements after it are rated with it.
TEST_F(StepViewTest, TheSlidersChangeTheWeightsLive) {
  Play(1, 0);
  int32_t* w = gArena.aiWeights;
  const int32_t keptWeight = w[7];
  gScript = [&](int pass) {
    const uint8_t down[4] = {0x80, 0, 0, 0}, up[4] = {};
    switch (pass) {
      case 1: plat::InjectMouse(744 - gPointerX, 56 - gPointerY, 0, up); break;
      case 2: plat::InjectMouse(0, 0, 0, down); break;
      case 3: plat::InjectMouse(0, 0, 0, up); break;
      case 5: Keys({kB}); break;
      default: break;
    }
  };
  Keys({kCtrl, kJ});
  Frame();
  Keys({});
  EXPECT_GT(w[7], 150);
  EXPECT_LE(w[7], 200);
  EXPECT_GT(gStepView.passedByB, 0);
  w[7] = keptWeight;
}

// A request to quit while the view waits ends the wait at once, and the
// rest of the frame's ratings do not wait either; the request stays in the
// queue for the program's loop, which shuts down in order.
TEST_F(StepViewTest, AQuitRequestEndsTheWait) {
  Play(1, 0);
  struct sigaction keptInt {}, keptTerm {};
  sigaction(SIGINT, nullptr, &keptInt);
  sigaction(SIGTERM, nullptr, &keptTerm);
  plat::InstallQuitSignals();
  const struct {
    const char* name;
    std::function<void()> request;
  } cases[] = {
      {"close button", [] { plat::PostMessage(plat::MsgType::Close); }},
      {"Ctrl+C", [] { std::raise(SIGINT); }},
      {"SIGTERM", [] { std::raise(SIGTERM); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gStepView = StepViewState{};
    gPass = 0;
    gScript = [&](int pass) {
      if (pass == 2) c.request();
    };
    Keys({kCtrl, kJ});
    Frame();  // Ctrl+J still held: every later rating of the frame sees the request too
    Keys({});
    EXPECT_GE(gStepView.quitEnded, 1);
    EXPECT_EQ(gStepView.shown, 1);  // one placement shown, then no more
    EXPECT_EQ(gPass, 2);
    EXPECT_EQ(gStepView.waiting, 0u);
    EXPECT_TRUE(DrainMessages());  // the request waits for the program's loop
  }
  sigaction(SIGINT, &keptInt, nullptr);
  sigaction(SIGTERM, &keptTerm, nullptr);
}

// The B key held while a Blitz game plans its ghosts shows the ghost's
// rating, each placement passing at once (B is held).
TEST_F(StepViewTest, TheBKeyShowsTheGhostPlanning) {
  Play(2, 0);  // "blitz"
  Keys({kB});
  for (int f = 0; f < 600 && gStepView.shown == 0; ++f) Frame();
  Keys({});
  EXPECT_GT(gStepView.shown, 0);
  EXPECT_EQ(gStepView.passedByB, gStepView.shown);
  EXPECT_EQ(gPass, 0);  // nothing waited
}

// Ctrl+T held at a landing: every other shape in play replans through the
// view, over the columns within 3 of its own.
TEST_F(StepViewTest, CtrlTShowsTheOthersReplanningNearTheirColumns) {
  Play(7, 0);  // "chaos": four shapes
  std::set<int> offsets;
  gScript = [&](int pass) {
    offsets.insert(gStepView.columnOffset);
    // N on every other pass: each press moves on one placement.
    if (pass % 2) Keys({kCtrl, kT, kN});
    else Keys({kCtrl, kT});
    if (pass > 200) Keys({kB});
  };
  Keys({kCtrl, kT});
  for (int f = 0; f < 2000 && gStepView.shown == 0; ++f) Frame();
  Keys({});
  ASSERT_GT(gStepView.shown, 0);
  EXPECT_GT(gStepView.advanced, 0);
  for (int d : offsets) EXPECT_LE(d, 3) << d;
  EXPECT_LT(gPass, kPassLimit);
}

// The practice demo (the game list's "practice", then "demo") ends at a
// key. Ctrl+J opens the view over it; the B held to leave the view is the
// view's press: the demo goes on while it is held and after it is let go,
// and the next key ends the demo as before.
TEST_F(StepViewTest, TheBThatLeavesTheViewLeavesThePracticeDemoRunning) {
  gGameWorld.SelectGameType(0, 0);  // the list's "practice"
  gArena.screenState = ScreenPostGameScores;
  Frame();
  const int w = gMenuScreens.frontEnd->font.MeasureText("demo", 30);
  testsupport::ClickAt(460 + w / 2, 365);
  ASSERT_EQ(gArena.screenState, ScreenGameSummary);
  gArena.settings->aiDecisionRate = 0;
  for (int f = 0; f < 30; ++f) Frame();
  ASSERT_EQ(gArena.screenState, ScreenGameSummary);
  gScript = [](int pass) {
    if (pass == 3) Keys({kB});  // Ctrl+J let go, B held: the rest passes at once
  };
  Keys({kCtrl, kJ});
  Frame();
  EXPECT_GT(gStepView.passedByB, 0);
  EXPECT_EQ(gArena.screenState, ScreenGameSummary) << "the B that left the view ended the demo";
  Keys({kB});  // held on
  for (int f = 0; f < 5; ++f) Frame();
  EXPECT_EQ(gArena.screenState, ScreenGameSummary);
  Keys({});
  Frame();
  EXPECT_EQ(gArena.screenState, ScreenGameSummary);
  Keys({kN});  // a fresh key
  Frame();
  Keys({});
  EXPECT_EQ(gArena.screenState, ScreenPostGameScores);
}

// A 38- and a 48-row arena at the start of their scroll, over the built-in
// levels that F8 steps through: the level lays the play area low and the
// camera starts at the arena's first row, so the arena drawn as the game
// places it runs off the screen. The view draws it whole: every row of its
// grid on the screen, its lowest grid line among them.
TEST_F(StepViewTest, ATallArenaOverTheF8LevelsIsDrawnWhole) {
  struct Seen {
    int32_t left = 0, top = 0, cell = 0;
    int bottomLine = 0, width = 0;  // grid-blue pixels along the arena's last line
  };
  const auto blueAlong = [](int left, int width, int y) {
    int n = 0;
    for (int x = left; x < left + width; ++x) n += testsupport::PixelAt(x, y) == 0x001F ? 1 : 0;
    return n;
  };
  for (const int entry : {5, 7}) {  // "twos company" (38 rows), "chaos" (48 rows)
    Play(entry, 0);
    for (int step = 0; step < 4; ++step) {
      Keys({kF8});
      Frame();
      Keys({});
      Frame();
      SCOPED_TRACE("entry " + std::to_string(entry) + ", level " + std::to_string(gLevelNumber));
      ASSERT_GT(gArena.rows, 28);
      // As the game places it, the arena's last row lies below the screen.
      int x = 0, y = 0;
      gArena.CellToScreen(&x, &y, gArena.rows - 1, 0);
      ASSERT_GT(y + gArena.cellSize, 600);
      Seen seen;
      gStepView = StepViewState{};
      gPass = 0;
      gScript = [&](int pass) {
        if (pass == 2) {
          seen.left = gStepView.arenaLeft;
          seen.top = gStepView.arenaTop;
          seen.cell = gStepView.arenaCell;
          seen.width = gArena.PlayColumns() * seen.cell;
          seen.bottomLine = blueAlong(seen.left, seen.width, seen.top + gArena.rows * seen.cell);
          if (entry == 5 && step == 3) screenshot::Shoot("step-view-tall-arena");
          Keys({kB});
        }
      };
      Keys({kCtrl, kJ});
      Frame();
      Keys({});
      gScript = nullptr;
      ASSERT_GE(gPass, 2);
      EXPECT_GE(seen.top, 0);
      EXPECT_LT(seen.top + gArena.rows * seen.cell, 600);
      EXPECT_GE(seen.cell, 8);
      // The grid's last line in blue (a shape coming to rest may cover a
      // little of it).
      EXPECT_GT(seen.bottomLine, seen.width * 3 / 4);
    }
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
