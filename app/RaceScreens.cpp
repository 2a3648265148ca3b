// The race chooser's block (29) and the race's block (13).
#include "app/RaceScreens.h"

#include "app/HelpPages.h"

#include "app/RacePick.h"
#include "app/Statics.h"
#include "arcade/VeloxaRace.h"
#include "arcade/veloxa/Veloxa.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "options/MusicOptions.h"
#include "options/controls/Keyset.h"
#include "scenery/Backdrop.h"
#include "tumblix/ArenaSounds.h"

int64_t gRacePauseStart = 0;
int32_t gRaceMenuResult = -1;

namespace {

uint32_t& State() { return gArena.screenState; }

int Sc(double v) { return static_cast<int>(v * gUiScale); }

Rect WholeScreen() { return Rect{0, 0, Sc(800), Sc(600)}; }

// The preview's camera: 0 pans right, 1 pans left.
int gPreviewPhase = 0;
float gPreviewCarry = 0.0f;

bool ScrollPreview(int direction) {
  const int n = TakeFrameSteps(static_cast<int>(gArena.cellSize * 0.7f), &gPreviewCarry);
  gArena.ScrollView(direction, n);
  ScrollBackground(static_cast<uint32_t>(direction), static_cast<float>(n), 1);
  return true;
}

void PanPreview() {
  if (gPreviewPhase == 0) {
    if (gArena.view[0] < 1460) {
      ScrollPreview(4);
      if (gArena.view[0] >= 1460) gPreviewPhase = 1;
    }
  }
  if (gPreviewPhase == 1) {
    if (gArena.view[0] > 15) {
      ScrollPreview(3);
      if (gArena.view[0] <= 15) gPreviewPhase = 0;
    }
  }
}

// The race as it stands, drawn into the chooser's preview rectangle.
void DrawPreview() {
  const Rect area{Sc(300), Sc(50), Sc(795), Sc(205)};
  FillSurface(gBackBuffer, 0, &area);
  gArena.cellSize = gFullScreenRace == 1 ? Sc(8) : Sc(15);
  gArena.originX = Sc(260);
  gArena.originY = area.top + (gFullScreenRace == 1 ? 15 : gArena.cellSize / 2);
  gScreenRect = area;
  DrawBackground(1, 1);
  gScreenRect.top -= 10;
  gArena.Draw(nullptr, 1, 0, 0, 0);
  gScreenRect = WholeScreen();
}

// A race against best-time entry `pick` of the current track's table.
void RaceAgainst(int pick) {
  int table = gFrontEnd.trackSet;
  if (table < 0 || (table + 1) * 10 > kRacingHighScoreEntries) table = 0;
  const HighScoreEntry& entry = gFrontEnd.racingScoreTables[table * 10 + pick];
  gRaceFreshTrack = 0;
  // The entry's own track: any seed rebuilds one.
  gVeloxa.seed = static_cast<uint32_t>(entry.stats.kind0Landings);
  SetRaceTarget(pick, entry.stats.landingQuality, static_cast<float>(entry.stats.playSeconds));
  gGameWorld.raceVersusRecord = 1;
  gFrontEnd.raceVersusRecord = 1;
  gFrontEnd.raceVersusPick = pick;
  gRaceFirstFrame = 1;
  RestartCurrentGame(1);
  gRaceTablesView = 0;
  // A speed of 0 or less sets no target pace.
  gRaceGhostMode = entry.stats.playSeconds > 0 ? 1 : 0;
}

void ClearPicks() {
  ClearRaceTarget();
  gGameWorld.raceVersusRecord = 0;
  gFrontEnd.raceVersusRecord = 0;
  gFrontEnd.raceVersusPick = 0;
}

// Restarts the race on the current track against the same target.
void RaceAgain() {
  gRaceFreshTrack = 0;
  gRaceFirstFrame = 1;
  RestartCurrentGame(1);
}

void CloseRaceMenu() {
  gFrontEnd.inGameMenuOpen = 0;
  gRaceRun.paused = 0;
  gRaceRun.pausedTicks += GetPerformanceCounter() - gRacePauseStart;
}

void RunInRaceMenu();

}  // namespace

void TakeRaceKeysets() {
  MenuScreens& m = gMenuScreens;
  m.CopyKeysetBindings(&m.keysets[kRaceKeysetPlayer0], 0, 0);
  m.CopyKeysetBindings(&m.keysets[kRaceKeysetPlayer0 + 1], 1, 0);
}

