// Bringing a new shape into the arena: the game-over test of the spawn row
// (with the row clearances and the never-ending rescue), the start row, room
// among the other shapes, the spawn rating, and the values a fresh shape
// starts with.
#include <algorithm>
#include <bit>
#include <cstring>

#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/PlayerSeat.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "scenery/effects/ParticleSystem.h"
#include "scores/SessionTotals.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"
#include "tumblix/Rules.h"
#include "tumblix/ShapeTemplates.h"

uint32_t gPlayPaused = 0;
// Counts lineup shapes thrown back in a row for a poor rating. SpawnShape stops skipping at four
// and resets it when a shape is kept.
uint32_t gSkipCount = 0;

namespace {

// A partner's box can push a spawning shape up at most this many rows.
constexpr int kMaxSpawnLift = 8;

bool RowHasBlock(const Arena& a, int k, int c) { return a.grid[k][c] >= 1; }

}  // namespace

void StampGameStart(PlayerSeat& seat) {
  seat.stats = PlayerStatsRecord{};
  seat.scoring = ScoringDetails{};
  // The stamp is read after both records are reset, which would wipe it. Both landing stamps get
  // the same reading, so the first landing is timed from the game start.
  ReadPerformanceCounter(&seat.scoring.lastLandingStamp);
  seat.stats.previousLandingStamp = seat.scoring.lastLandingStamp;
}

void Player::SavePositionWords() {
  previousPos[0] = column;
  previousPos[1] = row;
  previousPos[2] = subX;
  previousPos[3] = subY;
  // The draw position is stored as raw float bits in integer words, so a reader has to cast the
  // bits back, not convert the value.
  previousPos[4] = std::bit_cast<int32_t>(drawX);
  previousPos[5] = std::bit_cast<int32_t>(drawY);
  previousPos[6] = static_cast<int32_t>(halfCellX);
  previousPos[7] = static_cast<int32_t>(halfCellY);
  previousPos[8] = shapeIndex;
  previousPos[9] = sideSnap;
}

int Player::ResetParticleAnchor() {
  if (!arena) return 1;
  int x = 0, y = 0;
  GetShapePixelPos(&x, &y);
  if (shapeKind <= 6) x -= CellSize();
  int32_t* a = particleAnchor;
  // This also clears words 27 and 28, the tag point, which stays zero until ComputeTagPoint runs
  // again.
  std::memset(particleAnchor, 0, sizeof particleAnchor);
  const int32_t start[4] = {0, 0, 120, 100};
  std::copy(start, start + 4, a);
  std::copy(start, start + 4, a + 4);
  a[8] = arena->originX;
  a[9] = 0;
  a[10] = arena->PlayColumns() * CellSize() + arena->originX;
  a[12] = x;
  a[13] = y;
  a[14] = x;
  a[15] = y;
  a[16] = 0;
  std::copy(arena->view, arena->view + 10, a + 17);
  // ParticleState() reads the anchor words, so this must follow all the writes above.
  if (particles) particles->pieceState = ParticleState();
  return 1;
}

