// The screen emitters' start-up values, preset picks and shuffles.
#include "scenery/effects/ScreenEmitters.h"

#include "engine/Display.h"
#include "scenery/Emitters.h"
#include "scenery/effects/EffectRandom.h"

namespace {

int Rand() { return EffectRandom(); }
// The product is cut toward zero, not rounded: at a scale of 1.5, 235 gives 352.5 and so 352.
int Scaled(int v) { return static_cast<int>(static_cast<float>(v) * gUiScale); }

// Callers fill this by position in braces, so the field order matters. The last two fields may be
// left out and then take their defaults.
struct Look {
  RgbColor start, end;
  int speed, mode;
  int x, y, w, h;
  int flag = 0;
  int colourCount = 7;
};

// The common set-up: active, step 1, phase 0, no hold, full saturation and
// value, its hue range and a random colour list.
void Setup(Emitter* e, const Look& l) {
  if (!e) return;
  // The emitter's own spare1 is read here and passed back in, so whatever it holds before the call
  // matters.
  SetEmitter(e, l.start.red, l.start.green, l.start.blue, l.end.red, l.end.green, l.end.blue, l.speed, l.mode, l.x,
             l.y, l.w, l.h, l.flag, l.colourCount, 1, 0, 1, 0.0f, 0.0f, 0, e->spare1, 1.0f, 1.0f);
  SetEmitterHueRange(e);
  RandomizeEmitterColors(e);
}

// 1 to 10: a draw of 27 gives 8.
int Speed() { return Rand() % 10 + 1; }
int AnyMode() { return Rand() % 3 + 1; }

// A bar of random colours at the scaled (360, 118), 120 x 20.
void RandomBar(Emitter* e, int speed, int mode) {
  // The colours are drawn here, one after the other, which fixes their order in the random
  // sequence.
  const RgbColor a = MakeRandomColor(), b = MakeRandomColor();
  Setup(e, Look{a, b, speed, mode, Scaled(360), Scaled(118), 120, 20});
}

}  // namespace

void PickRandomPreset(const Emitter* presets, const Emitter* rainbow, Emitter* target) {
  if (!target) return;
  const Emitter* source = nullptr;
  // The source is settled by this one draw: if it falls on the rainbow bars and they are null, the
  // presets are not tried and the target stays as it was.
  if (Rand() % 3 == 0) {
    if (rainbow) source = &rainbow[Rand() % kBlendPalettes];
  } else if (presets) {
    const int half = Rand() % 2;
    // The index runs from 0 to 63: half 1 with a draw of 11 gives 43.
    source = &presets[half * 32 + Rand() % 32];
  }
  if (source) CopyEmitter(source, target, 1);
}

void InitScreenEmitters(const ScreenEmitterSet& set) {
  // Two random colours are drawn first; only the second is used (as the
  // rainbow bars' end colour).
  MakeRandomColor();
  // Drawn once, before the loop, so that the first six bars share one end colour.
  const RgbColor b = MakeRandomColor();
  // The presets and the rainbow bars are filled before the other groups, because the picks further
  // down copy from them.
  if (set.presets) InitEmitterPresets(set.presets, 0);
  // The rainbow bars: red, yellow, green, cyan, blue and magenta cycling
  // their hues, and a random fade.
  static const RgbColor kRainbow[6] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
  if (set.blendPalettes) {
    for (int k = 0; k < kBlendPalettes; ++k) {
      // For k = 6 both colours are random and the mode is 2. The bars stand 35 apart, from x = 242
      // to 452, unscaled.
      Look l{k < 6 ? kRainbow[k] : MakeRandomColor(), k < 6 ? b : MakeRandomColor(), Speed(), k < 6 ? 1 : 2,
             242 + 35 * k, 282, 30, 15};
      Setup(&set.blendPalettes[k], l);
    }
  }
  const Emitter* presets = set.presets;
  const Emitter* rainbow = set.blendPalettes;
  if (set.pickerBar) {
    const RgbColor s = MakeRandomColor(), e = MakeRandomColor();
    Setup(set.pickerBar, Look{s, e, Speed(), AnyMode(), Scaled(326), Scaled(407), 60, 30});
    // The look just set stays only if the pick finds no source.
    PickRandomPreset(presets, rainbow, set.pickerBar);
  }
  if (set.banners) {
    static const int kBannerY[5] = {87, 73, 28, 118, 163};
    for (int k = 0; k < 5; ++k) {
      const RgbColor s = MakeRandomColor(), e = MakeRandomColor();
      Look l{s, e, Speed(), AnyMode(), Scaled(360), Scaled(kBannerY[k]), 120, 20};
      l.flag = Rand() % 2;
      Setup(&set.banners[k], l);
      PickRandomPreset(presets, rainbow, &set.banners[k]);
    }
  }
  if (set.blendSource) {
    const RgbColor s = MakeRandomColor(), e = MakeRandomColor();
    // Cleared before Setup, which hands the present value on to SetEmitter.
    set.blendSource->spare1 = 0;
    Look l{s, e, 25, 1, 0, 0, 0, 0};
    l.colourCount = 2;
    Setup(set.blendSource, l);
    // Copied after Setup, so that both records hold the same random colours.
    if (set.blendSourceCopy) CopyEmitter(set.blendSource, set.blendSourceCopy, 0);
  }
  if (set.swatchColumn) {
    for (int k = 0; k < 10; ++k) {
      const RgbColor s = MakeRandomColor(), e = MakeRandomColor();
      // The rows run from y = 205 to 412, 10 apart after each height of 13.
      Setup(&set.swatchColumn[k], Look{s, e, Speed(), AnyMode(), 235, 205 + 23 * k, 13, 13});
    }
  }
  if (set.arenaEmitters) {
    for (int k = 0; k < 6; ++k) {
      RandomBar(&set.arenaEmitters[k], Speed(), AnyMode());
      PickRandomPreset(presets, rainbow, &set.arenaEmitters[k]);
    }
  }
  if (set.templates) {
    for (int k = 0; k < kPictureBlendTemplates; ++k) {
      // Speeds here are 1 to 5, half the range of Speed().
      RandomBar(&set.templates[k], Rand() % 5 + 1, AnyMode());
      PickRandomPreset(presets, rainbow, &set.templates[k]);
    }
  }
  if (set.single) RandomBar(set.single, Speed(), 1);
  if (set.schemes) {
    for (int k = 0; k < 10; ++k) {
      RandomBar(&set.schemes[k], Speed(), 1);
      // True for k = 0 and 5, the first of each five.
      if (k % 5 == 0) ApplyColorScheme(&set.schemes[k], 4);
    }
  }
  if (set.slow) RandomBar(set.slow, 10, 3);
}

void ShuffleBlendPalettes(Emitter* palettes) {
  if (!palettes) return;
  for (int k = 0; k < kBlendPalettes; ++k) RandomBar(&palettes[k], Speed(), AnyMode());
}

void ShufflePictureBlends(Emitter* templates, const Emitter* presets, const Emitter* rainbow, int skip) {
  if (skip != 0 || !templates) return;
  for (int k = 0; k < kPictureBlendTemplates; ++k) {
    // The same recipe as the templates get at start-up; a change to one belongs in the other too.
    RandomBar(&templates[k], Rand() % 5 + 1, AnyMode());
    PickRandomPreset(presets, rainbow, &templates[k]);
  }
}
