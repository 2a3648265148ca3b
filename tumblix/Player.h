#pragma once
// One falling shape of Tumblix or one movable token of the other arena
// games: where it stands in the grid down to the pixel, its rotation frames
// and current 4 x 4 cell matrix, its speeds, stopwatches and the pointers to
// its seat, its arena and the other main shapes.
//
// Position model: the matrix's top-left cell stands at grid (row, column);
// subX and subY are pixel offsets inside a cell, strictly between -cell size
// and +cell size. A positive offset means the shape has entered the cell from
// the one before it and lies (cell size - offset) pixels short of it; a
// negative offset means it is entering from the cell after it. With
// wrap-around on, columns are taken modulo the arena's column count.
#include <cstdint>

#include "arcade/spindrel/Cradle.h"
#include "engine/Display.h"

class Arena;
class PlayerSeat;
class ParticleSystem;
struct ParticlePieceState;
struct BOB;

// Columns of the ghost planner's marks: one per grid column.
constexpr int kGridColumnMarks = 1500;

// Directions of every move and fit operation.
enum MoveDirection : int32_t {
  MoveDown = 1,
  MoveUp = 2,
  MoveLeft = 3,
  MoveRight = 4,
  FitInPlace = 6,  // CanMove: the current position
  FitTurn = 7,     // CanMove: a turn to the next frame
  TurnNext = 9,    // RotateShape
  TurnPrevious = 10,
};

// Results of CanMove.
constexpr int kMoveBlocked = 0;
constexpr int kMoveFree = 1;
constexpr int kMoveOverlapsPartner = 2;

// Modes of ShapeClearOf.
constexpr int kClearFilled = 0;
constexpr int kClearLower = 1;
constexpr int kClearAllCells = 8;

// Actions handled by Player::HandleAction.
constexpr int kActionFall = 1;
constexpr int kActionLeft = 3;
constexpr int kActionRight = 4;
constexpr int kActionSpin = 7;

// Spin states of the whole-shape sprite.
constexpr int32_t kSpinIdle = 6;
constexpr int32_t kSpinTurning = 7;

// The whole-shape sprite's own animation state (its pictures are the
// arena's whole-shape BOB of the kind): the frame shown, the animation
// sequence and the place in it, the spin state, the period in frame units
// and the first work word that carries a turn from frame to frame.
struct ShapeSprite {
  BOB* bob = nullptr;
  int32_t currFrame = 0;
  int32_t animation = 3;
  int32_t position = 0;
  int32_t animState = kSpinIdle;
  float period = 6.0f;
  float counter = 0.0f;
  int32_t work0 = 0;
  float workFloats[16] = {};

  // The frame sequence of animation a (empty outside 0..6).
  static const int32_t* Sequence(int a, int* length);
  // Selects animation a at the place of `frame` in it (place 0 when the
  // frame is not in it).
  void Select(int a, int frame);
  // One frame of the animation: the frame moves on once the period has run.
  void Animate();
};

class Player {
 public:
  Player() = default;
  virtual ~Player() = default;
  Player(const Player&) = default;
  Player& operator=(const Player&) = default;

