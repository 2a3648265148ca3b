// The Spindrel and checkers screens.
#include "app/SideGameScreens.h"

#include <algorithm>
#include <cmath>

#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "tumblix/ArenaSounds.h"

namespace {

constexpr int kDikEsc = 0x01, kDikF1 = 0x3B, kDikF2 = 0x3C;
constexpr int kSpindrelNameBase = 160;  // the Spindrel games' names in the screens' name table

int S(int v) { return static_cast<int>(v * gUiScale); }

void ResetCellSize(Player* p) {
  if (p) p->baseCellSize = static_cast<int32_t>(20 * gUiScale);
}

// The statistics panel beside the quick menu: seat 0's record of the game.
void DrawSpindrelStats(FrontEnd& fe, const GameWorld& w) {
  BitmapFont& f = fe.font;
  const int table = std::clamp(static_cast<int>(fe.miniTableIndex), 0, 5);
  const char* name = gMenuScreens.nameTable[kSpindrelNameBase + table];
  f.DrawText(name, S(270) + (S(530) - f.MeasureText(name, S(40))) / 2, S(3), S(40), 1, 1, 0);
  const PlayerStatsRecord stats = w.seats[0] ? w.seats[0]->stats : PlayerStatsRecord{};
  const struct {
    const char* label;
    int32_t value;
  } rows[] = {{"num cradles", stats.landings},     {"0 matches", stats.errors},
              {"1 matches", stats.singles},        {"2 matches", stats.doubles},
              {"3 matches", stats.triples},        {"total matches", stats.plexorns},
              {"num colors", static_cast<int32_t>(w.ballSpeed)},
              {"times cleared", stats.kind0Landings}};
  int y = 390;
  for (const auto& row : rows) {
    f.DrawText(row.label, S(20), S(y), S(18), 1, 1, 0);
    f.DrawNumber(row.value, S(200), S(y), S(18), 1);
    y += 20;
  }
  f.DrawText("avg. cleared", S(20), S(550), S(18), 1, 1, 0);
  f.DrawDecimal(SpindrelAverageCleared(stats), S(200), S(550), S(18), 1, 2, 0, 0);
  f.DrawText("score", S(300), S(470), S(24), 1, 1, 0);
  f.DrawNumber(stats.totalScore, S(320), S(505), S(24), 1);
  f.DrawText("cradles cleared", S(450), S(470), S(24), 1, 1, 0);
  f.DrawNumber(stats.totalLines, S(540), S(505), S(24), 1);
}

// Back to the main menu: the two-player return-to-menu reset, keeping the
// level and its star layers as they are.
void LeaveSpindrel() {
  FrontEnd& fe = gFrontEnd;
  GameWorld& w = gGameWorld;
  gArena.FlushPixelBursts(40);
  gSpindrelPhase = 0;
  DestroyBob(&w.cradleSprite);
  gKeyReleased = 0;

  gScreenRect = Rect{0, 0, S(800), S(600)};
  for (int k = 0; k < 2; ++k) {
    ResetCellSize(w.players[k]);
    ResetCellSize(&w.levelCopies[k]);
  }
  gArena.originX = gLevelScenery.arenaScreenX;
  gArena.originY = gMenuScreens.optionsArenaOrigin[1];
  if (gLevelNumber >= 0 && gLevelNumber < kMaxLevels) gCurrentLevelKind = gLevelKinds[gLevelNumber];
  if (gArena.settings) gArena.settings->scrollingMode = -1;
  gArena.screenState = ScreenMainMenu;
  StopEffectChannels();
  for (uint32_t& flag : gLevelScenery.ambientSoundPending) flag = 1;
  fe.inGameMenuOpen = 0;
  for (int k = 0; k < 2; ++k) {
    if (w.players[k]) w.players[k]->snapToRow = 0;
  }
  if (w.players[0]) w.players[0]->fallState = 0;
  w.SelectGameType(34, 3);

  gPadPointerActive = 1;
  gRaceGhostMode = 0;
  if (fe.fpsPanelShown) gFpsPanelMode = 1;
  StartRandomTransition();
}

// Back to the main menu from checkers: from its menu the arena gets the size
// it had when checkers started; from play it gets 28 rows.
void LeaveCheckers(bool fromMenu) {
  CheckersGame& g = gCheckersGame;
  GameWorld& w = gGameWorld;
  gInputAction = -1;
  ResetCellSize(w.players[0]);
  ResetCellSize(&w.levelCopies[0]);
  gArena.screenState = ScreenMainMenu;
  gCheckersPhase = 0;
  g.ReleaseArtAndBuffers();
  if (fromMenu) {
    gArena.rows = g.savedRows;
    gArena.columns = g.savedColumns;
  } else {
    gArena.rows = 28;
  }
}

}  // namespace

