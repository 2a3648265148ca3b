#include "scenery/LevelScenery.h"

#include <cstdio>
#include <cstring>

#include "common/LevelTables.h"

uint32_t gLevelEditorOpen = 0;
uint32_t gNewShapeLoad = 0;
uint32_t gSceneryRedraw = 0;
uint32_t gSceneryLoadOn = 0;

// No level's pictures are loaded until the picture levels exist: nothing to
// draw or free, and no picture records. A load of a whole picture level
// takes the level's name: its folder's own name.
int LevelScenery::Render(int, int) { return 1; }
int LevelScenery::FreeLevel(int, int) { return 1; }
int LevelScenery::LoadLevel(int, int, int picture, int) {
  if (picture != -1 || levelKind != 10) return 1;
  levelName[0] = 0;
  if (gLevelNumber < 0 || gLevelNumber >= kMaxLevels) return 1;
  char folder[sizeof gLevelFolders[0] + 1];
  std::snprintf(folder, sizeof folder, "%.*s", static_cast<int>(sizeof gLevelFolders[0]),
                gLevelFolders[gLevelNumber]);
  size_t end = std::strlen(folder);
  while (end > 0 && folder[end - 1] == '/') folder[--end] = 0;
  const char* slash = std::strrchr(folder, '/');
  std::snprintf(levelName, sizeof levelName, "%s", slash ? slash + 1 : folder);
  return 1;
}
const char* LevelScenery::NoticeName() const {
  switch (levelKind) {
    case 10: return levelName;
    case 1: return "Waterfall";
    case 3: return "Cave";
    case 4: return "Texture";
    default: return nullptr;
  }
}

int LevelScenery::PictureCount() const { return 0; }
int32_t LevelScenery::PictureWord(int, int) const { return 0; }
int LevelScenery::DrawPreview(int, int, int, int, int, int, int) { return 1; }

int DrawSceneryBackdrop() {
  gLevelScenery.Render(1, 0);
  return 1;
}
