// The screen dispatch: the fixed chain of screen blocks that the frame runs.
// Each block tests the state at the moment it is reached, so a block that
// changes the state lets the later blocks run for the new state in this same
// frame; an earlier block runs from the next frame.
#include "app/ScreenDispatch.h"

#include <algorithm>
#include <cstdlib>

#include "app/AfterGameScreens.h"
#include "app/ClonkitScreen.h"
#include "app/EndOfGameMenu.h"
#include "app/HelpPages.h"
#include "app/RacePick.h"
#include "app/RaceScreens.h"
#include "app/RunFrame.h"
#include "app/ScreenPress.h"
#include "app/SideGameScreens.h"
#include "app/Statics.h"
#include "arcade/Tournament.h"
#include "common/AssetScans.h"
#include "tablegames/CardforgeSelect.h"
#include "tablegames/cardforge/CardforgePlayer.h"
#include "arcade/clonkit/Clonkit.h"
#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "scenery/Backdrop.h"
#include "scenery/LevelScenery.h"
#include "common/FrontEnd.h"
#include "common/LevelTables.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "platform/Random.h"
#include "scenery/editors/GridEditor.h"
#include "scenery/effects/ParticleSettingsScreen.h"
#include "scores/ModeRankings.h"
#include "scores/SessionTotals.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/QuickStart.h"

uint32_t gEditorSelector = 0;
int32_t gQuickGameCategory = -1;
uint32_t& gPostGameView = gOptionsPanelShown;
uint32_t gCheckersPhase = 0, gSpindrelPhase = 0;
uint32_t gRebuildCardPreview = 1;
uint32_t gQuickStartChecked = 0;
Surface* gCardPreviewSurface = nullptr;

namespace {

uint32_t& State() { return gArena.screenState; }

// The state as the next block of the chain tests it. A block that moved to
// another screen while a button was down has used that press up: the
// blocks after it see the buttons up.
uint32_t Now() {
  WatchScreenChange();
  return State();
}

// A frame of the Cardforge player; its "edit card game" opens the editors
// hub on the Cardforge editor.
int PlayCardforge() {
  const int result = gCardTable.PlayCardforgeGame(0);
  if (gCardforgeEditRequest) {
    gCardforgeEditRequest = 0;
    gEditorSelector = 5;
  }
  return result;
}

// A card game's frame: 0 when the game is over.
int PlayCardGame(uint32_t value) {
  if (value == ScreenBlackjack) return gCardTable.PlayBlackjack(0);
  if (value == ScreenPlexornPoker) {
    gLevelScenery.Render(1, 0);
    return gCardTable.PlayPlexornPoker(0);
  }
  // The classic games are played over the menu background.
  int (CardTable::*classic)(int32_t) = nullptr;
  if (value == ScreenGolf) classic = &CardTable::PlayGolf;
  if (value == ScreenBlackHole) classic = &CardTable::PlayBlackHole;
  if (value == ScreenPyramid) classic = &CardTable::PlayPyramid;
  if (value == ScreenSolitary) classic = &CardTable::PlaySolitary;
  if (value == ScreenCalculation) classic = &CardTable::PlayCalculation;
  if (value == ScreenSpades) classic = &CardTable::PlaySpades;
  if (value == ScreenAcesHigh) classic = &CardTable::PlayAcesHigh;
  if (classic) {
    DrawBobAlpha(&gMenuScreens.backgroundBob, gBackBuffer, 0, 1, 0);
    return (gCardTable.*classic)(0);
  }
  if (value == ScreenCardforgePlay) return PlayCardforge();
  if (value == ScreenGinRummy) return gCardTable.PlayGinRummy(0);
  return 0;  // a card screen not in the list: the game is over
}

// Card games: a finished game goes back to the card-games menu when it was
// started from there, else to the main menu.
void CardGameBlock(uint32_t value, bool transitionTo26) {
  const int result = PlayCardGame(value);
  if (result == 0) {
    if (gFromCardMenu == 1) {
      gFromCardMenu = 0;
      State() = ScreenCardGames;
    } else {
      State() = ScreenMainMenu;
    }
    StartRandomTransition();
  } else if (State() != value && (transitionTo26 || State() != ScreenEditors)) {
    StartRandomTransition();
  }
}

// The card-games menu: the chooser beside the preview of the game picked.
int gCardMenuResult = 0;

Surface* NewPreviewSurface() {
  Surface* s = CreateOffscreenSurface(static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale),
                                      kSystemMemory, 0xF81F);
  if (s) FillSurface(s, 0, nullptr);
  return s;
}

