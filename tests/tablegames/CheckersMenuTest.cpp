// The checkers menu over its demonstration game and the frame of play
// around a move: the hovered item and what a click on it does, the rules
// panel, the demonstration starting over, the computer's turn delay, the
// hint key, the buttons of play and the ways out.
#include "tests/tablegames/CheckersFixture.h"
#include "tools/BmpWriter.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kEsc = 0x01, kF2 = 0x3C, kB = 0x30, kRightShift = 0x36;

int UsedPath(const CheckersGame& g) {
  int n = 0;
  while (n < 15 && g.path[n] != -1) ++n;
  return n;
}

// When the pointer lies over two items only the first in table order
// counts; a click acts on it.
TEST_F(CheckersTest, TheFirstHoveredMenuItemTakesTheClick) {
  struct Case {
    const char* name;
    int x, y, size;  // the pointer and its width and height
    int result;
    uint32_t setup, board;
    uint32_t rulesOpen;
  };
  const Case cases[] = {
      {"kings", 30, 125, 8, 0, 2, 3, 0},
      {"kings over checkers", 30, 140, 70, 0, 2, 3, 0},
      {"checkers", 30, 185, 8, 0, 5, 4, 0},
      {"checkers over 2 on 2", 30, 200, 70, 0, 5, 4, 0},
      {"2 on 2", 30, 245, 8, 0, 0, 4, 0},
      {"overload", 30, 305, 8, 0, 6, 4, 0},
      {"play", 700, 295, 8, 1, 5, 4, 0},
      {"play over rules", 700, 310, 70, 1, 5, 4, 0},
      {"rules", 700, 355, 8, 0, 5, 4, 1},
      {"rules over exit", 700, 370, 70, 0, 5, 4, 1},
      {"exit", 700, 415, 8, 2, 5, 4, 0},
      {"nothing", 400, 300, 8, 0, 5, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Enter(5, 4, 2);
    gPointerBob.width = gPointerBob.height = c.size;
    gCheckersTurnDelay = 0;  // a computer's commit in this frame would take the click
    PointAt(c.x, c.y);
    Click(0);
    EXPECT_EQ(g.RunMenu(), c.result);
    EXPECT_EQ(g.currentVariants[0], c.setup);
    EXPECT_EQ(g.currentVariants[1], c.board);
    EXPECT_EQ(g.rulesOpen, c.rulesOpen);
    EXPECT_EQ(g.rulesPause, c.rulesOpen);
    EXPECT_EQ(gClickReady, std::string(c.name) == "nothing" ? 1 : 0);
    LetGo();
    Release();
  }
}

// A variant button starts the demonstration over in that variant; the menu
// stays.
TEST_F(CheckersTest, AVariantButtonRestartsTheDemonstration) {
  CheckersGame& g = Enter(5, 4, 2);
  g.fullMoves = 6;
  g.redLost = 2;
  gCheckersTurnDelay = 0;
  PointAt(30, 305);
  Click(0);
  EXPECT_EQ(g.RunMenu(), 0);
  EXPECT_EQ(g.currentVariants[0], 6u);
  EXPECT_EQ(g.currentVariants[1], 4u);
  EXPECT_EQ(g.redStart, 12);
  EXPECT_EQ(g.blackStart, 8);
  EXPECT_EQ(g.fullMoves, 0);
  EXPECT_EQ(g.redLost, 0);
  EXPECT_EQ(g.startMode, 2);
  EXPECT_GE(UsedPath(g), 2);  // the computer's move is planned
}

// The rules panel opens on "rules", stays open over the following frames
// (the demonstration standing still), stays open when a click acts on an
// item, and closes on a click elsewhere or on Esc.
TEST_F(CheckersTest, TheRulesPanelOpensAndCloses) {
  struct Case {
    const char* name;
    int x, y;
    bool click, esc;
    uint32_t open;
  };
  const Case cases[] = {
      {"a click elsewhere", 400, 300, true, false, 0},
      {"Esc", 400, 300, false, true, 0},
      {"a click on rules", 700, 355, true, false, 1},
      {"no click", 400, 300, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Enter(5, 4, 2);
    gCheckersTurnDelay = 0;
    PointAt(700, 355);
    Click(0);
    g.RunMenu();
    LetGo();
    ASSERT_EQ(g.rulesOpen, 1u);
    // The demonstration's delay stands still while the panel is open.
    gCheckersTurnDelay = 10;
    const auto board = Board();
    PointAt(400, 300);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(g.RunMenu(), 0);
    EXPECT_EQ(gCheckersTurnDelay, 10);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(g.rulesOpen, 1u);
    PointAt(c.x, c.y);
    if (c.click) Click(0);
    gKeyState[kEsc] = c.esc;
    EXPECT_EQ(g.RunMenu(), 0);
    gKeyState[kEsc] = 0;
    LetGo();
    EXPECT_EQ(g.rulesOpen, c.open);
    EXPECT_EQ(g.rulesPause, c.open);
    Release();
  }
}

// The demonstration starts over once a side keeps fewer than k pieces (4
// on the 8 x 8 board, 2 on the kings board) or cannot move.
TEST_F(CheckersTest, TheDemonstrationStartsOverWhenASideIsDown) {
  struct Case {
    const char* name;
    uint32_t setup, board;
    int redLost, blackLost;
    int32_t side;
    bool restarts;
  };
  const Case cases[] = {
      {"checkers, red keeps 4", 5, 4, 8, 0, 1, false},   {"checkers, red keeps 3", 5, 4, 9, 0, 1, true},
      {"checkers, black keeps 3", 5, 4, 0, 9, 2, true},  {"overload, black keeps 4", 6, 4, 0, 4, 1, false},
      {"overload, black keeps 3", 6, 4, 0, 5, 1, true},  {"kings, red keeps 2", 2, 3, 3, 0, 1, false},
      {"kings, red keeps 1", 2, 3, 4, 0, 1, true},       {"red trapped", 5, 4, 0, 0, -1, true},
      {"black trapped", 5, 4, 0, 0, -2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Enter(c.setup, c.board, 2);
    g.redLost = c.redLost;
    g.blackLost = c.blackLost;
    g.sideToMove = c.side;
    g.moveState = 0;
    g.fullMoves = 7;
    gCheckersTurnDelay = 0;  // nobody moves in this frame
    PointAt(400, 300);
    EXPECT_EQ(g.RunMenu(), 0);
    EXPECT_EQ(g.fullMoves == 0, c.restarts);
    EXPECT_EQ(g.redLost == 0 && g.blackLost == 0, c.restarts || (c.redLost == 0 && c.blackLost == 0));
    Release();
  }
}

// The computer's side waits for its delay to reach 30: frames of 2.5 on
// black's turn, 0.91 on red's and 0.5 in the demonstration, each divided
// by the speed factor; it commits on the frame after and moves on the next.
TEST_F(CheckersTest, TheComputerWaitsItsTurnDelay) {
  struct Case {
    const char* name;
    int32_t startMode, side;
    float speed;
    int commitFrame;
  };
  const Case cases[] = {
      {"black, speed 1", 1, 1, 1.0f, 13},  {"red, speed 1", 1, 2, 1.0f, 34},
      {"demonstration, speed 1", 2, 1, 1.0f, 61}, {"black, speed 2", 1, 1, 2.0f, 25},
      {"red, speed 2", 1, 2, 2.0f, 67},    {"demonstration, speed 2", 2, 2, 2.0f, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Enter(5, 4, c.startMode);
    g.personSide = c.side == 1 ? 2 : 1;
    g.sideToMove = c.side;
    ASSERT_EQ(g.PlanMove(), 1);
    gSpeedFactor = c.speed;
    gCheckersTurnDelay = 0;
    PointAt(400, 20);
    int frame = 0;
    while (g.moveState != 999 && frame < 500) {
      ++frame;
      g.Play(1, nullptr);
    }
    EXPECT_EQ(frame, c.commitFrame);
    g.Play(1, nullptr);
    EXPECT_EQ(g.sideToMove, c.side == 1 ? 2 : 1);
    Release();
  }
}

// A right click in the very frame in which the computer's side commits
// does not stop that side: it plans again and moves.
TEST_F(CheckersTest, ARightClickDoesNotStopTheComputer) {
  CheckersGame& g = Enter(5, 4, 1);
  g.personSide = 1;
  g.sideToMove = 2;
  ASSERT_EQ(g.PlanMove(), 1);
  gCheckersTurnDelay = 30;
  PointAt(400, 300);
  Click(1);
  g.Play(1, nullptr);
  LetGo();
  EXPECT_EQ(g.moveState, 999);
  g.Play(1, nullptr);
  EXPECT_EQ(g.sideToMove, 1);
  EXPECT_EQ(g.blackLost + g.redLost, 0);
  int redMen = 0;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) redMen += gArena.grid[r][c] == 2;
  }
  EXPECT_EQ(redMen, 12);
}

// The back buffer's pixel at the middle of a square.
uint16_t SquareMiddle(const CheckersGame& g, int col, int row) {
  int32_t pitch = 0;
  const uint16_t* mem = LockSurface(gBackBuffer, &pitch);
  const uint16_t v = mem ? mem[(g.boardY + g.cellSize * row + 30) * (pitch / 2) + g.boardX + g.cellSize * col + 30] : 0;
  UnlockSurface(gBackBuffer);
  return v;
}

// B with right Shift shows the computer's suggestion on a person's turn:
// the piece's faint copy stands on the square it would go to. Without
// them, or with B alone, nothing is shown.
TEST_F(CheckersTest, TheHintKeyShowsTheComputersSuggestion) {
  // Pieces of one plain colour, so that a drawn piece shows.
  std::vector<bmp::Rgb8> px(123 * 123, bmp::Rgb8{40, 220, 60});
  WriteBytes("checkers.bmp", bmp::Encode24(123, 123, px));
  CheckersGame& g = Enter(5, 4, 1);
  g.personSide = 1;
  g.sideToMove = 1;
  std::fill(std::begin(g.path), std::end(g.path), -1);
  gCheckersTurnDelay = 30;
  PointAt(790, 590);
  // Black's forward squares on row 4 are empty and stay black.
  g.Play(1, nullptr);
  for (int col = 0; col < 8; col += 2) EXPECT_EQ(SquareMiddle(g, col + 1, 4) | SquareMiddle(g, col, 4), 0) << col;
  gKeyState[kB] = 0x80;
  g.Play(1, nullptr);
  for (int col = 0; col < 8; ++col) EXPECT_EQ(SquareMiddle(g, col, 4), 0) << col;
  gKeyState[kRightShift] = 0x80;
  for (int frame = 0; frame < 3; ++frame) {
    g.Play(1, nullptr);
    // The suggestion's destination is the path's second square.
    ASSERT_EQ(g.path[1], 1);
    EXPECT_EQ(g.pathSteps[1].row, 4);
    EXPECT_NE(SquareMiddle(g, g.pathSteps[1].col, g.pathSteps[1].row), 0);
    EXPECT_EQ(g.moveState, 0);  // shown, not played
    EXPECT_EQ(g.sideToMove, 1);
  }
}

// "restart" starts the same variant again and keeps the victories;
// "change sides" gives the person the other colour.
TEST_F(CheckersTest, RestartAndChangeSides) {
  struct Case {
    const char* name;
    int x, y;
    int32_t personSide;
  };
  const Case cases[] = {{"restart", 690, 420, 1}, {"change sides", 690, 480, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Enter(0, 4, 1);
    g.personSide = 1;
    g.personWins = 2;
    g.otherWins = 1;
    g.fullMoves = 9;
    g.redLost = 3;
    gCheckersTurnDelay = 0;  // the computer does not commit in this frame
    PointAt(c.x, c.y);
    Click(0);
    EXPECT_EQ(g.Play(1, nullptr), 1);
    LetGo();
    EXPECT_EQ(g.personSide, c.personSide);
    EXPECT_EQ(g.fullMoves, 0);
    EXPECT_EQ(g.redLost, 0);
    EXPECT_EQ(g.redStart, 8);
    EXPECT_EQ(g.personWins, 2);
    EXPECT_EQ(g.otherWins, 1);
    EXPECT_EQ(UsedPath(g) >= 2, g.sideToMove != c.personSide);
    Release();
  }
}

// Play says "leave" on Esc, on F2 with the key-release latch, on "exit",
// on the injected F2 and on the controller's Esc, and clears them.
TEST_F(CheckersTest, PlayLeavesOnEscF2AndExit) {
  struct Case {
    const char* name;
    int key;
    bool released, clickExit;
    int32_t action;
    uint32_t padEscape;
    int result;
  };
  const Case cases[] = {
      {"Esc", kEsc, false, false, -1, 0, 0},       {"F2", kF2, true, false, -1, 0, 0},
      {"F2 held", kF2, false, false, -1, 0, 1},    {"exit", 0, false, true, -1, 0, 0},
      {"injected F2", 0, false, false, 2, 0, 0},   {"controller Esc", 0, false, false, -1, 1, 0},
      {"nothing", 0, false, false, -1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckersGame& g = Enter(5, 4, 1);
    if (c.key) gKeyState[c.key] = 0x80;
    gKeyReleased = c.released;
    gInputAction = c.action;
    gPadEscape = c.padEscape;
    gCheckersTurnDelay = 0;
    PointAt(c.clickExit ? 700 : 400, c.clickExit ? 545 : 20);
    if (c.clickExit) Click(0);
    EXPECT_EQ(g.Play(1, nullptr), c.result);
    if (c.result == 0) {
      EXPECT_EQ(gInputAction, 0);
      EXPECT_EQ(gPadEscape, 0u);
      EXPECT_EQ(gKeyReleased, 0u);
    }
    ResetInput();
    Release();
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
