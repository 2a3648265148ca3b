// The computer player's steering: one step a frame that turns the plan into
// the seat's left, right, spin and drop flags, exactly as a person's keys
// would set them, with its rules for being blocked by other shapes.
#include <algorithm>

#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"

namespace {

int Mod(int a, int n) { return ((a % n) + n) % n; }

void SetFlag(uint32_t& flag, bool on) {
  if (on) {
    if (flag == 0) flag = 1;
  } else {
    flag = 0;
  }
}

}  // namespace

int Player::DriveComputerSeat(int simple) {
  if (!seat || !arena || !hasShape) return 1;
  PlayerSeat& st = *seat;
  const GameTypeSettings& s = *arena->settings;
  const int n = Columns();
  const int cs = CellSize();
  const int topLimit = arena->rows > 28 ? 10 : 0;
  int leftDist = Mod(column - planColumn, n);
  int rightDist = Mod(planColumn - column, n);

  if (simple == 1 || s.shapeCollisionsOff != 0 || (row < topLimit - 2 && st.active)) {
    const bool goRight = rightDist < leftDist;
    const bool goLeft = !goRight && leftDist > 0;
    SetFlag(st.moveRight, goRight);
    SetFlag(st.moveLeft, goLeft);
    if ((goRight ? rightDist : leftDist) == 1) sideSnap = 2;
    SetFlag(st.spin, rotation != planRotation);
    if (!goRight && !goLeft && rotation == planRotation) {
      SetFlag(st.drop, true);
      st.moveLeft = st.moveRight = 0;
    }
    return 1;
  }

  // 1. Room beside the shape, and a fresh plan when the old one was cancelled.
  const int roomLeft = TryMoveWithPartners(MoveLeft, 6) - 1;
  const int roomRight = TryMoveWithPartners(MoveRight, 6) - 1;
  if (planReady == 0) {
    SearchPlacements(-1, -1);
    leftDist = Mod(column - planColumn, n);
    rightDist = Mod(planColumn - column, n);
  }
  bool boostSet = false;

  // 2. The direction of the plan.
  if (planDirection == 6) {
    if (forcedDirection == 1) planDirection = 3;
    else if (forcedDirection == 2) planDirection = 4;
    else if (rightDist < leftDist && rightDist > 0) planDirection = 4;
    else if (leftDist > 0) planDirection = 3;
    if (planDirection == 4) planMoves |= 1;
    else if (planDirection == 3) planMoves |= 2;
  }

  // 3. The flags of the plan.
  SetFlag(st.moveRight, (planMoves & 1) != 0);
  SetFlag(st.moveLeft, (planMoves & 1) == 0 && (planMoves & 2) != 0);
  SetFlag(st.spin, rotation != planRotation);
  if (rotation == planRotation && (planMoves & 8)) {
    planDirection = 6;
    planMoves &= ~(1 | 2 | 8);
  }
  if ((planMoves & 4) == 0) st.drop = 0;

  // 4. At the plan: stop moving sideways and drop once low enough.
  if (column == planColumn && rotation == planRotation) {
    planMoves &= ~(1 | 2);
    st.moveLeft = st.moveRight = 0;
    if (row > dropDelayRows + spawnRow || freeMove == 1) {
      SetFlag(st.drop, true);
      planMoves |= 4;
    }
    if (!ClearOfPartners(MoveDown, cs / 2)) {
      st.drop = 0;
      SearchPlacements(-1, -1);
      planMoves &= ~4;
    }
  }

  // 5 and 6. A sideways step blocked by another shape.
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    uint32_t& flag = left ? st.moveLeft : st.moveRight;
    if (!flag) continue;
    const int room = left ? roomLeft : roomRight;
    const int dist = left ? leftDist : rightDist;
    if (room < dist && room < 5) {
      fallBoost = 9.0f;
      boostSet = true;
    }
    blockedBy = nullptr;
    if (!ClearOfPartners(left ? MoveLeft : MoveRight, cs) && blockedBy) {
      Player* b = blockedBy;
      blockedTime += 1.0f / (gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f);
      if (blockedTime > 15.0f && b->forcedDirection == 0) forcedDirection = left ? 2 : 1;
      const bool bActive = b->seat && b->seat->active;
      const bool bHuman = b->seat && !b->seat->computer;
      if (bHuman || (bActive && b->hasShape && (b->planMoves & 3) == 0)) {
        if (left) {
          planMoves &= ~2;
          planMoves |= 1;
        } else {
          planMoves &= ~1;
          planMoves |= 2;
        }
        if (skipReplan) skipReplan = 0;
        else SearchPlacements(-1, -1);
        fallBoost = 9.0f;
        boostSet = true;
      } else if (((b->planMoves & 4) == 0 && ClearOfPartners(MoveDown, cs / 2)) || !bActive) {
        SetFlag(st.drop, true);
        planMoves |= 4;
      } else {
        planMoves &= ~4;
      }
      flag = 0;
      if (ClearOfPartners(MoveDown, cs) && b->fallBoost == 0.0f) {
        fallBoost = 9.0f;
        boostSet = true;
      }
    } else {
      planMoves &= ~4;
      if (!boostSet) fallBoost = 0.0f;
      blockedTime = 0.0f;
    }
  }

  // 7. A turn at the plan column that does not fit asks for another plan.
  if (st.spin && column == planColumn && rotation != planRotation && CanMove(FitTurn, 0, 0) == kMoveBlocked) {
    st.spin = 0;
    SearchPlacements(-1, -1);
  }
  return 1;
}
