// The picture settings' load box: the timed reload's switch and kind, the
// time left to the next reload and the interval's slider.
#include <cstdio>

#include "engine/Slider.h"
#include "scenery/TimedReload.h"
#include "scenery/editors/PictureSettings.h"
#include "scenery/editors/SettingsWidgets.h"

using namespace settings_ui;

// From off, a click only switches on and keeps the mode; while on, it advances the mode, and
// arriving at 2 also switches off. The next click then shows mode 2, so the cycle runs Off, Random
// Group, Full Level, Random Picture, Off.
void StepSceneryLoadMode() {
  if (gSceneryLoadOn == 0) {
    gSceneryLoadOn = 1;
    return;
  }
  gSceneryLoadMode = (gSceneryLoadMode + 1) % 3;
  if (gSceneryLoadMode == 2) gSceneryLoadOn = 0;
}

const char* SceneryLoadModeText() {
  if (gSceneryLoadOn == 0) return "Load: Off";
  switch (gSceneryLoadMode) {
    case 0: return "Load: Full Level";
    case 1: return "Load: Random Picture";
    case 2: return "Load: Random Group";
    default: return "Load: Off";
  }
}

void RunLoadBox() {
  Fill(615, 480, 170, 50, gColours.a, 130);
  BeginPanel("load box", 615, 480, 170, 50);
  if (gSceneryLoadMode > 2) gSceneryLoadMode = 0;
  if (ButtonHover("load switch", 615, 515, 170, 15, gColours.a, 130, 0)) StepSceneryLoadMode();
  DrawTextButtonCentred(gBackBuffer, SceneryLoadModeText(), Scaled(615), Scaled(516), Scaled(170), Scaled(50), -12,
                        "Arial", 0, 20, 1, 0, 1);

  const float shown = gSceneryLoadCountdown * 0.033333335f;
  // The countdown holds 30 units to the second: 2700 gives 90, shown as 01:30. The bounds keep the
  // cast within int32_t, and a negative or NaN value shows 00:00.
  gSceneryLoadShown = shown > 0.0f && shown < 2.0e9f ? static_cast<int32_t>(shown) : 0;
  char text[64];
  std::snprintf(text, sizeof text, "Load Time: %02d:%02d", gSceneryLoadShown / 60, gSceneryLoadShown % 60);
  DrawTextButtonCentred(gBackBuffer, text, Scaled(615), Scaled(482), Scaled(170), Scaled(50), -12, "Arial", 0, 20, 1, 0,
                        1);
  NoteButtonText(text, Scaled(615), Scaled(482), Scaled(170), Scaled(50), -12, "Arial", 20, 1, 1, true, gPanel);
  // Only a return of 99 restarts the countdown, so 90 seconds set here become 2700; the text
  // above, already drawn, follows on the next call.
  if (RunIntSlider(65, Scaled(635), Scaled(505), 130, 0, 1000, &gSceneryLoadSeconds, 4) == 99) {
    gControlActive = true;
    gSceneryLoadCountdown = static_cast<float>(gSceneryLoadSeconds) * 30.0f;
  }
  NoteSlider("load time", gIntSliders[65], gPanel);
}
