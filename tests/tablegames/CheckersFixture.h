#pragma once
// A started program in a scratch folder with checkers entered as the main
// menu enters it, and the helpers the checkers tests share: boards laid out
// square by square, the pointer and the mouse buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "common/FrameState.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tests/TempFolder.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

class CheckersTest : public TempFolderTest {
 public:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_EQ(InitGame(0), 1);
    ResetInput();
    gSpeedFactor = 1.0f;
    gCheckersTurnDelay = 40.0f;
    plat::SeedRandom(4321);
    // A small pointer, so that it lies over one square at a time.
    gPointerBob.width = gPointerBob.height = 8;
  }
  void TearDown() override {
    ResetInput();
    Release();
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void ResetInput() {
    std::memset(gKeyState, 0, sizeof gKeyState);
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gClickReady = 0;
    gKeyReleased = 0;
    gInputAction = -1;
    gPadEscape = 0;
  }
  // What leaving the checkers screen releases.
  static void Release() {
    CheckersGame& g = gCheckersGame;
    for (BOB* sprite : {&g.blackPieceBob, &g.redPieceBob, &g.boardBob, &g.miniBoardBob, &g.highlightBob}) {
      DestroyBob(sprite);
    }
    for (CheckersMoveSet* sets : {g.topSets, g.replySets, g.counterSets}) {
      for (int i = 0; i < CheckersGame::kMoveSets; ++i) g.FreeMoveLists(&sets[i]);
    }
    g.FreeMoveList(&g.bestReply);
    g.FreeMoveList(&g.bestCounter);
  }
  // Enters checkers in a variant (setup id, board id) as the game-type
  // selection does.
  static CheckersGame& Enter(uint32_t setup, uint32_t board, int32_t startMode) {
    CheckersGame& g = gCheckersGame;
    g.currentVariants[0] = setup;
    g.currentVariants[1] = board;
    g.startMode = startMode;
    g.StartGame(0);
    return g;
  }
  // A board of `rows` lines; each character a square: '.' empty, 'b' or
  // 'r' a man, 'B' or 'R' a king (facing 2 for black, 1 for red, as kings
  // placed at the start face).
  static void Lay(CheckersGame& g, const std::vector<std::string>& rows) {
    gArena.rows = static_cast<int32_t>(rows.size());
    gArena.columns = static_cast<int32_t>(rows.empty() ? 0 : rows[0].size());
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) gArena.grid[r][c] = 0;
    }
    int red = 0, black = 0;
    for (int r = 0; r < gArena.rows; ++r) {
      for (int c = 0; c < gArena.columns; ++c) {
        const char ch = rows[r][c];
        if (ch == '.') continue;
        const bool isRed = ch == 'r' || ch == 'R', king = ch == 'R' || ch == 'B';
        gArena.grid[r][c] = isRed ? 2 : 1;
        SpriteInstance& cell = Cell(r, c);
        cell = SpriteInstance{};
        cell.bob = isRed ? &g.redPieceBob : &g.blackPieceBob;
        cell.workInts[0] = king ? 1 : 0;
        cell.workInts[1] = king ? (isRed ? 1 : 2) : (isRed ? 2 : 1);
        ++(isRed ? red : black);
      }
    }
    g.redStart = red;
    g.blackStart = black;
    g.redLost = g.blackLost = 0;
    g.winnerByClearing = 0;
    g.moveState = 0;
    for (auto& side : g.lastMoves) {
      for (CheckersStep& s : side) s = CheckersStep{};
    }
    std::fill(std::begin(g.path), std::end(g.path), -1);
    std::fill(std::begin(g.captures), std::end(g.captures), -1);
  }
  // Puts a path (col, row squares from the origin) and its captures into
  // the game as a move being built by `side`.
  static void SetPath(CheckersGame& g, int32_t side, const std::vector<std::pair<int, int>>& squares,
                      const std::vector<std::pair<int, int>>& captured) {
    std::fill(std::begin(g.path), std::end(g.path), -1);
    std::fill(std::begin(g.captures), std::end(g.captures), -1);
    for (size_t i = 0; i < squares.size(); ++i) {
      g.path[i] = 1;
      g.pathSteps[i] = CheckersStep{squares[i].first, squares[i].second, g.boardX + g.cellSize * squares[i].first,
                                    g.boardY + g.cellSize * squares[i].second};
    }
    for (size_t i = 0; i < captured.size(); ++i) {
      g.captures[i] = 1;
      g.captureSteps[i] = CheckersStep{captured[i].first, captured[i].second, 0, 0};
    }
    g.sideToMove = side;
    g.moveState = side;
    if (!squares.empty()) g.selectedSprite = &Cell(squares[0].second, squares[0].first);
  }
  static SpriteInstance& Cell(int row, int col) { return gCellSprites[row * kCellSpriteSide + col].sprite; }
  static std::vector<std::string> Board() {
    std::vector<std::string> rows;
    for (int r = 0; r < gArena.rows; ++r) {
      std::string line;
      for (int c = 0; c < gArena.columns; ++c) {
        const int32_t v = gArena.grid[r][c];
        const bool king = Cell(r, c).workInts[0] == 1;
        line += v == 0 ? '.' : v == 1 ? (king ? 'B' : 'b') : (king ? 'R' : 'r');
      }
      rows.push_back(line);
    }
    return rows;
  }
  // The centre of a square on the screen.
  static void PointAtSquare(const CheckersGame& g, int col, int row) {
    PointAt(g.boardX + g.cellSize * col + g.cellSize / 2, g.boardY + g.cellSize * row + g.cellSize / 2);
  }
  static void PointAt(int x, int y) {
    gPointerBob.x = gPointerX = x;
    gPointerBob.y = gPointerY = y;
  }
  static void Click(int button) {
    gMouseButtons[0] = button == 0;
    gMouseButtons[1] = button == 1;
    gClickReady = 1;
  }
  // Both buttons up; the click latch set again, as the input poll does.
  static void LetGo() {
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gClickReady = 1;
  }
  // The used squares of the path: (col, row) pairs.
  static std::vector<std::pair<int, int>> PathSquares(const CheckersGame& g) {
    std::vector<std::pair<int, int>> squares;
    for (int i = 0; i < 15 && g.path[i] != -1; ++i) squares.emplace_back(g.pathSteps[i].col, g.pathSteps[i].row);
    return squares;
  }
  static int UsedCaptures(const CheckersGame& g) {
    int m = 0;
    while (m < 15 && g.captures[m] != -1) ++m;
    return m;
  }
};
