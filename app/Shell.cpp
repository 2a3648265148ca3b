#include "app/Shell.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/Startup.h"
#include "app/ScreenDispatch.h"
#include "app/Statics.h"
#include "arcade/clonkit/Clonkit.h"
#include "common/FrontEnd.h"
#include "common/WrittenFiles.h"
#include "engine/BitmapFont.h"
#include "engine/Display.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "jukebox/jukebox.h"
#include "options/MenuScreens.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Processors.h"
#include "scores/ListTileStrip.h"
#include "scores/ScoreTables.h"
#include "platform/Window.h"
#include "scenery/LevelScenery.h"
#include "scenery/editors/BlendOptionsPage.h"
#include "scenery/editors/LevelEditor.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/ArenaSounds.h"
#include "tumblix/GameWorld.h"

int gInstance = 0;
int gMainWindow = 0;
uint32_t gWindowed = 0;
uint32_t gWindowActive = 1;
int32_t gClientMouseX = 0, gClientMouseY = 0;
uint8_t gStartupBlock[kStartupBlockSize];

namespace {
constexpr uint64_t kVirtualKeyF4 = 0x73;
}  // namespace

// Every file the game writes is in the one list of common/WrittenFiles.cpp.
int RemoveStaleWriteLeftovers() { return RemoveStaleGameTemporaries(); }

void ReadEarlyStartupFiles() {
  int32_t levels = 0;
  if (plat::ReadOrCreateFile(plat::ResolvePath("dorninfo.zel"), &levels, sizeof levels) ==
      sizeof levels) {
    // Level numbers below this count are built-in levels: never more than exist.
    gBuiltinClonkitLevels = std::clamp(levels, 0, kMaxBuiltinClonkitLevels);
  }
  int32_t particles[20];
  std::memcpy(particles, gParticleTime, sizeof gParticleTime);
  std::memcpy(particles + 10, gParticleSize, sizeof gParticleSize);
  plat::ReadOrCreateFile(plat::ResolvePath("partfx.pfx"), particles, sizeof particles);
  std::memcpy(gParticleTime, particles, sizeof gParticleTime);
  std::memcpy(gParticleSize, particles + 10, sizeof gParticleSize);
}

void ReadStartupBlock() {
  plat::ReadOrCreateFile(plat::ResolvePath("GvRkBm.hs"), gStartupBlock, sizeof gStartupBlock);
}

int64_t MainWindowProc(const plat::Message& msg) {
  using plat::MsgType;
  switch (msg.type) {
    case MsgType::Create:
      return 0;
    case MsgType::Destroy:
      plat::PostQuitMessage(0);
      return 0;
    case MsgType::Activate:
      if ((msg.wParam & 0xFFFF) == 0) {
        gWindowActive = 0;
        return 0;
      }
      gWindowActive = 1;
      return plat::DefaultWindowProc(msg);
    case MsgType::KillFocus:
      gWindowActive = 0;
      return plat::DefaultWindowProc(msg);
    case MsgType::Paint:
      return 0;
    case MsgType::SysKeyDown:
      // Alt+F4 arrives from the window manager as a close request and goes
      // through the orderly shutdown like every other way out.
      if (msg.wParam == kVirtualKeyF4) return 0;
      return plat::DefaultWindowProc(msg);
    case MsgType::MouseMove:
      gClientMouseX = static_cast<int32_t>(msg.lParam & 0xFFFF);
      gClientMouseY = static_cast<int32_t>((msg.lParam >> 16) & 0xFFFF);
      return 0;
    case MsgType::LButtonDown:
    case MsgType::LButtonUp:
      return 0;
    default:
      return plat::DefaultWindowProc(msg);
  }
}

int SetCpuAffinity() {
  // The first eight processors, of those the process was given: a process
  // started on fewer (taskset, a container's share) keeps to them.
  return plat::RestrictProcessAffinity(0xFF);
}

