#include "tumblix/Arena.h"

#include <algorithm>
#include <cstring>

#include "platform/Random.h"

uint32_t gBlockColorEnabled[112] = {};

// The rule record is allocated here and never freed: the option table and
// every game object point into it until the process ends, whatever order
// the static objects are destroyed in.
void Arena::StartUp() {
  frameColorId = plat::Random() % 111;
  for (int i = 53; i < 62; ++i) aiWeights[i] = plat::Random() % 31;
  blockStyle = plat::Random() % 6;
  settings = new GameTypeSettings;
  settings->SetStartupValues();
}

// The destructor releases nothing: the block skins, the drawing's layers
// and the sounds are released by the game's shutdown, and the rule record
// lives to the end of the process.
Arena::~Arena() = default;

int Arena::PlayRows() const { return std::clamp(rows, 0, kGridRows); }
int Arena::PlayColumns() const { return std::clamp(columns, 1, kGridColumns); }

int32_t* Arena::Cell(int row, int column) {
  if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return nullptr;
  return &grid[row][column];
}

const int32_t* Arena::Cell(int row, int column) const {
  if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return nullptr;
  return &grid[row][column];
}

void Arena::SetGameMode(int mode) {
  gameMode = mode;
  if (mode == GameModeAdvanced) ApplyAdvancedPreset();
  if (mode == GameModeKid) ApplyKidPreset();
}

void Arena::ApplyAdvancedPreset() {
  GameTypeSettings& s = *settings;
  s.evenSteven = 1;
  s.lineupSize = 7 * s.bagCopies;
  const int n = std::clamp(s.lineupSize, 0, 100);
  for (int i = 0; i < n; ++i) s.lineupSlots[i] = i % 7;
  RefillLineup(1);
}

void Arena::ApplyKidPreset() {
  GameTypeSettings& s = *settings;
  s.smartRotate = 1;
  s.smartRotateTime = 15.0f;
  s.smartRotateHoldTime = 0.0f;
  s.autoLandingDistance = 5;
  s.autoLandingRange = 4;
  s.autoLandingErrorCheck = 1;
  s.autoLandingSideOverride = 1;
  s.autoLandingDownOverride = 1;
  s.sideDevianceTimer = 20;
  s.spinDevianceTimer = 20;
  s.sideFallDeviance = 0.75f;
  s.spinFallDeviance = 0.75f;
}

void Arena::CellToScreen(int* x, int* y, int row, int column) const {
  *x = (column - view[0]) * cellSize - view[2] + originX;
  *y = (row - view[1]) * cellSize - view[3] + originY;
}

int Arena::SetView(int firstRow, int firstColumn, int xOffset, int yOffset) {
  view[0] = firstColumn;
  view[1] = firstRow;
  view[2] = xOffset;
  view[3] = yOffset;
  return 1;
}

int Arena::SaveRestoreView(int op, int slot) {
  if (slot < 0 || slot > 1) return 0;
  if (op == 2) std::memcpy(viewSlots[slot], view, sizeof view);
  if (op == 1) std::memcpy(view, viewSlots[slot], sizeof view);
  return 1;
}

int Arena::ScrollView(int direction, int n) {
  const int cs = std::max(cellSize, 1);
  switch (direction) {
    case 1:
      view[3] += n;
      if (view[3] >= cs) ++view[1];
      view[3] %= cs;
      return 1;
    case 2:
      view[3] -= n;
      if (view[3] <= -cs) --view[1];
      view[3] %= cs;
      return 1;
    case 3:
      view[2] -= n;
      if (view[2] <= -cs) --view[0];
      view[2] %= cs;
      return 1;
    case 4:
      view[2] += n;
      if (view[2] >= cs) ++view[0];
      view[2] %= cs;
      return 1;
    case 5:
      if (n > 0) {
        ScrollView(4, n / 2);
        ScrollView(1, n / 2);
      } else if (n < 0) {
        ScrollView(3, -n / 2);
        ScrollView(2, -n / 2);
      }
      // A zoom never takes the cell below one pixel: every cell division
      // in the play code divides by it.
      cellSize = std::max(cellSize + n, 1);
      return 1;
    default:
      return 0;
  }
}

int Arena::FillGridRect(int row, int column, int width, int height, int colour, int outlineOnly,
                        int onlyEmpty) {
  const int playRows = PlayRows();
  const int playColumns = std::min(columns, kGridColumns);
  const int v = colour + 1;
  BOB* bob = v >= 1 && v <= 112 ? blockBobs[v - 1] : nullptr;
  // The animation of a cell's sprite record; a cell without a record
  // (beyond the 50 x 50 drawn cells) reads as animation 0.
  auto record = [](int r, int c) -> SpriteInstance* {
    if (r < 0 || r >= kCellSpriteSide || c < 0 || c >= kCellSpriteSide) return nullptr;
    return &gCellSprites[r * kCellSpriteSide + c].sprite;
  };
  auto animationOf = [&](int r, int c) {
    const SpriteInstance* in = record(r, c);
    return in ? in->currAnim : 0;
  };
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const int gr = row + r, gc = column + c;
      if (gr < 0 || gr >= playRows || gc < 0 || gc >= playColumns) continue;
      int32_t& cell = grid[gr][gc];
      if (onlyEmpty && cell != 0) continue;
      if (outlineOnly && !(r == 0 || r == height - 1 || c == 0 || c == width - 1)) continue;
      cell = v;
      // The blocks join up: each takes the mirror image of its left
      // neighbour, and the first of a row that of the cell above.
      int animation = 0;
      if (c > 0) animation = MapDirection(4, animationOf(gr, gc - 1));
      else if (r > 0) animation = MapDirection(1, animationOf(gr - 1, gc));
      if (SpriteInstance* in = record(gr, gc)) {
        if (bob) InitSpriteInstance(bob, in);
        SetSpriteInstanceAnimation(in, animation);
      }
    }
  }
  return 1;
}

int Arena::HasBlockAbove(int row, int column) const {
  if (column < 0 || column >= kGridColumns) return 0;
  for (int r = std::min(row, kGridRows) - 1; r >= 0; --r)
    if (grid[r][column] != 0) return 1;
  return 0;
}

int Arena::CountColumnCells(int rowCount, int column) const {
  if (column < 0 || column >= kGridColumns) return 0;
  const int n = std::clamp(rowCount, 0, kGridRows);
  int count = 0;
  bool above = false;
  for (int r = 0; r < n; ++r) {
    if (grid[r][column] != 0) above = true;
    if (above) ++count;
  }
  return count;
}

int Arena::RandomBelow(int n) const {
  // rand() % n has no value for n <= 0: those ask for nothing and get 0.
  if (n <= 0) return 0;
  return plat::Random() % n;
}

int Arena::PickRandomBlockColor() const {
  int enabled[112];
  int count = 0;
  for (int i = 0; i < 112; ++i)
    if (gBlockColorEnabled[i] == 1) enabled[count++] = i;
  if (count == 0) return plat::Random() % 112;
  return enabled[RandomBelow(count)];
}
