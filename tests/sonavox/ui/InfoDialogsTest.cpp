// The information dialogs as GTK windows (under the dialogs' Xvfb test;
// skipped without a display).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "sonavox/Library.h"
#include "sonavox/Playback.h"
#include "sonavox/Settings.h"
#include "sonavox/Shell.h"
#include "sonavox/Update.h"
#include "sonavox/ui/InfoDialogs.h"
#include "sonavox/ui/UiDriver.h"
#include "tests/TempFolder.h"
#include "tests/sonavox/LoopbackHttp.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace sv = sonavox;
namespace ui = sonavox::ui;
namespace drv = sonavox::ui::driver;

// Opens the song information, update and about dialogs, clicks their controls by id and reads the
// outcome from the painted labels, the program's globals and the addresses the dialogs ask to
// open. The fixture resets the program state around each test and puts a recorder in gOpenAddress,
// so a page button only adds to opened_. The update tests point gSiteAddress at a loopback server
// before they open the dialog, and TearDown puts the former address back. Clicks are followed by a
// pump, so that pending toolkit events have run before a check.
class InfoDialogsTest : public TempFolderTest {
 protected:
  static void SetUpTestSuite() { displayed_ = drv::InitToolkit(); }
  void SetUp() override {
    if (!displayed_) GTEST_SKIP() << "no display";
    TempFolderTest::SetUp();
    sv::ResetProgramState();
    sv::gBaseFolder = folder_.string();
    opened_.clear();
    ui::gOpenAddress = [this](const std::string& a) { opened_.push_back(a); };
  }
  void TearDown() override {
    // googletest calls TearDown even after SetUp has skipped, and then nothing was set up that
    // could be taken down.
    if (!displayed_) return;
    ui::CloseAllDialogs();
    Pump();
    // The recorder captures this fixture, which is destroyed after the test, so it must not stay
    // in the global.
    ui::gOpenAddress = nullptr;
    sv::gSiteAddress = site_;
    sv::ResetProgramState();
    TempFolderTest::TearDown();
  }
  static void Pump() { drv::Pump(); }
  static void Click(ui::Dialog* d, int id) {
    drv::ClickButton(d->controls.at(id));
    Pump();
  }
  static std::vector<std::string> Texts(ui::Dialog* d) {
    std::vector<std::string> t;
    for (const ui::DialogLabel& l : ui::PaintedLabels(d)) t.push_back(l.text);
    return t;
  }
  static bool displayed_;
  std::vector<std::string> opened_;
  // Taken when the fixture is constructed, before a test body can change the address.
  std::string site_ = sv::gSiteAddress;
};
bool InfoDialogsTest::displayed_ = false;

TEST_F(InfoDialogsTest, SongInformationRepaintsOnASongChangeAndClearsTheHistory) {
  sv::Playlist p;
  p.songCount = 1234;
  sv::gPlaylists = {p};
  sv::gHistory.resize(3);
  sv::gHistoryCount = 3;
  // The position counts from 0 but is painted counting from 1, so 0 reads "Current Position: 1",
  // before and after the clearing.
  sv::gHistoryPosition = 0;
  ui::Dialog* d = ui::OpenSongInfoDialog(nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Texts(d)[0].rfind("Total Songs: 1,234  |", 0), 0u);
  EXPECT_EQ(Texts(d)[3], "Song History: 3  |  Current Position: 1");
  Click(d, 3012);
  EXPECT_EQ(Texts(d)[3], "Song History: 0  |  Current Position: 1");
  EXPECT_TRUE(sv::gHistory.empty());

  int draws = 0;
  drv::CountDraws(d->canvas, &draws);
  Pump();
  // Draws left over from the opening and the click are pumped out and forgotten, so the count
  // below can only come from the song change.
  draws = 0;
  sv::gSongChanged = 1;
  sv::gCurrentSongPath = "/music/next.mid";
  // The dialog's 100 ms timer takes the change and repaints; the wait is
  // bounded only so that a broken timer cannot hang the test.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((sv::gSongChanged || draws == 0) && std::chrono::steady_clock::now() < end) {
    drv::IterateOnce(1000);
  }
  EXPECT_EQ(sv::gSongChanged, 0);
  EXPECT_GE(draws, 1);
  EXPECT_EQ(Texts(d)[7], "/music/next.mid");
}

TEST_F(InfoDialogsTest, UpdateChecksOnceForEachOpening) {
  LoopbackHttp server(200, "1.1\n");
  sv::gSiteAddress = server.Address();
  ui::Dialog* d = ui::OpenUpdateDialog(nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Texts(d), std::vector<std::string>{"Update Available! The latest version is 1.1 Current Version 1.0"});
  // Three more paints must not ask the server again: the request count stays at the one made by
  // the opening.
  for (int i = 0; i < 3; ++i) {
    drv::QueueDraw(d->window);
    Pump();
  }
  EXPECT_EQ(server.Requests().size(), 1u);
  Click(d, 3014);
  EXPECT_FALSE(sv::versionCheck);
  Click(d, 3014);
  EXPECT_TRUE(sv::versionCheck);
  Click(d, 3013);
  EXPECT_EQ(opened_, std::vector<std::string>{sv::gDownloadPage});
  Click(d, 3007);
  EXPECT_TRUE(ui::OpenDialogs().empty());
}

TEST_F(InfoDialogsTest, UpdateWithoutANewerVersion) {
  // The body names a version above 1.0, but it comes with status 404 and so must not count as an
  // update.
  LoopbackHttp server(404, "9.9");
  sv::gSiteAddress = server.Address();
  ui::Dialog* d = ui::OpenUpdateDialog(nullptr);
  EXPECT_EQ(Texts(d), std::vector<std::string>{"You are using the latest version "});
}

TEST_F(InfoDialogsTest, AboutOpensItsPagesAndTheLicense) {
  ui::Dialog* d = ui::OpenAboutDialog(nullptr);
  ASSERT_NE(d, nullptr);
  // The first five ids each open one address, recorded in click order; 8005 opens the license in
  // the base folder, and 8006 below closes the dialog.
  for (int id : {8000, 8001, 8002, 8003, 8005}) Click(d, id);
  ASSERT_EQ(opened_.size(), 5u);
  EXPECT_EQ(opened_[0], sv::gHomePage);
  EXPECT_EQ(opened_[1], sv::gMusicPage);
  EXPECT_EQ(opened_[2], sv::gHelpPage);
  EXPECT_EQ(opened_[3], sv::gDownloadPage);
  EXPECT_EQ(opened_[4], "file://" + folder_.string() + "/license.txt");
  Click(d, 8006);
  EXPECT_TRUE(ui::OpenDialogs().empty());
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
