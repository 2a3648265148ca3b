// Whole frames of play make no heap allocation: a quick Tumblix game of four
// computer seats (in Never Ending mode, so that a full arena breaks up its
// top rows and play goes on), started as the program starts it, run
// through the program's frame function over the start-up level and over
// each built-in level (the sky, the waterfall, the cave, the lava, and the
// star level, which the level list does not offer), with nothing over it
// and with each thing a player can open over it in turn: the notice, the
// HUD with its "Game Options" panel, its pointer strips and its editors
// (the pointer moving over play), Ctrl+A's arena-and-camera overlay, the
// game-mode rankings (Ctrl+F3), the scoring details (Alt+F3), the picture
// settings (F3), and the jukebox panel (F4) collapsed and on each tab of its
// page, and its song list (Alt+M). Each is brought up as a player brings it
// up, run for some frames to settle (the first frames over a new level or
// screen load what it shows), then counted over frames of play that land
// shapes, clear rows, play sounds, plan the computers' moves and change the
// HUD's figures. A frame in which the jukebox starts the next song is left
// out: it opens and decodes the song's file. A failure names the level,
// what lay over play, the frames, and the calls the allocations came from.
// Every call of the malloc family counts (tests/alloc/AllocationCount.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/Shell.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/LevelTables.h"
#include "common/ScreenStates.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "platform/Clock.h"
#include "scenery/LevelScenery.h"
#include "scores/Hud.h"
#include "tests/TempFolder.h"
#include "tests/alloc/AllocationCount.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/GameWorld.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::HoldKeys;
using testsupport::MouseTo;

constexpr uint8_t kEsc = 0x01, kA = 0x1E, kM = 0x32, kCtrl = 0x1D, kShift = 0x2A, kAlt = 0x38, kF3 = 0x3D,
                  kF4 = 0x3E, kF6 = 0x40, kF8 = 0x42;
constexpr int kStarKind = 2;

// A level behind the game, and how a player brings it up.
struct Level {
  const char* name;  // also the test's name
  int steps;         // F8 presses from the start-up level
  int kind;          // the built-in level's kind (-1: the start-up picture level)
};
const Level kLevels[] = {
    {"StartUpLevel", 0, -1}, {"Sky", 1, 0}, {"Waterfall", 2, 1}, {"Cave", 3, 3}, {"Lava", 4, 4},
    // The star level has no level number: the level list's fourth built-in
    // entry leads to it here.
    {"Stars", 4, kStarKind},
};
std::string LevelName(const ::testing::TestParamInfo<Level>& info) { return info.param.name; }

// The frame clock moves a frame of the game's reference rate at each frame,
// however fast the frames run here, and the frame waits for nothing.
int64_t gNow = 0;
int64_t TestCounter() { return gNow; }
uint32_t NoWait(uint32_t, uint32_t) { return plat::TickCount(); }

void Frame() {
  gNow += plat::kPerformanceFrequency / 30;
  RunFrame();
}
void Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}
// Keys held for a frame, then let go for one.
void Press(std::initializer_list<int> keys) {
  HoldKeys(keys);
  Frame();
  HoldKeys({});
  Frame();
}
// A click as a player gives it: the pointer's hit box (a few pixels beside
// the pointer) brought to (x, y), the left button held there for three
// frames, then let go.
void HeldClickAt(int x, int y) {
  for (int k = 0; k < 2; ++k) {
    MouseTo(x, y, testsupport::kNoButton);
    Frame();
  }
  const int ox = gPointerBob.x - gPointerX, oy = gPointerBob.y - gPointerY;
  for (int k = 0; k < 5; ++k) {
    MouseTo(x - ox, y - oy, k >= 2 ? testsupport::kLeftButton : testsupport::kNoButton);
    Frame();
  }
  MouseTo(x - ox, y - oy, testsupport::kNoButton);
  Frame();
}
// The jukebox panel's page and tab (the panel of the game's own music
// engine, or of Sonavox's).
int32_t PanelPage() { return gOwnMusicEngine ? gLocalJukeboxPageState : gJukeboxPageState; }
int32_t PanelTab() { return gOwnMusicEngine ? gLocalJukeboxTab : gJukeboxTab; }

// The frames the first frames of a new level or a newly opened screen are
// given to settle in, and how many are counted after them.
constexpr int kSettle = 30;
constexpr int kPlayFrames = 1000, kOverlayFrames = 150;

