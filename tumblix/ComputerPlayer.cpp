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
#include "tumblix/StepView.h"

namespace {

constexpr int kMaxPlanColumns = 60;
constexpr int kNoRating = -10000;

// v modulo n (n > 0), without a division for the columns in and next to
// the arena that a rating meets.
int Wrap(int v, int n) {
  if (v >= 0 && v < n) return v;
  if (v < 0 && v >= -n) return v + n;
  if (v >= n && v < 2 * n) return v - n;
  return ((v % n) + n) % n;
}

int RotationsTried(int kind) {
  if (kind == 1) return 1;
  if (kind == 0 || kind == 2 || kind == 3) return 2;
  return 4;
}

// What one stamped placement touches and leaves, counted over its cells.
struct PlacementCounts {
  int top = -1;
  bool danger = false;
  int dangerCells = 0;
  int supported = 0, slide = 0, overhang = 0;
  int leftContacts = 0, rightContacts = 0, valley = 0;
};

// Gap depth beside a cell: 0 when the neighbour is filled, else 1 + the
// empty cells below it, at most 4.
template <class Grid>
int GapDepth(const Grid& filled, int r, int c, int rows) {
  if (filled(r, c)) return 0;
  int depth = 1;
  for (int k = r + 1; k < rows && depth < 4 && !filled(k, c); ++k) ++depth;
  return depth;
}

// The grid with the trial shape in it, read cell by cell: filled(r, c)
// tells whether grid cell (r, c) is filled; AnyFilled(lo, hi, c) whether any
// of rows lo .. hi of column c is.
struct PlainGrid {
  const Arena& a;
  bool operator()(int r, int c) const { return a.grid[r][c] != 0; }
  bool AnyFilled(int lo, int hi, int c) const {
    for (int r = hi; r >= lo; --r)
      if (a.grid[r][c] != 0) return true;
    return false;
  }
};

// The counts of the trial cells `cells` standing at (row, column), against
// a grid that holds them (the trial's own cells included).
template <class Grid>
PlacementCounts CountPlacement(const uint32_t* cells, int row, int column, int n, int rows, int danger, bool wrap,
                               const Grid& filled) {
  PlacementCounts k;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (cells[i * 4 + j] == 0) continue;
      const int gr = row + i;
      const int gc = Wrap(column + j, n);
      if (k.top < 0) k.top = gr;
      if (gr <= danger) {
        k.danger = true;
        ++k.dangerCells;
      }
      if (gr < 0 || gr >= rows) continue;
      if (gr == rows - 1 || filled(gr + 1, gc)) ++k.supported;
      const bool ownAbove = i > 0 && cells[(i - 1) * 4 + j] != 0;
      if (gr > 0 && filled(gr - 1, gc) && !ownAbove) {
        ++k.slide;
      } else {
        // Any block 2 to 19 rows up (above row 0); the trial shape lies
        // stamped in the grid, so its own cells count as well.
        if (gr - 2 > 0 && filled.AnyFilled(std::max(gr - 19, 1), gr - 2, gc)) ++k.overhang;
      }
      const int lc = gc == 0 ? n - 1 : gc - 1, rc = gc == n - 1 ? 0 : gc + 1;
      if (gc == 0 ? (!wrap || filled(gr, n - 1)) : filled(gr, lc)) ++k.leftContacts;
      if (gc == n - 1 ? (!wrap || filled(gr, 0)) : filled(gr, rc)) ++k.rightContacts;
      const int ra = GapDepth(filled, gr, rc, rows), lb = GapDepth(filled, gr, lc, rows);
      if (ra == 3 && lb == 3) k.valley += 2;
      else if (ra >= 3 || lb >= 3) k.valley += 1;
    }
  }
  return k;
}