void CardGamesMenuBlock() {
  gFromCardMenu = 0;
  if (gRebuildCardPreview) {
    gFrontEnd.LayoutEscapeMenuFrame(1);
    ReleaseSurface(gCardPreviewSurface);
    gCardPreviewSurface = NewPreviewSurface();
    gCardTable.RenderGamePreview(ScreenSpades, gCardPreviewSurface);
    gMenuScreens.cardGameChoice = ScreenSpades;
    gRebuildCardPreview = 0;
  }
  if (gCardMenuResult == -1) {
    ReleaseSurface(gCardPreviewSurface);
    gCardPreviewSurface = NewPreviewSurface();
    gCardTable.RenderGamePreview(gMenuScreens.cardGameChoice, gCardPreviewSurface);
  }
  gCardMenuResult = gMenuScreens.RunCardChooser();
  if (gCardPreviewSurface) {
    const Rect dst{static_cast<int>(340 * gUiScale), static_cast<int>(55 * gUiScale),
                   static_cast<int>(740 * gUiScale), static_cast<int>(355 * gUiScale)};
    const Rect src{0, 0, gCardPreviewSurface->Width(), gCardPreviewSurface->Height()};
    BlitSurfaceAlpha(gCardPreviewSurface, gBackBuffer, dst, src, 1, 0, 1.0f);
    NoteControl("preview", "", dst);
  }
  if (gCardMenuResult == -2 || gCardMenuResult == -3) {
    gRebuildCardPreview = 1;
    gCardMenuResult = 0;
    ReleaseSurface(gCardPreviewSurface);
    gCardPreviewSurface = nullptr;
    // A game started from this menu goes back to it when it ends.
    if (State() != ScreenMainMenu) gFromCardMenu = 1;
  }
  if (State() != ScreenCardGames) StartRandomTransition();
}

bool MovedTo(uint32_t a, uint32_t b, uint32_t c) {
  const uint32_t s = State();
  return s == a || s == b || s == c;
}

void TumblixPlayBlock() {
  // A quick game has no level scenery: its own backdrop goes behind the
  // arena (a loaded level's scenery, drawn by the play step, covers it).
  if (gQuickTumblixSeats > 0) DrawQuickBackdrop();
  if (gFrameClockValid) {
    gArena.originX = gLevelScenery.arenaScreenX;  // "Game Arena X-Position"
    gArenaStepped = 1;
    gGameWorld.playLeft = 0;  // the game is played, not running behind a screen
    // What the screen filter is to show unfiltered is drawn after it.
    gArenaFilterPass = 1;
    gGameWorld.StepPlayScreen();
    gArenaFilterPass = 0;
    SumSessionStats();
    SumSessionScoring();
    // The HUD, unless the jukebox's song search is open over the game or
    // play has just moved to the picture settings.
    if ((gSongListOpen == 0 || !gFrontEnd.jukeboxOverlay) && State() != ScreenPictureSettings) {
      gGameWorld.CopyNextShapeToPanels(gSessionScoring);
      gGameWorld.RunHud();
    }
    // The game modes' goals count the lines of all players together.
    gModeLines = gSessionStats.totalLines;
    // A game the computer plays for seat 0 is shown without ranking.
    if (gGameWorld.seats[0] && gGameWorld.seats[0]->computer) gResultsMayRank = 0;
  }
  if (MovedTo(ScreenMainMenu, ScreenGameOptions, ScreenControlOptions)) StartRandomTransition();
}

int S(int v) { return static_cast<int>(v * gUiScale); }

// The picture settings over the level and the game, which goes on under
// them (but for the race). Esc back to a screen other than play is taken
// here; the play step takes it back to play, and the "Exit " button and F4.
void PictureSettingsBlock() {
  if (gQuickTumblixSeats > 0) DrawQuickBackdrop();
  gLevelScenery.Render(1, 0);
  gFrontEnd.RunPictureSettings();
  if (gGameWorld.gameTypeToStart != 17) gGameWorld.StepPlayScreen();
  if (State() == ScreenPictureSettings && gFrontEnd.pictureSettingsReturn != ScreenTumblixPlay &&
      ((gKeyState[0x01] && gEscReady) || gPadEscape)) {
    State() = gFrontEnd.pictureSettingsReturn;
    gEscReady = 0;
    gPadEscape = 0;
  }
}

