// Spindrel play: cradles fall into a 7 x 14 board, move (wrapping at the
// side edges), turn, swap their sides and drop; a landing erases every
// cradle with enough sides matching its neighbours, chain cradles spread the
// erasure, and the cradles above drop and settle.
//
// The falling cradle is the first main Player. Its place is (row, column)
// with subY pixels down into the cell and subX pixels towards the next
// column (negative: towards the previous one); it covers the cells its
// square overlaps.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "arcade/spindrel/SpindrelBoard.h"
#include "engine/Bob.h"
#include "common/FrameState.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/GameWorld.h"

namespace {

// PlaySpindrel runs one frame: it settles dropped cradles, reads the input, moves, turns and draws
// the falling cradle, then checks for a restart or a cleared level. Every move is first tried with
// CanMoveCradle and then made with MoveCradle. A blocked fall goes to LandCradle, which copies the
// player's cradle into the board and calls ClearMatchedCradles. In the grid 0 is empty, 1 is
// landed and -1 is marked for removal; marks last only within ClearMatchedCradles, which removes
// them all before it returns.
constexpr int kDikR = 0x13, kDikLeftCtrl = 0x1D, kDikRightCtrl = 0x9D;
constexpr int kRestartAction = 320;
constexpr int kMaxChainPasses = 102;
// Cradles start above the board, where Fits tests the side edges but no cells.
constexpr int kSpawnRow = -2, kSpawnColumn = 3;
constexpr int kLastLevel = 9;

enum Direction { Down, Left, Right };

int Rows(const Arena& a) { return std::min(a.PlayRows(), kEffectColumns); }
int Columns(const Arena& a) { return std::min(a.PlayColumns(), kEffectColumns); }

bool OnBoard(const Arena& a, int r, int c) { return r >= 0 && r < Rows(a) && c >= 0 && c < Columns(a); }
// Marked cells (-1) count as occupied, so a cradle can still match a neighbour that is already due
// for removal.
bool Occupied(const Arena& a, int r, int c) { return OnBoard(a, r, c) && a.grid[r][c] != 0; }

bool Wraps(const Arena& a) { return a.settings && a.settings->wrapAround != 0; }

// Whether the cradle's square fits at (row, subY, column, subX): every cell
// it overlaps lies above the bottom, inside the side edges (or wraps there)
// and, on the board, is empty.
bool Fits(const Arena& a, int row, int subY, int column, int subX) {
  const int columns = Columns(a);
  // Any offset makes the square reach into a second cell: row 3 with subY 10 covers rows 3 and 4.
  const int rowsCovered = subY > 0 ? 2 : 1;
  const int otherColumn = subX > 0 ? column + 1 : column - 1;
  const int columnsCovered = subX != 0 ? 2 : 1;
  for (int i = 0; i < rowsCovered; ++i) {
    const int r = row + i;
    if (r >= Rows(a)) return false;
    for (int j = 0; j < columnsCovered; ++j) {
      int c = j == 0 ? column : otherColumn;
      if (c < 0 || c >= columns) {
        if (!Wraps(a)) return false;
        // The remainder of a negative number is negative in C++, hence the added width: column -1
        // of 7 becomes 6.
        c = (c % columns + columns) % columns;
      }
      if (r >= 0 && a.grid[r][c] != 0) return false;
    }
  }
  return true;
}

// After Moved, subY lies in 0..cell-1, while subX keeps its sign and stays strictly between -cell
// and cell.
struct Place {
  int row, subY, column, subX;
};

// The place `pixels` further in the direction, with its offsets brought
// back inside one cell.
Place Moved(const Arena& a, const Player& p, Direction d, int pixels) {
  const int cell = std::max(a.cellSize, 1);
  Place q{p.row, p.subY, p.column, p.subX};
  if (d == Down) {
    const int y = q.row * cell + q.subY + pixels;
    // Rounding down matters above the board. With 40-pixel cells, row -2, subY 30 and 15 pixels
    // give y = -35, which is row -1 with subY 5; cutting towards zero would give row 0 and a
    // negative subY.
    q.row = static_cast<int>(std::floor(static_cast<double>(y) / cell));
    q.subY = y - q.row * cell;
    return q;
  }
  q.subX += d == Left ? -pixels : pixels;
  // The column changes only after a whole cell: column 3 with subX 35 moved right by 10 becomes
  // column 4 with subX 5.
  while (q.subX >= cell) {
    q.subX -= cell;
    ++q.column;
  }
  while (q.subX <= -cell) {
    q.subX += cell;
    --q.column;
  }
  const int columns = Columns(a);
  // Without wrapping, the column is left out of range for CanMoveCradle to refuse.
  if ((q.column < 0 || q.column >= columns) && Wraps(a)) q.column = (q.column % columns + columns) % columns;
  return q;
}

// Tests only the place where the move ends, not the cells passed on the way.
bool CanMoveCradle(const Arena& a, const Player& p, Direction d, int pixels) {
  const Place q = Moved(a, p, d, pixels);
  return q.column >= 0 && q.column < Columns(a) && Fits(a, q.row, q.subY, q.column, q.subX);
}

// Checks nothing itself, so the caller must have had a yes from CanMoveCradle for the same
// direction and distance.
void MoveCradle(const Arena& a, Player& p, Direction d, int pixels, bool snapping) {
  const Place q = Moved(a, p, d, pixels);
  // A new column or a changed sign of subX means the cradle went past a resting place. When
  // snapping it is put exactly there: from subX 35, a step of 9 in 40-pixel cells would leave 4,
  // which becomes 0.
  const bool crossed = q.column != p.column || (p.subX > 0 && q.subX < 0) || (p.subX < 0 && q.subX > 0);
  p.row = q.row;
  p.subY = q.subY;
  p.column = q.column;
  // Sliding on after the key was let go stops in the cell it reaches.
  p.subX = snapping && (crossed || q.subX == 0) ? 0 : q.subX;
}

// Works from a copy because the four sides change places in a ring. Sides {1, 2, 3, 4} in bottom,
// top, left, right order become {4, 3, 1, 2}.
void TurnQuarter(Cradle& c) {
  const Cradle old = c;
  c.sides[CradleRight] = old.sides[CradleTop];
  c.sides[CradleTop] = old.sides[CradleLeft];
  c.sides[CradleLeft] = old.sides[CradleBottom];
  c.sides[CradleBottom] = old.sides[CradleRight];
}

// The step to an adjacent cell and the two sides that touch there, one of each cradle.
struct Neighbour {
  int dr, dc, mySide, theirSide;
};
// Above, below, left, right: the facing sides.
constexpr Neighbour kNeighbours[4] = {
    {-1, 0, CradleTop, CradleBottom},
    {1, 0, CradleBottom, CradleTop},
    {0, -1, CradleLeft, CradleRight},
    {0, 1, CradleRight, CradleLeft},
};

// The picture a removed cradle bursts from: one 50 x 50 frame, kept for the
// run (the shape sprites stay as the other games drew them).
BOB* CradleBurstPicture() {
  static BOB picture;
  // Made on first use, and tried again on later calls as long as it has no state.
  if (!picture.state) CreateBob(&picture, 0, 0, kBurstSide, kBurstSide, 1, 0, kSystemMemory, 0, 16);
  return picture.state && picture.frames[0] ? &picture : nullptr;
}

}  // namespace

