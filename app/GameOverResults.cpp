// The results of a finished Tumblix game, behind which the arena fills and
// empties itself: the result is ranked once against the table of the game
// type (view 0) or the game-mode ranking (view 1), a ranked result is named
// in its table, and an unranked one shows the players' statistics cards,
// page by page, before the table.
#include <algorithm>

#include "app/EndOfGameMenu.h"
#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ResultFlags.h"
#include "common/ScreenStates.h"
#include "engine/FrameTiming.h"
#include "scores/ModeRankings.h"
#include "scores/SessionTotals.h"

int32_t gResultsStage[2] = {-1, -1};
int32_t gStatsPlayer[2] = {0, 0};
uint32_t gResultsLayoutPending[2] = {1, 1};

namespace {

float gBackgroundSteps = 0.0f;

PlayerSeat* Seat(int p) { return p >= 0 && p < 4 ? gGameWorld.seats[p] : nullptr; }

void SumTotals() {
  SumSessionStats();
  SumSessionScoring();
}

// The four players' scoring goes with a ranked result.
void StageScoring(FrontEnd& fe) {
  for (int p = 0; p < 4; ++p) {
    if (const PlayerSeat* seat = Seat(p)) fe.StageRankingRecord(seat->scoring, p);
  }
}

// The game-type view: one seat in a game type of the game list ranks its
// game statistics; several seats with a person among them, or a challenge
// or Quorvel, rank the totals of all players. Nothing ranks in multi-player
// mode or after a game the computer played for seat 0.
int RankGameTypeResult(FrontEnd& fe, int seats, int humans) {
  if (!gResultsMayRank) return -1;
  if (seats == 1 && fe.selectedGameType <= 33) return fe.QualifyGameTypeResult(gSessionStats, 0);
  if ((seats > 1 && humans > 0) || fe.selectedGameType >= 34) {
    SumTotals();
    const int rank = fe.QualifyGameTypeResult(gSessionStats, 0);
    if (rank >= 0) StageScoring(fe);
    return rank;
  }
  return -1;
}

// The game-mode view ranks the game's scoring whenever results wait.
int RankGameModeResult(FrontEnd& fe) {
  SumTotals();
  const int rank = fe.FindRankingPosition(gSessionScoring, 0);
  if (rank >= 0) {
    StageScoring(fe);
    ArmRankingNameEntry();
  }
  return rank;
}

// The next statistics page: players 0, 1, 2, 3, then all players. Outside a
// challenge a seat that does not play shows all players instead, and with
// one seat in play the page stays on player 0.
void NextStatsPage(int view, int seats) {
  SumTotals();
  int p = gStatsPlayer[view] + 1;
  if (p < -1 || p > 3) p = -1;
  if (!gArena.challengeActive) {
    if (p >= 1 && p <= 3 && !(Seat(p) && Seat(p)->active)) p = -1;
    if (seats == 1) p = 0;
  }
  gStatsPlayer[view] = p;
}

}  // namespace

void RunGameOverResults() {
  FrontEnd& fe = gFrontEnd;
  const int view = gPostGameView ? 1 : 0;
  if (gResultsLayoutPending[view]) {
    fe.LayoutTableFrame();
    gResultsLayoutPending[view] = 0;
    fe.resultsFinished = 0;
    fe.statsRequested = 1;
  }
  TakeFrameStepsF(0.5f, &gBackgroundSteps);
  fe.RunMenuBackground(0);
  fe.tableReturnScreen = ScreenGameOver;

  const GameTypeSettings* s = gArena.settings;
  const int humans = s ? s->humanSeats : 0, computers = s ? s->computerSeats : 0;
  const int seats = humans + computers;
  // A game with nobody in it has no results to show.
  if (view == 0 && humans == 0 && computers == 0) return;
  if (fe.resultsFinished) return;

  if (view == 0) {
    if (gArena.multiPlayer == 1) gResultsMayRank = 0;
    if (gResultsPending == 1) {
      gResultsStage[0] = RankGameTypeResult(fe, seats, humans);
      gResultsPending = 0;
    }
  } else if (gResultsPending == 1) {
    gResultsStage[1] = RankGameModeResult(fe);
    gResultsPending = 0;
  }

  int32_t& stage = gResultsStage[view];
  if (stage == -1 || stage == -2) {
    int32_t& player = gStatsPlayer[view];
    if (player < -1 || player > 3 || (player >= 0 && !Seat(player))) player = -1;
    const PlayerStatsRecord record = player == -1 ? gSessionStats : Seat(player)->stats;
    stage = fe.DrawPlayerStatsPanels(record, player, 1);
    if (stage == -2) NextStatsPage(view, seats);
  } else if (view == 0) {
    fe.ShowGameTypeTable(stage);
  } else {
    fe.EnterRankingName(stage);
  }
}
