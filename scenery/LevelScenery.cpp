#include "scenery/LevelScenery.h"

uint32_t gLevelEditorOpen = 0;
uint32_t gHoldLevelPicture = 0;
uint32_t gNewShapeLoad = 0;

// No level is loaded until the picture levels exist: nothing to draw, free
// or reload, and no picture records.
int LevelScenery::Render(int, int) { return 1; }
int LevelScenery::FreeLevel(int, int) { return 1; }
int LevelScenery::LoadLevel(int, int, int, int) { return 1; }
int LevelScenery::PictureCount() const { return 0; }
int32_t LevelScenery::PictureWord(int, int) const { return 0; }
int LevelScenery::DrawPreview(int, int, int, int, int, int, int) { return 1; }

int DrawSceneryBackdrop() {
  gLevelScenery.Render(1, 0);
  return 1;
}