class FrameAllocationTest : public TempFolderTest, public ::testing::WithParamInterface<Level> {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testsupport::LinkGeneratedArt();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.pointerX = 450, .pointerY = 300}));
    savedWait_ = gWaitSource;
    savedCounter_ = gCounterSource;
    gWaitSource = &NoWait;
    gNow = gCounterSource();
    gCounterSource = &TestCounter;
    std::memcpy(keptKinds_, gLevelKinds, sizeof keptKinds_);
    keptLevel_ = gLevelNumber;
    // A quick game of four computer seats, as the frame benchmark plays it,
    // in Never Ending mode (as the in-game options panel sets it): a full
    // arena breaks up its top rows and play goes on, so that every frame
    // counted is one of play.
    gFrontEnd.inGameMenuOpen = 0;
    ASSERT_EQ(StartQuickTumblix(4), 1);
    for (PlayerSeat* seat : gGameWorld.seats) seat->computer = 1;
    keptNeverEnding_ = gArena.settings->neverEndingMode;
    gArena.settings->neverEndingMode = 1;
    Frames(10);
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }
  void TearDown() override {
    alloc_count::Off();
    gArena.settings->neverEndingMode = keptNeverEnding_;
    gWaitSource = savedWait_;
    gCounterSource = savedCounter_;
    std::memcpy(gLevelKinds, keptKinds_, sizeof keptKinds_);
    gLevelNumber = keptLevel_;
    testsupport::StopInputForTest();
    gModeRankingsShown = 0;
    gFrontEnd.scoringDetailsShown = 0;
    gFrontEnd.jukeboxOverlay = 0;
    gFrontEnd.arenaOptionsOpen = 0;
    gSongListOpen = 0;
    gHudQuietTimer = 0.0f;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }

  // The level brought up as a player brings it up: F8 steps the levels.
  static void Reach(const Level& level) {
    ASSERT_EQ(gLevelScenery.levelKind, kLevelPicture) << "the game starts on the start-up level";
    if (level.kind == kStarKind) gLevelKinds[level.steps] = kStarKind;
    for (int i = 0; i < level.steps; ++i) Press({kF8});
    if (level.kind >= 0) {
      ASSERT_EQ(gLevelScenery.levelKind, static_cast<uint32_t>(level.kind));
    }
    Frames(kSettle);
    ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  }

  // `frames` frames after `settle` more, the input of frame i set by
  // `input(i)` before it; what the last `frames` allocate counted, and told
  // with `what` when there is any. A frame in which the jukebox starts the
  // next song (it reads and decodes the song's file) is left out of the
  // count.
  template <class F>
  static void ExpectNoAllocation(const char* what, int frames, F input, int settle = kSettle) {
    for (int i = 0; i < settle; ++i) {
      input(i);
      Frame();
    }
    alloc_count::Reset();
    int allocating = 0, first = -1, songs = 0;
    for (int i = 0; i < frames; ++i) {
      ASSERT_FALSE(gGameOverPending) << what << ": the game ended in frame " << i;
      input(settle + i);
      const alloc_count::Mark before = alloc_count::Checkpoint();
      const uint8_t side = gJukeboxSide;
      const std::string song = gJukeboxSongPath;
      gNow += plat::kPerformanceFrequency / 30;
      alloc_count::On();
      RunFrame();
      alloc_count::Off();
      if (side != gJukeboxSide || song != gJukeboxSongPath) {
        alloc_count::Rollback(before);
        ++songs;
        continue;
      }
      if (alloc_count::Count() > before.count) {
        ++allocating;
        if (first < 0) first = i;
      }
    }
    EXPECT_EQ(alloc_count::Count(), 0)
        << what << " over " << GetParam().name << ": " << alloc_count::Count() << " heap allocations in "
        << allocating << " of " << frames << " frames (the first in frame " << first << "; " << songs
        << " frames that started a song left out); they come from:\n"
        << alloc_count::Sites();
  }
  static void Still(int) {}

  uint32_t keptKinds_[kMaxLevels] = {};
  int32_t keptNeverEnding_ = 0;
  int32_t keptLevel_ = 0;
  uint32_t (*savedWait_)(uint32_t, uint32_t) = nullptr;
  int64_t (*savedCounter_)() = nullptr;
};

