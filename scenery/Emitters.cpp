// Emitter set-up: setters, copy, schemes and presets.
#include "scenery/Emitters.h"

#include <algorithm>
#include <cmath>

#include "engine/Display.h"
#include "scenery/effects/EffectRandom.h"

void SetEmitterHueRange(Emitter* e) {
  if (!e) return;
  e->startHue = RgbToHsv(e->startColour[0], e->startColour[1], e->startColour[2]).hue;
  e->endHue = RgbToHsv(e->endColour[0], e->endColour[1], e->endColour[2]).hue;
  // Example: hues 350 and 10 lie 340 apart, so the end becomes 370 and a swing covers 20 degrees.
  // A gap of exactly 180 is left alone, and a stored hue can therefore pass 360.
  if (e->startHue - e->endHue > 180.0f) {
    e->endHue += 360.0f;
  } else if (e->endHue - e->startHue > 180.0f) {
    e->startHue += 360.0f;
  }
}

void SetEmitter(Emitter* e, float startR, float startG, float startB, float endR, float endG, float endB,
                int speed, int mode, int x, int y, int w, int h, int flag, int colourCount, int step, int phase,
                int active, float holdLength, float holdTimer, int holding, int spare1, float saturation,
                float value) {
  if (!e) return;
  e->startColour[0] = startR, e->startColour[1] = startG, e->startColour[2] = startB;
  e->endColour[0] = endR, e->endColour[1] = endG, e->endColour[2] = endB;
  std::copy(e->startColour, e->startColour + 3, e->colour);
  e->speed = static_cast<float>(speed);
  e->mode = mode;
  e->x = x, e->y = y, e->w = w, e->h = h;
  e->flag = flag != 0;
  // The animation walks the list by its count: never past its 20 entries.
  e->colourCount = std::clamp(colourCount, 0, 20);
  e->step = step;
  e->phase = static_cast<float>(phase);
  e->active = active != 0;
  e->holdLength = holdLength;
  e->holdTimer = holdTimer;
  e->holding = holding;
  e->spare1 = spare1;
  e->saturation = saturation;
  e->value = value;
  e->listIndex = 0;
  e->spare4 = 0;
}

int CopyEmitter(const Emitter* src, Emitter* dst, int keepRect) {
  // A null on either side or a copy onto itself does nothing but still returns 1, so the result
  // does not tell whether a copy was made.
  if (!src || !dst || src == dst) return 1;
  const int32_t spare1 = dst->spare1;
  const int32_t rect[4] = {dst->x, dst->y, dst->w, dst->h};
  float list[20][3];
  std::copy(&dst->colourList[0][0], &dst->colourList[0][0] + 60, &list[0][0]);
  *dst = *src;
  // Only the entries in use travel with the copy.
  const int n = std::clamp(src->colourCount, 0, 20);
  // The struct assignment has just overwritten the whole list, so the destination's own entries
  // from n on are put back. With colourCount 3, floats 9 to 59 return and entries 0 to 2 stay the
  // source's.
  std::copy(&list[0][0] + 3 * n, &list[0][0] + 60, &dst->colourList[0][0] + 3 * n);
  dst->spare1 = spare1;
  if (keepRect) dst->x = rect[0], dst->y = rect[1], dst->w = rect[2], dst->h = rect[3];
  return 1;
}

int FillEmitterRect(const Emitter* e) {
  if (!e) return 1;
  FillRectangle(e->x, e->y, e->x + e->w, e->y + e->h, PackEmitterColor(e->colour), gBackBuffer);
  return 1;
}

RgbColor MakeRandomColor() {
  RgbColor c;
  c.red = static_cast<float>(EffectRandom() % 32) / 31.0f;
  c.green = static_cast<float>(EffectRandom() % 32) / 31.0f;
  c.blue = static_cast<float>(EffectRandom() % 32) / 31.0f;
  return c;
}

