/*
 * Holds the shared search text, zero-filled so every search starts empty.
 */
#include "options/SearchText.h"

char gSearchText[kSearchTextSize] = {};
