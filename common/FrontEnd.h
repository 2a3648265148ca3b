#pragma once
// The front-end object: the box-frame sets that outline menus and tables, the
// front end's four bitmap fonts, the score tables and statistics buffers, the
// menu-background state and the state of the menus that float over the games.
//
// Its member functions live with the screens they serve: the frame layouts,
// the escape menus and the exit popup here; the option tiles, the arena-camera
// panel and the controller pointer in options/; the pause statistics card in
// scores/, with the result screens (tables, statistics cards, the ranking
// of a result); the start-up art, the frame-rate panel, the getting-started
// panel, the menu background and the Spindrel quick menu in app/, which only
// the program's own floor calls.
#include <cstdint>

#include "common/DataFiles.h"
#include "common/FrameState.h"
#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/BoxFrames.h"
#include "engine/PlayerStats.h"

class Arena;
class LevelScenery;
class Player;

// The rest-and-turn timer of one title shape: the durations, the phase's
// start stamp and the latest stamp in ticks of the high-resolution counter;
// phase 0 rests, 1 turns; newPhase asks the next animated call to draw the
// phase's duration and stamp its start.
struct TitleShapeTimer {
  uint64_t restDuration = 0;
  uint64_t turnDuration = 0;
  uint64_t phaseStart = 0;
  uint64_t latestStamp = 0;
  uint32_t phase = 0;
  uint32_t newPhase = 1;
};

class FrontEnd {
 public:
  // Its members are built at compile time (kInStaticStorage), so the object
  // in static storage costs nothing until it is used; StartUp() then does
  // what needs the running program: the random first background step and the panels' sprite.
  enum StaticStorage { kInStaticStorage };
  constexpr explicit FrontEnd(StaticStorage) {}
  FrontEnd() : FrontEnd(kInStaticStorage) { StartUp(); }
  void StartUp();
  virtual ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  float padPointerSpeed[4] = {3.0f, 3.0f, 3.0f, 3.0f};  // controller pointer speed per player
  // The controller mapping's latches, per player: the "Keyset" binding, and
  // each of the 26 hotkey bindings (entries 11, 12, 14..37 in that order),
  // were active at the last test.
  uint8_t padToggleLatch[4] = {};
  uint8_t padHotkeyLatch[4][50] = {};
  // The magnifying pointer's lens: zoom Z (it shows Z + 20 screen pixels),
  // side L on screen, the centre's offset from the pointer image's corner,
  // and the tuning of the centre by pointer size (A, B, fx, fy).
  int32_t lensZoom = 0;
  int32_t lensSize = 0;
  int32_t lensOffsetX = 0, lensOffsetY = 0;
  int32_t lensTuneA = 11, lensTuneB = 7;
  float lensTuneFx = 0.51f, lensTuneFy = 0.468f;
  // The last lens image's screen rectangle (the redraw after the screen
  // filter blits it again) and the arrow keys' sub-pixel remainders.
  int32_t lensScreen[4] = {};
  float arrowRemainder[2] = {};
  uint32_t optionCount = 0;  // option records in use (169 after every build)
  BOB pauseButtonBob;  // the pause overlay's "continue" buttons, filled and drawn stretched
  BOB panelBob;  // one frame filled with the panel colour, drawn stretched to each panel (gPanelBob)
  // Ctrl+A's one flag: while it is set the arena-and-camera overlay runs over
  // every screen and the HUD is hidden; the overlay clears it when it closes.
  // The HUD knows it as arenaOptionsOpen, the front end's table as hudHidden.
  uint32_t arenaDetailOpen = 0;
  uint32_t& hudHidden = arenaDetailOpen;
  uint32_t& arenaOptionsOpen = arenaDetailOpen;
  // The arena filter's box of the arena-and-camera overlay: the picture
  // settings editor moves it, the overlay sets its height every frame.
  struct {
    int32_t x = 602, y = 10, width = 180, height = 105;
  } filterBox;
  uint32_t officialRules = 1;    // results go to the official banks (0: modified rules)
  uint32_t pointerHover = 0;     // what the pointer is over on a page: 0 nothing, 1 a control, 2 a slider
  uint32_t viewedRulesBank = 1;  // the bank the game-type score screen shows
  // The same word by the name the score screens know it: what closing the
  // game-type table gives back to officialRules (the main menu's "high
  // scores" takes the copy).
  uint32_t& savedOfficialRules = viewedRulesBank;

