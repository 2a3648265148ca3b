#pragma once
// The level scenery: everything drawn behind and around the arena of the
// arena games. A picture level is up to 100 pictures read from a ".txl" file
// and the bitmaps beside it, each a still, animated, mirrored or tiled
// sprite with its clip box, alpha, colour blend, filter slot and eruption
// bursts, following the arena's scroll. Also the particle systems attached
// to the shapes.
#include <cstdint>

#include "common/DataFiles.h"
#include "engine/Bob.h"
#include "engine/ColorMath.h"
#include "scenery/PictureLevel.h"
#include "scenery/TileStrips.h"
#include "scenery/effects/BurstGroup.h"
#include "scenery/effects/ParticleSystem.h"

class Arena;
struct LevelListEntry;

// Kinds of level (levelKind): 0..4 built in, a picture level, the backdrop alone.
constexpr uint32_t kLevelBuiltInLast = 4;
constexpr uint32_t kLevelPicture = 10;
constexpr uint32_t kLevelBackdropOnly = 11;

// Per tile grid its offsets and their fractions; grid 0 is also the state of
// the level's one vertical strip (its y offset is the strip's offset).
struct LayerOffset {
  int32_t x = 0, y = 0;
  float yFraction = 0.0f, xFraction = 0.0f;
  int32_t spare[6] = {};
};

// A horizontal strip's state: the float offset (word 1, starting at a random
// place) and the fractions beside it.
struct StripState {
  float words[10] = {};
  float& offset() { return words[1]; }
};

// Which frame a picture took at its last load.
struct FrameChoice {
  uint32_t alternateUsed = 0;  // 1 when the choice was drawn or forced
  int32_t frame = 0;           // 0 = the base frame
};

class LevelScenery {
 public:
  // Pictures 0..29 choose their frame and bitmap at random; the others keep
  // their base ones until an editor forces something else. Built at compile
  // time, so the scenery in static storage costs nothing until a level loads.
  constexpr LevelScenery() {
    for (int p = 0; p < 30; ++p) {
      forcedAlternate[p] = -1;
      forcedFrame[p] = -1;
    }
  }
  virtual ~LevelScenery();
  LevelScenery(const LevelScenery&) = delete;
  LevelScenery& operator=(const LevelScenery&) = delete;
  // The loaded level's backdrop value (the game-type set-ups reset it).
  int32_t backdropValue = 0;
  // The loaded picture level's name, as the level hotkey's notice shows it.
  char levelName[64] = {};

  // Picture p's sprite; for the built-in levels their fixed sprites.
  BOB pictureBobs[kLevelPictures];
  // Per picture a one-frame work sprite of its size for the colour blend,
  // and another that the engine's alpha blit works in for a negative alpha.
  BOB blendBobs[kLevelPictures];
  BOB alphaWorkBobs[kLevelPictures];
  // One-shot flags, 1 after construction and whenever play is left: [0]
  // kinds 0 and 2, [1] kind 1, [2] kind 3; the level's ambient sound starts
  // again at its next render.
  uint32_t ambientSoundPending[3] = {1, 1, 1};
  uint32_t levelKind = 0;
  int32_t lastPicture = -1;  // every loop over pictures runs 0..lastPicture
  // Screen x of the arena ("Game Arena X-Position").
  int32_t arenaScreenX = 260;
  uint32_t frameStyle = 1;
  uint32_t frameStyleSaved = 1;
  uint32_t freshLoad = 0;  // set by every load
  int32_t lavaSet = 0;
  int32_t arenaBackdropChoice = 0;
  int32_t skySpeed = 1;
  int32_t floorScrollSpeed = 2;
  int32_t spriteAnimSpeed = 4;
  int32_t level1ScrollSpeed = 3;
  int32_t level1AnimSpeed = 4;
  int32_t starsPerTile = 6;
  int32_t starSpeed = 1;
  int32_t level3AnimSpeed = 4;
  uint32_t backdropBuilt = 0;
  uint32_t starMode = 0;          // 1 once a race has set up its star field
  int32_t starFieldHeight = 600;  // the race's star field height in pixels
  // Each picture's clip box as loaded (all 100 pictures).
  Rect clipRects[kLevelPictures] = {};
  StripState stripStates[kLevelPictures];
  LayerOffset layerOffsets[15];
  LayerOffset& verticalStrip() { return layerOffsets[0]; }
  // Star banks 1 to 3: 4 rows (tile variants) of 25 star sprites.
  BOB starBanks[3][4][25];
  TileGrid tileGrids[15];
  // The frame rows of the vertical strip and of each picture's horizontal strip.
  TileRow verticalStripRow;
  uint32_t verticalStripRowInUse = 0;
  TileRow stripRows[kLevelPictures];
  BOB arenaBackdropBob;  // "opt_arena.bmp"
  Rect arenaRect{};        // the arena on the screen: the clip box of clipToArena
  Rect arenaRectAtLoad{};  // as computed at the load (its height is kept)
  Rect stripClip{};        // the vertical strip picture's clip box
  Arena* arena = nullptr;
  DataFiles dataFiles;
  Rect arenaBackdropRects[2] = {};  // source and destination of the backdrop
  // The settings in force: frame 0 with the chosen alternates copied in.
  PictureLevelFrame activeFrame{};
  // The whole ".txl" file as read.
  PictureLevel levelImage{};
  FrameChoice frameChoice[kLevelPictures];
  float runTimer[kLevelPictures] = {};  // animation mode 3: its pause timer and length
  float runPause[kLevelPictures] = {};
  BurstGroup burstGroups[kLevelPictures];
  // Alternate bitmap and frame forced for a picture, -1 = drawn at random.
  int32_t forcedAlternate[kLevelPictures] = {};
  int32_t forcedFrame[kLevelPictures] = {};
  BOB* stripPictureBob = nullptr;  // the vertical strip picture's sprite
  uint32_t hasVerticalStrip = 0;
  int32_t settingsPosition = 0;
  BOB sampleBob;             // 120 x 120, made by the first whole load
  BOB* currentBob = nullptr;  // what the renderer is drawing

