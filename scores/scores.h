#pragma once
// HUD, scores and statistics.
#include "scores/DataFiles.h"
#include "scores/LandingRecords.h"
#include "scores/SessionTotals.h"
#include "scores/PlayerStats.h"
