#include "common/FrameState.h"

uint32_t gPadEscape = 0;
int32_t gInputAction = -1;
int32_t gPadHotkeyRequest[3] = {};
uint32_t gSystemCursor = 0;

int32_t gNoticeX = 560, gNoticeY = 10, gNoticeWidth = 230, gNoticeHeight = 30;
int32_t gNoticeFontHeight = -11;
float gNoticeDuration = 0.0f, gNoticeElapsed = 0.0f;
char gNoticeText[256] = {};
char gTextBuffer[256] = {};

uint32_t gPadPointerActive = 1;
int32_t gPadPointerX = 0, gPadPointerY = 0;
int32_t gPadPointerSize = 20;