// skipSetup keeps the board's size and settings, and levelUp keeps the statistics and raises the
// level, up to 9. The colour count must be set and the grid emptied before Spindrel_FillGarbage
// runs, since it draws cradles from that count and stacks them on what the grid holds.
int GameWorld::NewSpindrelGame(int skipSetup, int levelUp) {
  ResetSpindrelColors();
  spindrelFallSpeed = 0.5f;
  spindrelFallCarry = spindrelSideCarry = 0.0f;
  spindrelTurnTimer = 0.0f;
  spindrelColorCount = spindrelMode == 1 ? 6.0f : 10.0f;
  spindrelLevel = levelUp ? std::min(spindrelLevel + 1.0f, static_cast<float>(kLastLevel)) : 1.0f;
  if (spindrelMode == 4) spindrelColorCount = 7.0f;
  if (spindrelMode == 0) spindrelColorCount = 5.0f;
  // Mode 1 starts with 6 colours and keeps them at level 2; levels 3, 5 and 8 raise the count to
  // 8, 10 and 13. This also replaces what landings had added during the level before.
  if (spindrelMode == 1 && levelUp) {
    if (spindrelLevel >= 3) spindrelColorCount = 8.0f;
    if (spindrelLevel >= 5) spindrelColorCount = 10.0f;
    if (spindrelLevel >= 8) spindrelColorCount = 13.0f;
  }
  if (skipSetup == 0 && arena) {
    arena->rows = 14;
    arena->columns = 7;
    arena->cellSize = static_cast<int32_t>(40 * gUiScale);
    if (arena->settings) arena->settings->wrapAround = 1;
    // The cradle sprite: one attempt; a failure is reported and play draws
    // without it.
    if (!cradleSprite.frames[0]) {
      const int side = arena->cellSize;
      if (CreateBob(&cradleSprite, 0, 0, side, side, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16)) {
        cradleSprite.frames[0]->Fill(0, nullptr);
      } else {
        std::fprintf(stderr, "The cradle sprite could not be made\n");
      }
    }
  }
  levelCopies[0].hasShape = 0;
  if (!levelUp && seats[0]) {
    PlayerStatsRecord& s = seats[0]->stats;
    s.totalScore = s.singles = s.doubles = s.triples = s.plexorns = s.totalLines = 0;
    s.landings = s.errors = s.kind0Landings = 0;
  }
  if (arena) {
    for (int r = 0; r < arena->PlayRows(); ++r) std::fill_n(arena->grid[r], arena->PlayColumns(), 0);
  }
  if (spindrelMode == 0 || spindrelMode == 1) Spindrel_FillGarbage(static_cast<int>(spindrelLevel));
  return 1;
}

