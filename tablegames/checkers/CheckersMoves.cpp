// The rules of movement: how a path grows by one step (a person's pointer
// or the computer's fixed directions), and how a committed path is played
// onto the grid with its captures, the kinging and the end of the game.
#include <algorithm>
#include <cstdlib>

#include "engine/BobDraw.h"
#include "engine/Input.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"
#include "tablegames/checkers/CheckersBoard.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

namespace checkers {

int Rows() { return std::clamp(gArena.rows, 0, 8); }
int Columns() { return std::clamp(gArena.columns, 0, 8); }

bool OnBoard(int row, int col) { return row >= 0 && row < Rows() && col >= 0 && col < Columns(); }

int32_t GridAt(int row, int col) { return OnBoard(row, col) ? gArena.grid[row][col] : Empty; }

SpriteInstance* CellRecord(int row, int col) {
  if (row < 0 || row >= kCellSpriteSide || col < 0 || col >= kCellSpriteSide) return nullptr;
  return &gCellSprites[row * kCellSpriteSide + col].sprite;
}

CheckersStep Square(const CheckersGame& g, int col, int row) {
  return CheckersStep{col, row, g.boardX + g.cellSize * col, g.boardY + g.cellSize * row};
}

bool PointerOver(const CheckersGame& g, const CheckersStep& square) {
  const CheckersStep s = Square(g, square.col, square.row);
  return BobOverlapsRect(&gPointerBob, s.x, s.y, g.cellSize, g.cellSize) != 0 && !PointerOnTableOverlay();
}

}  // namespace checkers

using namespace checkers;

int CheckersGame::ExtendPath(int32_t vertical, int32_t horizontal, uint32_t byComputer) {
  if (!byComputer && moveState == 0) return 0;
  const int n = UsedEntries(path);
  if (n == 0) return 0;
  const int last = n - 1;
  const int m = UsedEntries(captures);
  const CheckersStep from = Square(*this, pathSteps[last].col, pathSteps[last].row);
  if (!byComputer) {
    // The pointer against the last square: above or below its row band,
    // right or left of its column band.
    const int px = gPointerBob.x, py = gPointerBob.y;
    vertical = py < from.y ? 2 : (py > from.y + cellSize ? 1 : 0);
    horizontal = px > from.x + cellSize ? 4 : (px < from.x ? 3 : 0);
  }
  int result = 0;
  const bool king = selectedSprite && selectedSprite->workInts[0] == 1;
  const bool allowed = (vertical == 2 && (sideToMove == Black || king)) ||
                       (vertical == 1 && (sideToMove == Red || king));
  if (allowed && (horizontal == 3 || horizontal == 4) && last + 1 < 15) {
    const int dr = vertical == 2 ? -1 : 1, dc = horizontal == 4 ? 1 : -1;
    const int tr = from.row + dr, tc = from.col + dc;
    if (OnBoard(tr, tc)) {
      const int32_t v = GridAt(tr, tc);
      if (v == Empty) {
        // Kings: no simple move straight back to where the piece came from
        // on its side's previous turn.
        const CheckersStep* lastMove = sideToMove == Black || sideToMove == Red ? lastMoves[sideToMove - 1] : nullptr;
        const bool goingBack = currentVariants[1] == 3 && lastMove && pathSteps[0].col == lastMove[1].col &&
                               pathSteps[0].row == lastMove[1].row && tc == lastMove[0].col && tr == lastMove[0].row;
        if (!goingBack && last == 0) {
          path[1] = 1;
          pathSteps[1] = Square(*this, tc, tr);
          result = 1;
        }
      } else if (v != sideToMove) {
        const int lr = tr + dr, lc = tc + dc;
        bool jumped = false;
        for (int i = 0; i < m; ++i) jumped = jumped || (captureSteps[i].col == tc && captureSteps[i].row == tr);
        const bool inside = tr > 0 && tr < Rows() - 1 && tc > 0 && tc < Columns() - 1;
        if (m == last && inside && !jumped && m < 15 && OnBoard(lr, lc) && GridAt(lr, lc) == Empty) {
          path[last + 1] = 1;
          pathSteps[last + 1] = Square(*this, lc, lr);
          captures[m] = 1;
          captureSteps[m] = Square(*this, tc, tr);
          result = 2;
        }
      }
    }
  }
  if (result == 0 && !byComputer && last >= 1) {
    if (PointerOver(*this, pathSteps[last - 1])) {
      // Back onto the previous square: the last step goes.
      path[last] = -1;
      if (m >= 1) captures[m - 1] = -1;
    } else if (PointerOver(*this, pathSteps[0]) || (gMouseButtons[1] && !TablePressOnOverlay())) {
      std::fill(path + 1, path + 15, -1);
      std::fill(std::begin(captures), std::end(captures), -1);
    }
  }
  return result;
}

bool CheckersGame::PersonPlays(int32_t side) const {
  return startMode == 0 || (startMode == 1 && personSide == side);
}

void CheckersGame::ApplyMove(int32_t side) {
  const int32_t other = side == Black ? Red : Black;
  const int n = UsedEntries(path);
  const int m = UsedEntries(captures);
  if (n < 2) {
    moveState = 0;
    return;
  }
  const CheckersStep origin = pathSteps[0], dest = pathSteps[n - 1];
  SpriteInstance* moved = CellRecord(dest.row, dest.col);
  if (moved && selectedSprite && selectedSprite != moved) *moved = *selectedSprite;
  if (OnBoard(dest.row, dest.col) && OnBoard(origin.row, origin.col)) {
    gArena.grid[dest.row][dest.col] = std::abs(gArena.grid[origin.row][origin.col]);
    gArena.grid[origin.row][origin.col] = Empty;
  }
  lastMoves[side - 1][0] = origin;
  lastMoves[side - 1][1] = dest;
  std::fill(std::begin(path), std::end(path), -1);
  for (int i = 0; i < m; ++i) {
    if (OnBoard(captureSteps[i].row, captureSteps[i].col)) gArena.grid[captureSteps[i].row][captureSteps[i].col] = Empty;
    ++(side == Black ? redLost : blackLost);
  }
  std::fill(std::begin(captures), std::end(captures), -1);
  moveState = 0;
  sideToMove = other;

  // Kinging on the far row, also at the end of a jump; a king keeps the
  // facing of the last row it reached.
  if (moved) {
    int32_t& king = moved->workInts[0];
    int32_t& facing = moved->workInts[1];
    if (side == Black && dest.row == 0) {
      king = 1;
      facing = 1;
    } else if (side == Black && dest.row == Rows() - 1 && king == 1) {
      facing = 2;
    }
    if (side == Red && dest.row == Rows() - 1) {
      king = 1;
      facing = 2;
    } else if (side == Red && dest.row == 0 && king == 1) {
      facing = 1;
    }
  }

  // The end of the game: the other side is cleared, or has no move left.
  const int32_t lost = side == Black ? redLost : blackLost;
  const int32_t start = side == Black ? redStart : blackStart;
  bool won = false;
  if (lost < start) {
    if (PlanMove() == 0) {
      sideToMove = other == Red ? -1 : -2;
      won = true;
    }
    if (PersonPlays(other)) {
      std::fill(std::begin(path), std::end(path), -1);
      std::fill(std::begin(captures), std::end(captures), -1);
    } else {
      gCheckersTurnDelay = 0;
    }
  } else {
    winnerByClearing = side;
    won = true;
  }
  if (won) ++(side == personSide ? personWins : otherWins);
  if (++halfMoveToggle > 1) {
    halfMoveToggle = 0;
    ++fullMoves;
  }
}
