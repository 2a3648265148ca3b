#include "common/FrameState.h"
#include "options/MenuScreens.h"


uint32_t gSoundEffectOn[8] = {1, 1, 1, 1, 1, 1, 1, 1};
BOB gArrowBobs[2];
uint32_t gOptionsDrawn = 0;
int32_t gPointerActivity = 0;
uint32_t gPadPointerMoved = 0;

// The members start at their defaults; the screens' art and the wiring to the
// other static objects come at start-up. The controller pointer's hit box
// starts at 52 x 52.
void MenuScreens::StartUp() { gPadPointerSize = 52; }

