// The getting-started tutorial and how-to-play panels over the screens. The
// panels are not drawn yet: no page shows.
#include "common/FrontEnd.h"

int FrontEnd::ShowGettingStarted(int) { return 0; }
