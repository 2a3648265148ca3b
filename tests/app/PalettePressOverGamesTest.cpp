// The colour palette of Ctrl+A's arena-and-camera overlay over the screens
// whose arena grid holds something, through whole frames as a player works
// them: the screen under way, Ctrl+A, "View Textures", one click on a colour
// of the palette, Ctrl+A again. Over a Tumblix game, played or paused, the
// click repaints every block of the stack in that colour; over checkers,
// Clonkit, a race and the grid editor's drawing it sets the arena's texture
// colour alone: every piece, brick, wall and block keeps its value and its
// cell record (a checkers piece its side, look and king flag, a Clonkit
// brick its power), checkers still draws its pieces where they stood, the
// side to move is the same, and a move is still played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "arcade/clonkit/ClonkitState.h"
#include "common/ScreenStates.h"
#include "engine/ControlWatch.h"
#include "engine/DrawRecord.h"
#include "engine/PressRecord.h"
#include "engine/Slider.h"
#include "options/ArenaCameraOptions.h"
#include "options/ArenaCameraParts.h"
#include "tablegames/CardTable.h"
#include "tablegames/checkers/CheckersBoard.h"
#include "tests/app/PressTable.h"
#include "tests/app/TableWays.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;
using T = PressFrames;

constexpr uint8_t kP = 0x19;

// What a grid cell holds: its value and the record the game keeps beside it
// (the picture it draws with, the first work values, the attribute word).
struct Cell {
  int row = 0, column = 0;
  int32_t value = 0;
  const BOB* look = nullptr;
  int32_t work0 = 0, work1 = 0;
  int32_t attribute = 0;
  bool operator==(const Cell&) const = default;
};
void PrintTo(const Cell& c, std::ostream* out) {
  *out << "(" << c.row << ", " << c.column << "): value " << c.value << ", attribute " << c.attribute
       << ", work " << c.work0 << " " << c.work1 << ", look " << static_cast<const void*>(c.look);
}

// The filled cells of the rows and columns the game plays on (those that
// have a record beside them).
std::vector<Cell> FilledCells() {
  std::vector<Cell> cells;
  const int rows = std::min(gArena.PlayRows(), kCellSpriteSide);
  const int columns = std::min(gArena.PlayColumns(), kCellSpriteSide);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (gArena.grid[r][c] == 0) continue;
      const CellSprite& record = gCellSprites[r * kCellSpriteSide + c];
      cells.push_back({r, c, gArena.grid[r][c], record.sprite.bob, record.sprite.workInts[0],
                       record.sprite.workInts[1], record.attributes});
    }
  }
  return cells;
}
std::vector<std::pair<int, int>> Squares(const std::vector<Cell>& cells) {
  std::vector<std::pair<int, int>> at;
  for (const Cell& c : cells) at.push_back({c.row, c.column});
  return at;
}
Cell Now(const Cell& c) {
  const CellSprite& record = gCellSprites[c.row * kCellSpriteSide + c.column];
  return {c.row, c.column, gArena.grid[c.row][c.column], record.sprite.bob, record.sprite.workInts[0],
          record.sprite.workInts[1], record.attributes};
}