  // The menu background (the arena filling and emptying by itself).
  int32_t bgRow = 0, bgColumn = 0;
  int32_t bgRowStart = 0, bgColumnStart = 0;
  uint32_t bgFillOrder = 0;
  uint32_t bgPhase = 1;
  uint64_t bgStepInterval = 0;
  uint64_t bgLastStep = 0;
  float bgPauseTimer = 0.0f;
  float bgPauseLength = 100.0f;
  uint32_t bgNewTile = 1;
  int32_t bgTile = 1;

  // Racing name entry, the racing table of the current track, the new rank.
  int32_t racingEntryState = 0;
  int32_t trackSet = 0;
  int32_t& racingTableIndex = trackSet;  // the Veloxa track table the screens show
  int32_t racingNewRank = -1;
  // The state of the game-type and Spindrel score flow: 0 idle, 2 a name is
  // wanted, 1 the table frame retracts, 3 a row's statistics, 4 the card
  // frame retracts.
  uint32_t scoreEntryState = 0;
  int32_t highlightRow = -1;
  int32_t newEntryRank = 0;
  uint32_t resultsFinished = 0;  // the result screens of the last game are done
  // The same flag by the name the table screens know it: set when a table
  // has closed back to tableReturnScreen.
  uint32_t& scoreFlowDone = resultsFinished;
  uint32_t selectedGameType = 0;  // entry of the game list chosen by SelectGameType
  uint32_t selectedGameTypeCopies[2] = {};  // kept in step with it by SelectGameType
  // The first copy is the table of the game just selected, where closing the
  // game-type table takes the view back to.
  uint32_t& tableViewTarget = selectedGameTypeCopies[0];
  uint32_t miniTableIndex = 0;
  int32_t pageTextMode = 1;
  uint32_t pictureSettingsReturn = 1;  // screen the picture settings return to
  // The picture settings screen's three movable panels (picture, colour
  // blend, filter; entry 3 unused), the panel being dragged (-1 none), the
  // request to put them back at their places, and the preview's clone.
  int32_t panelTop[4] = {10, 350, 10, 310};
  int32_t panelLeft[4] = {10, 10, 602, 602};
  int32_t panelWidth[4] = {220, 220, 180, 180};
  int32_t panelHeight[4] = {193, 160, 200, 200};
  int32_t draggedPanel = 0;
  uint32_t resetSettingsLayout = 1;
  BOB previewBob;
  // The picture settings screen's frame (in scenery/editors/): always -1.
  int RunPictureSettings();
  int EditPictureSettings();
  // 1 while an escape menu or the main menu's exit box is open, -1 while its
  // outline retracts, 0 closed.
  int32_t inGameMenuOpen = 0;
  int32_t pokerStatsShown = 1;  // Plexorn poker's statistics table is drawn while 1
  uint32_t statsRequested = 0;  // the arena menu's "stats" was picked
  float uiScale = 1.0f;
  uint32_t fpsPanelShown = 0;  // the frames-per-second panel is drawn while nonzero
  int32_t fpsPanelX = 700;
  int32_t fpsPanelY = 25;
  int32_t pointerStyle = 0;
  uint32_t manualOpen = 0;
  int32_t manualPage = 0;  // page 1..13 of the manual, 0 while it closes
  uint32_t manualClosing = 0;    // 1 while the manual's frame retracts after a close
  int32_t manualShownPage = 0;   // the page whose text is drawn; follows manualPage
  uint32_t raceVersusRecord = 0;
  int32_t raceVersusPick = 0;  // the best-time entry raced against
  int32_t optionFilter = -1;

