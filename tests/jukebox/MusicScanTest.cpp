// The start-up's scan of the music folders against folder lists and trees
// that would make it go on for ever: a MusicPaths.txt line holding a NUL
// byte, links back up the tree, and a stop request (SIGTERM, the close
// button) while a scan runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/FrameState.h"
#include "jukebox/MusicLibrary.h"
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "platform/StopRequest.h"
#include "platform/Window.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

class MusicScanTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    sigaction(SIGINT, nullptr, &kept_[0]);
    sigaction(SIGTERM, nullptr, &kept_[1]);
    Fresh();
  }
  void TearDown() override {
    Fresh();
    sigaction(SIGINT, &kept_[0], nullptr);
    sigaction(SIGTERM, &kept_[1], nullptr);
    TempFolderTest::TearDown();
  }
  static void Fresh() {
    gMusicLibrary = MusicLibrary{};
    gMusicFolders.clear();
    gSongFavs.clear();
    gSongCountTotal = 0;
    plat::ClearStopSignal();
    plat::Message m;
    while (plat::PeekMessage(&m)) {
    }
  }
  static void Touch(const std::string& path) { WriteText(path, "x"); }
  // The start-up's library build, as InitJukebox runs it. When it has not
  // ended within a second, the game's own quit signal (SIGTERM) is sent to
  // end it; false then.
  static bool BuildEndsWithinASecond() {
    plat::InstallQuitSignals();
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
      std::unique_lock<std::mutex> held(lock);
      if (!ended.wait_for(held, std::chrono::seconds(1), [&] { return done; })) ::kill(::getpid(), SIGTERM);
    });
    BuildMusicLibrary();
    {
      std::lock_guard<std::mutex> held(lock);
      done = true;
    }
    ended.notify_one();
    watchdog.join();
    return !plat::StopSignalled();
  }
  static std::vector<std::string> Paths(const MusicFolder& f) {
    std::vector<std::string> out;
    for (const JukeboxSong& s : f.songs) out.push_back(s.path);
    return out;
  }
  struct sigaction kept_[2];
};

// The system reads a path only up to a NUL byte: "music\0x/Rock" would be
// "music" again, and every sub-folder the top folder once more. The line is
// left out (said once), the rest of the file is used.
TEST_F(MusicScanTest, AMusicPathsLineWithANulIsLeftOutAndTheScanEndsWithinASecond) {
  for (const char* sub : {"a", "b", "c"}) Touch(std::string("music/") + sub + "/" + sub + ".mid");
  Touch("other/Jazz/j.xm");
  const char paths[] = "music\0x\r\nother\r\nmusic\0y\r\n";
  WriteText("MusicPaths.txt", std::string(paths, sizeof paths - 1));
  testing::internal::CaptureStderr();
  const bool inTime = BuildEndsWithinASecond();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(inTime);
  EXPECT_EQ(gMusicFolders, std::vector<std::string>{"other"});
  ASSERT_EQ(gMusicLibrary.folders.size(), 1u);
  EXPECT_EQ(Paths(gMusicLibrary.folders[0]), std::vector<std::string>{"other/Jazz/j.xm"});
  EXPECT_EQ(said, "MusicPaths.txt: 2 lines holding a NUL byte name no folder and are left out.\n");
  EXPECT_FALSE(gMusicLibrary.scanStopped);
}

// Only NUL lines: no folder is named, and the three default folders serve.
TEST_F(MusicScanTest, NulLinesAloneNameNoFolder) {
  WriteText("MusicPaths.txt", std::string("\0\r\n", 3));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(BuildEndsWithinASecond());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("MusicPaths.txt: 1 line holding a NUL byte names no folder and is left out.\n", 0), 0u)
      << said;
  EXPECT_EQ(gMusicFolders,
            (std::vector<std::string>{"ZelSound/MIDI Songs", "ZelSound/Mp3 Songs", "ZelSound/Tracker Songs"}));
}

