// The magnifying pointer, one call at a time as the frame makes it: the lens
// geometry by pointer size, the size and zoom rules of the keys, the wheel
// and the controllers, the arrows' sub-pixel motion, the sticks, the
// keyset-mode notice and the redraw after the screen filter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "options/ColorSampling.h"
#include "options/ControllerPointer.h"
#include "options/MenuScreens.h"
#include "options/controls/PadBindings.h"
#include "platform/Controller.h"
#include "tests/TestArena.h"
#include "tumblix/Arena.h"

namespace {
namespace PEXMORA_UNITY_ID {

// Runs gFrontEnd.RunControllerPointer against a 16-bit off-screen back buffer and reads the
// outcome from the globals it leaves: pointer size, lens zoom and offsets, pointer position, hit
// box and notice text. The fixture puts art, key, mouse and binding state in place, a test then
// sets its input, and Call places the sprite and makes one step. State carries over from call to
// call, above all the lens side, so tests that depend on the zoom make settling calls before they
// set it. TearDown puts the shared globals back for the tests that follow.
constexpr int kDikEquals = 0x0D, kDikMinus = 0x0C, kDikPadPlus = 0x4E, kDikLeftShift = 0x2A,
              kDikLeftAlt = 0x38;
constexpr int kDikUp = 0xC8, kDikDown = 0xD0, kDikRight = 0xCD;
constexpr int kAxisRightX = 2, kAxisRightY = 3;
// The top left corner of the pointer image, not its centre: with a width of 32 the pointer itself
// starts at (216, 166).
constexpr int kX = 200, kY = 150;

class ControllerPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old back buffer is kept here and goes back in TearDown, once the test's own surface has
    // been released.
    savedBack_ = gBackBuffer;
    gBackBuffer = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
    ASSERT_NE(gBackBuffer, nullptr);
    // The lens picks up this flat colour, so a pixel of 0x1234 inside the lens later shows that
    // the picture came from here.
    FillSurface(gBackBuffer, 0x1234, nullptr);
    // The pointer's art as the start-up makes it, drawn here: a lens mask
    // black inside, the dot and the pointer image.
    ASSERT_EQ(CreateBob(&gPadPointerBob, 0, 0, 20, 20, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory,
                        0xFFDF, 16), 1);
    FillSurface(gPadPointerBob.frames[0], 0, nullptr);
    ASSERT_EQ(CreateBob(&gFrontEnd.laserDotBob, 0, 0, 5, 5, 1, BobAttrSingleFrame | BobAttrVisible,
                        kSystemMemory, 0, 16), 1);
    ASSERT_EQ(CreateBob(&gPadPointerBigBob, 0, 0, 172, 172, 1, BobAttrSingleFrame | BobAttrVisible,
                        kSystemMemory, 0, 16), 1);
    InitSpriteInstance(&gPadPointerBigBob, &gPointerSprite);
    arena_ = MakeTestArena();
    arena_->screenState = ScreenMainMenu;
    gFrontEnd.arena = arena_.get();
    ResetPointer(32);
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    // The blocks are emptied before the defaults go in, so that a button bound by an earlier test
    // cannot act in this one.
    std::memset(gPadBindingBlocks, 0, sizeof gPadBindingBlocks);
    SetDefaultPadBindings();
    // The stick rows are worked out from this speed of 3 pixels, so a change here changes what
    // SticksMoveThePointer must expect.
    for (float& v : gFrontEnd.padPointerSpeed) v = 3.0f;
    for (uint32_t& on : gPadPointerOn) on = 0;
    gMouseThreshold = 250;
    gWheelResizesPointer = 1;
    gSpeedFactor = 1.0f;
    gFrontEnd.pointerHover = 0;
  }
  void TearDown() override {
    for (int32_t id : pads_) plat::DetachVirtualPad(id);
    // A filled list also tells that the controllers were started, so tests without a pad skip the
    // shutdown.
    if (!pads_.empty()) ShutdownGameControllers();
    DestroyBob(&gPadPointerBob);
    DestroyBob(&gFrontEnd.laserDotBob);
    DestroyBob(&gPadPointerBigBob);
    gPointerSprite = SpriteInstance{};
    // SetUp does not make the lens surface, so it may be absent here. Clearing the pointer
    // afterwards keeps the next test from using a released surface.
    if (gPadPointerLens) ReleaseSurface(gPadPointerLens);
    gPadPointerLens = nullptr;
    ReleaseSurface(gBackBuffer);
    gBackBuffer = savedBack_;
    gFrontEnd.arena = nullptr;
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    std::memset(gPadBindingBlocks, 0, sizeof gPadBindingBlocks);
    for (uint32_t& on : gPadPointerOn) on = 0;
    gSpeedFactor = 1.0f;
  }
  // A pointer of width w with its lens settled (the lens side comes from
  // the call before), at (kX, kY), zoom 0.
  static void ResetPointer(int w) {
    gPadPointerSize = w;
    gFrontEnd.lensZoom = 0;
    // With a side of 0 the next call cuts the zoom to -20, so at least one more call is needed
    // before a zoom value says anything.
    gFrontEnd.lensSize = 0;
    gFrontEnd.arrowRemainder[0] = gFrontEnd.arrowRemainder[1] = 0.0f;
    gPointerX = kX + w / 2;
    gPointerY = kY + w / 2;
  }
  // One call as the frame makes it: the image centred on the pointer.
  static void Call(int redraw = 0) {
    // Takes away the same rounded-down half that ResetPointer added, so the image corner lands
    // exactly on (kX, kY) until the pointer moves or changes size.
    gPointerSprite.x = gPointerX - gPadPointerSize / 2;
    gPointerSprite.y = gPointerY - gPadPointerSize / 2;
    gFrontEnd.RunControllerPointer(redraw);
  }
  void PlugPad() {
    ASSERT_EQ(InitGameControllers(), 1);
    // The id is stored before the controllers are opened, so TearDown detaches the pad even when
    // the check below fails.
    pads_.push_back(plat::AttachVirtualPad(true, "Virtual Pad"));
    OpenGameControllers();
    ASSERT_NE(gPadControllers[0], nullptr);
  }