void GameWorld::NewCradle() {
  Player* p = players[0];
  if (!p) return;
  // The count grows in fractions and is cut here, so 10.67 still means ten colours, 0 to 9.
  const int n = std::max(static_cast<int>(spindrelColorCount), 1);
  Cradle& c = p->cradle;
  constexpr int kOrder[4] = {CradleTop, CradleRight, CradleBottom, CradleLeft};
  // Mode 2 builds a cradle from two picks. One time in 7 white comes in, and in a quarter of those
  // cases both picks are white, which makes all four sides white.
  if (spindrelMode == 2) {
    int32_t pick[2];
    pick[0] = plat::Random() % n;
    pick[1] = plat::Random() % n;
    if (plat::Random() % 7 == 0) {
      if (plat::Random() % 4 == 0) pick[0] = pick[1] = kSpindrelWhite;
      else pick[0] = kSpindrelWhite;
    }
    for (int side : kOrder) c.sides[side] = pick[plat::Random() % 2];
  } else {
    int32_t pick[6];
    for (int32_t& v : pick) v = plat::Random() % n;
    // One time in 5 white takes two of the six picks, and in a quarter of those cases four of
    // them. Sides draw from the picks with repeats, so white may still not appear.
    if (plat::Random() % 5 == 0) {
      pick[0] = pick[5] = kSpindrelWhite;
      if (plat::Random() % 4 == 0) pick[1] = pick[4] = kSpindrelWhite;
    }
    for (int side : kOrder) c.sides[side] = pick[plat::Random() % 6];
  }
  c.kind = kCradlePlain;
  if (plat::Random() % 8 == 0) c.kind = kCradleChain;
  // The sides must be final by now, because the plan compares them with the board.
  Spindrel_BestColumn();
  p->row = kSpawnRow;
  p->column = arena ? std::min(kSpawnColumn, Columns(*arena) - 1) : kSpawnColumn;
  p->subX = p->subY = 0;
  p->hasShape = 1;
}