  uint32_t wrapped = 0;
  uint32_t justLanded = 0;
  float smartRotateTimer = 0;
  float autoLanding = 0;
  float speed = 0;
  uint32_t landingScored = 0;
  int32_t mentorState = 0;
  int32_t ghostState = 0;
  int64_t timerStart[10] = {};
  int64_t timerStop[10] = {};
  float timerSeconds[10] = {};
  uint32_t hasShape = 0;
  int32_t aiStepSize = 6;
  int32_t trialSubX = 0;
  int32_t trialSubY = 0;
  int32_t aiScratch[16] = {};
  int32_t previousPos[10] = {};
  int32_t blockedColumn = 0;
  int32_t blockedRow = 0;
  int32_t column = 0;
  int32_t row = 0;
  int32_t subX = 0;
  int32_t subY = 0;
  float drawX = 0;
  float drawY = 0;
  uint32_t halfCellX = 0;
  uint32_t halfCellY = 0;
  int32_t shapeIndex = 0;
  int32_t sideSnap = 0;
  // Spindrel: the falling cradle, and the computer's planned column and the
  // quarter turns it still wants.
  Cradle cradle{};
  int32_t aiTargetColumn = 0;
  int32_t aiTurns = 0;
  uint32_t snapToRow = 0;
  int32_t pixelX = 0;
  int32_t pixelY = 0;
  uint32_t solidMarks = 0;
  int32_t shapeKind = 0;
  uint32_t freeMove = 0;
  int32_t rotation = 0;
  int32_t spawnColumn = 0;
  int32_t spawnRow = 0;
  int32_t sideStep = 0;
  int32_t fallStep = 0;
  uint32_t fallState = 0;  // 0..2, the fall of a side game's token; cleared when Spindrel is left
  int32_t ghostCount = 0;
  uint32_t ghostsShown = 0;
  uint32_t cells[16] = {};
  uint32_t rotationCells[64] = {};
  int32_t topRow = 0;
  int32_t aiFlag = 0;
  Arena* arena = nullptr;
  int32_t aiColumnHint = 0;
  int32_t columnBottom[4] = {-1, -1, -1, -1};
  ParticleSystem* particles = nullptr;
  PlayerSeat* seat = nullptr;
  Player* partners[4] = {};
  Player* ghosts[8] = {};
  Player* linked = nullptr;
  Player* blockedBy = nullptr;
  BOB* shapeBob = nullptr;  // the whole-shape sprite's shared BOB
  float frameTimers[16] = {};
  float dropBonus = 0;
  int32_t contactSide = 0;
  // The arcade games' tokens: speed in pixels per reference frame (the sign
  // is the direction) and the fractions of a pixel carried between frames.
  float velocityX = 0;
  float velocityY = 0;
  float stepCarryX = 0;
  float stepCarryY = 0;
  int32_t* plannerFlag = nullptr;
  uint32_t spinning = 0;
  int32_t lowRow = 0;
  int32_t columnsMoved = 0;
  int32_t timerColumns[10] = {};
  int32_t aiHistory[10] = {};
  int32_t baseCellSize = 20;
  int32_t linesLastLanding = 1;
  int32_t usedColumns = 0;
  int32_t slideState = 0;
  float lateralSpeed = 0;
  float effectiveSpeed = 0;
  uint32_t particleTransferPending = 0;
  uint32_t crossedColumn = 0;
  uint32_t crossedRow = 0;
  uint32_t slideSoundPending = 0;
  uint32_t sliding = 0;
  int32_t sideRequest = 0;
  int32_t sideRepeat = 0;
  int32_t spinRepeat = 0;
  uint32_t spinSoundPending = 0;
  int32_t aiTurnCount = 0;
  int32_t lastMoveX = 0;
  int32_t landingLines = 0;
  int32_t particleAnchor[29] = {};  // clip windows, edges, view and tag point of the drawing
  int32_t previewAnchor[29] = {};   // the anchor of the shape dropped to its landing place
  float tagTime = 0;                // how long the name tag has shown (frame units)

  // Drawing: the whole shape with its blend mode and wrap copy, the marker
  // of a shape above the view with the Smart Shadow, and the seat's tag.
  int DrawShape(Surface* surface, int unused, int yOverride, int withEffects);
  // One frame of the shape's particle trail from the sprite's picture.
  int SpawnShapeParticles(Surface* surface, const BOB* bob);
  // The particle system's view of the anchor words.
  ParticlePieceState ParticleState() const;
  int DrawOffscreenMarker(Surface* surface);
  int DrawNameTag(int alpha);
  void ComputeTagPoint();
  void UpdateLandingAnchor();
  int DrawShapeCells();

