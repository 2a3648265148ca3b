#include "options/MenuScreens.h"

uint32_t gSoundEffectOn[8] = {1, 1, 1, 1, 1, 1, 1, 1};

void MenuScreens::ReleaseArt() {}
