// The screen dispatch: the fixed chain of screen blocks that the frame runs.
// Each block tests the state at the moment it is reached, so a block that
// changes the state lets the later blocks run for the new state in this same
// frame; an earlier block runs from the next frame.
#include "app/ScreenDispatch.h"

#include <cstdlib>

#include "app/EndOfGameMenu.h"
#include "app/PlaceholderScreens.h"
#include "app/RunFrame.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "jukebox/Playback.h"
#include "platform/Random.h"
#include "scores/SessionTotals.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/QuickStart.h"

uint32_t gFromCardMenu = 0;
uint32_t gEditorSelector = 0;
int32_t gQuickGameCategory = -1;
uint32_t gPostGameView = 0;
uint32_t gCheckersPhase = 0, gClonkitPhase = 0, gSpindrelPhase = 0;
uint32_t gRebuildCardPreview = 1;
Surface* gCardPreviewSurface = nullptr;

namespace {

uint32_t& State() { return gArena.screenState; }

// Runs a screen that leaves by writing the state, with a transition when it left.
void WithTransition(uint32_t value) {
  RunPlaceholderScreen(value);
  if (State() != value) StartRandomTransition();
}

// A card game's frame: 0 when the game is over.
int PlayCardGame(uint32_t value) { return RunPlaceholderScreen(value); }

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

bool MovedTo(uint32_t a, uint32_t b, uint32_t c) {
  const uint32_t s = State();
  return s == a || s == b || s == c;
}

void TumblixPlayBlock() {
  // A quick game has no level scenery: its own backdrop goes behind the
  // arena (a loaded level's scenery, drawn by the play step, covers it).
  if (gQuickTumblixSeats > 0) DrawQuickBackdrop();
  if (gFrameClockValid) {
    gArenaStepped = 1;
    gGameWorld.StepPlayScreen();
    SumSessionStats();
    SumSessionScoring();
    // The game modes' goals count the lines of all players together.
    gModeLines = gSessionStats.totalLines;
  }
  if (MovedTo(ScreenMainMenu, ScreenGameOptions, ScreenControlOptions)) StartRandomTransition();
}

void HowToPlayBlock() {
  gArena.settings->activeSpeed = 1.0f;
  gGameWorld.StepPlayScreen();
  gFrontEnd.ShowGettingStarted(gGameWorld.gameTypeToStart);
  if ((gKeyState[0x01] && gEscReady) || gPadEscape) {
    gEscReady = 0;
    gPadEscape = 0;
    State() = ScreenMainMenu;
    gGameWorld.SelectGameType(34, 3);
    gPadPointerActive = 0;
  }
}

void MainMenuBlock() {
  StopEffectChannels();
  gScreenRect = Rect{0, 0, static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale)};
  gArena.originX = 260;
  gArena.originY = 20;
  // PEXMORA_QUICK_TUMBLIX=n starts a Tumblix game for n players at once
  // (demos, screenshots).
  static bool quickStartChecked = false;
  if (!quickStartChecked) {
    quickStartChecked = true;
    if (const char* seats = std::getenv("PEXMORA_QUICK_TUMBLIX")) {
      StartQuickTumblix(std::atoi(seats));
      State() = ScreenTumblixPlay;
      return;
    }
  }
  gMenuScreens.RunMainMenu();
  // The manual, when open, draws over the menu here once it exists.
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

void OptionPagesBlock() {
  RunPlaceholderScreen(State());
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
      const int n = PickQuickTumblixEntry();
      if (n <= 33) gGameWorld.SelectGameType(n, 0);
      else gGameWorld.SelectGameType(34, n - 34);
      State() = ScreenTumblixPlay;
      break;
    }
    case 2:
      State() = ScreenCheckers;
      gCheckersPhase = 1;
      break;
    case 3: case 8: case 11:
      State() = ScreenClonkit;
      gGameWorld.SelectGameType(67, 0);
      break;
    case 4:
      State() = ScreenSpindrel;
      gGameWorld.SelectGameType(65, 0);
      gSpindrelPhase = 1;
      break;
    case 6: case 7:
      State() = ScreenVeloxa;
      break;
    default:
      // A card game: the card-games menu picks it until the card table exists.
      gClickReady = 1;
      State() = ScreenCardGames;
      break;
  }
  StartRandomTransition();
}

}  // namespace

