// The picture transition between Clonkit play and its menu: the last
// picture of the level with its panels shrinks into the menu's arena area,
// and grows back to the whole screen when play resumes. Each step is a
// presented frame of its own, run inside the caller's frame; the window's
// messages are watched, and a request to quit ends the loop at once and is
// left for the program's own loop.
#include <algorithm>
#include <vector>

#include "arcade/Tournament.h"
#include "arcade/clonkit/Clonkit.h"
#include "engine/BoxFrames.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "platform/Window.h"
#include "scenery/Backdrop.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

int32_t gClonkitSplitSteps = 0;

namespace {

float U() { return gUiScale > 0.0f ? gUiScale : 1.0f; }
int S(float v) { return static_cast<int>(v * U()); }

Surface* ScreenSurface() {
  Surface* s = CreateOffscreenSurface(S(800), S(600), kVideoMemory, 0);
  if (!s) s = CreateOffscreenSurface(S(800), S(600), kSystemMemory, 0);
  return s;
}

void CopyBackBuffer(Surface* to) {
  if (to && gBackBuffer) to->Blit(nullptr, *gBackBuffer, nullptr, 0);
}

// True when the window was asked to close; every message seen goes back to
// the queue in its order, for the program's loop to handle.
bool QuitRequested() {
  std::vector<plat::Message> seen;
  bool quit = false;
  plat::Message m;
  while (plat::PeekMessage(&m)) {
    seen.push_back(m);
    quit |= m.type == plat::MsgType::Quit || m.type == plat::MsgType::Close ||
            m.type == plat::MsgType::Destroy;
  }
  for (const plat::Message& msg : seen) plat::PostMessage(msg.type, msg.wParam, msg.lParam);
  return quit;
}

// The level's picture as play shows it: the arena in its frame, the
// tournament's level-complete panel and the time and split panels.
void DrawLevelPicture() {
  ClonkitState& k = gClonkit;
  Arena& a = gArena;
  a.cellSize = S(20);
  a.originX = a.originY = 0;
  a.Draw(nullptr, 0, 0, 0, 1);
  gBoxFrames.DrawEdge(0, 0, 1, 30, 1, 1);
  gBoxFrames.DrawEdge(S(795), 0, 1, 30, 1, 1);
  gBoxFrames.DrawEdge(0, 0, 40, 1, 1, 0);
  gBoxFrames.DrawEdge(0, S(595), 40, 1, 1, 0);
  if (k.levelCompleteState > 0 && gTournamentOn == 1) DrawClonkitLevelComplete();
  DrawClonkitPanels(k.lastLevelTime, k.clonkitLevel == kRecordLevel, 1);
}

// One presented step: the menu under the picture scaled to w x h.
bool Step(GameWorld& w, float* width, float* height, float dw, float dh, Surface* picture,
          bool withBackdrop) {
  StartClock();
  gBestFps = 30.0f;
  UpdateFrameTiming();
  const float F = gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
  if (gBackBuffer) FillSurface(gBackBuffer, 0, nullptr);
  *width += dw / F;
  *height += dh / F;
  RunClonkitMenu(w, 1);
  const Rect dst{0, 0, static_cast<int>(*width), static_cast<int>(*height)};
  if (gBackBuffer && !dst.Empty()) {
    if (withBackdrop && gClonkit.clonkitBackdrop) gBackBuffer->Blit(&dst, *gClonkit.clonkitBackdrop, nullptr, 0);
    gBackBuffer->Blit(&dst, *picture, nullptr, 0);
  }
  FlipScreen();
  ++gClonkitSplitSteps;
  WaitClock(33);
  return !QuitRequested();
}

}  // namespace

void ReleaseClonkitBackdrop() {
  ReleaseSurface(gClonkit.clonkitBackdrop);
  gClonkit.clonkitBackdrop = nullptr;
}

void ResetClonkitScreens(GameWorld& w) {
  gClonkit.playbackOn = 0;
  ReleaseClonkitBackdrop();
  RunClonkitLevelSelect(w, 1);
  gClonkitScreen = 1;
}

int ShowClonkitSplits(GameWorld& w, int mode, int release) {
  ClonkitState& k = gClonkit;
  if (release != 0) {
    ReleaseClonkitBackdrop();
    return 1;
  }
  if (!gBackBuffer) return 0;
  gClonkitSplitSteps = 0;
  Surface* picture = ScreenSurface();
  if (!picture) return 0;
  if (mode == 2) {
    ReleaseClonkitBackdrop();
    k.clonkitBackdrop = ScreenSurface();
    if (!k.clonkitBackdrop) {
      ReleaseSurface(picture);
      return 0;
    }
    FillSurface(gBackBuffer, 0, nullptr);
    DrawBackdrop(nullptr);
    if (k.clonkitTilesOn == 1) DrawBackground(1, 1);
    CopyBackBuffer(k.clonkitBackdrop);
    DrawLevelPicture();
    CopyBackBuffer(picture);
    float width = static_cast<float>(S(800)), height = static_cast<float>(S(600));
    while (width > static_cast<float>(S(640))) {
      if (!Step(w, &width, &height, -12.0f, -9.0f, picture, true)) break;
    }
  } else {
    if (k.clonkitBackdrop) {
      gBackBuffer->Blit(nullptr, *k.clonkitBackdrop, nullptr, 0);
    } else {
      DrawBackdrop(nullptr);
    }
    DrawLevelPicture();
    CopyBackBuffer(picture);
    float width = static_cast<float>(S(640)), height = static_cast<float>(S(480));
    while (width < static_cast<float>(S(800))) {
      if (!Step(w, &width, &height, 12.0f, 9.0f, picture, false)) break;
    }
    ReleaseClonkitBackdrop();
  }
  ReleaseSurface(picture);
  return 1;
}
