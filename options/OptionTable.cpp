#include "options/OptionTable.h"

// The option table is still empty: there is nothing to rebuild.
int BuildOptionTable() { return 1; }
