#include <cstdio>

#include "common/FrameState.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {

// The standard notice at the top right: 200 x 20 at (590, 3), for 100 frame units.
void ShowNotice(const char* text) {
  gNoticeX = 590;
  gNoticeY = 3;
  gNoticeWidth = 200;
  gNoticeHeight = 20;
  gNoticeFontHeight = -16;
  gNoticeDuration = 100.0f;
  gNoticeElapsed = 0.0f;
  std::snprintf(gNoticeText, sizeof gNoticeText, "%s", text);
}

}  // namespace

// No quick key is bound yet: the keys pass through to the screens. Only the
// HUD's lock button (fromHud 1) acts: it toggles the HUD lock at once.
int GameWorld::HandleQuickKeys(int fromHud) {
  if (fromHud != 1 || !arena || !arena->settings) return 0;
  int32_t& locked = arena->settings->hudLocked;
  locked = locked == 0 ? 1 : 0;
  ShowNotice(locked ? "Lock HUD" : "Unlock HUD");
  gInputAction = -1;
  return 0;
}
