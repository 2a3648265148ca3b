#include "scenery/editors/EditorLooks.h"

#include "engine/ColorMath.h"
#include "tumblix/Arena.h"

EditorLooks CurrentEditorLooks(int advance) {
  ArenaLook& look = gArena.look;
  EditorLooks looks{};
  looks.outline = PackEmitterColor(gArena.frameColor);
  looks.boxHover = PackEmitterColor(look.cycles[0].colour);
  looks.group = PackEmitterColor(look.cycles[1].colour);
  looks.topBar = PackEmitterColor(look.cycles[2].colour);
  looks.box = PackEmitterColor(look.cycles[3].colour);
  // The theme glows: the colours of this frame are taken before the step.
  if (advance)
    for (int k = 0; k < 4; ++k) AnimateColor(&look.cycles[k]);
  return looks;
}
