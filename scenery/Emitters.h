#pragma once
// The effect emitters' set-up: the colour sources whose colour the engine
// animates each frame (the record and its animation are the engine's). The
// setters, the copy, the colour schemes and the 64 preset swatches.
#include <cstdint>

#include "engine/ColorMath.h"

// startHue and endHue become the hues of the start and end colours; when
// they lie more than 180 degrees apart, 360 is added to the smaller one, so
// that a swing takes the short way round.
void SetEmitterHueRange(Emitter* emitter);

// Sets the named fields: the current colour starts at the start colour,
// the list index and spare4 at 0; the colour list is left alone.
void SetEmitter(Emitter* e, float startR, float startG, float startB, float endR, float endG, float endB,
                int speed, int mode, int x, int y, int w, int h, int flag, int colourCount, int step, int phase,
                int active, float holdLength, float holdTimer, int holding, int spare1, float saturation,
                float value);
// Copies every field but spare1, and the first colourCount list entries;
// the rectangle only when keepRect is 0. Returns 1.
int CopyEmitter(const Emitter* src, Emitter* dst, int keepRect);
// Fills the emitter's rectangle of the back buffer with its colour; returns 1.
int FillEmitterRect(const Emitter* e);

RgbColor MakeRandomColor();  // each component rand() % 32 / 31
float ColorDistance(const RgbColor& a, const RgbColor& b);
// The first random colour at least 0.5 away from base; the tenth draw is
// kept unchecked.
RgbColor RandomColorFarFrom(const RgbColor& base);
// Every used list entry a random colour.
void RandomizeEmitterColors(Emitter* e);

// HSV triples of a colour scheme around (h, s, v) into out (room for 3
// each); returns their number (1 for an unknown scheme).
int MakeColorScheme(float h, float s, float v, int scheme, float out[][3]);
// The list becomes the start colour and its scheme's other colours.
void ApplyColorScheme(Emitter* e, int scheme);

constexpr int kEmitterPresets = 64;
// The 64 preset swatches (a 16 x 4 grid from (240, 204)): spread 0 turns
// each row of 16 once round the hue circle and animates them; spread 1
// turns all 64 round it once and leaves them still.
void InitEmitterPresets(Emitter presets[kEmitterPresets], int spread);
