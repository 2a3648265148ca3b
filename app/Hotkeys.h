#pragma once
// The global hotkeys and quick keys, and the on-screen notice they write.
#include <cstdint>

extern int32_t gNoticeX, gNoticeY, gNoticeWidth, gNoticeHeight;
extern int32_t gNoticeFontHeight;
extern float gNoticeDuration, gNoticeElapsed;
extern char gNoticeText[256];
extern int32_t gInputAction;        // controller action code, -1 none
extern int32_t gPadHotkeyRequest[3];  // held Alt, Ctrl and Shift from a controller

int HandleGlobalHotkeys();
