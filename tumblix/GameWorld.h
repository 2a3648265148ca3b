#pragma once
// The game object that owns the Players, their seats and the game to start,
// and the play step that hands every arena game its frame.
#include <cstdint>

#include "engine/PlayerSeat.h"
#include "arcade/spindrel/Cradle.h"
#include "tumblix/GameModes.h"
#include "tumblix/Player.h"
#include "tumblix/SideGameSprites.h"

class Arena;
struct GameTypeImage;
struct GameTypeRecord;

// The kind of the built-in level (the lava) whose backdrop value the starts
// and the set-ups of the scrolling arenas reset to 100.
constexpr uint32_t kBackdropLevelKind = 4;

// Passes of the settling loops in one frame: each pass resolves at least one
// press between shapes, so four shapes settle in far fewer; a pathological
// overlap stops here instead of hanging the frame.
constexpr int kMaxSettlePasses = 32;

class GameWorld {
 public:
  // Its members are built at compile time (kInStaticStorage), so the object
  // in static storage costs nothing until it is used; StartUp() then does
  // what needs the running program: the mode records filled and the guide
  // art handed to the menu illustrations.
  enum StaticStorage { kInStaticStorage };
  constexpr explicit GameWorld(StaticStorage) {}
  GameWorld() : GameWorld(kInStaticStorage) { StartUp(); }
  void StartUp();
  virtual ~GameWorld();
  Player* players[4] = {};
  PlayerSeat* seats[4] = {};
  Arena* arena = nullptr;
  int32_t gameTypeToStart = 0;
  uint32_t secondRacer = 0;
  // The guide art: power-up, opponent and gauge sprites drawn beside the
  // race menu, the instructions and the manual.
  static constexpr int kGuideBobs = 21;
  BOB guideBobs[kGuideBobs];
  void LoadGuideBobs();  // a second racer joins the race (multi-player mode)
  uint32_t playResumed = 0;  // the saved play state was restored on entering play
  // Play was left with its state saved: the play step runs behind a menu or
  // pause screen, people's shapes played by the computer. The play screen
  // clears it every frame, the option pages and the how-to-play screen set it.
  uint32_t playLeft = 0;
  uint32_t levelSaved = 0;   // a level-start state is stored
  int32_t scrollState = 0;   // 0 fixed camera, else the scrolling camera draws the level
  int32_t columnOwner[1500] = {};       // per-column values shared by the main shapes
  int32_t ghostColumnOwner[1500] = {};  // the same for the ghost shapes
  int32_t turnState[4] = {};            // give-and-go turn state of each main shape
  uint32_t nextShapePending = 0;        // a lineup step is owed (give and go, mode 2)
  uint32_t wrapSoundArmed[4] = {};      // 1 when the wrap sound may start again
  float camStepAccumulator = 0;         // fraction carried by the camera's steps
  // The play state of the side games' frames (ball and craft motion) and
  // their colour and state words; the snapshot keeps all 15 and the first
  // 10 of the words (the camera's fraction above travels with them).
  int32_t sideGameState[15] = {};
  uint32_t sideGameWords[18] = {};
  // The start words the game-type selection leaves for the side games.
  uint32_t spindrelStartWord = 0;  // a Spindrel game is to start
  // Shared by the arcade games: Clonkit's ball speed, and for Spindrel the
  // colours new cradles draw from (shown truncated as "num colors"). Then
  // Spindrel's level 1..9, the mode played (0..4), the game's state (0
  // playing, 1 over, 2 its result being named, -1 a new game asked for) and
  // the cradle sprite.
  float ballSpeed = 10.0f;
  float spindrelLevel = 1.0f;
  int32_t spindrelMode = 3;
  int32_t spindrelState = 0;
  BOB cradleSprite;
  // The colours new cradles draw from, shared with Clonkit's ball speed.
  float& spindrelColorCount = ballSpeed;
  // Fall speed in pixels per frame at speed factor 1, the fractions carried
  // between frames by the fall and the sideways motion, and the progress
  // 0..100 of the quarter turn under way (0: not turning).
  float spindrelFallSpeed = 0.5f;
  float spindrelFallCarry = 0.0f, spindrelSideCarry = 0.0f;
  float spindrelTurnTimer = 0.0f;
  // 1: the computer steers the cradle (the start screen's preview).
  uint32_t demoMode = 0;
  // The 18 shimmering colours and their RGB565 words.
  SpindrelColor spindrelColors[kSpindrelColors] = {};
  uint32_t spindrelColorWords[kSpindrelColors] = {};
  uint32_t clonkitStartFlag = 0;   // a Clonkit game is to start
  int32_t raceTrack = 0;           // the Veloxa track 0..32 of the next race
  uint32_t raceVersusRecord = 0;   // 1 while a race runs against a best-time entry
  float raceTrackBest = 150.0f;    // best average speed on the picked track
  SideGameSprites sideSprites;          // the side games' shared sprites

