#pragma once
// A strip on the display test screen that shows the four player seats at work:
// their seven action flags lit by the default keysets (arrows, a controller in
// slot 0, the mouse, W A S D), with the mouse and controller readings beneath.
#include "engine/Display.h"
void DrawInputPanel(Surface* surface);
