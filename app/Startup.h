#pragma once
// The start-up sequence's own steps and what it leaves behind: the game-type
// defaults, the controller pointer bindings, the start-up sprites and the
// last-run record as read.
#include <cstddef>
#include <cstdint>

#include "engine/Binding.h"
#include "engine/Bob.h"
#include "tumblix/GameTypeSettings.h"

class GameWorld;

// The defaults of the live game-type settings that the start-up writes.
void SetGameTypeDefaults(GameTypeSettings& settings);

int InitGameState();
void AttachParticleSystems(GameWorld& world);
void SetDefaultPointerBindings();

// Each player's controller bindings of the pointer: stick and trigger codes.
constexpr int kPointerBindings = 7;
extern Binding gPointerBindings[4][kPointerBindings];

// The start-up sprites, owned by the arena, the menus and the filters (the
// transitions' two, gScreenBob and gTransitionZoomBob, and the screen
// filter's gFilterBob are the engine's).
extern BOB gCircleBob;
extern BOB gArenaPanelBobs[3];
extern BOB gSidePanelBobs[3];
extern BOB gSmallKeyBob;
extern BOB gPreviewBob;
extern BOB gBackdropBob;
extern BOB gWidePanelBob;
extern BOB gKeyedScreenBob;
extern BOB gLastWorkBob;
void CreateStartupSprites();
void CreateFilterSprites();
void FreeStartupSprites();

// The last-run record as read at start-up ("Game_Info.zif").
constexpr size_t kGameInfoSize = 243'408;
extern uint8_t gGameInfo[kGameInfoSize];
// Reads the record when the file exists and applies it: the bytes read
// (0 when there is no record).
size_t ReadGameInfoAtStart(const char* path);
// Applies the record's settings over the defaults.
int ApplyGameInfo(size_t length);
