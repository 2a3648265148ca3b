// The Veloxa track build: walls, finish strip, fills, start piece, the piece
// sweep, the racers' start, the race pieces and the race tuning of a track.
// Draws come in one fixed order after the seed, so a seed, track and race
// class always rebuild the same track.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "arcade/VeloxaRace.h"
#include "arcade/boards/ObjectBoard.h"
#include "arcade/veloxa/Veloxa.h"
#include "engine/Bob.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"
#include "scenery/Backdrop.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/ShapeTemplates.h"

VeloxaRace gVeloxa;
uint32_t gFullScreenRace = 0;
int32_t gRaceSpeedClass = 1;
int64_t gVeloxaFixedClock = -1;

namespace {

int Rand() { return plat::Random(); }

uint32_t ClockTicks() {
  if (gVeloxaFixedClock != -1) return static_cast<uint32_t>(gVeloxaFixedClock);
  int64_t now = 0;
  ReadPerformanceCounter(&now);
  return static_cast<uint32_t>(now);
}

int Scaled(float v) { return static_cast<int>(v * gUiScale); }

// Wall cell: value 1 + q and frame q, q by the parity of row and column.
void SetWall(int row, int column, BOB* bob) {
  const bool oddRow = row % 2 != 0, oddColumn = column % 2 != 0;
  const int q = !oddRow ? (oddColumn ? 1 : 0) : (oddColumn ? 2 : 3);
  gArena.grid[row][column] = 1 + q;
  if (row < kCellSpriteSide && column < kCellSpriteSide) {
    SpriteInstance& s = gCellSprites[row * kCellSpriteSide + column].sprite;
    s = SpriteInstance{};
    if (bob) InitSpriteInstance(bob, &s);
    s.currAnim = q;
  }
}

// One-cell fit at a whole cell (a race piece with no pixel offset).
bool CellFree(int row, int column) {
  return row >= 0 && column >= 0 && row < gArena.PlayRows() && column < gArena.PlayColumns() &&
         gArena.grid[row][column] == 0;
}

// A Tumblix shape of `kind` (rotation frame 0) on free cells at (row, column).
bool ShapeFree(int kind, int row, int column) {
  const uint32_t* t = gShapeTemplates[((kind % 7) + 7) % 7];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (t[r * 16 + c] != 0 && !CellFree(row + r, column + c)) return false;
  return true;
}

void PlaceAtRandomFreeCell(RacePiece* p, int rows, int kind) {
  for (int i = 0; i < kCellDrawLimit; ++i) {
    p->column = Rand() % kTrackColumns;
    p->row = Rand() % std::max(rows, 1);
    p->subX = p->subY = 0;
    if (kind < 0 ? CellFree(p->row, p->column) : ShapeFree(kind, p->row, p->column)) break;
  }
}

void StartStopwatch0(RacePiece* p) {
  p->timerColumn = p->column;
  p->timerStart = gVeloxa.clockSeconds;
}

// Speeds by speed class (other values keep the ones set before).
void ApplySpeedClass() {
  static constexpr int kBase[4] = {17, 20, 22, 25};
  static constexpr int kTop[4] = {31, 34, 36, 38};
  if (gVeloxa.speedClass > 3) return;
  gVeloxa.baseSpeed = Scaled(static_cast<float>(kBase[gVeloxa.speedClass]));
  gVeloxa.topSpeed = Scaled(static_cast<float>(kTop[gVeloxa.speedClass]));
}

void SetCounts(std::initializer_list<int> counts) {
  int i = 0;
  for (int c : counts) gVeloxa.pieceCount[i++] = c;
  gVeloxa.ballCount = 0;
  gVeloxa.racer[0].powerFlags = gVeloxa.racer[1].powerFlags = 0;
}

// The race tuning words and piece counts of a track.
void ApplyTrackTuning(int track, bool full) {
  VeloxaRace& v = gVeloxa;
  if (track < 0 || track >= kTrackCount) return;
  int a = 1, b = 2, columns = 20, k = 3;
  bool top = false;
  switch (track) {
    case 0: a = 1; b = full ? 2 : 3; columns = full ? 28 : 14; k = 3; break;
    case 1: a = 2; b = 3; columns = 40; k = 4; SetCounts({20, 15, 4, 3, 15, 1, 5, 2}); break;
    case 2: a = 2; b = 4; columns = 8; k = 3; SetCounts({15, 15, 2, 1, 10, 0, 0, 1}); break;
    case 3: case 6: a = 2; b = 3; columns = 8; k = 3; break;
    case 4: a = 2; b = 3; columns = 30; k = 5; break;
    case 5: case 10: a = 2; b = 3; columns = 40; k = 5; break;
    case 7: a = 3; b = 2; columns = 30; k = 3; SetCounts({5, 10, 3, 2, 15, 2, 3, 2}); break;
    case 8: a = 10; b = 20; columns = 5; k = 5; top = true; SetCounts({0, 15, 0, 0, 15, 0, 2, 0}); break;
    case 9: a = 5; b = 6; columns = 5; k = 5; top = true; SetCounts({20, 10, 0, 0, 0, 0, 1, 0}); break;
    case 11: a = 1; b = full ? 2 : 3; columns = full ? 20 : 8; k = full ? 4 : 3; break;
    case 12: case 13: a = 1; b = full ? 2 : 3; columns = full ? 20 : 8; k = 3; break;
    case 15: case 16: case 17: case 18: case 19: case 20: a = 2; b = 2; columns = 20; k = 3; break;
    case 29: SetCounts({5, 10, 3, 2, 15, 2, 3, 2}); break;
    case 30: case 31: SetCounts({15, 15, 2, 1, 10, 0, 0, 1}); break;
    default: k = track == 21 ? 4 : 3; break;  // 14, 21..28, 32
  }
  v.oddsA = a;
  v.oddsB = b;
  v.boostColumns = columns;
  v.boostSpeed = static_cast<int>(static_cast<float>(k) * gUiScale + static_cast<float>(top ? v.topSpeed : v.baseSpeed));
  if (track == 6) ApplySpeedClass();
}

// The seven start pieces; the board keeps the last one read.
ObjectBoard& StartBoard() {
  static auto board = std::make_unique<ObjectBoard>();
  return *board;
}

}  // namespace

