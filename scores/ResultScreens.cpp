// The game-mode ranking's name entry after a finished game (view 1 of the
// end-of-game screens).
//
// First form: the ranking screen with its name entry comes with the
// game-mode rankings' screens; until then a result that ranks there is
// finished at once, unnamed and not inserted.
#include "common/FrontEnd.h"

void FrontEnd::EnterRankingName(int) { resultsFinished = 1; }
