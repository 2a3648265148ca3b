// One frame of a checkers game: the board and the pieces, a person's move
// built with the mouse or the computer's planned move after its delay, the
// move played on the next frame, the side panels and buttons, and the way
// out. The demonstration behind the menu runs the same frame without panels.
#include <algorithm>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"
#include "tablegames/checkers/CheckersBoard.h"
#include "tablegames/checkers/CheckersLook.h"
#include "tumblix/Arena.h"

float gCheckersPulseRed = 31.0f, gCheckersPulseRedStep = -0.3f;
float gCheckersPulseBlue = 0.0f, gCheckersPulseBlueStep = 0.1f;

using namespace checkers;

namespace {

constexpr int kDikEsc = 0x01, kDikF2 = 0x3C, kDikB = 0x30, kDikRightShift = 0x36;

// One pulse level moving between its bounds, turning at each.
void Pulse(float& level, float& step, float low, float high) {
  level += step * gSpeedFactor;
  if (level >= high) {
    level = high;
    step = -std::abs(step);
  } else if (level < low) {
    level = low;
    step = std::abs(step);
  }
}

void ClearList(int32_t* list) { std::fill(list, list + 15, -1); }

// Draws a piece's frame (its king flag) at a square's place plus (2, 2),
// opaque with alpha 0.
void DrawPiece(BOB* bob, int frame, int x, int y, int alpha, Surface* s) {
  if (!bob || bob->state == 0) return;
  bob->currFrame = std::clamp(frame, 0, std::max(bob->numFrames - 1, 0));
  bob->x = x + 2;
  bob->y = y + 2;
  DrawBobAlpha(bob, s, alpha, 0, 0);
}

}  // namespace

int CheckersGame::DrawBoard(Surface* surface) {
  Pulse(gCheckersPulseRed, gCheckersPulseRedStep, 24.0f, 31.0f);
  Pulse(gCheckersPulseBlue, gCheckersPulseBlueStep, 0.0f, 6.0f);
  boardBob.x = boardX - 3;
  boardBob.y = boardY - 2;
  miniBoardBob.x = boardX - 3;
  miniBoardBob.y = boardY - 3;

  FillSurface(surface, 0, nullptr);
  // The side decoration: two pieces of the button picture on each side and
  // a row of four along the top.
  Picture(650, 80, 150, 260);
  Picture(650, 340, 150, 260);
  Picture(0, 80, 155, 260);
  Picture(0, 340, 155, 260);
  for (int x = 0; x < 800; x += 200) Picture(x, 0, 200, 80);

  if (currentVariants[1] == 4) DrawBob(&boardBob, surface);
  else if (currentVariants[1] == 3) DrawBob(&miniBoardBob, surface);
  // The board as a layout watch sees it: its squares, what a player clicks
  // (the rim of its picture runs under the strip drawn at y 575).
  if (surface == gBackBuffer && (currentVariants[1] == 4 || currentVariants[1] == 3)) {
    NoteControlRect("board", "", boardX, boardY, Columns() * cellSize, Rows() * cellSize);
  }

  if (path[0] != -1 && highlightBob.state != 0 && highlightBob.frames[0]) {
    const int red = static_cast<int>(gCheckersPulseRed) & 31, blue = static_cast<int>(gCheckersPulseBlue) & 31;
    FillSurface(highlightBob.frames[0], static_cast<uint16_t>((red << 11) + blue), nullptr);
    const CheckersStep at = Square(*this, pathSteps[0].col, pathSteps[0].row);
    highlightBob.x = at.x;
    highlightBob.y = at.y;
    DrawBobAlpha(&highlightBob, surface, 140, 0, 0);
  }

  BoxFrames& frame = gFrontEnd.menuFrame;
  frame.DrawEdge(0, S(80), 36, 0, 1, 0);
  frame.DrawEdge(S(40), S(80), 36, 0, 1, 0);
  if (surface == gBackBuffer) {
    NoteEdgeLine("edge under the title", 0, S(80), 36, 0, 1, 0, "");
    NoteEdgeLine("edge under the title", S(40), S(80), 36, 0, 1, 0, "");
  }
  Picture(150, 575, 500, 25);
  Box(150, 575, 25, 1);
  Picture(0, 60, 800, 20);
  Box(0, 60, 40, 1);
  DrawTitle(currentVariants);
  return 1;
}

