#pragma once
// A strip on the display test screen that shows the four player seats at
// work: their seven action flags lit by the default keysets (player 1 the
// arrows and space, player 2 the left stick of controller slot 0, player 3
// the mouse, player 4 W, A, S, D).
#include "engine/Display.h"
void DrawInputPanel(Surface* surface);
