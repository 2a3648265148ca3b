#include <cstring>

#include "app/Shell.h"
#include "engine/Display.h"
#include "platform/Window.h"
#include "tests/TempFolder.h"

namespace {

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

}  // namespace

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
