// The start-up sequence: brings every subsystem from its constructed, empty
// state to the first screen.
#include "app/ScreenStates.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "arcade/Tournament.h"
#include "engine/Display.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/FrameTiming.h"
#include "jukebox/jukebox.h"
#include "platform/Random.h"
#include "platform/Window.h"

int InitGame(int) {
  StartClock();
  plat::SeedRandom(gClockStart);
  InitClientSize();

  InitDirectDraw(static_cast<int>(800 * gUiScale), static_cast<int>(600 * gUiScale), 16, gWindowed);
  InitDirectInput();
  InitKeyboard();
  InitMouse();
  InitJoystick(-256, 256, -256, 256, 10);

  gArena.screenState = ScreenMainMenu;
  gMusicVolume = 0.5f;

  InitGameControllers();

  LoadTournamentSave("CKTournSave.ckt");
  BuildSinCosTables();
  InitTimers();
  InitTimerRecord(&gPlayClock, "Current");

  gGameWorld.arena = &gArena;
  plat::ShowSystemCursor(false);
  gGameWorld.gameTypeToStart = 0;

  InitJukebox(1, 1);
  return 1;
}
