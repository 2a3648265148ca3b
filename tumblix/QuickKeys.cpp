// The in-game quick keys and the notice: the score overlays of play (Alt+F3,
// Ctrl+F3), the screen filter (F7), the HUD (F6), and the notices that name
// what the global hotkeys did (F4, F8, F5), the song that plays, typing in
// progress, switched-off hotkeys and a saved challenge. The rows marked for
// a fresh press act while the key latch was set when the pass began; each
// takes the latch when it acts, so two keys pressed together both act and
// the later row's notice wins.
#include <algorithm>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Helpers.h"
#include "engine/Input.h"
#include "engine/TextButton.h"
#include "engine/filters/FilterCatalogue.h"
#include "jukebox/jukebox.h"
#include "options/OptionsBrowser.h"
#include "scenery/LevelScenery.h"
#include "scores/ScoreOverlays.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

constexpr int kDikF3 = 0x3D, kDikF4 = 0x3E, kDikF5 = 0x3F, kDikF6 = 0x40, kDikF7 = 0x41,
              kDikF8 = 0x42;
constexpr int32_t kCodeF3 = 3, kCodeF5 = 5, kCodeF6 = 6, kCodeF8 = 8, kCodeF7 = 340;

bool Held(int dik) { return gKeyState[dik] != 0; }
bool AltOrRequest() { return IsAltDown() || gPadHotkeyRequest[0] == 1; }
bool CtrlOrRequest() { return IsCtrlDown() || gPadHotkeyRequest[1] == 1; }
bool ShiftOrRequest() { return IsShiftDown() || gPadHotkeyRequest[2] == 1; }

// The name of a catalogue record, or "" for a number outside the catalogue.
const char* FilterName(int32_t number) {
  if (number < 0 || number >= kScreenFilterSlots) return "";
  return gScreenFilterCatalogue[number].name;
}

// The song that plays, named as the jukebox names it, in a notice as wide
// as its text (235 at most) centred on x 662.
void ShowSongNotice() {
  char title[256];
  GetBaseName(gJukeboxSongPath, title, sizeof title, 30);
  const int width = std::min(MeasureTextWidth(title, -15, "Arial", 1) + 20, 235);
  ShowNotice(title, 662 - width / 2, 3, width, 18, -15, 240.0f);
}

}  // namespace

void GameWorld::HandleQuickKeys(int forceHudLock) {
  if (!arena || !arena->settings) return;
  GameTypeSettings& s = *arena->settings;
  const bool released = gKeyReleased != 0;
  const int32_t code = gInputAction;
  const bool inPlay = arena->screenState == ScreenTumblixPlay || arena->screenState == ScreenLevelEditor;

  // Alt+F3: the scoring details over play; word 123 (the picture blends) is
  // kept while they show.
  if (inPlay && AltOrRequest() && ((Held(kDikF3) && released) || code == kCodeF3)) {
    gKeyReleased = 0;
    gPadHotkeyRequest[0] = 0;
    if (code == kCodeF3) gInputAction = -1;
    if (gFrontEnd.scoringDetailsShown == 0) {
      gFrontEnd.scoringDetailsShown = 1;
      gSavedPictureBlends = static_cast<uint32_t>(s.pictureBlends);
    } else {
      s.pictureBlends = static_cast<int32_t>(gSavedPictureBlends);
      gPictureEffectsOn = 1;
      gFrontEnd.scoringDetailsShown = 0;
      gSceneryRedraw = 1;
    }
  }
  // Ctrl+F3: the game-mode rankings over play.
  if (inPlay && CtrlOrRequest() && ((Held(kDikF3) && released) || code == kCodeF3)) {
    gKeyReleased = 0;
    gPadHotkeyRequest[1] = 0;
    if (gInputAction == kCodeF3) gInputAction = -1;
    gModeRankingsShown = gModeRankingsShown ? 0 : 1;
  }
  // F7: the screen filter on or off; Ctrl steps to the next filter, Alt to
  // the previous one (without switching).
  if ((Held(kDikF7) && released) || code == kCodeF7) {
    gKeyReleased = 0;
    const int32_t count = gScreenFilterCount;
    if (CtrlOrRequest()) {
      s.screenFilter = (s.screenFilter + 1) % (count + 1);
      gPadHotkeyRequest[1] = 0;
    }
    if (!AltOrRequest()) {
      s.filter = s.filter ? 0 : 1;
    } else {
      s.screenFilter = s.screenFilter - 1 < 0 ? count : s.screenFilter - 1;
      gPadHotkeyRequest[0] = 0;
    }
    gInputAction = 0;
    ShowStandardNotice(FilterName(s.screenFilter));
  }
  // The notices of the global hotkeys, written in every frame their key is
  // held once its row acted on the press (F4 alone that leaves the picture
  // settings, there or held on into the game, names nothing).
  const auto acted = [](int dik, uint32_t bit) { return Held(dik) && (gHotkeyKeysActed & bit) != 0; };
  if (acted(kDikF4, kActedF4) && !IsShiftDown() && !IsAltDown()) {
    ShowStandardNotice(IsCtrlDown() ? "Music On/Off" : "Sonavox On/Off");
  }
  if (acted(kDikF8, kActedF8) || code == kCodeF8) ShowStandardNotice(gLevelScenery.NoticeName());
  if (acted(kDikF5, kActedF5) || code == kCodeF5) {
    ShowStandardNotice(CtrlOrRequest()    ? "Previous Shape"
                       : ShiftOrRequest() ? "Random Shapes"
                                          : "Next Shape");
  }
  // F6: the full HUD; with Ctrl (or from the HUD's lock button) the HUD lock.
  if ((Held(kDikF6) && released) || forceHudLock == 1 || code == kCodeF6) {
    gKeyReleased = 0;
    if (!IsCtrlDown() && forceHudLock != 1 && gPadHotkeyRequest[1] != 1) {
      s.fullHud = s.fullHud == 1 ? 0 : 1;
      ShowStandardNotice(s.fullHud == 1 ? "Full HUD" : "Minimal HUD");
    } else {
      gPadHotkeyRequest[1] = 0;
      s.hudLocked = s.hudLocked == 1 ? 0 : 1;
      ShowStandardNotice(s.hudLocked == 1 ? "Lock HUD" : "Unlock HUD");
    }
    gInputAction = -1;
  }

  // After the table, in every pass.
  if (gTextEntryActive == 1) ShowNotice("Press Enter When Done Typing", 550, 3, 230, 20, -14, 1.0f);
  if (gSongNoticeRequest == 1) {
    gSongNoticeRequest = 0;
    ShowSongNotice();
  }
  if (gHotkeysOff == 1) ShowStandardNotice("No Alt Key");
  if (gChallengeSavedCount > 0) {
    ShowStandardNotice("Quorvel Challenge Saved");
    gChallengeSavedCount = 0;
  }
}
