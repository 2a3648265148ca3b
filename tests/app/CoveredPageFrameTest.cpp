// The page's black fill and the quick game's backdrop wait until the page is
// next used, and a level picture over the whole screen hides them before
// they are ever drawn. Through whole frames of the program every frame is
// the very frame that the fill and the backdrop drawn at once give: a table
// of games and screens (the quick game on the picture level that covers the
// screen, with a key pixel in that picture, with alpha, a colour blend or
// scrolling, on the built-in levels; a game without the quick game's
// backdrop; menus and screens that draw no level; keys that draw or change
// the screen before the screen runs), each played from one start twice: in
// a child process (the very same state and random draws) with the draws
// made at once, and here with them waiting, every pixel of every frame
// compared.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "jukebox/Playback.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Surface.h"
#include "scenery/LevelScenery.h"
#include "tests/TempFolder.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/SharedState.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

// The frame clock the test moves: every frame lasts 1/30 s.
int64_t gFakeNow = 0;
int64_t FakeCounter() { return gFakeNow; }
uint32_t NoWait(uint32_t, uint32_t) { return plat::TickCount(); }

constexpr int kSkyLevel = 1;     // the first built-in level
constexpr int kSampleLevel = 5;  // the editor's sample picture level: its first picture fills the screen
constexpr size_t kPagePixels = 800 * 600;
constexpr int kDikEsc = 0x01, kDikShift = 0x2A, kDikCtrl = 0x1D, kDikF4 = 0x3E, kDikF8 = 0x42, kDikF9 = 0x43;


struct Scenario {
  const char* what;
  int level;                             // the level loaded before the start
  std::function<void()> start;           // then the game or screen to run
  std::function<void(int)> beforeFrame;  // before each frame (its number)
  int frames;
  // The waiting fill and backdrop never drawn once play runs (from the
  // third frame on): the level's first picture covers the page.
  bool covered = false;
};

// The quick game for four seats, all played by the computer.
void QuickComputers() {
  StartQuickTumblix(4);
  for (PlayerSeat* seat : gGameWorld.seats) seat->computer = 1;
}

PictureRecord& FirstPicture() { return gLevelScenery.activeFrame.pictureRecord[0]; }

// Keys held over frames from..to-1, then let go.
std::function<void(int)> KeysDuring(int from, int to, std::initializer_list<int> keys) {
  std::vector<int> held(keys);
  return [=](int f) {
    if (f == from) {
      uint8_t state[256] = {};
      for (int k : held) state[k] = 0x80;
      plat::InjectKeys(state);
    }
    if (f == to) testsupport::HoldKeys({});
  };
}

// The threads of this process.
int ThreadCount() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) n += entry.is_directory() ? 1 : 0;
  return n;
}

class CoveredPageFrameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    savedWait_ = gWaitSource;
    savedCounter_ = gCounterSource;
  }
  void TearDown() override {
    plat::LetDrawsWait(true);
    gWaitSource = savedWait_;
    gCounterSource = savedCounter_;
    TempFolderTest::TearDown();
  }

  // The game started afresh for the scenario in a folder of its own (the
  // sound mixed only when asked, so that no thread of the mixer runs), the
  // level loaded and the scenario's game or screen begun.
  void Begin(const Scenario& s) {
    testsupport::ResetSharedState();
    run_ = folder_ / ("run" + std::to_string(runs_++));
    std::filesystem::create_directory(run_);
    std::filesystem::current_path(run_);
    testsupport::LinkGeneratedArt(true);
    gJukeboxAudioOptions = {.rate = 44100, .forceNull = true, .manualStep = true};
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest());
    gFrontEnd.inGameMenuOpen = 0;
    gWaitSource = &NoWait;
    gFakeNow = 0;
    gCounterSource = &FakeCounter;
    LevelScenery& l = gLevelScenery;
    l.FreeLevel(0, -1);
    gLevelNumber = s.level;
    l.levelKind = gLevelKinds[s.level];
    gCurrentLevelKind = l.levelKind;
    l.LoadLevel(-1, 0, -1, nullptr);
    if (s.start) s.start();
  }
  void End() {
    testsupport::StopInputForTest();
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    std::filesystem::current_path(folder_);
  }

  // The scenario's frames, each frame's pixels one after another into
  // `out`; the waiting draws made from the third frame on into `made`.
  static void RunFrames(const Scenario& s, uint16_t* out, uint64_t* made) {
    uint64_t made0 = 0;
    for (int f = 0; f < s.frames; ++f) {
      if (s.beforeFrame) s.beforeFrame(f);
      gFakeNow += plat::kPerformanceFrequency / 30;
      if (f == 2) made0 = plat::WaitingDrawsMade();
      RunFrame();
      if (made) *made = plat::WaitingDrawsMade() - made0;
      const Surface& page = *gBackBuffer;
      std::copy(page.Pixels(), page.Pixels() + kPagePixels, out + static_cast<size_t>(f) * kPagePixels);
    }
  }

  // Each scenario from its start played both ways: in a child process (the
  // very same state, the same random draws) with the draws made at once, and
  // here with them waiting. The same frames, and the page covered where the
  // scenario says so.
  void PlayBothWays(const std::vector<Scenario>& scenarios) {
    for (const Scenario& s : scenarios) {
      ASSERT_NO_FATAL_FAILURE(Begin(s)) << s.what;
      ASSERT_EQ(gBackBuffer->Width() * gBackBuffer->Height(), static_cast<int>(kPagePixels));
      // A child made while another thread runs could find a lock held for
      // ever: the short-lived threads of the start-up (the music's first
      // stream) end first.
      for (int i = 0; i < 500 && ThreadCount() > 1; ++i) usleep(10000);
      ASSERT_EQ(ThreadCount(), 1) << "the frames are compared in a child process made while no other thread runs";
      const size_t pixels = static_cast<size_t>(s.frames) * kPagePixels;
      void* shared = mmap(nullptr, pixels * sizeof(uint16_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
      ASSERT_NE(shared, MAP_FAILED);
      auto* now = static_cast<uint16_t*>(shared);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The child works in a copy of the folder, so that what it writes
        // is not found by the frames played here.
        std::error_code ec;
        const std::filesystem::path own = run_.string() + "-at-once";
        std::filesystem::copy(run_, own, std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, ec);
        if (ec || (std::filesystem::current_path(own, ec), ec)) _exit(2);
        plat::LetDrawsWait(false);
        RunFrames(s, now, nullptr);
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << s.what << ": the child process failed";
      std::vector<uint16_t> later(pixels);
      uint64_t made = 0;
      plat::LetDrawsWait(true);
      RunFrames(s, later.data(), &made);
      for (int f = 0; f < s.frames; ++f) {
        const size_t at = static_cast<size_t>(f) * kPagePixels;
        int differ = 0;
        for (size_t p = at; p < at + kPagePixels; ++p) differ += now[p] != later[p];
        EXPECT_EQ(differ, 0) << s.what << ", frame " << f;
      }
      // Something was drawn: the last frame is not one colour.
      const uint16_t* last = later.data() + pixels - kPagePixels;
      EXPECT_NE(std::count(last, last + kPagePixels, last[0]), static_cast<std::ptrdiff_t>(kPagePixels)) << s.what;
      if (s.covered) {
        EXPECT_EQ(made, 0u) << s.what << ": the fill or the backdrop was drawn under the picture";
      }
      munmap(shared, pixels * sizeof(uint16_t));
      End();
    }
  }

  uint32_t (*savedWait_)(uint32_t, uint32_t) = nullptr;
  int64_t (*savedCounter_)() = nullptr;
  std::filesystem::path run_;
  int runs_ = 0;
};

TEST_F(CoveredPageFrameTest, TheQuickGameOnAPictureLevelDrawsTheSameFrames) {
  PlayBothWays({
      {"the quick game on the sample level", kSampleLevel, QuickComputers, nullptr, 40, true},
      {"the quick game for people on the sample level", kSampleLevel, [] { StartQuickTumblix(2); }, nullptr, 20,
       true},
      {"a key pixel in the first picture", kSampleLevel,
       [] {
         QuickComputers();
         Surface* picture = gLevelScenery.pictureBobs[0].frames[0];
         for (int x = 100; x < 700; x += 50) picture->Row(300)[x] = picture->ColorKey();
       },
       nullptr, 20},
      {"the first picture with alpha", kSampleLevel,
       [] {
         QuickComputers();
         FirstPicture().alphaBlending = 120;
         FirstPicture().alphaMinimum = FirstPicture().alphaMaximum = 120;
       },
       nullptr, 20},
      {"the first picture with a colour blend", kSampleLevel,
       [] {
         QuickComputers();
         gArena.settings->WriteWord(123, 1);
         gPictureBlendMode[0] = 3;
         gPictureBlendStrength[0] = 80;
       },
       nullptr, 20},
      {"the first picture moved off the top left", kSampleLevel,
       [] {
         QuickComputers();
         gLevelScenery.pictureBobs[0].x = -3;
         gLevelScenery.pictureBobs[0].y = -2;
       },
       nullptr, 20},
      {"the pictures scrolling with the arena", kSampleLevel,
       [] {
         QuickComputers();
         gArena.settings->WriteWord(70, 1);
         FirstPicture().scrollPicture = 1;
         FirstPicture().scrollY = 7;
       },
       nullptr, 20},
      {"the level not drawn", kSampleLevel,
       [] {
         QuickComputers();
         gArena.settings->WriteWord(14, 0);
       },
       nullptr, 12},
  });
}

TEST_F(CoveredPageFrameTest, OtherLevelsAndGamesDrawTheSameFrames) {
  std::vector<Scenario> scenarios;
  for (int level = kSkyLevel; level < kSampleLevel; ++level)
    scenarios.push_back({"the quick game on a built-in level", level, QuickComputers, nullptr, 16});
  scenarios.push_back({"a game without the quick game's backdrop", kSampleLevel,
                       [] {
                         QuickComputers();
                         gQuickTumblixSeats = 0;
                       },
                       nullptr, 20, true});
  scenarios.push_back({"a game without the backdrop on a built-in level", kSkyLevel + 2,
                       [] {
                         QuickComputers();
                         gQuickTumblixSeats = 0;
                       },
                       nullptr, 16});
  scenarios.push_back({"the quick game paused", kSampleLevel,
                       [] {
                         QuickComputers();
                         gArena.screenState = ScreenLevelEditor;
                       },
                       nullptr, 12});
  scenarios.push_back({"the quick game behind the in-game menu", kSampleLevel,
                       [] {
                         QuickComputers();
                         gArena.screenState = ScreenLevelEditor;
                         gFrontEnd.inGameMenuOpen = 1;
                       },
                       nullptr, 12});
  scenarios.push_back({"the picture settings over the quick game", kSampleLevel,
                       [] {
                         QuickComputers();
                         gArena.screenState = ScreenPictureSettings;
                         gFrontEnd.pictureSettingsReturn = ScreenTumblixPlay;
                       },
                       nullptr, 12});
  PlayBothWays(scenarios);
}

TEST_F(CoveredPageFrameTest, ScreensWithoutALevelDrawTheSameFrames) {
  PlayBothWays({
      {"the main menu", kSampleLevel, nullptr, nullptr, 16},
      {"the main menu on a built-in level", kSkyLevel, nullptr, nullptr, 12},
      {"the high scores", kSampleLevel, [] { gArena.screenState = ScreenHighScores; }, nullptr, 10},
      {"the game options", kSampleLevel, [] { gArena.screenState = ScreenGameOptions; }, nullptr, 10},
      {"a card game from the quick-game launcher", kSampleLevel,
       [] {
         gQuickGameCategory = 9;
         gArena.screenState = ScreenQuickGame;
       },
       nullptr, 12},
  });
}

TEST_F(CoveredPageFrameTest, KeysThatDrawOrChangeTheScreenFirstDrawTheSameFrames) {
  PlayBothWays({
      // The jukebox panel is drawn by the hotkey, before the screen runs.
      {"Shift+F4 in the quick game", kSampleLevel, QuickComputers, KeysDuring(4, 6, {kDikShift, kDikF4}), 12},
      {"Ctrl+F9 from the quick game to the editors", kSampleLevel, QuickComputers,
       KeysDuring(4, 6, {kDikCtrl, kDikF9}), 12},
      {"F8 from the sample level to the next", kSampleLevel, QuickComputers, KeysDuring(4, 5, {kDikF8}), 12},
      {"Esc in the quick game", kSampleLevel, QuickComputers, KeysDuring(4, 5, {kDikEsc}), 12},
  });
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
