/*
 * Adds up the records of four seats into one total, first for the plain statistics and then for
 * the detailed scoring. The two session functions collect pointers to the records inside the seats
 * of gGameWorld, put null for an empty seat, and hand them to the matching summing function, which
 * writes a global total. Nothing is carried from one call to the next, so repeated calls in a
 * frame do not count anything twice. A few time fields are taken from seat 0 instead of being
 * added.
 */
#include "scores/SessionTotals.h"
#include "tumblix/GameWorld.h"

#include <cstring>


PlayerStatsRecord gSessionStats{};
ScoringDetails gSessionScoring{};

namespace {

// Empty seats are pointed at these constant records, so the sums below need no null test for each
// field.
const PlayerStatsRecord kZeroStats{};
const ScoringDetails kZeroScoring{};

}  // namespace

void SumStatsRecords(const PlayerStatsRecord* const seats[4], PlayerStatsRecord& total) {
  const PlayerStatsRecord* s[4];
  // With landings of 3 and 5 in seats 0 and 2 and the other two seats null, the sum runs as 3 + 0
  // + 5 + 0 = 8.
  for (int i = 0; i < 4; ++i) s[i] = seats[i] ? seats[i] : &kZeroStats;

  for (int k = 0; k < 7; ++k) {
    total.shapeLandings[k] = s[0]->shapeLandings[k] + s[1]->shapeLandings[k] +
                             s[2]->shapeLandings[k] + s[3]->shapeLandings[k];
    total.shapeLines[k] =
        s[0]->shapeLines[k] + s[1]->shapeLines[k] + s[2]->shapeLines[k] + s[3]->shapeLines[k];
    total.shapeScore[k] =
        s[0]->shapeScore[k] + s[1]->shapeScore[k] + s[2]->shapeScore[k] + s[3]->shapeScore[k];
    total.shapeErrors[k] =
        s[0]->shapeErrors[k] + s[1]->shapeErrors[k] + s[2]->shapeErrors[k] + s[3]->shapeErrors[k];
    // The per-shape times are player 1's, not a sum.
    total.shapeSeconds[k] = s[0]->shapeSeconds[k];
  }

  // Each field is assigned, not added to, so the old total does not matter. A new int32_t field
  // joins the totals only when it gets its own call below.
  auto sum = [&](int32_t PlayerStatsRecord::*field) {
    total.*field = s[0]->*field + s[1]->*field + s[2]->*field + s[3]->*field;
  };
  sum(&PlayerStatsRecord::totalScore);
  sum(&PlayerStatsRecord::singles);
  sum(&PlayerStatsRecord::doubles);
  sum(&PlayerStatsRecord::triples);
  sum(&PlayerStatsRecord::plexorns);
  sum(&PlayerStatsRecord::totalLines);
  sum(&PlayerStatsRecord::landings);
  sum(&PlayerStatsRecord::errors);

  // The three float sums are added from the last seat to the first.
  auto sumFloat = [&](float PlayerStatsRecord::*field) {
    // Float addition rounds at each step, so another order could change the last digits of the
    // result.
    total.*field = s[3]->*field + s[2]->*field + s[1]->*field + s[0]->*field;
  };
  sumFloat(&PlayerStatsRecord::shapeScoreSum);
  sumFloat(&PlayerStatsRecord::timeBonusSum);
  sumFloat(&PlayerStatsRecord::speedBonusSum);
}

void SumScoringRecords(const ScoringDetails* const seats[4], ScoringDetails& total) {
  // The loop below adds with +=, so the total must start at zero. For the same reason `total` must
  // not be one of the seat records, which would be wiped before it is read.
  std::memset(&total, 0, sizeof total);
  const ScoringDetails* first = seats[0] ? seats[0] : &kZeroScoring;
  // Start time and play time describe the game as seat 0 saw it; without a seat 0 both come out
  // zero.
  std::memcpy(total.startTime, first->startTime, sizeof total.startTime);

  for (int i = 0; i < 4; ++i) {
    const ScoringDetails& s = seats[i] ? *seats[i] : kZeroScoring;
    total.spareSum += s.spareSum;
    total.landings += s.landings;
    if (s.spareMin < total.spareMin) total.spareMin = s.spareMin;
    if (s.spareMax > total.spareMax) total.spareMax = s.spareMax;
    total.dropSpeed += s.dropSpeed;
    total.landingSeconds += s.landingSeconds;

    for (int k = 0; k < 7; ++k) {
      ShapeScoring& t = total.shapes[k];
      const ShapeScoring& b = s.shapes[k];
      t.landings += b.landings;
      t.lines += b.lines;
      t.score += b.score;
      t.seconds += b.seconds;
      t.errors += b.errors;
      t.spare28 += b.spare28;
      t.brokenCells += b.brokenCells;
      t.wrappedLandings += b.wrappedLandings;
      t.wrapLines += b.wrapLines;
      t.mulligans += b.mulligans;
      t.morphs += b.morphs;
      t.hustle += b.hustle;
      t.bonus += b.bonus;
      t.penalties += b.penalties;
      t.dropSpeedSum += b.dropSpeedSum;
    }

    total.totalScore += s.totalScore;
    total.baseScore += s.baseScore;
    total.bonusScore += s.bonusScore;
    total.spare1476 += s.spare1476;
    total.spare1480 += s.spare1480;
    total.spare1484 += s.spare1484;
    total.hustleScore += s.hustleScore;
    total.singleLines += s.singleLines;
    total.doubleLines += s.doubleLines;
    total.tripleLines += s.tripleLines;
    total.quadrupleLines += s.quadrupleLines;
    total.lines += s.lines;
    total.speedLevel += s.speedLevel;
    total.breakAways += s.breakAways;
    // brokenCells is not summed: it stays 0 in the totals.
    total.wrapAroundLines += s.wrapAroundLines;
    total.ghostShapesLanded += s.ghostShapesLanded;
    total.ghostShapeLines += s.ghostShapeLines;
    total.longestCombo += s.longestCombo;
    total.currentCombo += s.currentCombo;
    total.combos += s.combos;
    total.neverEndings += s.neverEndings;
    total.spare1552 += s.spare1552;
    total.errors += s.errors;
  }
  total.playSeconds = first->playSeconds;
}

int SumSessionStats() {
  const PlayerStatsRecord* seats[4];
  // Only addresses are gathered here, so the seats must stay alive until the sum returns.
  for (int i = 0; i < 4; ++i) seats[i] = gGameWorld.seats[i] ? &gGameWorld.seats[i]->stats : nullptr;
  SumStatsRecords(seats, gSessionStats);
  return 1;
}

void SumSessionScoring() {
  const ScoringDetails* seats[4];
  for (int i = 0; i < 4; ++i) seats[i] = gGameWorld.seats[i] ? &gGameWorld.seats[i]->scoring : nullptr;
  SumScoringRecords(seats, gSessionScoring);
}
