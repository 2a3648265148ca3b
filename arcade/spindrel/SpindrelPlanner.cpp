// The Spindrel computer player, which tries the cradle in every column and
// orientation and steers it to the best, and the garbage fill that starts
// each level of "beginner" and "clean up".
#include "arcade/spindrel/SpindrelBoard.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

// Garbage cradles per level 1..9.
constexpr int kGarbagePerLevel[9] = {12, 16, 20, 22, 28, 30, 36, 38, 40};
// Garbage lies in rows 5 and lower.
constexpr int kHighestGarbageRow = 5;

}  // namespace

// Turns the player's own cradle, since CountLandingMatches reads that one; four forced quarter
// turns bring it back to where it began. Equal counts go to the deeper landing: one match in row
// 12 beats one match in row 9. On a full tie the first find stays.
void GameWorld::Spindrel_BestColumn() {
  Player* p = players[0];
  if (!p || !arena) return;
  int bestCount = -1, bestRow = 0, planColumn = 0, planTurns = 0;
  for (int c = 0; c < arena->PlayColumns(); ++c) {
    for (int k = 0; k < 4; ++k) {
      int row = 0;
      const int count = CountLandingMatches(c, &p->cradle, &row, 0);
      if (count > bestCount || (count == bestCount && row > bestRow)) {
        planColumn = c;
        planTurns = k;
        bestCount = count;
        bestRow = row;
      }
      RotateCradle(&p->cradle, 0, 1);
    }
  }
  p->aiTargetColumn = planColumn;
  p->aiTurns = planTurns;
}

int GameWorld::SteerCradle() {
  Player* p = players[0];
  if (!p || !p->seat) return 1;
  PlayerSeat& seat = *p->seat;
  if (p->column < p->aiTargetColumn) seat.moveRight = 1;
  if (p->column > p->aiTargetColumn) seat.moveLeft = 1;
  // For the last turn spin is pressed only until the timer starts; PlaySpindrel then finishes the
  // quarter as for a released key, with no remainder running into another turn.
  if (p->aiTurns >= 2 || (p->aiTurns == 1 && spindrelTurnTimer == 0)) seat.spin = 1;
  if (p->column == p->aiTargetColumn && p->aiTurns == 0) seat.drop = 1;
  if (p->row < 0) seat.spin = 0;
  return 1;
}

int GameWorld::Spindrel_FillGarbage(int level) {
  Player* p = players[0];
  if (!p || !arena) return 1;
  if (level < 1 || level > 9) {
    p->hasShape = 0;
    return 1;
  }
  Arena& a = *arena;
  const int columns = a.PlayColumns();
  for (int i = 0; i < kGarbagePerLevel[level - 1]; ++i) {
    const int start = plat::Random() % columns;
    NewCradle();
    // This replaces the kind NewCradle chose. Level 1 makes 12 cradles, so numbers 0, 4 and 8 are
    // garbage.
    if (i % 4 == 0) p->cradle.kind = kCradleGarbage;
    for (int step = 0; step < columns; ++step) {
      const int c = (start + step) % columns;
      int row = 0;
      int count = CountLandingMatches(c, &p->cradle, &row, 0);
      // Turns until some side matches. The third turn is not counted, as that last orientation is
      // taken either way.
      for (int turns = 0; count < 1 && turns < 3; ++turns) {
        RotateCradle(&p->cradle, 0, 1);
        if (turns < 2) count = CountLandingMatches(c, &p->cradle, &row, 0);
      }
      // Too high a column passes the cradle on to the next one; if no column is low enough, it is
      // not placed.
      if (row < kHighestGarbageRow) continue;
      a.grid[row][c] = 1;
      WriteCellCradle(row, c, p->cradle);
      break;
    }
  }
  p->hasShape = 0;
  return 1;
}