// Checkers: the middle of a square of the board, where the pointer's hit box
// lies on it alone.
Point SquareMiddle(int column, int row) {
  const CheckersStep s = checkers::Square(gCheckersGame, column, row);
  return {s.x + gCheckersGame.cellSize / 2, s.y + gCheckersGame.cellSize / 2};
}
// The person's man moved a square up the board: picked up, carried over the
// empty square it goes to, put down there, where it stands after.
void MoveMan(int column, int row, int toColumn, int toRow) {
  ASSERT_EQ(gArena.grid[row][column], checkers::Black);
  ASSERT_EQ(gArena.grid[toRow][toColumn], checkers::Empty);
  T::HeldClick(SquareMiddle(column, row));
  T::HitBoxAt(SquareMiddle(toColumn, toRow));
  T::HeldClick(SquareMiddle(toColumn, toRow));
  T::MoveTo(kAway);
  EXPECT_EQ(gArena.grid[toRow][toColumn], checkers::Black) << "the man moved";
  EXPECT_EQ(gArena.grid[row][column], checkers::Empty);
}
// Frames until the person is to move again, the pieces ready to be picked up.
void UntilThePersonMoves() {
  const CheckersGame& g = gCheckersGame;
  for (int i = 0; i < 600 && !(g.sideToMove == g.personSide && g.moveState == 0 && gCheckersTurnDelay >= 30); ++i)
    T::MoveTo(kAway);
}
// A game under way: the person (black, at the foot of the board) has moved
// a man and the computer has answered; the person is to move.
void CheckersUnderWay() {
  ASSERT_NO_FATAL_FAILURE(table_ways::CheckersPlay());
  const CheckersGame& g = gCheckersGame;
  MoveMan(2, 5, 3, 4);
  ASSERT_FALSE(::testing::Test::HasFailure()) << "the person's first move";
  UntilThePersonMoves();
  ASSERT_EQ(g.sideToMove, g.personSide) << "the computer has answered";
  ASSERT_EQ(g.moveState, 0);
}
std::vector<int> CheckersState() {
  const CheckersGame& g = gCheckersGame;
  return {static_cast<int>(gArena.screenState), static_cast<int>(gCheckersPhase), g.sideToMove, g.moveState,
          g.redStart - g.redLost, g.blackStart - g.blackLost, g.winnerByClearing, g.fullMoves};
}
// Where a frame with the pointer away draws the pieces: the box of every
// picture taken from a piece sprite (a man's frame or a king's).
std::set<std::pair<int, int>> DrawnPieces() {
  const CheckersGame& g = gCheckersGame;
  std::set<const Surface*> frames;
  for (const BOB* piece : {&g.blackPieceBob, &g.redPieceBob})
    for (int f = 0; f < piece->numFrames; ++f) frames.insert(piece->frames[f]);
  KeepDrawRecord(true);
  T::MoveTo(kAway);
  std::set<std::pair<int, int>> at;
  for (const DrawnPicture& p : DrawnPictures())
    if (frames.count(p.source)) at.insert({p.box.left, p.box.top});
  KeepDrawRecord(false);
  return at;
}
// The person still moves: a man of the foot row's right end steps up to
// the board's edge, and red is to move.
void CheckersStillPlays() {
  MoveMan(6, 5, 7, 4);
  EXPECT_EQ(gCheckersGame.sideToMove, checkers::Red);
}

// Clonkit in play: the ball under way, the level's bricks standing, each
// with the power its object gives it.
void ClonkitPlay() {
  T::MainMenu();
  gMenuScreens.StartClonkitRun();
  ASSERT_EQ(gArena.screenState, ScreenClonkit);
  T::MoveTo(kAway);
  T::MoveTo(kAway);
  ASSERT_EQ(gClonkitScreen, 1u);
  int powered = 0;
  for (const Cell& c : FilledCells()) powered += c.attribute != 0;
  ASSERT_GT(powered, 0) << "bricks with a power";
}
std::vector<int> ClonkitState() {
  return {static_cast<int>(gArena.screenState), static_cast<int>(gClonkitScreen), gClonkit.clonkitLevelState};
}

// A race under way, from the race chooser's "play".
void RaceUnderWay() { ASSERT_NO_FATAL_FAILURE(T::Race()); }
std::vector<int> ScreenOnly() { return {static_cast<int>(gArena.screenState)}; }

// A one-player Tumblix game with blocks at the foot of its stack (a row
// that is not full).
void TumblixUnderWay() {
  T::MainMenu();
  ASSERT_EQ(StartQuickTumblix(1), 1);
  gArena.screenState = ScreenTumblixPlay;
  T::MoveTo(kAway);
  const int bottom = gArena.PlayRows() - 1;
  for (int c = 0; c < gArena.PlayColumns(); ++c) gArena.grid[bottom][c] = c % 3 == 0 ? 0 : 3 + c;
}

// The same game paused (P): the pause screen over the stack.
void TumblixPaused() {
  ASSERT_NO_FATAL_FAILURE(TumblixUnderWay());
  T::Tap({kP});
  ASSERT_EQ(gArena.screenState, ScreenLevelEditor);
}

// The grid editor with a row of blocks painted: its drawing, not a game's
// stack.
void GridEditorDrawing() {
  T::MainMenu();
  ResetScreenSwitches();
  gArena.screenState = ScreenGridEditor;
  T::MoveTo(kAway);
  for (int c = 5; c < 12; ++c) gArena.grid[25][c] = c;
  T::MoveTo(kAway);
}

struct Game {
  const char* name;
  std::function<void()> enter;
  std::function<std::vector<int>()> state;
  int colour;  // the palette's cell clicked
  // The click repaints the stack (Tumblix); else every cell keeps what it
  // held.
  bool repaints;
  // The game runs on under the overlay (a ball, a race) and takes cells
  // away: a cell may be empty afterwards, or a brick weaker, never changed
  // otherwise.
  bool takesCells = false;
  // What the game shows and does once the overlay has closed.
  std::function<void()> stillPlays = {};
};
void PrintTo(const Game& g, std::ostream* out) { *out << g.name; }