  // Sprites of the pointer art.
  BOB textBackdrop;  // 512 x 512 panel texture behind menu rows, panels and fly-outs
  // The seven title shapes: whole-shape sprites of the current block skin,
  // each with its rest-and-turn timer (the timers outlive the sprites).
  BOB titleShapes[7];
  TitleShapeTimer titleShapeTimers[7];
  BOB laserDotBob;
  BOB target1Bobs[3];
  BOB target4Bobs[4];
  BOB target5Bobs[2];
  BOB headingBarBob;
  BOB rowBarBob;
  BOB rowBarScaledBob;
  // The buttons of the table screens and statistics cards, on the target1
  // sprites (0..9 the rows, ten on the first sprite; 10 close; 11) and on
  // the four target4 sprites (12 next player, 13 bank toggle, 14 next, 15
  // previous).
  SpriteInstance tableButtons[16];
  SpriteInstance target5Sprites[20];  // ten on each sprite

  // The twelve frame sets and the names the screens know them by.
  static constexpr int kFrameSets = 12;
  BoxFrames frameSets[kFrameSets];
  BoxFrames& tableFrame = frameSets[0];
  BoxFrames& statsCardFrame = frameSets[1];
  BoxFrames& pauseFrame = frameSets[2];
  BoxFrames& menuFrame = frameSets[3];
  BoxFrames& cardTableFrame = frameSets[5];
  BoxFrames& menuBoxFrame = frameSets[6];
  BoxFrames& exitPopupFrame = frameSets[7];
  BoxFrames& manualFrame = frameSets[8];
  BoxFrames& pageFrame = frameSets[10];

  // The pictures of the table screens by the names the score screens know
  // them: the title bar, the row picture drawn stretched and the row
  // picture drawn at its own size.
  BOB& tableTitleBob = headingBarBob;
  BOB& tableRowBob = rowBarScaledBob;
  BOB& tableRowPlainBob = rowBarBob;
  // The same bars as the manual's title band and page area (textureStrip)
  // and topic column (textureRow).
  BOB& textureStrip = headingBarBob;
  BOB& textureRow = rowBarBob;

  DataFiles dataFiles;
  HighScoreEntry scoreTables[kHighScoreEntries] = {};
  HighScoreEntry pendingEntry = {};  // the result waiting for its name
  HighScoreEntry modifiedScoreTables[kHighScoreEntries] = {};
  HighScoreEntry racingScoreTables[kRacingHighScoreEntries] = {};
  HighScoreEntry scratchEntry = {};  // swaps two racing entries
  HighScoreEntry miniScoreTables[kMiniHighScoreEntries] = {};
  // The working copies of a statistics file (ten ranks of 2, 3 or 4
  // players), and the players' records the name entry writes into one.
  struct StatsFileBuffers {
    PlayerStatsRecord twoPlayers[20];
    PlayerStatsRecord threePlayers[30];
    PlayerStatsRecord fourPlayers[40];
  };
  StatsFileBuffers statsFileBuffers = {};
  PlayerStatsRecord stagedPlayerStats[4] = {};
  int32_t raceCategory = 0;

  // The score screens' state.
  uint32_t rawNumbers = 1;      // numbers drawn at their own positions and sizes
  float frontEndScale = 1.0f;   // scale of the table pictures and title shapes
  uint32_t tableMayClose = 0;   // the retracting table closes (else a card opens)
  uint32_t tableReturnScreen = 2;  // the screen a closed table goes back to
  uint32_t tableViewSwitchPending = 0;  // after the card, back to the played table and close
  uint32_t racingNameDone = 1;  // 0 while a qualified race waits for its name
  uint32_t racingKeepEntry = 0;
  int32_t racingKeptRank = -1;
  uint32_t statsReloadPending = 1;  // the player-stats view reads its file at its next opening

  // The front end's fonts; the first draws every menu label.
  static constexpr int kFonts = 4;
  BitmapFont fonts[kFonts];
  BitmapFont& font = fonts[0];
  // The card chooser's eight title images (slots 0..7), made by the card table.
  BitmapFont& listFont = fonts[3];
  // The manual's page title and lines, and its topic list.
  BitmapFont& pageFont = fonts[1];
  BitmapFont& topicFont = fonts[2];
  LevelScenery* levelScenery = nullptr;
  Arena* arena = nullptr;
  Player* player = nullptr;  // the front end's own shape, a copy of the first main shape
  uint32_t jukeboxOverlay = 0;     // the jukebox panel floats over the screens
  // Alt+F3's flag during play: the scoring details show over the screen and
  // the HUD draws nothing meanwhile (the front end's table: optionsPanelOpen).
  uint32_t scoringDetailsShown = 0;
  uint32_t& optionsPanelOpen = scoringDetailsShown;

