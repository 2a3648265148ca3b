// Every large static object of the game, in construction order: objects
// built later may rely on those built before them, and the order of
// destruction at exit is the reverse.
//
// Each object is built at compile time (constinit): it lies in the
// program's image and costs nothing at start until a page of it is used.
// What a constructor does besides (random draws, allocations, pointers
// handed to other globals) is each object's StartUp(), run below in the
// same order as the objects.
#include "app/Statics.h"

constinit Arena gSpareArena{Arena::kInStaticStorage};
[[maybe_unused]] static const bool gSpareArenaStarted = (gSpareArena.StartUp(), true);
constinit PlayerSeat gCardSeat;
constinit LevelScenery gLevelScenery;
constinit FrontEnd gFrontEnd{FrontEnd::kInStaticStorage};
[[maybe_unused]] static const bool gFrontEndStarted = (gFrontEnd.StartUp(), true);
constinit GameWorld gGameWorld{GameWorld::kInStaticStorage};
[[maybe_unused]] static const bool gGameWorldStarted = (gGameWorld.StartUp(), true);
constinit Arena gArena{Arena::kInStaticStorage};
[[maybe_unused]] static const bool gArenaStarted = (gArena.StartUp(), true);
// Each built in place over static storage's zeros (see ParticleSystem).
#define PEXMORA_PS4                                                                        \
  ParticleSystem::kInStaticStorage, ParticleSystem::kInStaticStorage, ParticleSystem::kInStaticStorage, \
      ParticleSystem::kInStaticStorage
static_assert(kParticleSystemCount == 36);
ParticleSystem gParticleSystems[kParticleSystemCount]{PEXMORA_PS4, PEXMORA_PS4, PEXMORA_PS4,
                                                      PEXMORA_PS4, PEXMORA_PS4, PEXMORA_PS4,
                                                      PEXMORA_PS4, PEXMORA_PS4, PEXMORA_PS4};
#undef PEXMORA_PS4
constinit DataFiles gDataFiles;
constinit MenuScreens gMenuScreens{MenuScreens::kInStaticStorage};
[[maybe_unused]] static const bool gMenuScreensStarted = (gMenuScreens.StartUp(), true);
constinit BoxFrames gBoxFrames;
constinit BitmapFont gFontA;
constinit BitmapFont gFontB;
constinit CardTable gCardTable;
constinit BitmapFont gFontC;
constinit CheckersGame gCheckersGame;
constinit MusicLibrary gMusicLibrary;