// Whether the trial shape, standing on whole cells, fits at row `r`: the
// grid test of the fit and move operations for a shape without offsets, with
// marks of the landing code solid (as during a search).
bool FitsAtRow(const uint32_t* cells, int column, const Arena& a, int r, int n, int rows, bool wrap) {
  for (int i = 0; i < 4; ++i) {
    const int gr = r + i;
    if (gr < 0) continue;
    for (int j = 0; j < 4; ++j) {
      if (cells[i * 4 + j] == 0) continue;
      const int c = column + j;
      if (!wrap && (c < 0 || c >= n)) return false;
      if (gr > rows - 1) return false;
      if (a.grid[gr][Wrap(c, n)] != 0) return false;
    }
  }
  return true;
}

// One rotation of the shape, taken apart once per rating.
struct RotationShape {
  uint32_t cells[16];
  int bottom[4];     // lowest matrix row of each matrix column, -1 for none
  int usedColumns;   // matrix columns holding a cell
  bool contiguous;   // the cells of every matrix column form one run
};

RotationShape TakeRotation(const uint32_t* rotationCells, int f) {
  RotationShape s{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) s.cells[r * 4 + c] = rotationCells[r * 16 + (f & 3) * 4 + c];
  s.contiguous = true;
  for (int c = 0; c < 4; ++c) {
    int top = -1, count = 0;
    s.bottom[c] = -1;
    for (int r = 0; r < 4; ++r) {
      if (s.cells[r * 4 + c] == 0) continue;
      if (top < 0) top = r;
      s.bottom[c] = r;
      ++count;
    }
    if (count > 0) {
      ++s.usedColumns;
      if (s.bottom[c] - top + 1 != count) s.contiguous = false;
    }
  }
  return s;
}

// The grid as the rating reads it on whole cells, built once per rating:
// per column, the first row at or below each row and the last row at or
// above it that hold anything (-1 none), and the blocks of each row. Up to
// 60 columns.
struct GridView {
  int16_t nextFilled[kGridRows + 1][kMaxPlanColumns];
  int16_t lastFilled[kGridRows][kMaxPlanColumns];
  int16_t rowBlocks[kGridRows];
};

void BuildGridView(const Arena& a, int n, int rows, GridView& g) {
  for (int c = 0; c < n; ++c) g.nextFilled[rows][c] = static_cast<int16_t>(rows);
  for (int r = rows - 1; r >= 0; --r) {
    int blocks = 0;
    for (int c = 0; c < n; ++c) {
      const int32_t v = a.grid[r][c];
      g.nextFilled[r][c] = v != 0 ? static_cast<int16_t>(r) : g.nextFilled[r + 1][c];
      blocks += v >= 1 ? 1 : 0;
    }
    g.rowBlocks[r] = static_cast<int16_t>(blocks);
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < n; ++c)
      g.lastFilled[r][c] = a.grid[r][c] != 0 ? static_cast<int16_t>(r) : (r > 0 ? g.lastFilled[r - 1][c] : -1);
}

// The row the trial rotation comes to rest on when dropped whole cells from
// row `start` in column `column`, as the fit test would find it row by row
// (at most rows + 5 rows down); -1000 when it does not fit at the start.
// Every column of the rotation is one run of cells, so a drop is blocked
// only where the lowest cell of some column meets something.
int DropRow(const RotationShape& s, const Arena& a, const GridView& g, int column, int start, int n, int rows,
            bool wrap) {
  if (!FitsAtRow(s.cells, column, a, start, n, rows, wrap)) return -1000;
  int landed = start + rows + 5;
  for (int j = 0; j < 4; ++j) {
    if (s.bottom[j] < 0) continue;
    const int c = column + j;
    const int from = start + s.bottom[j] + 1;
    int block;
    if (!wrap && (c < 0 || c >= n)) block = std::max(from, 0);
    else if (from >= rows) block = from;
    else block = g.nextFilled[std::max(from, 0)][Wrap(c, n)];
    landed = std::min(landed, block - 1 - s.bottom[j]);
  }
  return landed;
}

