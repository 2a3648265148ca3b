// Ghost shapes and mentor hints. Every main shape owns eight ghost shapes,
// free-moving tokens of which the first four are used: the computer player
// rates where a shape of the ghost's kind would land, the ghost takes a
// free column with the best rating and is steered there through the spare
// seat. Mentor hints show a person where the shape could go; the ghost
// modes (Blitz, SpinOff, DogPile, Avalanche, All Ghost) drop their ghosts
// into the arena as real blocks, which clear rows of their own.
#include <algorithm>

#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"

namespace {

constexpr int kMaxPlanColumns = 60;  // columns of the rating tables
constexpr int kGhostsUsed = 4;
constexpr int kKeyB = 0x30;  // held while planning: the step view of the rating

// Ghosts are never planned with their top cell on this row or above.
int GhostTopLimit(const Arena& a) {
  if (a.rows <= 28) return 4;
  if (a.rows == 38 || a.rows == 48) return 12;
  return 14;
}

// The mark index of a ghost standing in `column`: the rating tables keep
// the placement one column off the left edge (column -1, wrap-around off)
// in their last entry.
int MarkColumn(const Player& ghost, int column) {
  if (column == -1) return std::min(ghost.Columns(), kMaxPlanColumns) - 1;
  return column;
}

void OpenAllMarks(Player& owner) { std::fill(std::begin(owner.columnMarks), std::end(owner.columnMarks), 1u); }

}  // namespace

bool RangesOverlap(int a, int lengthA, int b, int lengthB) { return a < b + lengthB && b < a + lengthA; }

void Player::CopySearchState(const Player& from) {
  std::copy(std::begin(from.bestRating), std::end(from.bestRating), bestRating);
  std::copy(std::begin(from.bestSupport), std::end(from.bestSupport), bestSupport);
  for (int r = 0; r < 4; ++r) std::copy(std::begin(from.support[r]), std::end(from.support[r]), support[r]);
  std::copy(std::begin(from.bestRotation), std::end(from.bestRotation), bestRotation);
  std::copy(std::begin(from.bestTopRow), std::end(from.bestTopRow), bestTopRow);
  std::copy(std::begin(from.bestUsedColumns), std::end(from.bestUsedColumns), bestUsedColumns);
  std::copy(std::begin(from.bestRows), std::end(from.bestRows), bestRows);
  std::copy(std::begin(from.planBottoms), std::end(from.planBottoms), planBottoms);
  planColumn = from.planColumn;
  planRotation = from.planRotation;
  lastPlanRow = from.lastPlanRow;
}

