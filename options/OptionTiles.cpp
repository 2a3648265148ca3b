#include "common/FrontEnd.h"

// The option tiles draw nothing until the option screens exist.
void FrontEnd::BuildOptionTiles() {}
