#pragma once
// HUD, scores and statistics.
#include "scores/DataFiles.h"