int PickQuickTumblixEntry() {
  int n = plat::Random() % 58;
  // Redrawn while it is one of the entries a quick game never starts; the
  // bound only matters to a broken generator.
  for (int guard = 0; (n == 0 || n == 8 || n == 32) && guard < 1000; ++guard) {
    n = plat::Random() % 58;
  }
  return (n == 0 || n == 8 || n == 32) ? 1 : n;
}

void ReturnToMainMenu() {
  gScreenRect = Rect{0, 0, static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale)};
  for (Player* p : gGameWorld.players) {
    if (p) p->baseCellSize = static_cast<int32_t>(20 * gUiScale);
  }
  gLevelScenery.LoadLevel(-1, 0, -1, 0);
  gArena.settings->scrollingMode = -1;
  State() = ScreenMainMenu;
  StopEffectChannels();
  gFrontEnd.inGameMenuOpen = 0;
  for (Player* p : gGameWorld.players) {
    if (p) p->snapToRow = 0;
  }
  if (gArena.multiPlayer) gGameWorld.SelectGameType(5, 0);
  else gGameWorld.SelectGameType(34, 3);
}

void RunScreenDispatch() {
  if (State() == ScreenDominoesSetup) RunPlaceholderScreen(ScreenDominoesSetup);
  if (State() == ScreenDominoes) {
    if (RunPlaceholderScreen(ScreenDominoes) == 0) State() = ScreenMainMenu;
  }
  if (State() == ScreenCardGames) {
    gFromCardMenu = 0;
    WithTransition(ScreenCardGames);
  }
  if (State() == ScreenCheckers) WithTransition(ScreenCheckers);
  if (State() == ScreenHowToPlay) HowToPlayBlock();
  if (State() == ScreenInstructions) WithTransition(ScreenInstructions);
  if (State() == ScreenMusicOptions) WithTransition(ScreenMusicOptions);
  if (State() == ScreenPostGameScores) WithTransition(ScreenPostGameScores);
  if (State() == ScreenRaceMenu) WithTransition(ScreenRaceMenu);
  if (State() == ScreenGameOver) RunGameOverBlock();
  if (State() == ScreenGameSummary) RunPlaceholderScreen(ScreenGameSummary);
  for (uint32_t game : {ScreenSpades, ScreenAcesHigh}) {
    if (State() == game) CardGameBlock(game, true);
  }
  if (State() == ScreenGinRummy) CardGameBlock(ScreenGinRummy, true);
  if (State() == ScreenCardforgePlay) CardGameBlock(ScreenCardforgePlay, false);
  for (uint32_t game : {ScreenGolf, ScreenBlackjack, ScreenSolitary, ScreenCalculation,
                        ScreenBlackHole, ScreenPyramid, ScreenPlexornPoker}) {
    if (State() == game) CardGameBlock(game, true);
  }
  if (State() == ScreenClonkit) {
    if (RunPlaceholderScreen(ScreenClonkit) == 0) {
      ReturnToMainMenu();
      StartRandomTransition();
    }
  }
  if (State() == ScreenVeloxa) WithTransition(ScreenVeloxa);
  if (State() == ScreenTumblixPlay) TumblixPlayBlock();
  if (State() == ScreenMainMenu) MainMenuBlock();
  if (State() == ScreenToolsMenu) gMenuScreens.RunToolsMenu();
  if (State() == ScreenLevelEditor) {
    RunPlaceholderScreen(ScreenLevelEditor);
    if (MovedTo(ScreenMainMenu, ScreenGameOptions, ScreenControlOptions)) StartRandomTransition();
  }
  if ((gFrontEnd.jukeboxOverlay || gJukeboxOverlayOnce) && State() != ScreenPictureSettings) {
    RunJukeboxPanel(0);
  }
  if (State() == ScreenPictureSettings) RunPlaceholderScreen(ScreenPictureSettings);
  if (gFrontEnd.arenaCameraPanelOpen) gFrontEnd.RunArenaCameraOptions();
  if (IsOptionPage(State())) OptionPagesBlock();
  if (State() == ScreenHighScores || State() == ScreenRankingEntry) {
    RunPlaceholderScreen(State());
    if (State() != ScreenHighScores && State() != ScreenRankingEntry) StartRandomTransition();
  }
  if (State() == ScreenEditors) {
    gScreenRect = Rect{0, 0, static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale)};
    if (RunPlaceholderScreen(ScreenEditors) == 0) ReturnToMainMenu();
  }
  if (State() == ScreenQuickGame) QuickGameBlock();
  if (State() == ScreenSpindrel) WithTransition(ScreenSpindrel);
}
