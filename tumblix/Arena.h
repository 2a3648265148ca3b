#pragma once
// The one playfield shared by all arena games: the cell grid, the view onto
// it, the lineup's shape weights, the computer player's weights, the pointer
// to the live game-type settings and the screen state the frame dispatches on.
#include <bit>
#include <cstdint>
#include <memory>

#include "engine/Display.h"
#include "scenery/Bursts.h"
#include "scenery/Effects.h"
#include "scenery/ParticleParams.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/GameTypeSettings.h"

struct BOB;
struct ShapeSprite;
struct ObjectBoard;
struct WideObjectBoard;
struct BrickLevel;

constexpr int kGridRows = 100;
constexpr int kGridColumns = 1500;
constexpr int kEffectColumns = 50;  // per-cell effects and fall offsets: 50 x 50
constexpr int kBurstPoolSize = 98;  // the free pixel bursts
constexpr int kAiWeightCount = 79;
constexpr int kArenaBoxWidth = 276;  // the arena box, and so the arena filter's width

// One lineup weight with its cumulative range [lo, hi).
struct ShapeWeight {
  int32_t lo;
  int32_t hi;
  int32_t weight;
};

// Game modes held in Arena::gameMode.
enum GameMode : int32_t {
  GameModeArcade = 1,
  GameModeAdvanced = 2,
  GameModeKid = 3,
  GameModeUltimate = 4,
  GameModeTimeChallenge = 5,
  GameModeLinesChallenge = 6,
};

class Arena {
 public:
  static constexpr Emitter NoticeColorStart() {
    Emitter e;
    e.active = 1;
    e.mode = 1;  // hue rotation, once round in about 300 frames at the reference rate
    e.speed = 330.0f;
    e.startColour[0] = 1.0f;
    e.colour[0] = 1.0f;
    e.saturation = 0.75f;
    e.value = 0.85f;
    return e;
  }

