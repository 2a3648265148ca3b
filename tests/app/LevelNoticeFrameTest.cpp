// The notice that names the scenery level, through whole frames of the
// program, for every way a player changes the level: F8 and Ctrl+F8, the
// arena games' escape menu ("next level", "previous level "), the game
// options' level arrows and a controller's level codes. Each names the level
// that now shows (the ways without F8 held named the level just left).
#include <cstring>
#include <functional>
#include <vector>

#include "app/EndOfGameMenu.h"
#include "app/ScreenDispatch.h"
#include "common/LevelTables.h"
#include "common/ResultFlags.h"
#include "engine/Binding.h"
#include "engine/GameControllers.h"
#include "options/controls/PadBindings.h"
#include "platform/Controller.h"
#include "scenery/LevelScenery.h"
#include "tests/app/PressTable.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace press_table;

constexpr uint8_t kF8 = 0x42;
constexpr int kButtonX = 2, kButtonY = 3;
// The hotkey entries of a controller's "next level" (code 8) and "previous
// level" (code 7).
constexpr int kNextLevelEntry = 25, kPreviousLevelEntry = 26;

class LevelNoticeFrameTest : public PressFrames {
 protected:
  void SetUp() override {
    PressFrames::SetUp();
    std::memcpy(savedBindings_, gPadBindingBlocks, sizeof savedBindings_);
  }
  void TearDown() override {
    PutBack();
    PressFrames::TearDown();
  }
  // No controller, the bindings as the start made them, no finished game's
  // results or menu.
  void PutBack() {
    for (int32_t id : pads_) plat::DetachVirtualPad(id);
    pads_.clear();
    DrainControllerEvents();
    std::memcpy(gPadBindingBlocks, savedBindings_, sizeof savedBindings_);
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.resultsFinished = 0;
    gResultsLayoutPending[0] = gResultsLayoutPending[1] = 1;
    gResultsPending = 1;
    gPostGameView = 0;
  }

  // F8 until the cave (level 3) shows, between the waterfall (2) and the
  // texture (4).
  static void OnTheCave() {
    for (int i = 0; i < 8 && gLevelNumber != 3; ++i) Tap({kF8});
    ASSERT_EQ(gLevelNumber, 3);
    ASSERT_STREQ(gNoticeText, "Cave");
  }
  // A finished game's results, its escape menu opened with Esc and grown.
  static void GameOverMenu() {
    ASSERT_EQ(StartQuickTumblix(1), 1);
    gArena.screenState = ScreenGameOver;
    gPostGameView = 0;
    gResultsPending = 0;
    gResultsLayoutPending[0] = gResultsLayoutPending[1] = 0;
    gFrontEnd.resultsFinished = 1;
    MoveTo(kAway);
    Tap({kEsc});
    ASSERT_EQ(gFrontEnd.inGameMenuOpen, 1);
    for (int i = 0; i < 300 && !(gFrontEnd.menuBoxFrame.items[12] && gFrontEnd.menuBoxFrame.items[12]->done); ++i)
      Frame();
    ASSERT_TRUE(gFrontEnd.menuBoxFrame.items[12] && gFrontEnd.menuBoxFrame.items[12]->done);
  }
  // The middle of a row of the escape menu (its item).
  static Point MenuRow(int item) {
    const BoxFrameItem* row = gFrontEnd.menuBoxFrame.items[item];
    return {row->x + 100, row->y + 17};
  }
 public:
  // A virtual controller with `entry` bound to `button`, always active.
  void PlugControllerWith(int entry, int button) {
    pads_.push_back(plat::AttachVirtualPad(true, "Virtual Pad"));
    Frame();  // the device event opens the controllers
    Frame();
    gPadBindingBlocks[0][entry] = Binding{button, BindingDeviceController, 0, 1};
  }
  void PressButton(int button) {
    plat::SetVirtualPadButton(pads_.back(), button, true);
    Frame();
    plat::SetVirtualPadButton(pads_.back(), button, false);
    Frame();
  }

 private:
  std::vector<int32_t> pads_;
  Binding savedBindings_[4][kPadBindingEntries] = {};
};

struct LevelWay {
  const char* name;
  // Brings up the screen with the control.
  std::function<void()> enter;
  // The player's press, on the cave.
  std::function<void(LevelNoticeFrameTest&)> press;
  int32_t level;
  const char* notice;
};

TEST_F(LevelNoticeFrameTest, EveryWayToAnotherLevelNamesTheLevelThatNowShows) {
  const LevelWay ways[] = {
      {"F8", [] {}, [](LevelNoticeFrameTest&) { Tap({kF8}); }, 4, "Texture"},
      {"Ctrl+F8", [] {}, [](LevelNoticeFrameTest&) { Tap({kCtrl, kF8}); }, 2, "Waterfall"},
      {"the escape menu's next level", [] { LevelNoticeFrameTest::GameOverMenu(); },
       [](LevelNoticeFrameTest&) { PressFrames::HeldClick(MenuRow(4)); }, 4, "Texture"},
      {"the escape menu's previous level", [] { LevelNoticeFrameTest::GameOverMenu(); },
       [](LevelNoticeFrameTest&) { PressFrames::HeldClick(MenuRow(5)); }, 2, "Waterfall"},
      {"the game options' right arrow", [] { PressFrames::OptionPage(ScreenGameOptions); },
       [](LevelNoticeFrameTest&) { PressFrames::HeldClick(MiddleOf(gMenuScreens.arrows[1])); }, 4, "Texture"},
      {"the game options' left arrow", [] { PressFrames::OptionPage(ScreenGameOptions); },
       [](LevelNoticeFrameTest&) { PressFrames::HeldClick(MiddleOf(gMenuScreens.arrows[0])); }, 2, "Waterfall"},
      {"a controller's next level", [] {},
       [](LevelNoticeFrameTest& t) {
         t.PlugControllerWith(kNextLevelEntry, kButtonX);
         t.PressButton(kButtonX);
       },
       4, "Texture"},
      {"a controller's previous level", [] {},
       [](LevelNoticeFrameTest& t) {
         t.PlugControllerWith(kPreviousLevelEntry, kButtonY);
         t.PressButton(kButtonY);
       },
       2, "Waterfall"},
  };
  for (const LevelWay& way : ways) {
    SCOPED_TRACE(way.name);
    MainMenu();
    ASSERT_NO_FATAL_FAILURE(way.enter());
    const uint32_t screen = gArena.screenState;
    ASSERT_NO_FATAL_FAILURE(OnTheCave());
    way.press(*this);
    Frame();
    Frame();
    EXPECT_EQ(gLevelNumber, way.level);
    EXPECT_STREQ(gNoticeText, way.notice);
    EXPECT_GT(gNoticeDuration, 0.0f);
    EXPECT_EQ(gArena.screenState, screen) << "the level changes under the screen";
    PutBack();
  }
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
