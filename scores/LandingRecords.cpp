/*
 * Adds one landing's results to the running totals in the records the caller passes in. The
 * functions share no state and do not call each other, so a landing reaches both records only when
 * the caller runs each one.
 */
#include "scores/LandingRecords.h"

#include <algorithm>

namespace {
int Kind(int k) { return std::clamp(k, 0, 6); }
}  // namespace

void CountDetailedLines(ScoringDetails& d, int kind, int rows) {
  ShapeScoring& block = d.shapes[Kind(kind)];
  block.landings += 1;
  block.lines += rows;
  if (rows == 1) ++d.singleLines;
  if (rows == 2) ++d.doubleLines;
  if (rows == 3) ++d.tripleLines;
  if (rows == 4) ++d.quadrupleLines;
  d.lines += rows;
  if (rows > 0) {
    // A run counts from its second clearing landing: rows of 1, 2, 1, 0 take currentCombo through
    // 1, 2, 3, 0, add 2 to combos and can raise longestCombo to 3.
    d.currentCombo += 1;
    if (d.currentCombo > 1) {
      d.combos += 1;
      if (d.currentCombo > d.longestCombo) d.longestCombo = d.currentCombo;
    }
  } else {
    d.currentCombo = 0;
  }
}

void CountStatsLanding(PlayerStatsRecord& st, int kind, int rows, int64_t ticks) {
  const int k = Kind(kind);
  if (rows == 1) ++st.singles;
  if (rows == 2) ++st.doubles;
  if (rows == 3) ++st.triples;
  if (rows == 4) ++st.plexorns;
  st.totalLines += rows;
  *st.CounterLandings(k) += 1;
  *st.CounterTicks(k) += ticks;
  *st.CounterLines(k) += rows;
  st.shapeLandings[k] += 1;
  st.shapeLines[k] += rows;
  st.landings += 1;
}

void CountBrokenCells(ScoringDetails& d, int kind, int cells, int rowsCompleted) {
  d.brokenCells += cells;
  d.shapes[Kind(kind)].brokenCells += cells;
  d.breakAways += rowsCompleted;
}