float SpindrelAverageCleared(const PlayerStatsRecord& stats) {
  // Nothing cleared yet gives 0 / 0; a count of cradles with no clearing to
  // go with it would give an infinite quotient. Both show 0.
  if (stats.kind0Landings == 0) return 0.0f;
  const float average = static_cast<float>(stats.totalLines) / static_cast<float>(stats.kind0Landings);
  return std::isfinite(average) && average >= 0.0f ? average : 0.0f;
}

void RunSpindrelBlock() {
  FrontEnd& fe = gFrontEnd;
  GameWorld& w = gGameWorld;
  gArena.view[1] = 0;
  bool leaving = false;

  if (gSpindrelPhase == 0) {
    gPadPointerActive = 1;
    const int answer = w.RunSpindrelStartScreen();
    gLevelScenery.DrawPreview(S(330), S(80), S(400), S(300), 2, 1, 1);
    if (answer == 1) {
      w.spindrelState = 0;
      gSpindrelPhase = 1;
      w.playLeft = 0;
      w.demoMode = 0;
      w.NewSpindrelGame(1, 0);
      StartRandomTransition();
    } else if (answer == 2) {
      leaving = true;
    }
  } else if (fe.inGameMenuOpen == 0) {
    gPadPointerActive = 0;
    gArena.originX = gLevelScenery.arenaScreenX;
    w.StepPlayScreen();
    // A game over: its result against the Spindrel table, named there when
    // it ranks.
    if (w.spindrelState == 1) {
      fe.tableReturnScreen = ScreenSpindrel;
      const PlayerStatsRecord stats = w.seats[0] ? w.seats[0]->stats : PlayerStatsRecord{};
      w.spindrelState = fe.QualifyMiniResult(stats) == -1 ? -1 : 2;
    }
    if (w.spindrelState == 2) {
      fe.ShowMiniTable(0);
      if (fe.resultsFinished == 1) {
        w.spindrelState = -1;
        fe.resultsFinished = 0;
      }
    }
  }

  // Esc opens the quick menu, in any phase.
  if (gKeyState[kDikEsc] || gPadEscape) {
    gPadEscape = 0;
    fe.inGameMenuOpen = 1;
    gPadPointerActive = 1;
    StartRandomTransition();
  }
  if (fe.inGameMenuOpen == 1) {
    const int answer = fe.RunQuickMenu();
    gLevelScenery.DrawPreview(S(270), S(60), S(520), S(390), 3, 1, 1);
    DrawSpindrelStats(fe, w);
    if (answer == 2) {
      fe.inGameMenuOpen = 0;
      leaving = true;
    } else if (answer == 3) {
      fe.inGameMenuOpen = 0;
      gPadPointerActive = 0;
      w.NewSpindrelGame(1, 0);
    } else if (answer == 4) {
      fe.inGameMenuOpen = 0;
      gPadPointerActive = 0;
    }
    if ((answer == 3 || answer == 4) && !leaving) StartRandomTransition();
  }

  // F2 leaves; F1 goes back to the start screen.
  if ((gKeyState[kDikF2] && gKeyReleased) || gInputAction == 2) {
    gInputAction = -1;
    gKeyReleased = 0;
    fe.inGameMenuOpen = 0;
    leaving = true;
  }
  if ((gKeyState[kDikF1] && gKeyReleased) || gInputAction == 1) {
    gInputAction = -1;
    gKeyReleased = 0;
    gSpindrelPhase = 0;
    fe.inGameMenuOpen = 0;
    StartRandomTransition();
  }
  if (leaving) LeaveSpindrel();
}

void RunCheckersBlock() {
  CheckersGame& g = gCheckersGame;
  if (gCheckersPhase == 0) {
    const int answer = g.RunMenu();
    if (answer == 2 || gKeyState[kDikF2] || gInputAction == 2) {
      LeaveCheckers(true);
    } else if (answer == 1) {
      g.startMode = gArena.multiPlayer != 1 ? 1 : 0;
      gCheckersPhase = 1;
      g.StartGame(1);
    }
  } else if (g.Play(1, nullptr) == 0) {
    LeaveCheckers(false);
  } else if ((gKeyState[kDikF1] && gKeyReleased) || gInputAction == 1) {
    // Back to the menu, with the computer playing both sides behind it.
    gInputAction = -1;
    gCheckersPhase = 0;
    g.startMode = 2;
    g.StartGame(1);
    gKeyReleased = 0;
  }
  if (gArena.screenState != ScreenCheckers) StartRandomTransition();
}
