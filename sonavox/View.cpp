/*
 * Holds the main window's view state as globals and turns it into geometry and dial values.
 * SetClientSize derives both scales from the client size, and DesignBox, MinScale and
 * IsLargeWindow read them, so a resize must go through it before boxes are computed. QuitProgram
 * and ResetView end the program and restore the start values.
 */
#include "sonavox/View.h"

#include <algorithm>

#include "sonavox/Devices.h"
#include "sonavox/Input.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Shell.h"
#include "sonavox/SongChoice.h"

namespace sonavox {

int32_t gClientWidth = 500, gClientHeight = 155;
float gScaleX = 1.0f, gScaleY = 1.0f;
int32_t gListView = 0;
int32_t gListPage = -1;
int32_t gFullRedrawRequest = 0;
uint8_t gVolumeUpLatch = 0, gVolumeDownLatch = 0;
uint8_t gKeyCaptureActive = 0;
HitBox gControlBoxes[kControlCount];
HitBox gCellBoxes[10];
HitBox gBarBoxes[10];
HitBox gHeartBoxes[2];
HitBox gControllerBoxes[8];
PixelRect gVolumeBarRect;
std::function<void(int)> gEndProgram;

bool BoxContains(const HitBox& box, int32_t px, int32_t py) {
  // The left and top edges belong to the box, the right and bottom ones do not, so adjoining boxes
  // share no pixel and an empty box contains nothing.
  return px >= box.x && px < box.x + box.width && py >= box.y && py < box.y + box.height;
}

bool RectContains(const PixelRect& rect, int32_t px, int32_t py) {
  return px >= rect.left && px < rect.right && py >= rect.top && py < rect.bottom;
}

float MinScale() { return std::min(gScaleX, gScaleY); }

void SetClientSize(int32_t width, int32_t height) {
  gClientWidth = std::max(0, width);
  gClientHeight = std::max(0, height);
  gScaleX = static_cast<float>(gClientWidth) / 500.0f;
  gScaleY = static_cast<float>(gClientHeight) / 155.0f;
}

HitBox DesignBox(float x, float y, float width, float height) {
  return {static_cast<int32_t>(x * gScaleX), static_cast<int32_t>(y * gScaleY),
          static_cast<int32_t>(width * gScaleX), static_cast<int32_t>(height * gScaleY)};
}

// Strictly above 2: a client height of 310 gives exactly 2.0 and is not large, 311 is.
bool IsLargeWindow() { return gScaleY > 2.0f; }

double DialValue() {
  // The three added slots keep modes 1 to 3 between the playlists and 100. With 7 playlists the
  // step is 1.13: playlist 6 stands at 95.48, mode 1 at 96.61 and mode 3 at 98.87.
  const double step = 11.3 / (static_cast<double>(gPlaylists.size()) + 3.0);
  switch (gPlaylistMode) {
    case 0: return 88.7 + gCurrentPlaylist * step;
    case 1: case 2: case 3: return 100.0 - (4 - gPlaylistMode) * step;
    case 4:
      // With no stations the dial stays at the band's start.
      if (gStations.empty()) return 100.0;
      return 100.0 + gCurrentPlaylist * 6.0 / static_cast<double>(gStations.size());
    default: return 88.7;
  }
}

int32_t ListEntryCount() { return static_cast<int32_t>(gListEntries.size()); }

void QuitProgram(int timersToStop) {
  // Saving comes first, because the callback leaves the program's loop.
  SaveAllAndShutdown();
  if (gEndProgram) gEndProgram(timersToStop);
}

void ResetView() {
  SetClientSize(500, 155);
  gListView = 0;
  gListPage = -1;
  gFullRedrawRequest = 0;
  gVolumeUpLatch = gVolumeDownLatch = 0;
  gKeyCaptureActive = 0;
  for (HitBox& b : gControlBoxes) b = {};
  for (HitBox& b : gCellBoxes) b = {};
  for (HitBox& b : gBarBoxes) b = {};
  for (HitBox& b : gHeartBoxes) b = {};
  for (HitBox& b : gControllerBoxes) b = {};
  gVolumeBarRect = {};
  gAutoBorderlessState = {};
}

}  // namespace sonavox
