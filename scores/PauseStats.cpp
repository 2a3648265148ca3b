#include "common/FrontEnd.h"

// The statistics card draws nothing until the statistics cards exist; the
// card stays as it is.
int FrontEnd::DrawPauseStats(PlayerStatsRecord, int) { return 1; }
