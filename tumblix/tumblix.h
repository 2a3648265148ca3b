#pragma once
// Tumblix play: the Arena, the Players and the game object.
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"
#include "tumblix/Sound.h"
