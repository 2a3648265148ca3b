#pragma once
// The game-type editor, its file lists and the Quorvel and challenge
// workshop: the options browser's "Game Type" view, which owns the list area
// while it is on.
#include <cstdint>

// 1 the game-type editor, 3 the workshop.
extern int32_t gWorkshopView;
// 0 no file list, 1 the game-type files, 2 the Quorvel files.
extern int32_t gWorkshopFileList;
// The workshop entry whose row shows its buttons, -1 none.
extern int32_t gWorkshopSelectedEntry;

// Draws the view into the browser's frame: the open file list, else (while
// the view is on) the editor or the workshop. Returns 0 when the browser's
// frame ends here, 1 when it goes on.
int RunGameTypeView(uint32_t viewOn);

// BACK inside the view: closes an open file list, else deselects the selected
// entry, else returns from the workshop to the editor. False when none of
// these applied, so BACK leaves the browser.
bool GameTypeViewStepBack();