  uint32_t gettingStartedOn = 0;
  uint32_t gettingStartedRestart = 0;  // start them over at their next opening
  uint32_t rankingNameEntry = 0;       // 1 while a ranking name is typed
  uint32_t pictureEditorClosedByEsc = 0;

  // Start-up art: the pointer sprites, the decoration sprites of the score,
  // statistics and manual screens, the panel texture, the frame sets' items
  // and edges and the fonts' glyphs.
  void LoadPointerArt();

  // Frame layouts (each returns 1).
  int LayoutTableFrame();
  int LayoutEscapeMenuFrame(int mode);
  int AnimateCardGameFrames(int mode);
  int LayoutManualFrame(int unused);
  int AnimateManualFrame(int unused);

  // The escape menus and the main menu's exit box (menuBoxFrame).
  int LayoutCardGameFrame(int mode);
  // Opens the arena games' menu (over a finished game) laid out anew, on
  // each way it opens: Esc there, the statistics card's close button, the
  // scoring details' "Exit". The frame of the menus keeps the layout of the
  // menu last open (a race's, a card table's) until then.
  void OpenArenaGamesMenu();
  // 1 nothing picked; else the code of the picked row.
  int RunEscapeMenu(int kind);
  // Plexorn poker (tablegames/): the banner of the newest hand, the
  // statistics table while pokerStatsShown, and the score, which it returns.
  int ShowPokerHands(const int32_t* counts);
  int AnimateSubmenuFrame(int unused);
  // The exit popup at the pointer: 1 pending, 0 confirmed, 2 cancelled.
  int LayoutExitPopupFrame();
  int DrawExitQuorvelButton();
  int AnimateExitPopupFrame();
  // The Spindrel screen's menu: 1 nothing, 2 main menu, 3 restart, 4 resume.
  int RunQuickMenu();

  // The title shapes (scores/): built from the skin's shape files (flag 1)
  // or as clones of the Arena's whole-shape sprites (0), released, and one
  // shape drawn (animated by its rest-and-turn timer unless animate is 0).
  int SetUpTitleShapes(int build);
  void ReleaseTitleShapes();
  int AnimateTitleShape(int shape, int x, int y, int size, int unused, int animate);

  // Game-mode rankings (scores/): one player's scoring of the game just
  // ended staged for a ranking entry (returns 1); the rank 0..9 that a team
  // total (the summed scoring's total score) reaches in the table the game
  // mode plays, or -1; and the staged scoring inserted at a rank, the entries
  // below moving down and the last one dropped, with the name left empty.
  int StageRankingRecord(ScoringDetails scoring, int player);
  int FindRankingPosition(ScoringDetails scoring, int32_t unused);
  void InsertRankingEntry(int rank);

  // The menu background: the arena fills itself cell by cell with one block,
  // rests, and empties again one burst cell a frame. One frame; arg 0 draws
  // the level scenery first, a positive arg lets the clearing start without
  // the rest.
  void RunMenuBackground(int arg);
  // Places the block that is due (one per step interval); the argument is
  // not used. Returns 1.
  int StepMenuBackground(int unused);


  // Rebuilds the option tiles before play is left for the options.
  void BuildOptionTiles();
  // Lays out the pause screen's box frame.
  void LayoutPauseFrame();
  // Draws the pause statistics card of one record (player -1 = all players);
  // returns the card's new state: 2 asks for the next player, 1 stays.
  int DrawPauseStats(PlayerStatsRecord stats, int player);

