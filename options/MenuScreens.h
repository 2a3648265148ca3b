#pragma once
// The screens object: option pages, controller pages, choosers and the main
// menu share its state, keysets and text buffers.
#include <cstddef>
#include <cstdint>

#include "common/DataFiles.h"
#include "engine/Binding.h"
#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/BoxFrames.h"
#include "engine/ColorMath.h"
#include "options/controls/Keyset.h"

class Arena;
class FrontEnd;
class LevelScenery;
class Player;
class PlayerSeat;

// What the pages write under the pointer where a text once turned white: the
// option pages lie on the pale sheet of the options backdrop, on which white
// would vanish, so such a text turns a deep navy (a COLORREF; the bar under
// a link takes the same colour in RGB 5:6:5).
constexpr uint32_t kPageHoverText = 0x00601000;
constexpr uint16_t kPageHoverBar = 0x008C;

// Sources the key capture accepts (MenuScreens::captureMode).
enum CaptureMode : int32_t {
  CaptureKeysAndControllers = 0,
  CaptureKeysAndMouse = 1,
  CaptureKeysAndControllers2 = 2,
  CaptureEverything = 10,
};

// What a binding cell hands back.
struct BindingCell {
  int32_t colourFlag = 1;
  char text[128] = {};
};

class MenuScreens {
 public:
  // Its members are built at compile time (kInStaticStorage), so the object
  // in static storage costs nothing until it is used; StartUp() then does
  // what needs the running program: the controller pointer's size.
  enum StaticStorage { kInStaticStorage };
  constexpr explicit MenuScreens(StaticStorage) {}
  MenuScreens() : MenuScreens(kInStaticStorage) { StartUp(); }
  void StartUp();
  virtual ~MenuScreens() = default;
  MenuScreens(const MenuScreens&) = delete;
  MenuScreens& operator=(const MenuScreens&) = delete;

  uint32_t hotkeyAssignMode = 0;  // the joystick hotkey page was opened from the controller page
  int32_t colorPageMode = 0;      // 0 arena blends, 1 player colours, 2 particle tuning
  int32_t colorPreviewSkin = 0;   // block sprite tiled over the player colour swatches
  uint32_t hoverFlag = 0;         // 0 nothing, 1 over a control, 2 over a slider
  DataFiles dataFiles;
  LevelScenery* levelScenery = nullptr;
  int32_t hoveredPlayerBox = -1;  // player box under the pointer on the players page
  uint32_t gOptionGroupSelected[20] = {};  // group selection of the options browser
  int32_t workshopList = 0;
  int32_t ultimateBank = 0;
  int32_t linesBank = 0;
  int32_t timeBank = 0;
  int32_t captureRow = 0;      // armed binding row
  int32_t captureColumn = -1;  // armed alternate column, -1 none
  PlayerSeat* playerControls[4] = {};
  PlayerSeat* inlineSeats = nullptr;  // four seats in a row
  FrontEnd* frontEnd = nullptr;
  Player* players[4] = {};
  Arena* arena = nullptr;
  BitmapFont bitmapFont;  // holds the twenty main-menu label images (slots 0..19)
  uint32_t mainMenuWords[2] = {1, 1};
  uint32_t fontRebuildPending = 1;
  int32_t controlsPlayer = 0;  // player 0..3 the controller page shows
  int32_t captureMode = CaptureKeysAndControllers;
  uint32_t windowedFlag = 0;
  uint32_t startWord = 0;
  int32_t optionsReturnScreen = 2;  // the screen the options' usual exits return to
  int32_t optionsArenaOrigin[2] = {510, 20};
  int32_t cardGameChoice = 0;
  int32_t previewShapesState = 0;  // 0 not made, 1 made, -99 to be made again
  int32_t previewShapeSelected = 0;
  Keyset keysets[kKeysetCount] = {};
  BoxFrames boxFrames;
  char inputNameText[128] = {};

  // Screen art: the option pages' backdrop, the main menu's backdrop and its
  // two-frame marker (cross, bulb).
  BOB optionsBackdrop;
  BOB backgroundBob;
  BOB markerBob;

