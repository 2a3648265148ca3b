#include <sys/stat.h>

#include <chrono>
#include <cstring>

#include "app/Shell.h"
#include "arcade/clonkit/Clonkit.h"
#include "engine/Display.h"
#include "tumblix/GameWorld.h"
#include "platform/Window.h"
#include "tests/NamedPipe.h"
#include "tests/NoFileOverride.h"
#include "tests/TempFolder.h"

namespace {
namespace PEXMORA_UNITY_ID {

class ShellTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    gBuiltinClonkitLevels = kMaxBuiltinClonkitLevels;
    std::memset(gParticleTime, 0, sizeof gParticleTime);
    std::memset(gParticleSize, 0, sizeof gParticleSize);
    gWindowActive = 1;
    plat::Message m;
    while (plat::PeekMessage(&m)) {
    }
  }
  static std::vector<uint8_t> Le32(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> v;
    for (int32_t x : values)
      for (int i = 0; i < 4; ++i) v.push_back((static_cast<uint32_t>(x) >> (8 * i)) & 0xFF);
    return v;
  }
  static std::vector<plat::MsgType> Drain() {
    std::vector<plat::MsgType> types;
    plat::Message m;
    while (plat::PeekMessage(&m)) types.push_back(m.type);
    return types;
  }
};

TEST_F(ShellTest, MissingStartupFilesAreCreatedEmptyAndKeepTheDefaults) {
  ReadEarlyStartupFiles();
  EXPECT_EQ(gBuiltinClonkitLevels, 80);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(gParticleTime[i], 0);
    EXPECT_EQ(gParticleSize[i], 0);
  }
  EXPECT_TRUE(std::filesystem::exists("dorninfo.zel"));
  EXPECT_EQ(std::filesystem::file_size("dorninfo.zel"), 0u);
  EXPECT_TRUE(std::filesystem::exists("partfx.pfx"));
}

TEST_F(ShellTest, BuiltinLevelCountIsClamped) {
  struct Case {
    std::vector<uint8_t> bytes;
    int32_t expected;
  } cases[] = {
      {Le32({50}), 50}, {Le32({80}), 80}, {Le32({0}), 0},
      {Le32({1000}), 80}, {Le32({-5}), 0}, {{1, 0}, 80},  // short file: default stays
      {Le32({12, 99}), 12},                             // longer file: first four bytes
  };
  for (const Case& c : cases) {
    gBuiltinClonkitLevels = kMaxBuiltinClonkitLevels;
    WriteBytes("dorninfo.zel", c.bytes);
    ReadEarlyStartupFiles();
    EXPECT_EQ(gBuiltinClonkitLevels, c.expected);
  }
}

TEST_F(ShellTest, ParticleValuesComeInTwoBlocksOfTen) {
  std::vector<int32_t> values;
  for (int i = 0; i < 20; ++i) values.push_back(i + 1);
  std::vector<uint8_t> bytes;
  for (int32_t v : values) {
    auto b = Le32({v});
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  WriteBytes("partfx.pfx", bytes);
  ReadEarlyStartupFiles();
  EXPECT_EQ(gParticleTime[0], 1);
  EXPECT_EQ(gParticleTime[9], 10);
  EXPECT_EQ(gParticleSize[0], 11);
  EXPECT_EQ(gParticleSize[9], 20);

  // A short file fills what it holds and leaves the rest.
  std::memset(gParticleSize, 0, sizeof gParticleSize);
  WriteBytes("partfx.pfx", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 44));
  ReadEarlyStartupFiles();
  EXPECT_EQ(gParticleSize[0], 11);
  EXPECT_EQ(gParticleSize[1], 0);
}

