// The computer racer: a survey of the track around racer 2, the row it
// steers to, whether it seeks a block to bounce off, and its turbo.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arcade/veloxa/Veloxa.h"
#include "engine/FrameTiming.h"
#include "tumblix/Arena.h"

// Chooses racer 2's controls for one frame. The survey measures free cells along each row the
// racer can reach by moving straight up or down its column, and the chooser turns those runs into
// a target row, then steering and turbo. The bounce timer and turbo state carry over between
// frames. The frame refreshes the lead only after both racers have moved, so decisions here use
// the previous frame's value, positive while racer 2 leads.
int32_t gBounceSeekTimer = 0;
int32_t gAiTurboState = 0;
float gRacerLead = 0;
float gPacerAverage = 0;

namespace {

bool Free(int row, int column) {
  return row >= 0 && column >= 0 && row < gArena.PlayRows() && column < gArena.PlayColumns() &&
         gArena.grid[row][column] == 0;
}

int Opposite(int d) { return d == 4 ? 3 : 4; }

}  // namespace

// Counts from the neighbouring cell and never tests the start cell: from column 10 with a block at
// 14, direction 4 gives 3. Field edges end the run like blocks.
int FreeRun(int row, int column, int direction, int limit) {
  const int step = direction == 4 ? 1 : -1;
  int n = 0;
  for (int c = column + step; n < limit && Free(row, c); c += step) ++n;
  return n;
}

// Rows that stay at -1 were not reached, which callers must tell apart from 0, a row blocked at
// once.
void Veloxa_Survey(RacerSurvey* s) {
  const VeloxaRace& v = gVeloxa;
  const RacerState& r = v.racer[1];
  const RacerSpot& spot = v.racers[1];
  std::fill(std::begin(s->forwardRun), std::end(s->forwardRun), -1);
  std::fill(std::begin(s->legRun), std::end(s->legRun), -1);
  std::fill(std::begin(s->backRun), std::end(s->backRun), -1);
  const int rows = std::min(gArena.PlayRows(), 30);
  const int row0 = spot.row, col = spot.column;
  const bool withLeg = r.direction == r.leg;
  const int far = gArena.PlayColumns();
  bool cut = false;
  auto measure = [&](int row) {
    if (row < 0 || row >= rows) return;
    s->legRun[row] = FreeRun(row, col, r.leg, far);
    if (withLeg) s->backRun[row] = FreeRun(row, col, Opposite(r.leg), far);
    if (cut) return;
    s->forwardRun[row] = FreeRun(row, col, r.direction, far);
    // Changing d rows needs at least 3 * d free cells ahead: 4 rows away, a run of 11 fails.
    // Farther rows in this sweep then stay at -1 too, though their leg and back runs are still
    // measured.
    if (withLeg && s->forwardRun[row] < 3 * std::abs(row - row0)) {
      s->forwardRun[row] = -1;
      cut = true;
    }
  };
  // Downwards from racer 2's row; the bottom wall is never surveyed.
  for (int row = row0; row < rows - 1 && row > 0;) {
    measure(row);
    if (!Free(row + 1, col)) break;
    ++row;
  }
  // Upwards, the cut afresh; the top wall is never surveyed.
  cut = false;
  if (Free(row0 - 1, col)) {
    for (int row = row0 - 1; row > 0;) {
      measure(row);
      if (!Free(row - 1, col)) break;
      --row;
    }
  }
}

