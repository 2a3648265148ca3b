// Full rows of the grid, in their least form: the test and the removal that
// moves the stack down. Scoring, effects and break-away build on them.
#include "tumblix/Arena.h"
#include "tumblix/Player.h"

bool Player::IsRowFull(int r) const {
  if (!arena || r < 0 || r >= arena->PlayRows()) return false;
  const int n = arena->PlayColumns();
  for (int c = 0; c < n; ++c)
    if (arena->grid[r][c] <= 0) return false;
  return true;
}

int Player::ClearRow(int r) {
  if (!arena || r < 0 || r >= arena->PlayRows()) return 0;
  const int n = arena->PlayColumns();
  for (int row = r; row > 0; --row)
    for (int c = 0; c < n; ++c) arena->grid[row][c] = arena->grid[row - 1][c];
  for (int c = 0; c < n; ++c) arena->grid[0][c] = 0;
  return 1;
}
