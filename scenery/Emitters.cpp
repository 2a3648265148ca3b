// Emitter set-up: the hue range of a two-colour swing.
#include "scenery/Emitters.h"

void SetEmitterHueRange(Emitter* e) {
  if (!e) return;
  e->startHue = RgbToHsv(e->startColour[0], e->startColour[1], e->startColour[2]).hue;
  e->endHue = RgbToHsv(e->endColour[0], e->endColour[1], e->endColour[2]).hue;
  if (e->startHue - e->endHue > 180.0f) {
    e->endHue += 360.0f;
  } else if (e->endHue - e->startHue > 180.0f) {
    e->startHue += 360.0f;
  }
}
