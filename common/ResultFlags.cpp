/*
 * Starts the flags with results pending, rankable, and leading to the main menu.
 */
#include "common/ResultFlags.h"

uint32_t gResultsPending = 1;
uint32_t gResultsMayRank = 1;
uint32_t gAfterGameToScores = 0;