// What the game holds before the overlay opens: its cells, its state and,
// for checkers, where its pieces are drawn.
struct Held {
  std::vector<Cell> cells;
  std::vector<int> state;
  std::set<std::pair<int, int>> drawn;
};
Held TakeHeld(const Game& game) {
  Held held{FilledCells(), game.state(), {}};
  if (gArena.screenState == ScreenCheckers) held.drawn = DrawnPieces();
  return held;
}

// The game, the overlay closed again, holds what it held: every cell its
// value and record (a cell the game itself takes away aside), the same
// state, the pieces drawn where they stood, and it plays on.
void ExpectKept(const Game& game, const Held& held) {
  int kept = 0;
  std::vector<std::pair<Cell, Cell>> changed;
  for (const Cell& c : held.cells) {
    const Cell now = Now(c);
    if (game.takesCells && now.value == 0) continue;
    // Clonkit's ball takes power from the bricks beside one it bounces off.
    Cell weakened = now;
    if (game.takesCells && c.attribute > 0 && now.attribute > 0 && now.attribute < c.attribute)
      weakened.attribute = c.attribute;
    if (weakened == c) ++kept;
    else changed.push_back({c, now});
  }
  if (!changed.empty()) {
    ADD_FAILURE() << changed.size() << " of the " << held.cells.size() << " cells changed; the first was "
                  << ::testing::PrintToString(changed.front().first) << ", is "
                  << ::testing::PrintToString(changed.front().second);
  }
  EXPECT_GT(kept, static_cast<int>(held.cells.size()) / 2) << "most cells stand";
  if (!game.takesCells) {
    EXPECT_EQ(Squares(FilledCells()), Squares(held.cells)) << "no cell is filled or emptied";
  }
  EXPECT_EQ(game.state(), held.state);
  if (gArena.screenState == ScreenCheckers) {
    EXPECT_EQ(DrawnPieces(), held.drawn) << "the pieces are drawn where they stood";
  }
  if (game.stillPlays) game.stillPlays();
}

