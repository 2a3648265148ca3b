// One press acts on one screen: the watch over the screen the player sees.
#include "app/ScreenPress.h"

#include "app/HelpPages.h"
#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "arcade/clonkit/ClonkitState.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Input.h"
#include "jukebox/JukeboxPanel.h"
#include "options/ArenaCameraOptions.h"
#include "options/MenuScreens.h"

uint32_t gPressUsedUp = 0;
OverlayPress gOverlayPress;

namespace {

// What the player sees: the screen, the phase of the games that keep their
// menus in the screen chain (checkers, Clonkit, Spindrel), the manual over
// it, an in-game menu or the main menu's exit box over it, the main menu's
// Clonkit panel (its slots, a name entry or the recorded runs), and the
// overlays over the screen: the game-mode rankings, the scoring details,
// the arena-and-camera overlay, the jukebox panel, its delete prompt and
// its song list.
struct Seen {
  uint32_t state = 0;
  uint32_t phase = 0;
  bool manual = false;
  bool menu = false;
  int32_t clonkitPanel = 0;
  bool rankings = false, details = false, arenaDetail = false;
  bool jukebox = false, deletePrompt = false, songList = false;
  bool operator==(const Seen&) const = default;
};

Seen gSeen;

uint32_t Phase(uint32_t state) {
  if (state == ScreenCheckers) return gCheckersPhase;
  if (state == ScreenClonkit) return gClonkitScreen;
  if (state == ScreenSpindrel) return gSpindrelPhase;
  return 0;
}

Seen Current() {
  const uint32_t state = gArena.screenState;
  const bool jukebox = JukeboxPanelOverScreen(true);
  return Seen{state,
              Phase(state),
              gFrontEnd.manualOpen != 0,
              gFrontEnd.inGameMenuOpen == 1,
              gMenuScreens.clonkitPanel,
              gModeRankingsShown != 0,
              gFrontEnd.scoringDetailsShown != 0,
              gFrontEnd.arenaDetailOpen != 0,
              jukebox,
              jukebox && gJukeboxDeletePrompt != 0,
              jukebox && gSongListOpen != 0};
}

bool ButtonDown() { return gMouseButtons[0] != 0 || gMouseButtons[1] != 0; }

void HideButtons() {
  gMouseButtons[0] = 0;
  gMouseButtons[1] = 0;
}

}  // namespace

void BeginPressWatch() {
  SeeScreen();
  if (!gPressUsedUp) return;
  if (!ButtonDown()) {
    gPressUsedUp = 0;
    return;
  }
  HideButtons();
}

void SeeScreen() { gSeen = Current(); }

void WatchScreenChange() {
  const Seen now = Current();
  if (now == gSeen) return;
  gSeen = now;
  if (!ButtonDown()) return;
  gPressUsedUp = 1;
  HideButtons();
}

void TakeOverlayPresses() {
  if (gModeRankingsShown && gFrontEnd.TakeModeRankingsClose()) return;
  if (gFrontEnd.scoringDetailsShown && gFrontEnd.TakeScoringDetailsClose()) return;
  if (gFrontEnd.TakeArenaCameraClose()) return;
  if (JukeboxPanelOverScreen(false) && TakeJukeboxClosingPress()) return;
  gFrontEnd.TakeManualClose();
}

bool JukeboxPanelOverScreen(bool orFrameBefore) {
  const bool shown = gFrontEnd.jukeboxOverlay || gJukeboxOverlayOnce || (orFrameBefore && gJukeboxOverlayBefore);
  return shown && gArena.screenState != ScreenPictureSettings && !gModeRankingsShown &&
         !gFrontEnd.scoringDetailsShown;
}

namespace {
bool RanBefore(PressOwner owner) { return (gOverlayPress.ranBefore & (1u << static_cast<uint32_t>(owner))) != 0; }
}  // namespace

void HoldOverlayPress() {
  OverlayPress& p = gOverlayPress;
  p.ranBefore = p.ran;
  p.ran = 0;
  p.hidden = false;
  if (!ButtonDown()) {
    p.owner = PressOwner::kScreen;
    return;
  }
  if (gMouseReleased) {
    if (gExitRequested == 1 || gModeRankingsShown || gFrontEnd.scoringDetailsShown) {
      p.owner = PressOwner::kOverAll;
    } else if (PointerOnTutorial()) {
      p.owner = PressOwner::kTutorial;
    } else if (RanBefore(PressOwner::kArenaCamera) && gFrontEnd.arenaDetailOpen && PointerOnArenaCameraOverlay()) {
      p.owner = PressOwner::kArenaCamera;
    } else if (RanBefore(PressOwner::kJukeboxPanel) && JukeboxPanelOverScreen(true) && PointerOnJukeboxPanel()) {
      p.owner = PressOwner::kJukeboxPanel;
    }
  }
  if (p.owner == PressOwner::kScreen) return;
  p.buttons[0] = gMouseButtons[0];
  p.buttons[1] = gMouseButtons[1];
  p.hidden = true;
  HideButtons();
}

void GiveOverlayPress() {
  OverlayPress& p = gOverlayPress;
  if (!p.hidden) return;
  p.hidden = false;
  gMouseButtons[0] = p.buttons[0];
  gMouseButtons[1] = p.buttons[1];
}

void GiveOverlayPressTo(PressOwner owner) {
  if (gOverlayPress.owner == owner) GiveOverlayPress();
}

void NoteOverlayRan(PressOwner owner) { gOverlayPress.ran |= 1u << static_cast<uint32_t>(owner); }

bool PointerPanelRan() {
  constexpr uint32_t kPanels = 1u << static_cast<uint32_t>(PressOwner::kJukeboxPanel) |
                               1u << static_cast<uint32_t>(PressOwner::kArenaCamera);
  return (gOverlayPress.ran & kPanels) != 0;
}
