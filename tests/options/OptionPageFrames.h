#pragma once
// Every page of the options screen as the player sees it: the program
// started with the generated art of the run folder and a four-player game,
// the options screen opened with Esc, then each page shown through whole
// frames of the program, and the engine's record of the texts and sliders a
// frame drew read back. What the option page tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/Shell.h"
#include "app/Statics.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/DrawRecord.h"
#include "engine/Input.h"
#include "options/MenuScreens.h"
#include "options/OptionsBrowser.h"
#include "options/ParticleTuning.h"
#include "options/controls/JoystickHotkeyPage.h"
#include "options/controls/PadBindings.h"
#include "options/workshop/GameTypeWorkshop.h"
#include "platform/Random.h"
#include "scenery/effects/EffectRandom.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/TextContrast.h"
#include "tumblix/Arena.h"
#include "tumblix/QuickStart.h"

namespace optionpages {

// One page of the options screen and how it is brought up.
struct OptionPage {
  const char* name;  // also the test's name: letters, digits and '_'
  uint32_t state;
  std::function<void()> setUp;  // the page's own switches, before its state is written
  const char* shot = nullptr;   // the name of its picture in the README, if it has one
  std::function<void()> beforeShot = [] {};  // what the picture shows besides the page at rest
};

inline const std::vector<OptionPage>& OptionPages() {
  static const std::vector<OptionPage> pages = [] {
    std::vector<OptionPage> p;
    const auto colour = [](int mode) { return [mode] { gMenuScreens.colorPageMode = mode; }; };
    const auto view = [](int workshop, int list) {
      return [workshop, list] {
        gGameTypeViewOn = 1;
        gFrontEnd.optionFilter = kGameTypeViewFilter;
        gWorkshopView = workshop;
        gWorkshopFileList = list;
      };
    };
    p.push_back({"GameOptions", ScreenGameOptions, [] {}});
    // Give 'N' Go switched on (which turns the cheats on), as its row does.
    p.push_back({"Cheats", ScreenCheatOptions,
                 [] {
                   gArena.settings->WriteWord(89, 1);
                   gArena.giveNGoMode = 1;
                   gArena.settings->cheatsOn = 1;
                 },
                 "options-cheats"});
    p.push_back({"ComputerPlayer", ScreenComputerPlayerOptions, [] {}});
    p.push_back({"Camera", ScreenCameraOptions, [] {}});
    p.push_back({"Sound", ScreenSoundOptions, [] {}});
    p.push_back({"ColourArenaBlends", ScreenShapeColorOptions, colour(0)});
    p.push_back({"ColourPlayerColours", ScreenShapeColorOptions, colour(1)});
    p.push_back({"ParticleTuning", ScreenShapeColorOptions, colour(2), "particle-tuning"});
    p.push_back({"Controller", ScreenControlOptions, [] { gMenuScreens.controlsPlayer = 0; }, "options-controller-page",
                 [] { testsupport::ClickAt(290, 99, testsupport::kLeftButton, 1); }});
    p.push_back({"JoystickHotkeysCard", ScreenJoystickHotkeys, [] { gMenuScreens.hotkeyAssignMode = 0; }});
    // Assigning, with every other hotkey marked always active: those are
    // written white.
    p.push_back({"JoystickHotkeysAssigning", ScreenJoystickHotkeys, [] {
                   gMenuScreens.hotkeyAssignMode = 1;
                   gMenuScreens.controlsPlayer = 0;
                   for (int e = 11; e <= 37; ++e) gPadBindingBlocks[0][e].extra = e % 2;
                 },
                 "options-joystick-hotkeys",
                 // In "Hotkey Mode", with a right click marking Ctrl+F3 alone.
                 [] {
                   for (int e = 11; e <= 37; ++e) gPadBindingBlocks[0][e].extra = 0;
                   gHotkeyDisplayMode = 0;
                   testsupport::ClickAt(kHotkeyColumnX[1] + 50, HotkeyRowY(2) + 8, testsupport::kRightButton, 1);
                 }});
    p.push_back({"OptionsBrowser", ScreenOptionsBrowser, [] {}});
    p.push_back({"OptionsBrowserSlidersOn", ScreenOptionsBrowser, [] { gOptionsSlidersOn = 1; }, "options-browser-sliders",
                 [] { testsupport::At(200, 238); }});
    p.push_back({"GameTypeEditor", ScreenOptionsBrowser, view(1, 0), "options-game-type-editor"});
    p.push_back({"QuorvelWorkshop", ScreenOptionsBrowser, view(3, 0)});
    p.push_back({"GameTypeFiles", ScreenOptionsBrowser, view(1, 1)});
    p.push_back({"QuorvelFiles", ScreenOptionsBrowser, view(3, 2)});
    return p;
  }();
  return pages;
}

inline std::string PageName(const ::testing::TestParamInfo<OptionPage>& info) { return info.param.name; }

// What one frame drew.
struct FrameRecord {
  std::vector<DrawnText> texts;
  std::vector<DrawnSlider> sliders;
};

// Where the pointer rests: below the pages' Back bars, left of the arena.
constexpr int kRestX = 500, kRestY = 596;

class OptionPageFrames : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testsupport::LinkGeneratedArt();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartQuickGameForTest(4, 40));
    testsupport::At(700, 300);
    testsupport::At(150, 250);
    testsupport::PressKey(kEsc);
    ASSERT_EQ(gArena.screenState, ScreenGameOptions);
    // The colour cycles that tint the panels of several pages take random
    // hues and turn on their own; they are held still at a grey of middle
    // brightness, so that every run sees one picture (the contrast test
    // holds them at each colour of a table in turn).
    HoldTint();
  }
  static void HoldTint() { HoldTint(contrast::Tint{"grey", {{kTint, kTint, kTint}}}); }
  static void HoldTint(const contrast::Tint& tint) { contrast::HoldCycles(gArena, tint); }
  // With PEXMORA_SCREENSHOT_DIR set, the page as it is, kept as the README's
  // picture `name`: drawn with the program's own colour cycles (as a fixed
  // start gives them, so that the picture can be made again) for a few
  // frames, the pointer where it is; then the cycles are held again.
  static void ShootAsItIs(const char* name) {
    if (!std::getenv("PEXMORA_SCREENSHOT_DIR")) return;
    plat::SeedRandom(kPictureSeed);
    SeedEffectRandom(kPictureSeed);
    gArena.InitScreenEmitters();
    testsupport::Frames(3);
    screenshot::Shoot(name);
    HoldTint();
  }
  void TearDown() override {
    KeepDrawRecord(false);
    testsupport::StopInputForTest();
    ResetGameTypeView();
    gGameTypeViewOn = 0;
    gOptionsSlidersOn = 0;
    gFrontEnd.optionFilter = -1;
    gParticleTab = 0;
    gMenuScreens.hotkeyAssignMode = 0;
    gMenuScreens.colorPageMode = 0;
    gQuickTumblixSeats = 0;
    gArena.screenState = ScreenMainMenu;
    gMenuScreens.optionsReturnScreen = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }

  // The page brought up and run at rest for two frames.
  static void Show(const OptionPage& page) {
    page.setUp();
    gArena.screenState = page.state;
    testsupport::At(kRestX, kRestY);
    testsupport::At(kRestX, kRestY);
    ASSERT_EQ(gArena.screenState, page.state);
  }

  // One frame with the pointer at (x, y), and what it drew.
  static FrameRecord RecordFrame(int x, int y) {
    KeepDrawRecord(true);
    testsupport::At(x, y);
    FrameRecord r{DrawnTexts(), DrawnSliders()};
    KeepDrawRecord(false);
    return r;
  }

  // Frames that bring the pointer's hit box (which the pages test, seen a
  // frame late) to (x, y): the pointer moved there less the box's offset,
  // then one frame that the record keeps.
  static FrameRecord RecordFrameWithHitBoxAt(int x, int y) {
    const int ox = gPointerBob.x - gPointerX, oy = gPointerBob.y - gPointerY;
    testsupport::At(x - ox, y - oy);
    return RecordFrame(x - ox, y - oy);
  }

  static constexpr int kEsc = 0x01;
  static constexpr float kTint = 0.5f;
  static constexpr uint32_t kPictureSeed = 7;
};

class OptionPageFramesP : public OptionPageFrames, public ::testing::WithParamInterface<OptionPage> {};

}  // namespace optionpages