int CheckersGame::DrawPieces(Surface* surface) {
  const int n = UsedEntries(path);
  for (int r = 0; r < Rows(); ++r) {
    for (int c = 0; c < Columns(); ++c) {
      bool onPath = false;
      for (int i = 1; i < n; ++i) onPath = onPath || (pathSteps[i].col == c && pathSteps[i].row == r);
      const CheckersStep at = Square(*this, c, r);
      const int32_t v = GridAt(r, c);
      if (v == Empty) {
        // The moving piece's ghost along its path.
        if (onPath && selectedSprite) DrawPiece(selectedSprite->bob, selectedSprite->workInts[0], at.x, at.y, 100, surface);
      } else if (v == Black || v == Red) {
        SpriteInstance* cell = CellRecord(r, c);
        if (cell) DrawPiece(cell->bob, cell->workInts[0], at.x, at.y, onPath ? 120 : 0, surface);
      }
    }
  }
  return 1;
}

int CheckersGame::DrawPanels() {
  // Each button is drawn as its picture and box, and is lit and pressed on
  // that picture (the layout's hover rectangles lay beside the buttons'
  // left edges and missed their tops).
  const bool overRestart = Over(663, 400, 120, 40);
  const bool overChange = !overRestart && Over(663, 455, 120, 60);
  const bool overExit = !overRestart && !overChange && Over(663, 530, 120, 40);
  NoteTablePressable("restart", "", LayoutBox(663, 400, 120, 40));
  NoteTablePressable("change sides", "", LayoutBox(663, 455, 120, 60));
  NoteTablePressable("exit", "", LayoutBox(663, 530, 120, 40));

  Picture(663, 400, 120, 40);
  Box(663, 400, 6, 2);
  Label("restart", 672, 410, 24, overRestart);
  Picture(663, 455, 120, 60);
  Box(663, 455, 6, 3);
  Label("change", 674, 465, 26, overChange);
  Label("sides", 690, 490, 26, overChange);
  Picture(663, 530, 120, 40);
  Box(663, 530, 6, 2);
  Label("exit", 690, 540, 28, overExit);

  BoxWithPicture(15, 120, 6, 10);
  Label("num pieces", 25, 130, 18, false);
  Count(redStart - redLost, 55, 65, 162, 40);
  Label("vs", 60, 215, 28, false);
  Count(blackStart - blackLost, 55, 65, 252, 40);

  BoxWithPicture(15, 370, 6, 10);
  Label("victories", 25, 380, 18, false);
  Count(personWins, 55, 65, 412, 40);
  Label("vs", 60, 465, 28, false);
  Count(otherWins, 55, 65, 502, 40);

  Label("num moves", 660, 98, 22, false);
  Picture(682, 120, 80, 60);
  Box(682, 120, 4, 3);
  MovesNumber(fullMoves);

  BoxWithPicture(663, 230, 6, 7);
  if (winnerByClearing == Black || winnerByClearing == Red) {
    if (winnerByClearing == Black) Label("black", 674, 278, 32, false);
    else Label("red", 694, 278, 32, false);
    Label("wins", 688, 308, 32, false);
  } else if (sideToMove == -2) {
    Label("trapped", 670, 270, 26, false);
    Label("red", 694, 298, 28, false);
    Label("wins", 688, 328, 26, false);
  } else if (sideToMove == -1) {
    Label("trapped", 670, 270, 26, false);
    Label("black", 684, 298, 26, false);
    Label("wins", 688, 328, 26, false);
  } else if (sideToMove == Black) {
    Label("blacks", 672, 270, 29, false);
    Label("turn", 677, 298, 29, false);
  } else if (sideToMove == Red) {
    Label("reds", 682, 270, 32, false);
    Label("turn", 677, 298, 32, false);
  }
  return overRestart ? 0 : overChange ? 1 : overExit ? 2 : -1;
}

