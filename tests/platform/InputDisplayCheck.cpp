// Needs a display (CI runs the tests under Xvfb); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Clipboard.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "tests/platform/KeepGlDriver.h"

namespace {
bool HaveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY") && !plat::IsHeadless(); }
}  // namespace

TEST(WindowInput, KeyboardMouseAndClipboardWorkThroughTheWindow) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  ASSERT_TRUE(plat::CreateGameWindow("Pexmora", 800, 600, true));
  EXPECT_TRUE(plat::OpenKeyboard());
  EXPECT_TRUE(plat::OpenMouse());
  uint8_t keys[256];
  ASSERT_TRUE(plat::ReadKeys(keys));
  for (uint8_t k : keys) EXPECT_EQ(k, 0);
  plat::MouseState m;
  ASSERT_TRUE(plat::ReadMouse(&m));
  ASSERT_TRUE(plat::ReadMouse(&m));
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.y, 0);
  EXPECT_EQ(m.wheel, 0);

  // Windows-1252 text goes out as UTF-8 and comes back unchanged.
  ASSERT_TRUE(plat::SetClipboardText("Caf\xE9 \x80 5"));
  std::string text;
  ASSERT_TRUE(plat::GetClipboardText(&text));
  EXPECT_EQ(text, "Caf\xE9 \x80 5");
  KeepGlDriverLoaded();
  plat::DestroyGameWindow();
}