int WinMain() {
  // The game's console lines (the jukebox's songs and its errors) go out
  // line by line, as on a console, into a file or a pipe too: whoever reads
  // them sees each line once it is said, and a run that is killed keeps
  // every line it said.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // From the first moment, SIGINT and SIGTERM ask for the orderly exit.
  plat::InstallQuitSignals();
  RemoveStaleWriteLeftovers();
  ReadEarlyStartupFiles();
  gOwnMusicEngine = 1;
  if (IsCompanionRunning()) gOwnMusicEngine = 0;
  ReadStartupBlock();

  gWindowed = plat::WindowedRequestedByEnvironment() ? 1 : 0;
  if (!plat::CreateGameWindow("Pexmora", 800, 600, gWindowed != 0)) {
    std::fprintf(stderr,
                 "Pexmora could not open its window (is there a display?). To run without "
                 "one, start it with PEXMORA_HEADLESS=1.\n");
    return 1;
  }
  // Numeric-keypad 5 held at start asks for a window.
  if (!gWindowed && plat::IsKeypad5Held()) {
    gWindowed = 1;
    plat::SetWindowedMode(true, 800, 600);
  }
  gMainWindow = 1;
  gInstance = 1;
  if (gWindowed) plat::GetWindowBorders(&gWindowBorderX, &gWindowBorderY);

  InitGame(0);

  int exitCode = 0;
  for (;;) {
    plat::Message msg;
    if (plat::PeekMessage(&msg)) {
      if (msg.type == plat::MsgType::Quit) {
        exitCode = static_cast<int>(msg.wParam);
        break;
      }
      MainWindowProc(msg);
    }
    if (gWindowActive == 1) {
      RunFrame();
    } else {
      // Inactive, the loop only watches the queue; a short nap keeps it from
      // spinning a core while the player is elsewhere.
      plat::SleepMs(5);
    }
  }
  ShutdownGame();
  plat::DestroyGameWindow();
  return exitCode;
}

int ShutdownGame() {
  // A "no" that could not be written is said, and the shutdown goes on.
  if (!WriteMusicRunningFlag("no")) plat::ReportWriteFailure("MusicRunning.txt");
  BuildSongFavs();
  WriteSongFavs("SongFavs.txt");
  WriteMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary);
  // The settings for the next start; a failed write is said and the old
  // record stays.
  WriteGameInfoAtExit("Game_Info.zif");
  ReleaseGameResources();
  return 1;
}

void ReleaseGameResources() {
  FreeStartupSprites();
  // The level's sprites and sound, then every sprite the scenery holds
  // (some levels leave sprites of another kind of level behind).
  gLevelScenery.FreeLevel(0, -1);
  gLevelScenery.ReleaseSprites();
  gSampleBobPending = 1;
  // The level editor's thumbnails and blend preview, made again when it
  // next opens.
  ReleaseEditorThumbnails();
  gThumbnailReload = 1;
  ReleaseBlendPreview();
  ReleaseArenaLook(&gArena.look);  // the arena's drawing layers (its destructor keeps them)
  StopEffectChannels();
  ShutdownDirectInput();
  gGameWorld.FreePlayers();
  ReleaseSeatTags();
  // Checkers' art and search buffers, when the program ends in checkers.
  gCheckersGame.ReleaseArtAndBuffers();
  // Nothing keeps pointing at the freed seats and shapes.
  for (PlayerSeat*& seat : gMenuScreens.playerControls) seat = nullptr;
  for (Player*& player : gMenuScreens.players) player = nullptr;
  FreeGlyphBobs();
  gCardTable.ReleaseArt();
  // Clonkit's split backdrop and its level-select previews, when the program
  // ends on one of its screens (leaving Clonkit frees them otherwise).
  ShowClonkitSplits(gGameWorld, 1, 1);
  RunClonkitLevelSelect(gGameWorld, 1);
  // The card chooser's preview, made again at its next opening.
  ReleaseSurface(gCardPreviewSurface);
  gCardPreviewSurface = nullptr;
  gRebuildCardPreview = 1;
  gFrontEnd.ReleaseSurfaces();
  gFrontEnd.ReleaseSprites();
  ReleaseListTileStrip();  // the score lists' strip, made from the panel texture
  gMenuScreens.ReleaseArt();
  ShutdownDirectDraw();
  // The CD audio would be stopped here: there is none (see the README).
  ShutdownGameControllers();
  FreeJukeboxAudio();
}
