#pragma once
// Arcade side games: Clonkit, Veloxa and Spindrel.
#include "arcade/Tournament.h"
