#pragma once
// The large static objects of the game, defined together in Statics.cpp in
// the order they are built (and torn down in reverse).
#include "app/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/BoxFrames.h"
#include "engine/PlayerSeat.h"
#include "jukebox/jukebox.h"
#include "options/MenuScreens.h"
#include "scenery/LevelScenery.h"
#include "scores/DataFiles.h"
#include "tablegames/CardTable.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

extern Arena gSpareArena;
extern PlayerSeat gCardSeat;
extern LevelScenery gLevelScenery;
extern FrontEnd gFrontEnd;
extern GameWorld gGameWorld;
extern Arena gArena;
extern ParticleSystem gParticleSystems[kParticleSystemCount];
extern DataFiles gDataFiles;
extern MenuScreens gMenuScreens;
extern BoxFrames gBoxFrames;
extern BitmapFont gFontA;
extern BitmapFont gFontB;
extern CardTable gCardTable;
extern BitmapFont gFontC;
extern CheckersGame gCheckersGame;
