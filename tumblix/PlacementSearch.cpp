// The computer player's plan: the best-rated column that the shape can
// reach and that keeps out of the columns the other shapes occupy or plan,
// the reachability walk of a trial copy, and the cancelling of plans that a
// lower shape has made impossible.
#include <algorithm>

#include "engine/PlayerSeat.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"

namespace {

constexpr int kMaxPlanColumns = 60;
constexpr int kNoRating = -10000;

int Mod(int a, int n) { return ((a % n) + n) % n; }

// Bit k of the result: grid column k (modulo n, k < 64) is one of base + m
// for the set bits m of mask. Columns past 63 fold onto the low bits, which
// can only make the test stricter.
uint64_t ColumnsOf(int base, int mask, int n) {
  uint64_t bits = 0;
  for (int m = 0; m < 4; ++m)
    if (mask & (1 << m)) bits |= uint64_t{1} << (Mod(base + m, n) & 63);
  return bits;
}

int PlannedMask(const Player& p) {
  int mask = 0;
  for (int m = 0; m < 4; ++m)
    if (p.planBottoms[m] >= 0) mask |= 1 << m;
  return mask;
}

int CurrentMask(const Player& p) {
  int mask = 0;
  for (int m = 0; m < 4; ++m)
    if (p.columnBottom[m] >= 0) mask |= 1 << m;
  return mask;
}

bool HoldsSideOrSpin(const PlayerSeat* s) { return s && (s->moveLeft || s->moveRight || s->spin); }

}  // namespace

bool Player::TryRotationAt(int target, int rot) {
  const int n = Columns();
  const int cs = CellSize();
  Player t = *this;
  if (t.CanMove(FitInPlace, 0, 0) == kMoveBlocked) return false;
  if ((rot & 3) != (rotation & 3)) {
    t.rotation = rot & 3;
    t.SetRotationFrame(rot, t.cells, false);
    t.MoveShape(MoveDown, cs / 10, 0);
    if (t.CanMove(FitInPlace, 0, 0) == kMoveBlocked) return false;
  }
  const int left = Mod(column - target, n), right = Mod(target - column, n);
  const int direction = right < left ? MoveRight : MoveLeft;
  const int steps = std::min(left, right);
  for (int i = 0; i < steps; ++i) {
    if (t.CanMove(FitInPlace, 0, 0) == kMoveBlocked) return false;
    t.MoveShape(direction, cs, 0);
    t.MoveShape(MoveDown, cs / 10, 0);
  }
  return t.CanMove(FitInPlace, 0, 0) != kMoveBlocked;
}

int Player::SearchPlacements(int fromColumn, int toColumn) {
  if (!hasShape || !arena) return 0;
  CancelConflictingPlans();
  const int n = std::min(Columns(), kMaxPlanColumns);
  const int cols = Columns();
  const bool wrap = WrapOn();
  const int shapes = std::clamp(arena->settings->shapeCount, 0, 4);
  int from = 0, to = n - 1;
  if (fromColumn >= 0 || toColumn >= 0) {
    from = std::clamp(fromColumn, 0, n - 1);
    to = std::clamp(toColumn, 0, n - 1);
  }
  // The first qualifying column of a left-to-right scan that takes only
  // strictly better ratings is the best-rated qualifying column, the lowest
  // of equals: trying the columns in that order stops at the first one that
  // qualifies, so the walks of most columns are never made.
  int order[kMaxPlanColumns];
  int count = 0;
  for (int c = from; c <= to; ++c)
    if (bestRating[c] > kNoRating) order[count++] = c;
  // Best first, equals in column order: an insertion sort, which keeps the
  // order of equals as a stable sort does without the memory one takes.
  for (int k = 1; k < count; ++k) {
    const int c = order[k];
    int j = k;
    for (; j > 0 && bestRating[c] > bestRating[order[j - 1]]; --j) order[j] = order[j - 1];
    order[j] = c;
  }
  int choice = 0;
  for (int k = 0; k < count; ++k) {
    const int c = order[k];
    const int placeColumn = !wrap && c == n - 1 ? -1 : c;
    const int rot = bestRotation[c];
    if (!TryRotationAt(placeColumn, rot)) continue;
    const uint64_t mine = ColumnsOf(placeColumn, RotationColumnMask(rot), cols);
    const bool deep = bestRows[c] > 2;
    bool rejected = false;
    for (int i = 0; i < shapes && !rejected; ++i) {
      const Player* p = partners[i];
      if (!p || p == this || i == shapeIndex || !p->hasShape || !p->seat || !p->seat->active) continue;
      const bool human = !p->seat->computer;
      if (human || p->row + 4 <= row) {
        if (!deep && human && row < p->row && !HoldsSideOrSpin(p->seat))
          rejected = (ColumnsOf(p->column, CurrentMask(*p), cols) & mine) != 0;
      } else {
        rejected = (ColumnsOf(p->planColumn, PlannedMask(*p), cols) & mine) != 0;
      }
    }
    if (rejected) continue;
    choice = c;
    break;
  }
  const int rot = bestRotation[choice] >= 0 ? bestRotation[choice] & 3 : rotation & 3;
  planColumn = !wrap && choice == n - 1 ? -1 : choice;
  planRotation = rot;
  std::fill(planBottoms, planBottoms + 4, -1);
  for (int m = 0; m < 4; ++m)
    for (int r = 0; r < 4; ++r)
      if (rotationCells[r * 16 + rot * 4 + m] != 0) planBottoms[m] = r;
  planReady = 1;
  planDirection = 6;
  planMoves = 8;
  skipReplan = 1;
  return 1;
}

int Player::CancelConflictingPlans() {
  if (!seat || !seat->active || !arena) return 1;
  if (HoldsSideOrSpin(seat)) return 1;
  const int n = Columns();
  const bool computer = seat->computer != 0;
  const int base = computer ? planColumn : column;
  const int mask = computer ? PlannedMask(*this) : CurrentMask(*this);
  const int shapes = std::clamp(arena->settings->shapeCount, 0, 4);
  for (int i = 0; i < shapes; ++i) {
    Player* p = partners[i];
    if (!p || p == this || i == shapeIndex || !p->hasShape || !p->seat) continue;
    if (!p->seat->active || !p->seat->computer || p->row >= row) continue;
    for (int m = 0; m < 4 && p->planReady; ++m) {
      if (p->planBottoms[m] < 0) continue;
      const int pc = Mod(p->planColumn + m, n);
      for (int k = 0; k < 4; ++k) {
        if (!(mask & (1 << k)) || Mod(base + k, n) != pc) continue;
        const int myBottom = computer ? planBottoms[k] : columnBottom[k];
        if (p->planBottoms[m] + p->row < myBottom + row) p->planReady = 0;
      }
    }
  }
  return 1;
}
