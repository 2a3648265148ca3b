#pragma once
// The forms the busiest pixel loops are built in: plain x86-64 code, AVX2
// (sixteen 16-bit pixels a step) and AVX-512 (thirty-two, with masked row
// ends). Each form gives the very same pixels; the loops take the widest the
// processor and the system run, unless a lower one is asked for (the tests
// draw through every form the machine has). The alpha blend and the
// solid-colour mix choose among all three; the keyed copy takes its AVX-512
// form here and otherwise the one the loader picked when the program started.
namespace plat {

enum class PixelLoops : int { kPlain = 0, kAvx2 = 1, kAvx512 = 2 };

// The widest form this processor runs.
PixelLoops WidestPixelLoops();

// The form the loops use now.
PixelLoops CurrentPixelLoops();

// The loops use `form`, or the widest the processor runs when that is lower;
// returns the form now used.
PixelLoops UsePixelLoops(PixelLoops form);

}  // namespace plat