  // An arena as the game starts with it. Its constant part is built at
  // compile time (kInStaticStorage), so an arena in static storage costs
  // nothing until it is used; StartUp() then adds what needs the running
  // program: the random draws and the live game-type settings.
  enum StaticStorage { kInStaticStorage };
  constexpr explicit Arena(StaticStorage) {
    constexpr int32_t kWeights[kAiWeightCount] = {
        100, 38, 38, 100, 60, 40, 0, 80, 15, 10, 5, 5, 0, 0, 0, 5, 2, 0, 0, 5,
        2, 0, 0, 5, 0, 0, 0, 2, 5, 5, 0, 10, 200, 200, 10, 1, 28 - 8, 1, 6, 100,
        18, 50, 0 /* word 42, f32 below */, 20, -1, 0, 40, 1, 5, 12, 1, 40, 2,
        0, 0, 0, 0, 0, 0, 0, 0, 0 /* nine drawn at start-up */, 30, 50, 60, 0, 0, 0, 1, 1, 1,
        0, 0, 0, 0, 0, 55, 0, 38};
    for (int i = 0; i < kAiWeightCount; ++i) aiWeights[i] = kWeights[i];
    SetCameraDelay(30.0f);

    constexpr int32_t kDefaultWeights[7] = {16, 14, 14, 14, 14, 14, 14};
    for (int k = 0; k < 7; ++k) shapeWeights[k].weight = kDefaultWeights[k];
    BuildShapeWeightRanges();

    // Still colours of the menu cycles: a cool blue, then slate, teal, violet
    // and amber.
    constexpr float kMenuColours[5][3] = {
        {0.30f, 0.55f, 0.95f}, {0.45f, 0.50f, 0.60f}, {0.20f, 0.75f, 0.70f},
        {0.60f, 0.40f, 0.90f}, {0.95f, 0.70f, 0.25f}};
    for (int k = 0; k < 5; ++k) {
      Emitter& e = menuColorCycles[k];
      e.active = 1;
      for (int i = 0; i < 3; ++i) e.startColour[i] = e.endColour[i] = e.colour[i] = kMenuColours[k][i];
    }
    optionsPageCycle = menuColorCycles[1];
  }
  Arena() : Arena(kInStaticStorage) { StartUp(); }
  // The random frame colour, the nine random computer weights and block
  // style, and the game-type settings at their start-up values.
  void StartUp();
  virtual ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  uint32_t playLeftCopy = 0;
  uint32_t shapeLanded = 0;
  int32_t rowClearances = 0;
  int32_t stackTopRow = 1000;
  float frameColor[3] = {1.0f, 1.0f, 1.0f};  // current colour of the frame cycle
  // The colour the full-screen filter hands its colour filters: red, green
  // and blue on 0..1.
  float filterColor[3] = {0.0f, 0.0f, 0.0f};
  int32_t frameColorId = 0;
  int32_t recolorPattern = 2;
  int32_t recolorAtRows = 10;
  // Recolouring of the stack as the level asks (set when a level loads).
  int32_t recolorMode = 0;
  int32_t recolorRows = 0;
  uint32_t recolorSnapshot = 0;
  uint32_t sideGameFrame = 1;
  uint32_t hotkeyWords[2] = {0, 0};
  uint32_t neverEndShatter = 0;
  int32_t aiWeights[kAiWeightCount] = {};
  // The HUD's queue: the sprites of the shapes that give and go hands the
  // first seat next, in that order, their number and one further word.
  ShapeSprite* hudQueueSprites[3] = {};
  int32_t hudQueueCount = 0;
  int32_t hudQueueWord = 0;
  uint32_t screenState = 1;
  uint32_t secondHuman = 0;
  int32_t blockStyle = 0;
  int32_t rows = 28;
  int32_t columns = 14;
  int32_t cellSize = 20;
  int32_t screenWidth = 800;
  int32_t screenHeight = 600;
  int32_t originX = 260;
  int32_t originY = 20;
  int32_t currentShape = 0;
  int32_t nextShapeKind = -1;
  uint32_t blockMirrors = 0;
  int32_t skinLayout = 0;
  ShapeWeight shapeWeights[7] = {};
  float cellFallOffsets[kEffectColumns][kEffectColumns] = {};
  float rowFallOffsets[kEffectColumns] = {};
  // One shatter effect per visible grid cell, index row x 50 + column.
  ShatterEffect shatterPool[kEffectColumns * kEffectColumns];
  // The slots of shatterPool that were live after the last Draw, in slot
  // order, and gShatterStarts as it stood then: while no effect has started
  // since, Draw visits these alone instead of all 2,500 slots.
  uint16_t shatterLive[kEffectColumns * kEffectColumns] = {};
  int32_t shatterLiveCount = -1;  // -1: not gathered yet
  uint64_t shatterStartsSeen = 0;
  // Pixel bursts: a free pool, and one per visible grid cell (index row x
  // 50 + column), which the drawing of the cells places, moves and draws.
  PixelBurst burstPool[kBurstPoolSize];
  PixelBurst cellBursts[kEffectColumns * kEffectColumns];
  // Refreshed by every Draw of the cells: the per-cell effects still live,
  // and the smallest screen y among them (9999 when none is).
  int32_t burstCount = 0;
  int32_t burstTopY = 9999;
  uint32_t challengeActive = 0;
  uint32_t challengeIndex = 0;
  int32_t view[10] = {};  // first column, first row, x offset, y offset, camera words
  uint32_t ambientRequest = 0;
  int32_t viewSlots[2][10] = {};
  BOB* shapeBobs[7] = {};    // whole-shape sprites, made with the block skins
  BOB* blockBobs[112] = {};  // block sprites: cell value v draws with entry v - 1
  // Five 20 x 20 one-colour cells of the overlays: 0 and 1 in the two
  // overlay colours (red and blue 0..31, green 0..63), 2 green, 3 blue, 4
  // near white. The front end's start-up art makes them.
  BOB overlayCellBobs[5];
  int32_t overlayColors[2][3] = {{6, 40, 31}, {31, 44, 6}};
  BOB* extraShapeBob = nullptr;  // one more whole-shape sized sprite of one frame
  // The cell grid [row][column]: 0 empty, 1..112 a Tumblix block, other
  // positive ids of the other arena games, negative marks of the landing code.
  int32_t grid[kGridRows][kGridColumns] = {};
  GameTypeSettings* settings = nullptr;
  int32_t modeRuleOverrides[6] = {};
  int32_t ghostMode[4] = {};
  int32_t giveNGoMode = 0;  // the cheats page's Give 'N' Go mode (0..3), copied into word 89 at a start
  uint32_t ghostModesChanged = 0;
  // The arena box: 1 asks the next frame drawing to sample the block
  // colours; the box's strength, its colour (0 none, 1 the panel colour,
  // 2 white, 3 the arena's random colour) and its border colour (0 none).
  uint32_t colorSampleRequest = 0;
  int32_t boxAlpha = 75;
  int32_t boxStyle = 0;
  int32_t boxBorder = 0;
  // The arena sounds: handles of the mixer (0 = nothing loaded).
  uint32_t laughSample = 0, laughChannel = 0;
  uint32_t landingSample = 0, landingChannel = 0;
  uint32_t lineSample = 0, lineChannel = 0;
  uint32_t slideSample = 0, slideChannel = 0;
  uint32_t gameOverSample = 0, gameOverChannel = 0;
  SoundChannelRecord spinSounds[4] = {};
  SoundChannelRecord wrapSounds[4] = {};
  SoundChannelRecord levelSound = {};
  // Volumes in use, 0..1: spin, landing, laugh, wrap, line, slide, game over, level ambient.
  float effectVolume[8] = {0.2f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f};
  int32_t gameMode = GameModeArcade;
  // Particle parameters per shape kind: players 1-4, inactive, computer.
  ParticleParams particleParams[6] = {};
  uint32_t multiPlayer = 0;  // the main menu is in multi-player mode
  // The arena frame's blend ("Blend Mode: %d" 0..3, "Blend Type: %d" 0..4).
  int32_t frameBlendMode = 0;
  int32_t frameBlendType = 0;
  // Ctrl+D: while set the colour page hides its 64 presets (the hotkey
  // table calls it optionsDecorOff).
  uint32_t hideColorPresets = 0;
  uint32_t& optionsDecorOff = hideColorPresets;
  // The notice panel's colour: a hue cycle stepped once per frame while a
  // notice shows.
  Emitter noticeColor = NoticeColorStart();
  ArenaLook look;  // the drawing's colour cycles, tiles, layers and blend options
  // The menu screens' five colour cycles (A to E) and the options page's
  // own cycle; the HUD's highlight is the colour of the first. Until the
  // screen emitters give them their colour lists they hold the panels'
  // highlight colours still.
  Emitter menuColorCycles[5];
  Emitter optionsPageCycle;
  // The rest of the screen emitters: the 64 preset swatches, the seven
  // blend palettes after them (the rainbow bars), the colour page's picker
  // bar and swatch column, the blend source and its copy, a single, ten
  // scheme and one slow emitter. The per-picture blend templates are
  // look.pictureBlends.
  Emitter emitterPresets[64];
  Emitter blendPalettes[7];
  Emitter pickerBar, blendSource, blendSourceCopy;
  Emitter swatchColumn[10];
  Emitter singleEmitter, slowEmitter;
  Emitter schemeEmitters[10];
  // The colour page's colours: the edited colour is the picker bar; the
  // colour carried by the pointer (its flag is 1 while carried) and its
  // preview over a drop target (drawn while dropPreviewVisible is set); the
  // four blend colours are the arena's own top, bottom, back and shadow
  // cycles, and the seven shape-kind colours the bars after the presets.
  Emitter& editEmitter = pickerBar;
  Emitter dragEmitter, dropPreviewEmitter;
  uint32_t dropPreviewVisible = 0;
  Emitter* const blendEmitters = look.cycles;
  Emitter* const shapeColorEmitters = blendPalettes;
  // Texturing and the blend options the colour page edits (the blend
  // switches, strengths and depths are the drawing's own).
  int32_t texturizeArena = 0;
  int32_t instantTexture = 0;
  int32_t texturePeriod = 10;
  int32_t& topBlendOn = look.topBlendOn;
  int32_t& topBlendAlpha = look.topBlendAlpha;
  int32_t& bottomBlendOn = look.bottomBlendOn;
  int32_t& bottomBlendAlpha = look.bottomBlendAlpha;
  int32_t& backBlendOn = look.backBlendOn;
  int32_t& backBlendAlpha = look.backBlendAlpha;
  int32_t& shadowBlendOn = look.shadowBlendOn;
  int32_t& shadowBlendAlpha = look.shadowBlendAlpha;
  int32_t& topDepthRows = look.topDepth;
  int32_t& bottomDepthRows = look.bottomDepth;
  // The row-clear shatter's effect surface and capture sprite.
  Surface*& effectSurface = look.effectSurface;
  BOB& captureBob = look.captureBob;

