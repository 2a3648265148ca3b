// Spawning and the fall speed in their least form, until the full rules of
// spawning, falling and actions replace this file: a shape comes from the
// lineup at its spawn place (a blocked spawn ends the game) and falls at the
// active speed, faster while the drop key is held.
#include <algorithm>

#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/ShapeTemplates.h"

int Player::SpawnShape(int kind, int /*newShape*/) {
  if (!arena) return 0;
  if (kind < 0) {
    kind = arena->currentShape;
    arena->NextShape();
  }
  if (kind < 0 || kind > 6) kind = 0;
  shapeKind = kind;
  std::copy(std::begin(gShapeTemplates[kind]), std::end(gShapeTemplates[kind]), rotationCells);
  rotation = 0;
  SetRotationFrame(0, cells, true);
  row = spawnRow;
  column = spawnColumn % Columns();
  subX = subY = pixelX = pixelY = 0;
  shapeBob = arena->shapeBobs[kind];
  hasShape = 1;
  justLanded = 0;
  arena->shapeLanded = 0;
  if (CanMove(FitInPlace, 0, 0) == kMoveBlocked) {
    hasShape = 0;
    gGameOverPending = 1;
    arena->screenState = 8;
    return 0;
  }
  return 1;
}

int Player::StepFall() {
  if (!arena) return 0;
  if (!hasShape && !SpawnShape(-1, 1)) return 0;
  GameTypeSettings* gts = arena->settings;
  float speed = gts ? std::max(gts->activeSpeed, 0.25f) : 1.0f;
  if (seat && seat->drop) speed = std::max(speed, 12.0f);
  fallStep = std::min(TakeFrameStepsF(speed, &frameTimers[14]), CellSize() - 1);
  return 1;
}