  // Names of the games, game types, challenges, Quorvels, tracks, card games
  // and help topics, filled once at start-up.
  static constexpr int kNameEntries = 205;
  static constexpr int kNameLength = 50;
  char nameTable[kNameEntries][kNameLength] = {};
  // Short game-type names, entries 50 bytes apart; 0..5 are the Spindrel
  // modes of its start screen.
  static constexpr int kShortNameEntries = 16;
  char gameTypeShortNames[kShortNameEntries][kNameLength] = {
      "beginner", "clean up", "upto2", "spindrel", "the masters", "time bandits"};
  char dominoNames[7][kNameLength] = {};
  char dominoDescriptions[7][1000] = {};
  int32_t raceItems[44] = {};  // race item of each race-list slot
  int32_t chooserSelection = 0;
  int32_t lastGameType = 0;
  int32_t dominoRules = 0, dominoBoneyard = 0, dominoStartingBones = 0, dominoPlayers = 0,
          dominoNewGame = 0;

  // The main menu.
  int32_t hoveredItem = -1;   // label image under the pointer, -1 none
  int32_t clonkitPanel = 0;   // 0 closed, 1 panel, 2..4 name entry of slot 0..2, 20 split times
  float targetTotals[3] = {};
  BOB slotIcons;  // frame 0 the delete icon, frame 1 the target icon of a tournament slot

  // The option pages' art (ZelArt/Options), made once at start-up.
  BOB pageButtons[40];        // toggles, player-column buttons, Back (32) and the tab hit areas
  BOB backBarGlow;            // the glow along the Back bar's rim, a frame for each of its frames
  BOB tabColumnArt;           // the tab column, 176 x 440 at (5, 5)
  BOB exitLabelsArt;          // the exit labels, 100 x 110 at (410, 488)
  BOB gameOptionsLabels[3];   // three op2_b2 labels of the game options screen
  BOB skinButton;             // the block-skin button, 120 x 18 at (245, 577)
  // The colour page's op2_b1a buttons: toggles 33, 34, 36, 37, 38, 40, the
  // type button (42), the mode button (45) and slot 48.
  BOB colourButtons[9];
  BOB colourArt, spectrumArt, blendArt, colourArrayArt;
  BOB soundArt;               // the sound page's backdrop, 290 x 565 at (210, 4)
  BOB extrasSwitches[3];      // the sound page's switches 0, 7 and 8
  BOB cameraArt;              // 290 x 168 at (225, 390)
  BOB cameraToggles[2];       // follow (240, 265) and lock (240, 325)
  BOB computerArt;            // 300 x 550 at (210, 5)
  BOB arrows[4];              // left and right arrow, then a clone of each
  BOB playerTags[5];          // 16 x 16 seat tags
  BOB previewShapes[7];       // clones of the arena's whole-shape sprites
  BOB ghostSprites[4];        // six-frame ghost-mode rows, 70 x 20 at y 20, 20, 19, 19
  BOB shapeFrame;             // 125 x 100 frame around the preview shape
  uint8_t lineupSizeDragged = 0;     // the cheats page's bag-size slider moved
  uint8_t lineupReshuffleDragged = 0;

  // The option pages' art, made with the rest of LoadOptionsArt, and its
  // release.
  void LoadOptionPageArt();
  void ReleaseOptionPageArt();

  // The options screen: one frame of the hub (1 while it goes on), its page
  // frame, the sound page's controls, and the pages it runs.
  int RunOptionsScreen();
  void DrawPageFrame();
  void RunPageButtons();
  void RunPageHandlerA();
  void RunSoundPage();
  void RunComputerPlayerPage();
  void RunCameraPage();
  void RunPlayersPage();
  int RunGameOptionsPage();
  void RunCheatsPage(int unused);
  // The options browser (screen 41): one frame; always 1.
  int RunOptionsBrowser();
  // The colour page (ScreenShapeColorOptions): the hub's drawing and its
  // controls (lock: a colour is carried, the tiles ignore the mouse), the
  // palette strip's drops and deletes, the strip's drawing, and the particle
  // tuning panel of mode 2.
  void RunColorPage();
  int RunShapeColorPage(int lock);
  void RunColorPickerPage();
  void DrawShapePreviewColors(Emitter* emitter, Surface* surface);
  void RunParticleTuningPanel();
  // The Back of the computer-player, camera and colour pages.
  void CommonBackStep();
  // The Back bar at its place and frame: the bar solid, the glow along its
  // rim pulsing over it and its label written on it, so that the label
  // reads however far the pulse has faded.
  void DrawBackBar();
  // The game options page's player columns and the seat helpers they use.
  void RunPlayerColumns();
  void SetSeat(int player, bool computer, bool active);
  void RecountSeats();
  void ClearSeatShape(int seat);
  // Destroys the seven preview shapes (the hub, leaving the screen).
  void DestroyPreviewShapes();

