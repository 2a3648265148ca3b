// The Player's position model: cell and pixel conversions, the grid test of
// one cell, rotation frames, the seam test and the stopwatches.
#include "tumblix/Player.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Clock.h"
#include "tumblix/Arena.h"

// At least 1, so the divisions by the cell size in this class can't divide by zero.
int Player::CellSize() const { return arena ? std::max(arena->cellSize, 1) : 20; }
int Player::Columns() const { return arena ? arena->PlayColumns() : 14; }
bool Player::WrapOn() const { return arena && arena->settings->wrapAround != 0; }
bool Player::RealTimeOn() const { return arena && arena->settings->realTimeMode != 0; }
int Player::ShapeCount() const { return arena ? std::clamp(arena->settings->shapeCount, 0, 4) : 0; }

int Player::WrapColumn(int c) const {
  if (!WrapOn()) return c;
  const int n = Columns();
  // The remainder of a negative number is negative in C++, hence the second step: with 14 columns,
  // -1 becomes 13 and 14 becomes 0.
  return ((c % n) + n) % n;
}

int Player::NextColumn(int c) const { return WrapColumn(c + 1); }
int Player::PreviousColumn(int c) const { return WrapColumn(c - 1); }

// Null stands for the player's own slot as well as an empty one, so callers must test the result.
// The index isn't range-checked.
Player* Player::Partner(int i) const {
  if (i == shapeIndex) return nullptr;
  Player* p = partners[i];
  return p == this ? nullptr : p;
}

void Player::SetShapeCell(int r, int c, int sx, int sy) {
  row = r;
  column = c;
  subX = sx;
  subY = sy;
}

void Player::SetShapePixel(int x, int y) {
  const int cs = CellSize();
  x = std::max(x, 0);
  y = std::max(y, 0);
  int dx = x - (arena ? arena->originX : 0);
  int dy = y - (arena ? arena->originY : 0);
  int r = 0, c = 0;
  if (dy >= cs) {
    r = dy / cs;
    dy %= cs;
  }
  if (dx >= cs) {
    c = dx / cs;
    dx %= cs;
  }
  // A leftover offset moves the index on to the next cell, because AxisPixel measures a positive
  // offset from the cell before. With 20-pixel cells, 45 pixels becomes column 3 with subX 5,
  // which converts back as 2 * 20 + 5. Positions left of or above the origin end at cell 0.
  if (dy < 1) dy = 0; else ++r;
  if (dx < 1) dx = 0; else ++c;
  row = r;
  column = c;
  subY = dy;
  subX = dx;
}

namespace {

// Screen coordinate of a cell index along one axis, with the offset rules of
// the position model.
int AxisPixel(int index, int sub, int scaledSub, int cs) {
  // The sign of sub tells which neighbour the offset counts from. With cs 20, index 3 gives 65 for
  // an offset of -15 and 55 for +15.
  if (sub == 0) return index * cs;
  if (sub > 0) return (index - 1) * cs + scaledSub;
  return (index + 1) * cs + scaledSub;
}

}  // namespace

int Player::GetShapePixelPos(int* x, int* y) const {
  const int cs = CellSize();
  // Sub-cell offsets are kept in units of baseCellSize: 10 at a base of 20 is drawn as 15 when
  // cells are 30 pixels wide.
  const float scale = static_cast<float>(cs) / static_cast<float>(baseCellSize > 0 ? baseCellSize : cs);
  const int ox = static_cast<int>(subX * scale);
  const int oy = static_cast<int>(subY * scale);
  const int* view = arena ? arena->view : nullptr;
  const int c = (column - (view ? view[0] : 0)) % Columns();
  const int r = row - (view ? view[1] : 0);
  *x = AxisPixel(c, subX, ox, cs) - (view ? view[2] : 0) + (arena ? arena->originX : 0) + pixelX;
  *y = AxisPixel(r, subY, oy, cs) - (view ? view[3] : 0) + (arena ? arena->originY : 0) + pixelY;
  return 1;
}