  // Creates the four main shapes, their linked shapes and seats, and loads
  // the side games' sprites; run once at start-up after the Arena exists.
  int LoadAssets();
  // Wires the 4 x 8 ghost shapes to the arena, the spare seat and the main
  // shapes (a step of LoadAssets).
  void WireGhostShapes();
  int ShatterTopRows();
  int UpdateScrollCamera();

  // The level-start state of the main shapes and seats: a start copies them
  // here, the set-up writes into the copies, and the start copies them back.
  Player levelCopies[4];
  PlayerSeat inlineSeats[4];
  // The eight ghost shapes of each main shape (group g belongs to shape g)
  // and the seat that steers them all.
  Player ghostShapes[4][8];
  PlayerSeat spareSeat;
  // The game modes' records and the one that runs (nullptr: none).
  GameModeRecord modeRecords[kModeRecordCount] = {};
  GameModeRecord* currentMode = nullptr;
  // The level in force freed and loaded again after a start that changed
  // the arena's height, so that its pictures and layers are placed for the
  // new arena (and not where the last camera left them). Only the level
  // drawn behind this game's arena is reloaded.
  void ReloadLevel();

  // Deletes the four seats, then the four main Players, each when present.
  void FreePlayers();
  // The in-game quick keys and the notice they write; forceHudLock 1 (the
  // HUD's lock button) toggles the HUD lock at once.
  void HandleQuickKeys(int forceHudLock);

  // One frame of whichever arena game runs, with the pause overlay, the row
  // collapse and the play hotkeys; returns 1.
  int StepPlayScreen();
  // Whether the arena's grid holds the stack of a Tumblix game, whose look
  // the arena-and-camera overlay may set: the arena runs a Tumblix game type
  // (not Clonkit, a race or Spindrel) and the screen plays or shows that
  // game's stack (play, the pause screen and level editor over it, the
  // picture settings, the results, summary and scores after it, the
  // how-to-play screen). Elsewhere the grid is another game's board
  // (checkers' pieces, Clonkit's bricks with their power, a race's track,
  // the grid editor's drawing) or a stack that no screen shows.
  bool GridHoldsTumblixBlocks() const;
  // The in-race menu over the paused race: the answer picked, -1 none.
  int RunRaceMenu();

  // Settling of the main shapes; each returns the passes it ran.
  int SettleShapes(int mode);
  int SettleCollisions();

  // The play state kept while play is left: mode 2 saves, mode 1 restores.
  int SaveOrLoadLevelState(int mode, int keepGrid);
  int StepTumblix();
  // The HUD (scores/): the panels' default layout; the next shape kind
  // copied to the player panels (the scoring record is not used); the
  // panels drawn over the arena with their pointer controls and editors.
  int ResetHudLayout();
  int CopyNextShapeToPanels(ScoringDetails scoring);
  int RunHud();
  // The HUD's shapes: the give-and-go queue and the per-frame panel values
  // (run by the play step before the game frame), a lineup icon, a player's
  // shape or live view, the screen around an anchor copied into the live
  // view, and one main shape's sprite.
  int RefreshHudPanels();
  int DrawLineupIcon(int x, int y, int size, int kind, int animate, int alpha);
  void DrawPlayerPreview(int seat, int x, int y, int size, int mode, int32_t viewRows,
                         int32_t viewColumns, uint8_t* viewInArena);
  void CaptureLiveView(const int32_t* anchor, Surface* source, Surface* target, int kind,
                       int32_t viewRows, int32_t viewColumns, uint8_t* viewInArena);
  void DrawShapeIcon(int shape, int x, int y, int size);
  // The level editor over the paused game (flag 1) or from the editors (0).
  int RunLevelEditor(int flag);
  // The level editor's help pages, one frame: 1 stays, 0 back to the editor.
  int LevelEditor_Help(int unused);
  // Brings every cell that fell (break-away, dropped loose cells) down to its
  // grid place a few pixels a frame unit; the play step runs it after the
  // game frame.
  void StepRowCollapse();
  int AdvanceGameMode();
  int StartGameMode(int mode, int startKind);
  int StartGame(int gameType, int startKind, int keepSetup);
  int SelectGameType(int entry, int subIndex);