  // The arrows and slot icons, made once at start-up.
  void LoadOptionsArt();
  // Shutdown: the label images and the sprites of LoadOptionsArt; then the
  // screen art, the block graphics and the level.
  void ReleaseArtSprites();
  void ReleaseArt();
  // The screen art in two parts (backdrop: the option pages' backdrop;
  // selector: the main menu's backdrop, the panel texture and the marker).
  void LoadScreenArt(int backdrop, int selector);
  void FreeScreenArt(int backdrop, int selector);
  // Prepares the label font once (while fontRebuildPending is set).
  void SetUpTextFont();
  // The name tables and the twenty main-menu label images (mode -1).
  void BuildGameTypeNames(int mode);
  // Moves the chooser's selection to the selected game (-1 where the list
  // has no line for it); returns 1.
  int SyncChooserToGameType();
  // A click on a line of the game-type list (position in the list of the
  // menu's mode) selects and starts its game; returns 1.
  int OnChooserPick(int position);
  // The card-games chooser (state 30): 1 nothing happened, -1 an entry was
  // clicked (the preview is made anew), -3 play, -2 exit.
  int RunCardChooser();
  // A pick of the card chooser's list: the game to play and the table
  // frame it is entered with. Returns 1.
  int OnCardChooserPick(int item, int force);
  // The dominoes set-up (state 130): the variant, players and starting
  // bones for the dominoes game; returns 1. A click on the numbers steps
  // them within the variant's range.
  int RunDominoesSetup();
  void StepDominoPlayers();
  void StepDominoBones();
  // The post-game score screen (state 28): the table of the game type just
  // played, the game-type chooser list, "play", "demo" and "exit".
  void ShowHighScoreScreen();

  // The main menu and the tools menu.
  void RunMainMenu();
  // The instructions page (screen 31), one frame.
  void ShowInstructions();
  void UpdateMainMenuHover();
  void RunMainMenuButtons();
  int RunToolsMenu();
  // The music and display options screen (35): one frame; leaves by "exit".
  int RunMusicOptions();
  // The high scores and statistics browser (screens 36 and 10; it acts
  // only on 36).
  void ShowHighScoresAndStats();
  int StartGameModeFromTable(int mode, int argument);
  // The Clonkit panel of the main menu and its parts.
  void RunClonkitPanel();
  void RunTournamentSlots();
  void RunNameEntry();
  void RunSplitTimeList();
  // Each slot's target time: the chosen run's split times over the levels
  // the slot has done.
  void ComputeTargetTotals();
  // Starts Clonkit with a block style; a run from the panel picks its style.
  void StartClonkit(int style);
  void StartClonkitRun();
  void SetSecondRacerFlag();
  // The race pick: a click (or `force`) on a race item makes that track's
  // race the game to start, with the chooser at `index` of its page; returns 1.
  int StartRace(int item, int index, int force, int category);
  // The race chooser (state 29): -1 nothing, -2 exit, -3 start again on a
  // new track, 0..9 race against that row of the track's best times.
  int RunRaceMenu();

