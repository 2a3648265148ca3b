#pragma once
// The effect emitters' set-up: the colour sources whose colour the engine
// animates each frame (the record and its animation are the engine's).
#include "engine/ColorMath.h"

// startHue and endHue become the hues of the start and end colours; when
// they lie more than 180 degrees apart, 360 is added to the smaller one, so
// that a swing takes the short way round.
void SetEmitterHueRange(Emitter* emitter);
