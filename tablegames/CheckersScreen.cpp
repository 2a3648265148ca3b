// The checkers menu and the frame of a checkers game: the board with its
// pieces, the variant buttons, "play" and "exit" of the menu, and "restart"
// and "exit" of play.
//
// First form: the board and the pieces are drawn as plain squares until the
// checkers art exists, nobody moves (the turns, the moves and the computer
// player come with checkers play), and the rules panel is not shown.
#include <algorithm>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "tablegames/CardTable.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

namespace {

// Draws a checkers position from the arena grid as coloured squares and turns clicks on the
// buttons into a choice for the caller. Play is one frame of the game: it paints the board, adds
// its two buttons only when asked, and returns 0 once the player wants to leave. RunMenu calls
// Play without buttons to get the board behind the menu, then draws its own six. Both take a press
// through gClickReady and clear it as they act, so that one press does one thing.
constexpr int kDikEsc = 0x01, kDikF2 = 0x3C;

const uint16_t kLightSquare = PackColor(25, 22, 17);
const uint16_t kDarkSquare = PackColor(7, 11, 15);
const uint16_t kRedPiece = PackColor(27, 7, 6);
const uint16_t kBlackPiece = PackColor(3, 3, 5);
const uint16_t kPieceRim = PackColor(26, 28, 30);
const uint16_t kKingMark = PackColor(30, 26, 8);
const uint16_t kPanelFill = PackColor(3, 5, 9);
const uint16_t kPanelRim = PackColor(18, 22, 28);

// Converts layout units to screen pixels, dropping the fraction: at a scale of 1.5, 25 becomes 37.
int S(int v) { return static_cast<int>(v * gUiScale); }

bool Over(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, S(x), S(y), S(w), S(h)) != 0; }

// A boxed label; true when hovered.
bool Button(const char* label, int boxX, int boxY, int wCells, int hCells, int hx, int hy, int hw, int hh,
            int lx, int ly, int size) {
  FrontEnd& fe = gFrontEnd;
  fe.DrawPanel(S(boxX), S(boxY), S(wCells * 20), S(hCells * 20), kPanelFill, kPanelRim, 150, 0);
  fe.menuFrame.DrawBox(S(boxX), S(boxY), wCells, hCells);
  const bool over = Over(hx, hy, hw, hh);
  fe.font.DrawText(label, S(lx), S(ly), S(size), 1, over ? 3 : 1, 0);
  return over;
}

// Only tests the press; the caller must set gClickReady to 0 once it acts, or a held button would
// act again on the next frame.
bool Clicked(bool over) { return over && gMouseButtons[0] && gClickReady; }

void DrawBoard(const CheckersGame& g, Surface* s) {
  const Arena& a = gArena;
  // Capped at 8 by 8 even if the arena reports more rows or columns.
  const int rows = std::min(a.PlayRows(), 8), columns = std::min(a.PlayColumns(), 8);
  const int cs = g.cellSize;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int x = g.boardX + cs * c, y = g.boardY + cs * r;
      // The parity of row plus column picks the colour, so the top left square (0 + 0) is light
      // and its neighbours are dark.
      FillRectangle(x, y, x + cs, y + cs, (r + c) % 2 ? kDarkSquare : kLightSquare, s);
      const int32_t v = a.grid[r][c];
      // In the grid 1 is a black piece and 2 a red one; with other values the square stays bare.
      if (v != 1 && v != 2) continue;
      // With a 48 pixel cell the inset is 8: the rim spans 8 to 40 and the colour 10 to 38, which
      // leaves a 2 pixel edge.
      const int inset = cs / 6;
      FillRectangle(x + inset, y + inset, x + cs - inset, y + cs - inset, kPieceRim, s);
      FillRectangle(x + inset + 2, y + inset + 2, x + cs - inset - 2, y + cs - inset - 2,
                    v == 2 ? kRedPiece : kBlackPiece, s);
      // The sprites are stored in rows of kCellSpriteSide, not of the board's width, so the index
      // must use that stride.
      const CellSprite& cell = gCellSprites[r * kCellSpriteSide + c];
      if (cell.sprite.workInts[0] == 1) {
        FillRectangle(x + cs / 2 - cs / 8, y + cs / 2 - cs / 8, x + cs / 2 + cs / 8, y + cs / 2 + cs / 8, kKingMark, s);
      }
    }
  }
}

}  // namespace

// Returns 1 to go on and 0 to leave. A null surface means the back buffer, and with neither the
// board is skipped while buttons and keys still work.
int CheckersGame::Play(uint32_t drawPanels, Surface* surface) {
  Surface* s = surface ? surface : gBackBuffer;
  if (s) DrawBoard(*this, s);
  bool leave = false;
  if (drawPanels == 1) {
    const bool restart = Button("restart", 663, 400, 6, 2, 668, 410, 140, 28, 672, 410, 24);
    const bool exit = Button("exit", 663, 530, 6, 2, 668, 540, 140, 28, 690, 540, 28);
    if (Clicked(restart)) {
      gClickReady = 0;
      StartGame(1);
    } else if (Clicked(exit)) {
      gClickReady = 0;
      leave = true;
    }
  }
  if (gKeyState[kDikEsc] || (gKeyState[kDikF2] && gKeyReleased) || leave || gInputAction == 2 || gPadEscape) {
    // The leave requests are used up here so that they don't act a second time on the screen that
    // follows.
    gInputAction = 0;
    gPadEscape = 0;
    gKeyReleased = 0;
    return 0;
  }
  return 1;
}

// Returns 0 to stay in the menu, 1 for "play" and 2 for "exit".
int CheckersGame::RunMenu() {
  Play(0, nullptr);
  struct Item {
    const char* label;
    int boxX, boxY, wCells, hCells, hx, hy, hw, hh, lx, ly, size;
  };
  // The order matters: entries 0 to 3 are also the row numbers in kQuickVariants, 4 is "play" and
  // 5 is "exit".
  static const Item kItems[] = {
      {"kings", 5, 110, 7, 2, 10, 120, 140, 28, 25, 120, 28},
      {"checkers", 5, 170, 7, 2, 10, 180, 140, 28, 18, 182, 24},
      {"2 on 2", 5, 230, 7, 2, 10, 240, 140, 28, 32, 240, 28},
      {"overload", 5, 290, 7, 2, 10, 300, 140, 28, 13, 300, 24},
      {"play", 673, 280, 5, 2, 678, 290, 122, 28, 692, 290, 26},
      {"exit", 673, 400, 5, 2, 678, 410, 122, 28, 694, 410, 26},
  };
  int hovered = -1;
  for (int i = 0; i < 6; ++i) {
    const Item& it = kItems[i];
    const bool over = Button(it.label, it.boxX, it.boxY, it.wCells, it.hCells, it.hx, it.hy, it.hw, it.hh,
                             it.lx, it.ly, it.size);
    // The loop goes on after a hit because each button still has to be drawn; where two overlap,
    // the first keeps the pointer.
    if (over && hovered == -1) hovered = i;
  }
  if (hovered == -1 || !gMouseButtons[0] || !gClickReady) return 0;
  gClickReady = 0;
  if (hovered < 4) {
    currentVariants[0] = kQuickVariants[hovered][0];
    currentVariants[1] = kQuickVariants[hovered][1];
    StartGame(1);
    return 0;
  }
  return hovered == 4 ? 1 : 2;
}