RacerControls Veloxa_ComputerRacer(RacerSurvey* s) {
  VeloxaRace& v = gVeloxa;
  RacerState& r = v.racer[1];
  const RacerSpot& spot = v.racers[1];
  const bool computer = gArena.secondHuman == 0;
  const bool paced = v.goalMode != 0;
  const int rows = std::min(gArena.PlayRows(), 30);
  const int row0 = std::clamp(spot.row, 0, 29);
  const bool withLeg = r.direction == r.leg;
  const float base = static_cast<float>(v.baseSpeed);
  // The pacer's average in columns per second.
  if (paced) {
    // Both formulas give 1460 at column 1480, so the distance keeps growing through the turn.
    const float distance = r.leg == 4 ? static_cast<float>(spot.column - 20)
                                      : 2920.0f - static_cast<float>(spot.column - 20);
    const float seconds = gRaceMinutes * 60.0f;
    gPacerAverage = seconds > 0 ? distance / seconds : 0.0f;
  }
  Veloxa_Survey(s);
  // The bounce decision.
  int nearestBlock = 50;
  for (int row = 0; row < rows; ++row) {
    const int run = s->backRun[row];
    // A block counts only if it is at least as many columns away as its row is rows away;
    // unsurveyed rows fail at -1.
    if (run >= std::abs(row - row0) && run < nearestBlock) nearestBlock = run;
  }
  static constexpr float kPatience[4] = {0.25f, 0.65f, 0.75f, 0.0f};
  const int difficulty = std::clamp(v.difficulty, 0, 3);
  float patience = kPatience[difficulty];
  bool used = difficulty != 3;
  // No timed seeking when paced, when levels 1 to 3 lead by less than half a second, or when level
  // 0 trails by over 2.5. A target speed below base overrides this next.
  if (paced || (difficulty >= 1 && !(gRacerLead >= 0.5f)) || (difficulty == 0 && gRacerLead < -2.5f)) {
    patience = 10.0f;
    used = false;
  }
  if (r.targetSpeed < base) {
    patience = 0.5f;
    used = true;
  }
  if (gBounceSeekTimer >= 0) ++gBounceSeekTimer;
  const bool slow = r.targetSpeed < base - 5 * gUiScale;
  // Patience is in seconds and the timer in frames: 0.75 at 60 frames a second passes on count 46.
  const bool waited = used && static_cast<float>(gBounceSeekTimer) > patience * static_cast<float>(gFrameRate);
  bool decide = false;
  if ((slow && withLeg && !paced) || waited) {
    if (slow) decide = nearestBlock < 12;
    else decide = nearestBlock < 25 || (difficulty <= 1 && waited);
  }
  s->seekBlock = !withLeg || decide;
  // The best leg row.
  int best = 1;
  int bestRun = s->legRun[1];
  for (int row = 0; row < rows; ++row) {
    const int run = s->legRun[row];
    if (withLeg) {
      // Equal runs go to the row nearer row 5, so row 6 beats row 3.
      const bool better = run > bestRun || (run == bestRun && std::abs(row - 5) < std::abs(best - 5));
      if (better && Veloxa_ScanPath(s->forwardRun, row0, row)) {
        best = row;
        bestRun = run;
      }
    } else if (run > bestRun) {
      best = row;
      bestRun = run;
    }
  }
  s->bestLegRow = best;
  // The target row.
  int target = row0;
  if (!s->seekBlock) {
    int ref = -1;
    for (int row = 0; row < rows; ++row) {
      const int run = s->forwardRun[row];
      if (run < 0) continue;
      // Restarts the timer that driving against the leg stopped at -1.
      if ((run == 3 || run == 4) && gBounceSeekTimer == -1) gBounceSeekTimer = 0;
      // With ref 20, a run of 15 wins only if its row is no farther from the best leg row, while
      // 26 wins at any distance.
      if (run >= ref - 5 && run > 0 &&
          (std::abs(row - best) <= std::abs(target - best) || run >= ref + 6)) {
        target = row;
        ref = run;
      }
    }
  } else {
    int ref = s->forwardRun[row0];
    for (int row = 0; row < rows; ++row) {
      const int run = s->forwardRun[row];
      if (run < 0) continue;
      // The mirror of the rule above: short runs win, and 0 is allowed because a block is wanted.
      if (run <= ref + 5 && (std::abs(row - best) <= std::abs(target - best) || run < ref - 5)) {
        target = row;
        ref = run;
      }
    }
  }
  s->targetRow = target;
  RacerControls c;
  if (!computer) return c;
  // Steering.
  if (!withLeg) gBounceSeekTimer = -1;
  // The row whose line the racer is nearest; once there, the row snap
  // carries it onto the line.
  const int nearest = spot.row + (spot.subY * 2 > std::max(gArena.cellSize, 1) ? 1 : 0);
  if (nearest > target) c.up = true;
  else if (nearest < target) c.down = true;
  const int ownRun = s->forwardRun[row0];
  if (ownRun < 8 && r.speed > 35) r.speed = 35;
  // This floor lies one below the slow threshold, so reaching it does not by itself end the slow
  // state.
  if (!paced) r.targetSpeed = std::max(r.targetSpeed, base - (5 * gUiScale + 1));
  if (!c.up && !c.down) {
    r.snapToRow = 1;
    if (spot.subY == 0) r.lateralSpeed = 0;
  } else {
    r.snapToRow = 0;
  }
  bool behind = false;
  if (paced) {
    if (gPacerAverage < v.targetTime) {
      r.turboFuel = std::max(r.turboFuel, 10.0f);
      behind = true;
    } else {
      r.turboFuel = 0;
      r.targetSpeed = v.targetTime;
    }
  }
  // Turbo.
  bool turbo = false;
  // State 1 burns up to top speed; state 2 then waits until speed drops below base before
  // rearming.
  if (gAiTurboState == 0 && r.turboFuel > 0) gAiTurboState = 1;
  if (gAiTurboState == 1) {
    if (r.speed >= static_cast<float>(v.topSpeed)) gAiTurboState = 2;
    else turbo = true;
  } else if (gAiTurboState == 2 && r.speed < base) {
    gAiTurboState = 0;
  }
  static constexpr float kLeadLimit[4] = {-0.25f, 0.0f, 0.5f, 0.5f};
  if (ownRun < 18 || (!paced && gRacerLead > kLeadLimit[difficulty])) turbo = false;
  // Order matters: a blocked target row fires turbo even after the lead limit cancelled it, and a
  // paced racer that is behind overrides both.
  if (s->forwardRun[std::clamp(target, 0, 29)] <= 1) turbo = true;
  if (paced && behind) turbo = ownRun >= 5;
  c.turbo = turbo;
  return c;
}
