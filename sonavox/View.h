#pragma once
// The main window's state that its logic shares with its drawing: the view
// (library, search, settings overview), the page, the repaint requests, the
// hit boxes of the last paint pass and the design space they scale from.
#include <cstdint>
#include <functional>
#include <string>

namespace sonavox {

// A box in pixels, as a drawing primitive drew it.
struct HitBox {
  int32_t x = 0, y = 0, width = 0, height = 0;
};
bool BoxContains(const HitBox& box, int32_t px, int32_t py);

// A rectangle in pixels (left, top, right, bottom).
struct PixelRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
bool RectContains(const PixelRect& rect, int32_t px, int32_t py);

// The window's client size and the scale of the 500 x 155 design space.
extern int32_t gClientWidth, gClientHeight;
extern float gScaleX, gScaleY;
float MinScale();
// Sets the client size and the two scales (the window's resize step).
void SetClientSize(int32_t width, int32_t height);
// A design box in pixels, each value truncated toward zero.
HitBox DesignBox(float x, float y, float width, float height);
// A large window: the scale of y above 2.
bool IsLargeWindow();

extern int32_t gListView;  // 0 library, 1 settings overview
extern int32_t gListPage;  // -1 now playing (library), ratio page (overview)
extern int32_t gFullRedrawRequest;
extern uint8_t gVolumeUpLatch, gVolumeDownLatch;
extern uint8_t gKeyCaptureActive;
extern uint8_t gLinkPaused;

constexpr int kControlCount = 15;
extern HitBox gControlBoxes[kControlCount];
extern HitBox gCellBoxes[10];
extern HitBox gBarBoxes[10];
extern HitBox gHeartBoxes[2];
extern HitBox gControllerBoxes[8];
extern PixelRect gVolumeBarRect;

// The number on the dial, by playlist mode.
double DialValue();
// The list entries the library view pages through: the radio playlist
// names, the stations, the playlists (built at start-up).
int32_t ListEntryCount();

// The seam to the window: what ends the program (stops the given number of
// timers and leaves the loop) and what asks it to repaint a design box now.
extern std::function<void(int)> gEndProgram;
// Every quit path: saves everything once, then ends the program.
void QuitProgram(int timersToStop);

// The view state and hit boxes back to their start values.
void ResetView();

}  // namespace sonavox
