#pragma once
// HUD, scores and statistics. The score-table row and the data-file object
// are shared by every game (common/DataFiles.h); the player's statistics
// records travel with the seat (engine/PlayerStats.h).
#include "common/DataFiles.h"
#include "engine/PlayerStats.h"
#include "scores/Hud.h"
#include "scores/LandingRecords.h"
#include "scores/ScoreTables.h"
#include "scores/SessionTotals.h"