  // The screen emitters: set up once at start-up; a random preset (or
  // rainbow bar) copied into an emitter, keeping its rectangle; the picture
  // settings' shuffles of the palettes and of the templates (not while
  // skip is set).
  void InitScreenEmitters();
  void PickRandomPreset(Emitter* target);
  void InitEmitterPresets(int spread);
  void ShuffleBlendPalettes();
  void ShufflePictureBlends(int skip);

  // Block skins: the seven whole-shape sprites and the 112 block sprites cut
  // from them, loaded from a style's sheets or from a bitmap set.
  int LoadBlockGraphics(int random);
  int BuildBlockOutlines();
  int FreeBlockGraphics();
  int LoadShapeSet(BOB* sprite, int shape, int set, int video, int phase);
  int UpdateBlockAnimation(BOB* sprite);

  // Drawing: the back frame and box before the shapes, the cells and the
  // blend layers after them.
  int Draw(Surface* surface, int advance, int resetSpeed, int mode, int still);
  int DrawFrame(Surface* surface);
  // What the frame DrawFrame last drew takes on the screen: the grid's frame
  // with its one-pixel rim, and the arena box, 276 wide, which reaches four
  // rows below the grid.
  Rect FrameBox() const;
  int DrawColumnOverlays(Surface* surface, int row);
  // The arena filter over the screen under the arena box (x0 .. x0 + the
  // box's width, y0 .. y1): 1 when a filter ran.
  int ApplyArenaFilter(Surface* surface, int x0, int y0, int y1);
  // True while the play step's playfield is left to the frame's screen
  // filter, which draws it again unfiltered (word 125 of 1 or 3).
  bool PlayfieldLeftToScreenFilter() const;
  int FlushPixelBursts(int n);

