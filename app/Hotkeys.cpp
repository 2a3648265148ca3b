#include "app/Hotkeys.h"

#include "tumblix/GameWorld.h"

int32_t gNoticeX = 560, gNoticeY = 10, gNoticeWidth = 230, gNoticeHeight = 30;
int32_t gNoticeFontHeight = -11;
float gNoticeDuration = 0.0f, gNoticeElapsed = 0.0f;
char gNoticeText[256] = {};
int32_t gInputAction = -1;
int32_t gPadHotkeyRequest[3] = {};

// No hotkey is bound yet: the keys pass through to the screens.
int HandleGlobalHotkeys() { return 0; }
int GameWorld::HandleQuickKeys(int) { return 0; }
