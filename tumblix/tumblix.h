#pragma once
// Tumblix play: the Arena, the Players, the game object, the live rules and
// the shape lineup.
#include "tumblix/Arena.h"
#include "tumblix/GameTypeImage.h"
#include "tumblix/GameTypeRecord.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/GameWorld.h"
#include "tumblix/Player.h"
#include "tumblix/QuorvelLists.h"
#include "tumblix/Rules.h"
#include "tumblix/ScoreRules.h"
#include "tumblix/ShapeTemplates.h"
#include "tumblix/ArenaSounds.h"