  // Named words of the computer player's table.
  int32_t& targetRow() { return aiWeights[0]; }
  int32_t& highRow() { return aiWeights[1]; }
  int32_t& lowRow() { return aiWeights[2]; }
  int32_t& errorRow() { return aiWeights[43]; }
  int32_t& valleyPenalty() { return aiWeights[29]; }     // per valley point of a placement
  int32_t& cpuErrorsAllowed() { return aiWeights[30]; }  // 0: only seat 0 makes mistakes
  // The scrolling camera's settings, words 42 to 51 of the same table.
  float cameraDelay() const { return std::bit_cast<float>(aiWeights[42]); }
  constexpr void SetCameraDelay(float frames) { aiWeights[42] = std::bit_cast<int32_t>(frames); }
  int32_t& cameraFollowsLowest() { return aiWeights[45]; }
  int32_t& cameraLock() { return aiWeights[47]; }
  int32_t& cameraSpeed() { return aiWeights[48]; }
  int32_t& cameraCutoffMargin() { return aiWeights[49]; }
  int32_t& cameraLead() { return aiWeights[50]; }
  int32_t& cameraCutoffSpeed() { return aiWeights[51]; }
  // The same words by the names the arena-and-camera options give them.
  int32_t& heightCutoff() { return aiWeights[49]; }
  int32_t& cutoffSpeed() { return aiWeights[51]; }
  // The arena frame's alpha is the box's strength; the colour the texture
  // palette repaints the arena in is the recolouring's colour id.
  int32_t& frameAlpha() { return boxAlpha; }
  int32_t& textureColor() { return frameColorId; }
  // Words 34 to 37: the two random ranges the shape spawn draws from, each
  // as span then base (10, 1, rows - 8, 1).
  int32_t* spawnSpread() { return &aiWeights[34]; }

  // Rows and columns in play, bounded by the grid (columns at least 1, so
  // that wrap-around never divides by zero).
  int PlayRows() const;
  int PlayColumns() const;
  // The grid cell, or nullptr outside the grid.
  int32_t* Cell(int row, int column);
  const int32_t* Cell(int row, int column) const;

