#include "scenery/editors/PictureSettings.h"

int32_t gSettingsPicture = 0;
uint32_t gPictureFilterOn[kLevelPictures] = {};
