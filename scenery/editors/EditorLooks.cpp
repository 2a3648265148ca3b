#include "scenery/editors/EditorLooks.h"

EditorLooks CurrentEditorLooks(int) {
  // A slate theme in the house colours.
  return EditorLooks{0xFFFF, 0x2947, 0x4A8C, 0x1906, 0x52AE};
}