bool Player::PlanGhostShape(Player* owner, int kind, int keepPosition, int, int) {
  if (!owner || !arena || !arena->settings) return false;
  Player& o = *owner;
  // 1. The ghost's shape.
  if (kind >= 7 || kind < 0) kind = 0;
  hasShape = 0;
  SpawnShape(kind, 1);
  if (!hasShape) return false;

  // 2. The rating: ghost 0 rates every column; a later ghost takes over the
  // rating of an earlier ghost of the same kind, or rates for itself.
  int self = 0;
  while (self < 8 && o.ghosts[self] != this) ++self;
  const Player* earlier = nullptr;
  for (int j = 0; j < self && j < 8 && !earlier; ++j)
    if (o.ghosts[j] && o.ghosts[j]->shapeKind == kind) earlier = o.ghosts[j];
  if (self > 0 && earlier) {
    CopySearchState(*earlier);
  } else {
    const int stepView = ghostCount == 0 && gKeyState[kKeyB] ? 1 : 0;
    RunComputerPlayer(stepView, -1);
  }

  // 3 and 4. The top limit, and the owner's place for ghosts that start there.
  const int topLimit = GhostTopLimit(*arena);
  if (keepPosition == 0) {
    column = o.column;
    row = o.row;
    subX = o.subX;
    subY = o.subY;
    drawX = o.drawX;
    drawY = o.drawY;
    halfCellX = o.halfCellX;
    halfCellY = o.halfCellY;
    sideSnap = o.sideSnap;
  }

  // 5. The column: the best rating (a later column wins a tie) among the
  // columns still free, low enough, and clear of the main shapes above.
  const int n = std::min(Columns(), kMaxPlanColumns);
  const int shapes = std::clamp(arena->settings->shapeCount, 0, 4);
  int best = -300000, chosen = -1;
  for (int c = 0; c < n; ++c) {
    if (bestRating[c] < best || o.columnMarks[c] == 0 || bestTopRow[c] <= topLimit) continue;
    bool crossed = false;
    for (int i = 0; i < shapes && !crossed; ++i) {
      const Player* p = o.partners[i];
      if (!p || !p->hasShape || p->row < bestTopRow[c] - 14) continue;
      crossed = RangesOverlap(c, bestUsedColumns[c], p->column, p->usedColumns);
    }
    if (crossed) continue;
    best = bestRating[c];
    chosen = c;
  }
  // 6. No column qualifies, or the best rests on fewer than four cells and
  // clears no row: the ghost is not shown.
  if (chosen < 0 || (bestSupport[chosen] < 4 && bestRows[chosen] == 0)) {
    hasShape = 0;
    return false;
  }

  // 7. The column is taken; the ghost turns to its planned rotation.
  o.columnMarks[chosen] = 0;
  const int place = !WrapOn() && chosen == n - 1 ? -1 : chosen;
  planColumn = place;
  planRotation = bestRotation[chosen] & 3;
  for (int turns = 0; (rotation & 3) != planRotation; ++turns) {
    if (turns >= 16 || !seat) {
      hasShape = 0;
      return false;
    }
    seat->spin = 1;
    if (CanMove(FitTurn, 0, 0) == kMoveBlocked) {
      seat->ClearActionFlags();
      hasShape = 0;
      return false;
    }
    HandleAction(kActionSpin);
  }
  if (seat) seat->ClearActionFlags();

  // 8. Its place: the column it was rated in, whole (a turn leaves a shape
  // half a cell aside until it aligns, which a ghost never steers for).
  column = place;
  subX = 0;
  if (keepPosition) {
    row = bestTopRow[chosen] - 5;
    subY = 0;
  }
  o.ghostsShown = 1;
  return true;
}

int Player::StartMentorHints() {
  ghostCount = 0;
  int kindA = shapeKind, kindB = shapeKind;
  const int mode = arena && arena->settings ? arena->settings->mentorMode : 0;
  if (mode == 2 || mode == 3) {
    OpenAllMarks(*this);
    mentorState = 2;
    if (mode == 2) {
      kindA = plat::Random() % 7;
      kindB = plat::Random() % 7;
    }
  } else {
    mentorState = 1;
  }
  Player* first = ghosts[0];
  Player* second = ghosts[1];
  if (first && first->PlanGhostShape(this, kindA, 0, 0, 0)) {
    ghostCount = 1;
    if (second && second->PlanGhostShape(this, kindB, 0, 0, 0)) ghostCount = 2;
  } else if (mode == 2 && first && first->PlanGhostShape(this, kindB, 0, 0, 0)) {
    ghostCount = 1;
  }
  ghostsShown = ghostCount > 0 ? 1 : 0;
  return 1;
}

int Player::StartGhostShapes() {
  ghostCount = 0;
  ghostState = 0;
  if (!arena || !arena->settings) return 1;
  int mode = arena->settings->ghostModeInUse;
  if (mode == 5) mode = plat::Random() % 4 + 1;  // All Ghost: one of the four, drawn anew
  if (mode > 0) OpenAllMarks(*this);
  int kinds[kGhostsUsed];
  for (int& k : kinds) k = mode == 1 || mode == 4 ? plat::Random() % 7 : shapeKind;
  const int keep = mode == 3 || mode == 4 ? 1 : 0;
  // The ghosts in use are the first ghostCount: a ghost that finds no place
  // leaves its slot to the next kind.
  for (int k = 0; k < kGhostsUsed; ++k) {
    Player* ghost = ghosts[ghostCount];
    if (ghost && ghost->PlanGhostShape(this, kinds[k], keep, 0, 0)) ++ghostCount;
  }
  if (ghostCount > 0) {
    ghostState = 1;
    ghostsShown = 1;
  } else {
    ghostsShown = 0;
    ghostState = 2;
  }
  return 1;
}