float ColorDistance(const RgbColor& a, const RgbColor& b) {
  const float dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

RgbColor RandomColorFarFrom(const RgbColor& base) {
  RgbColor c;
  for (int tries = 0; tries < 10; ++tries) {
    c.red = static_cast<float>(EffectRandom()) / 32767.0f;
    c.green = static_cast<float>(EffectRandom()) / 32767.0f;
    c.blue = static_cast<float>(EffectRandom()) / 32767.0f;
    if (tries < 9 && ColorDistance(c, base) >= 0.5f) return c;
  }
  return c;
}

void RandomizeEmitterColors(Emitter* e) {
  if (!e) return;
  const int n = std::clamp(e->colourCount, 0, 20);
  for (int i = 0; i < n; ++i) {
    const RgbColor c = MakeRandomColor();
    e->colourList[i][0] = c.red, e->colourList[i][1] = c.green, e->colourList[i][2] = c.blue;
  }
}

namespace {
// Wraps a hue into 0 up to 360. fmod keeps the sign of its input, so -30 stays -30 until 360 is
// added to give 330.
float Hue(float h) {
  float r = std::fmod(h, 360.0f);
  if (r < 0.0f) r += 360.0f;
  return r;
}
// Wraps rather than clamps: 0.9 + 0.2 comes out near 0.1, and a sum of exactly 1 becomes 0.
float Unit(float v) {
  float r = std::fmod(v, 1.0f);
  if (r < 0.0f) r += 1.0f;
  return r;
}
}  // namespace

// The caller's out needs room for four rows, the size of scheme 4. Row 0 is the base colour just
// as given; the rows after it turn the hue or, for scheme 6, shift the saturation.
int MakeColorScheme(float h, float s, float v, int scheme, float out[][3]) {
  int n = 0;
  auto put = [&](float hh, float ss, float vv) {
    out[n][0] = hh, out[n][1] = ss, out[n][2] = vv;
    ++n;
  };
  put(h, s, v);
  switch (scheme) {
    case 1: put(Hue(h + 180), s, v); break;
    case 2: put(Hue(h + 150), s, v), put(Hue(h + 210), s, v); break;
    case 3: put(Hue(h + 120), s, v), put(Hue(h + 240), s, v); break;
    case 4: put(Hue(h + 90), s, v), put(Hue(h + 180), s, v), put(Hue(h + 270), s, v); break;
    case 5: put(Hue(h + 30), s, v), put(Hue(h - 30), s, v); break;
    case 6: put(h, Unit(s + 0.2f), v), put(h, Unit(s - 0.2f), v); break;
    default: break;
  }
  return n;
}

void ApplyColorScheme(Emitter* e, int scheme) {
  if (!e) return;
  const HsvColor base = RgbToHsv(e->startColour[0], e->startColour[1], e->startColour[2]);
  float hsv[4][3];
  const int n = std::min(MakeColorScheme(base.hue, base.saturation, base.value, scheme, hsv), 20);
  // Entry 0 is copied straight from the start colour instead of going through HSV and back, so it
  // keeps the exact values; the loop then begins at 1.
  std::copy(e->startColour, e->startColour + 3, e->colourList[0]);
  for (int i = 1; i < n; ++i) {
    const HsvColor c{hsv[i][0], hsv[i][1], hsv[i][2]};
    const RgbColor rgb = HsvToRgb(&c);
    e->colourList[i][0] = rgb.red, e->colourList[i][1] = rgb.green, e->colourList[i][2] = rgb.blue;
  }
  e->colourCount = n;
}

void InitEmitterPresets(Emitter presets[kEmitterPresets], int spread) {
  // Either step closes the circle: 16 x 22.5 = 360 for one row, 64 x 5.625 = 360 for the full set.
  const float hueStep = spread != 0 ? 5.625f : 22.5f;
  for (int i = 0; i < kEmitterPresets; ++i) {
    const int g = i / 16, j = i % 16;
    const HsvColor start{std::fmod(static_cast<float>(i) * hueStep, 360.0f), 1.0f, 1.0f};
    const RgbColor s = HsvToRgb(&start);
    Emitter& e = presets[i];
    // The start colour has to be in place before ApplyColorScheme, which reads it from the
    // emitter.
    e.startColour[0] = s.red, e.startColour[1] = s.green, e.startColour[2] = s.blue;
    int mode = 3;
    int count = 2;
    RgbColor end{};
    // Row 1 writes its own two list entries; the other rows take theirs from a scheme: two colours
    // for row 0, three for row 2, four for row 3.
    if (g == 1) {
      end = RandomColorFarFrom(s);
      e.colourList[0][0] = s.red, e.colourList[0][1] = s.green, e.colourList[0][2] = s.blue;
      e.colourList[1][0] = end.red, e.colourList[1][1] = end.green, e.colourList[1][2] = end.blue;
    } else {
      ApplyColorScheme(&e, g == 0 ? 1 : g == 2 ? 2 : 4);
      count = e.colourCount;
      end = RgbColor{e.colourList[1][0], e.colourList[1][1], e.colourList[1][2]};
      mode = g == 0 ? 3 : 4;
    }
    if (spread != 0) mode = 4;
    // SetEmitter leaves the colour list alone, so the entries filled above survive. Columns step
    // 15 pixels and are 10 wide: j = 0 gives x 240, j = 15 gives 465.
    SetEmitter(&e, s.red, s.green, s.blue, end.red, end.green, end.blue, 50, mode, (3 * j + 48) * 5, 15 * g + 204,
               10, 10, 0, count, 1, 0, spread == 0 ? 1 : 0, 0.0f, 0.0f, 0, e.spare1, 1.0f, 1.0f);
    SetEmitterHueRange(&e);
  }
}
