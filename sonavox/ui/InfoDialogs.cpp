// "Song Information", "Update Pexmora" and "About Pexmora Radio".
#include "sonavox/ui/InfoDialogs.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "sonavox/Info.h"
#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Update.h"

namespace sonavox::ui {
namespace {

void ShowAddress(const std::string& address) {
  GError* error = nullptr;
  if (!gtk_show_uri_on_window(nullptr, address.c_str(), GDK_CURRENT_TIME, &error)) {
    // Nothing is shown: the desktop had no handler, as a failed shell open.
    g_clear_error(&error);
  }
}

}  // namespace

// Starts as the desktop's handler. The buttons test it before a call, since an empty std::function
// throws when called.
std::function<void(const std::string&)> gOpenAddress = ShowAddress;

Dialog* OpenSongInfoDialog(GtkWindow* owner) {
  Dialog* d = MakeDialog("Song Information", 600, 330, false, owner);
  if (!d) return nullptr;
  UpdateLibraryStats();
  StartDialogTimer(d, 100, [d] {
    // The flag is polled every 100 ms and cleared before the repaint, so a song change costs one
    // repaint and an unchanged song none.
    if (!gSongChanged) return;
    gSongChanged = 0;
    RepaintDialog(d);
  });
  AddButton(d, 3012, "Clear Song History", 350, 70, 160, 25, [d] {
    ClearSongHistory();
    RepaintDialog(d);
  });
  AddButton(d, 3007, "Exit", 10, 240, 560, 35, [d] { CloseDialog(d); });
  d->labels = [] {
    const std::vector<std::string> lines = SongInfoLines();
    // Line i of SongInfoLines() goes into box i, each starting at x 10. A shorter list leaves the
    // last boxes out; lines past the eighth are not shown.
    const struct {
      int y, width, height, alignment;
    } boxes[8] = {{10, 560, 60, 0}, {30, 500, 40, 0}, {50, 560, 40, 0},  {70, 560, 40, 0},
                  {110, 560, 40, 1}, {130, 560, 80, 0}, {170, 560, 40, 1}, {190, 560, 80, 0}};
    std::vector<DialogLabel> l;
    for (size_t i = 0; i < lines.size() && i < 8; ++i)
      l.push_back({lines[i], 10, boxes[i].y, boxes[i].width, boxes[i].height, 18, false, boxes[i].alignment, false,
                   true});
    return l;
  };
  return d;
}

Dialog* OpenUpdateDialog(GtkWindow* owner) {
  Dialog* d = MakeDialog("Update Pexmora", 460, 150, false, owner);
  if (!d) return nullptr;
  AddButton(d, 3013, "Go To Downloads Page", 10, 30, 400, 25, [] {
    if (gOpenAddress) gOpenAddress(gDownloadPage);
  });
  // The box says the opposite of the setting: ticking it turns versionCheck off.
  AddCheckBox(d, 3014, "Do not check for updates", 10, 70, 200, 25, [](bool checked) { versionCheck = !checked; });
  AddButton(d, 3007, "Exit", 235, 70, 175, 25, [d] { CloseDialog(d); });
  // One check for each opening: a repaint only shows its outcome again.
  std::string latest;
  const bool newer = CheckForUpdate(latest);
  const std::string message = UpdateMessage(newer, latest);
  // The message is copied into the lambda, which runs at later repaints when the locals are gone.
  d->labels = [message] {
    return std::vector<DialogLabel>{{message, 10, 10, 400, 80, 18, false, 0, false, true, false, true}};
  };
  RepaintDialog(d);
  return d;
}

Dialog* OpenAboutDialog(GtkWindow* owner) {
  Dialog* d = MakeDialog("About Pexmora Radio", 710, 810, false, owner);
  if (!d) return nullptr;
  UpdateLibraryStats();
  const struct {
    int id;
    std::string caption;
    int x, y, width;
    const std::string* page;
  } buttons[] = {
      {8000, gSiteName, 15, 430, 350, &gHomePage},
      {8001, "Where to Find Music and Internet Stations", 15, 465, 350, &gMusicPage},
      {8002, "Help and Support", 15, 500, 350, &gHelpPage},
      {8003, "Support Us - Download Pexmora Game", 15, 535, 350, &gDownloadPage},
  };
  // Each callback copies the pointer and not b, because the array ends with this function. The
  // string it points to is read at the click, so the address is the one current then.
  for (const auto& b : buttons) {
    const std::string* page = b.page;
    AddButton(d, b.id, b.caption.c_str(), b.x, b.y, b.width, 25, [page] {
      if (gOpenAddress) gOpenAddress(*page);
    });
  }
  AddButton(d, 8005, "Pexmora Radio License", 330, 607, 250, 25, [] {
    std::error_code ec;
    // A file URI needs an absolute path, so the name is resolved against the working directory at
    // the click. The call does not test whether the file exists.
    const std::filesystem::path license = std::filesystem::absolute("license.txt", ec);
    if (ec || !gOpenAddress) return;
    // The result is null on failure, which g_free accepts; a URI that was made is passed on as a
    // std::string before it is freed.
    gchar* uri = g_filename_to_uri(license.c_str(), nullptr, nullptr);
    if (uri) gOpenAddress(uri);
    g_free(uri);
  });
  AddButton(d, 8006, "Exit", 10, 722, 670, 35, [d] { CloseDialog(d); });
  d->labels = [] {
    return std::vector<DialogLabel>{
        {AboutText(), 5, 5, 680, 600, 18, false, 0, false, true},
        {AboutClosingText(), 5, 575, 680, 600, 18, false, 0, false, true},
    };
  };
  return d;
}

}  // namespace sonavox::ui
