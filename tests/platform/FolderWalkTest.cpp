// Where a walk of a music folder may go: never into the system's own folders
// (proc, sys, dev), however a link leads there, never round a looping link,
// and never onto another file system than the listed folder's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/FolderWalk.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

namespace fs = std::filesystem;

using FolderWalkTest = TempFolderTest;

TEST_F(FolderWalkTest, LinksIntoTheSystemsFoldersAndLoopingLinksAreNeverEntered) {
  WriteText("music/Rock/a.mid", "x");
  WriteText("elsewhere/Jazz/j.xm", "x");
  fs::create_directory_symlink("/proc", "music/Rock/proc");
  fs::create_directory_symlink("/proc/self/root", "music/Rock/whole disk");  // proc's own link to "/"
  fs::create_directory_symlink("/proc/self/cwd/music", "music/Rock/through proc");
  fs::create_directory_symlink("/sys", "music/Rock/sys");
  fs::create_directory_symlink("/dev", "music/Rock/dev");
  fs::create_directory_symlink("..", "music/Rock/up");          // back to the listed folder
  fs::create_directory_symlink(".", "music/Rock/again");        // to itself
  fs::create_symlink("loop", "music/Rock/loop");                // a link to itself
  fs::create_directory_symlink("../../elsewhere", "music/Rock/outside");
  plat::FolderWalkGuard guard("music");
  std::string why;
  ASSERT_TRUE(guard.RootUsable(&why)) << why;
  EXPECT_TRUE(guard.Enter("music/Rock"));
  EXPECT_FALSE(guard.Enter("music/Rock")) << "entered once";
  struct Case {
    const char* folder;
    bool entered;
  } cases[] = {
      {"music/Rock/proc", false},         {"music/Rock/whole disk", false}, {"music/Rock/through proc", false},
      {"music/Rock/sys", false},          {"music/Rock/dev", false},        {"music/Rock/up", false},
      {"music/Rock/again", false},        {"music/Rock/loop", false},       {"music/Rock/proc/self", false},
      {"/proc", false},                   {"/sys", false},                  {"/dev", false},
      {"music/Rock/outside", true},  // a folder elsewhere on the same file system
      {"music/Rock/outside/Jazz", true},
  };
  for (const Case& c : cases) EXPECT_EQ(guard.Enter(c.folder), c.entered) << c.folder;
  EXPECT_EQ(guard.EnteredCount(), 3u);
}

// A folder that holds the listed one ("/", its parent, any folder between)
// is the whole tree again and more: no link leads the walk there, however
// it is written, and a folder entered under one top folder stays entered.
TEST_F(FolderWalkTest, FoldersThatHoldTheListedOneAreNeverEntered) {
  WriteText("music/Rock/a.mid", "x");
  WriteText("music/Soul/b.mid", "x");
  WriteText("beside/c.mid", "x");
  fs::create_directory_symlink("/", "music/Rock/root");
  fs::create_directory_symlink("../..", "music/Rock/parent");
  fs::create_directory_symlink(folder_.parent_path(), "music/Rock/grandparent");
  fs::create_directory_symlink("../../beside", "music/Rock/beside");
  fs::create_directory_symlink("../Soul", "music/Rock/soul");
  plat::FolderWalkGuard guard("music");
  ASSERT_TRUE(guard.RootUsable());
  struct Case {
    const char* folder;
    bool entered;
  } cases[] = {
      {"music/Rock", true},  {"music/Rock/root", false},         {"/", false},
      {"music/Rock/parent", false}, {"music/Rock/grandparent", false}, {".", false},
      {"music/Rock/beside", true},  // beside the listed folder, not above it
      {"music/Soul", true},  {"music/Rock/soul", false},  // entered under another top folder
  };
  for (const Case& c : cases) EXPECT_EQ(guard.Enter(c.folder), c.entered) << c.folder;
}

TEST_F(FolderWalkTest, TheSystemsOwnFoldersAreNoMusicFolders) {
  fs::create_directory_symlink("/proc/self/root", "root by proc");
  WriteText("file", "x");
  struct Case {
    const char* root;
    bool usable;
  } cases[] = {
      {"/proc", false}, {"/proc/self", false}, {"/sys", false}, {"/sys/kernel", false}, {"/dev", false},
      {"root by proc", false}, {"missing", false}, {"file", false}, {".", true}, {"/", true},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(plat::FolderWalkGuard(c.root).RootUsable(&why), c.usable) << c.root;
    EXPECT_EQ(why.empty(), c.usable) << c.root << ": " << why;
  }
}

// The root of the file system as the listed folder: the walk stays on its
// file system, so the system's folders mounted below it are left out.
TEST_F(FolderWalkTest, TheRootOfTheFileSystemKeepsToItsOwnFileSystem) {
  plat::FolderWalkGuard guard("/");
  ASSERT_TRUE(guard.RootUsable());
  for (const char* system : {"/proc", "/sys", "/dev", "/proc/1", "/sys/kernel", "/dev/pts"})
    EXPECT_FALSE(guard.Enter(system)) << system;
  struct stat top {}, here {};
  ASSERT_EQ(::stat("/", &top), 0);
  ASSERT_EQ(::stat(folder_.c_str(), &here), 0);
  // The test's own folder is entered only when it lies on the root's file system.
  EXPECT_EQ(guard.Enter(folder_.string()), top.st_dev == here.st_dev);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