// Returns 1 when a quarter turn was completed. With force the cradle turns at once and the timer
// is cleared, as the planner and the garbage fill need; otherwise each call only adds to the timer
// until it reaches 100.
int GameWorld::RotateCradle(Cradle* cradle, int finish, int force) {
  if (!force) {
    const float sensitivity = arena && arena->settings ? arena->settings->spinSensitivity : 2.0f;
    // At sensitivity 2, scale 1 and speed factor 1 each call adds 10, so a quarter turn takes ten
    // calls.
    spindrelTurnTimer += ((2.0f - sensitivity) * 7.0f + 10.0f * gUiScale) / gSpeedFactor;
    if (spindrelTurnTimer < 100.0f) return 0;
  }
  if (cradle) TurnQuarter(*cradle);
  // A held spin carries the remainder on, so 104 leaves 4 for the next quarter. With finish the
  // timer drops to 0 and the turning ends.
  spindrelTurnTimer = finish || force ? 0.0f : static_cast<float>(static_cast<int>(spindrelTurnTimer) % 100);
  return 1;
}

// The landing row is the one above the topmost occupied cell: 8 if that is row 9, the bottom row
// for an empty column, -1 for a full one. The cradle argument is not read, so callers must turn
// the player's cradle itself. With rowOnly the result is 1 and only the row is of use.
int GameWorld::CountLandingMatches(int column, const Cradle*, int* landingRow, int rowOnly) {
  if (!arena) return 0;
  const Arena& a = *arena;
  int row = Rows(a) - 1;
  for (int r = 0; r < Rows(a); ++r) {
    if (Occupied(a, r, column)) {
      row = r - 1;
      break;
    }
  }
  if (landingRow) *landingRow = row;
  if (rowOnly) return 1;
  // The falling cradle's own sides are compared.
  const Cradle& mine = players[0] ? players[0]->cradle : Cradle{};
  int matches = 0;
  for (const Neighbour& n : kNeighbours) {
    const int r = row + n.dr, c = column + n.dc;
    // Cells past the side edges are not occupied, so sides never match across the wrap.
    if (!Occupied(a, r, c)) continue;
    if (mine.sides[n.mySide] == ReadCellCradle(r, c).sides[n.theirSide]) ++matches;
  }
  return matches;
}

// Returns 0 only when the cradle is stopped above the board, which PlaySpindrel takes as the stack
// having reached the top.
int GameWorld::LandCradle() {
  Player* p = players[0];
  if (!p || !arena) return 1;
  if (p->row < 0) return 0;
  const int saved = p->subX;
  p->subX = 0;
  // Tried with the sideways offset removed. If the way down is still blocked, subX stays 0 and the
  // cradle rests squarely in its column.
  if (CanMoveCradle(*arena, *p, Down, 15)) {
    // Held only by its sideways offset: it keeps falling.
    p->subX = saved;
    return 1;
  }
  int row = 0;
  // Counted before the cradle enters the grid; afterwards it would itself be the topmost cell and
  // the landing row would come out one too high.
  const int matches = CountLandingMatches(p->column, &p->cradle, &row, 0);
  if (OnBoard(*arena, p->row, p->column)) {
    arena->grid[p->row][p->column] = 1;
    WriteCellCradle(p->row, p->column, p->cradle);
  }
  p->hasShape = 0;
  const int erased = ClearMatchedCradles();
  // Each erased cradle adds 4/60 to the speed, so three add 0.2, up to a limit of 9.
  spindrelFallSpeed = std::min(spindrelFallSpeed + erased * 4.0f / 60.0f, 9.0f);
  if (PlayerSeat* seat = p->seat) {
    PlayerStatsRecord& s = seat->stats;
    s.totalLines += erased;
    if (matches == 1) ++s.singles;
    if (matches == 2) ++s.doubles;
    if (matches == 3) ++s.triples;
    s.plexorns += matches;
    if (matches == 0) ++s.errors;
    ++s.landings;
    constexpr int kBase[4] = {100, 250, 700, 1700};
    const int base = matches >= 0 && matches <= 3 ? kBase[matches] : 100;
    // Three matching sides that erase four cradles score 1700 * (1 + 4) = 8500; with nothing
    // erased the base alone counts.
    s.totalScore += base * (1 + erased);
    if (erased > 0) ++s.kind0Landings;
  }
  if (erased > 0) spindrelColorCount += 1.0f / 3.0f;
  // At 17 the random picks are 0 to 16, so index 17, white, comes only from the special draws in
  // NewCradle.
  spindrelColorCount = std::min(spindrelColorCount, spindrelMode == 0 ? 5.0f : 17.0f);
  return 1;
}

