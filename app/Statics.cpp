// Every large static object of the game, in construction order: objects
// built later may rely on those built before them, and the order of
// destruction at exit is the reverse.
#include "app/Statics.h"

Arena gSpareArena;
PlayerSeat gCardSeat;
LevelScenery gLevelScenery;
FrontEnd gFrontEnd;
GameWorld gGameWorld;
Arena gArena;
ParticleSystem gParticleSystems[kParticleSystemCount];
DataFiles gDataFiles;
MenuScreens gMenuScreens;
BoxFrames gBoxFrames;
BitmapFont gFontA;
BitmapFont gFontB;
CardTable gCardTable;
BitmapFont gFontC;
CheckersGame gCheckersGame;
MusicLibrary gMusicLibrary;
