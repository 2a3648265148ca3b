#include "scenery/editors/EditorLooks.h"

#include "engine/ColorMath.h"
#include "tumblix/Arena.h"

EditorLooks CurrentEditorLooks(int advance) {
  // The menu screens' first four colour cycles, as every menu page takes
  // them, and the frame colour for outlines.
  Emitter* cycles = gArena.menuColorCycles;
  EditorLooks looks{};
  looks.outline = PackEmitterColor(gArena.frameColor);
  looks.boxHover = PackEmitterColor(cycles[0].colour);
  looks.group = PackEmitterColor(cycles[1].colour);
  looks.topBar = PackEmitterColor(cycles[2].colour);
  looks.box = PackEmitterColor(cycles[3].colour);
  // The theme glows: the colours of this frame are taken before the step.
  if (advance)
    for (int k = 0; k < 4; ++k) AnimateColor(&cycles[k]);
  return looks;
}
