// The folder and station dialogs as GTK windows (under the dialogs' Xvfb
// test; skipped without a display).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "sonavox/Devices.h"
#include "sonavox/Library.h"
#include "sonavox/LibraryFiles.h"
#include "sonavox/Settings.h"
#include "sonavox/Playback.h"
#include "sonavox/Shell.h"
#include "sonavox/View.h"
#include "sonavox/ui/FolderDialogs.h"
#include "sonavox/ui/UiDriver.h"
#include "tests/Mp3Frames.h"
#include "tests/TempFolder.h"
#include "tests/sonavox/LoopbackHttp.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;
namespace ui = sonavox::ui;
namespace drv = sonavox::ui::driver;

// Drives the real dialogs by control id inside a temporary folder that serves as the program's
// base folder. The toolkit is started once for the suite, while program state is reset before and
// after each test. Message boxes are replaced by a hook that records caption and text in
// messages_, so nothing waits for a user and tests can compare what would have been shown.
class FolderDialogsTest : public TempFolderTest {
 protected:
  static void SetUpTestSuite() { displayed_ = drv::InitToolkit(); }
  void SetUp() override {
    if (!displayed_) GTEST_SKIP() << "no display";
    TempFolderTest::SetUp();
    sv::ResetProgramState();
    sv::gBaseFolder = folder_.string();
    // The hook captures this fixture, so TearDown has to remove it before the object is destroyed.
    ui::gShowMessage = [this](GtkWindow*, const std::string& caption, const std::string& text) {
      messages_.push_back({caption, text});
    };
    askFolder_ = ui::gAskFolder;
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp skipped, and in that case the base SetUp never ran
    // and there is nothing to undo.
    if (!displayed_) return;
    // Dialogs are closed and their pending events handled while the hooks and the temporary folder
    // still exist.
    ui::CloseAllDialogs();
    Pump();
    ui::gShowMessage = nullptr;
    ui::gAskFolder = askFolder_;
    sv::ResetProgramState();
    TempFolderTest::TearDown();
  }
  static void Pump() { drv::Pump(); }
  // Events are pumped after the click, so its effects can be checked on the next line. An id that
  // the dialog lacks makes at() throw.
  static void Click(ui::Dialog* d, int id) {
    drv::ClickButton(d->controls.at(id));
    Pump();
  }
  static void Type(ui::Dialog* d, int id, const std::string& text) { ui::SetFieldText(d->controls.at(id), text); }
  std::string At(const std::string& name) const { return folder_.string() + "/" + name; }
  static bool displayed_;
  std::vector<std::pair<std::string, std::string>> messages_;
  std::function<std::string(GtkWindow*, const char*)> askFolder_;
};
bool FolderDialogsTest::displayed_ = false;

TEST_F(FolderDialogsTest, FoldersAddedOnceAndTheOnlyOneDeleted) {
  std::filesystem::create_directories(At("Music/a"));
  std::ofstream(At("Music/a/x.mid")) << "x";
  ui::Dialog* d = ui::OpenFolderDialog(nullptr);
  ASSERT_NE(d, nullptr);
  Type(d, 4101, At("Music"));
  Click(d, 4103);
  EXPECT_EQ(ui::FieldText(d->controls.at(4101)), "");
  // The same path in capitals must count as a duplicate: one message appears and the list keeps
  // its single line in the first spelling.
  std::string upper = At("Music");
  // The cast to unsigned char is needed because toupper is undefined for negative char values,
  // which non-ASCII path bytes can be.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Type(d, 4101, upper);
  Click(d, 4103);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], std::make_pair(std::string("Information"), std::string("This directory is already added.")));
  EXPECT_EQ(ui::ListLines(d->controls.at(4106)), std::vector<std::string>{At("Music")});
  // The scan turns the folder with x.mid into one playlist, so the deletion below can be seen to
  // remove the playlist along with the directory.
  sv::RescanMusicFolders();
  ASSERT_EQ(sv::gPlaylists.size(), 1u);

  ui::SelectListLine(d->controls.at(4106), 0);
  Click(d, 4107);
  EXPECT_TRUE(sv::gPlaylists.empty());
  EXPECT_TRUE(sv::gMusicDirs.empty());
  EXPECT_TRUE(ui::ListLines(d->controls.at(4106)).empty());
  EXPECT_EQ(sv::gLinkPaused, 1);  // paused until the dialog closes
  Click(d, 3007);
  EXPECT_EQ(sv::gLinkPaused, 0);
}

