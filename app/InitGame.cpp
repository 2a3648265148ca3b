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
#include "options/OptionTable.h"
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

  // The four player seats the play screens poll (the game world's asset
  // loading makes them once it exists), and the screens object's wiring.
  for (int i = 0; i < 4; ++i) {
    if (gGameWorld.seats[i]) continue;
    gGameWorld.seats[i] = new PlayerSeat;
    gGameWorld.seats[i]->index = static_cast<uint32_t>(i);
  }
  gMenuScreens.frontEnd = &gFrontEnd;
  gMenuScreens.arena = &gArena;
  gMenuScreens.levelScenery = &gLevelScenery;
  for (int i = 0; i < 4; ++i) {
    gMenuScreens.players[i] = gGameWorld.players[i];
    gMenuScreens.playerControls[i] = gGameWorld.seats[i];
  }
  gMenuScreens.windowedFlag = gWindowed;

  // The default keysets drive all four seats at first; one person plays.
  gMenuScreens.SetDefaultKeys();
  gArena.settings->humanSeats = 4;
  gMenuScreens.ApplyKeysets();
  gArena.settings->humanSeats = 1;

  BuildOptionTable();

  // The last-run record restores keysets 0..3, 11 and 12; the seats then take
  // the players' keysets once more.
  for (int p = 0; p < 4; ++p) gMenuScreens.CopyKeysetBindings(&gMenuScreens.keysets[p], p, 0);

  plat::ShowSystemCursor(false);
  gGameWorld.gameTypeToStart = 0;

  InitJukebox(1, 1);
  return 1;
}
