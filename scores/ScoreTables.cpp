#include "scores/ScoreTables.h"

int32_t gTableGameType = 0;
