#pragma once
// The counts one landing adds to a player's two records: the line kinds and
// combos of the detailed scoring, the landing, line and time counters of the
// statistics record, and the cells that broke away.
#include <cstdint>

#include "engine/PlayerStats.h"

// The detailed scoring: the shape kind's landings and lines, the single to
// quadruple counts, the line total and the combo counts (a combo is a run of
// landings that cleared rows). Kinds outside 0..6 count as kind 0..6 clamped.
void CountDetailedLines(ScoringDetails& d, int kind, int rows);

// The statistics record: the single to four-row counts, the line total, the
// kind's counter group (landings, lines, ticks), the kind's landings and
// lines and the landing total.
void CountStatsLanding(PlayerStatsRecord& st, int kind, int rows, int64_t ticks);

// Cells that broke away (or dropped) and the rows they completed.
void CountBrokenCells(ScoringDetails& d, int kind, int cells, int rowsCompleted);