  Surface* savedBack_ = nullptr;
  TestArena arena_;
  std::vector<int32_t> pads_;
};

// The expected lens side is 85 hundredths of the width, rounded down: 32 gives 27 and 516 gives
// 438. The screen rectangle has that same side, as in 229 - 202 = 27.
TEST_F(ControllerPointerTest, LensGeometryBySize) {
  const struct {
    int w;
    int lens, offX, offY;
    int screen[4];
  } cases[] = {
      {12, 10, -4, 0, {201, 152, 211, 162}},
      {32, 27, 5, 9, {202, 155, 229, 182}},
      {100, 85, 42, 48, {208, 167, 293, 252}},
      {516, 438, 251, 260, {243, 237, 681, 675}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    ResetPointer(c.w);
    Call();
    // The upper limit of the zoom is the lens side less 20, so a side still at 0 gives -20, and
    // the side of 10 in the smallest case gives -10.
    EXPECT_EQ(gFrontEnd.lensZoom, -20) << "the first call has no lens side yet";
    Call();
    Call();
    EXPECT_EQ(gPadPointerSize, c.w);
    EXPECT_EQ(gFrontEnd.lensSize, c.lens);
    EXPECT_EQ(gFrontEnd.lensOffsetX, c.offX);
    EXPECT_EQ(gFrontEnd.lensOffsetY, c.offY);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(gFrontEnd.lensScreen[k], c.screen[k]) << k;
    // The click point and the 5 x 5 hit box of every hover test.
    EXPECT_EQ(gPointerBob.x, kX + c.offX + 8);
    // For a width of 32 the hit box starts at (213, 165), which is 200 + 5 + 8 across and 150 + 9
    // + 6 down.
    EXPECT_EQ(gPointerBob.y, kY + c.offY + 6);
    EXPECT_EQ(gPointerBob.width, 5);
    EXPECT_EQ(gPointerBob.height, 5);
    EXPECT_EQ(gPadPointerPos[0], gPointerBob.x);
    // A small pointer shows its lens side unmagnified.
    EXPECT_EQ(gFrontEnd.lensZoom, c.w == 12 ? -10 : 0);
  }
}

// A higher lensZoom means less magnification. The zoom moves in steps of 4 and 7 is no multiple of
// that, so the limit of 27 - 20 must shorten the last step instead of refusing it.
TEST_F(ControllerPointerTest, TheZoomNeverShowsMoreThanTheLens) {
  gKeyState[kDikLeftShift] = 0x80;
  gKeyState[kDikMinus] = 0x80;  // Shift+"-": zoom out, every call
  for (int i = 0; i < 10; ++i) Call();
  EXPECT_EQ(gPadPointerSize, 32);
  EXPECT_EQ(gFrontEnd.lensZoom, 7) << "27 pixels wide: at most 7";
}

TEST_F(ControllerPointerTest, SizeAndZoomRules) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int wheel;
    bool right;
    uint32_t wheelOn;
    int w0;
    int w, zoom;  // after one call, from zoom 20
  };
  const Case cases[] = {
      {"= grows and zooms out", {kDikEquals}, 0, false, 1, 100, 104, 24},
      {"Alt+= does nothing", {kDikLeftAlt, kDikEquals}, 0, false, 1, 100, 100, 20},
      {"Shift+= zooms in", {kDikLeftShift, kDikEquals}, 0, false, 1, 100, 100, 16},
      {"Shift+keypad + zooms in", {kDikLeftShift, kDikPadPlus}, 0, false, 1, 100, 100, 16},
      {"- shrinks", {kDikMinus}, 0, false, 1, 100, 96, 20},
      {"Shift+- zooms out", {kDikLeftShift, kDikMinus}, 0, false, 1, 100, 100, 24},
      {"wheel up grows", {}, 120, false, 1, 100, 104, 24},
      {"wheel up with the right button zooms in", {}, 120, true, 1, 100, 100, 16},
      {"wheel down shrinks", {}, -120, false, 1, 100, 96, 20},
      {"Shift and wheel down zoom out", {kDikLeftShift}, -120, false, 1, 100, 100, 24},
      {"a small wheel motion is nothing", {}, 10, false, 1, 100, 100, 20},
      {"the wheel switched off", {}, 120, false, 0, 100, 100, 20},
      {"the largest pointer", {kDikEquals}, 0, false, 1, 516, 516, 24},
      {"the smallest pointer", {kDikMinus}, 0, false, 1, 12, 12, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPointer(c.w0);
    Call();
    Call();  // the lens side is known
    // A pointer of 100 has a lens of 85 and a limit of 65, so from 20 a step of 4 shows in full as
    // 16 or 24. A pointer of 12 is already at its limit of -10 and has to start there.
    gFrontEnd.lensZoom = c.w0 == 12 ? -10 : 20;
    for (int k : c.keys) gKeyState[k] = 0x80;
    gMouseState.wheel = c.wheel;
    // Written for each row, pressed or not, so the right button of one row does not reach the
    // next.
    gMouseButtons[1] = c.right ? 0x80 : 0;
    gWheelResizesPointer = c.wheelOn;
    Call();
    EXPECT_EQ(gPadPointerSize, c.w);
    EXPECT_EQ(gFrontEnd.lensZoom, c.zoom);
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
  }
}

