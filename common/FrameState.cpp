/*
 * Plain globals that the parts of a frame share, with functions that change related ones together:
 * the press latches, and a notice's text, box and timer. A new notice replaces the last; nothing
 * queues.
 */
#include "common/FrameState.h"

#include <cstdio>

#include "engine/Input.h"

uint32_t gPadEscape = 0;
int32_t gInputAction = -1;
int32_t gPadHotkeyRequest[3] = {};
uint32_t gSystemCursor = 0;

int32_t gNoticeX = 0, gNoticeY = 0, gNoticeWidth = 0, gNoticeHeight = 0;
int32_t gNoticeFontHeight = 0;
float gNoticeDuration = 0.0f, gNoticeElapsed = 0.0f;
char gNoticeText[kNoticeTextSize] = {};
char gTextBuffer[256] = {};
uint32_t gFromCardMenu = 0;

uint32_t gHotkeysArmed = 0;
uint32_t gHotkeysOff = 0;
uint32_t gHotkeyKeysActed = 0;
uint32_t gSongNoticeRequest = 0;
uint32_t gModeRankingsShown = 0;

void UseUpPress() {
  gPadEscape = 0;
  // FreshEsc accepts either this latch or gKeyReleased, so clearing only one would let a held Esc
  // count again.
  gEscReady = 0;
  gKeyReleased = 0;
  gMouseReleased = 0;
  gClickReady = 0;
}

bool FreshEsc() {
  constexpr int kDikEsc = 0x01;
  // Only reads the latches: a caller that acts on true must clear them, or the held key passes
  // again.
  return gKeyState[kDikEsc] && (gEscReady || gKeyReleased);
}

void ShowNotice(const char* text, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t fontHeight, float duration) {
  // Keeps at most 255 characters plus the terminator; text must not point into gNoticeText, since
  // snprintf forbids overlap.
  if (text) std::snprintf(gNoticeText, sizeof gNoticeText, "%s", text);
  gNoticeX = x;
  gNoticeY = y;
  gNoticeWidth = width;
  gNoticeHeight = height;
  gNoticeFontHeight = fontHeight;
  gNoticeDuration = duration;
  gNoticeElapsed = 0.0f;
}

void ShowStandardNotice(const char* text) { ShowNotice(text, 590, 3, 200, 20, -16, 100.0f); }

uint32_t gPadPointerActive = 1;
int32_t gPadPointerX = 0, gPadPointerY = 0;
int32_t gPadPointerSize = 20;
