// Give and go: with more shapes in play than players, a seat hands control
// to a shape that no seat drives, on request or by itself once its own shape
// has landed; the shape left behind goes to the idle seat that came with the
// other one.
#include <algorithm>

#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

// Shapes in play: word 13, never past the four main shapes.
int ShapesInPlay(const Arena* arena) {
  return arena && arena->settings ? std::clamp(arena->settings->shapeCount, 0, 4) : 0;
}

// A shape no active seat drives that still has a live shape.
bool Undriven(const Player* p) { return p && p->hasShape && !(p->seat && p->seat->active); }

}  // namespace

int GameWorld::PickNextPlayer(int from, int mode) const {
  const int n = ShapesInPlay(arena);
  if (mode == 0) {
    if (n < 2) return from;
    for (int i = 1; i <= n - 1; ++i) {
      const int c = ((from + i) % n + n) % n;
      if (c != from && Undriven(players[c])) return c;
    }
    return from;
  }
  int best = -100, result = -1;
  for (int k = 0; k < n; ++k) {
    if (k == from || !Undriven(players[k])) continue;
    if (players[k]->row > best) {
      best = players[k]->row;
      result = k;
    }
  }
  return result >= 0 ? result : from;
}

void GameWorld::HandOverControl(int to, int from) {
  if (to < 0 || to > 3 || from < 0 || from > 3) return;
  Player* giver = players[from];
  Player* taker = players[to];
  if (!giver || !taker) return;

  // 1. The particle trail, as the seat that drove the shape decides.
  PlayerSeat* driver = giver->seat;
  if (driver && driver->computer && driver->index != 0) {
    if (giver->particles) giver->particles->DampAll();
  } else if (taker->hasShape) {
    if (giver->particles) giver->particles->TransferFrom(taker->particles);
    giver->particleTransferPending = 0;
  } else {
    giver->particleTransferPending = 1;
  }

  // 2. The seats change shapes; the tag shows again over the new shape.
  if (to != from) {
    std::swap(giver->seat, taker->seat);
    if (giver->seat) giver->seat->shapeIndex = from;
    if (taker->seat) taker->seat->shapeIndex = to;
    // The name tag's shown time lives with the shape that draws it.
    taker->tagTime = 0.0f;
  }

  // 3 and 4. The taken shape's drop is measured from here, and its shape
  // time runs from now.
  taker->SavePositionWords();
  if (taker->seat) QueryCounter(&taker->seat->scoring.spawnStamp);
}

void GameWorld::SetGiveNGoMode(int mode) {
  if (!arena || !arena->settings) return;
  arena->settings->giveNGo = mode;
  std::fill(std::begin(turnState), std::end(turnState), 2);
  nextShapePending = 1;
}

void SetGiveNGoMode(int mode) { gGameWorld.SetGiveNGoMode(mode); }
