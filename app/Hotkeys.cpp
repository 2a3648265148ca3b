// The global hotkey table, checked row by row in a fixed order on every
// screen. The keys of a row that holds a latch key (F1 to F12, Shift, N, A,
// S, L) act while the hotkey latch is armed; Alt+B, Alt+O and Ctrl+D act on
// a fresh key press instead. A row that acts takes the latch, so a held
// combination acts once per press. Controller action codes act without a
// latch, so one frame may carry out several actions.
#include "app/Hotkeys.h"

#include "app/RacePick.h"
#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "arcade/clonkit/ClonkitState.h"
#include "common/AssetScans.h"
#include "common/FrontEnd.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "jukebox/jukebox.h"
#include "options/ControllerPointer.h"
#include "options/MenuScreens.h"
#include "platform/Window.h"
#include "tablegames/CardforgeLibrary.h"
#include "tumblix/ArenaSounds.h"

namespace {

constexpr int kDikF1 = 0x3B, kDikF4 = 0x3E, kDikF5 = 0x3F, kDikF8 = 0x42, kDikF9 = 0x43,
              kDikF10 = 0x44, kDikF11 = 0x57, kDikF12 = 0x58;
constexpr int kDikLeftShift = 0x2A, kDikRightShift = 0x36;
constexpr int kDikA = 0x1E, kDikB = 0x30, kDikD = 0x20, kDikL = 0x26, kDikN = 0x31, kDikO = 0x18,
              kDikR = 0x13, kDikS = 0x1F;

// Controller action codes of the table.
constexpr int32_t kCodeF4 = 4, kCodeF5 = 5, kCodeCtrlF8 = 7, kCodeF8 = 8, kCodeF9 = 9,
                  kCodeF11 = 11, kCodeShiftF8 = 20, kCodeCardforgeScan = 200,
                  kCodeShiftF4 = 300, kCodeAltF4 = 301, kCodeCardforgeStepped = 100;

bool Held(int dik) { return gKeyState[dik] != 0; }

bool LatchKeyHeld() {
  for (int k = kDikF1; k <= kDikF10; ++k) {
    if (Held(k)) return true;
  }
  return Held(kDikF11) || Held(kDikF12) || Held(kDikLeftShift) || Held(kDikRightShift) ||
         Held(kDikN) || Held(kDikA) || Held(kDikS) || Held(kDikL);
}

// A modifier key, or the controller's request that stands for it.
bool CtrlOrRequest() { return IsCtrlDown() || gPadHotkeyRequest[1] == 1; }
bool ShiftOrRequest() { return IsShiftDown() || gPadHotkeyRequest[2] == 1; }

uint32_t& Screen() { return gArena.screenState; }

// The hub of the editors, with the arena's kept view and no x offset.
void OpenEditorsHub(uint32_t selector) {
  Screen() = ScreenEditors;
  gEditorSelector = selector;
  gArena.SaveRestoreView(1, 0);
  gArena.view[2] = 0;
}

// The level number one step on: next wraps at or past the last level the
// list steps through (gLevelCount - 1) to level 1, previous from 0 to that
// last level; level 0 is never reached by stepping.
int32_t SteppedLevel(int32_t level, int step) {
  const int32_t last = gLevelCount - 1 < 1 ? 1 : (gLevelCount - 1 > kMaxLevels - 1 ? kMaxLevels - 1
                                                                                   : gLevelCount - 1);
  if (step > 0) {
    const int32_t n = level + 1;
    return n >= gLevelCount || n > last || n < 1 ? 1 : n;
  }
  if (step < 0) {
    const int32_t n = level - 1;
    return n <= 0 || n > last ? last : n;
  }
  return level >= 0 && level < kMaxLevels ? level : 1;
}

// The scenery level of every screen without a list of its own: the scenery
// is freed, the new level loads and the notice names it. The escape menu,
// the game options' level arrows and a controller come here without F8
// held, when the quick key that names the level does not run. A new level
// whose kind has no name (the dusk sky) leaves the name of the level left,
// as F8 does.
void StepSceneryLevel(int step) {
  ShowStandardNotice(gLevelScenery.NoticeName());
  StopEffectChannels();
  for (uint32_t& flag : gLevelScenery.ambientSoundPending) flag = 1;
  gLevelScenery.FreeLevel(0, -1);
  gLevelNumber = SteppedLevel(gLevelNumber, step);
  gLevelScenery.levelKind = gLevelKinds[gLevelNumber];
  gCurrentLevelKind = gLevelScenery.levelKind;
  const bool reloadSkins = gNewShapeLoad != 0;
  if (reloadSkins) gArena.FreeBlockGraphics();
  gLevelScenery.LoadLevel(-1, 0, -1, 0);
  if (reloadSkins) gArena.LoadBlockGraphics(0);
  if (Screen() == ScreenPictureSettings && gLevelScenery.levelKind != 10) gFrontEnd.LayoutPauseFrame();
  ShowStandardNotice(gLevelScenery.NoticeName());
  gInputAction = -1;
}

// A controller's step code is done once it has acted.
void ClearStepCode() {
  if (gInputAction == kCodeF8 || gInputAction == kCodeCtrlF8 || gInputAction == kCodeShiftF8) {
    gInputAction = -1;
  }
}

// The F8 rows: step +1 next, -1 previous, 0 again.
void StepByScreen(int step) {
  const uint32_t screen = Screen();
  if (screen == ScreenVeloxa) {
    if (step > 0) {
      int32_t& n = gMenuScreens.chooserSelection;
      n = n < 0 ? 0 : n + 1;
      if (n >= 10) n = 0;
      gMenuScreens.StartRace(gMenuScreens.raceItems[n], n, 1, 0);
    }
    HotkeyRestartGame();
    ClearStepCode();
  } else if (screen == ScreenClonkit) {
    if (!gTournamentOn) HotkeyReloadClonkitLevel(step > 0 ? 9 : 10);
    ClearStepCode();
  } else if ((screen == ScreenEditors && (gEditorSelector == 3 || gEditorSelector == 4)) ||
             screen == ScreenCardforgePlay) {
    if (step > 0) {
      // The controller's "next" with Shift held steps to the next folder.
      if (gInputAction == kCodeF8 && IsShiftDown()) StepCardforgeGame(1, 0, 0, 0);
      else StepCardforgeGame(0, 0, 1, 0);
    } else if (step < 0) {
      StepCardforgeGame(0, 0, 0, 1);
    } else {
      StepCardforgeGame(0, 1, 0, 0);
    }
    gInputAction = kCodeCardforgeStepped;
  } else {
    StepSceneryLevel(step);
  }
  gFpsWindowReset = 1;
}

// F5: the next block skin style (Ctrl: the previous), loaded again under the
// wait cursor; with Shift each shape takes a random style.
void StepBlockStyle() {
  plat::ShowSystemCursor(true);
  plat::SetWaitCursor(true);
  const int32_t count = gBlockStyleCount < 1 ? 1 : gBlockStyleCount;
  int32_t& style = gArena.blockStyle;
  if (!CtrlOrRequest()) {
    style = style + 1 >= count || style < 0 ? 0 : style + 1;
  } else {
    style = style - 1 < 0 || style - 1 >= count ? count - 1 : style - 1;
  }
  gMenuScreens.previewShapesState = 0;
  gArena.FreeBlockGraphics();
  gArena.LoadBlockGraphics(ShiftOrRequest() ? 1 : 0);
  plat::SetWaitCursor(false);
  plat::ShowSystemCursor(false);
  gPadHotkeyRequest[1] = 0;
  gPadHotkeyRequest[2] = 0;
  gInputAction = -1;
  gFpsWindowReset = 1;
}

void ToggleMusicWord() {
  int32_t& music = gArena.settings->music;
  music = music == 1 ? 0 : 1;
}

}  // namespace

