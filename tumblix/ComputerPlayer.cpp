// The computer player's rating of placements: every allowed column and every
// distinct rotation of the shape is dropped on the real grid, stamped, and
// rated by how it rests, how deep it lies, the rows it completes, what it
// touches and the holes it leaves. The best rating of each column is kept
// for the plan search. The values a computer seat draws at spawn (drop
// speed, drop delay) and the intentional mistake are here too.
#include <algorithm>

#include "engine/PlayerSeat.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/Player.h"
#include "tumblix/Rules.h"

namespace {

constexpr int kMaxPlanColumns = 60;
constexpr int kNoRating = -10000;

int RotationsTried(int kind) {
  if (kind == 1) return 1;
  if (kind == 0 || kind == 2 || kind == 3) return 2;
  return 4;
}

// What one stamped placement touches and leaves, counted over its cells.
struct PlacementCounts {
  int top = -1;
  bool danger = false;
  int supported = 0, slide = 0, overhang = 0;
  int leftContacts = 0, rightContacts = 0, valley = 0;
};

// Gap depth beside a cell: 0 when the neighbour is filled, else 1 + the
// empty cells below it, at most 4.
int GapDepth(const Arena& a, int r, int c, int rows) {
  if (a.grid[r][c] != 0) return 0;
  int depth = 1;
  for (int k = r + 1; k < rows && depth < 4 && a.grid[k][c] == 0; ++k) ++depth;
  return depth;
}

PlacementCounts CountPlacement(const Player& t, const Arena& a, int n, int rows, int danger, bool wrap) {
  PlacementCounts k;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (t.cells[i * 4 + j] == 0) continue;
      const int gr = t.row + i;
      const int gc = ((t.column + j) % n + n) % n;
      if (k.top < 0) k.top = gr;
      if (gr <= danger) k.danger = true;
      if (gr < 0 || gr >= rows) continue;
      if (gr == rows - 1 || a.grid[gr + 1][gc] != 0) ++k.supported;
      const bool ownAbove = i > 0 && t.cells[(i - 1) * 4 + j] != 0;
      if (gr > 0 && a.grid[gr - 1][gc] != 0 && !ownAbove) {
        ++k.slide;
      } else {
        // The trial shape lies stamped in the grid, so its own cells two or
        // more rows up count as well.
        for (int up = 2; up <= 19 && gr - up > 0; ++up) {
          if (a.grid[gr - up][gc] != 0) {
            ++k.overhang;
            break;
          }
        }
      }
      const int lc = (gc + n - 1) % n, rc = (gc + 1) % n;
      if (gc == 0 ? (!wrap || a.grid[gr][n - 1] != 0) : a.grid[gr][lc] != 0) ++k.leftContacts;
      if (gc == n - 1 ? (!wrap || a.grid[gr][0] != 0) : a.grid[gr][rc] != 0) ++k.rightContacts;
      const int ra = GapDepth(a, gr, rc, rows), lb = GapDepth(a, gr, lc, rows);
      if (ra == 3 && lb == 3) k.valley += 2;
      else if (ra >= 3 || lb >= 3) k.valley += 1;
    }
  }
  return k;
}

// Whether the trial shape, standing on whole cells, fits at row `r`: the
// grid test of the fit and move operations for a shape without offsets, with
// marks of the landing code solid (as during a search).
bool FitsAtRow(const Player& t, const Arena& a, int r, int n, int rows, bool wrap) {
  for (int i = 0; i < 4; ++i) {
    const int gr = r + i;
    if (gr < 0) continue;
    for (int j = 0; j < 4; ++j) {
      if (t.cells[i * 4 + j] == 0) continue;
      const int c = t.column + j;
      if (!wrap && (c < 0 || c >= n)) return false;
      if (gr > rows - 1) return false;
      if (a.grid[gr][((c % n) + n) % n] != 0) return false;
    }
  }
  return true;
}

