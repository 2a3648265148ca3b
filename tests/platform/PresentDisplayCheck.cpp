// The picture as it reaches the screen, read back from the X server: every
// RGB565 colour shows as SDL's own converter makes it, on each way to the
// screen, and full screen covers the screen. Needs a display (CI runs the
// display checks under Xvfb); skipped without one or without Xlib.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/PixelConvert.h"
#include "platform/Window.h"
#include "tests/platform/KeepGlDriver.h"

#ifdef HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

bool HaveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY") && !plat::IsHeadless(); }

struct Shot {
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * w + x]; }
};

#ifdef HAVE_X11
// The X window titled `title`, searched from the root down.
Window FindWindow(Display* d, Window from, const char* title) {
  char* name = nullptr;
  if (XFetchName(d, from, &name) && name) {
    const bool match = std::strcmp(name, title) == 0;
    XFree(name);
    if (match) return from;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, from, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) found = FindWindow(d, children[i], title);
  if (children) XFree(children);
  return found;
}

// The window titled `title` as the X server shows it, once it is mapped.
bool ReadWindowOnce(const char* title, Shot* shot) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Window w = FindWindow(d, DefaultRootWindow(d), title);
  bool ok = false;
  XWindowAttributes a{};
  if (w && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
    if (XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap)) {
      shot->w = a.width;
      shot->h = a.height;
      shot->rgb.resize(static_cast<size_t>(a.width) * a.height);
      for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
          shot->rgb[static_cast<size_t>(y) * a.width + x] = XGetPixel(img, x, y) & 0xFFFFFF;
      XDestroyImage(img);
      ok = true;
    }
  }
  XCloseDisplay(d);
  return ok;
}

// An X server started by xvfb-run starts over when its last client leaves,
// and refuses connections meanwhile: a window opened just then would find no
// display. A connection made once the server answers, and held for the
// whole program, keeps it up between the checks, each of which opens and
// closes its own window.
class KeepDisplayServerUp : public ::testing::Environment {
 public:
  void SetUp() override {
    for (int i = 0; i < 100 && HaveDisplay() && !display_; ++i) {
      display_ = XOpenDisplay(nullptr);
      if (!display_) plat::SleepMs(30);
    }
  }
  void TearDown() override {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
  }

 private:
  Display* display_ = nullptr;
};
::testing::Environment* const gKeepDisplayServerUp = ::testing::AddGlobalTestEnvironment(new KeepDisplayServerUp);
#else
bool ReadWindowOnce(const char*, Shot*) { return false; }
#endif

// Presents the frame, with the window's messages taken, until the window is
// mapped and shows it (two seconds at most), and reads the window back.
bool ShowAndRead(const plat::Surface& frame, bool windowed, const char* title, Shot* shot) {
  for (int i = 0; i < 100; ++i) {
    plat::Message m;
    while (plat::PeekMessage(&m)) {
    }
    EXPECT_TRUE(plat::PresentFrame(frame, windowed));
    plat::SleepMs(20);
    if (i >= 2 && ReadWindowOnce(title, shot)) {
      // Once more, so that the picture read is one presented to the mapped window.
      EXPECT_TRUE(plat::PresentFrame(frame, windowed));
      plat::SleepMs(20);
      return ReadWindowOnce(title, shot);
    }
  }
  return false;
}

class PresentCheck : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
#ifndef HAVE_X11
    GTEST_SKIP() << "built without Xlib";
#endif
    if (*GetParam()) {
      setenv("PEXMORA_PRESENT", GetParam(), 1);
    } else {
      unsetenv("PEXMORA_PRESENT");
    }
  }
  void TearDown() override {
    KeepGlDriverLoaded();
    plat::DestroyGameWindow();
    unsetenv("PEXMORA_PRESENT");
  }
};

TEST_P(PresentCheck, EveryColourReachesTheWindowAsSdlConvertsIt) {
  const std::string title = std::string("Pexmora present check ") + GetParam();
  ASSERT_TRUE(plat::CreateGameWindow(title.c_str(), 800, 600, true));
  if (std::strcmp(GetParam(), "surface") == 0) {
    EXPECT_STREQ(plat::PresentPathName(), "window surface");
  }
  if (std::strcmp(GetParam(), "renderer") == 0) {
    EXPECT_NE(std::strstr(plat::PresentPathName(), "texture"), nullptr);
  }
  // 480,000 pixels: every one of the 65,536 colours, seven times over.
  plat::Surface frame(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) frame.Row(y)[x] = static_cast<uint16_t>(static_cast<uint32_t>(y * 800 + x) * 7919u);
  Shot shot;
  ASSERT_TRUE(ShowAndRead(frame, true, title.c_str(), &shot));
  ASSERT_EQ(shot.w, 800);
  ASSERT_EQ(shot.h, 600);
  int wrong = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const uint32_t want = plat::Convert565(frame.Row(y)[x], plat::PixelOrder::Xrgb) & 0xFFFFFF;
      if (shot.At(x, y) != want && wrong++ < 5) ADD_FAILURE() << x << "," << y << ": " << std::hex << shot.At(x, y) << " not " << want;
    }
  EXPECT_EQ(wrong, 0) << plat::PresentPathName();
}

TEST_P(PresentCheck, FullScreenCoversTheScreenWithThePicture) {
  const std::string title = std::string("Pexmora full-screen check ") + GetParam();
  ASSERT_TRUE(plat::CreateGameWindow(title.c_str(), 800, 600, false));
  // Red on the left, blue on the right, a green band across the middle.
  plat::Surface frame(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) frame.Row(y)[x] = y >= 280 && y < 320 ? 0x07E0 : (x < 400 ? 0xF800 : 0x001F);
  Shot shot;
  ASSERT_TRUE(ShowAndRead(frame, false, title.c_str(), &shot));
  int cw = 0, ch = 0;
  plat::GetClientSize(&cw, &ch);
  ASSERT_EQ(shot.w, cw);
  ASSERT_EQ(shot.h, ch);
  const plat::Rect fit = plat::FitPicture(cw, ch, 800, 600, true);
  // Inside the picture, away from the edges between colours, the colours
  // are the frame's; beside it (when the screen's shape differs) black.
  auto px = [&](double fx, double fy) {
    return shot.At(fit.left + static_cast<int>(fx * fit.Width()), fit.top + static_cast<int>(fy * fit.Height()));
  };
  EXPECT_EQ(px(0.1, 0.1), 0xFF0000u);
  EXPECT_EQ(px(0.9, 0.9), 0x0000FFu);
  EXPECT_EQ(px(0.5, 0.5), 0x00FE00u);
  EXPECT_EQ(px(0.0, 0.0), 0xFF0000u);
  EXPECT_EQ(shot.At(fit.right - 1, fit.bottom - 1), 0x0000FFu);
  if (fit.left > 0) {
    EXPECT_EQ(shot.At(fit.left / 2, ch / 2), 0u);
  }
  if (fit.top > 0) {
    EXPECT_EQ(shot.At(cw / 2, fit.top / 2), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, PresentCheck, ::testing::Values("", "surface", "renderer"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(*info.param ? info.param : "chosen");
                         });

}  // namespace