void LeaveRace(bool byMode) {
  gScreenRect = WholeScreen();
  for (int p = 0; p < 2; ++p) {
    if (Player* player = gGameWorld.players[p]) {
      player->baseCellSize = Sc(20);
      player->snapToRow = 0;
    }
  }
  gLevelScenery.LoadLevel(-1, 0, -1, 0);
  if (gArena.settings) gArena.settings->scrollingMode = -1;
  State() = ScreenMainMenu;
  StopEffectChannels();
  gFrontEnd.inGameMenuOpen = 0;
  ClearPicks();
  if (byMode && gArena.multiPlayer) gGameWorld.SelectGameType(5, 0);
  else gGameWorld.SelectGameType(34, 3);
  // The racers drove with the race keysets: keep what they hold now and
  // give players 0 and 1 their own keysets back.
  MenuScreens& m = gMenuScreens;
  m.CopyKeysetBindings(&m.keysets[kRaceKeysetPlayer0], 0, 1);
  m.CopyKeysetBindings(&m.keysets[kRaceKeysetPlayer0 + 1], 1, 1);
  m.CopyKeysetBindings(&m.keysets[0], 0, 0);
  m.CopyKeysetBindings(&m.keysets[1], 1, 0);
  gPadPointerActive = 1;
  gPollJoystick = 0;
  gRaceGhostMode = 0;
  if (gFrontEnd.fpsPanelShown) gFrontEnd.fpsPanelShown = 1;
}

void RaceMenuBlock() {
  gRaceMenuResult = gMenuScreens.RunRaceMenu();
  // "play": the race set up by the last pick starts, its clock with it.
  if (State() == ScreenVeloxa) gRaceFirstFrame = 1;
  if (State() == ScreenRaceMenu) DrawPreview();
  if (gKeyState[0x3C] || gRaceMenuResult == -2 || gInputAction == 2) {
    gInputAction = -1;
    gKeyReleased = 0;
    gRaceFreshTrack = 1;
    LeaveRace(false);
    gArena.cellSize = Sc(20);
  } else if (gRaceMenuResult == -3) {
    gRaceFreshTrack = 1;
    gRaceGhostMode = 0;
    gRaceFirstFrame = 1;
    RestartCurrentGame(1);
    ClearRaceTarget();
    gGameWorld.raceVersusRecord = 0;
    gFrontEnd.raceVersusRecord = 0;
  } else if (gRaceMenuResult >= 0 && gRaceMenuResult <= 9) {
    RaceAgainst(gRaceMenuResult);
  }
  if (State() == ScreenRaceMenu) PanPreview();
  if (State() != ScreenRaceMenu) StartRandomTransition();
}

void VeloxaRaceBlock() {
  FrontEnd& fe = gFrontEnd;
  gGameWorld.playLeft = 0;
  if (gRaceFirstFrame) {
    gRaceFirstFrame = 0;
    QueryCounter(&gRaceRun.startCounter);
    gRaceRun.pausedTicks = 0;
    gRaceRun.resultQualified = 0;
  }
  const bool menuOpen = fe.inGameMenuOpen == 1;
  const bool resultsDone = fe.racingNameDone != 0;
  if (!menuOpen) {
    // The race draws its own backdrop; with no race set up the screen still
    // shows the star backdrop.
    if (gGameWorld.gameTypeToStart != 17) DrawBackdrop(nullptr);  // 17: Veloxa
    gGameWorld.StepPlayScreen();
    gPadPointerActive = 0;
  }
  // F1: back to the race chooser with the race as it stands.
  if ((gKeyState[0x3B] && resultsDone) || gInputAction == 1) {
    gInputAction = -1;
    RaceAgain();
    gPadPointerActive = 1;
    gKeyReleased = 0;
    gScreenRect = WholeScreen();
    gArena.originX = gLevelScenery.arenaScreenX;
    gArena.originY = gMenuScreens.optionsArenaOrigin[1];
    State() = ScreenRaceMenu;
    StopEffectChannels();
    gSceneryRedraw = 1;
    fe.inGameMenuOpen = 0;
    for (int p = 0; p < 2; ++p) {
      if (Player* player = gGameWorld.players[p]) player->snapToRow = 0;
    }
    ClearPicks();
    gRaceGhostMode = 0;
    if (fe.fpsPanelShown) fe.fpsPanelShown = 1;
    gRaceFreshTrack = 0;
    RestartCurrentGame(1);
    gRaceFreshTrack = 1;
  } else if (!menuOpen && resultsDone && gKeyReleased && ((gKeyState[0x01] && gEscReady) || gPadEscape)) {
    // Esc: the in-race menu over the paused race.
    gKeyReleased = 0;
    gEscReady = 0;
    gPadEscape = 0;
    fe.inGameMenuOpen = 1;
    fe.LayoutCardGameFrame(3);
    gRaceRun.paused = 1;
    gVeloxa.rowsRefresh = 1;
    gRacePauseStart = GetPerformanceCounter();
    gScreenRect = WholeScreen();
    StartRandomTransition();
  } else if ((!menuOpen && gKeyState[0x3C] && resultsDone) || gInputAction == 2) {
    gInputAction = -1;
    gKeyReleased = 0;
    gRaceFreshTrack = 1;
    LeaveRace(false);
  } else if (!menuOpen && resultsDone &&
             ((gKeyState[0x13] && IsCtrlDown() && gKeyReleased) || gInputAction == 320)) {
    gInputAction = 0;
    gKeyReleased = 0;
    RaceAgain();
  } else if (menuOpen) {
    RunInRaceMenu();
  }
  if (State() != ScreenVeloxa) StartRandomTransition();
}