TEST_F(FolderDialogsTest, PickersAndClearWriteConfigAtOnce) {
  std::vector<std::string> titles;
  std::string answer = At("Game");
  // The picker is replaced by a lambda that holds answer by reference, so each later assignment
  // decides what the next click returns.
  ui::gAskFolder = [&](GtkWindow*, const char* title) {
    titles.push_back(title);
    return answer;
  };
  ui::Dialog* d = ui::OpenFolderDialog(nullptr);
  Click(d, 4109);
  EXPECT_EQ(sv::gGameFolder, At("Game"));
  EXPECT_EQ(ui::FieldText(d->controls.at(4110)), At("Game"));
  // Read back from disk while the dialog is still open, which shows that the choice doesn't wait
  // for closing.
  EXPECT_EQ(sv::ReadConfigJson().pexmoraPath, At("Game"));
  answer = At("Music");
  Click(d, 4102);  // a music folder only fills the edit, config.json is still written
  EXPECT_EQ(ui::FieldText(d->controls.at(4101)), At("Music"));
  EXPECT_TRUE(sv::gMusicDirs.empty());
  answer = "";
  Click(d, 4108);  // cancelled: nothing changes
  EXPECT_EQ(sv::gSoundFontFolder, "");
  // Three titles prove that the cancelled picker was opened as well, and that its empty answer was
  // not stored as a new choice.
  EXPECT_EQ(titles, (std::vector<std::string>{"Select Pexmora Folder", "Browse for Music Folder",
                                              "Select SoundFont Folder"}));
  Click(d, 4111);
  EXPECT_EQ(sv::gGameFolder, "");
  EXPECT_EQ(ui::FieldText(d->controls.at(4110)), "");
  EXPECT_EQ(sv::ReadConfigJson().pexmoraPath, "");
}

TEST_F(FolderDialogsTest, StationsAddedTestedAndSaved) {
  // The server is gone after the block, so stations on its port can't be reached.
  int closedPort = 0;
  {
    LoopbackHttp closed(200, "");
    closedPort = closed.Port();
  }
  const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort);
  // The station test opens the station on the mixer as it would play it: the
  // mixer is open, and the station sends sound (silent MP3 frames).
  sv::gAudioOptions = {.rate = 44100, .forceNull = true, .manualStep = true};
  ASSERT_TRUE(sv::InitAudio());
  const std::vector<uint8_t> frames = mp3::Frames({{44100, false, 40}});
  // The reply starts with an ICY status line in place of an HTTP one, and its icy-name header
  // supplies the name expected for the station further down.
  LoopbackHttp icy(200, std::string(frames.begin(), frames.end()), false, "ICY 200 OK\r\nicy-name:Loopback FM\r\n");
  // The paths /1 to /3 tell the stations apart, so the loop below can check both the order of the
  // messages and that each names its own URL: i = 0 expects "/1".
  sv::gStations = {{"a", closed + "/1", 0, 0}, {"b", closed + "/2", 0, 0}, {"c", closed + "/3", 0, 0}};
  ui::Dialog* d = ui::OpenInternetFolderDialog(nullptr);
  ASSERT_NE(d, nullptr);
  GtkWidget* list = d->controls.at(5004);
  EXPECT_EQ(ui::ListLines(list)[0], "a - " + closed + "/1");
  Click(d, 5006);  // three unreachable stations: three messages, names kept
  ASSERT_EQ(messages_.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(messages_[static_cast<size_t>(i)],
              std::make_pair(std::string("Error"), "Failed to load URL: " + closed + "/" + std::to_string(i + 1)));
  EXPECT_EQ(d->controls.count(5008), 0u);  // the progress bar is gone
  messages_.clear();
  // Index -1 clears the selection, so the single-station test has nothing to work on and only
  // reports that.
  ui::SelectListLine(list, -1);
  Click(d, 5005);
  EXPECT_EQ(messages_, (std::vector<std::pair<std::string, std::string>>{{"Information", "No URL is selected."}}));
  messages_.clear();

  Type(d, 5002, icy.Address());
  Click(d, 5001);
  EXPECT_EQ(ui::ListLines(list).back(), icy.Address());  // the bare address until the list is rebuilt
  // Station addresses are compared without regard to case too, so the capital form is refused and
  // index 3 stays the last station.
  std::string upper = icy.Address();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Type(d, 5002, upper);
  Click(d, 5001);
  EXPECT_EQ(messages_, (std::vector<std::pair<std::string, std::string>>{{"Information", "This URL is already added."}}));
  ui::SelectListLine(list, 3);
  Click(d, 5005);
  // A successful test replaces the station's name with the one the server sent, and the list line
  // is rebuilt as name and address.
  EXPECT_EQ(sv::gStations[3].name, "Loopback FM");
  EXPECT_EQ(ui::ListLines(list)[3], "Loopback FM - " + icy.Address());
  // Deleting row 0 moves the others up: "b" becomes 0 and "Loopback FM" goes from 3 to 2, the
  // index checked after reloading.
  ui::SelectListLine(list, 0);
  Click(d, 5003);
  ASSERT_EQ(sv::gStations.size(), 3u);
  EXPECT_EQ(sv::gStations[0].name, "b");
  EXPECT_EQ(ui::ListLines(list).size(), 3u);
  Click(d, 3007);
  // Memory is emptied first, so the stations checked below can only come from the saved file.
  sv::gStations.clear();
  ASSERT_TRUE(sv::ReadStationsJson(At("InternetStations.json")));
  ASSERT_EQ(sv::gStations.size(), 3u);
  EXPECT_EQ(sv::gStations[2].name, "Loopback FM");
  // The mixer is freed before its options return to their defaults, so the null device isn't
  // carried into later tests.
  sv::FreeAudio();
  sv::gAudioOptions = {};
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