// Links back up the tree: each real folder is listed once, whatever the
// number of links, and a link to a folder elsewhere is still followed.
TEST_F(MusicScanTest, LinksBackUpTheTreeAddNothingAndTheScanEndsWithinASecond) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link, target
    std::vector<std::string> songs;                           // of folder "Rock"
  } cases[] = {
      {"one link to itself", {{"music/Rock/again", "."}}, {"music/Rock/a.mid", "music/Rock/deep/b.mp3"}},
      {"two links to itself", {{"music/Rock/again", "."}, {"music/Rock/more", "."}},
       {"music/Rock/a.mid", "music/Rock/deep/b.mp3"}},
      {"a link from below to the top",
       {{"music/Rock/deep/up", ".."}, {"music/Rock/deep/up2", "../deep"}},
       {"music/Rock/a.mid", "music/Rock/deep/b.mp3"}},
      {"a link to a folder outside",
       {{"music/Rock/shared", "../../shared"}},
       {"music/Rock/a.mid", "music/Rock/deep/b.mp3", "music/Rock/shared/s.xm"}},
  };
  for (const Case& c : cases) {
    Fresh();
    fs::remove_all("music");
    fs::remove("MusicPaths.txt");
    Touch("music/Rock/a.mid");
    Touch("music/Rock/deep/b.mp3");
    Touch("shared/s.xm");
    for (const auto& [link, target] : c.links) fs::create_directory_symlink(target, link);
    WriteText("MusicPaths.txt", "music\r\n");
    EXPECT_TRUE(BuildEndsWithinASecond()) << c.what;
    ASSERT_EQ(gMusicLibrary.folders.size(), 1u) << c.what;
    EXPECT_EQ(Paths(gMusicLibrary.folders[0]), c.songs) << c.what;
    EXPECT_EQ(gMusicLibrary.folders[0].songCount, static_cast<int32_t>(c.songs.size())) << c.what;
  }
}

// Links in three top folders to "/" and to folders that hold the music
// folder (its parent, written relative or whole) are loops by another name:
// none is entered, so the scan lists the music folder's own five folders and
// ends at once. A link from one top folder to another adds nothing there:
// each real folder is listed once for the whole music folder.
TEST_F(MusicScanTest, LinksToFoldersThatHoldTheMusicFolderAreNeverEntered) {
  Touch("music/Jazz/deep/c.xm");
  Touch("music/Rock/a.mid");
  Touch("music/Soul/b.mid");
  Touch("beside/d.mid");  // found only through a link up to the music folder's parent
  fs::create_directory_symlink("/", "music/Rock/root");
  fs::create_directory_symlink("../..", "music/Soul/parent");
  fs::create_directory_symlink(fs::current_path(), "music/Jazz/deep/parent");
  fs::create_directory_symlink("/", "music/Jazz/deep/root");
  fs::create_directory_symlink("../Soul", "music/Jazz/soul");
  WriteText("MusicPaths.txt", "music\r\n");
  const float kept = gSlowMusicScanSeconds;
  gSlowMusicScanSeconds = 0.0f;  // the scan then says how many folders it listed
  testing::internal::CaptureStderr();
  const bool inTime = BuildEndsWithinASecond();
  const std::string said = testing::internal::GetCapturedStderr();
  gSlowMusicScanSeconds = kept;
  EXPECT_TRUE(inTime);
  ASSERT_EQ(gMusicLibrary.folders.size(), 3u);
  EXPECT_EQ(Paths(gMusicLibrary.folders[0]), std::vector<std::string>{"music/Jazz/deep/c.xm"});
  EXPECT_EQ(Paths(gMusicLibrary.folders[1]), std::vector<std::string>{"music/Rock/a.mid"});
  EXPECT_EQ(Paths(gMusicLibrary.folders[2]), std::vector<std::string>{"music/Soul/b.mid"});
  EXPECT_NE(said.find(" s over 5 folders: "), std::string::npos) << said;
}

// A music folder whose tree links into the system's folders (proc, sys,
// dev; "/proc/self/root" is proc's own link to the whole disk) and back into
// itself: the start-up's scan never enters them and ends within a second;
// a MusicPaths.txt line naming a system folder is not scanned and says so.
TEST_F(MusicScanTest, LinksIntoTheSystemsFoldersAndLoopingLinksAreNeverEntered) {
  Touch("music/Rock/a.mid");
  Touch("music/Rock/deep/b.mp3");
  fs::create_directory_symlink("/proc", "music/Rock/proc");
  fs::create_directory_symlink("/proc/self/root", "music/Rock/whole disk");
  fs::create_directory_symlink("/sys", "music/Rock/deep/sys");
  fs::create_directory_symlink("/dev", "music/Rock/deep/dev");
  fs::create_directory_symlink("..", "music/Rock/deep/up");
  fs::create_symlink("loop", "music/Rock/loop");
  fs::create_directory_symlink("/proc", "music/System");
  // A folder of its own, but reached through proc's link to the working folder.
  fs::create_directory_symlink("/proc/self/cwd/music/Rock", "music/Through proc");
  WriteText("MusicPaths.txt", "music\r\n/proc\r\n/sys\r\n");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(BuildEndsWithinASecond());
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_EQ(gMusicLibrary.folders.size(), 1u);
  EXPECT_EQ(gMusicLibrary.folders[0].name, "Rock");
  EXPECT_EQ(Paths(gMusicLibrary.folders[0]), (std::vector<std::string>{"music/Rock/a.mid", "music/Rock/deep/b.mp3"}));
  for (const char* system : {"/proc", "/sys"}) {
    EXPECT_NE(said.find(std::string("The music folder ") + system +
                        " is not scanned: it is one of the system's own folders (proc, sys, dev).\n"),
              std::string::npos)
        << said;
  }
}

