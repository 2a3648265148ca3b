#pragma once
// Veloxa: the race track built in the shared arena, the chain of pieces the
// track generator lays along it, and the eight pools of race pieces that
// drift across it. One seed, track and race class always give one track.
#include <cstdint>

#include "engine/Display.h"

constexpr int kTrackColumns = 1500;
constexpr int kTrackCount = 33;
constexpr int kRacePools = 8;
constexpr int kRacePoolSize = 40;
constexpr int kRaceBallSlots = 200;
constexpr int kCellDrawLimit = 10000;  // random free-cell searches give up after this many draws

// The recipe of one track: how the sweep lays its pieces.
struct TrackRecipe {
  int32_t mode = 0;          // 0 scattered, 1 pro-tunnel chain, 2 styled chain, 3 alternating runs
  int32_t style = 0;         // mode 2's chain style 0..7
  int32_t scatter = 1;       // 1 / -1 Tumblix shapes, 0 / 2 objects
  int32_t scatterOdds = 140;  // one-in-N chance of a scatter event per cell
  int32_t giant = 0;         // 0 normal, 1 wide pieces, 2 bonus pieces
  int32_t mixedObjects = 0;
  int32_t reverseVariant = 0;
  int32_t splitColumn = 0;
  int32_t shapePrePass = 0;  // tracks 15..21 scatter shapes before the sweep
};

// The recipe of track 0..32 (the defaults for any other index).
TrackRecipe TrackRecipeFor(int track);

// A race piece: a one-cell token that drifts, bounces and is picked up.
// Its position is a whole cell plus a pixel offset inside it.
struct RacePiece {
  int32_t column = 0;
  int32_t row = 0;
  int32_t subX = 0;  // pixels right of the cell, 0..cellSize-1
  int32_t subY = 0;  // pixels below the cell, 0..cellSize-1
  int32_t pieceVelocityX = 0;
  int32_t pieceVelocityY = 0;
  float stepCarryX = 0;
  float stepCarryY = 0;
  int32_t shapeIndex = 0;
  int32_t kind = 0;          // the pool
  int32_t timerColumn = 0;   // the column where stopwatch 0 started
  double timerStart = 0;     // the race clock (seconds) when stopwatch 0 started
};

// A racer as the pools see it: its cell and pixel offset.
struct RacerSpot {
  int32_t column = 0;
  int32_t row = 0;
  int32_t subX = 0;
  int32_t subY = 0;
};

// A racer's stopwatch: the column and the race clock where it was started.
struct RacerWatch {
  int32_t column = 0;
  double start = 0;
};

// The motion values of one racer, reset by the build.
struct RacerState {
  float targetSpeed = 0;
  float speed = 0;
  float lateralSpeed = 0;  // positive moves down
  float speedReserve = 0;
  float turboFuel = 10.0f;
  float forwardCarry = 0;
  float lateralCarry = 0;
  int32_t boostState = 0;  // 0 none, 1 top speed, 2 super steering, 3 speed rush, 4 bounce boost
  int32_t boostKind = 0;
  uint32_t powerFlags = 0;  // bit 0 ghost, bit 1 drill
  int32_t direction = 4;    // 4 right, 3 left
  int32_t leg = 4;          // 4 out to the far wall, 3 back
  int32_t drillState = 0;
  uint32_t snapToRow = 0;
  int32_t contactColumn = 0, contactRow = 0;  // the cell the last fit test ran into
  RacerWatch watch[6];
  int32_t viewX = 0;       // the view's left edge in pixels along the track
  uint32_t latch[4] = {};  // the camera's catch-up latches
  float pace = 0;          // seconds per column over the last 10 columns
  int32_t moved = 0;       // forward pixels this frame
};

// What a racer's controls hold in one frame.
struct RacerControls {
  bool up = false, down = false;
  bool special = false;            // the special key (turbo or dash)
  bool modeNext = false, modePrev = false;  // the mode keys (racer 1)
  bool turbo = false;              // the computer's turbo decision (racer 2)
};

// Everything the build chooses and the race reads.
struct VeloxaRace {
  // Selections (written by the race set-up and the race menu).
  int32_t track = 0;
  uint32_t fullHeight = 0;   // 0: 11 rows, 1: 21 rows
  uint32_t craftClass = 0;   // 0 small craft, 1 large craft
  uint32_t speedClass = 1;   // 0..3 "125cc" .. "600cc"
  int32_t raceClass = 0;     // 0 race, 1 sprint / special / giant
  uint32_t seed = 0;
  uint32_t newSeed = 1;      // 1: draw a new seed at the next build
  int32_t goalMode = 0;
  float targetTime = 0;
  float trackBest = 150.0f;
  uint32_t specialKeyMode = 0;
  uint32_t assisted = 0;
  // Written by the build.
  int32_t trackColor = 1;
  int32_t splitColumn = 500;
  int32_t drawVariant = 0;
  int32_t startPiece = 0;
  int32_t startColumns = 0;
  int32_t vehicle = 2;       // 2 small craft, 1 large craft
  int32_t cellBase = 30;     // the racers' cell size
  int32_t baseSpeed = 20;
  int32_t topSpeed = 30;
  int32_t oddsA = 0, oddsB = 0, boostColumns = 0, boostSpeed = 0;
  int32_t winner = 0;
  float bestAverage = 0;
  int32_t farthestColumn = 0;
  RacerSpot racers[2];
  RacePiece pieces[kRacePools][kRacePoolSize];
  int32_t pieceCount[kRacePools] = {};
  int32_t pieceFloor[kRacePools] = {};
  int32_t spawnLimit = 0;
  RacerState racer[2];
  // The race settings the race menu changes.
  int32_t difficulty = 0;    // 0 easy .. 3 very hard (the race menu's option)
  uint32_t proMode = 1;
  uint32_t showP2 = 0;
  int32_t tableLast = -1;
  uint32_t rowsRefresh = 0;
  RacePiece balls[kRaceBallSlots];
  int32_t ballCount = 0;
  int32_t unreadablePieces = 0;  // piece files refused by the last build
  double clockSeconds = 0;       // the race clock the pieces' stopwatches read
};