// Works in three steps: mark, spread, remove. Nothing leaves the grid during the scan, so one
// cradle can count towards several groups. Returns how many cradles were removed.
int GameWorld::ClearMatchedCradles() {
  if (!arena) return 0;
  Arena& a = *arena;
  // Mode 4 asks for all four sides, the other modes for three.
  const int need = spindrelMode == 4 ? 4 : 3;
  bool chain = false;
  for (int r = 0; r < Rows(a); ++r) {
    for (int c = 0; c < Columns(a); ++c) {
      if (a.grid[r][c] == 0) continue;
      Cradle mine = ReadCellCradle(r, c);
      bool matched[4] = {};
      int matches = 0;
      for (int k = 0; k < 4; ++k) {
        const Neighbour& n = kNeighbours[k];
        if (!Occupied(a, r + n.dr, c + n.dc)) continue;
        const int32_t theirs = ReadCellCradle(r + n.dr, c + n.dc).sides[n.theirSide];
        // A white side takes the colour it faces, for good.
        if (mine.sides[n.mySide] == kSpindrelWhite) mine.sides[n.mySide] = theirs;
        if (mine.sides[n.mySide] == theirs) {
          matched[k] = true;
          ++matches;
        }
      }
      // Stored even when too few sides match, so colours taken by white sides last beyond this
      // scan.
      WriteCellCradle(r, c, mine);
      if (matches < need) continue;
      a.grid[r][c] = -1;
      if (mine.kind == kCradleChain) chain = true;
      // The matched neighbours go too, whatever their own count: a cradle with three matches takes
      // four off the board. One chain cradle among them is enough to start the spread.
      for (int k = 0; k < 4; ++k) {
        if (!matched[k]) continue;
        const int nr = r + kNeighbours[k].dr, nc = c + kNeighbours[k].dc;
        a.grid[nr][nc] = -1;
        if (ReadCellCradle(nr, nc).kind == kCradleChain) chain = true;
      }
    }
  }
  if (chain) {
    // Each successful pass marks at least one more cradle, so on a 7 x 14 board with its 98 cells
    // the spread ends before the limit does.
    for (int pass = 0; pass < kMaxChainPasses && SpreadChain(); ++pass) {
    }
  }
  int removed = 0;
  // Top to bottom, so that marks higher in a column are gone before RemoveCradle shifts what lies
  // above; its shift stops at any cell that is not 1.
  for (int r = 0; r < Rows(a); ++r) {
    for (int c = 0; c < Columns(a); ++c) {
      if (a.grid[r][c] != -1) continue;
      RemoveCradle(c, r);
      ++removed;
    }
  }
  return removed;
}

// Marks neighbours whose touching side has the same colour, starting from every marked cradle, not
// just the chain ones. Spreading right or down can run on within one pass, while going left or up
// may need another, so the caller repeats until 0 comes back.
int GameWorld::SpreadChain() {
  if (!arena) return 0;
  Arena& a = *arena;
  int marked = 0;
  for (int r = 0; r < Rows(a); ++r) {
    for (int c = 0; c < Columns(a); ++c) {
      if (a.grid[r][c] != -1) continue;
      const Cradle mine = ReadCellCradle(r, c);
      for (const Neighbour& n : kNeighbours) {
        const int nr = r + n.dr, nc = c + n.dc;
        if (!OnBoard(a, nr, nc) || a.grid[nr][nc] == 0 || a.grid[nr][nc] == -1) continue;
        if (ReadCellCradle(nr, nc).sides[n.theirSide] != mine.sides[n.mySide]) continue;
        a.grid[nr][nc] = -1;
        marked = 1;
      }
    }
  }
  return marked;
}

