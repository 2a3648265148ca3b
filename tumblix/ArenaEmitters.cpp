// The arena's screen emitters: where each group lives, handed to the
// scenery's set-up, preset pick and shuffles.
#include "scenery/Emitters.h"
#include "scenery/effects/ScreenEmitters.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"

// Passes the arena's own emitter groups to the scenery functions of the same names, which do the
// work. The leading :: is needed in each call, since the bare name would find the method itself.
// Set-up gets the groups bundled in one struct, the other calls as plain arguments.
void Arena::InitScreenEmitters() {
  ScreenEmitterSet set;
  set.presets = emitterPresets;
  set.blendPalettes = blendPalettes;
  set.pickerBar = &pickerBar;
  set.banners = menuColorCycles;
  set.blendSource = &blendSource;
  set.blendSourceCopy = &blendSourceCopy;
  set.swatchColumn = swatchColumn;
  set.arenaEmitters = gArenaEmitters;
  set.templates = look.pictureBlends;
  set.single = &singleEmitter;
  set.schemes = schemeEmitters;
  set.slow = &slowEmitter;
  ::InitScreenEmitters(set);
  // Read after the set-up call, so it takes the second entry as that call leaves it.
  optionsPageCycle = menuColorCycles[1];
}

void Arena::PickRandomPreset(Emitter* target) { ::PickRandomPreset(emitterPresets, blendPalettes, target); }

void Arena::ShuffleBlendPalettes() { ::ShuffleBlendPalettes(blendPalettes); }

void Arena::ShufflePictureBlends(int skip) {
  ::ShufflePictureBlends(look.pictureBlends, emitterPresets, blendPalettes, skip);
}

void Arena::InitEmitterPresets(int spread) { ::InitEmitterPresets(emitterPresets, spread); }
