// The timed reload's settings and the rule the renderer applies to them.
#include "scenery/TimedReload.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/FrameState.h"
#include "engine/FrameTiming.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"

uint32_t gSceneryLoadOn = 0;
uint32_t gSceneryLoadMode = 0;
int32_t gSceneryLoadSeconds = 120;
float gSceneryLoadCountdown = 3600.0f;
int32_t gSceneryLoadShown = 0;
uint32_t gSceneryLoadHold = 1;

void LevelScenery::RunTimedReload() {
  if (levelKind != kLevelPicture || gSceneryLoadOn == 0 || gSceneryLoadHold != 0) return;
  if (!(gSceneryLoadCountdown > 0.0f)) return;
  const float factor = gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f;
  gSceneryLoadCountdown -= 1.0f / factor;
  if (gSceneryLoadCountdown > 0.0f) return;
  const int count = PictureCount();
  // A level without pictures has nothing to pick from: nothing is reloaded.
  if (count > 0) {
    const int p = plat::Random() % count;
    switch (gSceneryLoadMode) {
      case 0:
        gInputAction = kActionReloadLevel;
        break;
      case 1:
        FreeLevel(0, p);
        LoadLevel(-1, 0, p, nullptr);
        break;
      case 2: {
        // The load groups: the distinct load orders above 0, in order of
        // first appearance. With none, only the draws are made.
        std::vector<int32_t> groups;
        for (int j = 0; j < count; ++j) {
          const int32_t g = activeFrame.pictureRecord[j].loadOrder;
          if (g > 0 && std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
        }
        if (plat::Random() % 2 == 1) gSharedBlend = 1;
        if (!groups.empty()) {
          const int32_t g = groups[plat::Random() % static_cast<int>(groups.size())];
          for (int j = 0; j < count; ++j) {
            const PictureRecord& r = activeFrame.pictureRecord[j];
            const bool member = r.loadOrder == g || (r.loadOrderAlt == g && r.loadOrderAlt != 0);
            if (member && r.usePicture == 1) {
              FreeLevel(0, j);
              LoadLevel(-1, 0, j, nullptr);
            }
          }
        }
        gSharedBlend = 0;
        break;
      }
      default: break;
    }
  }
  gSceneryLoadCountdown = static_cast<float>(gSceneryLoadSeconds) * 30.0f;
}
