#include "app/HintBubbles.h"

float gHintTimers[kHintSlots] = {500, 500, 500, 500, 500, 500, 500, 500, 500, 500,
                                 500, 500, 500, 500, 500, 500, 500, 500, 500, 500};

// No screen shows a bubble yet; the bubbles' panels and timers come with the menus.
int RunHintBubbles() { return 1; }
