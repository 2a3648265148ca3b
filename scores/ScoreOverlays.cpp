// The state that the score overlays over play share with the quick keys.
#include "scores/ScoreOverlays.h"

int32_t gScoringDetailsPlayer = 0;
uint32_t gSavedPictureBlends = 0;