// The paused game (and the level editor over it while that is open); with
// the in-game menu open, the name of the game type, the score and lines so
// far and the level's preview beside the menu.
void LevelEditorBlock() {
  if (gFrontEnd.inGameMenuOpen == 0) {
    if (gQuickTumblixSeats > 0) DrawQuickBackdrop();
    gLevelScenery.Render(1, 0);
    gGameWorld.StepPlayScreen();
    gGameWorld.CopyNextShapeToPanels(gSessionScoring);
    gGameWorld.RunHud();
    if (gLevelEditorOpen == 1) gGameWorld.RunLevelEditor(1);
  } else {
    gGameWorld.StepPlayScreen();
    BitmapFont& font = gFrontEnd.font;
    const int selection = std::clamp(gMenuScreens.chooserSelection, 0, MenuScreens::kNameEntries - 1);
    const char* name = gMenuScreens.nameTable[selection];
    font.DrawText(name, S(270) + (S(520) - font.MeasureText(name, S(40))) / 2, S(10), S(40), 1, 1, 0);
    if (gFrontEnd.gettingStartedOn != 1) {
      font.DrawText("score", S(380), S(480), S(30), 1, 1, 0);
      font.DrawText("lines", S(580), S(480), S(30), 1, 1, 0);
      font.DrawNumber(gSessionStats.totalScore, S(385), S(520), S(30), 1);
      font.DrawNumber(gSessionStats.totalLines, S(585), S(520), S(30), 1);
    }
    gLevelScenery.DrawPreview(S(270), S(60), S(520), S(390), 1, 1, 1);
  }
  if (MovedTo(ScreenMainMenu, ScreenGameOptions, ScreenControlOptions)) StartRandomTransition();
}

// How to play: game mode 9 plays the game types one after another behind
// the panel of the stage's game type. Esc goes back to the main menu, where
// the controller pointer is on again as on every menu.
void HowToPlayBlock() {
  gGameWorld.playLeft = 1;
  if (gGameWorld.scrollState == 1) gLevelScenery.Render(0, nullptr);
  gArena.settings->activeSpeed = 1.0f;
  gGameWorld.StepPlayScreen();
  gFrontEnd.ShowGettingStarted(CurrentStageGameType());
  if ((gKeyState[0x01] && gEscReady) || gPadEscape) {
    gEscReady = 0;
    gPadEscape = 0;
    State() = ScreenMainMenu;
    gGameWorld.SelectGameType(34, 3);
    gPadPointerActive = 1;
  }
}

// The grid editor (9), which nothing in the game enters: Esc returns to
// the main menu.
void GridEditorBlock() {
  RunGridEditor();
  if (gKeyState[0x01] && gEscReady) {
    gEscReady = 0;
    ReturnToMainMenu();
  }
}

void MainMenuBlock() {
  // Back on the menus the pointer shows again (the how-to-play screen and
  // the side games turn it off).
  gPadPointerActive = 1;
  StopEffectChannels();
  gScreenRect = Rect{0, 0, static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale)};
  gArena.originX = 260;
  gArena.originY = 20;
  // PEXMORA_QUICK_TUMBLIX=n starts a Tumblix game for n players at once
  // (demos, screenshots).
  if (!gQuickStartChecked) {
    gQuickStartChecked = 1;
    if (const char* seats = std::getenv("PEXMORA_QUICK_TUMBLIX")) {
      StartQuickTumblix(std::atoi(seats));
      State() = ScreenTumblixPlay;
      return;
    }
    // PEXMORA_GRID_EDITOR=1 opens the grid editor (a developer's tool).
    if (const char* grid = std::getenv("PEXMORA_GRID_EDITOR"); grid && std::atoi(grid) == 1) {
      State() = ScreenGridEditor;
      return;
    }
  }
  gMenuScreens.RunMainMenu();
  if (gFrontEnd.manualOpen == 1) gFrontEnd.RunManual(-1);
  const uint32_t s = State();
  if (s != ScreenMainMenu && s != ScreenRankingEntry && s != ScreenQuickGame &&
      s != ScreenToolsMenu) {
    StartRandomTransition();
  }
}

bool IsOptionPage(uint32_t s) {
  switch (s) {
    case ScreenJoystickHotkeys: case ScreenOptionsTextPage: case ScreenGameOptions:
    case ScreenControlOptions: case ScreenCheatOptions: case ScreenComputerPlayerOptions:
    case ScreenCameraOptions: case ScreenShapeColorOptions: case ScreenOptionsBrowser:
    case ScreenSoundOptions:
      return true;
    default:
      return false;
  }
}

