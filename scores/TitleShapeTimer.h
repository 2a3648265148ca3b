#pragma once
// What the title shapes share with the HUD's lineup icons, which draw the
// same seven sprites with the same timers.
#include "common/FrontEnd.h"

struct BOB;
class Arena;

// One step of a title shape's rest-and-turn timer on the high-resolution
// counter: sets the sprite's animation state (7 resting, 6 turning) and
// starts the next phase once the current one has run its time.
void RunTitleShapeTimer(TitleShapeTimer& timer, BOB* sprite);
// Builds the title shapes again (as clones of the arena's sprites) when the
// arena's block skin is not the one they were built with.
void RefreshTitleShapeSkin(const Arena* arena);
// The seven title shapes back at their home positions, unscaled.
void PutTitleShapesHome();