void SetRaceSpawnLimit(int limit) { gVeloxa.spawnLimit = std::clamp(limit, 0, kRacePoolSize); }

int BuildVeloxaTrackInArena() {
  VeloxaRace& v = gVeloxa;
  Arena& a = gArena;
  v.unreadablePieces = 0;
  ForgetReportedPieces();
  // 1-4. The clock's seed, the speeds at scale, the colours drawn before the track's seed.
  plat::SeedRandom(ClockTicks());
  if (v.specialKeyMode != 3) v.assisted = 0;
  if (a.settings) a.settings->animateArena = 1;
  v.baseSpeed = Scaled(20.0f);
  v.topSpeed = Scaled(30.0f);
  int trackColor = Rand() % 110 + 1;
  v.splitColumn = Rand() % 400 + 500;
  v.drawVariant = Rand() % 2;
  gLevelScenery.starMode = 1;
  BuildBackdrop(1);
  LoadVeloxaPoolSprites();
  LoadVeloxaHudSprites();
  v.bestAverage = 0;
  v.farthestColumn = 0;
  // 5-7. The track's own seed and recipe.
  if (v.newSeed == 1) {
    plat::SeedRandom(ClockTicks());
    v.seed = static_cast<uint32_t>(Rand());
  }
  plat::SeedRandom(v.seed);
  if (v.goalMode == 2) {
    v.targetTime = v.trackBest / 30.0f;
    gRaceRun.targetTime = v.targetTime;
  }
  TrackRecipe recipe = TrackRecipeFor(v.track);
  gLevelScenery.starFieldHeight = v.track >= 0 && v.track <= 10 ? Scaled(300.0f) : Scaled(600.0f);
  if (v.track == 21) v.splitColumn = Rand() % 400 + 500;
  recipe.splitColumn = v.splitColumn;
  // 8-9. Craft and arena.
  v.vehicle = v.craftClass == 0 ? 2 : 1;
  v.spawnLimit = 0;
  const bool full = v.fullHeight != 0;
  a.rows = full ? 21 : 11;
  a.columns = kTrackColumns;
  a.cellSize = Scaled(30.0f);
  v.cellBase = a.cellSize;
  const int rows = a.rows;
  for (int r = 0; r < rows; ++r) std::fill(a.grid[r], a.grid[r] + kTrackColumns, 0);
  std::fill(std::begin(gCellSprites), std::end(gCellSprites), CellSprite{});
  // 10. Walls.
  BOB* wallBob = a.blockBobs[std::clamp(trackColor, 0, 111)];
  for (int c = 0; c < kTrackColumns; ++c) SetWall(0, c, wallBob);
  for (int r = 1; r < rows; ++r) {
    SetWall(r, 0, wallBob);
    SetWall(r, kTrackColumns - 1, wallBob);
  }
  for (int c = 1; c < kTrackColumns - 1; ++c) {
    SetWall(rows - 1, c, wallBob);
    if (full) SetWall(rows - 2, c, wallBob);
  }
  // 11. Finish strip in pairs, a colour drawn for each pair.
  const bool race = v.raceClass != 1;
  for (int c = race ? 20 : 1320; c <= (race ? 168 : 1516); c += 2) {
    const int colour = Rand() % 111;
    a.FillGridRect(0, c, 2, 1, colour, 0, 0);
  }
  // 12-14. Racer states and the start cells.
  v.winner = 0;
  if (a.settings) a.settings->wrapAround = 0;
  const int down = full ? 5 : 0;
  v.racers[0] = RacerSpot{24, 4 + down, 0, a.cellSize / 2};
  v.racers[1] = RacerSpot{24, 6 + down, 0, 0};
  v.clockSeconds = 0;
  ResetRacers();
  // 15. Fills into empty cells.
  auto fill = [&](int from, int to) { a.FillGridRect(0, from, to - from, rows, trackColor, 0, 1); };
  if (recipe.style == 6 && recipe.mode == 2) fill(0, v.splitColumn);
  fill(0, 20);
  fill(1480, 1500);
  if (recipe.style == 7 && recipe.mode == 2) fill(0, 1480);
  // 16. Start piece.
  v.startPiece = Rand() % 7;
  char path[64];
  std::snprintf(path, sizeof path, "Veloxa//tr_start%d.tro", v.startPiece);
  auto scratch = std::make_unique<ObjectBoard>();
  if (a.LoadObjectBoard(scratch.get(), path, 0) == 1 && scratch->rows <= rows - 2) {
    StartBoard() = *scratch;
  } else {
    ReportUnreadablePiece(path);
  }
  const ObjectBoard& start = StartBoard();
  v.startColumns = IsBoardSane(start) ? start.columns : 1;
  if (recipe.mode == 2 && (recipe.style == 6 || recipe.style == 7))
    a.ClearGridRect(1, 20, rows - 2, v.startColumns + 5);
  a.StampBoard(start, full ? 6 : 1, 20, 0, 0, 0, 0);
  // 17. The piece sweep.
  v.trackColor = LayTrackPieces(recipe, v.startColumns, trackColor);
  // 19-20. Race pieces and the ball list.
  for (int pool = 0; pool < kRacePools; ++pool) {
    for (int i = 0; i < kRacePoolSize; ++i) {
      RacePiece& p = v.pieces[pool][i];
      p = RacePiece{};
      p.shapeIndex = i;
      p.kind = pool;
      PlaceAtRandomFreeCell(&p, rows, -1);
      p.pieceVelocityX = Rand() % 5 + 2;
      p.pieceVelocityY = Rand() % 3 + 2;
      StartStopwatch0(&p);
    }
  }
  for (int i = 0; i < kRaceBallSlots; ++i) {
    RacePiece& b = v.balls[i];
    b = RacePiece{};
    b.shapeIndex = i;
    b.kind = Rand() % 7;
    PlaceAtRandomFreeCell(&b, rows, b.kind);
    b.pieceVelocityX = Rand() % 5 + 2;
    b.pieceVelocityY = Rand() % 3 + 2;
    StartStopwatch0(&b);
  }
  // 21-23. Counts, speeds and the track's tuning.
  std::fill(std::begin(v.pieceCount), std::end(v.pieceCount), 0);
  v.ballCount = 0;
  v.racer[0].powerFlags = v.racer[1].powerFlags = 0;
  ApplySpeedClass();
  ApplyTrackTuning(v.track, full);
  std::copy(std::begin(v.pieceCount), std::end(v.pieceCount), std::begin(v.pieceFloor));
  // 24. The frame-rate panel counts over the race.
  if (gFpsPanelMode == 1) {
    gFpsPanelMode = 2;
    gFpsWindowReset = 1;
  }
  return 1;
}
