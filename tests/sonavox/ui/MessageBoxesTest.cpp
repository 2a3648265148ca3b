// Sonavox's message boxes as GTK windows (under the dialogs' Xvfb test;
// skipped without a display): with the widest text each of its paths shows
// (a texture name of any length from the settings file, a station's address
// as long as a station takes, the fixed texts), every box fits an 800-pixel
// screen and shows the whole text.
#include <gtest/gtest.h>

#include <string>

#include "sonavox/ui/MessageBox.h"
#include "sonavox/ui/UiDriver.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace ui = sonavox::ui;
namespace drv = sonavox::ui::driver;

class MessageBoxes : public testing::Test {
 protected:
  static void SetUpTestSuite() { displayed_ = drv::InitToolkit(); }
  void SetUp() override {
    if (!displayed_) GTEST_SKIP() << "no display";
  }
  static bool displayed_;
};
bool MessageBoxes::displayed_ = false;

TEST_F(MessageBoxes, TheWidestTextOfEachPathFitsAnEightHundredPixelScreen) {
  const std::string address = "http://" + std::string(252, 'w');  // 259 characters, the most a station takes
  struct Case {
    const char* what;
    const char* caption;
    std::string text;
  } cases[] = {
      {"the error box: a texture the settings file names", "Error", "Failed to load " + std::string(400, 'W') + ".bmp"},
      {"a station's test", "Error", "Failed to get radio info for URL: " + address},
      {"a station that could not be loaded", "Error", "Failed to load URL: " + address},
      {"a text too long for a list", "Information", "This text is longer than 259 characters."},
      {"a folder's path too long", "Information", "The folder's path is longer than 259 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GtkWidget* box = ui::NewMessageBox(nullptr, GtkDialogFlags(0), c.caption, c.text);
    const drv::MessageBoxView shown = drv::ShowMessageBox(box);
    EXPECT_GT(shown.width, 0);
    EXPECT_LE(shown.width, 800);
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.title, c.caption);
    drv::DestroyWidget(box);
    drv::Pump();
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