  // The arena's cell size, origin, area and sideways sensitivity for the
  // display-size option (GameTypeSettings word 14).
  void SetArenaGeometry();
  // One picture's sprites (and burst group), or with -1 the whole level.
  // Harmless on what holds nothing. Returns 1.
  int FreeLevel(int unused, int picture);
  int FreeStarLayers();
  // Every sprite the scenery holds, whichever level made it (FreeLevel
  // lets go only of what the level in force uses): the program's way out.
  void ReleaseSprites();
  // Loads the level in force (picture -1) or picture p again, from the level
  // tables or from a listed level. 1; 0 when the bitmap of an animated
  // picture cannot be read (the load stops there).
  int LoadLevel(int unused1, int unused2, int picture, const LevelListEntry* entry);
  // Draws the level in force (advance 1: moves and animates); a surface
  // other than null stands in for the back buffer during the call.
  int Render(int advance, Surface* surface);
  int ApplyScrollOffsets();
  // The arena backdrop's scroll bounds follow the arena's view: its top is
  // the view's shift upwards and it is 250 pixels high.
  void SetArenaBackdropBounds();
  int DrawArenaBackdrop();
  // The scenery (and by mode the arena or the Spindrel board) drawn into an
  // 800 x 600 work sprite and stretched into the rectangle.
  int DrawPreview(int x, int y, int width, int height, int mode, int a, int b);
  // Moves the level's layers with the arena's vertical scroll (the camera's
  // direction and pixels). Returns 1.
  int ScrollSceneryLayers(int dir, int step);

  // The space backdrop and its three layers of tiny stars (kind 11): the
  // star sprite, banks and grids; a still 800 x 600 backdrop, full-screen or
  // composed of a starfield, stars and nebulas (1 when composed); its
  // drawing and release (0 in small-arena mode); the layers' scroll by
  // direction (3 right, 4 left, 2 down, 1 up, 6 drift) and their drawing.
  void LoadTinyStars();
  int BuildBackdrop(int rebuild);
  uint32_t DrawBackdrop(Surface* surface);
  uint32_t FreeBackdrop();
  uint32_t ScrollBackground(uint32_t dir, float speed, int set);
  void DrawBackground(int draw, int set);
  // The stars of a row that the star grids draw in every tile.
  int32_t starDrawCount = 6;
  // The arena's side walls and floor of a built-in level, placed once after
  // a load (while freshLoad is 1) and drawn; the result of the last draw.
  int PlaceArenaFrame(BOB* left, BOB* right, BOB* floor, Surface* surface);

  // The pictures of the frame in force and word `word` of picture
  // `picture`'s record (0 outside them).
  int PictureCount() const;
  int32_t PictureWord(int picture, int word) const;
  // The level's name as the level hotkey's notice shows it: a picture
  // level's own name, "Waterfall", "Cave" or "Texture"; nullptr for other
  // kinds, whose notice keeps the text it has.
  const char* NoticeName() const;