class PalettePressOverGamesTest : public PressFrames, public ::testing::WithParamInterface<Game> {
 protected:
  void TearDown() override {
    gTextureView = 0;
    PressFrames::TearDown();
  }
  static Point Middle(Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // The box the overlay's next frame draws its control of that name in
  // (empty: none).
  static Rect OverlayControl(const std::string& name) {
    ControlWatch watch;
    T::MoveTo(kAway);
    for (const PlacedControl& c : watch.Controls())
      if (c.panel == arena_options::kOverlayPanel && c.name == name) return c.box;
    return Rect{};
  }
  // Ctrl+A, then its column's "View Textures", clicked.
  static void OpenTheTextures() {
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 0u);
    gTextureView = 0;
    T::Tap({kCtrl, kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    const Rect row = OverlayControl("View Textures");
    ASSERT_FALSE(row.Empty()) << "the column shows \"View Textures\"";
    T::HeldClick(Middle(row));
    T::MoveTo(kAway);
    ASSERT_EQ(gTextureView, 1u);
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
  }
  // A click on the palette's cell of colour `i`, where the overlay draws it.
  static void ClickColour(int i) {
    const std::string name = "colour " + std::to_string(i);
    const Rect cell = OverlayControl(name);
    ASSERT_FALSE(cell.Empty()) << "the palette shows " << name;
    T::HeldClick(Middle(cell));
    T::MoveTo(kAway);
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
  }
  static void CloseTheOverlay() {
    T::Tap({kCtrl, kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 0u);
    T::MoveTo(kAway);
  }
};

TEST_P(PalettePressOverGamesTest, APaletteClickSetsTheLookAndKeepsTheGame) {
  const Game& game = GetParam();
  ASSERT_NO_FATAL_FAILURE(game.enter());
  const uint32_t screen = gArena.screenState;
  const Held held = TakeHeld(game);
  ASSERT_FALSE(held.cells.empty()) << "the grid holds the game's cells";
  if (screen == ScreenCheckers) {
    ASSERT_EQ(held.drawn.size(), held.cells.size()) << "every piece is drawn";
  }

  ASSERT_NO_FATAL_FAILURE(OpenTheTextures());
  ASSERT_NO_FATAL_FAILURE(ClickColour(game.colour));
  EXPECT_EQ(gArena.textureColor(), game.colour) << "the palette sets the texture colour";
  ASSERT_NO_FATAL_FAILURE(CloseTheOverlay());
  ASSERT_EQ(gArena.screenState, screen);

  if (!game.repaints) {
    ExpectKept(game, held);
    return;
  }
  // Every block the stack held takes the one colour (cell 0: one drawn at
  // random).
  const int32_t painted = Now(held.cells.front()).value;
  if (game.colour > 0) {
    EXPECT_EQ(painted, game.colour);
  } else {
    EXPECT_TRUE(painted >= 1 && painted <= 110) << painted;
  }
  for (const Cell& c : held.cells) EXPECT_EQ(Now(c).value, painted) << "(" << c.row << ", " << c.column << ")";
}

const Game kGames[] = {
    {"Checkers", CheckersUnderWay, CheckersState, 7, false, false, CheckersStillPlays},
    // Colour 1 is the black pieces' value, 2 the red ones'.
    {"CheckersBlackPiecesColour", CheckersUnderWay, CheckersState, 1, false, false, CheckersStillPlays},
    {"CheckersRedPiecesColour", CheckersUnderWay, CheckersState, 2, false, false, CheckersStillPlays},
    {"ClonkitPlay", ClonkitPlay, ClonkitState, 7, false, true},
    {"ARace", RaceUnderWay, ScreenOnly, 7, false, true},
    {"Tumblix", TumblixUnderWay, ScreenOnly, 7, true},
    {"TumblixRandomColour", TumblixUnderWay, ScreenOnly, 0, true},
    {"TumblixPaused", TumblixPaused, ScreenOnly, 7, true},
    {"TheGridEditor", GridEditorDrawing, ScreenOnly, 7, false},
};

INSTANTIATE_TEST_SUITE_P(Games, PalettePressOverGamesTest, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game>& info) { return std::string(info.param.name); });

// Every other control of the overlay, in both its views, clicked once over
// a game that keeps its board in the grid (the option rows, their sliders,
// the sliders over the arena, the sampling's switch and sliders, the filter
// box, the view switches, the closing strip): each sets the look, and the
// game holds what it held. The palette's cells are the test above's.
using EveryPressOfTheOverlayTest = PalettePressOverGamesTest;

TEST_P(EveryPressOfTheOverlayTest, KeepsTheGame) {
  const Game& game = GetParam();
  ASSERT_NO_FATAL_FAILURE(game.enter());
  const uint32_t screen = gArena.screenState;
  const Held held = TakeHeld(game);
  int pressed = 0;
  for (const uint32_t view : {0u, 1u}) {
    if (!gFrontEnd.arenaDetailOpen) T::Tap({kCtrl, kA});
    ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
    gTextureView = view;
    std::vector<PressNote> controls;
    {
      PressRecord record;
      T::MoveTo(kAway);
      for (const PressNote& n : record.Offered())
        if (n.panel == arena_options::kOverlayPanel && n.name.rfind("colour ", 0) != 0) controls.push_back(n);
    }
    // 24 in the column (its 20 rows, the filter's three buttons, the
    // strip), 5 in the texture view (the sampling row, "Textures Off", the
    // filter's buttons and the strip).
    ASSERT_GE(controls.size(), view == 0 ? 24u : 6u) << "the overlay's controls in view " << view;
    // The sliders over the arena: the frame's three in the column, the
    // sampling's thresholds and deviation in the texture view.
    std::vector<std::pair<std::string, std::function<Point()>>> presses;
    for (const PressNote& control : controls) presses.push_back({control.name, [box = control.box] { return Middle(box); }});
    for (int k = 0; k < 3; ++k)
      presses.push_back({"slider " + std::to_string(k), OnTrack(gIntSliders[kFrameSliderWidget + k], 0.8)});
    if (view == 1) presses.push_back({"Deviation", OnTrack(gFloatSliders[kDeviationSliderWidget], 0.8)});
    for (const auto& [name, at] : presses) {
      SCOPED_TRACE(name);
      if (!gFrontEnd.arenaDetailOpen) T::Tap({kCtrl, kA});
      ASSERT_EQ(gFrontEnd.arenaDetailOpen, 1u);
      gTextureView = view;
      T::MoveTo(kAway);
      T::HeldClick(at());
      T::MoveTo(kAway);
      ++pressed;
      ASSERT_EQ(gArena.screenState, screen);
    }
  }
  EXPECT_GT(pressed, 0);
  if (gFrontEnd.arenaDetailOpen) {
    ASSERT_NO_FATAL_FAILURE(CloseTheOverlay());
  }
  ExpectKept(game, held);
}

INSTANTIATE_TEST_SUITE_P(Games, EveryPressOfTheOverlayTest, ::testing::Values(kGames[0], kGames[3]),
                         [](const ::testing::TestParamInfo<Game>& info) { return std::string(info.param.name); });

}  // namespace PEXMORA_UNITY_ID
}  // namespace