TEST_F(ShellTest, WindowProcedureFollowsActivationAndTheMouse) {
  using plat::MsgType;
  MainWindowProc({MsgType::Activate, 0, 0});
  EXPECT_EQ(gWindowActive, 0u);
  MainWindowProc({MsgType::Activate, 1, 0});
  EXPECT_EQ(gWindowActive, 1u);
  MainWindowProc({MsgType::KillFocus, 0, 0});
  EXPECT_EQ(gWindowActive, 0u);
  MainWindowProc({MsgType::MouseMove, 0, 123 | (456 << 16)});
  EXPECT_EQ(gClientMouseX, 123);
  EXPECT_EQ(gClientMouseY, 456);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ShellTest, CloseAndAltF4GoThroughDestroyToQuit) {
  using plat::MsgType;
  // The close request (window button, Alt+F4 from the window manager, SIGTERM).
  MainWindowProc({MsgType::Close, 0, 0});
  plat::Message m;
  ASSERT_TRUE(plat::PeekMessage(&m));
  EXPECT_EQ(m.type, MsgType::Destroy);
  MainWindowProc(m);
  ASSERT_TRUE(plat::PeekMessage(&m));
  EXPECT_EQ(m.type, MsgType::Quit);
  EXPECT_EQ(m.wParam, 0u);
  // Alt+F4 as a key is swallowed by the procedure itself.
  MainWindowProc({MsgType::SysKeyDown, 0x73, 0});
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ShellTest, ShutdownWritesNoIntoMusicRunning) {
  WriteText("MusicRunning.txt", "yes\r\n");
  InitDirectDraw(800, 600, 16, 0);
  EXPECT_EQ(ShutdownGame(), 1);
  EXPECT_EQ(ReadText("MusicRunning.txt"), "no");
  EXPECT_EQ(gBackBuffer, nullptr);
}

// The start-up values as a fixture leaves them.
struct StartupValues {
  int32_t levels;
  int32_t firstTime, lastSize;
  uint8_t blockFirst, blockLast;
};

StartupValues ReadStartupFilesAsWinMainDoes() {
  ReadEarlyStartupFiles();
  ReadStartupBlock();
  return {gBuiltinClonkitLevels, gParticleTime[0], gParticleSize[9], gStartupBlock[0],
          gStartupBlock[kStartupBlockSize - 1]};
}

void ResetStartupValues() {
  gBuiltinClonkitLevels = kMaxBuiltinClonkitLevels;
  std::memset(gParticleTime, 0, sizeof gParticleTime);
  std::memset(gParticleSize, 0, sizeof gParticleSize);
  std::memset(gStartupBlock, 0, sizeof gStartupBlock);
}

