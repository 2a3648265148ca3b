// Shapes that press against each other: stacking on a partner, two shapes
// pushed into each other sideways, and the passes that settle all main
// shapes in one frame. Every loop here is bounded, so a pathological overlap
// (shapes that cannot be pulled apart) costs a few passes, never a hang.
#include <algorithm>

#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"

namespace {

// One pixel per pass: two 4-cell shapes are apart after at most eight cells
// of pushing, whatever the cell size.
int PushLimit(int cs) { return 8 * cs + 8; }

}  // namespace

int Player::PushClearOf(int direction, Player& other) {
  const int limit = PushLimit(CellSize());
  for (int i = 0; i < limit; ++i) {
    if (ShapeClearOf(other, kClearFilled) != 0) break;
    if (other.CanMove(direction, 1, 0) == kMoveBlocked) break;
    other.MoveShape(direction, 1, 1);
  }
  return 1;
}

int Player::ResolveStacking(int mode) {
  if (!arena) return 1;
  const int margin = arena->rows > 28 ? 10 : 0;
  if (arena->settings->shapeCollisionsOff != 0) return 1;
  if (row < margin - 2 && seat && seat->active) return 1;
  if (!hasShape) return 1;
  const int cs = CellSize();

  if (mode == 1) {
    Player* partner = nullptr;
    for (int i = 0; i < ShapeCount() && !partner; ++i) {
      Player* p = Partner(i);
      if (p && p->hasShape && ShapeClearOf(*p, kClearLower) == 0) partner = p;
    }
    if (!partner) return 1;
    if (subY < partner->subY) {
      fallStep += partner->subY - cs - subY;
      MoveShape(MoveUp, cs - partner->subY + subY, 0);
    } else if (subY > partner->subY) {
      fallStep += partner->subY - subY;
      MoveShape(MoveUp, subY - partner->subY, 0);
    } else {
      return 1;
    }
    MoveShape(MoveDown, 0, 0);
    return 0;
  }

  if (mode == 3) {
    Player* partner = nullptr;
    for (int i = 0; i < ShapeCount() && !partner; ++i) {
      Player* p = Partner(i);
      if (p && p->hasShape && ShapeClearOf(*p, kClearFilled) == 0) partner = p;
    }
    if (!partner) return 1;
    Player self = *this;
    Player other = *partner;
    self.ShapeClearOf(other, kClearFilled);
    const int side = self.contactSide;
    const int a = lastMoveX, b = partner->lastMoveX;
    const int limit = PushLimit(cs);
    for (int pass = 0; pass < limit && ShapeClearOf(*partner, kClearFilled) == 0; ++pass) {
      if (a == 0) {
        if (b > 0) partner->MoveShape(MoveLeft, 1, 1);
        else if (b < 0) partner->MoveShape(MoveRight, 1, 1);
        // Neither moved: the partner goes left when this shape's cell lies
        // left of the touching cell (side 4), right when it lies right.
        else partner->MoveShape(side == 4 ? MoveLeft : MoveRight, 1, 1);
      } else if (a > 0) {
        if (b < 0) {
          MoveShape(MoveLeft, 1, 1);
          if (ShapeClearOf(*partner, kClearFilled) == 0) partner->MoveShape(MoveRight, 1, 1);
        } else if (a > b) {
          MoveShape(MoveLeft, 1, 1);
        } else {
          partner->MoveShape(MoveLeft, 1, 1);
        }
      } else {
        if (b > 0) {
          MoveShape(MoveRight, 1, 1);
          if (ShapeClearOf(*partner, kClearFilled) == 0) partner->MoveShape(MoveLeft, 1, 1);
        } else if (a < b) {
          MoveShape(MoveRight, 1, 1);
        } else {
          partner->MoveShape(MoveRight, 1, 1);
        }
      }
    }
    lastMoveX = 0;
    partner->lastMoveX = 0;
    return 0;
  }
  return 1;
}

int GameWorld::SettleShapes(int mode) {
  int passes = 0;
  for (bool changed = true; changed && passes < kMaxSettlePasses; ++passes) {
    changed = false;
    for (Player* p : players)
      if (p && p->hasShape && p->ResolveStacking(mode) == 0) changed = true;
  }
  return passes;
}

int GameWorld::SettleCollisions() {
  int passes = 0;
  for (bool changed = true; changed && passes < kMaxSettlePasses; ++passes) {
    changed = false;
    for (int i = 0; i < 4; ++i) {
      Player* p = players[i];
      if (!p || !p->hasShape) continue;
      const bool realTime = p->RealTimeOn();
      if (p->CanMove(MoveDown, p->fallStep, 0) != kMoveBlocked) continue;
      if (!realTime && p->fallStep != 1) continue;
      if (realTime) {
        for (int j = 0; j < 4; ++j) {
          Player* q = players[j];
          if (j == i || !q || !q->hasShape || q->fallStep >= p->fallStep) continue;
          if (!p->CanMovePast(*q, MoveDown, p->fallStep)) p->fallStep = q->fallStep;
        }
        p->HandleAction(kActionFall);
      } else {
        p->LandShape(1);
      }
      changed = true;
    }
  }
  return passes;
}
