// A shape that can fall no further: the landing slide window of real-time
// play, then the landing itself (stamp, sound, rumble, scoring, row
// removal, recolouring, landing effect, replanning and the stack heights
// that the speed rules read).
#include <algorithm>

#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "scenery/effects/ParticleSystem.h"
#include "scores/SessionTotals.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"
#include "tumblix/Rules.h"

namespace {

constexpr int kSlideTimer = 13;
constexpr int kKeyT = 0x14;  // with Ctrl: the others' replanning in the step view

bool HardDropOrDrop(const PlayerSeat* seat) { return seat && (seat->instantDrop > 0 || seat->drop > 0); }

}  // namespace

// The slide window: 1 while the shape slides along the stack instead of
// landing, 0 when it should land now, -1 when it fits nowhere (dropped).
int Player::SlideWindow() {
  const int cs = CellSize();
  const bool right = seat && seat->moveRight;
  const bool left = seat && seat->moveLeft;
  subY = 0;
  if (!right && !left) slideState = 0;
  if (slideState < 0 || slideState > 2) slideState = 0;
  const int step = sideStep % cs;
  if (right && CanMove(MoveRight, step, 0) != kMoveBlocked) {
    if (slideState == 0) slideState = 1;
    else if (slideState == 2) slideState = 0;
  } else if (left && CanMove(MoveLeft, step, 0) != kMoveBlocked) {
    if (slideState == 0) slideState = 2;
    else if (slideState == 1) slideState = 0;
  }
  if (frameTimers[kSlideTimer] > arena->settings->shapeSlideDuration) slideState = 0;
  if (slideState == 0) {
    const int held = subX;
    subX = 0;
    if (CanMove(MoveDown, fallStep, 0) != kMoveBlocked) slideState = 1;
    subX = held;
  }
  if (slideState != 0) {
    if (CanMove(FitInPlace, 0, 0) == kMoveBlocked) {
      if (subX == 0) return -1;
      const int savedColumn = column, savedSubX = subX;
      const uint32_t savedCrossed = crossedColumn;
      subX = 0;  // aligned to the column it is entering
      if (CanMove(FitInPlace, 0, 0) != kMoveBlocked) {
        slideState = 0;
      } else {
        column = savedColumn;
        subX = savedSubX;
        crossedColumn = savedCrossed;
        // Aligned to the column it came from.
        MoveShape(savedSubX > 0 ? MoveLeft : MoveRight, 0, 1);
        subX = 0;
        if (CanMove(FitInPlace, 0, 0) == kMoveBlocked) return -1;
        slideState = 0;
      }
    }
    if (right && !ClearOfPartners(MoveRight, sideStep)) slideState = 0;
    else if (left && !ClearOfPartners(MoveLeft, sideStep)) slideState = 0;
  }
  if (HardDropOrDrop(seat)) slideState = 0;
  if (slideState == 0) return 0;

  subY = 0;
  sliding = 1;
  fallStep = 0;
  frameTimers[kSlideTimer] += 0.5f / gSpeedFactor;
  if (slideSoundPending) {
    slideSoundPending = 0;
    if (gSoundEffectOn[2]) arena->settings->slideSound = 1;
    RumbleLanding(*this, 2, 300);
  }
  return 1;
}

void Player::MeasureStackHeights() {
  const int rows = arena->PlayRows();
  const int n = arena->PlayColumns();
  topRow = rows - 1;
  bool found = false;
  for (int r = 0; r < rows && !found; ++r) {
    for (int c = 0; c < n; ++c) {
      if (arena->grid[r][c] >= 1) {
        topRow = r;
        found = true;
        break;
      }
    }
  }
  lowRow = 0;
  for (int c = 0; c < n; ++c) {
    int first = rows - 1;
    for (int r = 0; r < rows; ++r) {
      if (arena->grid[r][c] >= 1) {
        first = r;
        break;
      }
    }
    lowRow = std::max(lowRow, first);
  }
}

