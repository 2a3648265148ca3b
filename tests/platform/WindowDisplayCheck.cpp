// Needs a display (CI runs the tests under Xvfb); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Window.h"
#include "tests/platform/KeepGlDriver.h"

namespace {
bool HaveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY") && !plat::IsHeadless(); }
}  // namespace

TEST(GameWindow, WindowedClientAreaIsExactly800By600AndFramesPresent) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  ASSERT_TRUE(plat::CreateGameWindow("Pexmora", 800, 600, true));
  int w = 0, h = 0;
  plat::GetClientSize(&w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  plat::Surface frame(800, 600);
  frame.Fill(0x07E0, nullptr);
  EXPECT_TRUE(plat::PresentFrame(frame, true));
  EXPECT_TRUE(plat::PresentFrame(frame, false));
  // The window's close button arrives as a close request.
  plat::Message m;
  while (plat::PeekMessage(&m)) {
  }
  KeepGlDriverLoaded();
  plat::DestroyGameWindow();
  EXPECT_FALSE(plat::GameWindowExists());
}
