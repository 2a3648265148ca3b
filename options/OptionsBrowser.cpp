// The options browser's state that other screens read. The browser itself
// comes with the option screens; until then nobody types and nothing is saved.
#include "options/OptionsBrowser.h"

uint32_t gTextEntryActive = 0;
int32_t gChallengeSavedCount = 0;