TEST_F(ControllerPointerTest, ArrowsKeepTheirRemainders) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    float speed, factor;
    uint32_t screen;
    int calls, dx, dy;
  };
  const Case cases[] = {
      {"half a pixel a call", {kDikRight}, 0.5f, 1.0f, ScreenMainMenu, 3, 1, 0},
      {"the same at half the frame rate moves twice as far a call", {kDikRight}, 0.5f, 0.5f, ScreenMainMenu, 3, 3, 0},
      {"1.5 a call", {kDikRight}, 3.0f, 2.0f, ScreenMainMenu, 2, 3, 0},
      {"up and down: each call down by one", {kDikUp, kDikDown}, 0.5f, 1.0f, ScreenMainMenu, 4, 0, 4},
      {"not during Tumblix play", {kDikRight, kDikUp}, 3.0f, 1.0f, ScreenTumblixPlay, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This also clears both remainders, so a half pixel left by one row does not carry into the
    // next.
    ResetPointer(32);
    arena_->screenState = c.screen;
    gFrontEnd.padPointerSpeed[0] = c.speed;
    gSpeedFactor = c.factor;
    for (int k : c.keys) gKeyState[k] = 0x80;
    const int x0 = gPointerX, y0 = gPointerY;
    for (int i = 0; i < c.calls; ++i) Call();
    EXPECT_EQ(gPointerX - x0, c.dx);
    EXPECT_EQ(gPointerY - y0, c.dy);
    std::memset(gKeyState, 0, sizeof gKeyState);
  }
}

