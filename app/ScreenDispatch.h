#pragma once
// The chain of screen blocks that the frame runs, and the state its blocks share.
#include <cstdint>

#include "common/FrameState.h"  // gFromCardMenu
#include "engine/Display.h"
#include "options/panel/OptionsPanel.h"  // gOptionsPanelShown

extern uint32_t gEditorSelector;   // which editor the editors hub runs
extern int32_t gQuickGameCategory; // the quick game's category, -1 = random
// Screen 28's view: 0 the score screen, 1 the in-game options panel (the
// panel's own switch under the name the end-of-game screens use).
extern uint32_t& gPostGameView;
extern uint32_t gCheckersPhase, gSpindrelPhase;  // Clonkit's phase is gClonkitScreen
extern uint32_t gRebuildCardPreview;
// 1 once the main menu has looked for the start-up's quick-start requests
// (PEXMORA_QUICK_TUMBLIX, PEXMORA_GRID_EDITOR): they act once a run.
extern uint32_t gQuickStartChecked;
extern Surface* gCardPreviewSurface;

// One frame of the screen of the current state (and of the states it moves to).
void RunScreenDispatch();
// Back to the main menu from an arena game: whole-screen clip, cell sizes,
// the level reloaded, effects stopped, in-game menu closed, and the start
// game type of the menu's mode selected.
void ReturnToMainMenu();
