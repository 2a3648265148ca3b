#include "app/Hotkeys.h"

// No hotkey is bound yet: the keys pass through to the screens.
int HandleGlobalHotkeys() { return 0; }
