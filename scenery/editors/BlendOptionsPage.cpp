#include "scenery/editors/BlendOptionsPage.h"

#include "scenery/editors/LevelEditor.h"

void RunBlendOptionsPage(const EditorLooks&) {
  // Not drawn yet: back to the picture page.
  gEditorMode = EditorPicturePage;
}
