#pragma once
// What the picture settings screen edits of the level in force, as far as
// the level's loading and drawing read it.
#include <cstdint>

#include "scenery/PictureLevel.h"

// The picture being edited (0..99); a whole-level load sets it to 0.
extern int32_t gSettingsPicture;
// Per picture: 1 = the picture's filter slot is applied to its blended picture.
extern uint32_t gPictureFilterOn[kLevelPictures];
