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
// Each built in place over static storage's zeros (see ParticleSystem).
#define PEXMORA_PS4                                                                        \
  ParticleSystem::kInStaticStorage, ParticleSystem::kInStaticStorage, ParticleSystem::kInStaticStorage, \
      ParticleSystem::kInStaticStorage
static_assert(kParticleSystemCount == 36);
ParticleSystem gParticleSystems[kParticleSystemCount]{PEXMORA_PS4, PEXMORA_PS4, PEXMORA_PS4,
                                                      PEXMORA_PS4, PEXMORA_PS4, PEXMORA_PS4,
                                                      PEXMORA_PS4, PEXMORA_PS4, PEXMORA_PS4};
#undef PEXMORA_PS4
DataFiles gDataFiles;
MenuScreens gMenuScreens;
BoxFrames gBoxFrames;
BitmapFont gFontA;
BitmapFont gFontB;
CardTable gCardTable;
BitmapFont gFontC;
CheckersGame gCheckersGame;
MusicLibrary gMusicLibrary;