// The proportional part is speed times deflection over 32768, cut toward zero: 3 * 16384 / 32768
// is 1.5 and moves 1. At -20000 it gives -1, and the binding's own push of 3 makes that -4 and
// counts as activity.
TEST_F(ControllerPointerTest, SticksMoveThePointer) {
  PlugPad();
  struct Case {
    const char* what;
    int16_t rx, ry;
    int32_t threshold;
    int dx, dy;
    int32_t activity;
  };
  const Case cases[] = {
      {"at rest", 0, 0, 250, 0, 0, 0},
      {"half right: proportional", 16384, 0, 250, 1, 0, 0},
      {"most of the way right", 30000, 0, 250, 2, 0, 0},
      {"just below a pixel", 10900, 0, 250, 0, 0, 0},
      {"inside the mouse threshold", 11000, 0, 12000, 0, 0, 0},
      {"left beyond the binding's threshold adds a push", -20000, 0, 250, -4, 0, 1},
      {"up at the constant speed", 0, -20000, 250, 0, -3, 1},
      {"down at the constant speed", 0, 20000, 250, 0, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::SetVirtualPadAxis(pads_[0], kAxisRightX, c.rx);
    plat::SetVirtualPadAxis(pads_[0], kAxisRightY, c.ry);
    plat::UpdateControllers();
    // A deflection of 11000 would give 1.007, a whole pixel, so the zero in that row comes from
    // the threshold of 12000. At 10900 the threshold is only 250, and the zero comes from cutting
    // down 0.998.
    gMouseThreshold = c.threshold;
    gPointerActivity = 0;
    const int x0 = gPointerX, y0 = gPointerY;
    Call();
    EXPECT_EQ(gPointerX - x0, c.dx);
    EXPECT_EQ(gPointerY - y0, c.dy);
    EXPECT_EQ(gPointerActivity, c.activity);
  }
  plat::SetVirtualPadAxis(pads_[0], kAxisRightX, 0);
  plat::SetVirtualPadAxis(pads_[0], kAxisRightY, 0);
}

TEST_F(ControllerPointerTest, ControllerZoomAndSize) {
  PlugPad();
  gPadBindingBlocks[1][PadBiggerPointer] = Binding{0, BindingDeviceController, 0, 0};  // button A
  gPadBindingBlocks[2][PadZoomIn] = Binding{1, BindingDeviceController, 0, 0};         // button B
  ResetPointer(100);
  Call();
  Call();
  gFrontEnd.lensZoom = 20;
  plat::SetVirtualPadButton(pads_[0], 0, true);
  plat::SetVirtualPadButton(pads_[0], 1, true);
  plat::UpdateControllers();
  // Growing also zooms out, from 20 to 24. Had the second binding acted too, its step inward would
  // have brought the zoom back to 20.
  Call();  // player 1's binding comes first and ends the search
  EXPECT_EQ(gPadPointerSize, 104);
  EXPECT_EQ(gFrontEnd.lensZoom, 24);
  plat::SetVirtualPadButton(pads_[0], 0, false);
  plat::UpdateControllers();
  // With button A up the search gets as far as the zoom binding: 24 goes down to 20 and the size
  // stays at 104.
  Call();
  EXPECT_EQ(gPadPointerSize, 104);
  EXPECT_EQ(gFrontEnd.lensZoom, 20);
  plat::SetVirtualPadButton(pads_[0], 1, false);
}

TEST_F(ControllerPointerTest, KeysetModeNotice) {
  const struct {
    uint32_t on[4];
    const char* text;
  } cases[] = {
      {{1, 0, 0, 0}, "Player 1 Controller Toggle"},
      {{0, 1, 0, 0}, "Player 2 Controller Toggle"},
      {{0, 0, 1, 1}, "Multiple Controller Toggles"},
      {{0, 0, 0, 0}, "untouched"},
  };
  for (const auto& c : cases) {
    // Filled again before each row, so text left by the row before cannot pass, and the row with
    // no player switched on shows that nothing is written.
    std::snprintf(gTextBuffer, sizeof gTextBuffer, "untouched");
    for (int p = 0; p < 4; ++p) gPadPointerOn[p] = c.on[p];
    Call();
    EXPECT_STREQ(gTextBuffer, c.text);
  }
}

TEST_F(ControllerPointerTest, TheRedrawOnlyRedraws) {
  ResetPointer(32);
  Call();
  Call();
  gKeyState[kDikEquals] = 0x80;
  gKeyState[kDikRight] = 0x80;
  Call();
  const int w = gPadPointerSize, zoom = gFrontEnd.lensZoom, x = gPointerX;
  const int bx = gPointerBob.x;
  // Cover the lens, as the screen filter repaints the picture.
  FillSurface(gBackBuffer, 0, nullptr);
  // Both keys are still down, so an ordinary call would grow the pointer and move it right. The
  // buffer is black by now, so a centre of 0x1234 has to come from the lens picture kept from the
  // call before.
  Call(1);
  EXPECT_EQ(gPadPointerSize, w);
  EXPECT_EQ(gFrontEnd.lensZoom, zoom);
  EXPECT_EQ(gPointerX, x);
  EXPECT_EQ(gPointerBob.x, bx);
  // The lens image is back on top of the filtered picture.
  const int32_t* r = gFrontEnd.lensScreen;
  int32_t pitch = 0;
  const uint16_t* px = LockSurface(gBackBuffer, &pitch);
  // The pitch counts bytes and a pixel takes two, hence the halving before it is used as a row
  // step.
  const uint16_t centre = px[(r[1] + r[3]) / 2 * (pitch / 2) + (r[0] + r[2]) / 2];
  UnlockSurface(gBackBuffer);
  EXPECT_EQ(centre, 0x1234);
}

TEST_F(ControllerPointerTest, TheLensTintShowsWhatThePointerIsOver) {
  const struct {
    uint32_t hover;
    bool greener, redder;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
  for (const auto& c : cases) {
    ResetPointer(64);
    FillSurface(gBackBuffer, 0x1234, nullptr);
    gFrontEnd.pointerHover = c.hover;
    Call();
    Call();
    gFrontEnd.lensZoom = 8;
    // The settling calls have drawn a lens into the buffer. Without a fresh fill the last call
    // would magnify that tinted picture instead of the flat colour.
    FillSurface(gBackBuffer, 0x1234, nullptr);
    Call();
    const int32_t* r = gFrontEnd.lensScreen;
    int32_t pitch = 0;
    const uint16_t* px = LockSurface(gBackBuffer, &pitch);
    const uint16_t centre = px[(r[1] + r[3]) / 2 * (pitch / 2) + (r[0] + r[2]) / 2];
    UnlockSurface(gBackBuffer);
    SCOPED_TRACE(c.hover);
    // In the 5-6-5 pixel 0x1234 green is 17 and red is 2. A hover value of 1 must raise the green
    // above 17, a value of 2 the red above 2, and 0 neither of them.
    EXPECT_EQ(((centre >> 5) & 63) > ((0x1234 >> 5) & 63), c.greener);
    EXPECT_EQ((centre >> 11) > (0x1234 >> 11), c.redder);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