TEST_P(FrameAllocationTest, EveryFrameOfPlayWithEachOverlayAllocatesNothing) {
  ASSERT_NO_FATAL_FAILURE(Reach(GetParam()));
  // Play with nothing over it: the HUD's normal panels, the Game Stats
  // lines with their bands.
  ExpectNoAllocation("play", kPlayFrames, Still);
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);

  // The notice: Ctrl+F6 unlocks the HUD and says so.
  ASSERT_EQ(gArena.settings->hudLocked, 1);
  Press({kCtrl, kF6});
  ASSERT_EQ(gArena.settings->hudLocked, 0);
  ASSERT_GT(gNoticeDuration, 0.0f);
  ExpectNoAllocation("the notice", 60, Still, 4);
  ASSERT_GT(gNoticeDuration, 0.0f) << "the notice still shows";

  // The HUD unlocked under a pointer that keeps moving: the "Game Options"
  // panel, the pointer strips and the panel editors, the buttons under the
  // pointer lit in turn. The pointer keeps off the strips' titles, whose
  // hover opens the jukebox panel or the arena overlay.
  const auto circling = [](int i) {
    const double a = i * 0.11;
    MouseTo(400 + static_cast<int>(330 * std::cos(a)), 300 + static_cast<int>(260 * std::sin(a)),
            testsupport::kNoButton);
  };
  ExpectNoAllocation("the HUD with its strips and editors", kOverlayFrames, circling);
  ASSERT_EQ(gHudEditShown, 1u);
  ASSERT_EQ(gHudOptionsShown, 1u);
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
  ASSERT_EQ(gFrontEnd.arenaOptionsOpen, 0u);
  ASSERT_EQ(gFrontEnd.jukeboxOverlay, 0u);
  MouseTo(450, 300, testsupport::kNoButton);
  gHudQuietTimer = 0.0f;

  // Ctrl+A: the arena-and-camera overlay.
  Press({kCtrl, kA});
  ASSERT_EQ(gFrontEnd.arenaOptionsOpen, 1u);
  ExpectNoAllocation("Ctrl+A's arena-and-camera overlay", kOverlayFrames, Still);
  ASSERT_EQ(gFrontEnd.arenaOptionsOpen, 1u);
  Press({kCtrl, kA});
  ASSERT_EQ(gFrontEnd.arenaOptionsOpen, 0u);

  // Ctrl+F3: the game-mode rankings.
  Press({kCtrl, kF3});
  ASSERT_EQ(gModeRankingsShown, 1u);
  ExpectNoAllocation("the game-mode rankings", kOverlayFrames, Still);
  ASSERT_EQ(gModeRankingsShown, 1u);
  Press({kEsc});
  ASSERT_EQ(gModeRankingsShown, 0u);

  // Alt+F3: the scoring details.
  Press({kAlt, kF3});
  ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
  ExpectNoAllocation("the scoring details", kOverlayFrames, Still);
  ASSERT_EQ(gFrontEnd.scoringDetailsShown, 1u);
  Press({kAlt, kF3});
  ASSERT_EQ(gFrontEnd.scoringDetailsShown, 0u);

  // F3: the picture settings over the running game.
  Press({kF3});
  ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
  ExpectNoAllocation("the picture settings", kOverlayFrames, Still);
  ASSERT_EQ(gArena.screenState, ScreenPictureSettings);
  Press({kF4});
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);

  // F4: the jukebox panel over play, then its song list (Alt+M).
  Press({kF4});
  ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
  ExpectNoAllocation("the jukebox panel", kOverlayFrames, Still);
  ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
  // Its pages ("More"), each tab clicked in turn, the pointer resting on it.
  const int px = gJukeboxPanelPos[0], py = gJukeboxPanelPos[1];
  HeldClickAt(px + 140, py + 62);
  ASSERT_EQ(PanelPage(), 1);
  const struct {
    const char* name;
    int x;
  } kTabs[] = {{"the jukebox panel's Volume tab", 17}, {"the jukebox panel's Radio tab", 65},
               {"the jukebox panel's Visuals tab", 110}, {"the jukebox panel's Favorites tab", 168}};
  for (int k = 0; k < 4; ++k) {
    HeldClickAt(px + kTabs[k].x, py + 80);
    ASSERT_EQ(PanelTab(), k) << kTabs[k].name;
    ExpectNoAllocation(kTabs[k].name, kOverlayFrames, Still);
    ASSERT_EQ(PanelPage(), 1);
    ASSERT_EQ(PanelTab(), k);
  }
  HeldClickAt(px + 140, py + 62);
  ASSERT_NE(PanelPage(), 1);
  MouseTo(450, 300, testsupport::kNoButton);
  Press({kAlt, kM});
  ASSERT_EQ(gSongListOpen, 1);
  ExpectNoAllocation("the jukebox panel's song list", kOverlayFrames, Still);
  ASSERT_EQ(gSongListOpen, 1);
  Press({kAlt, kM});
  Press({kF4});
  ASSERT_EQ(gFrontEnd.jukeboxOverlay, 0u);
  ASSERT_EQ(gArena.screenState, ScreenTumblixPlay);
}

INSTANTIATE_TEST_SUITE_P(Levels, FrameAllocationTest, ::testing::ValuesIn(kLevels), LevelName);

}  // namespace PEXMORA_UNITY_ID
}  // namespace