 private:
  // The name of a whole picture level: its folder's own name.
  void NameLevelFromFolder();
  // The steps of a picture level's load and drawing.
  int LoadPictureLevel(int picture, const LevelListEntry* entry);
  void ChooseFrame(int p);
  int LoadPicture(int p, const char* folder);
  void StartBursts(int p);
  void DrawPicture(int p, int advance, int scrollMode, Surface* target);
  void RunTimedReload();
  void LoadArenaBackdrop();
  float Scale() const;
  // The five built-in levels (kinds 0..4): their fixed art, their drawing
  // and their sprites' places for the arena's scroll.
  int LoadBuiltInLevel();
  void LoadSkyLevel(int m);
  void LoadWaterfallLevel(int m);
  void LoadStarLevel(int m);
  void LoadCaveLevel(int m);
  void LoadLavaLevel(int m);
  void AddArenaFrame(int m);
  void RenderBuiltInLevel(int advance);
  void RaiseAmbient(int flag, int word);
  void ScrollStrip(int speed, int tileSize);
  void MoveStarGrids();
  int PlaceBuiltInLevel();

  uint8_t blendDirty_[kLevelPictures] = {};  // blend sprites written this frame
  BOB previewBob_;                            // the preview's work sprite, kept
};

// The level scenery behind the arena games.
extern LevelScenery gLevelScenery;

// The camera's scroll of the level in force (gLevelScenery); returns 1.
int ScrollSceneryLayers(int dir, int step);
// Draws the level scenery as a backdrop; returns 1.
int DrawSceneryBackdrop();
// Draws the arena and its shapes into the surface (a preview); returns 1.
int DrawArenaPreview(Surface* surface, int a, int b);
// Draws the Spindrel board into the surface; returns 1.
int DrawSpindrelPreview(Surface* surface, int mode);

// The level loading's state.
extern int32_t gPendingAnimationMode;  // kept back by the single-cell rule; -99 none
extern uint32_t gFirstLevelLook;       // 1 until the first RandomizeLevelLook
extern uint32_t gSampleBobPending;     // 1 until sampleBob exists
// 1 asks the next picture loaded to share its colour blend with the ones
// after it; 2 while it is shared.
extern uint32_t gSharedBlend;
extern int32_t gSharedBlendMode, gSharedBlendStrength;
extern float gSharedBlendSpeed;
extern Emitter gSharedBlendColors;
// Per picture its colour blend: the blend mode (0 none) and strength.
extern int32_t gPictureBlendMode[kLevelPictures];
extern int32_t gPictureBlendStrength[kLevelPictures];
extern uint32_t gKeepFirstBlockStyle;  // 1 until the first RandomizeLevelLook
// The drawing's switches: alpha of the pictures on (1); 1 while the left
// mouse button has been up since the last eruption a click started.
extern uint32_t gAlphaOn;
extern uint32_t gBurstClickArmed;

// Every picture's blend mode and strength drawn again.
void RandomizePictureBlends();
// The arena's random look for the level; returns 1.
int RandomizeLevelLook();
// Copies the sprite's current frame onto the target with softened edges:
// every non-empty pixel (0 is empty) off the frame's outer border, averaged
// over the non-empty pixels of its 3 x 3 block where one of them is empty.
// 1, or 0 when a surface cannot be used.
int SmoothBobEdges(BOB* bob, Surface* target);

// Creates the sprite and fills it from gScratchBitmap (see the loader).
int LoadScaledBob(BOB* bob, int x, int y, int sourceWidth, int sourceHeight, int targetWidth,
                  int targetHeight, uint16_t colorKey, int skipLoad, int frames, int loadMode,
                  uint32_t attributes, int fillMode, int unused);
// Creates the sprite and fills frame i with the cell (columns[i], rows[i])
// of gScratchBitmap, stretched.
int LoadBobCells(BOB* bob, int x, int y, int cellWidth, int cellHeight, uint16_t colorKey, int frames,
                 const int* columns, const int* rows, int targetWidth, int targetHeight);

// The shapes' particle systems (gParticleSystems) live with the effects.


// While 1 the level scenery makes no timed change of the level picture (the
// post-game score screen holds it every frame, the option screens too).
extern uint32_t gHoldLevelPicture;
// 1 while the level editor is open over the paused game.
extern uint32_t gLevelEditorOpen;
// Raised when an overlay over the play screen closes: the renderer draws
// the level's pictures and effects whole again.
extern uint32_t gSceneryRedraw;
// The picture settings' "Load" switch (0 "Load: Off"); kept in the last-run
// record.
extern uint32_t gSceneryLoadOn;
// 1: loading a level picks a new random block style and reloads the block
// graphics ("New Shape Load"); kept in the last-run record.
extern uint32_t gNewShapeLoad;
