#pragma once
// The picture settings screen that lies over a running level: the picture
// panel (selection in draw order, use, alternates, alpha, speed, velocity),
// the colour-blend panel, the filter panel, the HUD lock and the timed
// reload's load box. Every change acts on the settings in force; nothing is
// written to the level file.
#include <cstdint>

#include "scenery/PictureLevel.h"

class LevelScenery;

// The picture being edited (0..99); a whole-level load sets it to 0.
extern int32_t gSettingsPicture;
// Per picture: 1 = the picture's filter slot is applied to its blended picture.
extern uint32_t gPictureFilterOn[kLevelPictures];
extern int32_t gAlternateShown;      // the forced alternate last chosen on the alternates row
extern uint32_t gSettingsHudLocked;  // 1 = the panels stay at their places
extern uint32_t gPicturePanelHidden;
extern uint32_t gBlendPanelHidden;
extern uint32_t gFilterPanelHidden;
extern uint32_t gFilterPanelMode;  // 0 the screen filter, 1 the picture's own filter slot

// The draw-order list: entry k holds the picture drawn k-th, -1 for none.
void BuildDrawOrderList(const PictureLevelFrame& frame, int32_t list[kLevelPictures]);
// ">>" (step +1) and "<<" (step -1) of the picture selection: positions that
// hold no picture are skipped; with no pictures nothing changes. 1 when the
// selection changed.
int StepSettingsPicture(LevelScenery& scenery, int step);
// The alternates row's "<<" (-1), middle (0) and ">>" (+1) on the forced
// choice of picture p; the picture is then loaded again with it.
void StepPictureAlternate(LevelScenery& scenery, int32_t p, int step, bool leftShift);
// The preview's size fitted into 200 x 50 (times scale); 0 for a picture
// without a size, which gets no preview.
int FitPreview(int width, int height, float scale, int* outWidth, int* outHeight);
// The load box's mode button: Off -> Full Level -> Random Picture -> Off
// (mode 2 kept) -> Random Group -> ...
void StepSceneryLoadMode();
// The load box's mode text for the settings in force.
const char* SceneryLoadModeText();