// A negative kind takes the arena's current lineup shape; any other kind leaves the lineup alone.
// A result of 1 does not prove that a shape is in play, since pause and game over also return it.
// A result of 0 means there was no arena, no room beside a partner, or a shape skipped for its
// rating.
int Player::SpawnShape(int kind, int newShape) {
  if (gPlayPaused) return 1;
  if (!arena) return 0;
  GameTypeSettings& s = *arena->settings;
  const int margin = RowMargin(*arena);
  const int n = arena->PlayColumns();
  const bool fromLineup = kind < 0;
  bool ended = false;

  if (newShape) {
    smartRotateTimer = (s.smartRotate == 1 && seat && !seat->computer) ? s.smartRotateTime : 0.0f;
    autoLanding = 0;
    // The tested row is 0 except in arenas of 38 or 48 rows, where an offset of 2 gives row 8. The
    // upper clamp keeps k + 1 inside the play rows for the rescue below.
    const int k = std::clamp((arena->rows == 38 || arena->rows == 48) ? 10 - s.gameOverRowOffset : 0, 0,
                             std::max(arena->PlayRows() - 2, 0));
    for (int c = 0; c < n; ++c) {
      if (!RowHasBlock(*arena, k, c)) continue;
      // A limit of 0 allows any number of clearances. The row is read again for each column, so
      // blocks removed by one clearance do not spend another.
      if (s.rowClearGameOverLine == 1 && (s.rowClearanceLimit == 0 || arena->rowClearances < s.rowClearanceLimit)) {
        ClearFullRows();
        arena->rowClearances += 1;
      }
    }
    for (int c = 0; c < n; ++c) {
      if (!RowHasBlock(*arena, k, c)) continue;
      // The row is tested afresh, so a clearance above can avert the end. For both the line limit
      // and the reduction limit, 0 means no limit.
      const bool over = s.neverEndingMode == 0 ||
                        (s.neverEndingDuration != 0 && s.neverEndingDuration <= gSessionScoring.lines) ||
                        (s.neverEndReductionLimit > 0 && s.neverEndReductionLimit <= s.neverEndReductions);
      if (over) {
        arena->screenState = ScreenGameOver;
        if (gSoundEffectOn[7]) s.gameOverSound = 1;
        gGameOverPending = 1;
        gSpeedLines = 0;
        ended = true;
      } else if (arena->neverEndShatter == 0) {
        s.activeSpeed -= static_cast<float>(s.neverEndSpeedDecrease);
        s.neverEndReductions += 1;
        if (seat) seat->scoring.neverEndings += 1;
        // The floor keeps fallStep, the whole-number part of this speed, at 1 or more: 3 less 5
        // becomes 1, not -2.
        if (s.activeSpeed < 1.0f) s.activeSpeed = 1.0f;
        ClearRow(k);
        ClearRow(k + 1);
        arena->neverEndShatter = 1;
      }
    }
  }
  if (kind < 0) kind = arena->currentShape;
  if (ended) {
    if (seat) ReadPerformanceCounter(&seat->stats.spawnStamp);
    return 1;
  }

  // These kinds have no rotation frames and return early, so they skip the partner checks, the
  // rating and the lineup advance.
  if (kind >= 7 && kind <= 10) {
    std::fill(cells, cells + 16, 0u);
    if (kind == 7) {
      cells[0] = cells[1] = cells[2] = 1;
      halfCellX = halfCellY = 1;
    } else if (kind == 8) {
      cells[0] = 1;
      halfCellX = halfCellY = 1;
    } else if (kind == 9) {
      cells[0] = 1;
      halfCellX = halfCellY = 0;
    } else {
      cells[0] = cells[1] = cells[4] = cells[5] = 1;
      halfCellX = halfCellY = 0;
    }
    hasShape = 1;
    pixelX = pixelY = 0;
    row = spawnRow;
    column = spawnColumn;
    subX = subY = 0;
    shapeKind = kind;
    crossedColumn = crossedRow = 1;
    if (kind >= 8) baseCellSize = arena->cellSize;
    return 1;
  }

  if (kind >= 0 && kind <= 6) std::memcpy(rotationCells, gShapeTemplates[kind], sizeof rotationCells);
  dropBonus = 0;
  rotation = 0;
  SetRotationFrame(0, cells, true);

  if (freeMove == 0 && newShape) {
    // When the low row is at or under the trigger, the shape starts higher: with offsets 2 and 1,
    // a spawn row of 10 becomes 7.
    const int lift = arena->lowRow() <= s.lRowSpawnTrigger + margin ? s.gameOverRowOffset + s.lRowSpawnOffset : 0;
    row = spawnRow - lift;
    // The guard keeps the modulo from dividing by zero. A variation of 3 raises the start by two
    // rows at most.
    if (s.spawnRowVariation >= 1) row -= plat::Random() % s.spawnRowVariation;
  } else {
    row = spawnRow;
  }
  column = spawnColumn;
  subX = subY = 0;
  halfCellX = halfCellY = 0;
  SavePositionWords();

  if (newShape && freeMove == 0) {
    for (int i = 0; i < ShapeCount(); ++i) {
      Player* p = partners[i];
      if (!p || p == this) continue;
      for (int lift = 0; ShapeClearOf(*p, kClearAllCells) == 0; ++lift) {
        // Each pass lifts the shape one row. It gives up at once against a row-aligned partner, or
        // after eight lifts. hasShape is not set yet, and the next attempt works the row out
        // again.
        if (p->subY == 0 || lift >= kMaxSpawnLift) return 0;
        --row;
      }
    }
    if (s.spawnSwitch) {
      for (int i = 0; i < ShapeCount(); ++i) {
        Player* p = partners[i];
        if (p && p != this && p->hasShape && p->row < 3) {
          row = spawnRow;
          return 0;
        }
      }
    }
  }

  crossedColumn = crossedRow = 1;
  pixelX = pixelY = 0;
  hasShape = 1;
  shapeKind = kind;
  // Kinds outside 0 to 6 keep the earlier sprite, since they have no entry in shapeBobs.
  shapeSprite.bob = kind >= 0 && kind <= 6 ? arena->shapeBobs[kind] : shapeSprite.bob;
  shapeSprite.Select(3, 0);
  shapeSprite.currFrame = 0;
  shapeSprite.animState = kSpinIdle;
  solidMarks = 0;
  fallStep = static_cast<int32_t>(s.activeSpeed);
  slideSoundPending = 1;
  sliding = 0;
  for (auto& mark : markedCells) std::fill(mark, mark + 10, -1);
  lastPlanRow = -100;

  if (newShape && freeMove == 0) {
    // The rating is read only after this run, which needs the shape's cells, position and hasShape
    // already set.
    RunComputerPlayer(0, -1);
    const int planned = PlanTableIndex();
    // A lineup shape rated under 4 is dropped and the lineup moves on. After four skips in a row
    // the next one is accepted whatever its rating, so spawning cannot stall.
    if (fromLineup && bestRating[planned] < 4 && gSkipCount < 4) {
      ++gSkipCount;
      hasShape = 0;
      arena->NextShape();
      return 0;
    }
    gSkipCount = 0;
  }

  frameTimers[8] = frameTimers[9] = frameTimers[10] = 0.0f;
  shapeSprite.workFloats[10] = 0.0f;
  planDirection = 6;

  if (newShape) {
    if (particleTransferPending == 1 && freeMove == 0) {
      // The anchor has to describe the new shape before the transfer, because the reset also hands
      // its position to the particles.
      ResetParticleAnchor();
      // The particles left behind fly over to the new shape.
      if (particles) particles->TransferFrom(particles);
      particleTransferPending = 0;
    }
    arena->shapeLanded = 0;
    justLanded = 0;
    speed = s.activeSpeed;
    DrawComputerSpeeds();
    arena->stackTopRow = std::clamp(arena->stackTopRow, margin, arena->rows);
    // The lineup advances only now that the shape is accepted, so an attempt that failed for lack
    // of room leaves the same shape current.
    if (fromLineup) arena->NextShape();
    mentorState = 0;
    DecideIntentionalMistake();
    if (s.dropSensitivity > 100) s.dropSensitivity = 100;
    if (seat) ReadPerformanceCounter(&seat->scoring.spawnStamp);
  }
  return 1;
}