bool ColumnAllowed(int c, int from, int range, int n) {
  if (range < 0) return true;
  const int d = ((c - from) % n + n) % n;
  return d <= range || n - d <= range;
}

}  // namespace

int Player::RotationColumnMask(int f) const {
  int mask = 0;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (rotationCells[r * 16 + (f & 3) * 4 + c] != 0) mask |= 1 << c;
  return mask;
}

int Player::PlanTableIndex() const {
  const int n = std::min(Columns(), kMaxPlanColumns);
  return planColumn < 0 ? n - 1 : std::clamp(planColumn, 0, n - 1);
}

int Player::ResetAiTables() {
  std::fill(bestRating, bestRating + kMaxPlanColumns, kNoRating);
  std::fill(bestRows, bestRows + kMaxPlanColumns, kNoRating);
  std::fill(bestRotation, bestRotation + kMaxPlanColumns, -1000);
  std::fill(bestTopRow, bestTopRow + kMaxPlanColumns, -1000);
  std::fill(bestSupport, bestSupport + kMaxPlanColumns, -1000);
  std::fill(bestUsedColumns, bestUsedColumns + kMaxPlanColumns, -1000);
  for (auto& r : support) std::fill(r, r + kMaxPlanColumns, -1000);
  std::fill(planBottoms, planBottoms + 4, -1);
  return 1;
}

int Player::RunComputerPlayer(int /*stepView*/, int columnRange) {
  // The step view draws over the screen and waits for keys; headless play
  // and tests rate without it.
  if (!hasShape || !arena) return 0;
  const GameTypeSettings& s = *arena->settings;
  if (s.aiDecisionRate > 0 && row < lastPlanRow + s.aiDecisionRate) return 0;
  if (autoLanding == 1.0f) columnRange = s.autoLandingRange;
  lastPlanRow = row;
  solidMarks = 1;
  ResetAiTables();
  const int32_t* w = arena->aiWeights;
  const int n = std::min(Columns(), kMaxPlanColumns);
  const int rows = arena->PlayRows();
  const bool wrap = WrapOn();
  const int danger = arena->rows > 28 ? 10 - s.gameOverRowOffset : 0;
  const int freeFall = MeasureFreeDistance(MoveDown);
  const bool computerSeat = seat && seat->computer;
  const int tries = RotationsTried(shapeKind);
  int runningBest = 0;

  const int cols = Columns();
  const bool fast = RealTimeOn() && cols == arena->PlayColumns();
  Player trial = *this;
  for (int c = 0; c < n; ++c) {
    if (!ColumnAllowed(c, column, columnRange, n) && !(!wrap && c == n - 1)) continue;
    const int placeColumn = !wrap && c == n - 1 ? -1 : c;
    for (int r = 0; r < tries; ++r) {
      trial.SetShapeCell(row, placeColumn, 0, 0);
      trial.rotation = r;
      trial.SetRotationFrame(r, trial.cells, false);
      if (fast) {
        // Real-time play tests only the grid: the drop is found row by row
        // without moving the trial shape pixel by pixel.
        if (!FitsAtRow(trial, *arena, trial.row, cols, rows, wrap)) continue;
        int r0 = trial.row;
        for (int steps = 0; steps <= rows + 4 && FitsAtRow(trial, *arena, r0 + 1, cols, rows, wrap); ++steps) ++r0;
        trial.SetShapeCell(r0, placeColumn, 0, 0);
      } else {
        if (trial.CanMove(FitInPlace, 0, 0) == kMoveBlocked) continue;
        for (int steps = 0; steps <= rows + 4 && trial.CanMove(MoveDown, CellSize(), 0) == kMoveFree; ++steps)
          trial.MoveShape(MoveDown, CellSize(), 0);
      }
      trial.StampShape(0);
      const PlacementCounts k = CountPlacement(trial, *arena, n, rows, danger, wrap);
      const int completed = trial.ClearRowsUnderShape(0);
      const bool wrappedSeam = trial.IsShapeWrapped() != 0;
      trial.EraseShape();

      int sup = k.supported, landing;
      if (intentionalMistake == 1 && computerSeat && freeFall <= 8 && sup < 4) {
        landing = 1000 + w[7];
        sup = 4;
      } else if (sup >= 4 || (sup == 3 && completed >= 2)) {
        landing = w[7];
        sup = 4;
      } else {
        landing = sup == 3 ? w[8] : sup == 2 ? w[9] : w[10];
      }
      int rating = landing + w[32] * k.slide;
      rating += sup == 4 ? w[33] * k.overhang : w[33] * (k.overhang / 2);
      rating += w[23] * k.top * (freeMove ? 2 : 1);
      if (completed >= 4) rating += w[3];
      else if (completed >= 2) rating += w[4] + 5 * completed;
      else if (completed == 1) rating += w[5] + 5;
      rating += k.rightContacts >= 4 ? w[19] : w[20] * k.rightContacts;
      rating += k.leftContacts >= 4 ? w[19] : w[20] * k.leftContacts;
      if (wrappedSeam && k.top > topRow + 1) rating += w[31];
      rating -= w[29] * k.valley;
      if (k.top < danger + w[38]) rating -= w[39];
      if (k.danger) rating -= 3000;
      if (freeFall <= 8) {
        if (placeColumn == column) rating += 20;
        if (r == rotation) rating += 20;
      }

      support[r][c] = sup;
      if (rating > bestRating[c]) {
        bestRating[c] = rating;
        bestRotation[c] = r;
        bestTopRow[c] = k.top;
        bestSupport[c] = sup;
        bestUsedColumns[c] = trial.usedColumns;
        bestRows[c] = completed;
      }
      if (rating > runningBest) {
        runningBest = rating;
        planColumn = placeColumn;
        planRotation = r;
      }
    }
  }
  solidMarks = 0;
  planReady = 0;
  if (seat && seat->active && seat->computer) SearchPlacements(-1, -1);
  return 1;
}

