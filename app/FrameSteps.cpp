// The stateful steps of one frame: input latches, the music option's edges,
// the pointer, the notice timer and the music upkeep.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/Hotkeys.h"
#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "jukebox/Playback.h"
#include "options/ControllerPointer.h"

uint32_t gFrameCounter = 0;
uint32_t gFrameWaitMs = 1;
uint32_t gUseWindowMouse = 0;
int32_t gMusicOptionSeen = 1;
uint32_t gArenaStepped = 0;
int32_t gExitRequested = 0;
uint32_t gJukeboxOverlayOnce = 0;
uint32_t gJukeboxOverlayBefore = 0;

namespace {
constexpr int kDikEsc = 0x01, kDikLeftShift = 0x2A, kDikRightShift = 0x36;
constexpr int kDikM = 0x32, kDikLeftCtrl = 0x1D, kDikRightCtrl = 0x9D;

float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }
}  // namespace

void UpdateMouseLatches() {
  if (!gMouseButtons[0] && !gMouseButtons[1]) {
    gClickReady = 1;
    gClickHeld = 0;
    gClickRepeatTimer = 0.0f;
    gMouseReleased = 1;
    return;
  }
  if (gClickHeld) return;
  // A held button repeats after a fixed time, whatever the frame rate: the
  // accumulator counts frame units at the reference rate.
  gClickRepeatTimer += 1.0f / Factor();
  const bool fast = gKeyState[kDikLeftShift] || gKeyState[kDikRightShift] || gMouseButtons[1];
  if (gClickRepeatTimer >= (fast ? 3.0f : 60.0f)) {
    gClickReady = 1;
    gClickRepeatTimer = 0.0f;
  }
}

void UpdateKeyLatches() {
  if (!gKeyState[kDikEsc]) gEscReady = 1;
  if (FindFirstHeldKey() == -1) gKeyReleased = 1;
  if (gKeyState[kDikM] && (gKeyState[kDikLeftCtrl] || gKeyState[kDikRightCtrl]) && gKeyReleased) {
    gKeyReleased = 0;
    ++gUseWindowMouse;
  }
}

void UpdateMusicOption() {
  if (!gArena.settings) return;  // no game type yet: the music stays as it is
  const int32_t music = gArena.settings->music;
  if (music == 1 && gMusicOptionSeen != 1) {
    StartJukeboxMusic();
    gMusicOptionSeen = 1;
  } else if (music != 1 && gMusicOptionSeen != 0) {
    StopJukeboxStreams(0);
    gMusicOptionSeen = 0;
  }
}

void UpdatePointer() {
  if (!gWindowed && !gUseWindowMouse) {
    gPointerX += gMouseState.x;
    gPointerY += gMouseState.y;
    gPointerX = gPointerX < 0 ? 0 : (gPointerX > gArena.screenWidth ? gArena.screenWidth : gPointerX);
    gPointerY = gPointerY < 0 ? 0 : (gPointerY > gArena.screenHeight ? gArena.screenHeight : gPointerY);
  } else {
    gPointerX = static_cast<int32_t>(static_cast<float>(gClientMouseX) * gWindowScaleX);
    gPointerY = static_cast<int32_t>(static_cast<float>(gClientMouseY) * gWindowScaleY);
  }
  // Every hover and click of the frame is tested where the pointer now is:
  // the pointer image's corner (the pause card's square) and the hit box
  // go with it on every screen, also on one that hides the pointer, before
  // any screen or overlay tests them.
  gPadPointerX = gPointerX - gPadPointerSize / 2;
  gPadPointerY = gPointerY - gPadPointerSize / 2;
  PlacePointerHitBox();
}

void StepNotice() {
  if (gNoticeDuration <= 0.0f) return;
  gNoticeElapsed += 1.0f / Factor();
  if (gNoticeElapsed > gNoticeDuration) {
    gNoticeDuration = 0.0f;
    gNoticeElapsed = 0.0f;
  }
}

namespace {
struct MinSec {
  int m, s;
};
MinSec Split(double seconds) {
  const double t = std::trunc(seconds);
  const int whole = std::isfinite(t) && std::fabs(t) < 2e9 ? static_cast<int>(t) : 0;
  return MinSec{whole / 60, whole % 60};
}
}  // namespace

void KeepMusicGoing() {
  if (!gOwnMusicEngine) {
    ReadSongInfo(&gSongInfo, "songInfo.txt");
    gSongEndTime = gSongInfo.playEndTime;
    gSongStartTime = gSongInfo.startPosition;
    return;
  }
  gSongFolder = gPlayingSongFolder;
  gSongIndex = gPlayingSongIndex;
  if (gArena.settings) {
    // Word 509 of the settings: the in-game jukebox order.
    std::memcpy(&gShuffleGame, reinterpret_cast<const char*>(gArena.settings) + 509 * 4,
                sizeof gShuffleGame);
  }
  UpdateStreamTimes();
  gSongInfo.songIndex = gPlayingSongIndex;
  gSongInfo.playlistIndex = gPlayingSongFolder;
  const double p = gSongPositionSeconds, q = gSongLengthSeconds, e = gSongEndTime;
  const MinSec ps = Split(p), es = Split(e), rs = Split(e - p), qs = Split(q);
  // While "Music" is off no handle plays and every position reads -1: the
  // checks would start the music again at once, so they wait until it is on.
  if (gSongCountTotal > 0 && gMusicOptionSeen == 1) {
    if (gHistoryStepGame == 0 && (ps.s > 5 || ps.m != 0) && rs.m <= 0 && rs.s >= -2 && rs.s <= 0) {
      PlayNextJukeboxSong();
    }
    if (std::trunc(p) >= std::trunc(q) && std::trunc(p) != -1.0) PlayNextJukeboxSong();
    if (ps.m <= -1 || ps.s <= -1) PlayNextJukeboxSong();
  }
  if (qs.m < 0 && qs.s < 0) {
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "Time: %02d:%02d  | %02d:%02d | %02d:%02d Ct: %d",
                  ps.m, ps.s, rs.m, rs.s, es.m, es.s, CurrentSongPlayCount());
  } else {
    std::snprintf(gTextBuffer, sizeof gTextBuffer,
                  "Time: %02d:%02d / %02d:%02d  | %02d:%02d | %02d:%02d Ct: %d", ps.m, ps.s, qs.m,
                  qs.s, rs.m, rs.s, es.m, es.s, CurrentSongPlayCount());
  }
}
