// Clonkit's token moves. The paddles bounce between their bounds; the ball
// moves the same way, but a move the grid refuses is a contact: the ball
// crushes through the brick while its crush budget exceeds the brick's
// power, else it bounces and the impact splashes through the neighbouring
// bricks, breaking those its splash budget covers.
#include <algorithm>
#include <cmath>

#include "arcade/clonkit/ClonkitState.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/GameWorld.h"

namespace {

// Gives a reference, so callers can lower the power in place. Cells outside the sprite table share
// a dummy that is set back to 0 on each use, so a write there does not carry over.
int& BrickPower(int r, int c) {
  static int outside = 0;
  if (r < 0 || r >= kCellSpriteSide || c < 0 || c >= kCellSpriteSide) {
    outside = 0;
    return outside;
  }
  return gCellSprites[r * kCellSpriteSide + c].attributes;
}

bool HoldsBlock(const Arena& a, int r, int c) {
  return r >= 0 && r < a.PlayRows() && c >= 0 && c < a.PlayColumns() && a.grid[r][c] > 0;
}

// The brick at (r, c) breaks: its burst starts, it leaves the grid and the
// moment is kept.
void BreakBrick(Arena& a, int r, int c, int dirX, int dirY) {
  // The bound is the side of the fall-time table. Picture, burst and time are dealt with before
  // the cell is emptied, because the block id is read from the grid.
  if (r >= 0 && r < kBrickTimeSide && c >= 0 && c < kBrickTimeSide) {
    BOB* bob = nullptr;
    const int32_t id = a.grid[r][c];
    // Ids count from 1 and the pictures from 0, so id 112 uses blockBobs[111]. Another id leaves
    // the picture null.
    if (id >= 1 && id <= 112) bob = a.blockBobs[id - 1];
    int x = 0, y = 0;
    a.CellToScreen(&x, &y, r, c);
    if (bob) {
      bob->x = x;
      bob->y = y;
    }
    // The burst flies from the brick's place.
    PixelBurst& burst = gClonkit.cellBursts[r][c];
    burst.Start(bob, 1, 0, 20, 0, 0, dirX, dirY);
    burst.originX = x;
    burst.originY = y;
    // Stopwatch 0 is the level clock in minutes. A brick that never breaks keeps the kNeverFell
    // set at level start.
    gClonkit.brickFallTimes[r][c] = ReadStopwatchMinutes(0);
  }
  a.grid[r][c] = 0;
}

struct Steps {
  int x, y;
};

// Speeds lose their sign and fraction here: -4.0 counts as 4 and 0.1 as 0. The direction is taken
// from the sign separately, and the carries keep state between frames for each axis.
Steps FrameSteps(Player& p) {
  const int ax = static_cast<int>(std::fabs(p.velocityX));
  const int ay = static_cast<int>(std::fabs(p.velocityY));
  return {TakeFrameSteps(ax, &p.stepCarryX), TakeFrameSteps(ay, &p.stepCarryY)};
}

// The horizontal direction of a move, or 0 for none.
int DirectionX(const Player& p, int steps) {
  if (p.velocityX > 0 && steps >= 1) return MoveRight;
  if (p.velocityX < 0 && steps >= 1) return MoveLeft;
  return 0;
}
// Rows grow downwards, so a positive speed means down. With no whole step due this frame the
// answer is 0, and neither a move nor a contact is tried.
int DirectionY(const Player& p, int steps) {
  if (p.velocityY > 0 && steps >= 1) return MoveDown;
  if (p.velocityY < 0 && steps >= 1) return MoveUp;
  return 0;
}

// The bounds are compared with the cell the token is in before the move. CanMove stands first in
// the condition, so the grid is asked even for a token already out of bounds.
bool MoveAllowed(Player& p, int direction, int pixels, int lo, int hi, bool vertical) {
  const int at = vertical ? p.row : p.column;
  return p.CanMove(direction, pixels, 0) != kMoveBlocked && at >= lo && at <= hi;
}

// A refused vertical move at the bounds: back inside, speed reversed.
void BounceRow(Player& p, int minRow, int maxRow) {
  // Above the top bound the token is pushed down by its offset within the cell. Below the bottom
  // one it snaps to the row: with maxRow 29, a token at row 30 and speed 4 ends at row 29, subY 0
  // and speed -4.
  if (p.row < minRow) p.MoveShape(MoveDown, std::abs(p.subY), 1);
  if (p.row > maxRow) {
    p.row = maxRow;
    if (p.velocityY > 0) p.subY = 0;
  }
  p.velocityY = -p.velocityY;
}

// The splash walk of a bounce from (r, c).
void SplashWalk(Arena& a, int r, int c) {
  // Each round tries the right, left, upper and lower neighbours in that order, spending one
  // shared budget, then moves the centre to one of those just broken. The starting brick is not
  // tested in the first round, but a later round can reach it as a neighbour.
  const int rows = a.PlayRows(), columns = a.PlayColumns();
  for (int step = 0;;) {
    struct Way {
      int r, c;
      bool takes;
    };
    // The limits hold the walk away from the field's edges. With 30 columns, for example, a
    // rightward hit is tried from column 26 at the furthest and so reaches column 27.
    const Way ways[4] = {
        {r, c + 1, 1 <= r && r < rows - 3 && c < columns - 3 && 1 <= c + 1 && c + 1 < columns - 1},
        {r, c - 1, 1 <= r && r < rows - 3 && c > 3 && 1 <= c - 1 && c - 1 < columns - 1},
        {r - 1, c, 2 < r && r < rows - 3 && 1 <= c && c < columns - 1},
        {r + 1, c, 2 <= r && r < rows - 4 && 1 <= c && c < columns - 1},
    };
    int hit[4], hits = 0;
    bool ended = false;
    for (int k = 0; k < 4 && !ended; ++k) {
      const Way& w = ways[k];
      if (!w.takes || !HoldsBlock(a, w.r, w.c)) continue;
      hit[hits++] = k;
      int& q = BrickPower(w.r, w.c);
      // With budget 5 and neighbours of power 3 then 4, the first breaks and leaves 2; the second
      // drops to 2, uses up the budget and ends the walk. A brick above 100 is only weakened, and
      // one of power 0 breaks even with an empty budget.
      if (q <= 100 && static_cast<float>(q) <= gClonkit.splashPower) {
        BreakBrick(a, w.r, w.c, 0, 0);
        gClonkit.splashPower -= static_cast<float>(q);
      } else {
        q = static_cast<int>(static_cast<float>(q) - gClonkit.splashPower);
        gClonkit.splashPower = 0.0f;
        ended = true;
      }
    }
    if (ended || hits == 0) return;
    // Reached only when every neighbour hit was broken, so the new centre is a cell just emptied.
    // The hits == 0 return above also keeps the modulo from dividing by zero.
    const int k = hit[plat::Random() % hits];
    const bool allowed = (k == 0 && c < columns - 3) || (k == 1 && c > 2) || (k == 2 && r > 2) ||
                         (k == 3 && r < rows - 5);
    if (!allowed) return;
    r = ways[k].r;
    c = ways[k].c;
    // Caps the walk at one round per arena column, however much budget is left.
    if (++step >= a.columns) return;
  }
}

// A contact on one axis; always 0.
int ResolveContact(GameWorld& w, Player& ball, bool vertical, int minRow, int maxRow, int minColumn,
                   int maxColumn) {
  Arena& a = *w.arena;
  // A reference to the speed of the axis in contact, so one reversal below serves both directions.
  float& speed = vertical ? ball.velocityY : ball.velocityX;
  // Leaving the column bounds is a wall contact: the ball is put back and turned without touching
  // a brick or either budget.
  if (!vertical && (ball.column < minColumn || ball.column > maxColumn)) {
    ball.column = std::clamp(ball.column, minColumn, maxColumn);
    speed = -speed;
    return 0;
  }
  if (vertical && (ball.row < minRow || ball.row > maxRow)) {
    BounceRow(ball, minRow, maxRow);
    return 0;
  }
  // The cell that refused the move, as left in the ball by the check just before, so this function
  // must directly follow a refused MoveAllowed.
  const int r = ball.blockedRow, c = ball.blockedColumn;
  const int p = BrickPower(r, c);
  if (static_cast<float>(p) < gClonkit.crushPower && 0 < r && r < a.PlayRows() - 2 && 0 < c &&
      c < a.PlayColumns() - 1) {
    gClonkit.crushPower -= static_cast<float>(p);
    gClonkit.ballLastSpeedX = ball.velocityX;
    return 0;
  }
  SplashWalk(a, r, c);
  speed = -speed;
  return 0;
}

}  // namespace

