// The level scenery object: its defaults, the arena geometry of the
// display-size option, the freeing of a level and the layers' scroll.
#include "scenery/LevelScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/LevelTables.h"
#include "tumblix/Arena.h"
#include "tumblix/BlockSkins.h"

// Holds the parts of the scenery object that outlive a single load: arena geometry, release of
// sprites and bursts, and layer scrolling. FreeLevel decides what to release from levelKind,
// lastPicture, activeFrame and gLevelNumber, so it has to run while these still describe the
// loaded level. ReleaseSprites ignores them and clears the sprites whatever the kind. Scrolling
// changes just the offsets and tile rows, using the sizes of the loaded sprites.
uint32_t gLevelEditorOpen = 0;
uint32_t gHoldLevelPicture = 0;
uint32_t gNewShapeLoad = 0;
uint32_t gSceneryRedraw = 0;

const char* LevelScenery::NoticeName() const {
  switch (levelKind) {
    case kLevelPicture: return levelName;
    case 1: return "Waterfall";
    case 3: return "Cave";
    case 4: return "Texture";
    default: return nullptr;
  }
}

// A whole picture level takes its folder's own name.
void LevelScenery::NameLevelFromFolder() {
  // Cleared first, so a level number out of range leaves an empty name and not the previous one.
  levelName[0] = 0;
  if (gLevelNumber < 0 || gLevelNumber >= kMaxLevels) return;
  // One character longer than the table entry, which may fill its array without a closing zero;
  // the precision below stops the read at the entry's end.
  char folder[sizeof gLevelFolders[0] + 1];
  std::snprintf(folder, sizeof folder, "%.*s", static_cast<int>(sizeof gLevelFolders[0]),
                gLevelFolders[gLevelNumber]);
  // Trailing slashes go first, so "levels/Reef/" gives "Reef" and not an empty name. A folder
  // without a slash is used whole.
  size_t end = std::strlen(folder);
  while (end > 0 && folder[end - 1] == '/') folder[--end] = 0;
  const char* slash = std::strrchr(folder, '/');
  // The notice shows at most the first 63 characters of the name.
  std::snprintf(levelName, sizeof levelName, "%.*s", static_cast<int>(sizeof levelName - 1),
                slash ? slash + 1 : folder);
}

// Covers the preview's work sprite alone; the level's sprites are let go through FreeLevel or
// ReleaseSprites.
LevelScenery::~LevelScenery() { DestroyBob(&previewBob_); }

float LevelScenery::Scale() const { return gSmallMode ? 0.8f : 1.0f; }

void LevelScenery::SetArenaGeometry() {
  if (!arena || !arena->settings) return;
  GameTypeSettings& s = *arena->settings;
  const float k = Scale();
  const auto t = [](float v) { return static_cast<int32_t>(v); };
  // An option other than 0, 1 or 2 changes nothing, arenaScreenX included.
  switch (s.ReadWord(14)) {
    case 0:
      arena->cellSize = t(20.0f * gUiScale);
      arena->originX = 208;
      arena->originY = 16;
      arena->screenHeight = 480;
      arena->screenWidth = 640;
      s.xSensitivity = 4.0f;
      break;
    // Everything follows the small mode: at 0.8 the cells are 16 pixels, the origin is 208, 16 and
    // the screen 640 x 480.
    case 1:
      arena->cellSize = t(20.0f * k);
      arena->originX = t(260.0f * k);
      arena->originY = t(20.0f * k);
      arena->screenHeight = t(600.0f * k);
      arena->screenWidth = t(800.0f * k);
      s.xSensitivity = 6.0f * k;
      break;
    case 2:
      arena->cellSize = 26;
      arena->originX = 330;
      arena->originY = 25;
      arena->screenHeight = 768;
      arena->screenWidth = 1024;
      s.xSensitivity = 8.0f;
      break;
    default: return;
  }
  // Kept equal to the origin, because the arena's clip box takes its left edge from here and its
  // right edge from originX.
  arenaScreenX = arena->originX;
}

namespace {
// An effect that is not 0 (a NaN counts as not 0) has a burst group to free.
bool HasEffect(float e) { return !(e == 0.0f); }
}  // namespace

