// One frame of the game.
#include "app/Shell.h"
#include "app/TestScreen.h"
#include "engine/Display.h"

namespace {
unsigned gFrames = 0;
}

int RunFrame() {
  StartClock();
  FillSurface(gBackBuffer, 0, nullptr);
  DrawDisplayTestScreen(gFrames++);
  FlipScreen();
  WaitClock(10);
  return 1;
}