void HandleGlobalHotkeys() {
  // A key let go no longer stands for what its row did.
  static constexpr struct {
    int dik;
    uint32_t bit;
  } kNamedKeys[3] = {{kDikF4, kActedF4}, {kDikF5, kActedF5}, {kDikF8, kActedF8}};
  for (const auto& key : kNamedKeys) {
    if (!Held(key.dik)) gHotkeyKeysActed &= ~key.bit;
  }
  if (!LatchKeyHeld()) gHotkeysArmed = 1;
  else if (gHotkeysArmed == 0) return;
  if (!gArena.settings) return;
  // Every row tests the latch as the rows before it left it: a row that
  // acts takes it, so one combination acts once and a later row that its
  // keys also match (F4 after Shift+F4, F11 after Alt+F11) stays still.
  const auto armed = [] { return gHotkeysArmed != 0; };
  const auto released = [] { return gKeyReleased != 0; };
  const int32_t code = gInputAction;
  const auto act = [] { gHotkeysArmed = 0; };
  const auto actOnRelease = [] {
    gHotkeysArmed = 0;
    gKeyReleased = 0;
  };

  if (Held(kDikB) && IsAltDown() && released()) {
    actOnRelease();
    gTextHeightMode = gTextHeightMode ? 0 : 1;
  }
  if (Held(kDikO) && IsAltDown() && released()) {
    actOnRelease();
    gHotkeysOff = gHotkeysOff ? 0 : 1;
  }
  if (gHotkeysOff) return;

  if (Held(kDikR) && IsShiftDown() && armed()) {
    act();
    RestartJukebox();
  }
  if (code == kCodeCardforgeScan) {
    gInputAction = -1;
    ScanCardforgeGames();
  }
  if ((Held(kDikF4) && IsShiftDown() && armed()) || code == kCodeShiftF4) {
    act();
    if (code == kCodeShiftF4) gInputAction = -1;
    gSongNoticeRequest = 1;
    RunJukeboxPanel(1);
  }
  // Alt+F4 belongs to the window manager, which closes the game with it
  // through the orderly shutdown: its row answers the controller alone, and
  // the keys, when they reach the game, leave the F4 row alone too.
  const bool skipF4 = (Held(kDikF4) && IsAltDown()) || code == kCodeAltF4;
  if (code == kCodeAltF4) {
    act();
    gInputAction = -1;
    gSongNoticeRequest = 1;
    RunJukeboxPanel(2);
  }
  // On the picture settings F4 alone takes the player back to the game: it
  // does not show the jukebox panel as well.
  const bool screensF4 = Screen() == ScreenPictureSettings && !IsCtrlDown();
  if (!skipF4 && ((Held(kDikF4) && armed() && !screensF4) || code == kCodeF4)) {
    act();
    if (Held(kDikF4)) gHotkeyKeysActed |= kActedF4;
    if (code == kCodeF4) gInputAction = -1;
    if (!CtrlOrRequest()) {
      gFrontEnd.jukeboxOverlay = gFrontEnd.jukeboxOverlay ? 0 : 1;
      gJukeboxPanelPos[0] = 550;
      gJukeboxPanelPos[1] = 125;
    } else {
      gPadHotkeyRequest[1] = 0;
      if (gArena.settings->music == 1) {
        // The restarted engine's first song turns "Music" on: it is
        // switched off after it.
        RestartJukebox();
        gArena.settings->music = 0;
      } else {
        gArena.settings->music = 1;
      }
    }
  }
  if ((Held(kDikF9) && armed()) || code == kCodeF9) {
    act();
    gInputAction = -1;
    const bool ctrl = CtrlOrRequest();
    // The level editor over play (the hotkey table's gLevelEditorOverlay).
    if (!ctrl) gLevelEditorOpen = 1;
    if (!ctrl && IsShiftDown() && Screen() == ScreenVeloxa) OpenEditorsHub(6);
    if (ctrl) {
      gPadHotkeyRequest[1] = 0;
      OpenEditorsHub(1);
    }
    gWheelResizesPointer = gWheelResizesPointer ? 0 : 1;
  }
  if (Held(kDikF11) && IsAltDown() && armed()) {
    act();
    gPanelNoTexture = gPanelNoTexture ? 0 : 1;
  }
  if (Held(kDikF11) && IsShiftDown() && armed()) {
    act();
    if (gFpsPanelMode != 0) {
      gFpsPanelMode = 0;
    } else if (Screen() == ScreenVeloxa) {
      gFpsPanelMode = 2;
      gFpsWindowReset = 1;
    } else {
      gFpsPanelMode = 1;
    }
  }
  if ((Held(kDikF11) && armed()) || code == kCodeF11) {
    act();
    if (code == kCodeF11) gInputAction = -1;
    gFrontEnd.fpsPanelShown = gFrontEnd.fpsPanelShown ? 0 : 1;
  }
  bool ctrlA = false;
  if (Held(kDikA) && IsCtrlDown() && armed()) {
    act();
    ctrlA = true;
    gFrontEnd.hudHidden = gFrontEnd.hudHidden ? 0 : 1;
  }
  // The Cardforge editor pastes a stack's text on Ctrl+D: there the key is
  // the editor's.
  const bool cardforgeEditor = Screen() == ScreenEditors && (gEditorSelector == 3 || gEditorSelector == 5);
  if (!ctrlA && !cardforgeEditor && Held(kDikD) && IsCtrlDown() && released()) {
    actOnRelease();
    gArena.optionsDecorOff = gArena.optionsDecorOff ? 0 : 1;
  }
  if (Held(kDikF10) && armed()) {
    act();
    ToggleMusicWord();
  }
  if (Held(kDikF12) && armed()) {
    act();
    gFrontEnd.pointerStyle = gFrontEnd.pointerStyle >= 0 && gFrontEnd.pointerStyle < 2 ? gFrontEnd.pointerStyle + 1 : 0;
  }
  if ((Held(kDikF8) && armed() && !IsCtrlDown() && !IsShiftDown()) || code == kCodeF8) {
    act();
    if (Held(kDikF8)) gHotkeyKeysActed |= kActedF8;
    StepByScreen(+1);
  }
  const bool f8 = Held(kDikF8) && armed() && (IsCtrlDown() || IsShiftDown());
  if (f8 || code == kCodeCtrlF8 || code == kCodeShiftF8) {
    act();
    if (Held(kDikF8)) gHotkeyKeysActed |= kActedF8;
    const bool again = (f8 && IsShiftDown()) || code == kCodeShiftF8;
    StepByScreen(again ? 0 : -1);
  }
  if ((Held(kDikF5) && armed()) || code == kCodeF5) {
    act();
    if (Held(kDikF5)) gHotkeyKeysActed |= kActedF5;
    StepBlockStyle();
  }
}

int HotkeyRestartGame() {
  gRaceFreshTrack = 1;
  gRaceFirstFrame = 1;
  RestartCurrentGame(1);
  gFrontEnd.inGameMenuOpen = 0;
  gGameWorld.raceVersusRecord = 0;
  gFrontEnd.raceVersusRecord = 0;
  return 1;
}

int HotkeyReloadClonkitLevel(int which) {
  bool loaded = false;
  if (which == 9) {
    gGameWorld.LoadClonkitLevel(0);
    loaded = true;
  } else if (which == 10 && gClonkit.clonkitOrderPos > 1) {
    // One step back in the level order; the reload takes the level there.
    --gClonkit.clonkitOrderPos;
    gGameWorld.LoadClonkitLevel(1);
    loaded = true;
  }
  if (loaded && gClonkitScreen == 2) PauseStopwatch(0);
  return 1;
}