// A folder list whose scan takes the slow scan's time or longer says so
// once, on the notice line and the error stream, whatever the number of
// folders; a quicker one says nothing.
TEST_F(MusicScanTest, ASlowScanSaysSoOnce) {
  for (const char* sub : {"a", "b", "c"}) Touch(std::string("music/") + sub + "/" + sub + ".mid");
  Touch("other/Jazz/j.xm");
  WriteText("MusicPaths.txt", "music\r\nother\r\n");
  const float kept = gSlowMusicScanSeconds;
  for (float slow : {0.0f, 1000.0f}) {
    SCOPED_TRACE(slow);
    Fresh();
    gNoticeText[0] = 0;
    gSlowMusicScanSeconds = slow;
    testing::internal::CaptureStderr();
    BuildMusicLibrary();
    const std::string said = testing::internal::GetCapturedStderr();
    const size_t at = said.find("The music scan took ");
    if (slow == 0.0f) {
      ASSERT_NE(at, std::string::npos) << said;
      EXPECT_EQ(said.find("The music scan took ", at + 1), std::string::npos) << "said once";
      EXPECT_NE(said.find(" s over 6 folders: the folders that MusicPaths.txt names are large, and a shorter list "
                          "starts the game sooner.\n"),
                std::string::npos)
          << said;
      EXPECT_EQ(std::string(gNoticeText), "The music scan took 0 s (MusicPaths.txt)");
    } else {
      EXPECT_EQ(at, std::string::npos) << said;
      EXPECT_STREQ(gNoticeText, "");
    }
  }
  gSlowMusicScanSeconds = kept;
}

// A stop request while the scan runs (SIGTERM or Ctrl+C, or the window's
// close button) ends it; what it found is incomplete, so the exit leaves the
// shared files as they are instead of cutting songs and favourites out.
TEST_F(MusicScanTest, AStopRequestEndsTheScanAndTheExitLeavesTheSharedFilesAlone) {
  const std::string favs = "1 0 0 2 music/Rock/a.mid\r\n";
  struct Case {
    const char* what;
    bool signal;
  } cases[] = {{"SIGTERM", true}, {"the close button", false}};
  for (const Case& c : cases) {
    Fresh();
    Touch("music/Rock/a.mid");
    Touch("music/Soul/b.mid");
    WriteText("MusicPaths.txt", "music\r\n");
    WriteText("SongFavs.txt", favs);
    plat::InstallQuitSignals();
    if (c.signal) {
      ::kill(::getpid(), SIGTERM);
    } else {
      plat::PostMessage(plat::MsgType::Close);
    }
    testing::internal::CaptureStderr();
    BuildMusicLibrary();
    BuildSongFavs();
    EXPECT_EQ(WriteSongFavs("SongFavs.txt"), 0) << c.what;
    EXPECT_EQ(WriteMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary), 0) << c.what;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(gMusicLibrary.scanStopped) << c.what;
    EXPECT_TRUE(gMusicLibrary.folders.empty()) << c.what;
    EXPECT_NE(said.find("The music scan was stopped before its end: the program is closing.\n"), std::string::npos)
        << said;
    EXPECT_NE(said.find("The music scan was stopped before its end: MusicLibraryCache.txt and SongFavs.txt are "
                        "left as they are.\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(ReadText("SongFavs.txt"), favs) << c.what;
    EXPECT_FALSE(fs::exists("MusicLibraryCache.txt")) << c.what;
    // The message loop still gets its close request.
    plat::Message m;
    ASSERT_TRUE(plat::PeekMessage(&m)) << c.what;
    EXPECT_EQ(m.type, plat::MsgType::Close) << c.what;
  }
}

// With a cache beside it, the cache takes a stopped scan's place as it takes
// any scan's, and is written back at exit.
TEST_F(MusicScanTest, ACacheTakesAStoppedScansPlace) {
  Touch("music/Rock/a.mid");
  WriteText("MusicPaths.txt", "music\r\n");
  const std::string cache = "Rock\r\n0\r\n0\r\n0\r\n1\r\nmusic/Rock/a.mid\r\n0\r\n3\r\n0\r\n0\r\n";
  WriteText("MusicLibraryCache.txt", cache);
  plat::InstallQuitSignals();
  ::kill(::getpid(), SIGTERM);
  testing::internal::CaptureStderr();
  BuildMusicLibrary();
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(gMusicLibrary.scanStopped);
  EXPECT_FALSE(gMusicLibrary.damaged);
  ASSERT_EQ(gMusicLibrary.folders.size(), 1u);
  fs::remove("MusicLibraryCache.txt");
  EXPECT_EQ(WriteMusicLibraryCache("MusicLibraryCache.txt", gMusicLibrary), 1);
  EXPECT_EQ(ReadText("MusicLibraryCache.txt"), cache);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