int GameWorld::RemoveCradle(int column, int row) {
  if (!arena || !OnBoard(*arena, row, column)) return 1;
  Arena& a = *arena;
  // The cradle bursts apart from its own picture.
  if (row < kEffectColumns && column < kEffectColumns) {
    BOB* picture = CradleBurstPicture();
    if (picture) {
      // Cleared first because DrawCradle leaves the corners and the centre as they were. The
      // cradle must be read before the shift below overwrites its record.
      FillSurface(picture->frames[0], 0, nullptr);
      const Cradle cradle = ReadCellCradle(row, column);
      DrawCradle(0, 0, &cradle, picture->frames[0], 0, 1);
    }
    a.cellBursts[row * kEffectColumns + column].Start(picture, 2, 0, 40, 1, 0, 0, 0);
  }
  a.grid[row][column] = 0;
  for (int r = row - 1; r >= 0 && a.grid[r][column] == 1; --r) {
    // The whole sprite record moves, and the sides and kind go with it in its work values.
    SpindrelCellRecord(r + 1, column) = SpindrelCellRecord(r, column);
    a.grid[r][column] = 0;
    a.grid[r + 1][column] = 1;
    if (a.cellFallOffsets[r][column] > 0) {
      a.cellFallOffsets[r + 1][column] = a.cellFallOffsets[r][column];
      a.cellFallOffsets[r][column] = 0;
    }
    // The grid changes at once, but the cradle is still drawn at its old height. With 40-pixel
    // cells, two removals beneath it leave an offset of 80, which PlaySpindrel then counts down.
    a.cellFallOffsets[r + 1][column] += static_cast<float>(a.cellSize);
  }
  return 1;
}

