#pragma once
// Options, cheats and controls.
#include "options/MenuScreens.h"
#include "options/panel/OptionsPanel.h"
