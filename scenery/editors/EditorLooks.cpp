#include "scenery/editors/EditorLooks.h"

#include "engine/ColorMath.h"
#include "tumblix/Arena.h"

namespace {

// Black text on a box of the editor laid over its dark page (at alpha 145
// under a white veil, at 185, or at 200) still reads at 4.5 : 1 when the
// box's own luminance is at least this.
constexpr double kTintUnderBlack = 0.62;

// The panels' blit takes a black pixel for a hole: a cycle at black fills
// its boxes with the darkest grey instead, so that they still show.
constexpr uint16_t kNearBlack = 0x0841;

EditorTint TintOf(const Emitter& cycle) {
  const uint16_t dark = PackTintUnderLightText(cycle.colour);
  return EditorTint{dark != 0 ? dark : kNearBlack, PackTintUnderDarkText(cycle.colour, kTintUnderBlack)};
}

}  // namespace

EditorLooks CurrentEditorLooks(int advance) {
  // The menu screens' first four colour cycles, as every menu page takes
  // them, and the frame colour for outlines.
  Emitter* cycles = gArena.menuColorCycles;
  EditorLooks looks{};
  looks.outline = PackEmitterColor(gArena.frameColor);
  looks.boxHover = TintOf(cycles[0]);
  looks.group = TintOf(cycles[1]);
  looks.topBar = TintOf(cycles[2]);
  looks.box = TintOf(cycles[3]);
  // The theme glows: the colours of this frame are taken before the step.
  if (advance)
    for (int k = 0; k < 4; ++k) AnimateColor(&cycles[k]);
  return looks;
}