int GameWorld::PlaySpindrel(Surface* surface) {
  Player* p = players[0];
  if (!arena || !p) return 1;
  Arena& a = *arena;
  PlayerSeat* seat = p->seat;
  CycleSpindrelColors();

  Surface* target = surface ? surface : gBackBuffer;
  // When the caller gives a surface, the clearing, scenery and numbers are left out and only the
  // cradles are drawn.
  if (!surface) {
    FillSurface(gBackBuffer, 0, nullptr);
    gLevelScenery.Render(1, nullptr);
    DrawSpindrelHud();
  }

  // Cradles dropping after a removal settle; a settled row may match again
  // (these erasures score nothing).
  for (int r = Rows(a) - 1; r >= 0; --r) {
    bool settled = false;
    for (int c = 0; c < Columns(a); ++c) {
      float& offset = a.cellFallOffsets[r][c];
      if (offset <= 0) continue;
      offset -= 6.0f / gSpeedFactor;
      if (offset <= 0) {
        offset = 0;
        settled = true;
      }
    }
    // Cradles still sliding take part as well, since the grid already holds them at their final
    // cells.
    if (settled) ClearMatchedCradles();
  }

  // Landing clears hasShape, so the next cradle appears one frame later.
  if (!p->hasShape) NewCradle();

  if (seat) {
    if (demoMode) {
      // In demo mode the flags come from SteerCradle alone; clearing them first keeps last frame's
      // choices from staying pressed.
      seat->ClearActionFlags();
      SteerCradle();
    } else {
      seat->PollActions();
    }
  }
  const bool left = seat && seat->moveLeft, right = seat && seat->moveRight;
  const bool spin = seat && seat->spin, drop = seat && seat->drop, swap = seat && seat->swap;
  const GameTypeSettings* settings = a.settings;
  const float cell = static_cast<float>(a.cellSize);

  // The fall.
  float speed = spindrelFallSpeed + (p->row == 0 ? 0.5f * gUiScale : 0.0f);
  // Dropping replaces the fall speed instead of adding to it.
  if (drop) speed = static_cast<float>(settings ? settings->dropSensitivity : 9) * gUiScale;
  // CanMoveCradle looks only at the end place, so a speed above one cell could carry the cradle
  // past an occupied one.
  speed = std::min(speed, cell);
  const int fall = TakeFrameStepsF(speed, &spindrelFallCarry);
  if (CanMoveCradle(a, *p, Down, fall)) {
    MoveCradle(a, *p, Down, fall, false);
  } else {
    // A cradle blocked while it reaches into the row below comes to rest there.
    if (p->subY > 0 && Fits(a, p->row + 1, 0, p->column, p->subX)) {
      ++p->row;
      p->subY = 0;
    }
    if (LandCradle() == 0 && spindrelState == 0) spindrelState = 1;
  }

  // Sideways: a released side key lets the cradle slide on into a cell.
  p->sideSnap = !left && !right && p->subX != 0 ? 3 : 0;
  const bool snapping = p->sideSnap == 3;
  const float sideSpeed = (settings ? settings->xSensitivity : 6.5f) * 1.4f * gUiScale;
  const int side = TakeFrameStepsF(sideSpeed, &spindrelSideCarry);
  // Asked again because LandCradle may just have taken the cradle away.
  if (p->hasShape) {
    if ((left || (snapping && p->subX < 0)) && CanMoveCradle(a, *p, Left, side)) MoveCradle(a, *p, Left, side, snapping);
    if ((right || (snapping && p->subX > 0)) && CanMoveCradle(a, *p, Right, side))
      MoveCradle(a, *p, Right, side, snapping);
  }

  // Turning: held spin turns again and again; a released one finishes the
  // quarter turn under way.
  int turned = 0;
  if (spin) turned = RotateCradle(&p->cradle, 0, 0);
  else if (spindrelTurnTimer != 0) turned = RotateCradle(&p->cradle, 1, 0);
  // Each finished quarter uses up one planned turn; SteerCradle drops the cradle once none are
  // left and its column is reached.
  if (turned) p->aiTurns = std::max(p->aiTurns - 1, 0);

  // The seat keeps its switch flag set from the press on; the swap takes it.
  if (swap) {
    std::swap(p->cradle.sides[CradleLeft], p->cradle.sides[CradleRight]);
    seat->swap = 0;
  }

  // The board goes first so that the falling cradle lies on top of it.
  DrawSpindrelBoard(target, 1);
  if (p->hasShape) {
    DrawCradle(a.originX + p->column * a.cellSize + p->subX, a.originY + p->row * a.cellSize + p->subY, &p->cradle,
               target, 1, 1);
  }

  bool restart = false;
  if (((gKeyState[kDikLeftCtrl] || gKeyState[kDikRightCtrl]) && gKeyState[kDikR] && gKeyReleased == 1) ||
      gInputAction == kRestartAction) {
    gKeyReleased = 0;
    gInputAction = 0;
    restart = true;
  }
  // State -1 asks for a new game and is used up here. It goes before the restart key, so only one
  // of the two starts a game in a frame.
  if (spindrelState == -1) {
    spindrelState = 0;
    NewSpindrelGame(1, 0);
  } else if (restart) {
    NewSpindrelGame(1, 0);
  }

  if (spindrelMode == 0 || spindrelMode == 1) {
    bool garbageLeft = false;
    for (int r = 0; r < Rows(a) && !garbageLeft; ++r) {
      for (int c = 0; c < Columns(a); ++c) {
        if (a.grid[r][c] != 0 && ReadCellCradle(r, c).kind == kCradleGarbage) {
          garbageLeft = true;
          break;
        }
      }
    }
    // Runs after this frame's landing, so erasing the last garbage cradle starts the next level at
    // once. The first cradle of each fill is garbage and falls on an empty board, so the new level
    // does not count as cleared straight away.
    if (!garbageLeft) NewSpindrelGame(1, 1);
  }
  return 1;
}