namespace {

// The in-race menu's answers, the racing tables and the manual over the
// paused race.
void RunInRaceMenu() {
  FrontEnd& fe = gFrontEnd;
  gPadPointerActive = 1;
  // Under the manual the menu is drawn but takes no press: the press is the
  // manual's.
  const uint8_t held[2] = {gMouseButtons[0], gMouseButtons[1]};
  if (fe.manualOpen) gMouseButtons[0] = gMouseButtons[1] = 0;
  const int answer = gGameWorld.RunRaceMenu();
  gMouseButtons[0] = held[0];
  gMouseButtons[1] = held[1];
  if (gRaceTablesView == 2) {
    // A top-ten entry pressed in the menu: race it on its own track.
    gRaceTablesView = 0;
    if (answer >= 0 && answer <= 9) {
      RaceAgainst(answer);
      CloseRaceMenu();
      return;
    }
  }
  const bool overlay = gRaceTablesView == 1 || fe.manualOpen != 0;
  const bool ctrlR = gKeyState[0x13] && IsCtrlDown() && gKeyReleased;
  const bool esc = gKeyState[0x01] && gEscReady;
  if ((answer == 2 && gClickReady != -2 && !overlay) || gKeyState[0x3C] || gInputAction == 2) {
    gInputAction = -1;
    gRaceFreshTrack = 1;
    gKeyReleased = 0;
    LeaveRace(true);
    return;
  }
  if (answer == 3 && !overlay) {
    gRaceFirstFrame = 1;
    gRaceFreshTrack = 1;
    RestartCurrentGame(1);
    fe.inGameMenuOpen = 0;
    gRaceRun.paused = 0;
    ClearRaceTarget();
    fe.raceVersusRecord = 0;
    gGameWorld.raceVersusRecord = 0;
  } else if (answer == 4 && !overlay) {
    fe.font.FreeTextImages();
    fe.DrawTableHeadings(1);
    gRaceTablesView = 1;
    fe.LayoutTableFrame();
  } else if (answer == 5 && !overlay) {
    OpenManual(6);
  } else if ((answer == 6 && gClickReady != -2 && !overlay) || (ctrlR && !overlay) || gInputAction == 320) {
    gInputAction = 0;
    gKeyReleased = 0;
    fe.inGameMenuOpen = 0;
    gRaceRun.paused = 0;
    RaceAgain();
  } else if (answer == 7 && !overlay) {
    gRaceOption = gRaceOption + 1 > 3 ? 0 : gRaceOption + 1;
  } else if (answer == 8 && !overlay) {
    if (gRaceGhostMode == 0) {
      gRaceGhostMode = 1;
      gRaceRun.targetPick = -1;
    } else if (gRaceGhostMode == 1) {
      gRaceGhostMode = 2;
      gRaceRun.targetTime = gGameWorld.raceTrackBest / 30.0f;
    } else {
      gRaceGhostMode = 0;
    }
  } else if ((answer == 0 && gKeyReleased && !overlay && gClickReady != -2) || (esc && gKeyReleased && !overlay) ||
             gPadEscape) {
    gKeyReleased = 0;
    gEscReady = 0;
    gPadEscape = 0;
    CloseRaceMenu();
  }
  if (fe.inGameMenuOpen != 1) return;
  if (gRaceTablesView == 1) {
    const int pick = fe.ShowRacingTable();
    if (pick == -1) {
      gRaceTablesView = 0;
    } else if (pick >= 0 && pick <= 9) {
      RaceAgainst(pick);
      CloseRaceMenu();
    }
  }
}

}  // namespace
