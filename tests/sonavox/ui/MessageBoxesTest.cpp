// Sonavox's message boxes as GTK windows (under the dialogs' Xvfb test;
// skipped without a display): with the widest text each of its paths shows
// (a texture name of any length from the settings file, a station's address
// as long as a station takes, the fixed texts), every box fits an 800-pixel
// screen and shows the whole text.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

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

// The text of the box's labels, as shown.
std::string Shown(GtkWidget* box) {
  std::string text;
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
  GList* children = gtk_container_get_children(GTK_CONTAINER(area));
  for (GList* c = children; c; c = c->next)
    if (GTK_IS_LABEL(c->data) && gtk_widget_get_visible(GTK_WIDGET(c->data))) text += gtk_label_get_text(GTK_LABEL(c->data));
  g_list_free(children);
  return text;
}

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
    gtk_widget_show(box);
    drv::Pump();
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(box), &width, &height);
    EXPECT_GT(width, 0);
    EXPECT_LE(width, 800);
    EXPECT_EQ(Shown(box), c.text);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(box)), c.caption);
    gtk_widget_destroy(box);
    drv::Pump();
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