int Player::StepGhostShape(int, int draw) {
  if (!hasShape || freeMove != 1 || !arena || !seat) return 0;
  PlayerSeat& spare = *seat;
  spare.ClearActionFlags();
  DriveComputerSeat(1);
  StepFall();
  if (spare.drop) fallStep = arena->aiWeights[46];
  sideStep = arena->cellSize;
  HandleAction(kActionSpin);
  if (spare.moveRight) HandleAction(kActionRight);
  if (spare.moveLeft) HandleAction(kActionLeft);
  HandleAction(kActionFall);
  int falling = 1;
  if (hasShape && CanMove(MoveDown, 1, 0) == kMoveBlocked) {
    falling = 0;
    // A ghost that would rest badly stays only when it completes a row.
    if (!IsFullySupported()) {
      StampShape(0);
      const int rows = ClearRowsUnderShape(0);
      EraseShape();
      if (rows == 0) hasShape = 0;
    }
  }
  if (draw) DrawShape(nullptr, 0, 0, 0);
  return falling;
}

int Player::StepGhostShapes() {
  const int mode = arena && arena->settings ? arena->settings->mentorMode : 0;
  if (mode == 2 || mode == 3) return StepMentorShapes(0, 0);
  const int used = std::clamp(ghostCount, 0, kGhostsUsed);
  for (int k = 0; k < used; ++k)
    if (ghosts[k]) ghosts[k]->StepGhostShape(0, 1);
  return 1;
}

int Player::StepMentorShapes(int, int) {
  if (!ghostsShown) return 0;
  if (!arena || !arena->settings) return 1;
  const GameTypeSettings& s = *arena->settings;
  const int used = std::clamp(ghostCount, 0, kGhostsUsed);

  // 1. Every ghost takes its frame; nothing lands while one still falls.
  bool falling = false;
  for (int k = 0; k < used; ++k)
    if (ghosts[k] && ghosts[k]->StepGhostShape(0, 1)) falling = true;
  if (falling) return 1;

  // 2. The ghosts that stayed land as blocks of the arena.
  const int shapes = std::clamp(s.shapeCount, 0, 4);
  int landed = 0;
  for (int k = 0; k < used; ++k) {
    Player* ghost = ghosts[k];
    if (!ghost || !ghost->hasShape) continue;
    if (s.mentorMode == 1) {
      for (int i = 0; i < shapes; ++i) {
        Player* p = partners[i];
        if (!p || p->mentorState != 1) continue;
        p->ghostCount = 0;
        p->ghostsShown = 0;
        p->mentorState = 0;
      }
    }
    if (ghostState == 1) ghostState = 2;
    ghost->LandShape(0);
    ++landed;
  }

  // 3. Their rows are cleared at once.
  const int rows = ClearRowsForGhost();
  ghostsShown = 0;

  // 4. The computer's shapes plan again on the new stack (every shape while
  // play is left).
  const bool playLeft = plannerFlag != nullptr && *plannerFlag != 0;
  for (int i = 0; i < shapes; ++i) {
    Player* p = partners[i];
    if (!p || !p->hasShape || !p->seat) continue;
    if (!p->seat->computer && !playLeft) continue;
    p->RunComputerPlayer(0, -1);
    p->SearchPlacements(-1, -1);
  }

  // 5. Counted as ghost shapes and ghost lines, not as the player's lines.
  if (seat) {
    seat->scoring.ghostShapesLanded += landed;
    seat->scoring.ghostShapeLines += rows;
  }
  return 1;
}

int Player::ClearRowsForGhost() {
  if (!arena) return 0;
  const int rows = arena->PlayRows();
  const int columns = arena->PlayColumns();
  int cleared = 0;
  for (int r = 0; r < rows; ++r) {
    // Tested once per column, so that full rows dropping into it go too.
    for (int k = 0; k < columns; ++k) {
      if (!IsRowFull(r)) break;
      ClearRow(r);
      ++cleared;
    }
  }
  return cleared;
}

void Player::ClearGhostShapes() {
  const int used = std::clamp(ghostCount, 0, kGhostsUsed);
  const int columns = Columns();
  for (int k = 0; k < used; ++k) {
    if (!ghosts[k]) continue;
    const int c = MarkColumn(*ghosts[k], ghosts[k]->column);
    if (c >= 0 && c < columns && c < kGridColumnMarks) columnMarks[c] = 1;
  }
  ghostCount = 0;
  ghostsShown = 0;
}

int Player::DrawGhostShapes(int mode) {
  if (!ghostsShown) return 1;
  for (int k = 0; k < kGhostsUsed; ++k)
    if (ghosts[k] && ghosts[k]->hasShape) ghosts[k]->DrawShape(nullptr, mode, 0, 0);
  return 1;
}
