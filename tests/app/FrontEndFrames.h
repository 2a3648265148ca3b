#pragma once
// A fixture for the front end driven through whole frames of the program,
// as a player drives it: the generated art beside the program, a real
// start-up, the pointer moved, the left button pressed, held and released,
// keys tapped. The speed factor is pinned to 1 (a reference frame rate no
// test frame reaches), so that a held button repeats after 60 frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/ScreenPress.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "jukebox/JukeboxPanel.h"
#include "options/MenuScreens.h"
#include "platform/Input.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/GameTypeSettings.h"

namespace front_end_test {

using testsupport::Frames;

struct Point {
  int x, y;
};

constexpr uint8_t kEsc = 0x01, kF2 = 0x3C;
constexpr Point kAway{790, 300};
// The main menu's label images of the tools menu, and "dominos", which the
// tools menu hides.
constexpr int kToolsFirst = 14, kToolsLast = 18, kDominosLabel = 19;

// The jukebox panel's divider over its button row (at its corner + 56),
// drawn opaque in the border colour (white in the start look, under the
// body's faint last box): where it shows light at both its ends (away from
// the pointer over a button), the panel lies on top of what the frame drew
// there.
inline bool JukeboxPanelOnTop() {
  for (const int dx : {10, 220}) {
    const uint16_t p = testsupport::PixelAt(gJukeboxPanelPos[0] + dx, gJukeboxPanelPos[1] + 56);
    if ((p >> 11) < 24 || ((p >> 5) & 63) < 48 || (p & 31) < 24) return false;
  }
  return true;
}

class FrontEndFrames : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true, .clearTransitions = false}));
    // The start-up song's title notice would cover the top of the screens.
    gJukeboxTitleRefresh = 0;
    gSongNoticeRequest = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.manualOpen = 0;
    gFrontEnd.manualClosing = 0;
    gFrontEnd.gettingStartedOn = 0;
    gFrontEnd.racingNameDone = 1;
    gArena.multiPlayer = 0;
    gPadPointerActive = 1;
    gArena.screenState = ScreenMainMenu;
    cellSize_ = gArena.cellSize;
    MoveTo(kAway);
  }
  void TearDown() override {
    testsupport::StopInputForTest();
    gPressUsedUp = 0;
    // Back on the menu as the program returns there (a race or an editor
    // left behind would keep its game type and arena set-up).
    ReturnToMainMenu();
    gArena.cellSize = cellSize_;
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.manualOpen = 0;
    gFrontEnd.manualClosing = 0;
    gArena.screenState = ScreenMainMenu;
    gArena.multiPlayer = 0;
    ShutdownGame();
    TempFolderTest::TearDown();
  }

  // One frame at a speed factor of 1, without a screen transition left
  // running into the next.
  static void Frame() {
    gBestFps = 1000.0f;
    if (gArena.settings) gArena.settings->referenceFrameRate = 1000.0f;
    RunFrame();
    gTransitionActive = 0;
    gTransitionRequest = 0;
  }
  static void Buttons(Point to, bool left) {
    const uint8_t b[4] = {static_cast<uint8_t>(left ? 0x80 : 0), 0, 0, 0};
    plat::InjectMouse(to.x - gPointerX, to.y - gPointerY, 0, b);
  }
  // The pointer moves there with the buttons up, over one frame.
  static void MoveTo(Point p) {
    Buttons(p, false);
    Frame();
  }
  // The left button goes down at the pointer and stays down for `frames`.
  static void Press(int frames = 1) {
    Buttons({gPointerX, gPointerY}, true);
    for (int i = 0; i < frames; ++i) Frame();
  }
  // The held button is carried to p over one frame.
  static void DragTo(Point p) {
    Buttons(p, true);
    Frame();
  }
  static void Release() {
    Buttons({gPointerX, gPointerY}, false);
    Frame();
  }
  // A whole click at p: moved there, pressed for a frame, released.
  static void Click(Point p) {
    MoveTo(p);
    Press();
    Release();
  }
  // A click as a player's: the pointer moved there and left a frame to
  // settle, the button held for three frames, let go.
  static void HeldClick(Point p) {
    MoveTo(p);
    MoveTo(p);
    Press(3);
    Release();
  }
  static void Tap(std::initializer_list<uint8_t> keys) {
    for (uint8_t k : keys) plat::InjectKeyEvent(k, true);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) plat::InjectKeyEvent(*it, false);
    Frame();
    Frame();
  }
  // Back on the main menu as the program returns there, nothing over it:
  // the labels as the tools menu leaves them when its own click closes it,
  // the pointer resting away from them.
  static void BackOnTheMainMenu() {
    Release();
    ReturnToMainMenu();
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.manualOpen = 0;
    gFrontEnd.manualClosing = 0;
    gMenuScreens.clonkitPanel = 0;
    gEditorSelector = 0;
    gMenuScreens.bitmapFont.SetTextImageVisible(0, kToolsFirst, kToolsLast);
    gMenuScreens.bitmapFont.SetTextImageVisible(1, kDominosLabel, kDominosLabel);
    MoveTo(kAway);
    MoveTo(kAway);
  }
  // The middle of a main-menu label image.
  static Point Label(int slot) {
    const TextImage* image = gMenuScreens.bitmapFont.images[slot];
    if (!image) return kAway;
    return {image->x + image->width / 2, image->y + image->height / 2};
  }
  // Frames until the manual's frame has grown (its bottom edge is done).
  static void GrowManual() {
    for (int i = 0; i < 3000 && !(gFrontEnd.manualFrame.items[3] && gFrontEnd.manualFrame.items[3]->done); ++i) Frame();
  }

 private:
  int32_t cellSize_ = 20;
};

// The performance counter of the tests that time things themselves (a
// race's clock): it reads gNow, which the test sets and steps.
inline int64_t gNow = 1'000'000;
inline int64_t Now() { return gNow; }

// The same front end with the program's performance counter on gNow.
class FrontEndFramesOnTestClock : public FrontEndFrames {
 protected:
  void SetUp() override {
    saved_ = gCounterSource;
    gCounterSource = &Now;
    FrontEndFrames::SetUp();
  }
  void TearDown() override {
    FrontEndFrames::TearDown();
    gCounterSource = saved_;
  }

 private:
  int64_t (*saved_)() = nullptr;
};

}  // namespace front_end_test
