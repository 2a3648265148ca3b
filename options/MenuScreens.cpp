#include "options/MenuScreens.h"

uint32_t gSoundEffectOn[8] = {1, 1, 1, 1, 1, 1, 1, 1};

// The members start at their defaults; the screens' art and the wiring to the
// other static objects come at start-up.
MenuScreens::MenuScreens() = default;

void MenuScreens::ReleaseArt() {}
