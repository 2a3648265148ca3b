// The one per-frame step shared by every game played in the arena: it runs
// the game frame of the current game type, keeps the saved play state in
// step with the screens that leave and re-enter play, animates collapsing
// rows, runs the pause overlay and handles the play hotkeys.
//
// Every key here acts once per press: a key acts only while its latch
// (gKeyReleased, gEscReady, gClickReady, gMouseReleased) is set and clears
// it, so a held key never repeats its action from frame to frame.
#include <algorithm>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/TextBacking.h"
#include "engine/TextButton.h"
#include "engine/Transition.h"
#include "options/MenuScreens.h"
#include "platform/Window.h"
#include "scenery/LevelScenery.h"
#include "scores/SessionTotals.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/GameWorld.h"

uint32_t gPlayFrozen = 0;
int32_t gPauseStatsCard = -1;
int32_t gPauseStatsPlayer = 0;
uint32_t gPictureKeyCtrl = 0;
uint32_t gGameOverPending = 0;
int32_t gSpeedLines = 0;
uint32_t gRaceFreshTrack = 0;

namespace {

constexpr int kKeyEsc = 0x01;
constexpr int kKeyR = 0x13;
constexpr int kKeyP = 0x19;
constexpr int kKeyF1 = 0x3B;
constexpr int kKeyF2 = 0x3C;
constexpr int kKeyF3 = 0x3D;
constexpr int kKeyF4 = 0x3E;

constexpr int kGameTypeSpindrel = 10001;
constexpr int kGameTypeVeloxa = 17;
constexpr int kGameTypeClonkit = 35;

constexpr int kActionPause = 310;
constexpr int kActionRestart = 320;

bool KeyDown(int code) { return gKeyState[code] != 0; }

// The digit key held this frame: 1..9, 10 for the key 0, or 0 for none.
int HeldDigitKey() {
  for (int code = 0x02; code <= 0x0B; ++code)
    if (KeyDown(code)) return code - 0x01;
  return 0;
}

bool StatsCardShown() { return gPauseStatsCard == 1 || gPauseStatsCard == 2; }

// The pointer is over one of the two "continue" buttons at the bottom corners.
bool PointerOverPauseButtons() {
  const float s = gUiScale;
  const int y = static_cast<int>(570 * s + 3);
  for (const int x : {static_cast<int>(15 * s), static_cast<int>(15 * s + 600)}) {
    if (BobOverlapsRect(&gPointerBob, x, y, 170, 13)) return true;
  }
  return false;
}

// The arena's frame colour as a pixel: each component (0..1) times 31,
// truncated, green in the upper five bits of its six-bit field.
uint16_t FrameColorPixel(const Arena& a) {
  auto part = [](float v) { return static_cast<int>(v * 31.0f); };
  const int r = part(a.frameColor[0]) & 31, g = (part(a.frameColor[1]) << 1) & 63,
            b = part(a.frameColor[2]) & 31;
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// The two "continue" buttons and their frames, brighter while the pointer
// is over either of them.
void DrawPauseButtons(const Arena& a, bool hover) {
  const float s = gUiScale;
  BOB& button = gFrontEnd.pauseButtonBob;
  if (!button.frames[0]) CreateBob(&button, 0, 0, 8, 8, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16);
  const Rect screen{0, 0, 800, 600};
  // The cyan of the buttons, darkened, hue kept, just so far that their
  // text (white, pale yellow under the pointer) reads over what the game
  // shows behind each of them.
  static const float kCyan[3] = {0.0f, 1.0f, 1.0f};
  const int alpha = hover ? 165 : 125;
  const char* const text = "Press   'P'   to Continue";
  const TextDrawn drawn{hover ? 1 : 0, 255};
  for (const int x : {15, 615}) {
    const uint32_t ink = TextButtonColour(hover ? 0x80FFFF : 0);
    if (button.frames[0]) {
      const uint16_t fill =
          gBackBuffer ? TintUnderTextOver(*gBackBuffer, Rect{x, 570, x + 170, 587}, kCyan, ink, alpha) : 0x07DF;
      FillSurface(button.frames[0], fill, nullptr);
    }
    SetBobPosition(&button, x, 570);
    DrawBobScaledClipped(&button, gBackBuffer, 170, 17, screen, alpha);
    // Where the box at its alpha over a bright game cannot give the letters
    // what they need even at black, a band under them gives the rest.
    BandUnderButtonText(text, static_cast<int>(4 * s + x), static_cast<int>(571 * s), 170, 20, 14, false, 14, ink, 0,
                        TextVeil{}, drawn);
    DrawTextButton(gBackBuffer, text, static_cast<int>(4 * s + x),
                   static_cast<int>(571 * s), 170, 20, 14, "Arial", hover ? 0x80FFFF : 0, 14, 1, 255,
                   hover ? 1 : 0);
    if (ControlWatchOn()) {
      const char* panel = x == 15 ? "left continue button" : "right continue button";
      NotePanel(panel, Rect{x, 570, x + 171, 588}, Rect{x, 570, x + 171, 588});
      NoteButtonText("Press   'P'   to Continue", static_cast<int>(4 * s + x), static_cast<int>(571 * s), 170, 20, 14,
                     "Arial", 14, 1, hover ? 1 : 0, false, panel);
    }
  }
  const uint16_t colour = FrameColorPixel(a);
  const int top = static_cast<int>(570 * s), left = static_cast<int>(15 * s);
  for (const int x : {left, left + 600}) {
    DrawBar(x, top, 170, 1, colour, 0, 255);
    DrawBar(x, top + 17, 170, 1, colour, 0, 255);
  }
  for (const int x : {left, 185, left + 600, 785}) DrawBar(x, top, 17, 1, colour, 1, 255);
}

}  // namespace

void GameWorld::SaveAndLeave() {
  if (gameTypeToStart == kGameTypeVeloxa) return;
  SaveOrLoadLevelState(2, 0);
  playResumed = 0;
  playLeft = 1;
}

void GameWorld::StopSounds() {
  StopEffectChannels();
  for (uint32_t& flag : gLevelScenery.ambientSoundPending) flag = 1;
}

int GameWorld::StepPlayScreen() {
  if (!arena) return 1;
  GameTypeSettings& s = *arena->settings;
  uint32_t& screen = arena->screenState;

  if (playResumed == 0 && screen == ScreenTumblixPlay) {
    SaveOrLoadLevelState(1, levelSaved ? 1 : 0);
    playResumed = 1;
  }
  RefreshHudPanels();
  if (s.cheatsOn == 1) s.minimumSpeed = 0.1f;
  if (screen == ScreenTumblixPlay && scrollState == 0) gLevelScenery.Render(1, 0);
  s.maxHumanSeats = 4;
  if (s.maxSpeedOverride > 0) s.maximumSpeed = s.maxSpeedOverride;

  if (gameTypeToStart == kGameTypeSpindrel) {
    arena->sideGameFrame = 1;
    PlaySpindrel(0);
  } else if (gameTypeToStart == kGameTypeVeloxa) {
    arena->sideGameFrame = 1;
    PlayVeloxa();
  } else if (gameTypeToStart == kGameTypeClonkit) {
    arena->sideGameFrame = 1;
    PlayClonkit();
  } else if (gameTypeToStart >= 0 && gameTypeToStart <= 37) {
    StepTumblix();
  }

  if (arena->challengeActive == 1 && screen != ScreenSpindrel) AdvanceGameMode();
  if (screen != ScreenSpindrel) StepRowCollapse();
  if ((screen == ScreenLevelEditor || gPlayFrozen == 1) && gFrontEnd.inGameMenuOpen == 0) StepPauseOverlay();
  if (screen == ScreenPictureSettings) StepPictureSettings();

  if (screen == ScreenVeloxa) {
    // The race screen has nothing more.
  } else if (screen == ScreenTumblixPlay) {
    StepPlayHotkeys();
  } else {
    StepBackgroundGuard();
  }
  return 1;
}

bool GameWorld::GridHoldsTumblixBlocks() const {
  if (!arena) return false;
  // The game types StepPlayScreen hands to the Tumblix frame.
  if (gameTypeToStart < 0 || gameTypeToStart > 37 || gameTypeToStart == kGameTypeVeloxa ||
      gameTypeToStart == kGameTypeClonkit) {
    return false;
  }
  switch (arena->screenState) {
    case ScreenTumblixPlay: case ScreenGameOver: case ScreenPictureSettings: case ScreenLevelEditor:
    case ScreenGameSummary: case ScreenPostGameScores: case ScreenHowToPlay:
      return true;
    default:
      return false;
  }
}

void GameWorld::StepRowCollapse() {
  Player* first = players[0];
  const int rows = std::min(arena->PlayRows(), kEffectColumns);
  const int columns = std::min(arena->PlayColumns(), kEffectColumns);
  const float factor = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
  const int cs = std::max(arena->cellSize, 1);
  for (int r = rows - 1; r >= 0; --r) {
    bool marked = false;
    for (int c = 0; c < columns; ++c) {
      float& v = arena->cellFallOffsets[r][c];
      if (v <= 0.0f) continue;
      const int f = std::clamp(static_cast<int>(v / static_cast<float>(cs)), 1, 5);
      v -= static_cast<float>(f + 1) / factor;
      if (v <= 0.0f) {
        v = 0.0f;
        marked = true;
      }
    }
    if (marked && first && first->IsRowFull(r)) first->ClearRow(r);
  }
}

void GameWorld::ContinueFromPause() {
  if (gPlayFrozen) {
    gPlayFrozen = 0;
    SaveOrLoadLevelState(1, 0);
    playResumed = 1;
    playLeft = 0;
  } else {
    arena->screenState = ScreenTumblixPlay;
  }
}

void GameWorld::StepPauseOverlay() {
  uint32_t& screen = arena->screenState;
  // a. The continue key.
  if ((KeyDown(kKeyP) && gKeyReleased) || gInputAction == kActionPause) {
    gInputAction = 0;
    ContinueFromPause();
    gKeyReleased = 0;
  }
  // b and c. The two continue buttons with their frames; a click on either
  // does what the continue key does.
  const bool hover = PointerOverPauseButtons();
  DrawPauseButtons(*arena, hover);
  if (gMouseButtons[0] && gMouseReleased && hover) {
    gMouseReleased = 0;
    ContinueFromPause();
  }
  // d. Level pictures: the n-th present picture is loaded again.
  if (const int n = HeldDigitKey(); n != 0 && gKeyReleased && !gFrontEnd.gettingStartedOn) {
    gKeyReleased = 0;
    int present = 0;
    for (int i = 0; i < gLevelScenery.PictureCount(); ++i) {
      if (gLevelScenery.PictureWord(i, 12) <= 0) continue;
      if (++present == n) {
        gLevelScenery.FreeLevel(0, i);
        gLevelScenery.LoadLevel(-1, 0, i, 0);
        break;
      }
    }
  }
  // e. The statistics card.
  StepStatsCard();
  // f. Escape.
  if ((KeyDown(kKeyEsc) && gEscReady && !gPlayFrozen) || gPadEscape) {
    gPadEscape = 0;
    if (StatsCardShown()) gPauseStatsCard = -1;
    else screen = ScreenTumblixPlay;
    gEscReady = 0;
  }
}

void GameWorld::StepPictureSettings() {
  uint32_t& screen = arena->screenState;
  // F4 alone: with Ctrl, Shift or Alt it is a hotkey's (music, songs). The
  // press is used up, for the hotkeys too: held on over the game, it does
  // not show the jukebox panel.
  if (KeyDown(kKeyF4) && gKeyReleased && !IsCtrlDown() && !IsShiftDown() && !IsAltDown()) {
    gPlayFrozen = 0;
    screen = gFrontEnd.pictureSettingsReturn;
    gKeyReleased = 0;
    gHotkeysArmed = 0;
  }
  if (gInputAction == kActionPause || (KeyDown(kKeyP) && gKeyReleased && !gPlayFrozen) || gLevelEditorOpen) {
    gInputAction = 0;
    SaveOrLoadLevelState(2, 0);
    playResumed = 0;
    playLeft = 1;
    gPlayFrozen = 1;
    gKeyReleased = 0;
  }
  if (gPadEscape == 1 || (KeyDown(kKeyEsc) && gEscReady && gFrontEnd.pictureSettingsReturn == 1)) {
    gFrontEnd.pictureEditorClosedByEsc = 1;
    gPlayFrozen = 0;
    screen = gFrontEnd.pictureSettingsReturn;
    gEscReady = 0;
    gPadEscape = 0;
  }
}

void GameWorld::StepPlayHotkeys() {
  uint32_t& screen = arena->screenState;
  GameTypeSettings& s = *arena->settings;
  const bool pagesOpen = gFrontEnd.gettingStartedOn != 0;

  // 1. Level pictures by their key number.
  if (const int held = HeldDigitKey(); held != 0 && gKeyReleased && !pagesOpen) {
    gKeyReleased = 0;
    const int n = held == 10 ? 0 : held;
    gPictureKeyCtrl = IsCtrlDown() ? 1 : 0;
    for (int i = 0; i < gLevelScenery.PictureCount(); ++i) {
      const int32_t second = gLevelScenery.PictureWord(i, 20);
      const int32_t key = second != 0 ? second : gLevelScenery.PictureWord(i, 15);
      if (gLevelScenery.PictureWord(i, 11) == 1 && key == n) {
        gLevelScenery.FreeLevel(0, i);
        gLevelScenery.LoadLevel(-1, 0, i, 0);
      }
    }
    gPictureKeyCtrl = 0;
  }

  // 2. Restart, or the end of a never-ending game.
  if ((gInputAction == kActionRestart || (IsCtrlDown() && KeyDown(kKeyR) && gKeyReleased)) && !pagesOpen) {
    gInputAction = 0;
    gSpeedLines = 0;
    gKeyReleased = 0;
    if (s.neverEndingMode == 0) {
      if (arena->challengeActive) StartGameMode(static_cast<int>(arena->challengeIndex), 1);
      else StartGame(0, 1, 0);
      screen = ScreenTumblixPlay;
    } else {
      screen = ScreenGameOver;
      if (gSoundEffectOn[7]) s.gameOverSound = 1;
      gGameOverPending = 1;
    }
    gFrontEnd.inGameMenuOpen = 0;
  }

  // 3. The options (Esc, or both mouse buttons at once).
  const bool escape = (KeyDown(kKeyEsc) || gPadEscape) && gEscReady;
  const bool bothButtons = gMouseButtons[0] && gMouseButtons[1] && gClickReady;
  if ((escape || bothButtons) && !gFrontEnd.rankingNameEntry) {
    gPadEscape = 0;
    gFrontEnd.BuildOptionTiles();
    gMouseReleased = 0;
    if (bothButtons) gClickReady = 0;
    if (StatsCardShown()) {
      gPauseStatsCard = -1;
    } else if (gameTypeToStart != kGameTypeVeloxa) {
      SaveAndLeave();
      gMenuScreens.optionsReturnScreen = ScreenTumblixPlay;
      screen = ScreenGameOptions;
      StopSounds();
    }
    gEscReady = 0;
  }

  // 4. A new run of the game-mode entry.
  if (((KeyDown(kKeyF1) && gKeyReleased) || gInputAction == 1) && !IsAltDown()) {
    gInputAction = -1;
    gKeyReleased = 0;
    StopSounds();
    SaveAndLeave();
    gFrontEnd.gettingStartedOn = 0;
    gFrontEnd.gettingStartedRestart = 1;
    screen = ScreenPostGameScores;
    gFrontEnd.viewedRulesBank = 1;
    SelectGameType(34, 3);
  }

  // 5. The main menu; with the system cursor in use, the art is loaded
  // again under the wait cursor.
  if ((KeyDown(kKeyF2) && !pagesOpen) || gInputAction == 2) {
    gInputAction = -1;
    screen = ScreenMainMenu;
    StopSounds();
    SaveAndLeave();
    gFrontEnd.gettingStartedOn = 0;
    gFrontEnd.gettingStartedRestart = 1;
    if (gSystemCursor == 1) {
      plat::ShowSystemCursor(true);
      plat::SetWaitCursor(true);
      gMenuScreens.FreeScreenArt(1, 1);
      arena->FreeBlockGraphics();
      gLevelScenery.FreeLevel(0, -1);
      gMenuScreens.LoadScreenArt(0, 1);
      arena->LoadBlockGraphics(0);
      gLevelScenery.LoadLevel(-1, 0, -1, 0);
      gMenuScreens.LoadScreenArt(1, 0);
      plat::SetWaitCursor(false);
      plat::ShowSystemCursor(false);
    }
  }

  // 6. The level picture settings.
  if ((KeyDown(kKeyF3) && gKeyReleased && !IsAltDown() && !IsCtrlDown() && !pagesOpen) ||
      (gInputAction == 3 && !IsAltDown())) {
    gInputAction = -1;
    if (screen == ScreenTumblixPlay && gameTypeToStart != kGameTypeVeloxa) {
      SaveAndLeave();
      gPlayFrozen = 1;
    }
    gFrontEnd.pictureSettingsReturn = screen;
    screen = ScreenPictureSettings;
    gFrontEnd.LayoutPauseFrame();
    gKeyReleased = 0;
    gTransitionActive = 1;
    StartTransition(9);
  }

  // 7. Pause.
  if (gInputAction == kActionPause || (KeyDown(kKeyP) && gKeyReleased) || gLevelEditorOpen) {
    gInputAction = 0;
    SaveOrLoadLevelState(2, 0);
    playResumed = 0;
    playLeft = 1;
    screen = ScreenLevelEditor;
    gKeyReleased = 0;
  }

  // 8. The statistics card.
  StepStatsCard();
}

void GameWorld::StepStatsCard() {
  if (!StatsCardShown()) return;
  SumSessionStats();
  PlayerStatsRecord record{};
  if (gPauseStatsPlayer == -1) {
    record = gSessionStats;
  } else if (gPauseStatsPlayer >= 0 && gPauseStatsPlayer < 4 && seats[gPauseStatsPlayer]) {
    record = seats[gPauseStatsPlayer]->stats;
  }
  gPauseStatsCard = gFrontEnd.DrawPauseStats(record, gPauseStatsPlayer);
  if (gPauseStatsCard == 2) ChooseNextStatsPlayer();
}

void GameWorld::ChooseNextStatsPlayer() {
  int p = gPauseStatsPlayer;
  p = (p >= 0 && p < 3) ? p + 1 : (p == 3 ? -1 : 0);
  if (arena->challengeActive != 1) {
    if (p >= 1 && p <= 3 && !(seats[p] && seats[p]->active)) p = -1;
    const GameTypeSettings& s = *arena->settings;
    if (s.humanSeats + s.computerSeats == 1) p = 0;
  }
  gPauseStatsPlayer = p;
}

void GameWorld::StepBackgroundGuard() {
  if (playLeft != 1 || arena->screenState == ScreenSpindrel) return;
  const int testRow = (arena->settings->scrollingMode == 1 || arena->settings->scrollingMode == 2) ? 16 : 6;
  const int columns = arena->PlayColumns();
  const int rows = arena->PlayRows();
  if (testRow >= rows) return;
  bool topped = false;
  for (int c = 0; c < columns && !topped; ++c) topped = arena->grid[testRow][c] > 0;
  if (!topped) return;
  for (int r = rows - 1; r >= std::max(rows - 10, 0); --r) {
    for (int c = 0; c < columns; ++c) arena->grid[r][c] = 0;
    if (players[0]) players[0]->ClearRow(r);
  }
}
