// How a binding becomes the accelerator that keybinder registers.
#include <gtest/gtest.h>

#include "sonavox/ui/GlobalKeys.h"
#include "sonavox/ui/UiDriver.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;

// Runs a table of bindings through AcceleratorOf and compares each text with the accelerator
// expected for it. Each text that is not empty then goes back through ParseAccelerator, so that
// the key and the three modifiers are checked in both directions.
TEST(GlobalKeys, BindingsBecomeAcceleratorsAndKeyZeroNone) {
  struct Case {
    sv::HotkeyBinding binding;
    const char* accelerator;
  };
  // The three flags are Ctrl, Alt and Shift in that order: 65 with true, false, true gives
  // "<Ctrl><Shift>a". Key 0 gives an empty text even with all three set.
  const Case cases[] = {
      {{65, true, false, true, -1, -1}, "<Ctrl><Shift>a"},
      {{112, false, true, false, -1, -1}, "<Alt>F1"},
      {{187, true, false, false, -1, -1}, "<Ctrl>equal"},
      {{189, true, false, false, -1, -1}, "<Ctrl>minus"},
      {{179, false, false, false, -1, -1}, "AudioPlay"},
      {{34, false, false, false, -1, -1}, "Page_Down"},
      {{0, true, true, true, -1, -1}, ""},
      {{255, false, false, false, -1, -1}, ""},
  };
  for (const Case& c : cases) {
    const std::string accelerator = sv::ui::AcceleratorOf(c.binding);
    EXPECT_EQ(accelerator, c.accelerator) << c.binding.vkKey;
    // The rows for 0 and 255 end here, since an empty text has nothing to parse back.
    if (accelerator.empty()) continue;
    // The text parses back to the key and modifiers, as keybinder reads it.
    const sv::ui::driver::Accelerator parsed = sv::ui::driver::ParseAccelerator(accelerator);
    EXPECT_EQ(parsed.key, sv::KeysymOfVirtualKey(c.binding.vkKey)) << accelerator;
    EXPECT_EQ(parsed.ctrl, c.binding.ctrl) << accelerator;
    EXPECT_EQ(parsed.alt, c.binding.alt) << accelerator;
    EXPECT_EQ(parsed.shift, c.binding.shift) << accelerator;
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