void Player::DrawComputerSpeeds() {
  if (!arena) return;
  const int32_t* w = arena->aiWeights;
  const GameTypeSettings& s = *arena->settings;
  planDirection = 6;
  // Words 34 and 36 come from the option pages and game-type files: a range
  // of zero or below draws nothing (RandomBelow gives 0) instead of
  // dividing by it.
  if (s.slowPokeMode && shapeIndex != 0) {
    aiDropSpeed = 0.0f;
  } else {
    aiDropSpeed = static_cast<float>(arena->RandomBelow(w[34]) + w[35]);
    fallBoost = 0.0f;
  }
  aiDropSpeed += static_cast<float>(plat::Random() % 100) * 0.01f;
  if (!arena->sideGameFrame) {
    if (bestRows[PlanTableIndex()] > 0) dropDelayRows = arena->RandomBelow(5) + 1;
    else dropDelayRows = arena->RandomBelow(w[36]) + w[37];
    const int m = RowMargin(*arena);
    const int rows = arena->rows;
    const int t = std::clamp(arena->stackTopRow, m, rows);
    if (rows > m) {
      const float share = (1.0f - static_cast<float>(t - m) / static_cast<float>(rows - m)) * 0.9f + 0.1f;
      dropDelayRows -= static_cast<int>(share * static_cast<float>(dropDelayRows));
    }
  }
  forcedDirection = 0;
  blockedTime = 0.0f;
}

void Player::DecideIntentionalMistake() {
  intentionalMistake = 0;
  if (!arena || !seat || freeMove != 0) return;
  const int32_t* w = arena->aiWeights;
  if (plat::Random() % 100 >= w[40] || shapeKind == 0) return;
  const int landings = seat->stats.landings;
  if (landings > w[41] + lastMistakeLandings && topRow > w[0]) lastMistakeLandings = landings;
  intentionalMistake = topRow > w[0] ? 1 : 0;
  if (w[30] == 0 && seat->index > 0) intentionalMistake = 0;
}