  // Give and go: the shape that takes over from shape `from` (mode 0 the
  // request order, any other the shape fallen furthest after a landing;
  // `from` when none qualifies), the exchange of the two shapes' seats, and
  // a new give-and-go rule for the running game.
  int PickNextPlayer(int from, int mode) const;
  void HandOverControl(int to, int from);
  void SetGiveNGoMode(int mode);
  // Every one of the first n shapes that has a shape is driven by an
  // active computer seat past the first.
  bool OnlyLaterComputersDrive(int n) const;
  // Restarts what is being played: the running challenge, else the game
  // type through the start-game switch with `applyRules`; the new game's
  // results are not finished, not yet ranked and may rank, and its speed
  // lines start from 0. (The hotkeys' restart; it lives with the game so
  // that every floor that starts games reaches it.)
  void RestartCurrentGame(int applyRules);

  // Seats of the start: every seat drives the main shape of its own number;
  // the first word-15 seats become human, the next word-16 computer seats.
  int AssignPlayerSlots();
  void SetHumanSlots();
  void SetComputerSlots();
  // Ghost mode 0..5 ("No Ghost", "Blitz", "SpinOff", "DogPile", "Avalanche",
  // "All Ghost") of the shape in slot 0..3, planned again at the next frame.
  void SetGhostMode(int slot, int mode);

  // Game-type records: the live rules (settings words, ghost modes, the
  // seats' speed settings, shape weights, computer-player weights and score
  // values) packed into a record without changing anything live; a record's
  // rules unpacked into the live state; and a record applied: unpacked, with
  // the arena, shapes, seats and lineup set up to play it (returns 1).
  void PackGameType(GameTypeRecord* record) const;
  void UnpackGameType(const GameTypeRecord* record);
  int ApplyGameType(const GameTypeRecord* record);
  // The game-type image in force: the live image once a file has loaded.
  GameTypeImage* currentImage = nullptr;

  // The built-in Tumblix game types: the common arena and the presets.
  int SetupStandardArena();
  int SetupPreset1();
  int SetupPreset2();
  int SetupPreset3();
  int SetupPreset4();
  int SetupPreset5();
  int SetupPreset6();
  int SetupPreset7();
  int SetupPreset8();
  int SetupPreset9();
  int SetupPreset10();
  int SetupPreset11();
  int SetupPreset12();
  int SetupPreset13();
  int SetupPreset14();
  int SetupPreset15();
  int SetupPreset16();
  // Shape count, seats and limits of one set-up row.
  void SetSeatsAndLimits(int shapes, int humans, int computers, const int32_t limits[6]);
  void SetArenaHeightFromSettings();
  // The give-and-go state of a new set-up: every turn state 0 and a lineup
  // step owed.
  void ResetGiveAndGoState();
  void SetAllLevelCopies(int32_t Player::*field, int32_t value);
  // Fills the game modes' records with their stage sequences.
  void FillModeRecords();

