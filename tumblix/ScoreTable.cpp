/*
 * Defines the global rule table with its entries starting at zero.
 */
#include "tumblix/ScoreTable.h"

ScoreTable gScoreTable = {};