// The grid with the trial shape stamped into it, read through the view
// without writing it: the shape's cells in rows 0 .. rows - 1 and columns
// it reaches from 0 on count as filled.
struct StampedGrid {
  const Arena& a;
  const GridView& view;
  int count = 0;
  int cellRow[16], cellColumn[16];
  StampedGrid(const Arena& arena, const GridView& g, const uint32_t* cells, int row, int column, int n, int rows)
      : a(arena), view(g) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const int gr = row + i, gc = column + j;
        if (cells[i * 4 + j] == 0 || gr < 0 || gr >= rows || gc < 0) continue;
        cellRow[count] = gr;
        cellColumn[count] = Wrap(gc, n);
        ++count;
      }
  }
  bool Own(int r, int c) const {
    for (int k = 0; k < count; ++k)
      if (cellRow[k] == r && cellColumn[k] == c) return true;
    return false;
  }
  bool operator()(int r, int c) const { return a.grid[r][c] != 0 || Own(r, c); }
  bool AnyFilled(int lo, int hi, int c) const {
    if (view.lastFilled[hi][c] >= lo) return true;
    for (int k = 0; k < count; ++k)
      if (cellColumn[k] == c && cellRow[k] >= lo && cellRow[k] <= hi) return true;
    return false;
  }
  int OwnInRow(int r) const {
    int k = 0;
    for (int i = 0; i < count; ++i) k += cellRow[i] == r ? 1 : 0;
    return k;
  }
};

// Whether the trial cells at `column` straddle the wrap-around seam, as
// Player::IsShapeWrapped finds it for a shape without offsets.
bool StraddlesSeam(const uint32_t* cells, int column, int n) {
  int smallest = n, largest = -1;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (cells[r * 4 + c] == 0) continue;
      const int k = (column + c) % n;
      if (k < 0) return true;
      smallest = std::min(smallest, k);
      largest = std::max(largest, k);
    }
  return largest >= 0 && largest - smallest >= 5;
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