  // The side games' frames.
  int PlayClonkit();
  // One frame of the Clonkit editor (arcade/clonkit/editor): tool 0 levels,
  // 1 track pieces; 1 to stay, 0 to leave.
  int RunClonkitEditor(const char* gridFile, int tool);
  int PlayVeloxa();
  // One Spindrel frame: null draws on the back buffer with the scenery and
  // the HUD; another surface takes a preview frame without them.
  int PlaySpindrel(Surface* surface);
  // The side games' starts that the start-game switch hands over to.
  int BuildVeloxaTrack();
  int LoadClonkitLevel(int keepNumber);
  // skipSetup 0 only from the start-game switch; levelUp 1 the next level.
  int NewSpindrelGame(int skipSetup, int levelUp);
  // Spindrel play: a new cradle, landing, the landing row and matches,
  // erasing, chains, removal and turning.
  void NewCradle();
  int LandCradle();
  int CountLandingMatches(int column, const Cradle* cradle, int* landingRow, int rowOnly);
  int ClearMatchedCradles();
  int SpreadChain();
  int RemoveCradle(int column, int row);
  int RotateCradle(Cradle* cradle, int finish, int force);
  // Spindrel colours and drawing.
  void ResetSpindrelColors();
  void CycleSpindrelColors();
  int DrawCradle(int x, int y, const Cradle* cradle, Surface* surface, int animate, int overlayMode);
  int DrawCradleTurn(const Cradle* cradle, int x, int y, Surface* surface);
  int DrawSpindrelBoard(Surface* surface, int animate);
  void DrawSpindrelHud();
  // The Spindrel computer player and the garbage fill.
  void Spindrel_BestColumn();
  int SteerCradle();
  int Spindrel_FillGarbage(int level);
  // The Spindrel start screen: 0 stay, 1 "play", 2 "exit".
  int RunSpindrelStartScreen();
  // The in-game options panel over the post-game score screen.
  int RunOptionsPanel();
  // Clonkit's token moves: tokens that bounce between bounds (the paddles),
  // and the ball with its contacts on the bricks (crush or splash).
  int Clonkit_MoveBalls(Player* tokens, int count, int minRow, int maxRow, int minColumn,
                        int maxColumn, int slide);
  int Clonkit_BallHitsBricks(Player* balls, int count, int minRow, int maxRow, int minColumn,
                             int maxColumn, Player* paddles, int paddleCount, int flag);

  // Moves the statistics card on to the next player: 0, 1, 2, 3, then all
  // players (-1); seats that do not play are passed over.
  void ChooseNextStatsPlayer();

 private:
  void SaveAndLeave();
  void StopSounds();
  void StepPauseOverlay();
  void StepPictureSettings();
  void StepPlayHotkeys();
  void StepBackgroundGuard();
  void StepStatsCard();
  void ContinueFromPause();
  // The frame of a Tumblix start: the type's rules, its set-up, its ghost
  // mode and its scroll state.
  void StartTumblixType(int type, int applyRules, int startKind, int keepSetup);
  void ApplyTypeValues(int type);
};

// The game object: players, seats, game modes and the game to start.
extern GameWorld gGameWorld;

// Lets go of the stored copy of the play state (SaveOrLoadLevelState): the
// run holds none until play is next left, as when the program started.
void ForgetStoredPlayState();

// The hotkeys' restart of the current game and the option pages' switch of
// the give-and-go rule, both on the game object.
void RestartCurrentGame(int applyRules);
void SetGiveNGoMode(int mode);

// State of the play step that lives for the whole run.
extern uint32_t gPlayFrozen;       // frozen under the picture settings
extern int32_t gPauseStatsCard;    // 1 or 2: the statistics card is shown
extern int32_t gPauseStatsPlayer;  // whose card: -1 all players, 0..3 a seat
extern uint32_t gPictureKeyCtrl;   // a level picture is reloaded with Ctrl held
extern uint32_t gGameOverPending;  // a game ended; the post-game screens take it
extern int32_t gSpeedLines;        // rows cleared that count towards speed increases
extern uint32_t gRaceFreshTrack;   // 1: the next restart of the race builds a fresh track

// The Tumblix frame's clocks and the camera's latches.
extern float gTurnStepAccumulator;
extern int32_t gTurnStepCounter;
extern float gNeverEndTimer;
extern int32_t gCamLatch, gCamDown, gCamFast;
extern float gCamDelay;
extern int32_t gModeLines;         // lines of the four players together, for game-mode goals
// The race's opponent: 0 a plain race, 1 a best-time entry, 2 the target time.
extern int32_t gRaceGhostMode;
