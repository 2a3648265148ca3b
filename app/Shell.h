#pragma once
// The program shell: the entry function, the window procedure, the message
// loop and the orderly exit.
#include <cstddef>
#include <cstdint>

#include "common/AssetScans.h"
#include "jukebox/JukeboxPanel.h"  // gOwnMusicEngine
#include "platform/Window.h"

extern int gInstance;
extern int gMainWindow;  // 1 once the window exists
extern uint32_t gWindowed;
extern uint32_t gWindowActive;
extern int32_t gClientMouseX, gClientMouseY;
#include "scenery/effects/ParticleSettings.h"  // gParticleTime, gParticleSize
constexpr size_t kStartupBlockSize = 2'852'160;
extern uint8_t gStartupBlock[kStartupBlockSize];

// Runs the game; the result is the process's exit code.
int WinMain();
int64_t MainWindowProc(const plat::Message& msg);
// Reads "dorninfo.zel" and "partfx.pfx", creating them empty when missing.
void ReadEarlyStartupFiles();
// Reads "GvRkBm.hs" into gStartupBlock, creating it empty when missing.
void ReadStartupBlock();
// Removes what killed writes left of the files the game writes: their
// temporary files, once they are a minute old (a younger one may be the
// companion's write in progress). The number removed.
int RemoveStaleWriteLeftovers();
int SetCpuAffinity();
int ShutdownGame();
// What the shutdown lets go of after its saves: sprites, surfaces, the
// shapes, the display, the input layer, the controllers and the music.
void ReleaseGameResources();

// The start-up sequence and one frame of the game.
int InitGame(int unused);
int RunFrame();