int Player::RunComputerPlayer(int stepView, int columnRange) {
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
  // Real-time play tests only the grid: the drop is found row by row
  // without moving the trial shape pixel by pixel. Up to 60 columns the
  // drop and the counts are read off a view of the grid made once, without
  // writing the trial shape into the grid.
  const bool gridOnly = RealTimeOn() && cols == arena->PlayColumns();
  const bool viewed = gridOnly && cols <= kMaxPlanColumns;
  RotationShape shapes[4];
  bool allRuns = true;
  for (int r = 0; r < tries; ++r) {
    shapes[r] = TakeRotation(rotationCells, r);
    allRuns = allRuns && shapes[r].contiguous;
  }
  GridView view;
  if (viewed) BuildGridView(*arena, cols, rows, view);
  const Arena& a = *arena;
  const PlainGrid plain{a};
  Player trial = *this;
  // The step view shows every placement rated (until a request to quit).
  bool viewOpen = StepViewAsked(stepView);
  if (viewOpen) BeginStepView();
  for (int c = 0; c < n; ++c) {
    if (!ColumnAllowed(c, column, columnRange, n) && !(!wrap && c == n - 1)) continue;
    const int placeColumn = !wrap && c == n - 1 ? -1 : c;
    for (int r = 0; r < tries; ++r) {
      const RotationShape& shape = shapes[r];
      PlacementCounts k;
      int completed = 0;
      bool wrappedSeam = false;
      const uint32_t* restCells = shape.cells;
      int restRow = row;
      if (viewed) {
        int landed = row;
        if (allRuns) {
          landed = DropRow(shape, a, view, placeColumn, row, cols, rows, wrap);
          if (landed == -1000) continue;
        } else {
          if (!FitsAtRow(shape.cells, placeColumn, a, row, cols, rows, wrap)) continue;
          for (int steps = 0; steps <= rows + 4 && FitsAtRow(shape.cells, placeColumn, a, landed + 1, cols, rows, wrap);
               ++steps)
            ++landed;
        }
        const StampedGrid stamped(a, view, shape.cells, landed, placeColumn, cols, rows);
        k = CountPlacement(shape.cells, landed, placeColumn, n, rows, danger, wrap, stamped);
        for (int i = 0; i < 4; ++i) {
          const int gr = landed + i;
          const uint32_t* line = shape.cells + i * 4;
          if ((line[0] || line[1] || line[2] || line[3]) && gr >= 0 && gr < rows &&
              view.rowBlocks[gr] + stamped.OwnInRow(gr) == cols)
            ++completed;
        }
        wrappedSeam = StraddlesSeam(shape.cells, placeColumn, cols);
        restRow = landed;
      } else {
        trial.SetShapeCell(row, placeColumn, 0, 0);
        trial.rotation = r;
        trial.SetRotationFrame(r, trial.cells, false);
        if (gridOnly) {
          if (!FitsAtRow(trial.cells, placeColumn, a, trial.row, cols, rows, wrap)) continue;
          int landed = trial.row;
          for (int steps = 0; steps <= rows + 4 && FitsAtRow(trial.cells, placeColumn, a, landed + 1, cols, rows, wrap);
               ++steps)
            ++landed;
          trial.SetShapeCell(landed, placeColumn, 0, 0);
        } else {
          if (trial.CanMove(FitInPlace, 0, 0) == kMoveBlocked) continue;
          for (int steps = 0; steps <= rows + 4 && trial.CanMove(MoveDown, CellSize(), 0) == kMoveFree; ++steps)
            trial.MoveShape(MoveDown, CellSize(), 0);
        }
        trial.StampShape(0);
        k = CountPlacement(trial.cells, trial.row, trial.column, n, rows, danger, wrap, plain);
        completed = trial.ClearRowsUnderShape(0);
        wrappedSeam = trial.IsShapeWrapped() != 0;
        trial.EraseShape();
        restCells = trial.cells;
        restRow = trial.row;
      }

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
      const int slideTerm = w[32] * k.slide;
      const int overhangTerm = sup == 4 ? w[33] * k.overhang : w[33] * (k.overhang / 2);
      const int heightTerm = w[23] * k.top * (freeMove ? 2 : 1);
      int rowsTerm = 0;
      if (completed >= 4) rowsTerm = w[3];
      else if (completed >= 2) rowsTerm = w[4] + 5 * completed;
      else if (completed == 1) rowsTerm = w[5] + 5;
      const int sideTerm = (k.rightContacts >= 4 ? w[19] : w[20] * k.rightContacts) +
                           (k.leftContacts >= 4 ? w[19] : w[20] * k.leftContacts);
      const int valleyTerm = w[29] * k.valley;
      int penalty = 0;
      if (k.top < danger + w[38]) penalty += w[39];
      if (k.danger) penalty += 3000;
      int rating = landing + slideTerm + overhangTerm + heightTerm + rowsTerm + sideTerm;
      if (wrappedSeam && k.top > topRow + 1) rating += w[31];
      rating -= valleyTerm + penalty;
      if (freeFall <= 8) {
        if (placeColumn == column) rating += 20;
        if (r == rotation) rating += 20;
      }
      if (viewOpen) {
        StepViewPlacement shown;
        shown.cells = restCells;
        shown.row = restRow;
        shown.column = placeColumn;
        shown.top = k.top;
        shown.supported = k.supported;
        shown.slide = k.slide;
        shown.overhang = k.overhang;
        shown.over = k.dangerCells;
        shown.width = shape.usedColumns;
        shown.edge = k.leftContacts + k.rightContacts;
        shown.downScore = landing;
        shown.sideScore = sideTerm;
        shown.lineScore = rowsTerm;
        shown.overScore = -penalty;
        shown.valleyScore = -valleyTerm;
        shown.slideScore = slideTerm;
        shown.overhangScore = overhangTerm;
        shown.heightScore = heightTerm;
        shown.rating = rating;
        viewOpen = ShowStepView(*this, shown) != 0;
      }

      support[r][c] = sup;
      if (rating > bestRating[c]) {
        bestRating[c] = rating;
        bestRotation[c] = r;
        bestTopRow[c] = k.top;
        bestSupport[c] = sup;
        bestUsedColumns[c] = shape.usedColumns;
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