  void SetGameMode(int mode);
  void ApplyAdvancedPreset();
  void ApplyKidPreset();
  void CellToScreen(int* x, int* y, int row, int column) const;
  int SetView(int firstRow, int firstColumn, int xOffset, int yOffset);
  int SaveRestoreView(int op, int slot);
  int ScrollView(int direction, int n);
  int FillGridRect(int row, int column, int width, int height, int colour, int outlineOnly, int onlyEmpty);
  int HasBlockAbove(int row, int column) const;
  int CountColumnCells(int rowCount, int column) const;
  int RandomBelow(int n) const;
  int PickRandomBlockColor() const;
  // Copies the grid aside and stamps its blocks back in the frame colour.
  int SnapshotAndRecolor();
  uint32_t recolorBoard[100][100] = {};  // the grid as it was before the recolouring

  // Object boards (arcade/boards): files, stamping into the grid, erasing
  // around a board, capturing, clearing and the grid dump. Loads and saves
  // return 1 on success and 0 on failure (a failed load leaves the board).
  int SaveObjectBoard(const ObjectBoard& board, const char* path);
  int LoadObjectBoard(ObjectBoard* board, const char* path, int cleanEdges);
  int LoadObjectBoardWide(WideObjectBoard* board, const char* path, int scale);
  int StampBoard(const ObjectBoard& board, int row, int column, int cellAttribute, int colorId,
                 int onFilledOnly, int orientation);
  int StampBoardWide(const WideObjectBoard& board, int row, int column, int cellAttribute,
                     int colorId, int onFilledOnly, int orientation);
  int EraseOutsideBoard(const ObjectBoard& board, int row, int column, int orientation);
  int CaptureBoard(int row, int column, int columnCount, int rowCount, int fBuffFlag,
                   int reservedWord, ObjectBoard* board, int textureAttribute);
  int ClearGridRect(int row, int column, int rowCount, int columnCount);
  int SaveGrid(const char* path);
  int32_t objectColors[20] = {};  // the colour each object of the Clonkit level was stamped in

  // Brick levels (arcade/boards): the loader reads into *brickLevel (the
  // arcade's one image) and stamps the objects; 0 when the file is missing
  // or refused, with the image and the grid unchanged.
  BrickLevel* brickLevel = nullptr;
  int LoadBrickLevel(const char* path, int numberedColors);
  int SaveBrickLevel(const BrickLevel& level, const char* path);
  int StampObjectList(const BrickLevel& level);
  int RenderLevelPreviews(BOB* previews, int direction, int firstLevel);

  // The shape lineup.
  int NextShape();
  int RefillLineup(int forced);
  void GenerateLineupHalf(int32_t* destination, int n);
  void FillLineupBag();
  int SetShapeWeights(const int32_t* list);
  // Each positive weight's range follows the one before it, from 1; a
  // weight of 0 or less (a negative one from a record counts as no chance at
  // all) has none.
  constexpr int BuildShapeWeightRanges() {
    int32_t next = 1;
    for (ShapeWeight& sw : shapeWeights) {
      if (sw.weight <= 0) {
        sw.lo = sw.hi = 0;
      } else {
        sw.lo = next;
        next += sw.weight;
        sw.hi = next;
      }
    }
    return 1;
  }
  int PickWeightedShape() const;
  int PickTargetRow();

  // The arena sounds: loads the effects once at audio start-up, plays or
  // stops the requested effects once per frame, and scales the effect
  // volumes by the master volume.
  void LoadEffectSounds();
  void SaveEffectVolumes();
  void ApplyMasterVolume();
  void LoadLevelSound(int level);
  void FreeLevelSound();
  void ProcessSoundRequests();

 private:
  std::unique_ptr<BOB[]> skinStore_;  // storage of the skin sprites, made at the first load
};

// The playfield of every arena game, and the spare arena built before it.
extern Arena gSpareArena;
extern Arena gArena;

static_assert(sizeof(Arena::grid[0]) == kGridColumns * sizeof(int32_t), "grid rows hold 1,500 cells");
static_assert(sizeof(Arena::grid) / sizeof(Arena::grid[0]) == kGridRows);

// Block colours that the colour sampling allows (1 = allowed).
extern uint32_t gBlockColorEnabled[112];

// Shuffles an array of ints in place with rand().
void ShuffleInts(int32_t* a, int n);

// Lineup state shared by every arena.
extern uint8_t gLineupFirst;
extern int32_t gRefillCounter;
extern int32_t gLineupLastSize;
extern bool gLineupSizeTaken;  // false until the first NextShape takes the lineup size
extern uint8_t gTargetAbove;