// With -1 the whole level goes, otherwise one picture; a number out of range is ignored.
int LevelScenery::FreeLevel(int, int picture) {
  if (picture != -1) {
    if (picture < 0 || picture >= kLevelPictures) return 1;
    // The effect is read from activeFrame, so a picture must be freed before a new load overwrites
    // its settings, or its burst group could be missed.
    if (HasEffect(activeFrame.effectBlock[picture].particleEffect)) burstGroups[picture].Free();
    DestroyBob(&pictureBobs[picture]);
    DestroyBob(&blendBobs[picture]);
    DestroyBob(&alphaWorkBobs[picture]);
    return 1;
  }
  if (levelKind == kLevelBackdropOnly) return FreeStarLayers();
  // A built-in level may hold sprites past its last picture (kind 0's overlay).
  const int last = levelKind <= kLevelBuiltInLast ? std::max(std::min(lastPicture, kLevelPictures - 1), 8)
                                                  : std::min(lastPicture, kLevelPictures - 1);
  // Built-in levels run to at least sprite 8 even if lastPicture is lower. An empty picture level
  // has lastPicture -1 and skips the loop.
  for (int i = 0; i <= last; ++i) {
    DestroyBob(&pictureBobs[i]);
    if (levelKind == kLevelPicture) {
      DestroyBob(&blendBobs[i]);
      DestroyBob(&alphaWorkBobs[i]);
    }
  }
  DestroyBob(&arenaBackdropBob);
  if (levelKind != kLevelPicture) return 1;
  for (int i = 0; i <= last; ++i) {
    if (HasEffect(activeFrame.effectBlock[i].particleEffect)) burstGroups[i].Free();
  }
  // Looks the sound up by the current level number, so the number must not change between the load
  // and this call.
  if (gLevelNumber >= 0 && gLevelNumber < kMaxLevels && gLevelHasSound[gLevelNumber] && arena) {
    arena->FreeLevelSound();
  }
  return 1;
}

void LevelScenery::ReleaseSprites() {
  for (int p = 0; p < kLevelPictures; ++p) {
    DestroyBob(&pictureBobs[p]);
    DestroyBob(&blendBobs[p]);
    DestroyBob(&alphaWorkBobs[p]);
  }
  for (auto& bank : starBanks)
    for (auto& row : bank)
      for (BOB& star : row) DestroyBob(&star);
  DestroyBob(&arenaBackdropBob);
  DestroyBob(&sampleBob);
  DestroyBob(&previewBob_);
  // Both pointers refer to sprites held elsewhere and are cleared so that nothing draws or scrolls
  // through them afterwards.
  stripPictureBob = nullptr;
  currentBob = nullptr;
}

int LevelScenery::FreeStarLayers() {
  DestroyBob(&pictureBobs[1]);
  // Releases stars 0 to 12 of each row; ReleaseSprites goes through all 25.
  for (auto& bank : starBanks)
    for (auto& row : bank)
      for (int k = 0; k <= 12; ++k) DestroyBob(&row[k]);
  return 1;
}

int LevelScenery::ScrollSceneryLayers(int dir, int step) {
  LayerOffset& v = verticalStrip();
  switch (levelKind) {
    case kLevelPicture:
      // Needs both the flag and the sprite, since the strip's height is read from it.
      if (hasVerticalStrip == 1 && stripPictureBob) {
        ScrollTileRow(&verticalStripRow, dir, step, &v.y, kStripCopies, stripPictureBob->height);
      }
      break;
    case 0: ScrollTileRow(&verticalStripRow, dir, step, &v.y, kStripCopies, pictureBobs[2].height); break;
    case 1: ScrollTileRow(&verticalStripRow, dir, step, &v.y, kStripCopies, pictureBobs[0].height); break;
    case 2:
      ScrollTileRow(&verticalStripRow, dir, step, &v.y, kStripCopies, pictureBobs[1].height);
      // Starts at 1 because the offsets of grid 0 belong to the vertical strip moved just above.
      for (int g = 1; g <= 8; ++g) {
        ScrollTileGrid(&tileGrids[g], dir, step, &layerOffsets[g].x, &layerOffsets[g].y, 320, 240);
      }
      break;
    case 4:
      ScrollTileGrid(&tileGrids[0], dir, step, &v.x, &v.y, pictureBobs[0].width, pictureBobs[0].height);
      break;
    // The cave and the backdrop-only kind have no layer moved here.
    default: break;
  }
  return 1;
}

int ScrollSceneryLayers(int dir, int step) { return gLevelScenery.ScrollSceneryLayers(dir, step); }

int LevelScenery::PictureCount() const { return FramePictureCount(activeFrame); }

int32_t LevelScenery::PictureWord(int picture, int word) const {
  if (picture < 0 || picture >= PictureCount() || word < 0 || word >= 50) return 0;
  int32_t value = 0;
  // Reads the record as 4-byte words, so word 3 is bytes 12 to 15. The bits are copied unchanged:
  // a float field comes back as its bit pattern, not as a rounded number.
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&activeFrame.pictureRecord[picture]) + 4 * word,
              sizeof value);
  return value;
}