  // Results into the score tables (scores/): the rank 0..9 a result takes in
  // the game-type table just played (in the bank of officialRules), the
  // Spindrel table or the Veloxa track table, or -1.
  int QualifyGameTypeResult(PlayerStatsRecord result, int32_t unused);
  int QualifyMiniResult(PlayerStatsRecord result);
  int QualifyRacingResult(PlayerStatsRecord result);
  // A kept racing entry that got faster climbs past slower ones; its rank.
  int BubbleRacingEntry(int rank, int rankAbove, int skip);
  // Entries 8 down to rank move one place down (the old tenth is lost).
  void ShiftGameTypeTable(int rank);
  void ShiftMiniTable(int rank);
  void ShiftRacingTable(int rank);
  // One frame of a name entry at a rank: typing, drawing, and on Return the
  // entry stored and its bank written.
  int EnterGameTypeName(int rank);
  int EnterMiniName(int rank);
  int EnterRacingName(int rank);
  int EnterRacingNameShifted();

  // The table screens (one frame each) and the row backdrop (mode 0 table,
  // 1 statistics card).
  int ShowRacingTable();
  void ShowMiniTable(int32_t hidden);
  void ShowGameTypeTable(int32_t unused);
  void DrawHighScoreRows(int mode);
  // The title and column headings as text images (0 game types, 1 Veloxa
  // tracks, 2 Spindrel tables), and the closing of the table frames (0 the
  // table closes, else the card closes).
  void DrawTableHeadings(int mode);
  void AnimateTableFrames(int mode);

  // The statistics cards: one record (player 0..3, -1 totals; interactive
  // shows the heading and lets the buttons act): -1 nothing, 0 closed, -2
  // next player. The card of a table row, and the per-player view of the
  // game types with a statistics file.
  int DrawPlayerStatsPanels(PlayerStatsRecord stats, int player, uint32_t interactive);
  void DrawEntryStatsCard(int row);
  int ShowPlayerStats(int row);

  // The game-mode ranking name entry (rank 0..9).
  void EnterRankingName(int rank);

  // The arena-and-camera overlay over the screen, while arenaDetailOpen is set.
  int RunArenaCameraOptions();
  // While it is open, a fresh Esc, the controller's Esc or both buttons
  // close it and are used up there (UseUpPress): true when it closed. The
  // frame asks before any screen runs, so the screen under it never takes
  // the same press.
  bool TakeArenaCameraClose();
  // The score overlays of play: one player's scoring details (player 0..3,
  // 4 the totals) while scoringDetailsShown is set, and the game-mode
  // rankings while gModeRankingsShown is set.
  int ShowScoringDetails(ScoringDetails details, int player);
  int ShowModeRankings();
  // The presses that close them, taken as TakeArenaCameraClose takes its
  // own: a fresh Esc or the controller's Esc (for the rankings also F3
  // without Ctrl). True when the overlay closed.
  bool TakeScoringDetailsClose();
  bool TakeModeRankingsClose();

  // Draws and drags the frames-per-second panel.
  void DrawFpsPanel();
  // Controller bindings onto the front end's actions; the controller pointer.
  void MapControllerInput();
  int RunControllerPointer(int flag);
  // The manual over the main menu or the race: the frame's driver, the
  // panels, page counter and page turning, and the topics with the page text
  // (each takes an ignored argument and returns 1).
  int RunManual(int unused);
  // While the manual is open and grown, a fresh Esc or the controller's Esc
  // closes it and is used up there, as TakeArenaCameraClose takes its own.
  bool TakeManualClose();
  int DrawManualPageCounter(int unused);
  int DrawManualTopic(int unused);
  SpriteInstance closeMark;
  SpriteInstance nextArrow;
  SpriteInstance previousArrow;
  // The getting-started tutorial panel over the screen.
  int ShowGettingStarted(int gameType);

  // A panel on the back buffer with the current blit method, the texture at
  // alpha 10 and its border (alpha 255 for border mode 0, else the panel's).
  int DrawPanel(int x, int y, int width, int height, uint16_t fill, uint16_t border, int alpha,
                int borderMode);

  // Shutdown: the work and title sprites, two frame sets' items and the
  // font's text images; then the remaining sprites.
  int ReleaseSurfaces();
  void ReleaseSprites();
};

// The controller pointer's lens mask and pointer image, the pointer drawn
// from the image, and the lens surface it makes on its first run.
extern BOB gPadPointerBob;
extern BOB gPadPointerBigBob;
extern SpriteInstance gPointerSprite;
extern Surface* gPadPointerLens;

// The front-end object, built with the program's other large static objects.
extern FrontEnd gFrontEnd;
