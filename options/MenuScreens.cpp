#include "options/MenuScreens.h"

void MenuScreens::ReleaseArt() {}
