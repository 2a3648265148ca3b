#pragma once
// The start-up set-up of the screen emitters: the 64 preset swatches, the
// seven rainbow bars after them (the blend palettes), the menus' colour
// bars, the per-picture blend templates and the colour page's swatches;
// the random pick of a preset; and the two shuffles of the picture
// settings. The arena holds the records; these fill them.
#include "engine/ColorMath.h"

constexpr int kBlendPalettes = 7;
constexpr int kPictureBlendTemplates = 100;

// Where the arena keeps each group (counts in brackets).
struct ScreenEmitterSet {
  Emitter* presets = nullptr;        // [64]
  Emitter* blendPalettes = nullptr;  // [7] the rainbow bars after the presets
  Emitter* pickerBar = nullptr;
  Emitter* banners = nullptr;        // [5] the menus' colour cycles A to E
  Emitter* blendSource = nullptr;
  Emitter* blendSourceCopy = nullptr;
  Emitter* swatchColumn = nullptr;   // [10]
  Emitter* arenaEmitters = nullptr;  // [6]
  Emitter* templates = nullptr;      // [100] the per-picture blend colours
  Emitter* single = nullptr;
  Emitter* schemes = nullptr;        // [10] two rows of five
  Emitter* slow = nullptr;
};

// One time in three one of the seven rainbow bars, otherwise a preset of
// 0..31 or 32..63 (each half one time in three); the target keeps its
// rectangle.
void PickRandomPreset(const Emitter* presets, const Emitter* rainbow, Emitter* target);
// Everything of the set, once at start-up (a null group is left out).
void InitScreenEmitters(const ScreenEmitterSet& set);
// New random colours, modes and speeds for the seven palettes, and for the
// 100 templates (each then a random preset); the second does nothing when
// skip is not 0.
void ShuffleBlendPalettes(Emitter* palettes);
void ShufflePictureBlends(Emitter* templates, const Emitter* presets, const Emitter* rainbow, int skip);