// The options screen with the live game playing on behind it at the
// options' arena origin, and the level's preview under the tabs.
void OptionPagesBlock() {
  gPadPointerActive = 1;
  gGameWorld.playLeft = 1;
  gArena.originX = gMenuScreens.optionsArenaOrigin[0];
  if (gMenuScreens.RunOptionsScreen() != 0 && gGameWorld.gameTypeToStart != 17) gGameWorld.StepPlayScreen();
  const uint32_t s = State();
  if (gArena.settings->ReadWord(80) != 0 && s != ScreenJoystickHotkeys && s != ScreenOptionsBrowser &&
      s != ScreenControlOptions && IsOptionPage(s)) {
    gLevelScenery.DrawPreview(S(30), S(455), S(160), S(120), 1, 0, 1);
  }
  if (State() == ScreenTumblixPlay || State() == ScreenMainMenu) {
    gTransitionActive = 1;
    StartTransition(-1);
  }
}

// The quick-game launcher: a random game of a category (random when -1).
void QuickGameBlock() {
  const int category = gQuickGameCategory == -1 ? plat::Random() % 12 : gQuickGameCategory;
  switch (category) {
    case 0: case 1: case 5: {
      int entry = 1, subIndex = 0;
      DrawQuickTumblixGame(&entry, &subIndex);
      gGameWorld.SelectGameType(entry, subIndex);
      State() = ScreenTumblixPlay;
      break;
    }
    case 2: {
      // One of the four variants, against the computer.
      CheckersGame& checkers = gCheckersGame;
      const int variant = plat::Random() % 4;
      checkers.currentVariants[0] = CheckersGame::kQuickVariants[variant][0];
      checkers.currentVariants[1] = CheckersGame::kQuickVariants[variant][1];
      checkers.savedRows = gArena.rows;
      checkers.savedColumns = gArena.columns;
      checkers.startMode = 1;
      checkers.StartGame(0);
      State() = ScreenCheckers;
      gCheckersPhase = 1;
      break;
    }
    case 3: case 8: case 11:
      ResetClonkitScreens(gGameWorld);
      gLevelScenery.FreeLevel(0, -1);
      BuildBackdrop(0);
      State() = ScreenClonkit;
      gGameWorld.SelectGameType(67, 0);
      break;
    case 4: {
      // The board needs the arena without scrolling.
      if (gArena.settings && gArena.settings->scrollingMode != 0) {
        gLevelScenery.FreeLevel(0, -1);
        gArena.settings->scrollingMode = 0;
        gLevelScenery.LoadLevel(-1, 0, -1, 0);
      }
      State() = ScreenSpindrel;
      gGameWorld.SelectGameType(65, 0);
      const int game = plat::Random() % 5;
      gFrontEnd.miniTableIndex = static_cast<uint32_t>(game);
      gGameWorld.spindrelMode = game;
      gGameWorld.demoMode = 0;
      gGameWorld.NewSpindrelGame(1, 0);
      gSpindrelPhase = 1;
      gGameWorld.playLeft = 0;
      break;
    }
    case 6: case 7: {
      gLevelScenery.FreeLevel(0, -1);
      BuildBackdrop(1);
      const int track = plat::Random() % 10;
      const int category = plat::Random() % 2;
      // The racers drive on the race keys, as from the race chooser (the
      // way out stores the seats' keys back into the race key sets).
      TakeRaceKeysets();
      gMenuScreens.StartRace(gMenuScreens.raceItems[track], track, 1, category);
      gRaceFirstFrame = 1;  // the new race's clock starts with its first frame
      State() = ScreenVeloxa;
      break;
    }
    default: {
      // A card game, or a game of the Cardforge library.
      const int count = std::clamp(gCardforgeGameCount, 0, kMaxCardforgeGames);
      const int n = plat::Random() % (10 + count);
      gClickReady = 1;
      if (n < 10) {
        gMenuScreens.OnCardChooserPick(n, 1);
      } else {
        SelectCardforgeGame(n - 10);
        gMenuScreens.OnCardChooserPick(10, 1);
      }
      State() = static_cast<uint32_t>(gMenuScreens.cardGameChoice);
      break;
    }
  }
  StartRandomTransition();
}

