#pragma once
// A strip on the display test screen that shows one player seat at work:
// its seven action flags lit by the arrows, space, W and S, by a controller
// in slot 0 (left stick, A, Y, RB, RT) or by the mouse, with the mouse and
// controller readings beneath.
#include "engine/Display.h"
void DrawInputPanel(Surface* surface);