// Unlike GetShapePixelPos, this leaves out pixelX and pixelY.
void Player::GetCellScreenPos(int* x, int* y, int rowOffset, int columnOffset) const {
  const int cs = CellSize();
  const int n = Columns();
  const float scale = static_cast<float>(cs) / static_cast<float>(baseCellSize > 0 ? baseCellSize : cs);
  const int ox = static_cast<int>(subX * scale);
  const int oy = static_cast<int>(subY * scale);
  const int* view = arena ? arena->view : nullptr;
  const int c = (((column + columnOffset) % n) - (view ? view[0] : 0)) % n;
  const int r = row - (view ? view[1] : 0) + rowOffset;
  *x = AxisPixel(c, subX, ox, cs) - (view ? view[2] : 0) + (arena ? arena->originX : 0);
  *y = AxisPixel(r, subY, oy, cs) - (view ? view[3] : 0) + (arena ? arena->originY : 0);
}

Player::FreeCellTest::FreeCellTest(const Player& p) : solid(p.solidMarks == 1) {
  if (!p.arena) return;
  grid = &p.arena->grid[0][0];
  stride = kGridColumns;
  n = p.Columns();
  wrap = p.WrapOn();
  // The floor: rows past the grid in play, and past the grid itself.
  lastRow = p.arena->PlayRows() - 1;
}

bool Player::IsCellFree(int r, int c) const { return FreeCellTest(*this)(r, c); }

// The cells go to dest, but columnBottom and usedColumns change on this player, so they match its
// shape only if dest is its own cells. The caller sets rotation itself.
void Player::SetRotationFrame(int frame, uint32_t* dest, bool /*refreshSprites*/) {
  // The cell sprites are refreshed by the shape drawing once it exists; the
  // frame number is kept within the four frames.
  const int f = frame & 3;
  // The four frames lie side by side in rows of 16: frame 2, row 1, column 3 is entry 16 + 8 + 3 =
  // 27.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) dest[r * 4 + c] = rotationCells[r * 16 + f * 4 + c];
  usedColumns = 0;
  for (int c = 0; c < 4; ++c) {
    columnBottom[c] = -1;
    for (int r = 0; r < 4; ++r)
      if (dest[r * 4 + c] != 0) columnBottom[c] = r;
    if (columnBottom[c] >= 0) ++usedColumns;
  }
}

// The result is 0 when the squares overlap and 1 when they are apart. Touching edges count as
// apart.
int Player::RectsOverlap(int x1, int y1, int x2, int y2, int size) const {
  if (std::abs(x1 - x2) < size && std::abs(y1 - y2) < size) return 0;
  if (WrapOn() && std::abs(y1 - y2) < size) {
    const int w = Columns() * size;
    // A square that crosses the right edge continues at the left: at size 20 and width 280, x1 =
    // 270 reaches 10, so it overlaps a square at x2 = 5.
    if (x1 + size > w && (x1 + size) % w > x2) return 0;
    if (x2 + size > w && (x2 + size) % w > x1) return 0;
  }
  return 1;
}

int Player::IsShapeWrapped() {
  if (!hasShape) {
    wrapped = 0;
    return 0;
  }
  const int cs = CellSize();
  const int n = Columns();
  int smallest = n, largest = -1;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (cells[r * 4 + c] == 0) continue;
      const int k = (column + c) % n;
      smallest = std::min(smallest, k);
      largest = std::max(largest, k);
      const int x = AxisPixel(k, subX, subX, cs);
      if (x < 0 || x + cs > n * cs) {
        wrapped = 1;
        return 1;
      }
    }
  }
  // A shape is at most four columns wide, so a span of 5 or more means it lies on both sides of
  // the seam: from column 12 of 14 it fills 12, 13, 0 and 1.
  if (largest >= 0 && largest - smallest >= 5) {
    wrapped = 1;
    return 1;
  }
  wrapped = 0;
  return 0;
}

int Player::StartTimer(int k) {
  if (k < 0 || k > 9) return 0;
  timerColumns[k] = column;
  columnsMoved = 0;
  timerStart[k] = plat::PerformanceCounter();
  return 1;
}

// Needs an earlier StartTimer with the same k. The result is the net column change, not the path:
// going from 5 to 8 and back to 6 gives 1.
int Player::StopTimer(int k) {
  if (k < 0 || k > 9) return 0;
  columnsMoved = std::abs(column - timerColumns[k]);
  timerStop[k] = plat::PerformanceCounter();
  timerSeconds[k] = static_cast<float>(timerStop[k] - timerStart[k]) /
                    static_cast<float>(plat::kPerformanceFrequency);
  return columnsMoved;
}