  // The default keysets: arrows and space (0), the left stick and button 1 of
  // controller slot 0 (1), the mouse and keypad Enter (2), W, S, A, D and left
  // Shift (3); the race keysets 11 and 12 as 0 and 3. Only alternate 0 of the
  // first five entries and the style tags are written.
  void SetDefaultKeys();
  // toKeyset 0: the keyset's code, device and slot words into the player's
  // seat; otherwise the seat's into the keyset. The flag words stay. Returns 0.
  int32_t CopyKeysetBindings(Keyset* keyset, int32_t player, int32_t toKeyset);
  // Keysets 0..n-1 into the seats of players 0..n-1 (n = human seats, at most
  // 4), whole bindings, and each seat's rumble slot from its controller
  // bindings.
  void ApplyKeysets();
  // The keysets of the last-run record: read (each checked binding by
  // binding, a short record leaves the rest as they are) and written.
  void RestoreKeysets(const uint8_t* record, size_t size);
  void StoreKeysets(uint8_t* record, size_t size) const;

  // The controller and keyset page (state 5) and the joystick hotkey page
  // (state 44): one frame each; they leave by writing the screen state.
  void RunControllerPage();
  int RunJoystickHotkeyPage();

  // One capture attempt for the armed cell: 1 when an input was stored.
  int32_t CaptureInput(Binding* binding, int32_t row);
  // After a mouse capture: 1 accept, 0 refuse.
  int32_t ResolveMouseBinding(Binding* binding, int32_t row);
  // The display name of a binding, into inputNameText.
  void InputName(Binding binding);
  // One cell of the binding pages: draws it (unless noDraw) and hands back
  // its colour flag (1 normal, 0 an always-active hotkey) and its text.
  void DrawBindingCell(BindingCell* result, int32_t row, int32_t column, int32_t x, int32_t y,
                       int32_t noDraw);
};

// The screens object.
extern MenuScreens gMenuScreens;

// The effect switches of the sound options (1 = on): 0 background, 1 laugh,
// 2 slide, 3 wrap around, 4 landing, 5 spinning, 6 line, 7 game over.
extern uint32_t gSoundEffectOn[8];

// The game options page's preview shape rests and turns on random timers:
// 1 while it turns, 1 when a new phase starts, the two phase lengths (ms)
// and the tick the phase started.
extern uint32_t gPreviewSpinOn, gPreviewPhaseStart;
extern uint32_t gPreviewSpinTime, gPreviewRestTime, gPreviewPhaseTick;

// The two 27 x 13 arrows of the value controls: 0 increase, 1 decrease.
extern BOB gArrowBobs[2];
// The arrows' cell in the options art: where a screen places an arrow, this
// box is drawn once the art is loaded, and pressed.
constexpr int kArrowWidth = 27, kArrowHeight = 13;

// Names by list entry for the score screens: the game types, challenges and
// Quorvels (0..55), short track names (56..65) and Spindrel games (66..70).
extern char gGameTypeNames[71][50];

// The main menu's activity timer (frame units; the menu counts as in use
// while it is above 0) and the controller pointer's motion flag.
extern float gMenuActivityTimer;
extern uint32_t gPadPointerMoved;
// 1 while the options hub or the in-game options panel draws in this frame;
// the HUD, the arena-and-camera page and the frame clear it.
extern uint32_t gOptionsDrawn;
// What moved the pointer: 1 a game controller, 2 the space bar standing in
// for mouse button 0, 0 neither. The HUD reads it as pointer activity and
// clears it.
extern int32_t gPointerActivity;
// The game-type chooser opens on its challenges (1) or its game types (0).
extern uint32_t gChooserShowsChallenges;
// The tournament run: the slot played or named, a run started, the length
// of the name typed and the letter-key latch of the name entry.
extern int32_t gTournamentSlot;
extern uint32_t gTournamentOn;
extern int32_t gTournamentNameLength;
extern uint32_t gLetterKeyReady;

// The card chooser's state between frames: the highlighted entry, the flag
// that starts it over at the first entry and the list page (-1 the ten card
// games, 0 and up pages of the Cardforge games the start-up scan found).
extern int32_t gCardChooserSelection;
extern uint32_t gCardChooserReset;
extern int32_t gCardforgePage;
// The dominoes set-up's highlighted variant (0..6) and the flag that brings
// it back to the block game's defaults on its next frame.
extern int32_t gDominoVariant;
extern uint32_t gDominoesSetupReset;