void CheckersGame::RunTurn(int32_t side) {
  const bool person = PersonPlays(side);
  const bool applyNow = moveState >= 101;
  float& delay = gCheckersTurnDelay;
  bool selecting = false;
  // Under Ctrl+A's overlay the turn runs on: where the overlay lies, the
  // pointer is its (PointerOver), and a press held since the pointer lay on
  // it neither picks up, cancels nor commits.
  const bool overlayPress = TablePressOnOverlay();
  if (moveState == 0 && delay >= 30 && person) {
    // The highlight follows the pointer over the side's own pieces; a click
    // picks the piece up.
    selecting = true;
    path[0] = -1;
    bool found = false;
    // Each of the side's pieces is a control: its square.
    auto squareBox = [this](int c, int r) {
      const CheckersStep sq = Square(*this, c, r);
      return plat::Rect{sq.x, sq.y, sq.x + cellSize, sq.y + cellSize};
    };
    if (PressRecordOn()) {
      for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c)
          if (GridAt(r, c) == side) NoteTablePressable("piece", "", squareBox(c, r));
    }
    for (int r = 0; r < Rows() && !found; ++r) {
      for (int c = 0; c < Columns() && !found; ++c) {
        if (GridAt(r, c) != side || !PointerOver(*this, Square(*this, c, r))) continue;
        found = true;
        path[0] = r * Columns() + c;
        pathSteps[0] = Square(*this, c, r);
        if (gMouseButtons[0] && gClickReady && !overlayPress) {
          NotePressTaken("piece", "", squareBox(c, r));
          moveState = side;
          selectedSprite = CellRecord(r, c);
          std::fill(path + 1, path + 15, -1);
          ClearList(captures);
          gClickReady = 0;
        }
      }
    }
  }
  if (moveState < 100 && !selecting) {
    if (delay < 30) {
      if (rulesPause == 0) {
        const float speed = gSpeedFactor > 0 ? gSpeedFactor : 1.0f;
        delay += (startMode == 2 ? 0.5f : side == Black ? 2.5f : 0.91f) / speed;
      }
      return;
    }
    if (gMouseButtons[1] && gClickReady && !overlayPress) {
      moveState = 0;
      ClearList(path);
      ClearList(captures);
      gClickReady = 0;
    }
    const bool originTest = (side == Black && person) || (side == Red && startMode == 0);
    const bool leftClick = gMouseButtons[0] && gClickReady && !overlayPress;
    if (originTest && path[0] != -1 && PointerOver(*this, pathSteps[0])) {
      if (leftClick) {
        moveState = 0;
        delay = 0;
        ClearList(path);
        ClearList(captures);
      }
    } else if (leftClick || !person) {
      // A computer side whose plan was wiped (a right click in this very
      // frame) plans again rather than waiting for a restart.
      if (!person && UsedEntries(path) < 2) PlanMove();
      const int n = UsedEntries(path), m = UsedEntries(captures);
      for (int i = 0; i < n; ++i) pathSteps[i] = Square(*this, pathSteps[i].col, pathSteps[i].row);
      for (int i = 0; i < m; ++i) captureSteps[i] = Square(*this, captureSteps[i].col, captureSteps[i].row);
      if (n < 2) {
        moveState = 0;
        ClearList(path);
        ClearList(captures);
      } else {
        moveState = 999;
      }
      // A person's click is used up by the move it commits; the computer's
      // turn takes no click (a press on the menu or a button in that frame
      // is theirs).
      if (person) gClickReady = 0;
    }
    // The path follows the pointer, but not onto the overlay.
    if (person && moveState != 999 && !PointerOnTableOverlay()) ExtendPath(-1, -1, 0);
  } else if (applyNow) {
    ApplyMove(side);
  }
}

int CheckersGame::Play(uint32_t drawPanels, Surface* surface) {
  Surface* s = surface ? surface : gBackBuffer;
  // Every frame of a press held on Ctrl+A's overlay over the board is seen,
  // so that none of it acts on the board after it leaves the overlay.
  const bool overlayPress = TablePressOnOverlay();
  if (gKeyState[kDikB] && gKeyState[kDikRightShift] && (sideToMove == Black || sideToMove == Red)) PlanMove();
  if (s) {
    DrawBoard(s);
    DrawPieces(s);
  }
  const int hovered = drawPanels == 1 ? DrawPanels() : -1;
  if ((sideToMove == Black || sideToMove == Red) && winnerByClearing == 0) RunTurn(sideToMove);
  bool leave = false;
  if (hovered >= 0 && gMouseButtons[0] && gClickReady && !overlayPress) {
    static const char* const kButtons[3] = {"restart", "change sides", "exit"};
    static const plat::Rect kTried[3] = {{663, 400, 783, 440}, {663, 455, 783, 515}, {663, 530, 783, 570}};
    NotePressTaken(kButtons[hovered], "", LayoutBox(kTried[hovered].left, kTried[hovered].top,
                                                    kTried[hovered].Width(), kTried[hovered].Height()));
    if (hovered == 0) {
      StartGame(1);
    } else if (hovered == 1) {
      personSide = personSide == 1 ? 2 : 1;
      StartGame(1);
    } else {
      leave = true;
    }
    gClickReady = 0;
  }
  if (gKeyState[kDikEsc] || (gKeyState[kDikF2] && gKeyReleased) || leave || gInputAction == 2 || gPadEscape) {
    gInputAction = 0;
    gPadEscape = 0;
    gKeyReleased = 0;
    return 0;
  }
  return 1;
}