// The particle settings screen of the editors hub; leaving it puts back the
// clip, the cell sizes, the arena it moved and the menu.
void RunParticleSettingsBlock() {
  static int32_t kept[2] = {0, 0};  // the arena's origin on entry
  static bool entered = false;
  if (!entered) {
    kept[0] = gArena.originX, kept[1] = gArena.originY;
    entered = true;
  }
  if (RunParticleSettingsScreen([](int section) { gFrontEnd.RunMenuBackground(section); }) != 0) return;
  entered = false;
  gScreenRect = Rect{0, 0, static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale)};
  for (Player* p : gGameWorld.players) {
    if (p) p->baseCellSize = static_cast<int32_t>(20 * gUiScale);
  }
  gArena.originX = kept[0];
  gArena.originY = kept[1];
  gArena.rows = 28;
  gArena.FlushPixelBursts(20);
  State() = ScreenMainMenu;
}

}  // namespace

void ReturnToMainMenu() {
  gScreenRect = Rect{0, 0, static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale)};
  for (Player* p : gGameWorld.players) {
    if (p) p->baseCellSize = static_cast<int32_t>(20 * gUiScale);
  }
  for (Player& copy : gGameWorld.levelCopies) copy.baseCellSize = static_cast<int32_t>(20 * gUiScale);
  gArena.originX = gLevelScenery.arenaScreenX;
  gArena.originY = gMenuScreens.optionsArenaOrigin[1];
  gLevelScenery.FreeStarLayers();
  gLevelScenery.FreeBackdrop();
  if (gLevelNumber >= 0 && gLevelNumber < kMaxLevels) gCurrentLevelKind = gLevelKinds[gLevelNumber];
  gLevelScenery.LoadLevel(-1, 0, -1, 0);
  if (gArena.settings) gArena.settings->scrollingMode = -1;
  State() = ScreenMainMenu;
  StopEffectChannels();
  for (uint32_t& flag : gLevelScenery.ambientSoundPending) flag = 1;
  gFrontEnd.inGameMenuOpen = 0;
  for (Player* p : gGameWorld.players) {
    if (p) p->snapToRow = 0;
  }
  if (gArena.multiPlayer) gGameWorld.SelectGameType(5, 0);
  else gGameWorld.SelectGameType(34, 3);
}

namespace {

// The screens the chain runs after the places of the jukebox panel and the
// arena-and-camera overlay: each paints the whole screen (or passes on to
// another screen at once) over them. The jukebox panel runs after them, on
// top; the overlay, laid out by the arena that those screens move (over the
// option pages its sliders would run under its own filter box, its column
// over their tabs), does not fit there and is not run over them.
bool PaintsOverTheOverlays(uint32_t s) {
  return IsOptionPage(s) || s == ScreenHighScores || s == ScreenRankingEntry || s == ScreenEditors ||
         s == ScreenQuickGame || s == ScreenSpindrel;
}

// The jukebox panel over the screen, with the press that began on it.
void JukeboxPanelBlock() {
  GiveOverlayPressTo(PressOwner::kJukeboxPanel);
  RunJukeboxPanel(0);
  NoteOverlayRan(PressOwner::kJukeboxPanel);
}

// The arena-and-camera overlay over the screen, with the press that began on it.
void ArenaCameraBlock() {
  GiveOverlayPressTo(PressOwner::kArenaCamera);
  gFrontEnd.RunArenaCameraOptions();
  NoteOverlayRan(PressOwner::kArenaCamera);
}

}  // namespace