extern VeloxaRace gVeloxa;

// The race pick's selections (app/RacePick.h names them too): 1 for the
// 21-row tracks, and the speed class 0..3.
extern uint32_t gFullScreenRace;
extern int32_t gRaceSpeedClass;

// The tick count that seeds a build; a value other than -1 in gVeloxaFixedClock
// stands in for the clock (a replayed build with the clock held still).
extern int64_t gVeloxaFixedClock;

// Builds the track of gVeloxa.track in gArena and prepares the race; 1.
int BuildVeloxaTrackInArena();

// The piece sweep: lays the recipe's chain after the start piece. Returns
// the track colour it leaves (the object scatter may replace it).
int LayTrackPieces(const TrackRecipe& recipe, int startColumns, int trackColor);

// Counts an unreadable piece file and names it on standard error, once per build.
void ReportUnreadablePiece(const char* name);
void ForgetReportedPieces();

// Sets the speed limit on spawned pieces, never above a pool's room.
void SetRaceSpawnLimit(int limit);

// Draws the track from `firstColumn` with its top-left cell at (left, top),
// and the live race pieces over it (null: the back buffer); 1.
int DrawVeloxaTrack(Surface* surface, int firstColumn, int left, int top);
// Reads the pool gems and trails anew ("Veloxa/pieces.BMP", "Veloxa/trail.BMP").
void LoadVeloxaPoolSprites();
// Reads the HUD's track-map marker and speed gauge anew ("Veloxa/marker.BMP",
// "Veloxa/gauge.BMP").
void LoadVeloxaHudSprites();

// Race pieces.
int Veloxa_MovePieces(RacePiece* pool, int count, int relocate);
int Veloxa_PlacePieceRandom(const RacerSpot& racer, RacePiece* pool, int count);
int Veloxa_SpawnPiece(int* count, RacePiece position, RacePiece* pool, int direction);
// 1 when the racer, moved `pixels` in `direction` (1 down, 2 up, 3 left,
// 4 right), would overlap the shape of a listed ball; a ball without a shape
// (kind outside 0..6) never blocks; an empty list gives 0.
int Veloxa_PathBlocked(const RacePiece* const* list, int count, int direction, int pixels,
                       const RacerSpot& racer);
// The ball step: each listed ball drifts and bounces off blocks like a race
// piece; 1 (at once for an empty list).
int Veloxa_CraftHitsBlocks(RacePiece* const* list, int count);
// The ball list as the race frame passes it: gVeloxa.ballCount entries of gVeloxa.balls.
RacePiece* const* RaceBallList();
int Veloxa_ScanPath(const int32_t* clearance, int firstRow, int lastRow);
// True when the piece's cell square lies on no filled grid cell and inside the grid.
bool RacePieceFits(const RacePiece& piece);
// True when the piece lies clear of the racer (always when more than 5 rows away).
bool RacePieceClearOf(const RacePiece& piece, const RacerSpot& racer);

// Racer motion: one racer's step of a frame (0 racer 1, 1 racer 2); what the
// computer decided for racer 2 comes in `controls`. Sets gVeloxa.winner when
// the step ends the race.
void Veloxa_RacerStep(int index, const RacerControls& controls);
// The racer's fit moved dx, dy pixels: true when free; else the blocking cell
// is kept in the racer's contact cell.
bool RacerFits(int index, int dx, int dy);
// Reads stopwatch n: columns from where it started; `seconds` gets the time.
int ReadRacerWatch(int index, int n, float* seconds);
void StartRacerWatch(int index, int n);
// Starts the racers' states as a new race does.
void ResetRacers();

// The computer racer: surveys the track around racer 2 and decides its
// controls for this frame.
struct RacerSurvey {
  int32_t forwardRun[30];
  int32_t legRun[30];
  int32_t backRun[30];
  int32_t targetRow = 0;
  int32_t bestLegRow = 1;
  bool seekBlock = false;
};
RacerControls Veloxa_ComputerRacer(RacerSurvey* survey);
void Veloxa_Survey(RacerSurvey* survey);
// Free cells from (row, column) in direction d (4 right, 3 left), at most `limit`.
int FreeRun(int row, int column, int direction, int limit);

extern int32_t gBounceTrigger;
extern int32_t gBounceSeekTimer;
extern int32_t gAiTurboState;
extern float gRacerLead;
extern float gPacerAverage;
extern float gRaceCrashSpeed;
extern float gRaceMinutes;
extern float gRaceAverageSpeed;
extern int64_t gRaceClockNow;
extern int32_t gRaceLeader;
extern int32_t gSpeedDisplayMode;
extern int32_t gRaceResultRank;
extern int32_t gSpecialKeyArmed, gSpecialKeyFresh, gDashActive;

// Average speed in pixels per second over `columns` columns in `minutes`;
// 0 for a time of 0 or less.
float RaceAverage(float columns, float minutes);
// Statistics word 12 of a race (f 2) or a sprint (f 1) run in `minutes`.
int32_t RaceSpeedWord(int f, float minutes);

// One race frame: pieces, both racers, the views, the HUD, the clock and
// the result; 1.
int Veloxa_RaceFrame();