void Player::Recolor(int score, int n) {
  Arena& a = *arena;
  if (a.frameColorId < 1) a.frameColorId = 1;
  if (score && shapeKind <= 6 && gSessionStats.totalLines < a.recolorAtRows) a.recolorAtRows = 0;
  if (a.recolorSnapshot && a.recolorMode == 1 && n > 0) a.recolorPattern = plat::Random() % 3;
  if (a.recolorMode != 1 || !score) return;
  if (a.recolorSnapshot) a.SnapshotAndRecolor();
  if (a.recolorAtRows + a.recolorRows <= gSessionScoring.lines + n) {
    a.frameColorId = std::max(a.PickRandomBlockColor(), 1);
    a.recolorPattern = plat::Random() % 3;
    a.SnapshotAndRecolor();
    a.recolorAtRows = gSessionStats.totalLines;
    a.colorSampleRequest = 1;
  }
}

int Player::LandShape(int score) {
  if (!arena || !hasShape) return 0;
  GameTypeSettings& s = *arena->settings;
  const int cs = CellSize();
  const int margin = RowMargin(*arena);

  if (RealTimeOn() && score) {
    const int slide = SlideWindow();
    if (slide < 0) {
      hasShape = 0;
      return 0;
    }
    if (slide > 0) return 1;
  }

  subX = 0;
  const int d = fallStep > cs / 2 ? fallStep : cs / 2;
  if (CanMove(MoveDown, d, 0) != kMoveBlocked) return 1;

  // Marked cells and the landed cells' sprite records take their resting
  // state with the arena drawing, which keeps the cell sprites.
  if (gSoundEffectOn[4]) {
    s.landingSound = 1;
    RumbleLanding(*this, HardDropOrDrop(seat) ? 4 : 2, 170);
  }

  // The trail remembers where the shape came to rest: a hand-over's new
  // particles start there.
  if (particles) particles->landingState = particles->pieceState;
  StampShape(0);
  const int n = ClearRowsUnderShape(0);
  if (n > 0) linesLastLanding = n;
  const bool planner = plannerFlag != nullptr && *plannerFlag != 0;
  if (!planner && score) ScoreShape(n);

  if (linesLastLanding >= s.rowRemovalRequirement) {
    ClearRowsUnderShape(score);
  } else if ((arena->rowClearances < s.rowClearanceLimit || s.rowClearanceLimit == 0) && linesLastLanding > 0 &&
             (arena->highRow() <= s.rowClearHighRowCheck + margin || arena->lowRow() <= s.rowClearLowRowCheck + margin ||
              (s.rowRemovalTotal > 0 && gSessionStats.totalLines % s.rowRemovalTotal == 0) ||
              (s.shapePerRowCheck > 0 && gSessionStats.landings % s.shapePerRowCheck == 0))) {
    ClearFullRows();
    arena->rowClearances += 1;
  }

  Recolor(score, n);

  if (n == 0 && s.landingShatter) {
    const int columns = Columns();
    const float strength = seat ? seat->scoring.dropSpeed : 0.0f;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        const uint32_t v = cells[r * 4 + c];
        const int gr = row + r;
        if (v == 0 || gr < 0) continue;
        StartCellShatter(*arena, gr, ((column + c) % columns + columns) % columns, static_cast<int32_t>(v), strength,
                         kShatterDrift);
      }
    }
  }
  hasShape = 0;

  if (score) {
    // The particle system keeps its anchor as the previous one once particle
    // systems ride on the shapes.
    arena->shapeLanded = 1;
    justLanded = 1;
    if (arena->screenState == ScreenPostGameScores && seat) seat->stats.scoreSum += 1.0f;
    if (s.mentorMode) {
      mentorState = 0;
      ClearGhostShapes();
    }
    for (int i = 0; i < ShapeCount(); ++i) {
      Player* p = partners[i];
      if (!p || p == this || !p->hasShape) continue;
      if (s.mentorMode) {
        p->mentorState = 0;
        p->ClearGhostShapes();
      }
      // With Ctrl+T held the others replan through the step view, over the
      // columns within 3 of their own.
      if (IsCtrlDown() && gKeyState[kKeyT]) p->RunComputerPlayer(1, 3);
      else p->RunComputerPlayer(0, -1);
    }
    MeasureStackHeights();
    arena->stackTopRow = topRow;
    if (shapeKind >= 7) return 1;
    if (seat) {
      seat->drop = 0;
      seat->dropArmed = 0;
    }
  }
  if (freeMove == 0) {
    arena->highRow() = topRow;
    arena->lowRow() = lowRow;
  }
  return 1;
}