void RunScreenDispatch() {
  SeeScreen();
  // An overlay over the screen takes the press that closes it first; a
  // press on the jukebox panel or the tutorial over the screen is theirs.
  TakeOverlayPresses();
  HoldOverlayPress();
  if (Now() == ScreenDominoesSetup) {
    gMenuScreens.RunDominoesSetup();
    // Esc leaves as "exit" does.
    if (State() == ScreenDominoesSetup && gKeyState[0x01] && gEscReady) {
      gEscReady = 0;
      gDominoesSetupReset = 1;
      State() = ScreenMainMenu;
    }
  }
  if (Now() == ScreenDominoes) {
    const int result = gCardTable.PlayDominoes();
    if (result == 0) State() = ScreenMainMenu;
    if (result == -1) State() = ScreenDominoesSetup;
  }
  if (Now() == ScreenCardGames) CardGamesMenuBlock();
  if (Now() == ScreenCheckers) RunCheckersBlock();
  if (Now() == ScreenHowToPlay) HowToPlayBlock();
  if (Now() == ScreenInstructions) {
    gMenuScreens.ShowInstructions();
    if (State() != ScreenInstructions) StartRandomTransition();
  }
  if (Now() == ScreenMusicOptions) {
    gMenuScreens.RunMusicOptions();
    if (State() != ScreenMusicOptions) StartRandomTransition();
  }
  if (Now() == ScreenPostGameScores) RunPostGameScoresBlock();
  if (Now() == ScreenRaceMenu) RaceMenuBlock();
  if (Now() == ScreenGameOver) RunGameOverBlock();
  if (Now() == ScreenGameSummary) RunGameSummaryBlock();
  for (uint32_t game : {ScreenSpades, ScreenAcesHigh}) {
    if (Now() == game) CardGameBlock(game, true);
  }
  if (Now() == ScreenGinRummy) CardGameBlock(ScreenGinRummy, true);
  if (Now() == ScreenCardforgePlay) CardGameBlock(ScreenCardforgePlay, false);
  for (uint32_t game : {ScreenGolf, ScreenBlackjack, ScreenSolitary, ScreenCalculation,
                        ScreenBlackHole, ScreenPyramid, ScreenPlexornPoker}) {
    if (Now() == game) CardGameBlock(game, true);
  }
  if (Now() == ScreenClonkit) RunClonkitBlock();
  if (Now() == ScreenVeloxa) VeloxaRaceBlock();
  if (Now() == ScreenVeloxa && gFrontEnd.manualOpen == 1) gFrontEnd.RunManual(-1);
  if (Now() == ScreenTumblixPlay) TumblixPlayBlock();
  if (Now() == ScreenMainMenu) MainMenuBlock();
  if (Now() == ScreenToolsMenu) gMenuScreens.RunToolsMenu();
  if (Now() == ScreenLevelEditor) LevelEditorBlock();
  if (Now() == ScreenGridEditor) GridEditorBlock();
  // The jukebox panel and the arena-and-camera overlay, over the screens
  // before them in the chain; the screens after them would paint over them:
  // there the panel runs at the end of the chain, and the overlay not.
  const bool overlaysLate = PaintsOverTheOverlays(Now());
  if (!overlaysLate && JukeboxPanelOverScreen(false)) JukeboxPanelBlock();
  if (Now() == ScreenPictureSettings) PictureSettingsBlock();
  if (!overlaysLate && gFrontEnd.arenaDetailOpen) ArenaCameraBlock();
  if (IsOptionPage(Now())) OptionPagesBlock();
  if (Now() == ScreenHighScores || State() == ScreenRankingEntry) {
    gMenuScreens.ShowHighScoresAndStats();
    if (State() == ScreenRankingEntry) {
      // The detailed view shows the game mode's table as it stands: no row
      // is being named there, so none shows the name entry's prompt.
      gFrontEnd.EnterRankingName(-1);
      LeaveDetailedView(gFrontEnd);
    }
    if (State() != ScreenHighScores && State() != ScreenRankingEntry) StartRandomTransition();
  }
  if (Now() == ScreenEditors) {
    gScreenRect = Rect{0, 0, static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale)};
    // Every editor of the hub is worked with the pointer, whatever screen
    // opened it: Ctrl+F9 opens the level editor from a race or a Clonkit or
    // Spindrel game, which turn the pointer off.
    gPadPointerActive = 1;
    if (gEditorSelector == 1) {
      gGameWorld.RunLevelEditor(0);
    } else if (gEditorSelector == 2) {
      RunParticleSettingsBlock();
    } else if (gEditorSelector >= 3 && gEditorSelector <= 5) {
      // The Cardforge editor and player change nothing of the arena's
      // menu set-up: leaving them needs no reset, only the arena's rows.
      const int result = gEditorSelector == 4 ? PlayCardforge()
                                              : gCardTable.RunCardforgeEditor(gEditorSelector == 5 ? 1 : 0);
      if (result == 0) {
        gArena.rows = 28;
        State() = ScreenMainMenu;
      }
    } else if (gEditorSelector == 0 || gEditorSelector == 6) {
      if (gGameWorld.RunClonkitEditor(kEditorGridDumpName, gEditorSelector == 6 ? 1 : 0) == 0) ReturnToMainMenu();
    } else {
      ReturnToMainMenu();  // no editor has that selector
    }
  }
  if (Now() == ScreenQuickGame) QuickGameBlock();
  if (Now() == ScreenSpindrel) RunSpindrelBlock();
  if (overlaysLate && JukeboxPanelOverScreen(false) && Now() != ScreenPictureSettings) JukeboxPanelBlock();
  GiveOverlayPress();
  WatchScreenChange();
}