// Horizontal and vertical moves are tested one after the other, the second from where the first
// left the token. A token with no vertical speed, as the paddles are set up, skips the second
// part.
int GameWorld::Clonkit_MoveBalls(Player* tokens, int count, int minRow, int maxRow, int minColumn,
                                 int maxColumn, int /*slide*/) {
  for (int i = 0; i < count; ++i) {
    Player& p = tokens[i];
    p.shapeSprite.Animate();
    const Steps s = FrameSteps(p);
    if (const int d = DirectionX(p, s.x)) {
      if (MoveAllowed(p, d, s.x, minColumn, maxColumn, false)) {
        p.MoveShape(d, s.x, 1);
      } else {
        // On a refusal the token makes no horizontal move this frame; it is only clamped and
        // turned.
        p.column = std::clamp(p.column, minColumn, maxColumn);
        p.velocityX = -p.velocityX;
      }
    }
    if (const int d = DirectionY(p, s.y)) {
      if (MoveAllowed(p, d, s.y, minRow, maxRow, true)) {
        p.MoveShape(d, s.y, 1);
      } else {
        BounceRow(p, minRow, maxRow);
        return 0;
      }
    }
  }
  return 1;
}

// Moves balls[0] alone, whatever the count. The answer is 1 for a free frame or nothing to move
// and 0 for a contact. A horizontal contact returns at once, so the vertical part waits for a
// later frame.
int GameWorld::Clonkit_BallHitsBricks(Player* balls, int count, int minRow, int maxRow, int minColumn,
                                      int maxColumn, Player* /*paddles*/, int /*paddleCount*/,
                                      int /*flag*/) {
  if (count < 1 || !balls || !arena) return 1;
  Player& ball = balls[0];
  ball.shapeSprite.Animate();
  const Steps s = FrameSteps(ball);
  if (const int d = DirectionX(ball, s.x)) {
    if (!MoveAllowed(ball, d, s.x, minColumn, maxColumn, false))
      return ResolveContact(*this, ball, false, minRow, maxRow, minColumn, maxColumn);
    ball.MoveShape(d, s.x, 1);
  }
  if (const int d = DirectionY(ball, s.y)) {
    if (!MoveAllowed(ball, d, s.y, minRow, maxRow, true))
      return ResolveContact(*this, ball, true, minRow, maxRow, minColumn, maxColumn);
    ball.MoveShape(d, s.y, 1);
  }
  return 1;
}