// A start-up file that may be read but not written holds its values (a
// stored 12 stays 12); one that may not be read leaves the defaults. Either
// way it is left exactly as it was and said once on the error stream.
TEST_F(ShellTest, ReadOnlyStartupFilesAreReadAndUnreadableOnesLeftAlone) {
  std::vector<uint8_t> particles;
  for (int32_t v = 1; v <= 20; ++v) {
    auto b = Le32({v});
    particles.insert(particles.end(), b.begin(), b.end());
  }
  std::vector<uint8_t> block(kStartupBlockSize, 0);
  block.front() = 0xB1;
  block.back() = 0xB2;
  struct Case {
    mode_t mode;
    StartupValues expected;
    const char* said;
  } cases[] = {
      {0444, {12, 1, 20, 0xB1, 0xB2}, "is read-only"},
      {0000, {80, 0, 0, 0, 0}, "cannot be read"},
      {0200, {80, 0, 0, 0, 0}, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each case in a run folder of its own: a file is reported once a run.
    const auto runFolder = folder_ / std::to_string(c.mode);
    std::filesystem::create_directory(runFolder);
    std::filesystem::current_path(runFolder);
    ResetStartupValues();
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> files = {
        {"dorninfo.zel", Le32({12})}, {"partfx.pfx", particles}, {"GvRkBm.hs", block}};
    for (const auto& [name, bytes] : files) {
      WriteBytes(name, bytes);
      chmod(name, c.mode);
    }
    NoFileOverride noOverride;
    ASSERT_TRUE(noOverride.Holds());
    testing::internal::CaptureStderr();
    const StartupValues v = ReadStartupFilesAsWinMainDoes();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(v.levels, c.expected.levels);
    EXPECT_EQ(v.firstTime, c.expected.firstTime);
    EXPECT_EQ(v.lastSize, c.expected.lastSize);
    EXPECT_EQ(v.blockFirst, c.expected.blockFirst);
    EXPECT_EQ(v.blockLast, c.expected.blockLast);
    for (const auto& [name, bytes] : files) {
      EXPECT_NE(said.find(std::string(name) + " " + c.said), std::string::npos) << said;
      struct stat st {};
      ASSERT_EQ(stat(name, &st), 0);
      EXPECT_EQ(st.st_mode & 0777, c.mode) << name;
      EXPECT_EQ(static_cast<size_t>(st.st_size), bytes.size()) << name;
    }
    for (const auto& [name, bytes] : files) chmod(name, 0644);
  }
}

// Named pipes in the start-up files' places: skipped at once, nothing read
// from them, said once; the start-up goes on with the defaults.
TEST_F(ShellTest, NamedPipesInPlaceOfStartupFilesAreSkipped) {
  ResetStartupValues();
  NamedPipe levels("dorninfo.zel", 4);
  NamedPipe particles("partfx.pfx", 80);
  NamedPipe block("GvRkBm.hs", kStartupBlockSize);
  ASSERT_TRUE(levels.Made() && particles.Made() && block.Made());
  testing::internal::CaptureStderr();
  const StartupValues v = ReadStartupFilesAsWinMainDoes();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(levels.Taken(), 0u);
  EXPECT_EQ(particles.Taken(), 0u);
  EXPECT_EQ(block.Taken(), 0u);
  EXPECT_EQ(v.levels, 80);
  EXPECT_EQ(v.firstTime, 0);
  EXPECT_EQ(v.blockFirst, 0);
  for (const char* name : {"dorninfo.zel", "partfx.pfx", "GvRkBm.hs"}) {
    EXPECT_NE(said.find(std::string(name) + " is not a regular file"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_fifo(name));
  }
}

// The temporaries that a kill during a write leaves beside the files the
// game writes go at start-up once they are a minute old.
TEST_F(ShellTest, StartupRemovesStaleTemporariesOfTheFilesItWrites) {
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  struct Entry {
    const char* name;
    bool old;
    bool removed;
  } entries[] = {
      {".MusicRunning.txt.k3Jd9Q", true, true},
      {".CKTournSave.ckt.AAAAAA", true, true},
      {".Game_Info.zif.x1y2z3", true, true},
      {".MusicRunning.txt.p0o9i8", false, false},  // the companion's write in progress
      {".songInfo.txt.k3Jd9Q", true, false},       // not the game's own file
      {"notes.txt", true, false},
  };
  for (const Entry& e : entries) {
    WriteText(e.name, "x");
    if (e.old) std::filesystem::last_write_time(e.name, old);
  }
  EXPECT_EQ(RemoveStaleWriteLeftovers(), 3);
  for (const Entry& e : entries) EXPECT_EQ(std::filesystem::exists(e.name), !e.removed) << e.name;
}

// The "no" that the shutdown writes into "MusicRunning.txt" may fail: a
// folder of that name, or a read-only run folder (where the last-run record
// cannot be saved either). Each failure is said on the error stream, and the
// rest of the shutdown still runs.
// The program can end on Clonkit's menu or level select: the split backdrop
// and the level previews those screens hold are given back with the rest.
TEST_F(ShellTest, ShutdownGivesBackClonkitsBackdropAndPreviews) {
  InitDirectDraw(800, 600, 16, 0);
  ASSERT_EQ(RunClonkitLevelSelect(gGameWorld, 0), 1);
  ASSERT_EQ(gLevelSelectState, 1u);
  gClonkit.clonkitBackdrop = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  ASSERT_NE(gClonkit.clonkitBackdrop, nullptr);
  EXPECT_EQ(ShutdownGame(), 1);
  EXPECT_EQ(gClonkit.clonkitBackdrop, nullptr);
  EXPECT_EQ(gLevelSelectState, 0u);
}

TEST_F(ShellTest, ShutdownSaysWhenItCannotWriteMusicRunning) {
  struct Case {
    const char* name;
    bool folderInPlace;
    const char* said;
  } cases[] = {
      {"folder in place", true,
       "MusicRunning.txt could not be saved: a folder of that name is in its place.\n"},
      {"read-only run folder", false,
       "MusicRunning.txt could not be saved: Permission denied.\n"
       "Game_Info.zif could not be saved: Permission denied.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("MusicRunning.txt");
    if (c.folderInPlace) std::filesystem::create_directories("MusicRunning.txt/inside");
    else WriteText("MusicRunning.txt", "yes");
    InitDirectDraw(800, 600, 16, 0);
    {
      NoFileOverride noOverride;
      ASSERT_TRUE(noOverride.Holds());
      if (!c.folderInPlace) chmod(".", 0555);
      testing::internal::CaptureStderr();
      EXPECT_EQ(ShutdownGame(), 1);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
      chmod(".", 0755);
    }
    EXPECT_EQ(gBackBuffer, nullptr);  // the shutdown went on to the display
    if (!c.folderInPlace) {
      EXPECT_EQ(ReadText("MusicRunning.txt"), "yes");
    }
    EXPECT_EQ(std::filesystem::is_directory("MusicRunning.txt"), c.folderInPlace);
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