  // Spawning, landing and the spin.
  int32_t markedCells[4][10] = {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
                                {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
                                {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
                                {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
  ShapeSprite shapeSprite;

  // The computer player's plan and the values it draws at spawn.
  int32_t planDirection = 6;
  int32_t planColumn = 0;
  int32_t planRotation = 0;
  int32_t bestRating[60] = {};   // best rating of each column (-10000 none)
  int32_t bestSupport[60] = {};  // cells resting on something, 4 a full landing
  int32_t support[4][60] = {};
  float aiDropSpeed = 0;
  int32_t dropDelayRows = 0;
  uint32_t intentionalMistake = 0;
  int32_t lastMistakeLandings = 0;
  int32_t lastPlanRow = -100;
  float fallBoost = 0;
  int32_t planMoves = 0;   // 1 steering right, 2 left, 4 dropping, 8 waits for its rotation
  int32_t planReady = 0;   // 0: the next steering step searches again
  int32_t bestRotation[60] = {};
  int32_t bestTopRow[60] = {};
  int32_t bestUsedColumns[60] = {};  // matrix columns the best rotation uses
  int32_t bestRows[60] = {};
  int32_t planBottoms[4] = {-1, -1, -1, -1};
  int32_t forcedDirection = 0;  // 0 none, 1 go left, 2 go right
  float blockedTime = 0;        // frame units blocked sideways by another shape
  uint32_t skipReplan = 0;

  // The ghost planner's marks: not 0 = a ghost may be planned into the
  // column; 0 = a ghost in use holds it.
  uint32_t columnMarks[kGridColumnMarks] = {};

  // Position and cells.
  void SetShapeCell(int row, int column, int subX, int subY);
  void SetShapePixel(int x, int y);
  int GetShapePixelPos(int* x, int* y) const;
  void GetCellScreenPos(int* x, int* y, int rowOffset, int columnOffset) const;
  bool IsCellFree(int row, int column) const;
  void SetRotationFrame(int frame, uint32_t* dest, bool refreshSprites);
  int RectsOverlap(int x1, int y1, int x2, int y2, int size) const;
  int IsShapeWrapped();
  int StartTimer(int k);
  int StopTimer(int k);

  // Movement, rotation and collision.
  int MoveShape(int direction, int pixels, int trial);
  int CanMove(int test, int pixels, int unused);
  int ClearOfPartners(int direction, int pixels);
  int ShapeClearOf(const Player& other, int mode);
  bool CanMovePast(const Player& other, int direction, int pixels);
  int RotateShape(int op, int unused);
  int MorphShape(int kind);
  int MeasureFreeDistance(int direction) const;
  // MeasureFreeDistance(MoveDown) for a caller that only compares it with
  // `bound`: the walk down stops once the count has passed the bound (the
  // count returned is then bound + 1), so any comparison with the bound
  // comes out as with the whole count.
  int MeasureFallPast(int bound) const;
  int TryMoveWithPartners(int direction, int maxCells) const;
  int ResolveStacking(int mode);
  int PushClearOf(int direction, Player& other);

  // Spawning, falling and the four actions.
  int SpawnShape(int kind, int newShape);
  int ResetParticleAnchor();
  // Copies the ten position words from `column` on into previousPos
  // (previousPos[1] is the row the shape falls from).
  void SavePositionWords();
  int StepFall();
  int HandleAction(int action);

  // Landing, the grid writes and the row clears.
  int LandShape(int score);
  int StampShape(int withSprites);
  int EraseShape();
  bool IsRowFull(int row) const;
  int ClearRow(int row);
  int ClearRowsUnderShape(int clear);
  int ClearFullRows();
  int BreakAway(int row);
  int DropCellsUnderShape();
  int ShatterShapeCells();

  // Ghost shapes and mentor hints: the first four of `ghosts` are planned
  // by the computer player into free columns and dropped there; mentor
  // hints show where a person's shape could land, ghost modes land them
  // as real blocks.
  bool PlanGhostShape(Player* owner, int kind, int keepPosition, int unused1, int unused2);
  int StartMentorHints();
  int StartGhostShapes();
  int StepGhostShape(int unused, int draw);
  int StepGhostShapes();
  int StepMentorShapes(int unused1, int unused2);
  int ClearRowsForGhost();
  void ClearGhostShapes();
  int DrawGhostShapes(int mode);
  // The whole rating of a placement search, taken over from another shape
  // that rated the same kind on the same grid.
  void CopySearchState(const Player& from);

  // Scoring of a landing into the seat's two records.
  void ScoreShape(int rows);
  void ScoreLanding(int rows);
  void MeasureShapeTime();
  void MeasureDropSpeed();
  void CountLineKinds(int rows);
  int ScoreMistakes(int rows);
  float ScoreHustle(float points);
  void ScoreSpeed();
  bool IsGoodLanding() const;
  bool IsFullySupported() const;
  bool IsWedgedLanding() const;
  // The landing quality q of the shape as it lies in the grid.
  int MeasureLandingQuality(int rows);

  // The computer player: rates every placement, picks a reachable plan
  // that keeps clear of the other shapes, steers the seat's action flags
  // towards it, and draws its speeds and intentional mistakes at spawn.
  int RunComputerPlayer(int stepView, int columnRange);
  int SearchPlacements(int fromColumn, int toColumn);
  bool TryRotationAt(int column, int rotation);
  int CancelConflictingPlans();
  int DriveComputerSeat(int simple);
  int ResetAiTables();
  // Bit m set when matrix column m of rotation frame f holds a cell.
  int RotationColumnMask(int f) const;
  // The rating-table entry of the plan column (the plan column -1, one
  // column off the left edge, is rated in the last column's entry).
  int PlanTableIndex() const;
  void DrawComputerSpeeds();
  void DecideIntentionalMistake();

  // The cell size, the columns in play, wrap-around and real-time play as
  // the arena says (safe defaults without an arena).
  int CellSize() const;
  int Columns() const;
  bool WrapOn() const;
  bool RealTimeOn() const;
  int ShapeCount() const;

 private:
  int SlideWindow();
  void MeasureStackHeights();
  void Recolor(int score, int rowsCleared);
  int SpinAction();
  int SideAction(int direction);
  int FallAction();
  int WrapColumn(int c) const;     // c modulo the columns with wrap, else c
  int NextColumn(int c) const;
  int PreviousColumn(int c) const;
  bool FitsInPlace(int hint);
  // FitsInPlace for the shape at (atRow, column) with the offsets given,
  // telling the first blocking cell through blockedR and blockedC.
  // IsCellFree with the arena's width, wrap and floor read once, for the
  // fit tests that ask it many times a frame.
  struct FreeCellTest {
    explicit FreeCellTest(const Player& p);
    bool operator()(int r, int c) const {
      if (r < 0) return true;
      if (!grid) return false;
      if (!wrap && (c < 0 || c >= n)) return false;
      if (r > lastRow) return false;
      const int32_t v = grid[r * stride + ((c % n) + n) % n];
      return !(v > 0 || (v < 0 && solid));
    }
    const int32_t* grid = nullptr;  // the arena's grid, row after row of `stride` cells
    int stride = 0;
    int n = 14;
    int lastRow = -1;
    bool wrap = false;
    bool solid = false;
  };
  bool FitsAt(int atRow, int atSubX, int atSubY, int hint, int32_t* blockedR, int32_t* blockedC) const;
  bool FitsAt(const FreeCellTest& free, int atRow, int atSubX, int atSubY, int hint, int32_t* blockedR,
              int32_t* blockedC) const;
  // The row a straight drop with the offsets (atSubX, 0) comes to rest on,
  // at most maxSteps rows below: where a copy stepped down a row at a time
  // while CanMove(MoveDown, a cell) allows it stops, found without the copy.
  int LandingRow(int atSubX, int maxSteps) const;
  bool HalfX(int r, int c) const;
  bool HalfY(int r, int c) const;
  int CellPixelX(int c) const;     // pixel x of matrix column c (ShapeClearOf)
  int CellPixelY(int r) const;
  void RestoreSigns(int oldSubX, int oldSubY);
  Player* Partner(int i) const;    // partner i when the partner loop visits it
};

// a < b + lengthB and b < a + lengthA: two runs of columns share a column.
bool RangesOverlap(int a, int lengthA, int b, int lengthB);
