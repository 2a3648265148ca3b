#pragma once
// The start-up sequence's own steps and what it leaves behind: the game-type
// defaults, the controller pointer bindings, the start-up sprites and the
// last-run record as read.
#include <cstddef>
#include <cstdint>

#include "app/GameInfoRecord.h"
#include "engine/Binding.h"
#include "engine/Bob.h"
#include "tumblix/GameTypeSettings.h"

class GameWorld;

// The defaults of the live game-type settings that the start-up writes.
void SetGameTypeDefaults(GameTypeSettings& settings);

int InitGameState();
void AttachParticleSystems(GameWorld& world);
void SetDefaultPointerBindings();

// The pointer's controller bindings that the start-up sets: entries
// 0..kPointerBindings - 1 of each player's pad-binding block.
constexpr int kPointerBindings = 7;

// An overlay colour of the Arena (red and blue 0..31, green 0..63) as one
// RGB565 pixel.
uint16_t PackOverlayColor(const int32_t rgb[3]);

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

// The last-run record ("Game_Info.zif") is app/GameInfoRecord.h.
